// Posted messages, the message loop, timers on the virtual clock, geometry
// messages and presentation parameters.
#include "core_fixture.h"

namespace vireo::test {
namespace {

using automation::advanceClock;
using automation::processUntilIdle;

// The reaction on a runs while b's message 4 is already queued. It posts 1 to b and 2 to a, and
// sends 3 to b. The send runs inside a's handler, so b3 is logged right after a0; the posts join
// the queue behind 4, which gives a0, b3, b4, b1, a2.
TEST_F(CoreTest, PostedMessagesArriveInOrderAfterTheCurrentOne) {
    Window a = make("a", WINDOW_DESKTOP, 0, 0, 10, 10);
    Window b = make("b", WINDOW_DESKTOP, 0, 0, 10, 10);
    reactions()[a.value] = [a, b](Window, Message m, MParam p1, MParam) -> MResult {
        // The test on p1 ends the exchange: message 2, posted back to a, does not match 0. Without
        // it a would post to itself on every round and the queue would not become idle.
        if (m == MSG_USER && p1 == 0) {
            postMessage(b, MSG_USER, 1, 0);
            postMessage(a, MSG_USER, 2, 0);
            sendMessage(b, MSG_USER, 3, 0);  // sent: runs before the posted ones
        }
        return 0;
    };
    processUntilIdle();
    log().clear();
    postMessage(a, MSG_USER, 0, 0);
    postMessage(b, MSG_USER, 4, 0);
    processUntilIdle();
    std::vector<std::string> order;
    for (const Received& e : log())
        if (e.message == MSG_USER) order.push_back(e.who + std::to_string(e.param1));
    EXPECT_RECORDED((std::vector<std::string>{"a0", "b3", "b4", "b1", "a2"}), order);
}

TEST_F(CoreTest, PostToDeadWindowIsDropped) {
    Window a = make("a", WINDOW_DESKTOP, 0, 0, 10, 10);
    postMessage(a, MSG_USER, 0, 0);
    destroyWindow(a);
    log().clear();
    processUntilIdle();
    EXPECT_TRUE(log().empty());
}

// Timers repeat at their interval, counted from the startTimer call, and param1 of MSG_TIMER
// carries the timer id, so b's timer 2 shows up as "b2". At 60 both are due, and the expected list
// puts a before b.
TEST_F(CoreTest, TimersFireInOrderOnTheVirtualClock) {
    Window a = make("a", WINDOW_DESKTOP, 0, 0, 10, 10);
    Window b = make("b", WINDOW_DESKTOP, 0, 0, 10, 10);
    processUntilIdle();
    startTimer(a, 1, 30);
    startTimer(b, 2, 20);
    log().clear();
    advanceClock(19);
    EXPECT_TRUE(log().empty());
    advanceClock(41);  // now 60: b at 20, a at 30, b at 40, a at 60, b at 60
    std::vector<std::string> ticks;
    for (const Received& e : log())
        if (e.message == MSG_TIMER) ticks.push_back(e.who + std::to_string(e.param1));
    EXPECT_RECORDED((std::vector<std::string>{"b2", "a1", "b2", "a1", "b2"}), ticks);
    EXPECT_TRUE(stopTimer(b, 2));
    EXPECT_FALSE(stopTimer(b, 2));
    log().clear();
    // This takes the clock from 60 to 90. Only a, last fired at 60, is due again; b would have
    // fired at 80 had it not been stopped.
    advanceClock(30);
    ticks.clear();
    for (const Received& e : log())
        if (e.message == MSG_TIMER) ticks.push_back(e.who + std::to_string(e.param1));
    EXPECT_RECORDED((std::vector<std::string>{"a1"}), ticks);
    destroyWindow(a);  // its timers go with it
    log().clear();
    advanceClock(100);
    EXPECT_TRUE(log().empty());
}

TEST_F(CoreTest, SetWindowPosSendsSizeThenPosChangedOnlyForChanges) {
    Window w = make("w", WINDOW_DESKTOP, 10, 10, 100, 50);
    log().clear();
    // POS_SIZE is passed but the size is still 100 by 50, so only the move counts and no MSG_SIZE
    // is sent. What is reported depends on which values change, not on the flags.
    setWindowPos(w, WINDOW_TOP, 20, 30, 100, 50, POS_MOVE | POS_SIZE);
    expectLog({"w:POSCHANGED"});
    log().clear();
    setWindowPos(w, WINDOW_TOP, 20, 30, 120, 60, POS_MOVE | POS_SIZE);
    expectLog({"w:SIZE", "w:POSCHANGED"});
    ASSERT_EQ(log().size(), 2u);
    // MSG_SIZE packs the new width into the low half of param2 and the new height into the high
    // half.
    EXPECT_EQ(loUShort(log()[0].param2), 120);
    EXPECT_EQ(hiUShort(log()[0].param2), 60);
    const WindowPos* pos = nullptr;
    (void)pos;
    log().clear();
    setWindowPos(w, WINDOW_TOP, 20, 30, 120, 60, POS_MOVE | POS_SIZE);  // nothing changes
    EXPECT_TRUE(log().empty());
    WindowPos p;
    ASSERT_TRUE(queryWindowPos(w, &p));
    EXPECT_EQ(p.x, 20);
    EXPECT_EQ(p.y, 30);
    EXPECT_EQ(p.cx, 120);
    EXPECT_EQ(p.cy, 60);
    Rect r;
    ASSERT_TRUE(queryWindowRect(w, &r));
    EXPECT_EQ(r.right, 120);
    EXPECT_EQ(r.top, 60);
}

TEST_F(CoreTest, MapWindowPointsBetweenNestedWindows) {
    Window outer = make("outer", WINDOW_DESKTOP, 100, 50, 300, 200);
    Window inner = make("inner", outer, 10, 20, 50, 50);
    Point p{5, 6};
    // The offsets of both windows add up: x is 100 + 10 + 5 = 115 and y is 50 + 20 + 6 = 76. The
    // point is converted in place, so the second call starts from that result and undoes it.
    ASSERT_TRUE(mapWindowPoints(inner, WINDOW_DESKTOP, &p, 1));
    EXPECT_EQ(p.x, 115);
    EXPECT_EQ(p.y, 76);
    ASSERT_TRUE(mapWindowPoints(WINDOW_DESKTOP, inner, &p, 1));
    EXPECT_EQ(p.x, 5);
    EXPECT_EQ(p.y, 6);
}

TEST_F(CoreTest, WindowFromPointFollowsZOrderAndSkipsHidden) {
    Window low = make("low", WINDOW_DESKTOP, 0, 0, 200, 200);
    Window high = make("high", WINDOW_DESKTOP, 50, 50, 200, 200);  // on top
    Window inner = make("inner", high, 10, 10, 20, 20);
    Window hidden = make("hidden", high, 40, 40, 20, 20, 0);
    EXPECT_EQ(windowFromPoint(WINDOW_DESKTOP, {20, 20}), low);
    EXPECT_EQ(windowFromPoint(WINDOW_DESKTOP, {100, 100}), high);
    // On the desktop inner covers 60 to 80, from high's 50 plus its own 10. With the last argument
    // false the search does not go down into children, and the same point gives high.
    EXPECT_EQ(windowFromPoint(WINDOW_DESKTOP, {65, 65}), inner);
    EXPECT_EQ(windowFromPoint(WINDOW_DESKTOP, {95, 95}), high);  // over the hidden child
    EXPECT_EQ(windowFromPoint(WINDOW_DESKTOP, {65, 65}, false), high);
    EXPECT_EQ(windowFromPoint(WINDOW_DESKTOP, {700, 500}), WINDOW_DESKTOP);
    // With POS_ZORDER alone the zero position and size are ignored: low keeps its 200 by 200 area
    // and is merely raised above high.
    setWindowPos(low, WINDOW_TOP, 0, 0, 0, 0, POS_ZORDER);
    EXPECT_EQ(windowFromPoint(WINDOW_DESKTOP, {100, 100}), low);
    showWindow(low, false);
    EXPECT_EQ(windowFromPoint(WINDOW_DESKTOP, {100, 100}), high);
    (void)hidden;
}

TEST_F(CoreTest, VisibilityIncludesAncestors) {
    Window parent = make("parent", WINDOW_DESKTOP, 0, 0, 100, 100, 0);
    Window child = make("child", parent, 0, 0, 10, 10);
    EXPECT_FALSE(isWindowVisible(child));
    showWindow(parent, true);
    EXPECT_TRUE(isWindowVisible(child));
}

TEST_F(CoreTest, PresParamsInheritThroughOwnerAndNotifyOnChange) {
    Window owner = make("owner", WINDOW_DESKTOP, 0, 0, 100, 100);
    Window parent = make("parent", WINDOW_DESKTOP, 0, 0, 100, 100);
    Window w = make("w", parent, 0, 0, 10, 10, STYLE_VISIBLE, 0, owner);
    std::uint32_t red = 0xFF0000, blue = 0x0000FF, got = 0;
    // Set before the log is cleared, so its notification is not counted below. It gives w two
    // candidates to inherit from, blue through the parent and red through the owner.
    setPresParam(parent, PRES_BACKGROUNDCOLOR, 4, &blue);
    log().clear();
    ASSERT_TRUE(setPresParam(owner, PRES_BACKGROUNDCOLOR, 4, &red));
    expectLog({"owner:PRESPARAMCHANGED"});
    EXPECT_EQ(log()[0].param1, PRES_BACKGROUNDCOLOR);
    // The owner chain wins over the parent chain.
    EXPECT_EQ(queryPresParam(w, PRES_BACKGROUNDCOLOR, 0, 4, &got), 4u);
    EXPECT_EQ(got, red);
    EXPECT_EQ(queryPresParam(w, PRES_BACKGROUNDCOLOR, QPF_NOINHERIT, 4, &got), 0u);
    log().clear();
    EXPECT_TRUE(setPresParam(w, PRES_BACKGROUNDCOLOR, 4, &blue));
    EXPECT_EQ(queryPresParam(w, PRES_BACKGROUNDCOLOR, QPF_NOINHERIT, 4, &got), 4u);
    EXPECT_EQ(got, blue);
    EXPECT_TRUE(removePresParam(w, PRES_BACKGROUNDCOLOR));
    EXPECT_FALSE(removePresParam(w, PRES_BACKGROUNDCOLOR));  // nothing left: no change, no message
    expectLog({"w:PRESPARAMCHANGED", "w:PRESPARAMCHANGED"});
}

TEST_F(CoreTest, FontPresParamIsAlwaysTerminated) {
    Window w = make("w", WINDOW_DESKTOP, 0, 0, 10, 10);
    const char font[] = "10.Helvetica Bold Italic";
    ASSERT_TRUE(setPresParam(w, PRES_FONTNAMESIZE, sizeof font, font));
    char small[8];
    // The buffer of 8 takes seven characters and the terminator. The return value counts the bytes
    // written, terminator included, which is why the full copy answers sizeof font.
    EXPECT_EQ(queryPresParam(w, PRES_FONTNAMESIZE, 0, sizeof small, small), 8u);
    EXPECT_STREQ(small, "10.Helv");
    char full[40];
    EXPECT_EQ(queryPresParam(w, PRES_FONTNAMESIZE, 0, sizeof full, full), sizeof font);
    EXPECT_STREQ(full, font);
    // A value given without its terminator is stored terminated.
    ASSERT_TRUE(setPresParam(w, PRES_FONTNAMESIZE, 6, "8.Helv"));
    EXPECT_EQ(queryPresParam(w, PRES_FONTNAMESIZE, 0, sizeof full, full), 7u);
    EXPECT_STREQ(full, "8.Helv");
}

TEST_F(CoreTest, SystemValuesCanBeOverridden) {
    EXPECT_GT(querySysValue(SYS_CXVSCROLL), 0);
    EXPECT_EQ(querySysValue(SYS_CXSCREEN), 800);
    automation::setSysValue(SYS_CXVSCROLL, 22);
    // An override set without naming a window is also seen through the overload that takes one.
    EXPECT_EQ(querySysValue(WINDOW_DESKTOP, SYS_CXVSCROLL), 22);
    automation::setSysColor(SYSCOLOR_WINDOW, 0x123456);
    EXPECT_EQ(querySysColor(SYSCOLOR_WINDOW), 0x123456u);
}

}  // namespace
}  // namespace vireo::test
