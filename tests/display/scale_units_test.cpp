// Desktop units and device pixels: every device pixel belongs to exactly
// one desktop unit at every scale, rectangles that meet in units meet on the
// screen, the scale names taken and refused, and input from a display
// turned into units.
#include <cmath>
#include <limits>

#include "display_fixture.h"

namespace vireo::test {
namespace {

using detail::fromDevice;
using detail::toDevice;

class ScaleUnitsTest : public DisplayTest, public ::testing::WithParamInterface<int> {};

TEST_P(ScaleUnitsTest, EveryDevicePixelBelongsToExactlyOneUnit) {
    start(GetParam());
    const double scale = GetParam() / 4.0;
    for (std::int32_t u = -300; u <= 3000; ++u) {
        SCOPED_TRACE(u);
        // A unit takes one or two whole pixels, as near to its share as whole pixels go.
        const std::int32_t width = toDevice(u + 1) - toDevice(u);
        ASSERT_GE(width, 1);
        ASSERT_LE(width, 2);
        ASSERT_LE(std::abs(toDevice(u) - u * scale), 0.5);
        for (std::int32_t p = toDevice(u); p < toDevice(u + 1); ++p) ASSERT_EQ(fromDevice(p), u) << "pixel " << p;
    }
    // A size in pixels holds the units whose pixels it holds whole.
    for (std::int32_t pixels = 64; pixels <= 2000; ++pixels) {
        const std::int32_t units = fromDevice(pixels);
        ASSERT_LE(toDevice(units), pixels);
        ASSERT_GT(toDevice(units + 1), pixels);
    }
}

TEST_P(ScaleUnitsTest, RegionsKeepTheirShapeOnTheDeviceGrid) {
    start(GetParam());
    // Two rectangles meeting edge to edge, and one apart: snapped, the first
    // two still meet and nothing overlaps.
    pixman_region32_t units, device;
    pixman_region32_init(&device);
    const pixman_box32_t boxes[] = {{3, 7, 50, 20}, {50, 7, 51, 20}, {60, 21, 61, 22}};
    pixman_region32_init_rects(&units, boxes, 3);
    detail::regionToDevice(&units, &device);
    const pixman_box32_t* e = pixman_region32_extents(&device);
    EXPECT_EQ(e->x1, toDevice(3));
    EXPECT_EQ(e->x2, toDevice(61));
    std::int64_t area = 0;
    int count = 0;
    const pixman_box32_t* out = pixman_region32_rectangles(&device, &count);
    for (int i = 0; i < count; ++i) area += std::int64_t{out[i].x2 - out[i].x1} * (out[i].y2 - out[i].y1);
    const std::int64_t joined = std::int64_t{toDevice(51) - toDevice(3)} * (toDevice(20) - toDevice(7));
    const std::int64_t apart = std::int64_t{toDevice(61) - toDevice(60)} * (toDevice(22) - toDevice(21));
    EXPECT_EQ(area, joined + apart);
    pixman_region32_fini(&units);
    pixman_region32_fini(&device);
}

TEST_P(ScaleUnitsTest, TheFramebufferIsTheDesktopAtTheScale) {
    start(GetParam(), 333, 211);
    const detail::Framebuffer& fb = detail::framebuffer();
    EXPECT_EQ(fb.width, toDevice(333));
    EXPECT_EQ(fb.height, toDevice(211));
    // What a program sees stays in units.
    EXPECT_EQ(querySysValue(SYS_CXSCREEN), 333);
    EXPECT_EQ(querySysValue(SYS_CYSCREEN), 211);
    EXPECT_EQ(querySysValue(SYS_CXVSCROLL), 16);
    EXPECT_DOUBLE_EQ(automation::displayScale(), GetParam() / 4.0);
}

TEST_P(ScaleUnitsTest, DisplayInputArrivesInUnits) {
    start(GetParam());
    using Kind = detail::InputEvent::Kind;
    for (Kind kind : {Kind::PointerMove, Kind::ButtonDown, Kind::ButtonUp, Kind::Wheel, Kind::Resize}) {
        for (std::int32_t p : {0, 1, 2, 3, 99, 100, 101, 639}) {
            detail::InputEvent e;
            e.kind = kind;
            e.x = p;
            e.y = p + 1;
            const detail::InputEvent units = detail::inputFromDevice(e);
            EXPECT_EQ(units.x, fromDevice(p));
            EXPECT_EQ(units.y, fromDevice(p + 1));
        }
    }
    // A display's density and scheme are not positions.
    detail::InputEvent density;
    density.kind = Kind::Density;
    density.x = 200;
    EXPECT_EQ(detail::inputFromDevice(density).x, 200);
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaleUnitsTest, ::testing::ValuesIn(kEveryScale),
                         [](const auto& info) { return "q" + std::to_string(info.param); });

TEST(ScaleNames, OnlyTheFiveScalesAreTaken) {
    const struct {
        const char* text;
        int quarters;
    } cases[] = {
        {"1", 4},   {"1.25", 5}, {"1.5", 6},  {"1.75", 7}, {"2", 8},    {"2.0", 0},  {"1.0", 0},  {"3", 0},
        {"0.5", 0}, {"1.3", 0},  {"", 0},     {" 2", 0},   {"2 ", 0},   {"+2", 0},   {"2x", 0},   {"1.250", 0},
        {"200%", 0}, {"two", 0}, {"-1", 0},   {"1,5", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(detail::parseScale(c.text), c.quarters) << '"' << c.text << '"';
    EXPECT_EQ(detail::parseScale(nullptr), 0);
}

TEST(ScaleNames, ADisplayDensityGoesToTheLargestScaleItReaches) {
    const struct {
        double density;
        int quarters;
    } cases[] = {{0.5, 4},  {1.0, 4},  {1.1, 4},  {109 / 96.0, 4}, {1.2, 5}, {1.25, 5}, {1.4, 5},  {141 / 96.0, 6},
                 {1.5, 6},  {1.7, 7},  {1.75, 7}, {1.94, 7},       {1.96, 8}, {2.0, 8}, {2.6, 8},  {3.0, 8},
                 {-1, 4},   {0, 4},    {1e300, 8}};
    for (const auto& c : cases) EXPECT_EQ(detail::scaleForDensity(c.density), c.quarters) << c.density;
    EXPECT_EQ(detail::scaleForDensity(std::numeric_limits<double>::quiet_NaN()), 4);
    EXPECT_EQ(detail::scaleForDensity(std::numeric_limits<double>::infinity()), 4);
}

}  // namespace
}  // namespace vireo::test
