// Painting at a display scale: apart from text, the screen at any scale is
// the screen at scale 1 with every unit drawn as the device pixels it takes
// (whole pixels, nothing blurred, every rectangle where it belongs); dumps
// and screenshots say the scale and where each window is on the screen.
#include <fstream>
#include <iterator>
#include <regex>

#include "display_fixture.h"

namespace vireo::test {
namespace {

using detail::fromDevice;
using detail::toDevice;

// A box of screen pixels (from the top-left) that text may have touched.
struct TextBox {
    std::int32_t left, top, right, bottom;
    bool holds(std::int32_t x, std::int32_t y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// bookgrid with a row selected and the focus on it, as the screen shows
// it, and where texts went (grown by `margin` pixels each side: glyphs may
// reach a little past their line's box).
struct Picture {
    Screen screen;
    std::vector<TextBox> texts;
};

class ScalePaintTest : public DisplayTest, public ::testing::WithParamInterface<int> {
protected:
    Picture bookgridPicture(int quarters) {
        start(quarters, 560, 300);
        openBookgrid();
        automation::key(KEY_DOWN);
        automation::key(KEY_DOWN);
        automation::traceTexts(true);
        automation::repaintAll();
        automation::traceTexts(false);
        Picture p;
        p.screen = Screen::now();
        const std::int32_t margin = toDevice(2);
        for (const automation::DrawnText& t : automation::drawnTexts())
            p.texts.push_back({t.left - margin, t.top - margin, t.right + margin, t.bottom + margin});
        return p;
    }
};

TEST_P(ScalePaintTest, ApartFromTextTheScreenIsTheScaleOneScreenOnTheDeviceGrid) {
    const Picture one = bookgridPicture(4);
    const std::int32_t unitHeight = one.screen.height;
    const Picture scaled = bookgridPicture(GetParam());
    ASSERT_EQ(scaled.screen.width, toDevice(one.screen.width));
    ASSERT_EQ(scaled.screen.height, toDevice(one.screen.height));
    ASSERT_FALSE(scaled.texts.empty());
    ASSERT_EQ(scaled.texts.size(), one.texts.size());
    // The text boxes of scale 1, on the device grid.
    std::vector<TextBox> skip = scaled.texts;
    for (const TextBox& b : one.texts)
        skip.push_back({toDevice(b.left), scaled.screen.height - toDevice(unitHeight - b.top),
                        toDevice(b.right), scaled.screen.height - toDevice(unitHeight - b.bottom)});
    std::int64_t compared = 0, differing = 0;
    std::string first;
    for (std::int32_t y = 0; y < scaled.screen.height; ++y) {
        // The unit row this pixel row belongs to, counted from the top.
        const std::int32_t unitRow = unitHeight - 1 - fromDevice(scaled.screen.height - 1 - y);
        for (std::int32_t x = 0; x < scaled.screen.width; ++x) {
            bool inText = false;
            for (const TextBox& b : skip) inText = inText || b.holds(x, y);
            if (inText) continue;
            ++compared;
            const std::uint32_t want = one.screen.at(fromDevice(x), unitRow), have = scaled.screen.at(x, y);
            if (want != have && differing++ == 0) {
                char text[128];
                std::snprintf(text, sizeof text, "pixel %d,%d is %06X, its unit %d,%d at scale 1 %06X", x, y, have,
                              fromDevice(x), unitRow, want);
                first = text;
            }
        }
    }
    EXPECT_GT(compared, std::int64_t{scaled.screen.width} * scaled.screen.height / 2);
    EXPECT_EQ(differing, 0) << first;
}

TEST_P(ScalePaintTest, TheDumpSaysTheScaleAndWhereEveryWindowIsOnTheScreen) {
    start(GetParam(), 560, 300);
    openBookgrid();
    const std::string dump = automation::dumpWindowTree();
    char scale[32];
    std::snprintf(scale, sizeof scale, "\"scale\":%g,", GetParam() / 4.0);
    EXPECT_NE(dump.find(scale), std::string::npos) << dump.substr(0, 200);
    EXPECT_NE(dump.find("\"scheme\":\"light\""), std::string::npos);
    // Every window's device rectangle is its rectangle on the device grid.
    const std::regex pair("\"rect\":\\[(-?\\d+),(-?\\d+),(-?\\d+),(-?\\d+)\\][^{]*?\"device\":\\[(-?\\d+),(-?\\d+),(-?\\d+),(-?\\d+)\\]");
    int windows = 0;
    for (auto it = std::sregex_iterator(dump.begin(), dump.end(), pair); it != std::sregex_iterator(); ++it) {
        ++windows;
        for (int i = 1; i <= 4; ++i)
            EXPECT_EQ(std::stoi((*it)[i + 4]), toDevice(std::stoi((*it)[i]))) << it->str();
    }
    EXPECT_GT(windows, 15);  // desktop, frame, title bar, buttons, the control and its children
}

// The bytes of a PNG chunk of the type given, empty when there is none.
std::string pngChunk(const std::string& png, const std::string& type) {
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::uint32_t length = (std::uint32_t{static_cast<unsigned char>(png[at])} << 24) |
                                     (std::uint32_t{static_cast<unsigned char>(png[at + 1])} << 16) |
                                     (std::uint32_t{static_cast<unsigned char>(png[at + 2])} << 8) |
                                     std::uint32_t{static_cast<unsigned char>(png[at + 3])};
        if (png.compare(at + 4, 4, type) == 0) return png.substr(at + 8, length);
        at += 12 + length;
    }
    return {};
}

std::uint32_t bigEndian(const std::string& bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return v;
}

TEST_P(ScalePaintTest, AScreenshotSaysItsScale) {
    start(GetParam(), 300, 200);
    const std::string path = ::testing::TempDir() + "scaled_shot.png";
    ASSERT_TRUE(automation::saveScreenshot(path));
    std::ifstream file(path, std::ios::binary);
    const std::string png((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::string header = pngChunk(png, "IHDR"), text = pngChunk(png, "tEXt"), density = pngChunk(png, "pHYs");
    ASSERT_EQ(header.size(), 13u);
    EXPECT_EQ(bigEndian(header, 0), static_cast<std::uint32_t>(toDevice(300)));
    EXPECT_EQ(bigEndian(header, 4), static_cast<std::uint32_t>(toDevice(200)));
    const char* names[] = {"1", "1.25", "1.5", "1.75", "2"};
    EXPECT_EQ(text, std::string("Scale") + '\0' + names[GetParam() - 4]);
    ASSERT_EQ(density.size(), 9u);
    EXPECT_NEAR(bigEndian(density, 0) * 0.0254, 96.0 * GetParam() / 4.0, 0.1);  // dots per inch
    // Read back by Cairo, as any viewer would.
    EXPECT_TRUE(automation::compareScreenshot(path));
}

INSTANTIATE_TEST_SUITE_P(Scales, ScalePaintTest, ::testing::ValuesIn(kEveryScale),
                         [](const auto& info) { return "q" + std::to_string(info.param); });

}  // namespace
}  // namespace vireo::test
