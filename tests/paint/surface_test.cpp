// Drawing surfaces: coordinates, clipping by siblings, children and update
// regions, handles and screenshots.
#include <climits>
#include <filesystem>

#include "paint_fixture.h"

namespace vireo::test {
namespace {

using automation::processUntilIdle;
using automation::readPixel;

// The window's origin is at desktop (100, 100), so the fill from (10, 20) to (30, 40) covers
// columns 110 to 129 and rows 120 to 139. The probes sit on both sides of each edge.
TEST_F(PaintTest, FillRectExcludesRightAndTopEdgesInWindowCoordinates) {
    Window w = make(WINDOW_DESKTOP, 100, 100, 200, 100, 0xFFFFFF);
    PresSpace ps = getPS(w);
    ASSERT_TRUE(ps);
    EXPECT_TRUE(fillRect(ps, Rect{10, 20, 30, 40}, COLOR_RED));
    releasePS(ps);
    EXPECT_EQ(at(110, 120), "FF0000");  // lower-left pixel inside
    EXPECT_EQ(at(129, 139), "FF0000");  // upper-right pixel inside
    EXPECT_EQ(at(130, 139), "FFFFFF");  // right edge excluded
    EXPECT_EQ(at(129, 140), "FFFFFF");  // top edge excluded
    EXPECT_EQ(at(109, 120), "FFFFFF");
    EXPECT_EQ(at(110, 119), "FFFFFF");
}

TEST_F(PaintTest, LinesIncludeBothEndPointsAndMoveThePosition) {
    Window w = make(WINDOW_DESKTOP, 0, 0, 100, 100, 0xFFFFFF);
    PresSpace ps = getPS(w);
    setColor(ps, COLOR_BLUE);
    moveTo(ps, Point{10, 10});
    lineTo(ps, Point{20, 10});  // horizontal
    lineTo(ps, Point{20, 30});  // vertical, from where the last ended
    // From (20, 30) to (10, 20) both coordinates fall by 10, so the line passes exactly through
    // (15, 25).
    lineTo(ps, Point{10, 20});  // slanted
    releasePS(ps);
    EXPECT_EQ(at(10, 10), "0000FF");
    EXPECT_EQ(at(20, 10), "0000FF");
    EXPECT_EQ(at(21, 10), "FFFFFF");
    EXPECT_EQ(at(20, 30), "0000FF");
    EXPECT_EQ(at(20, 31), "FFFFFF");
    EXPECT_EQ(at(10, 20), "0000FF");
    EXPECT_EQ(at(15, 25), "0000FF");  // the middle of the slanted line
}

TEST_F(PaintTest, DrawBorderFramesTheRectangleAndFillsTheInterior) {
    Window w = make(WINDOW_DESKTOP, 0, 0, 100, 100, 0xFFFFFF);
    PresSpace ps = getPS(w);
    // The frame lies inside the rectangle and keeps its exclusive right and top edges. With sides
    // 1 wide and top and bottom 2 high, it takes columns 10 and 19 and rows 10, 11, 28 and 29; the
    // interior is columns 11 to 18 and rows 12 to 27.
    EXPECT_TRUE(drawBorder(ps, Rect{10, 10, 20, 30}, 1, 2, COLOR_RED, COLOR_GREEN, BORDER_INTERIOR));
    releasePS(ps);
    EXPECT_EQ(at(10, 15), "FF0000");  // left, one wide
    EXPECT_EQ(at(11, 15), "00FF00");
    EXPECT_EQ(at(19, 15), "FF0000");  // right
    EXPECT_EQ(at(20, 15), "FFFFFF");
    EXPECT_EQ(at(15, 10), "FF0000");  // bottom, two high
    EXPECT_EQ(at(15, 11), "FF0000");
    EXPECT_EQ(at(15, 12), "00FF00");
    EXPECT_EQ(at(15, 29), "FF0000");  // top
    EXPECT_EQ(at(15, 27), "00FF00");
    EXPECT_EQ(at(15, 30), "FFFFFF");
}

TEST_F(PaintTest, SiblingsAboveAreClippedOut) {
    Window below = make(WINDOW_DESKTOP, 100, 100, 200, 200, 0xFF0000);
    // make() puts each new window on top, so this one covers the shared area from 200 to 299 both
    // ways, where (250, 250) lies.
    Window above = make(WINDOW_DESKTOP, 200, 200, 200, 200, 0x0000FF);
    EXPECT_EQ(at(250, 250), "0000FF");
    // Repainting the lower window leaves the one above untouched ...
    invalidateRect(below, nullptr, true);
    processUntilIdle();
    EXPECT_EQ(at(250, 250), "0000FF");
    EXPECT_EQ(at(150, 150), "FF0000");
    // ... and so does drawing on any surface of it.
    PresSpace ps = getPS(below);
    // The fill asks for the whole lower window. Its pixel (199, 199) is the last one on the
    // diagonal before the overlap, so it must turn green.
    fillRect(ps, Rect{0, 0, 200, 200}, COLOR_GREEN);
    releasePS(ps);
    EXPECT_EQ(at(250, 250), "0000FF");
    EXPECT_EQ(at(199, 199), "00FF00");
    (void)above;
}

TEST_F(PaintTest, ChildrenAreClippedOnlyWhenTheParentClipsChildren) {
    struct Case {
        std::uint32_t style;
        const char* childPixel;
    } cases[] = {
        {STYLE_VISIBLE | STYLE_CLIPCHILDREN, "0000FF"},  // the child keeps its colour
        {STYLE_VISIBLE, "00FF00"},                       // the parent draws over it
    };
    for (const Case& c : cases) {
        Window parent = make(WINDOW_DESKTOP, 100, 100, 200, 200, 0xFF0000, c.style);
        // The child covers desktop 150 to 199 both ways: (175, 175) is inside it, and (120, 120)
        // shows the parent alone.
        make(parent, 50, 50, 50, 50, 0x0000FF);
        PresSpace ps = getPS(parent);
        fillRect(ps, Rect{0, 0, 200, 200}, COLOR_GREEN);
        releasePS(ps);
        EXPECT_EQ(at(175, 175), c.childPixel) << "style " << hex(c.style);
        EXPECT_EQ(at(120, 120), "00FF00");
        // Both cases use the same place, so the windows of the first must be gone, and the desktop
        // repainted, before the second.
        destroyWindow(parent);
        processUntilIdle();
    }
}

TEST_F(PaintTest, BeginPaintIsClippedToTheUpdateRegion) {
    Window w = make(WINDOW_DESKTOP, 100, 100, 100, 100, 0xFFFFFF);
    Rect dirty{10, 10, 30, 20};
    // No messages may be processed between this call and beginPaint, or the default painting would
    // use up the update region first.
    invalidateRect(w, &dirty, false);
    Rect update;
    PresSpace ps = beginPaint(w, &update);
    ASSERT_TRUE(ps);
    EXPECT_EQ(update.left, 10);
    EXPECT_EQ(update.bottom, 10);
    EXPECT_EQ(update.right, 30);
    EXPECT_EQ(update.top, 20);
    // The fill asks for the whole window, so only the clipping can keep the pixels outside the
    // dirty rectangle white.
    fillRect(ps, Rect{0, 0, 100, 100}, COLOR_BLACK);
    EXPECT_TRUE(endPaint(ps));
    EXPECT_EQ(at(115, 115), "000000");
    EXPECT_EQ(at(105, 105), "FFFFFF");  // outside the update region
    EXPECT_EQ(at(135, 115), "FFFFFF");
}

TEST_F(PaintTest, HandlesOfReleasedSurfacesAndDestroyedWindowsFail) {
    Window w = make(WINDOW_DESKTOP, 0, 0, 50, 50, 0xFFFFFF);
    PresSpace ps = getPS(w);
    EXPECT_TRUE(releasePS(ps));
    EXPECT_FALSE(releasePS(ps));
    EXPECT_FALSE(fillRect(ps, Rect{0, 0, 10, 10}, COLOR_RED));
    EXPECT_FALSE(fillRect(PresSpace{}, Rect{0, 0, 10, 10}, COLOR_RED));
    PresSpace again = getPS(w);
    EXPECT_NE(again, ps);  // a reused slot gets a new generation
    // Destroying the window also ends the surface still open on it, so both drawing on it and
    // releasing it fail from here on.
    destroyWindow(w);
    EXPECT_FALSE(fillRect(again, Rect{0, 0, 10, 10}, COLOR_RED));
    EXPECT_FALSE(releasePS(again));
    EXPECT_FALSE(getPS(w));
    EXPECT_FALSE(beginPaint(Window{12345}, nullptr));
}

TEST_F(PaintTest, ExtremeCoordinatesAreHandledWithoutOverflow) {
    Window w = make(WINDOW_DESKTOP, 100, 100, 50, 50, 0xFFFFFF);
    PresSpace ps = getPS(w);
    // The distance from lo to hi is 4294967295, which does not fit in 32 bits signed, so widths
    // and midpoints taken from these corners need wider arithmetic or earlier clipping.
    const std::int32_t lo = INT32_MIN, hi = INT32_MAX;
    EXPECT_TRUE(fillRect(ps, Rect{lo, lo, hi, hi}, COLOR_RED));  // fills the whole window, nothing else
    EXPECT_EQ(at(100, 100), "FF0000");
    EXPECT_EQ(at(149, 149), "FF0000");
    EXPECT_EQ(at(150, 150), hex(kDesktopRgb));
    // The edge widths are extreme as well: two sides of this width add up to more than 32 bits
    // signed can hold.
    EXPECT_TRUE(drawBorder(ps, Rect{lo, lo, hi, hi}, hi, hi, COLOR_BLUE, COLOR_GREEN, BORDER_INTERIOR));
    moveTo(ps, Point{lo, lo});
    // The line spans about four billion columns, of which the window shows 50.
    EXPECT_TRUE(lineTo(ps, Point{hi, hi}));
    Rect r{lo, lo, hi, hi};
    // A length of -1 takes the text up to its terminator, and the result counts the characters of
    // "far", here 3, even when they land far from the window.
    EXPECT_EQ(drawText(ps, -1, "far", &r, COLOR_BLACK, 0, TEXT_CENTER | TEXT_VCENTER), 3);
    // Right minus left is about minus four billion here; the text is still counted in full.
    r = Rect{hi - 1, hi - 1, lo, lo};  // inside out
    EXPECT_EQ(drawText(ps, -1, "far", &r, COLOR_BLACK, 0, TEXT_RIGHT | TEXT_ERASERECT), 3);
    EXPECT_TRUE(detail::clipPresSpace(ps, Rect{lo, lo, hi, hi}));
    releasePS(ps);
}

// A parent of no width shows nothing of its children, however wide they
// are, and the regions built on the way stay well formed (a zero-width box
// kept by mistake made later region operations complain and misbehave).
TEST_F(PaintTest, ChildrenOfAnEmptyParentHaveNothingVisible) {
    Window parent = make(WINDOW_DESKTOP, 81, 43, 0, 134, 0xFFFFFF);
    // The child starts at desktop column 81 - 10 = 71 and runs on both sides of its parent's empty
    // span, so clipping to the parent must leave nothing, not a box of zero width.
    Window child = make(parent, -10, 1, 8388607, 115, 0x00FF00);
    make(child, 0, 8, 65519, 16, 0x0000FF);
    make(child, 65519, 8, 16, 282, 0x0000FF);
    pixman_region32_t region;
    // A pixman region must be initialised before use and finished afterwards, since it may own
    // memory.
    pixman_region32_init(&region);
    detail::visibleRegion(child, true, &region);
    EXPECT_FALSE(pixman_region32_not_empty(&region));
    EXPECT_TRUE(pixman_region32_selfcheck(&region));
    pixman_region32_fini(&region);
    PresSpace ps = getPS(child);
    // Success means that the request was valid, not that a pixel changed.
    EXPECT_TRUE(fillRect(ps, Rect{0, 0, 100, 100}, COLOR_RED));
    releasePS(ps);
    // With a parent of some width, this point would be the child's column 10, row 0, inside the
    // fill just made.
    EXPECT_EQ(at(81, 44), hex(kDesktopRgb));
}

TEST_F(PaintTest, SuspendedDrawingLandsNowhere) {
    Window w = make(WINDOW_DESKTOP, 0, 0, 50, 50, 0xFFFFFF);
    enableWindowUpdate(w, false);
    PresSpace ps = getPS(w);
    // Drawing still reports success while updates are off; only the pixels show that nothing
    // landed.
    EXPECT_TRUE(fillRect(ps, Rect{0, 0, 50, 50}, COLOR_RED));
    releasePS(ps);
    EXPECT_EQ(at(10, 10), "FFFFFF");
}

TEST_F(PaintTest, ClipPresSpaceNarrowsDrawingToARectangle) {
    Window w = make(WINDOW_DESKTOP, 0, 0, 100, 100, 0xFFFFFF);
    PresSpace ps = getPS(w);
    // The clip follows the same edge rule as a fill: 10 to 19 are inside, 20 is outside.
    ASSERT_TRUE(detail::clipPresSpace(ps, Rect{10, 10, 20, 20}));
    fillRect(ps, Rect{0, 0, 100, 100}, COLOR_RED);
    releasePS(ps);
    EXPECT_EQ(at(10, 10), "FF0000");
    EXPECT_EQ(at(19, 19), "FF0000");
    EXPECT_EQ(at(20, 19), "FFFFFF");
    EXPECT_EQ(at(9, 10), "FFFFFF");
}

TEST_F(PaintTest, ScreenshotsRoundTripAndMismatchesLeaveTheActualImage) {
    make(WINDOW_DESKTOP, 100, 100, 200, 150, 0xFFFF00);
    make(WINDOW_DESKTOP, 150, 150, 200, 150, 0x00FFFF);
    namespace fs = std::filesystem;
    // The process id keeps test runs at the same time out of each other's files.
    fs::path dir = fs::temp_directory_path() / ("vireo_paint_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string expected = (dir / "desktop.png").string();
    ASSERT_TRUE(automation::saveScreenshot(expected));
    EXPECT_TRUE(automation::compareScreenshot(expected));
    // A match writes no image; the file appears only after the mismatch below.
    EXPECT_FALSE(fs::exists(dir / "desktop.actual.png"));
    PresSpace ps = getPS(WINDOW_DESKTOP);
    // One changed pixel is enough to make the comparison fail.
    fillRect(ps, Rect{0, 0, 1, 1}, COLOR_RED);
    releasePS(ps);
    EXPECT_FALSE(automation::compareScreenshot(expected));
    EXPECT_TRUE(fs::exists(dir / "desktop.actual.png"));
    // The image left by the mismatch shows the screen as it is now, so it matches.
    EXPECT_TRUE(automation::compareScreenshot((dir / "desktop.actual.png").string()));
    // A missing expected image counts as a mismatch.
    EXPECT_FALSE(automation::compareScreenshot((dir / "missing.png").string()));
    fs::remove_all(dir);
}

TEST_F(PaintTest, ReadPixelOutsideTheDesktopAnswersZero) {
    EXPECT_EQ(readPixel(-1, 0), 0u);
    // Rows run from 0 to kHeight - 1, so kHeight is the first one outside. The desktop colour is
    // not zero, which tells a real pixel from the answer for an outside point.
    EXPECT_EQ(readPixel(0, kHeight), 0u);
    EXPECT_EQ(at(0, 0), hex(kDesktopRgb));
    EXPECT_EQ(at(kWidth - 1, kHeight - 1), hex(kDesktopRgb));
}

}  // namespace
}  // namespace vireo::test
