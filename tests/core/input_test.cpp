// Pointer and keyboard input: routing, capture, double clicks, gestures and
// focus changes.
#include "core_fixture.h"

namespace vireo::test {
namespace {

using namespace automation;

// On the desktop the left child covers x 100 to 200 and the right child x 250 to 350, both y 100
// to 200; the gap between them belongs to the top window. Subtracting a window's origin from a
// pointer position gives the coordinates expected below. The log is emptied after setup, so
// creation messages do not count.
class InputTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        top = make("top", WINDOW_DESKTOP, 100, 100, 300, 200);
        left = make("left", top, 0, 0, 100, 100);
        right = make("right", top, 150, 0, 100, 100);
        processUntilIdle();
        log().clear();
    }
    // Picks gestures by a range of message numbers, so it relies on the drag, context menu and
    // selection messages lying between those two. The position is read as signed halves of the
    // first parameter, x in the low one.
    std::vector<std::string> gestures() {
        std::vector<std::string> out;
        for (const Received& e : log())
            if (e.message >= MSG_BEGINDRAG && e.message <= MSG_ENDSELECT)
                out.push_back(e.who + ":" + messageName(e.message) + "@" + std::to_string(loShort(e.param1)) + "," +
                              std::to_string(hiShort(e.param1)));
        return out;
    }
    Window top, left, right;
};

TEST_F(InputTest, ButtonMessagesCarryReceiverCoordinates) {
    click(1, 110, 120);
    expectLog({"left:BUTTON1DOWN", "left:BUTTON1UP"}, {MSG_BUTTON1DOWN, MSG_BUTTON1UP});
    EXPECT_EQ(loShort(log().back().param1), 10);
    EXPECT_EQ(hiShort(log().back().param1), 20);
}

TEST_F(InputTest, CaptureGetsInputOutsideItWithNegativeCoordinates) {
    setCapture(left);
    movePointer(50, 60);  // outside every child, left of the top window
    ASSERT_FALSE(log().empty());
    EXPECT_EQ(log().back().who, "left");
    // The left child starts at (100,100), so the pointer at (50,60) is (-50,-40) to it. Reading
    // the halves as unsigned would lose the sign.
    EXPECT_EQ(loShort(log().back().param1), -50);
    EXPECT_EQ(hiShort(log().back().param1), -40);
    setCapture(Window{});
    // Giving up the capture sends the holder a message of its own, which must not be mistaken for
    // the pointer move.
    log().clear();
    movePointer(260, 120);
    EXPECT_EQ(log().back().who, "right");
}

TEST_F(InputTest, DoubleClickWithinTimeAndDistance) {
    click(1, 110, 120);
    advanceClock(100);
    click(1, 111, 121);
    // The second press arrives as the double click in place of a plain button down, while its
    // release is an ordinary one.
    expectLog({"left:BUTTON1DOWN", "left:BUTTON1UP", "left:BUTTON1DBLCLK", "left:BUTTON1UP"},
              {MSG_BUTTON1DOWN, MSG_BUTTON1UP, MSG_BUTTON1DBLCLK});
    log().clear();
    advanceClock(1000);
    click(1, 110, 120);
    expectLog({"left:BUTTON1DOWN", "left:BUTTON1UP"}, {MSG_BUTTON1DOWN, MSG_BUTTON1UP, MSG_BUTTON1DBLCLK});
}

TEST_F(InputTest, DragNeedsMovementBeyondTheThreshold) {
    // Read from the system, so the test holds for whatever threshold is set. A move of exactly
    // this distance is not yet a drag.
    int t = querySysValue(SYS_CXDRAGTHRESHOLD);
    movePointer(120, 150);
    pressButton(2);
    movePointer(120 + t, 150);  // at the threshold: no drag yet
    EXPECT_TRUE(gestures().empty());
    movePointer(300, 150);  // over the right child now
    releaseButton(2);
    // The drag begins where the button went down and ends at the window
    // under the pointer (no capture here).
    EXPECT_RECORDED((std::vector<std::string>{"left:BEGINDRAG@20,50", "right:ENDDRAG@50,50"}), gestures());
}

TEST_F(InputTest, EndDragGoesToTheCaptureHolder) {
    // A reaction's result is returned for nearly all messages without going on to the default
    // procedure, so the 0 here also means that the left child's input gets no default handling.
    reactions()[left.value] = [this](Window, Message m, MParam, MParam) -> MResult {
        if (m == MSG_BEGINDRAG) setCapture(left);
        return 0;
    };
    drag(2, {120, 150}, {300, 150});
    // The pointer ends over the right child, but the position is counted from the holder: 300 -
    // 100 = 200, where the right child would have seen 50.
    EXPECT_RECORDED((std::vector<std::string>{"left:BEGINDRAG@20,50", "left:ENDDRAG@200,50"}), gestures());
}

