// A desktop smaller than a dialog: a top-level window that is shown or
// restored is kept on the desktop, made smaller where it does not fit, so
// its title bar and the buttons on it stay within reach.
#include "dialog_support.h"

namespace vireo::test {
namespace {

using namespace automation;

struct DesktopCase {
    const char* name;
    std::int32_t width;
    std::int32_t height;
};

void PrintTo(const DesktopCase& c, std::ostream* os) { *os << c.name; }

class SmallDesktop : public ::testing::TestWithParam<DesktopCase> {
protected:
    void SetUp() override {
        useHeadless(GetParam().width, GetParam().height);
        app = initialize(0);
        received().clear();
        reaction() = nullptr;
    }
    void TearDown() override { terminate(app); }
    void expectOnDesktop(Window w, const char* when) {
        const Rect r = desktopRectOf(w);
        EXPECT_GE(r.left, 0) << when;
        EXPECT_GE(r.bottom, 0) << when;
        EXPECT_LE(r.right, GetParam().width) << when;
        EXPECT_LE(r.top, GetParam().height) << when;
    }
    AppHandle app;
};

TEST_P(SmallDesktop, TheDialogStaysWithinReach) {
    const Window dialog = loadDialog(WINDOW_DESKTOP, WINDOW_DESKTOP, RecordingDialogProc, Module{}, DLG_MAIN, nullptr);
    ASSERT_TRUE(dialog);
    processUntilIdle();
    expectOnDesktop(dialog, "shown");

    // The maximise button at the title bar's right end takes a click.
    Rect r = desktopRectOf(dialog);
    click(1, r.right - 8, r.top - 8);
    EXPECT_TRUE(queryWindowULong(dialog, WORD_STYLE) & STYLE_MAXIMIZED);
    r = desktopRectOf(dialog);
    EXPECT_EQ(r.right - r.left, GetParam().width);
    EXPECT_EQ(r.top - r.bottom, GetParam().height);

    // Restored, it comes back on the desktop, even to a spot now off it.
    click(1, r.right - 8, r.top - 8);
    EXPECT_FALSE(queryWindowULong(dialog, WORD_STYLE) & STYLE_MAXIMIZED);
    expectOnDesktop(dialog, "restored");

    // Hidden, moved off the desktop and shown again: back within reach.
    setWindowPos(dialog, WINDOW_NULL, 0, 0, 0, 0, POS_HIDE);
    setWindowPos(dialog, WINDOW_NULL, GetParam().width - 10, -300, 0, 0, POS_MOVE);
    setWindowPos(dialog, WINDOW_TOP, 0, 0, 0, 0, POS_SHOW | POS_ZORDER);
    processUntilIdle();
    expectOnDesktop(dialog, "shown again");
    r = desktopRectOf(dialog);
    bool menuOpened = false;
    {
        Script script({[&] {
            menuOpened = windowFromPoint(WINDOW_DESKTOP, Point{r.left + 20, r.top - 30}, false) != dialog;
            key(KEY_ESC);
        }});
        click(1, r.left + 8, r.top - 8);  // the system-menu button opens the menu
        EXPECT_TRUE(script.finished()) << "no menu loop ran";
    }
    EXPECT_TRUE(menuOpened) << "no system menu opened over the dialog";
    destroyWindow(dialog);
}

// A window the program moves while it is shown goes where it is told: only
// showing and restoring bring a window back.
TEST_P(SmallDesktop, MovingAShownWindowIsNotHeldBack) {
    const Window dialog = loadDialog(WINDOW_DESKTOP, WINDOW_DESKTOP, RecordingDialogProc, Module{}, DLG_MAIN, nullptr);
    ASSERT_TRUE(dialog);
    setWindowPos(dialog, WINDOW_NULL, -40, -30, 0, 0, POS_MOVE);
    WindowPos pos;
    queryWindowPos(dialog, &pos);
    EXPECT_EQ(pos.x, -40);
    EXPECT_EQ(pos.y, -30);
    destroyWindow(dialog);
}

INSTANTIATE_TEST_SUITE_P(Desktops, SmallDesktop,
                         ::testing::Values(DesktopCase{"NarrowerThanTheDialog", 300, 400},
                                           DesktopCase{"LowerThanTheDialog", 800, 150},
                                           DesktopCase{"SmallerBothWays", 240, 120}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace vireo::test
