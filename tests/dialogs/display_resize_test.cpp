// The user resizes the display window: the desktop takes its size, a
// maximised dialog fills it, the others keep their distance from the top
// edge and stay within reach, and nothing stale is left on the screen.
#include "dialog_support.h"

namespace vireo::test {
namespace {

using namespace automation;

// Checks what a display resize does to the desktop, to a dialog and to the pixels on the screen.
// Each test starts on a 1024 by 768 headless desktop with a dialog moved to (200, 300), calls
// resizeDisplay and looks at the rectangles that result. Coordinates start at the lower left and y
// grows upwards, so a rectangle's top is its larger y. expectNothingStale compares the screen with
// a full repaint of itself.
class DisplayResize : public ::testing::Test {
protected:
    void SetUp() override {
        useHeadless(1024, 768);
        app = initialize(0);
        // The recorded messages and the reaction are not fixture members: reset before loadDialog,
        // they carry nothing over from an earlier test.
        received().clear();
        reaction() = nullptr;
        dialog = loadDialog(WINDOW_DESKTOP, WINDOW_DESKTOP, RecordingDialogProc, Module{}, DLG_MAIN, nullptr);
        ASSERT_TRUE(dialog);
        setWindowPos(dialog, WINDOW_NULL, 200, 300, 0, 0, POS_MOVE);
        processUntilIdle();
    }
    void TearDown() override {
        destroyWindow(dialog);
        terminate(app);
    }
    static Rect desktop() {
        Rect r{};
        queryWindowRect(WINDOW_DESKTOP, &r);
        return r;
    }
    // The screen now and the same screen painted from scratch are alike.
    static void expectNothingStale(const char* when) {
        // Must be read before repaintAll, which would paint over the stale pixels being looked
        // for.
        const std::vector<std::uint32_t> before = screen();
        repaintAll();
        EXPECT_TRUE(before == screen()) << "stale or unpainted pixels after " << when;
    }
    static std::vector<std::uint32_t> screen() {
        const Rect d = desktop();
        std::vector<std::uint32_t> out;
        for (std::int32_t y = 0; y < d.top; ++y)
            for (std::int32_t x = 0; x < d.right; ++x) out.push_back(readPixel(x, y));
        return out;
    }
    AppHandle app;
    Window dialog;
};

TEST_F(DisplayResize, TheDialogKeepsItsPlaceBelowTheTopEdge) {
    const Rect before = desktopRectOf(dialog);
    // The distance to keep: with a top of 500 it is 268, so at a height of 900 the top must be
    // 632.
    const std::int32_t fromTop = 768 - before.top;
    struct Case {
        std::int32_t width, height;
    } cases[] = {{1200, 900}, {900, 700}, {1024, 768}};
    // The sizes are applied in turn to the same dialog: larger, smaller, then the first size
    // again, so drift would add up.
    for (const Case& c : cases) {
        resizeDisplay(c.width, c.height);
        EXPECT_EQ(desktop().right, c.width);
        EXPECT_EQ(desktop().top, c.height);
        const Rect r = desktopRectOf(dialog);
        EXPECT_EQ(c.height - r.top, fromTop) << c.width << "x" << c.height;
        EXPECT_EQ(r.left, before.left);
        EXPECT_EQ(r.right - r.left, before.right - before.left) << "the dialog keeps its size";
        expectNothingStale("a display resize");
    }
}

TEST_F(DisplayResize, ADisplaySmallerThanTheDialogKeepsItsTitleBarInView) {
    const Rect before = desktopRectOf(dialog);
    // A left edge at 200 would lie just outside a desktop 200 wide, so the dialog has to move to
    // 0.
    resizeDisplay(200, 100);
    const Rect r = desktopRectOf(dialog);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 100) << "the title bar stays at the top edge";
    EXPECT_EQ(r.right - r.left, before.right - before.left) << "shrinking the display does not shrink the dialog";
    // Larger again: the dialog is back on the desktop, whole.
    resizeDisplay(1024, 768);
    const Rect after = desktopRectOf(dialog);
    EXPECT_GE(after.bottom, 0);
    EXPECT_LE(after.top, 768);
    expectNothingStale("growing the display again");
}

TEST_F(DisplayResize, AMaximisedDialogFillsTheNewDesktop) {
    sendMessage(dialog, MSG_SYSCOMMAND, SC_MAXIMIZE, 0);
    processUntilIdle();
    ASSERT_TRUE(queryWindowULong(dialog, WORD_STYLE) & STYLE_MAXIMIZED);
    resizeDisplay(800, 500);
    Rect r = desktopRectOf(dialog);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.bottom, 0);
    EXPECT_EQ(r.right, 800);
    EXPECT_EQ(r.top, 500);
    expectNothingStale("resizing around a maximised dialog");
    // Restored, it takes its old rectangle, kept on the smaller desktop.
    sendMessage(dialog, MSG_SYSCOMMAND, SC_RESTORE, 0);
    processUntilIdle();
    r = desktopRectOf(dialog);
    EXPECT_GE(r.left, 0);
    EXPECT_GE(r.bottom, 0);
    EXPECT_LE(r.right, 800);
    EXPECT_LE(r.top, 500);
}

TEST_F(DisplayResize, SizesOutsideTheRangeAreClampedAndTheSameSizeChangesNothing) {
    // Each side is clamped by itself: 10 rises to 64 and 100000 falls to 8192.
    resizeDisplay(10, 100000);
    EXPECT_EQ(desktop().right, 64);
    EXPECT_EQ(desktop().top, 8192);
    // This resize is a real change; the list is cleared after it so that just the repeated one is
    // judged.
    resizeDisplay(1024, 768);
    received().clear();
    resizeDisplay(1024, 768);
    EXPECT_TRUE(received().empty()) << "the same size again sends the dialog nothing";
}

}  // namespace
}  // namespace vireo::test
