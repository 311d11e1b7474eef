// How the push button and static controls look and react: presentation
// colours (own and inherited), the default button's border, the pressed
// look, and a click that leaves the button before the release.
#include "dialog_support.h"

namespace vireo::test {
namespace {

using namespace automation;

// Each test gets an owner window at desktop position (100, 100). The pixel checks add 100 to child
// coordinates to reach desktop pixels, so moving this window breaks their literals.
class ControlsTest : public DialogTest {
protected:
    void SetUp() override {
        // The base step has to come first: it creates the `app` handle that registerClass needs
        // and empties the recorder.
        DialogTest::SetUp();
        registerClass(app, "Owner", [](Window w, Message m, MParam p1, MParam p2) -> MResult {
            // Only commands are recorded, so an empty recorder means no command arrived, and its
            // size is the number of commands.
            if (m == MSG_COMMAND) received().record(w, m, p1, p2);
            return defaultWindowProc(w, m, p1, p2);
        }, 0, 0);
        top = createWindow(WINDOW_DESKTOP, "Owner", "", STYLE_VISIBLE, 100, 100, 400, 200, Window{}, WINDOW_TOP, 0,
                           nullptr, nullptr);
    }
    Window make(const char* cls, const char* text, std::uint32_t style, Rect r, std::uint16_t id,
                const PresParamInit* pp = nullptr) {
        // Rect holds four edges, while createWindow takes a lower left corner and a size. Rect{10,
        // 10, 200, 40} becomes position (10, 10), width 190 and height 30.
        return createWindow(top, cls, text, STYLE_VISIBLE | style, r.left, r.bottom, r.right - r.left,
                            r.top - r.bottom, top, WINDOW_TOP, id, nullptr, pp);
    }
    Window top;
};

TEST_F(ControlsTest, StaticTextFillsWithItsOwnOrInheritedBackground) {
    const PresParamInit yellow[] = {{PRES_FOREGROUNDCOLOR, 0x000000, nullptr},
                                    {PRES_BACKGROUNDCOLOR, 0xFFFF00, nullptr},
                                    {PRES_FONTNAMESIZE, 0, "8.Helv"},
                                    {0, 0, nullptr}};
    make(CLASS_STATIC, "Sample", STATICSTYLE_TEXT | TEXT_LEFT | TEXT_WORDBREAK, Rect{10, 10, 200, 40}, 1, yellow);
    // This control has no colours of its own, so its background must come from elsewhere: the
    // system colour at first, the parent's colour later.
    const Window plain = make(CLASS_STATIC, "", STATICSTYLE_TEXT, Rect{10, 100, 200, 130}, 2);
    processUntilIdle();
    // An empty corner of the text's rectangle shows the background.
    EXPECT_EQ(readPixel(100 + 198, 100 + 11), 0xFFFF00u);
    EXPECT_EQ(readPixel(100 + 198, 100 + 101), querySysColor(SYSCOLOR_DIALOGBACKGROUND));
    const std::uint32_t green = 0x00C000;
    // The colour is set on the parent, not on the control under test; 4 is the size of the value
    // in bytes.
    setPresParam(top, PRES_BACKGROUNDCOLOR, 4, &green);
    // The child is invalidated by name, so the check does not depend on the parent's colour change
    // causing a repaint of its children.
    invalidateRect(plain, nullptr, false);
    processUntilIdle();
    EXPECT_EQ(readPixel(100 + 198, 100 + 101), green) << "inherited from the parent";
}

TEST_F(ControlsTest, StaticTextIsDrawnWhereItsAlignmentSays) {
    struct Case {
        std::uint32_t flags;
        // Whether text pixels are expected in the first and the last 30 columns. Centred text must
        // leave both strips empty.
        bool inkLeft, inkRight;
    };
    const Case cases[] = {{TEXT_LEFT, true, false}, {TEXT_RIGHT, false, true}, {TEXT_CENTER, false, false}};
    for (const Case& c : cases) {
        const Window w = make(CLASS_STATIC, "Mm", STATICSTYLE_TEXT | TEXT_VCENTER | c.flags, Rect{10, 50, 310, 80}, 3);
        processUntilIdle();
        // Looks for a pixel that differs from the background. Rows 150 to 179 are the control's
        // own rows 50 to 79, moved up by the owner's 100.
        auto inkIn = [](std::int32_t from, std::int32_t to) {
            for (std::int32_t x = from; x < to; ++x)
                for (std::int32_t y = 150; y < 180; ++y)
                    if (readPixel(x, y) != querySysColor(SYSCOLOR_DIALOGBACKGROUND)) return true;
            return false;
        };
        // The control covers desktop columns 110 to 409, so this strip is its left end and 380 to
        // 409 is its right end.
        EXPECT_EQ(inkIn(110, 140), c.inkLeft) << c.flags;
        EXPECT_EQ(inkIn(380, 410), c.inkRight) << c.flags;
        // The next case uses the same rectangle and id, so the old control has to go before its
        // text can be mistaken for the new one's.
        destroyWindow(w);
        processUntilIdle();
    }
}

// A word-wrapped text taller than its box shows the lines that fit whole,
// and when text is left below them the last one ends in an ellipsis: it
// looks exactly like the text of those lines with "…" at its end.
TEST_F(ControlsTest, AWrappedTextCutAtTheBottomEndsItsLastLineWithAnEllipsis) {
    const PresParamInit yellow[] = {{PRES_FOREGROUNDCOLOR, 0x000000, nullptr},
                                    {PRES_BACKGROUNDCOLOR, 0xFFFF00, nullptr},
                                    {PRES_FONTNAMESIZE, 0, "8.Helv"},
                                    {0, 0, nullptr}};
    // One character but three bytes in UTF-8; `width` passes byte counts, so it can measure this
    // string like the others.
    const std::string ellipsis = "\xE2\x80\xA6";
    // Two lines high, measured in the text's font.
    const Window probe = make(CLASS_STATIC, "", STATICSTYLE_TEXT, Rect{10, 150, 200, 180}, 9, yellow);
    // Held until the end of the test, because `width` measures through it.
    PresSpace ps = getPS(probe);
    auto width = [&](const std::string& text) {
        Point box[TXTBOX_COUNT];
        queryTextBox(ps, static_cast<std::int32_t>(text.size()), text.c_str(), TXTBOX_COUNT, box);
        // The concatenation point is where following text would start, so its x is the advance
        // width of the whole string.
        return box[TXTBOX_CONCAT].x;
    };
    Point box[TXTBOX_COUNT];
    queryTextBox(ps, 1, "M", TXTBOX_COUNT, box);
    const std::int32_t line = box[TXTBOX_TOPLEFT].y - box[TXTBOX_BOTTOMLEFT].y;
    // Exactly two lines high, so a third line can never fit whole.
    const Rect area{10, 10, 200, 10 + 2 * line};
    const Window text = make(CLASS_STATIC, "", STATICSTYLE_TEXT | TEXT_LEFT | TEXT_TOP | TEXT_WORDBREAK, area, 1,
                             yellow);
    // Sets the text, lets it paint and returns the pixels row by row from the bottom. Every text
    // goes through the same window, so two results can be compared element by element.
    auto shown = [&](const std::string& t) {
        setWindowText(text, t.c_str());
        processUntilIdle();
        std::vector<std::uint32_t> pixels;
        for (std::int32_t y = area.bottom; y < area.top; ++y)
            for (std::int32_t x = area.left; x < area.right; ++x) pixels.push_back(readPixel(100 + x, 100 + y));
        return pixels;
    };
    // A second line of one long word that fills the width, cut so that the
    // ellipsis fits after it.
    std::string word;
    while (width(word + "m") <= area.right - area.left) word += "m";
    // Takes letters off until the ellipsis fits too. With 190 pixels, 7 per letter and 8 for the
    // ellipsis, 27 letters fit alone (189), but only 26 with it (190).
    std::string cut = word;
    while (!cut.empty() && width(cut + ellipsis) > area.right - area.left) cut.pop_back();
    // If the ellipsis fitted beside the full word, the cases built from `cut` would not test any
    // shortening.
    ASSERT_LT(cut.size(), word.size());

    struct Case {
        const char* name;
        std::string text, lookAlike;
        // False only where nothing is hidden. That case fails if an ellipsis is drawn regardless,
        // or if the comparison cannot tell the two pictures apart.
        bool same;
    } cases[] = {
        {"a third line hidden", "alpha beta\ngamma\ndelta", "alpha beta\ngamma" + ellipsis, true},
        {"nothing hidden", "alpha beta\ngamma", "alpha beta\ngamma" + ellipsis, false},
        {"only blanks hidden", "alpha beta\ngamma\n   ", "alpha beta\ngamma", true},
        {"the last line cut for the ellipsis", "alpha\n" + word + "\nmore", "alpha\n" + cut + ellipsis, true},
        {"words wrapped past the bottom", "alpha beta\n" + word + " more words", "alpha beta\n" + cut + ellipsis,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint32_t> cutText = shown(c.text);
        std::vector<std::uint32_t> expected = shown(c.lookAlike);
        EXPECT_EQ(cutText == expected, c.same);
    }
    releasePS(ps);
    destroyWindow(probe);
}

TEST_F(ControlsTest, DefaultButtonHasTheThickBorder) {
    make(CLASS_BUTTON, "~OK", BUTTONSTYLE_DEFAULT, Rect{10, 10, 90, 40}, ID_OK);
    make(CLASS_BUTTON, "~Cancel", 0, Rect{110, 10, 190, 40}, ID_CANCEL);
    processUntilIdle();
    const std::uint32_t frame = querySysColor(SYSCOLOR_BUTTONDEFAULT);
    // Column 111 is one in from the button's left edge at 110, and row 125 is half way up, clear
    // of the corners. The next check reads the same spot on the plain button.
    EXPECT_EQ(readPixel(100 + 10 + 1, 100 + 25), frame);  // second pixel of the border
    EXPECT_NE(readPixel(100 + 110 + 1, 100 + 25), frame);
}

TEST_F(ControlsTest, ButtonCommandsOnlyForAReleaseInside) {
    const Window button = make(CLASS_BUTTON, "~Go", 0, Rect{10, 10, 90, 40}, 77);
    processUntilIdle();
    const Rect r = desktopRectOf(button);
    // Taken while the button is up, as the reference for both later looks: the pressed one must
    // differ from it and the popped out one must match it again.
    const std::uint32_t before = readPixel(r.left + 3, r.top - 3);  // light bevel
    movePointer(r.left + 20, r.bottom + 15);
    // Press and release are separate calls here so that the pointer can leave the button in
    // between.
    pressButton(1);
    EXPECT_EQ(queryFocus(), button);
    EXPECT_NE(readPixel(r.left + 3, r.top - 3), before) << "pressed look";
    movePointer(r.right + 50, r.bottom + 15);  // leaves: the button pops out
    EXPECT_EQ(readPixel(r.left + 3, r.top - 3), before);
    releaseButton(1);
    EXPECT_TRUE(received().empty());
    // Puts time between the two presses, so that they do not pair up as a double click.
    advanceClock(1000);
    click(1, r.left + 20, r.bottom + 15);
    ASSERT_EQ(received().size(), 1u);
    EXPECT_EQ(loUShort(received()[0].param1), 77);
    EXPECT_EQ(loUShort(received()[0].param2), CMDSRC_PUSHBUTTON);
    // Without this the count below would include the click's command and be 2.
    received().clear();
    sendMessage(button, BUTTON_CLICK, 0, 0);
    processUntilIdle();
    EXPECT_EQ(received().size(), 1u) << "BUTTON_CLICK presses it too";
}

TEST_F(ControlsTest, DisabledButtonTakesNoClick) {
    const Window button = make(CLASS_BUTTON, "~Go", STYLE_DISABLED, Rect{10, 10, 90, 40}, 78);
    processUntilIdle();
    const Point p = centreOf(button);
    click(1, p.x, p.y);
    EXPECT_TRUE(received().empty());
    EXPECT_NE(queryFocus(), button);
}

}  // namespace
}  // namespace vireo::test

namespace vireo::test {
namespace {

using namespace automation;

TEST_F(DialogTest, GroupBoxDoesNotHideTheLineItFrames) {
    std::uint32_t inside = 0;
    std::vector<std::uint16_t> tabs;
    run({[&] {
            const Rect line = desktopRectOf(item(109));
            // Item 109 has no text, so a pixel near its lower right corner shows its yellow
            // background unless the group box paints over it. It is read inside the step because
            // the dialog is gone once `run` returns.
            inside = readPixel(line.right - 2, line.bottom + 1);
            tabs.push_back(idOf(queryFocus()));
            key(KEY_TAB);
            // The group box stands between OK and Cancel in the template, yet one Tab must go
            // straight from one to the other.
            tabs.push_back(idOf(queryFocus()));
            key(KEY_ESC);
        }},
        DLG_GROUPED);
    EXPECT_EQ(inside, 0xFFFF00u);
    EXPECT_EQ(tabs, (std::vector<std::uint16_t>{ID_OK, ID_CANCEL}));
}

}  // namespace
}  // namespace vireo::test
