// Drags from the keyboard: Ctrl+D picks the selected item up, the keys
// choose the gap and the list, Enter drops. Owners hear exactly what the
// same drag of the mouse tells them, the focus ends on the dropped item,
// and whatever ends the drag halfway leaves everything as it was.
#include "ferry_fixture.h"

using namespace vireo;
using namespace ferrytest;

namespace {

const std::vector<std::string> kSource = {"a", "b", "c", "d", "e"};
const std::vector<std::string> kTarget = {"x", "y", "z"};

// One drag of the table: from which kind of list to which, how the
// target's owner answers.
struct KeyCase {
    const char* name;
    bool fromGrid;         // the source is a multi-column control, else a list box
    bool toGrid;           // the target is a multi-column control, else a list box
    std::uint16_t mode;    // the target owner's mode
    bool refused;          // the target's owner refuses every drop
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class KeyboardDragTest : public FerryTest, public ::testing::WithParamInterface<KeyCase> {
protected:
    Window source;
    Window target;

    void SetUp() override {
        FerryTest::SetUp();
        const KeyCase& c = GetParam();
        // The lists in the dialog's order: the source, then the target.
        if (c.fromGrid) {
            destroyWindow(left);
            source = makeGrid(40, 100);
        } else {
            source = left;
        }
        if (c.toGrid) {
            destroyWindow(right);
            target = makeGrid(420, 100);
        } else {
            target = right;
            setWindowPos(right, Window{}, 420, 100, 0, 0, POS_MOVE);
        }
        FerrySetOptions(source, FERRYOPT_KEYBOARD);
        std::uint16_t targetId = queryWindowUShort(target, WORD_ID);
        if (!c.refused) answers[targetId] = accept(c.mode);
        answers[queryWindowUShort(source, WORD_ID)] = accept(FERRYMODE_MOVE);
        refill();
    }
    // Both lists back to their first items, "b" selected in the source.
    void refill() {
        sendMessage(source, LIST_DELETEALL, 0, 0);
        sendMessage(target, LIST_DELETEALL, 0, 0);
        fill(source, kSource);
        fill(target, kTarget);
        sendMessage(source, LIST_SELECTITEM, lowParam(1), 1);
        automation::processUntilIdle();
        received.clear();
    }
    void focusSource() {
        setFocus(measured(source));
        automation::processUntilIdle();
    }
    static void pickUp() { automation::typeChar('d', CHAR_CTRL); }
    // From the source's selected item: picked up, to the other list (its top
    // gap), `downs` rows down, dropped.
    void dragToTargetByKeys(int downs) {
        focusSource();
        pickUp();
        automation::key(KEY_TAB);
        for (int i = 0; i < downs; ++i) automation::key(KEY_DOWN);
        automation::key(KEY_ENTER);
        automation::processUntilIdle();
    }
    // The items' first fields: a multi-column control's rows as a list box's.
    static std::vector<std::string> firstFields(Window list) {
        std::vector<std::string> result = items(list);
        for (std::string& text : result) text = text.substr(0, text.find('!'));
        return result;
    }
};

TEST_P(KeyboardDragTest, KeysTellOwnersWhatTheMouseTellsThem) {
    const KeyCase& c = GetParam();
    dragToTargetByKeys(1);
    std::vector<Notification> byKeys = notices();
    std::vector<std::string> sourceByKeys = firstFields(source);
    std::vector<std::string> targetByKeys = firstFields(target);
    EXPECT_EQ(queryCapture(), Window{});

    // The mouse: the same steps on the same lists filled again.
    refill();
    startDrag(rowMiddle(source, 1));
    moveTo(upperHalf(target, 0));
    moveTo(lowerHalf(target, 0));
    release();
    automation::processUntilIdle();

    EXPECT_EQ(byKeys, notices());
    EXPECT_EQ(sourceByKeys, firstFields(source));
    EXPECT_EQ(targetByKeys, firstFields(target));

    std::vector<std::string> expectSource = kSource;
    std::vector<std::string> expectTarget = kTarget;
    if (!c.refused) {
        if (c.mode != FERRYMODE_COPY) expectSource.erase(expectSource.begin() + 1);
        if (c.mode != FERRYMODE_REMOVE) expectTarget.insert(expectTarget.begin() + 1, "b");
    }
    EXPECT_EQ(sourceByKeys, expectSource);
    EXPECT_EQ(targetByKeys, expectTarget);
}

TEST_P(KeyboardDragTest, FocusEndsOnTheDroppedItem) {
    const KeyCase& c = GetParam();
    dragToTargetByKeys(2);
    if (c.refused || c.mode == FERRYMODE_REMOVE) {
        EXPECT_EQ(queryFocus(), measured(source));
        return;
    }
    Window focus = queryFocus();
    EXPECT_TRUE(focus == target || queryWindow(focus, REL_PARENT) == target);
    EXPECT_EQ(selected(target), std::vector<std::int16_t>{2});
    // The next keys act on the target at the dropped item.
    automation::key(KEY_DOWN);
    automation::processUntilIdle();
    EXPECT_EQ(selected(target), std::vector<std::int16_t>{3});
}

const KeyCase kCases[] = {
    {"ListMoveToList", false, false, FERRYMODE_MOVE, false},
    {"ListCopyToList", false, false, FERRYMODE_COPY, false},
    {"ListRemoveOverList", false, false, FERRYMODE_REMOVE, false},
    {"ListRefusedByList", false, false, FERRYMODE_MOVE, true},
    {"ListMoveToGrid", false, true, FERRYMODE_MOVE, false},
    {"GridCopyToList", true, false, FERRYMODE_COPY, false},
    {"GridMoveToGrid", true, true, FERRYMODE_MOVE, false},
    {"GridRemoveOverList", true, false, FERRYMODE_REMOVE, false},
};

INSTANTIATE_TEST_SUITE_P(Table, KeyboardDragTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// Within one list the keys reorder; a drop on the item's own place moves
// nothing, as with the mouse.
class KeyboardReorderTest : public FerryTest {
protected:
    void SetUp() override {
        FerryTest::SetUp();
        FerrySetOptions(left, FERRYOPT_KEYBOARD);
        FerrySetOptions(right, FERRYOPT_KEYBOARD);
    }
};

TEST_F(KeyboardReorderTest, UpAndDownChooseTheGapWithinTheList) {
    answers[kLeftId] = accept(FERRYMODE_MOVE);
    fill(left, kSource);
    sendMessage(left, LIST_SELECTITEM, lowParam(1), 1);
    setFocus(left);
    received.clear();
    automation::typeChar('d', CHAR_CTRL);
    for (int i = 0; i < 3; ++i) automation::key(KEY_DOWN);
    automation::key(KEY_ENTER);
    automation::processUntilIdle();
    EXPECT_EQ(items(left), (std::vector<std::string>{"a", "c", "d", "b", "e"}));
    EXPECT_EQ(codeName(outcome().at(0).code), "REORDERED");
    EXPECT_EQ(selected(left), std::vector<std::int16_t>{3});

    // Picked up and dropped at once: its own place, nothing moves.
    received.clear();
    automation::typeChar('d', CHAR_CTRL);
    automation::key(KEY_ENTER);
    automation::processUntilIdle();
    EXPECT_EQ(items(left), (std::vector<std::string>{"a", "c", "d", "b", "e"}));
    EXPECT_TRUE(outcome().empty());
    EXPECT_EQ(newBeeps().back(), kNoMoveTone);
}

TEST_F(KeyboardReorderTest, NothingSelectedPicksNothingUp) {
    fill(left, kSource);
    setFocus(left);
    automation::typeChar('d', CHAR_CTRL);
    automation::processUntilIdle();
    EXPECT_EQ(queryCapture(), Window{});
    EXPECT_FALSE(stateOf(left)->dragging);
    EXPECT_EQ(newBeeps(), (Beeps{kRefusedTone}));
}

// Whatever ends a keyboard drag halfway leaves the lists as they were,
// with no capture and no line left behind.
struct Interruption {
    const char* name;
    std::function<void(FerryTest&)> act;
};

class KeyboardInterruptTest : public FerryTest, public ::testing::WithParamInterface<int> {};

TEST_P(KeyboardInterruptTest, EndsWithNothingChanged) {
    static const Interruption kWays[] = {
        {"Esc", [](FerryTest&) { automation::key(KEY_ESC); }},
        {"focus elsewhere", [](FerryTest& t) { setFocus(t.right); }},
        {"capture taken", [](FerryTest& t) { setCapture(t.dialog); }},
        {"button 1", [](FerryTest& t) { automation::click(1, FerryTest::rowMiddle(t.left, 3).x, FerryTest::rowMiddle(t.left, 3).y); }},
        {"context menu key", [](FerryTest&) { automation::key(KEY_F10, CHAR_SHIFT); }},
    };
    const Interruption& way = kWays[GetParam()];
    SCOPED_TRACE(way.name);
    answers[kRightId] = accept(FERRYMODE_MOVE);
    fill(left, kSource);
    fill(right, kTarget);
    ASSERT_TRUE(FerrySetOptions(left, FERRYOPT_KEYBOARD));
    ASSERT_TRUE(FerrySetOptions(right, FERRYOPT_LINE));
    sendMessage(left, LIST_SELECTITEM, lowParam(1), 1);
    setFocus(left);
    automation::processUntilIdle();
    received.clear();
    automation::typeChar('d', CHAR_CTRL);
    automation::key(KEY_TAB);
    automation::key(KEY_DOWN);
    automation::processUntilIdle();
    ASSERT_TRUE(stateOf(left)->dragging);
    way.act(*this);
    automation::processUntilIdle();
    EXPECT_FALSE(stateOf(left)->dragging);
    EXPECT_NE(queryCapture(), left);
    EXPECT_EQ(stateOf(left)->lineList, Window{});
    EXPECT_EQ(items(left), kSource);
    EXPECT_EQ(items(right), kTarget);
    for (const Notification& n : outcome()) EXPECT_EQ(n.code, FERRYN_CONTEXTMENU) << codeName(n.code);
    // Enter afterwards drops nothing.
    automation::key(KEY_ENTER);
    automation::processUntilIdle();
    EXPECT_EQ(items(right), kTarget);
}

INSTANTIATE_TEST_SUITE_P(Ways, KeyboardInterruptTest, ::testing::Range(0, 5));

// A multi-column control hears that the focus left its column: the drag
// from it ends as one from a list box does.
TEST_F(KeyboardReorderTest, TheFocusLeavingAMultiColumnControlCancels) {
    destroyWindow(left);
    Window grid = makeGrid(20, 100);
    FerrySetOptions(grid, FERRYOPT_KEYBOARD);
    setWindowPos(right, Window{}, 420, 100, 0, 0, vireo::POS_MOVE);
    answers[kGridId] = accept(FERRYMODE_MOVE);
    answers[kRightId] = accept(FERRYMODE_MOVE);
    fill(grid, {"A!1!p", "B!2!q"});
    fill(right, kTarget);
    sendMessage(grid, LIST_SELECTITEM, lowParam(0), 1);
    setFocus(windowFromId(grid, 2));
    automation::typeChar('d', CHAR_CTRL);
    automation::key(KEY_TAB);
    automation::processUntilIdle();
    ASSERT_TRUE(stateOf(grid)->dragging);
    setFocus(right);
    automation::processUntilIdle();
    EXPECT_FALSE(stateOf(grid)->dragging);
    EXPECT_NE(queryCapture(), grid);
    automation::key(KEY_ENTER);
    automation::processUntilIdle();
    EXPECT_EQ(items(right), kTarget);
    EXPECT_EQ(items(grid), (std::vector<std::string>{"A!1!p", "B!2!q"}));
}

}  // namespace

// Without the option, Ctrl+D is the list's own key as before: no drag, the
// owner hears nothing, the selection stays.
TEST_F(FerryTest, WithoutTheKeyboardOptionCtrlDPicksNothingUp) {
    answers[kLeftId] = accept(FERRYMODE_MOVE);
    fill(left, {"a0", "a1", "a2"});
    sendMessage(left, LIST_SELECTITEM, lowParam(1), 1);
    setFocus(left);
    automation::processUntilIdle();
    received.clear();
    automation::typeChar('d', CHAR_CTRL);
    automation::key(KEY_DOWN);
    automation::key(KEY_ENTER);
    EXPECT_EQ(stateOf(left)->dragging, 0u);
    EXPECT_EQ(queryCapture(), Window{});
    for (const auto& n : received.notifications()) EXPECT_NE(n.code, FERRYN_QUERYDROP);
    EXPECT_EQ(items(left), (std::vector<std::string>{"a0", "a1", "a2"}));
}
