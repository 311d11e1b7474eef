// The mouse capture going away: whatever takes it (another window, a
// release, the holder hidden or disabled, another top-level window
// activated) tells the window that held it with MSG_CAPTURELOST, once; a
// destroyed holder hears nothing. A holder that took the keyboard gets the
// keys, wherever the focus is, until it loses the capture.
#include <functional>

#include "core_fixture.h"

namespace vireo::test {
namespace {

using namespace automation;

class CaptureTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        top = make("top", WINDOW_DESKTOP, 100, 100, 300, 200);
        left = make("left", top, 0, 0, 100, 100);
        inner = make("inner", left, 10, 10, 50, 50);
        right = make("right", top, 150, 0, 100, 100);
        other = make("other", WINDOW_DESKTOP, 500, 100, 200, 200);
        processUntilIdle();
        log().clear();
    }
    // Who heard MSG_CAPTURELOST, with the new holder's name ("none": released).
    std::vector<std::string> losses() {
        std::vector<std::string> out;
        for (const Received& e : log().of(MSG_CAPTURELOST)) {
            Window to = windowFromParam(e.param1);
            out.push_back(e.who + "->" + (to ? nameOf(to) : std::string("none")));
        }
        return out;
    }

public:
    Window top, left, inner, right, other;
};

TEST_F(CaptureTest, TheHolderHearsOnceWhateverTakesTheCapture) {
    struct Case {
        const char* name;
        Window CaptureTest::*holder;
        std::function<void(CaptureTest&)> take;
        std::vector<std::string> heard;
    } cases[] = {
        {"another window takes it", &CaptureTest::left, [](CaptureTest& t) { setCapture(t.right); }, {"left->right"}},
        {"released", &CaptureTest::left, [](CaptureTest&) { setCapture(Window{}); }, {"left->none"}},
        {"the holder hidden", &CaptureTest::left, [](CaptureTest& t) { showWindow(t.left, false); }, {"left->none"}},
        {"an ancestor hidden", &CaptureTest::inner, [](CaptureTest& t) { showWindow(t.left, false); }, {"inner->none"}},
        {"the holder disabled", &CaptureTest::left, [](CaptureTest& t) { enableWindow(t.left, false); }, {"left->none"}},
        {"an ancestor disabled", &CaptureTest::inner, [](CaptureTest& t) { enableWindow(t.top, false); },
         {"inner->none"}},
        {"another top-level window activated", &CaptureTest::inner,
         [](CaptureTest& t) { setActiveWindow(t.other); }, {"inner->none"}},
        {"set again on the holder", &CaptureTest::left, [](CaptureTest& t) { setCapture(t.left); }, {}},
        {"a sibling hidden", &CaptureTest::left, [](CaptureTest& t) { showWindow(t.right, false); }, {}},
        {"the holder destroyed", &CaptureTest::inner, [](CaptureTest& t) { destroyWindow(t.inner); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        setActiveWindow(top);
        ASSERT_TRUE(setCapture(this->*c.holder));
        log().clear();
        c.take(*this);
        EXPECT_RECORDED(c.heard, losses());
        if (!c.heard.empty()) {
            EXPECT_NE(queryCapture(), this->*c.holder);
        }
    }
}

TEST_F(CaptureTest, AHolderThatTakesTheCaptureBackInItsHandlerKeepsIt) {
    // The message is sent once the capture has moved: a holder that insists
    // gets it back, and the window that had just taken it hears so in turn.
    reactions()[left.value] = [&](Window, Message m, MParam, MParam) -> MResult {
        if (m == MSG_CAPTURELOST) {
            reactions().erase(left.value);
            setCapture(left);
        }
        return 0;
    };
    setCapture(left);
    setCapture(right);
    EXPECT_RECORDED((std::vector<std::string>{"left->right", "right->left"}), losses());
    EXPECT_EQ(queryCapture(), left);
}

TEST_F(CaptureTest, KeysGoToAHolderThatTookTheKeyboardUntilItLosesTheCapture) {
    setFocus(right);
    EXPECT_FALSE(captureKeyboard(left)) << "only the holder may take the keyboard";
    setCapture(left);
    ASSERT_TRUE(captureKeyboard(left));
    log().clear();
    key(KEY_DOWN);
    key(KEY_F10, CHAR_SHIFT);
    typeChar('x');
    std::vector<std::string> seen;
    for (const Received& e : log()) {
        int key = hiUShort(e.param2);
        bool modifier = key == KEY_SHIFT || key == KEY_CTRL || key == KEY_ALT;
        if ((e.message == MSG_CHAR && !(loUShort(e.param1) & CHAR_KEYUP) && !modifier) || e.message == MSG_CONTEXTMENU)
            seen.push_back(e.who + ":" + messageName(e.message));
    }
    // What the holder does not use goes on to its parent, as from the focus.
    EXPECT_RECORDED((std::vector<std::string>{"left:CHAR", "top:CHAR", "left:CONTEXTMENU", "top:CONTEXTMENU",
                                              "left:CHAR", "top:CHAR"}),
                    seen);

    // Once the capture goes, so does the keyboard: setting it again does
    // not bring the keyboard back.
    setCapture(Window{});
    setCapture(left);
    log().clear();
    key(KEY_DOWN);
    ASSERT_FALSE(log().of(MSG_CHAR).empty());
    EXPECT_EQ(log().of(MSG_CHAR).front().who, "right");
}

TEST_F(CaptureTest, AHiddenHolderLosesTheKeyboardWithTheCapture) {
    setFocus(right);
    setCapture(inner);
    captureKeyboard(inner);
    showWindow(left, false);
    log().clear();
    key(KEY_ESC);
    ASSERT_FALSE(log().of(MSG_CHAR).empty());
    EXPECT_EQ(log().of(MSG_CHAR).front().who, "right");
}

}  // namespace
}  // namespace vireo::test
