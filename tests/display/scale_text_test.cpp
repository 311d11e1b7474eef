// Text at a display scale: measured in desktop units as at scale 1, drawn
// from the font at the scaled size: glyphs as many times higher as the
// scale says, with edges as sharp as at scale 1, not an enlarged picture.
#include <algorithm>
#include <cstring>
#include <set>

#include "display_fixture.h"

namespace vireo::test {
namespace {

using detail::toDevice;

constexpr const char* kSample = "Il";
constexpr const char* kFont = "10.Helv";

// Black text on white, left and bottom aligned in the window.
MResult sampleProc(Window window, Message message, MParam param1, MParam param2) {
    if (message != MSG_PAINT) return defaultWindowProc(window, message, param1, param2);
    Rect update;
    PresSpace ps = beginPaint(window, &update);
    WindowPos pos;
    queryWindowPos(window, &pos);
    Rect area{0, 0, pos.cx, pos.cy};
    fillRect(ps, area, COLOR_WHITE);
    setFont(ps, kFont);
    drawText(ps, -1, kSample, &area, COLOR_BLACK, COLOR_WHITE, TEXT_LEFT | TEXT_BOTTOM);
    endPaint(ps);
    return 0;
}

// The sample's ink on the screen: device pixels, from the top-left.
struct Ink {
    Screen screen;
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;  // the box around every inked pixel
    bool inked(std::int32_t x, std::int32_t y) const { return screen.at(x, y) != 0xFFFFFF; }
    // Grey level (0 black .. 255 white) of a pixel.
    int level(std::int32_t x, std::int32_t y) const { return static_cast<int>(screen.at(x, y) & 0xFF); }
};

class ScaleTextTest : public DisplayTest {
protected:
    Ink sample(int quarters) {
        start(quarters, 200, 100);
        registerClass(app, "TextSample", sampleProc, 0, 0);
        createWindow(WINDOW_DESKTOP, "TextSample", "", STYLE_VISIBLE, 20, 20, 100, 40, Window{}, WINDOW_TOP, 1,
                     nullptr, nullptr);
        automation::processUntilIdle();
        Ink ink;
        ink.screen = Screen::now();
        const detail::Framebuffer& fb = detail::framebuffer();
        // The window's device pixels.
        const std::int32_t x1 = toDevice(20), x2 = toDevice(120), y1 = fb.height - toDevice(60), y2 = fb.height - toDevice(20);
        ink.left = x2, ink.top = y2, ink.right = x1, ink.bottom = y1;
        for (std::int32_t y = y1; y < y2; ++y)
            for (std::int32_t x = x1; x < x2; ++x)
                if (ink.inked(x, y)) {
                    ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x + 1);
                    ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y + 1);
                }
        return ink;
    }

    // Across the stem of the "I" (the first inked columns), row by row
    // through its middle half: how many grey pixels its left edge takes
    // (neither white nor as dark as the stem's core), and the grey levels
    // met along the edge.
    struct Edge {
        int widest = 0;             // most grey pixels across the edge in one row
        std::set<int> levels;       // grey levels on the edge over all rows
    };
    static Edge stemEdge(const Ink& ink) {
        Edge edge;
        const std::int32_t height = ink.bottom - ink.top;
        for (std::int32_t y = ink.top + height / 4; y < ink.bottom - height / 4; ++y) {
            int grey = 0;
            for (std::int32_t x = ink.left; x < ink.right && ink.level(x, y) > 40; ++x)
                if (ink.level(x, y) < 250) {
                    ++grey;
                    edge.levels.insert(ink.level(x, y));
                }
            edge.widest = std::max(edge.widest, grey);
        }
        return edge;
    }
};

TEST_F(ScaleTextTest, TextIsMeasuredInUnitsAtEveryScale) {
    std::vector<std::vector<std::int32_t>> measured;
    for (int quarters : kEveryScale) {
        start(quarters, 200, 100);
        PresSpace ps = getPS(WINDOW_DESKTOP);
        setFont(ps, kFont);
        Point box[TXTBOX_COUNT];
        ASSERT_TRUE(queryTextBox(ps, -1, "Window Systems from Scratch", TXTBOX_COUNT, box));
        Rect extent{0, 0, 1000, 1000};
        drawText(ps, -1, "Window Systems from Scratch", &extent, 0, 0, TEXT_QUERYEXTENT);
        releasePS(ps);
        measured.push_back({box[TXTBOX_TOPRIGHT].x, box[TXTBOX_TOPRIGHT].y, box[TXTBOX_BOTTOMLEFT].y,
                            extent.right - extent.left, extent.top - extent.bottom});
    }
    for (std::size_t i = 1; i < measured.size(); ++i) EXPECT_EQ(measured[i], measured[0]) << scaleName(kEveryScale[i]);
}

TEST_F(ScaleTextTest, GlyphsAreAsManyTimesHigherAsTheScaleSays) {
    const Ink one = sample(4);
    const std::int32_t height = one.bottom - one.top;
    ASSERT_GE(height, 9);  // a 10-point "I" is about 10 pixels high
    for (int quarters : {5, 6, 7, 8}) {
        const Ink scaled = sample(quarters);
        SCOPED_TRACE(scaleName(quarters));
        EXPECT_NEAR(scaled.bottom - scaled.top, height * quarters / 4.0, 1.0);
        EXPECT_NEAR(scaled.left, toDevice(one.left), 1.0);
    }
}

TEST_F(ScaleTextTest, AtScaleTwoTheTextIsRenderedNotEnlarged) {
    // Scale 1 enlarged twice, pixel for pixel, is what an enlarged picture
    // would be at best; the text at scale 2 has edges no wider than it, and
    // its stem a few grey levels at most down the edge.
    const Ink one = sample(4);
    const Ink two = sample(8);
    Ink doubled;
    doubled.screen.width = one.screen.width * 2;
    doubled.screen.height = one.screen.height * 2;
    doubled.screen.rgb.resize(static_cast<std::size_t>(doubled.screen.width) * doubled.screen.height);
    for (std::int32_t y = 0; y < doubled.screen.height; ++y)
        for (std::int32_t x = 0; x < doubled.screen.width; ++x)
            doubled.screen.rgb[static_cast<std::size_t>(y) * doubled.screen.width + x] = one.screen.at(x / 2, y / 2);
    doubled.left = one.left * 2, doubled.right = one.right * 2, doubled.top = one.top * 2, doubled.bottom = one.bottom * 2;

    const Edge rendered = stemEdge(two), enlarged = stemEdge(doubled);
    EXPECT_LE(rendered.widest, 2) << "grey pixels across the edge of a rendered stem";
    EXPECT_LE(rendered.widest, enlarged.widest);
    EXPECT_LE(rendered.levels.size(), 3u) << "grey levels down the edge of the stem";
    // The stem's core is full ink, as at scale 1.
    bool black = false;
    for (std::int32_t y = two.top; y < two.bottom; ++y)
        for (std::int32_t x = two.left; x < two.right; ++x) black = black || two.level(x, y) < 40;
    EXPECT_TRUE(black);
}

}  // namespace
}  // namespace vireo::test
