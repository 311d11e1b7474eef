// Attaching, the pointers a program carries, and lists destroyed while a
// drag or a drop is under way (run under AddressSanitizer too).
#include "ferry_fixture.h"
#include "internal.h"

using namespace vireo;
using namespace ferrytest;

namespace {

// Drives lists with simulated mouse and clock input and checks what is left of capture, timer,
// pointers, drag state and items. A window dies either in the test body between two movements or
// inside onNotice, where the test plays the owner, so that it goes while its notification is still
// being handled. The owners' answers are set before the drag that asks for them; then startDrag,
// moveTo and release follow in that order. The window procedures are lambdas without captures, so
// they reach a test's locals through static pointers, which must be set before the subclassing and
// hold for that test only.
class LifetimeTest : public FerryTest {};

TEST_F(LifetimeTest, AttachingRefusesWhatItCannotSubclassAndASecondAttachment) {
    EXPECT_FALSE(FerryInitialize(Window{}, Module{}));
    EXPECT_FALSE(FerryInitialize(Window{0x7777u}, Module{}));

    Window list = makeList(103, 540, 100, 0, 150, 200);
    int marker = 0;
    // The user pointer is set before attaching, because the attachment has to find it there to
    // keep it in savedUserPtr.
    setWindowPtr(list, WORD_USER, &marker);
    ASSERT_TRUE(FerryInitialize(list, Module{}));
    FerryState* state = stateOf(list);
    EXPECT_EQ(state->savedUserPtr, &marker);
    EXPECT_EQ(state->target, list);
    EXPECT_EQ(state->dropMode, FERRYMODE_MOVE);
    EXPECT_EQ(state->ptrMove, Pointer{});  // loaded on the first movement of a drag

    // A refused second attachment must also leave the first state in place: a new one would lose
    // the saved user pointer and the drag settings.
    EXPECT_FALSE(FerryInitialize(list, Module{}));
    EXPECT_EQ(stateOf(list), state);
    // The list still works, and drags, as attached once.
    fill(list, {"a", "b"});
    answers[103] = accept(FERRYMODE_MOVE);
    // The lower half of row 1 means the gap after it, so "a" leaves row 0 and ends behind "b". A
    // list subclassed twice could handle the same drop twice.
    dragAndDrop(rowMiddle(list, 0), lowerHalf(list, 1));
    EXPECT_EQ(items(list), (std::vector<std::string>{"b", "a"}));
}

TEST_F(LifetimeTest, EveryProgramLinkingTheExtensionCarriesTheSixPointers) {
    // The pointer size follows the screen, so the library is started again for each size. The hot
    // spot lies on the left edge at row size / 2 - 1: 40 gives 19 and 32 gives 15.
    for (auto [width, height, size, hotRow] : {std::tuple{1024, 768, 40, 19}, std::tuple{800, 600, 32, 15}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        terminate(app);
        automation::useHeadless(width, height);
        app = initialize(0);
        std::vector<std::vector<std::uint32_t>> images;
        for (std::uint16_t id = FERRYPTR_MOVE; id <= FERRYPTR_REMOVE; ++id) {
            Pointer pointer = loadPointer(Module{}, id);
            ASSERT_TRUE(pointer) << id;
            const detail::PointerImage* image = detail::pointerImage(pointer);
            ASSERT_NE(image, nullptr);
            EXPECT_EQ(image->width, size);
            EXPECT_EQ(image->height, size);
            EXPECT_EQ(image->hotX, 0);
            EXPECT_EQ(image->hotY, hotRow);
            // The pixels are copied, because the comparison with later pointers happens after this
            // one is destroyed.
            std::vector<std::uint32_t> pixels(image->pixels, image->pixels + size * size);
            EXPECT_EQ(pixels[0] >> 24, 0u) << "the corner is transparent";
            // Compares with the pointers loaded earlier at this screen size only; images starts
            // empty for each size.
            for (const auto& other : images) EXPECT_NE(pixels, other) << id << " looks like another pointer";
            images.push_back(pixels);
            destroyPointer(pointer);
        }
    }
}

TEST_F(LifetimeTest, APointerThatCannotBeLoadedLeavesTheArrow) {
    Window list = makeList(103, 540, 100, 0, 150, 200);
    // Attaching succeeds even with a module that has no pointers, since they are not loaded before
    // a drag moves. The failure shows only then, and must cost the drag its shape but not its
    // drop.
    ASSERT_TRUE(FerryInitialize(list, Module{0x4242}));  // a module without pointers
    fill(list, {"a", "b"});
    answers[103] = accept(FERRYMODE_MOVE);
    startDrag(rowMiddle(list, 0));
    moveTo(rowMiddle(list, 1));
    EXPECT_EQ(automation::pointerName(), "arrow");
    moveTo(lowerHalf(list, 1));
    release();
    EXPECT_EQ(items(list), (std::vector<std::string>{"b", "a"}));
}

TEST_F(LifetimeTest, DestroyingAListReleasesItsPointers) {
    fill(left, {"a", "b"});
    answers[kLeftId] = accept(FERRYMODE_MOVE);
    // A drag onto the item's own row is enough to get the pointers loaded, and they stay in the
    // state after the release.
    dragAndDrop(rowMiddle(left, 0), rowMiddle(left, 0));
    Pointer copy = stateOf(left)->ptrCopy;
    ASSERT_TRUE(copy);
    // Proves that the handle is good before the list goes, so the failure below can only come from
    // the destruction. It also makes this the pointer on show, which must then give way to the
    // arrow.
    ASSERT_TRUE(setPointer(copy));
    destroyWindow(left);
    EXPECT_FALSE(setPointer(copy));
    EXPECT_EQ(automation::pointerName(), "arrow");
}

TEST_F(LifetimeTest, ASourceDestroyedMidDragReleasesCaptureTimerAndPointer) {
    fill(left, {"a", "b"});
    fill(right, {"x"});
    answers[kRightId] = accept(FERRYMODE_MOVE);
    startDrag(rowMiddle(left, 0));
    moveTo(rowMiddle(right, 0));
    ASSERT_EQ(automation::pointerName(), "resource:9000");
    ASSERT_EQ(queryCapture(), left);
    int ticks = 0;
    static int* tickCount;
    static WindowProc previous;
    tickCount = &ticks;
    previous = subclassWindow(left, [](Window w, Message m, MParam p1, MParam p2) -> MResult {
        if (m == MSG_TIMER && p1 == FERRYTIMER_SCROLL) ++*tickCount;
        return previous(w, m, p1, p2);
    });
    // One scroll period gives one tick, which shows that the timer runs and the counter hears it.
    // Without this, the unchanged count after the destruction would prove nothing.
    automation::advanceClock(static_cast<std::uint32_t>(querySysValue(SYS_SCROLLRATE)));
    ASSERT_EQ(ticks, 1);
    destroyWindow(left);
    EXPECT_EQ(queryCapture(), Window{});
    EXPECT_EQ(automation::pointerName(), "arrow");
    automation::advanceClock(static_cast<std::uint32_t>(querySysValue(SYS_SCROLLRATE)) * 4);
    EXPECT_EQ(ticks, 1);
    moveTo(rowMiddle(right, 0));
    release();
    EXPECT_EQ(items(right), std::vector<std::string>{"x"});
}

TEST_F(LifetimeTest, ATargetDestroyedMidDragIsNeverMessagedAgain) {
    fill(left, {"a", "b"});
    std::vector<std::string> many;
    // Thirty rows leave some below the visible part, so the list has somewhere to scroll when the
    // pointer reaches its lower edge.
    for (int i = 0; i < 30; ++i) many.push_back(std::to_string(i));
    fill(right, many);
    answers[kRightId] = accept(FERRYMODE_MOVE);
    startDrag(rowMiddle(left, 0));
    moveTo(rowMiddle(right, 0));
    Rect r = desktopRect(right);
    moveTo(Point{r.left + 20, r.bottom - 4});
    ASSERT_EQ(stateOf(left)->location, FERRYLOC_SCROLLDOWN);
    Window stale = right;
    destroyWindow(right);
    // Its place is taken by a new list; the stale handle reaches nothing.
    static std::vector<Message>* heard;
    static WindowProc previous;
    std::vector<Message> messages;
    heard = &messages;
    // The new list has the old one's id but is not attached, as makeList leaves that to
    // FerryInitialize. The drag must therefore find no target in it, and location becomes
    // FERRYLOC_NONE.
    Window newcomer = makeList(kRightId, 300, 100);
    fill(newcomer, many);
    ASSERT_NE(newcomer, stale);
    EXPECT_EQ(sendMessage(stale, LIST_QUERYTOPINDEX, 0, 0), MResult{0});
    // Subclassed only after the list is filled and the stale handle tried, so that the test's own
    // messages are not counted.
    previous = subclassWindow(newcomer, [](Window w, Message m, MParam p1, MParam p2) -> MResult {
        if (m >= LIST_QUERYITEMCOUNT && m <= LIST_DELETEALL) heard->push_back(m);
        return previous(w, m, p1, p2);
    });
    automation::advanceClock(static_cast<std::uint32_t>(querySysValue(SYS_SCROLLRATE)) * 4);
    moveTo(Point{r.left + 20, r.bottom - 6});
    automation::advanceClock(static_cast<std::uint32_t>(querySysValue(SYS_SCROLLRATE)) * 4);
    EXPECT_EQ(stateOf(left)->location, FERRYLOC_NONE);
    release();
    EXPECT_TRUE(messages.empty()) << messages.size() << " list messages reached the new list";
    EXPECT_EQ(topIndex(newcomer), 0);
    EXPECT_EQ(items(left), (std::vector<std::string>{"a", "b"}));
}

// Which window an owner destroys inside which notification.
enum class Victim { Source, Target, Dialog };

// One row gives one drag of "b" from left to right, with a single destruction on the way.
struct DestroyCase {
    const char* name;
    std::uint16_t code;   // the notification the owner destroys in
    std::uint16_t mode;   // the drop mode the target's owner answers
    bool atDrop;          // the QUERYDROP of the release, not of a movement
    Victim victim;
};

class DestroyedInNotification : public LifetimeTest, public ::testing::WithParamInterface<DestroyCase> {};

// The hook stays unarmed until the drag is over the target, so the queries of the first movements
// pass. Movement cases then make one more move to provoke a query and another to use whatever is
// left; the others go straight to the release, so the first matching notification is one of the
// drop.
TEST_P(DestroyedInNotification, NothingIsUsedAfterItIsFreedAndNoItemIsLost) {
    const DestroyCase& c = GetParam();
    fill(left, {"a", "b", "c"});
    fill(right, {"x", "y"});
    answers[kRightId] = accept(c.mode);
    bool armed = false;
    bool done = false;
    Window victim = c.victim == Victim::Source ? left : c.victim == Victim::Target ? right : dialog;
    onNotice = [&](const Notification& n) {
        // done is set before destroyWindow, so a notification sent during the destruction cannot
        // start a second one.
        if (!armed || done || n.code != c.code) return;
        done = true;
        destroyWindow(victim);
    };
    startDrag(rowMiddle(left, 1));
    moveTo(rowMiddle(right, 0));
    armed = true;
    if (!c.atDrop) {
        moveTo(rowMiddle(right, 1));
        EXPECT_TRUE(done);
        moveTo(rowMiddle(right, 0));
    }
    release();
    // Three scroll periods give a timer that outlived its window the chance to fire.
    automation::advanceClock(static_cast<std::uint32_t>(querySysValue(SYS_SCROLLRATE)) * 3);
    EXPECT_TRUE(done);
    EXPECT_FALSE(isWindow(victim));
    EXPECT_EQ(queryCapture(), Window{});
    // What survives draws again and holds every item at least once.
    for (Window w : {left, right}) {
        if (!isWindow(w)) continue;
        EXPECT_TRUE(isWindowUpdateEnabled(w));
        EXPECT_EQ(stateOf(w)->dragging, 0u);
    }
    // A removal takes "b" out on purpose, and a destroyed source takes its own items along, so
    // neither can be checked for loss. If only the target died, "b" has to be in the source still.
    if (isWindow(left) && c.mode != FERRYMODE_REMOVE) {
        std::vector<std::string> all = items(left);
        if (isWindow(right)) {
            std::vector<std::string> more = items(right);
            all.insert(all.end(), more.begin(), more.end());
        }
        EXPECT_NE(std::find(all.begin(), all.end(), "b"), all.end()) << "the dragged item was lost";
    }
}

// The names become test names, so they must be unique and hold only letters, digits and
// underscores.
const DestroyCase kDestroyCases[] = {
    {"SourceInQueryDuringMovement", FERRYN_QUERYDROP, FERRYMODE_MOVE, false, Victim::Source},
    {"TargetInQueryDuringMovement", FERRYN_QUERYDROP, FERRYMODE_MOVE, false, Victim::Target},
    {"DialogInQueryDuringMovement", FERRYN_QUERYDROP, FERRYMODE_MOVE, false, Victim::Dialog},
    {"SourceInQueryAtDrop", FERRYN_QUERYDROP, FERRYMODE_MOVE, true, Victim::Source},
    {"TargetInQueryAtDrop", FERRYN_QUERYDROP, FERRYMODE_MOVE, true, Victim::Target},
    {"DialogInQueryAtDrop", FERRYN_QUERYDROP, FERRYMODE_MOVE, true, Victim::Dialog},
    {"SourceInMovedOut", FERRYN_MOVEDOUT, FERRYMODE_MOVE, true, Victim::Source},
    {"TargetInMovedOut", FERRYN_MOVEDOUT, FERRYMODE_MOVE, true, Victim::Target},
    {"DialogInMovedOut", FERRYN_MOVEDOUT, FERRYMODE_MOVE, true, Victim::Dialog},
    {"SourceInRemoved", FERRYN_REMOVED, FERRYMODE_REMOVE, true, Victim::Source},
    {"TargetInRemoved", FERRYN_REMOVED, FERRYMODE_REMOVE, true, Victim::Target},
    {"DialogInRemoved", FERRYN_REMOVED, FERRYMODE_REMOVE, true, Victim::Dialog},
    {"SourceInMovedIn", FERRYN_MOVEDIN, FERRYMODE_MOVE, true, Victim::Source},
    {"TargetInCopied", FERRYN_COPIED, FERRYMODE_COPY, true, Victim::Target},
};

INSTANTIATE_TEST_SUITE_P(Ferry, DestroyedInNotification, ::testing::ValuesIn(kDestroyCases),
                         [](const ::testing::TestParamInfo<DestroyCase>& info) { return info.param.name; });

TEST_F(LifetimeTest, ATargetDestroyedAfterTheInsertionKeepsTheItemInTheSource) {
    fill(left, {"a", "b", "c"});
    fill(right, {"x"});
    answers[kRightId] = accept(FERRYMODE_MOVE);
    onNotice = [&](const Notification& n) {
        if (n.code == FERRYN_MOVEDOUT) destroyWindow(right);
    };
    dragAndDrop(rowMiddle(left, 1), rowMiddle(right, 0));
    // The item leaves the source only if the target outlives FERRYN_MOVEDOUT; otherwise its only
    // copy would have gone with the target.
    EXPECT_EQ(items(left), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(isWindowUpdateEnabled(left));
    // The handle is compared as a plain value, so it still serves after the window is gone. A
    // single entry also means that no FERRYN_MOVEDIN follows for the dead target.
    std::vector<Notification> expected = {{kLeftId, FERRYN_MOVEDOUT, paramFromWindow(right)}};
    EXPECT_RECORDED(expected, outcome());
}

TEST_F(LifetimeTest, AnAttachedMultiColumnControlDestroyedInANotificationIsSafe) {
    Window grid = makeGrid();
    for (const char* row : {"A!a!1", "B!b!2", "C!c!3"}) insert(grid, row);
    fill(left, {"x"});
    automation::processUntilIdle();
    answers[kLeftId] = accept(FERRYMODE_MOVE);
    onNotice = [&](const Notification& n) {
        if (n.code == FERRYN_MOVEDOUT) destroyWindow(grid);
    };
    Window first = windowFromId(grid, 1);
    Rect r = desktopRect(first);
    // Here y grows upward: 2 pixels and one row height below the column's top pass row A, and 4
    // more land in row B.
    dragAndDrop(Point{r.left + 10, r.top - 2 - rowHeight(first) - 4}, rowMiddle(left, 0));
    EXPECT_FALSE(isWindow(grid));
    // The row was inserted before the grid died, so the target keeps it, with its field
    // separators, above "x".
    EXPECT_EQ(items(left), (std::vector<std::string>{"B!b!2", "x"}));
    EXPECT_TRUE(isWindowUpdateEnabled(left));
}

}  // namespace
