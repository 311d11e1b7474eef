// Window lifetime: creation and destruction order, stale handles, destroying
// from inside handlers, subclassing and window data.
#include <cstdlib>

#include "core_fixture.h"

namespace vireo::test {
namespace {

// Each level has a single child, so destroying the parent alone must take down all three. Clearing
// the log beforehand removes what was recorded during creation.
TEST_F(CoreTest, CreateAndDestroyOrder) {
    Window parent = make("parent", WINDOW_DESKTOP, 10, 10, 200, 100);
    Window child = make("child", parent, 0, 0, 50, 50);
    Window grandchild = make("grandchild", child, 0, 0, 10, 10);
    ASSERT_TRUE(parent && child && grandchild);
    log().clear();
    ASSERT_TRUE(destroyWindow(parent));
    // The window hears MSG_DESTROY before its children go, depth first.
    expectLog({"parent:DESTROY", "child:DESTROY", "grandchild:DESTROY"});
    EXPECT_FALSE(isWindow(parent));
    EXPECT_FALSE(isWindow(grandchild));
}

TEST_F(CoreTest, CreateSendsCreateFirstWithCreationData) {
    int data = 42;
    // createWindow is called directly to pass &data, so the pending name is set by hand.
    // RecorderProc uses it up on the first recorded message, which must be MSG_CREATE, as SetUp
    // left the log empty.
    pendingName() = "w";
    Window w = createWindow(WINDOW_DESKTOP, "Recorder", "", 0, 0, 0, 10, 10, Window{}, WINDOW_TOP, 7, &data, nullptr);
    ASSERT_TRUE(w);
    ASSERT_FALSE(log().empty());
    EXPECT_EQ(log().front().message, MSG_CREATE);
    EXPECT_EQ(ptrFromParam<int>(log().front().param1), &data);
    EXPECT_EQ(queryWindowUShort(w, WORD_ID), 7);
}

TEST_F(CoreTest, RefusedCreationGivesNullAndDestroysTheWindow) {
    reactions()[0] = nullptr;
    // Static so that the lambda can store the handle without a capture. Only a lambda without
    // captures converts to the plain function pointer that registerClass takes, a conversion the
    // leading + forces.
    static Window created;
    auto refuse = +[](Window w, Message m, MParam, MParam) -> MResult {
        if (m == MSG_CREATE) {
            created = w;
            // A nonzero answer to MSG_CREATE refuses the creation: createWindow returns null, and
            // the handle saved just before no longer names a window.
            return 1;
        }
        return 0;
    };
    ASSERT_TRUE(registerClass(app, "Refuser", refuse, 0, 4));
    Window w = createWindow(WINDOW_DESKTOP, "Refuser", "", 0, 0, 0, 10, 10, Window{}, WINDOW_TOP, 0, nullptr, nullptr);
    EXPECT_FALSE(w);
    EXPECT_FALSE(isWindow(created));
    EXPECT_FALSE(createWindow(WINDOW_DESKTOP, "NoSuchClass", "", 0, 0, 0, 1, 1, Window{}, WINDOW_TOP, 0, nullptr, nullptr));
}

TEST_F(CoreTest, StaleHandlesAnswerZeroForever) {
    Window w = make("w", WINDOW_DESKTOP, 0, 0, 10, 10);
    ASSERT_TRUE(destroyWindow(w));
    // A new window must not reuse the old handle value.
    for (int i = 0; i < 50; ++i) {
        Window other = make("other", WINDOW_DESKTOP, 0, 0, 10, 10);
        EXPECT_NE(other, w);
        destroyWindow(other);
    }
    log().clear();
    EXPECT_EQ(sendMessage(w, MSG_USER, 1, 2), 0u);
    EXPECT_FALSE(postMessage(w, MSG_USER, 1, 2));
    WindowPos pos;
    EXPECT_FALSE(queryWindowPos(w, &pos));
    EXPECT_FALSE(setWindowPos(w, WINDOW_TOP, 1, 1, 1, 1, POS_MOVE));
    EXPECT_FALSE(setWindowPos(Window{}, WINDOW_TOP, 1, 1, 1, 1, POS_MOVE));
    EXPECT_EQ(queryWindowPtr(w, 0), nullptr);
    EXPECT_FALSE(setFocus(w));
    EXPECT_FALSE(destroyWindow(w));
    // Starts as "x" to show that the query empties the buffer even for a dead window, so a caller
    // does not read old text.
    char buf[8] = "x";
    EXPECT_EQ(queryWindowText(w, sizeof buf, buf), 0);
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(sendMessage(Window{}, MSG_USER, 0, 0), 0u);
    EXPECT_TRUE(log().empty());
}

// Positions and sizes anywhere in 32 bits, given at creation or later, are
// kept within window coordinates: the edges of a window and the offsets of
// its ancestors added up stay representable, so hit testing and mapping
// work (and do not overflow) even for absurd requests.
TEST_F(CoreTest, ExtremePositionsAndSizesAreKeptWithinWindowCoordinates) {
    struct Case {
        const char* name;
        std::int32_t x, y, cx, cy;
    };
    const Case cases[] = {
        {"largest", INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX},
        {"smallest", INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN},
        {"far right, wide", INT32_MAX - 5, 0, INT32_MAX, 100},
        {"far left, wide", INT32_MIN + 3, 0, INT32_MAX, 100},
        {"just past the limit", COORD_LIMIT + 1, -COORD_LIMIT - 1, COORD_LIMIT + 1, -COORD_LIMIT - 1},
    };
    auto within = [](const WindowPos& p) {
        for (std::int32_t v : {p.x, p.y, p.cx, p.cy})
            if (v < -COORD_LIMIT || v > COORD_LIMIT) return false;
        return true;
    };
    Window parent = make("parent", WINDOW_DESKTOP, 10, 10, 300, 200);
    // Each request goes in by both routes, creation for made and setWindowPos for moved, since
    // either could let an unlimited value in.
    for (const Case& c : cases) {
        Window made = make("made", parent, c.x, c.y, c.cx, c.cy);
        Window moved = make("moved", parent, 0, 0, 10, 10);
        ASSERT_TRUE(made && moved) << c.name;
        EXPECT_TRUE(setWindowPos(moved, WINDOW_TOP, c.x, c.y, c.cx, c.cy, POS_MOVE | POS_SIZE)) << c.name;
        for (Window w : {made, moved}) {
            WindowPos p;
            ASSERT_TRUE(queryWindowPos(w, &p));
            EXPECT_TRUE(within(p)) << c.name << ": " << p.x << "," << p.y << " " << p.cx << "x" << p.cy;
            // A grandchild's desktop position adds up every ancestor's offset.
            Window inner = make("inner", w, c.x, c.y, 5, 5);
            Point corner{0, 0};
            EXPECT_TRUE(mapWindowPoints(inner, WINDOW_DESKTOP, &corner, 1)) << c.name;
            // Two limited offsets plus the parent's 10 make at most 2 * COORD_LIMIT + 10, within
            // the bound of three. The widening to 64 bits matters: std::abs of INT32_MIN, or the
            // product, could overflow in 32.
            EXPECT_LE(std::abs(std::int64_t{corner.x}), 3 * std::int64_t{COORD_LIMIT}) << c.name;
            windowFromPoint(parent, Point{150, 100});
            destroyWindow(inner);
        }
        destroyWindow(made);
        destroyWindow(moved);
    }
    // Sizes within the limit are kept exactly.
    Window exact = make("exact", parent, -COORD_LIMIT, COORD_LIMIT, COORD_LIMIT, 7);
    WindowPos p;
    queryWindowPos(exact, &p);
    EXPECT_EQ(p.x, -COORD_LIMIT);
    EXPECT_EQ(p.y, COORD_LIMIT);
    EXPECT_EQ(p.cx, COORD_LIMIT);
    EXPECT_EQ(p.cy, 7);
}

// destroyWindow sends MSG_DESTROY back into this same reaction while it is still running; that
// nested call falls through to return 0. The outer call then finishes normally, and its 5 must
// still reach the sender although the window is dead by then.
TEST_F(CoreTest, DestroyInsideOwnHandlerIsSafe) {
    Window w = make("w", WINDOW_DESKTOP, 0, 0, 10, 10);
    reactions()[w.value] = [](Window self, Message m, MParam, MParam) -> MResult {
        if (m == MSG_USER) {
            destroyWindow(self);
            // The record is still readable until the handler returns, but the
            // handle is already dead.
            EXPECT_FALSE(isWindow(self));
            EXPECT_EQ(sendMessage(self, MSG_USER + 1, 0, 0), 0u);
            return 5;
        }
        return 0;
    };
    EXPECT_EQ(sendMessage(w, MSG_USER, 0, 0), 5u);
    EXPECT_FALSE(isWindow(w));
}

// The child's handler takes away the parent and with it the window it is running for. RecorderProc
// logs before it reacts, so USER+0 comes first and both MSG_DESTROY entries are made inside that
// call. The child's own MSG_DESTROY does not match MSG_USER, so it does not start a second
// destroy.
TEST_F(CoreTest, ChildDestroysParentFromItsHandler) {
    Window parent = make("parent", WINDOW_DESKTOP, 0, 0, 100, 100);
    Window child = make("child", parent, 0, 0, 10, 10);
    reactions()[child.value] = [parent](Window, Message m, MParam, MParam) -> MResult {
        if (m == MSG_USER) destroyWindow(parent);
        return 0;
    };
    log().clear();
    sendMessage(child, MSG_USER, 0, 0);
    EXPECT_FALSE(isWindow(parent));
    EXPECT_FALSE(isWindow(child));
    expectLog({"child:USER+0", "parent:DESTROY", "child:DESTROY"});
}

// Here b goes while the parent is still handling its own MSG_DESTROY, so the later pass over the
// children must cope with one that has vanished. Each window is to hear MSG_DESTROY once, b ahead
// of a.
TEST_F(CoreTest, DestroyingAChildDuringParentDestroyIsHarmless) {
    Window parent = make("parent", WINDOW_DESKTOP, 0, 0, 100, 100);
    Window a = make("a", parent, 0, 0, 10, 10);
    Window b = make("b", parent, 10, 0, 10, 10);
    reactions()[parent.value] = [b](Window, Message m, MParam, MParam) -> MResult {
        if (m == MSG_DESTROY) destroyWindow(b);
        return 0;
    };
    log().clear();
    destroyWindow(parent);
    EXPECT_FALSE(isWindow(a));
    EXPECT_FALSE(isWindow(b));
    expectLog({"parent:DESTROY", "b:DESTROY", "a:DESTROY"});
}

// Window a multiplies b's answer by 10 and b adds 1 to a's, so the result shows the order in which
// the nested calls returned. The limit p1 < 3 ends the recursion.
TEST_F(CoreTest, ReentrantSend) {
    Window a = make("a", WINDOW_DESKTOP, 0, 0, 10, 10);
    Window b = make("b", WINDOW_DESKTOP, 0, 0, 10, 10);
    reactions()[a.value] = [b](Window, Message m, MParam p1, MParam) -> MResult {
        if (m == MSG_USER && p1 < 3) return 10 * sendMessage(b, MSG_USER, p1 + 1, 0);
        return p1;
    };
    reactions()[b.value] = [a](Window, Message m, MParam p1, MParam) -> MResult {
        if (m == MSG_USER && p1 < 3) return sendMessage(a, MSG_USER, p1 + 1, 0) + 1;
        return p1;
    };
    log().clear();
    // a(0) -> b(1) -> a(2) -> b(3) answers 3; a(2) 30; b(1) 31; a(0) 310.
    EXPECT_EQ(sendMessage(a, MSG_USER, 0, 0), 310u);
    // The suffix is the offset from MSG_USER, not param1, so all four entries read USER+0.
    expectLog({"a:USER+0", "b:USER+0", "a:USER+0", "b:USER+0"});
}

// Subclass procedures are plain functions and cannot carry state, so the procedure each one
// replaced is kept here.
static WindowProc g_prev1, g_prev2, g_prev3;
static std::vector<std::string> g_chain;
// Calls on to the replaced procedure and adds 1 for MSG_USER. g_prev1 must be filled before a
// message arrives, or the call goes through a null pointer.
static MResult Sub1(Window w, Message m, MParam p1, MParam p2) {
    if (m == MSG_USER) g_chain.push_back("sub1");
    return g_prev1(w, m, p1, p2) + (m == MSG_USER ? 1 : 0);
}
static MResult Sub2(Window w, Message m, MParam p1, MParam p2) {
    if (m == MSG_USER) g_chain.push_back("sub2");
    if (m == MSG_USER + 1) return 99;  // consumed here, never reaches the others
    return g_prev2(w, m, p1, p2) + (m == MSG_USER ? 10 : 0);
}

TEST_F(CoreTest, SubclassChainRunsNewestFirstAndReturnsPrevious) {
    Window w = make("w", WINDOW_DESKTOP, 0, 0, 10, 10);
    g_chain.clear();
    g_prev1 = subclassWindow(w, Sub1);
    EXPECT_EQ(g_prev1, &RecorderProc);
    g_prev2 = subclassWindow(w, Sub2);
    EXPECT_EQ(g_prev2, &Sub1);
    log().clear();
    // RecorderProc answers 0, Sub1 adds 1 and Sub2 adds 10.
    EXPECT_EQ(sendMessage(w, MSG_USER, 0, 0), 11u);
    EXPECT_RECORDED((std::vector<std::string>{"sub2", "sub1"}), g_chain);
    expectLog({"w:USER+0"});
    EXPECT_EQ(sendMessage(w, MSG_USER + 1, 0, 0), 99u);
    // The log has not been cleared since the first send, so the single entry shows that the
    // consumed message did not reach RecorderProc.
    expectLog({"w:USER+0"});
    EXPECT_EQ(subclassWindow(Window{}, Sub1), nullptr);
    (void)g_prev3;
}

TEST_F(CoreTest, WindowDataSlotsAreAddressedByByteOffset) {
    Window w = make("w", WINDOW_DESKTOP, 0, 0, 10, 10, STYLE_VISIBLE | STYLE_TABSTOP, 12);
    int a = 1, b = 2;
    EXPECT_TRUE(setWindowPtr(w, WORD_USER, &a));
    EXPECT_TRUE(setWindowPtr(w, 4, &b));
    EXPECT_EQ(queryWindowPtr(w, WORD_USER), &a);
    EXPECT_EQ(queryWindowPtr(w, 4), &b);
    EXPECT_FALSE(setWindowPtr(w, 8, &a));  // the class has two slots
    EXPECT_FALSE(setWindowPtr(w, 2, &a));  // not a slot boundary
    EXPECT_EQ(queryWindowPtr(w, 8), nullptr);
    EXPECT_EQ(queryWindowULong(w, WORD_STYLE), STYLE_VISIBLE | STYLE_TABSTOP);
    EXPECT_EQ(queryWindowUShort(w, WORD_ID), 12);
    char name[10];
    EXPECT_EQ(queryClassName(w, sizeof name, name), 8);
    EXPECT_STREQ(name, "Recorder");
    // The size counts the terminator: 4 bytes hold "Rec" and the zero, and the return value is the
    // 3 characters.
    EXPECT_EQ(queryClassName(w, 4, name), 3);
    EXPECT_STREQ(name, "Rec");
}

TEST_F(CoreTest, RelationsAndIds) {
    Window parent = make("parent", WINDOW_DESKTOP, 0, 0, 100, 100, STYLE_VISIBLE, 1);
    Window a = make("a", parent, 0, 0, 10, 10, STYLE_VISIBLE, 5);
    Window b = make("b", parent, 0, 0, 10, 10, STYLE_VISIBLE, 6, parent);
    EXPECT_EQ(queryWindow(a, REL_PARENT), parent);
    EXPECT_EQ(queryWindow(parent, REL_PARENT), WINDOW_DESKTOP);
    EXPECT_EQ(queryWindow(b, REL_OWNER), parent);
    EXPECT_FALSE(queryWindow(a, REL_OWNER));
    EXPECT_EQ(queryWindow(parent, REL_TOP), b);  // created last, on top
    EXPECT_EQ(queryWindow(parent, REL_BOTTOM), a);
    // REL_NEXT moves down from the top of the z-order and REL_PREV moves up, so the two siblings
    // lead to each other.
    EXPECT_EQ(queryWindow(b, REL_NEXT), a);
    EXPECT_EQ(queryWindow(a, REL_PREV), b);
    EXPECT_EQ(windowFromId(parent, 5), a);
    EXPECT_EQ(windowFromId(parent, 6), b);
    EXPECT_FALSE(windowFromId(parent, 7));
    // Owner handles go stale with their window.
    destroyWindow(parent);
    EXPECT_FALSE(queryWindow(b, REL_OWNER));
}

TEST_F(CoreTest, WindowTextRoundTripAndTruncation) {
    Window w = make("w", WINDOW_DESKTOP, 0, 0, 10, 10);
    EXPECT_TRUE(setWindowText(w, "Hello"));
    char buf[16];
    EXPECT_EQ(queryWindowText(w, sizeof buf, buf), 5);
    EXPECT_STREQ(buf, "Hello");
    // Filled with x so that a write past the given size shows: with 3 allowed, "He" and the
    // terminator use indexes 0 to 2, and index 3 must stay as it was.
    char small[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(queryWindowText(w, 3, small), 2);
    EXPECT_STREQ(small, "He");
    EXPECT_EQ(small[3], 'x');
    EXPECT_EQ(queryWindowTextLength(w), 5);
}

}  // namespace
}  // namespace vireo::test