// A context menu goes to the window under the pointer (or with the focus);
// one that window does not use goes on to its parent, a pointer position
// moved into the parent's coordinates.
TEST_F(InputTest, ContextMenuByMouseAndKeyboard) {
    click(2, 260, 130);
    // The right child lies 150 to the right in its parent, so x 10 becomes 160 on the way up and y
    // stays 30.
    EXPECT_RECORDED((std::vector<std::string>{"right:CONTEXTMENU@10,30", "top:CONTEXTMENU@160,30"}), gestures());
    log().clear();
    setFocus(left);
    log().clear();
    key(KEY_F10, CHAR_SHIFT);
    EXPECT_RECORDED((std::vector<std::string>{"left:CONTEXTMENU@0,0", "top:CONTEXTMENU@0,0"}), gestures());
    for (const Received& e : log()) {
        // The second parameter is 1 for a menu asked for by keyboard, and the parent's copy
        // carries it too.
        if (e.message == MSG_CONTEXTMENU) EXPECT_EQ(e.param2, 1u);
    }
    log().clear();
    key(KEY_MENU);
    EXPECT_RECORDED((std::vector<std::string>{"left:CONTEXTMENU@0,0", "top:CONTEXTMENU@0,0"}), gestures());
    setFocus(right);
    log().clear();
    key(KEY_MENU);
    // The left child sits at its parent's origin, so only the right child shows that a keyboard
    // position is moved as well: (0,0) becomes (150,0).
    EXPECT_RECORDED((std::vector<std::string>{"right:CONTEXTMENU@0,0", "top:CONTEXTMENU@150,0"}), gestures());
}

TEST_F(InputTest, SelectionGestureWithButtonOne) {
    drag(1, {110, 110}, {140, 110});
    EXPECT_RECORDED((std::vector<std::string>{"left:BEGINSELECT@10,10", "left:ENDSELECT@40,10"}), gestures());
}

TEST_F(InputTest, DisabledWindowsGetNoPointerInput) {
    enableWindow(left, false);
    log().clear();
    click(1, 110, 120);
    // The parent records into the same log, so an empty one also shows that the click does not
    // fall through to it.
    EXPECT_TRUE(log().empty());
}

TEST_F(InputTest, FocusChangeTellsBothSides) {
    setFocus(left);
    log().clear();
    setFocus(right);
    expectLog({"left:FOCUSCHANGE", "right:FOCUSCHANGE"}, {MSG_FOCUSCHANGE});
    // Exactly two messages, the loser's first. Each names the other window in its first parameter,
    // and the low half of the second is zero for losing the focus and nonzero for gaining it.
    ASSERT_EQ(log().size(), 2u);
    EXPECT_EQ(windowFromParam(log()[0].param1), right);
    EXPECT_EQ(loUShort(log()[0].param2), 0);
    EXPECT_EQ(windowFromParam(log()[1].param1), left);
    EXPECT_NE(loUShort(log()[1].param2), 0);
    EXPECT_EQ(queryFocus(), right);
    EXPECT_EQ(queryActiveWindow(), top);
    destroyWindow(right);
    // The focus does not pass to the parent or the sibling when its window is destroyed; no window
    // has it.
    EXPECT_FALSE(queryFocus());
}

TEST_F(InputTest, KeysGoToTheFocusAndUnusedOnesBubbleToTheParent) {
    setFocus(right);
    log().clear();
    key(KEY_LEFT, CHAR_ALT);
    std::vector<std::string> seen;
    // The Alt key and the key releases come as character messages too, so the filter keeps only
    // presses of the arrow key. Each window on the way up must still see the Alt flag.
    for (const Received& e : log())
        if (e.message == MSG_CHAR && hiUShort(e.param2) == KEY_LEFT && !(loUShort(e.param1) & CHAR_KEYUP)) {
            seen.push_back(e.who);
            EXPECT_EQ(loUShort(e.param1) & (CHAR_VIRTUALKEY | CHAR_ALT), CHAR_VIRTUALKEY | CHAR_ALT);
        }
    EXPECT_RECORDED((std::vector<std::string>{"right", "top"}), seen);
}

TEST_F(InputTest, KeyStatesDuringAClickWithCtrl) {
    // Static, so the reaction can write it without a capture. The state has to be read while the
    // button message is handled, because Ctrl is up again by the time the test looks.
    static std::int16_t ctrlDuringClick = 0;
    reactions()[left.value] = [](Window, Message m, MParam, MParam) -> MResult {
        if (m == MSG_BUTTON1DOWN) ctrlDuringClick = getKeyState(KEY_CTRL);
        return 0;
    };
    pressKey(KEY_CTRL);
    click(1, 110, 120);
    releaseKey(KEY_CTRL);
    EXPECT_TRUE(ctrlDuringClick & KEYSTATE_DOWN);
    EXPECT_FALSE(getKeyState(KEY_CTRL) & KEYSTATE_DOWN);
}

TEST_F(InputTest, TypedTextArrivesAsCharacters) {
    setFocus(left);
    log().clear();
    typeText("Hi");
    // Characters the child does not use go on to the parent and are logged there too, so without
    // the check on the name the result would be "HHii". Releases are left out for the same reason.
    std::string got;
    for (const Received& e : log())
        if (e.who == "left" && e.message == MSG_CHAR && (loUShort(e.param1) & CHAR_CHAR) &&
            !(loUShort(e.param1) & CHAR_KEYUP))
            got += static_cast<char>(loUShort(e.param2));
    EXPECT_EQ(got, "Hi");
}

TEST_F(InputTest, DumpDescribesTheTree) {
    setFocus(left);
    std::string dump = dumpWindowTree();
    EXPECT_NE(dump.find("\"class\":\"Desktop\""), std::string::npos);
    // The rectangle is in desktop coordinates, as left, top, right and bottom edges. The search is
    // for one exact piece of text, so a change in the order or spacing of the dump's fields breaks
    // it.
    EXPECT_NE(dump.find("\"text\":\"left\",\"rect\":[100,100,200,200],\"visible\":true,\"enabled\":true,\"focus\":true"),
              std::string::npos)
        << dump;
    EXPECT_NE(dump.find("\"pointer\":"), std::string::npos);
}

}  // namespace
}  // namespace vireo::test
