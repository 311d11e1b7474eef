// Bitmaps and pointers at a display scale: resampled so that every screen
// pixel lying wholly on one bitmap pixel has exactly that pixel's colour
// (at scale 2 every bitmap pixel becomes a 2 x 2 block), system pointers
// drawn at the scaled size, hot spots moved along, sizes programs see kept.
#include <string>
#include <vector>

#include "display_fixture.h"

namespace vireo::test {
namespace {

using detail::toDevice;

// 4 x 3, rows top first, a transparent pixel in the middle.
const char* const kRows[] = {
    "RRRG",
    "B.BB",
    "WBBK",
};
constexpr std::uint32_t kRgb[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000};
const BitmapResource kBitmaps[] = {{1000, 4, {4, 3, "R=FF0000 G=00FF00 B=0000FF W=FFFFFF K=000000 .=none", kRows}}};
constexpr Module kModule{43};
constexpr std::uint32_t kBackground = 0xC0C0C0;

std::uint32_t sourceColor(std::int32_t column, std::int32_t row) {
    switch (kRows[row][column]) {
    case 'R': return kRgb[0];
    case 'G': return kRgb[1];
    case 'B': return kRgb[2];
    case 'W': return kRgb[3];
    case 'K': return kRgb[4];
    default: return kBackground;
    }
}

// A pointer: a black 4 x 4 block at the top-left of a transparent square,
// its hot spot on the block's lower-right pixel. Its rows, built once.
std::vector<std::string>& pointerRows(int size) {
    static std::vector<std::string> rows32, rows40;
    std::vector<std::string>& rows = size == 32 ? rows32 : rows40;
    if (rows.empty())
        for (int y = 0; y < size; ++y) rows.push_back(y < 4 ? std::string("KKKK") + std::string(size - 4, '.') : std::string(size, '.'));
    return rows;
}

const ResourceTable& resources() {
    static std::vector<const char*> rows32, rows40;
    static PointerResource pointer;
    static ResourceTable table;
    if (rows32.empty()) {
        for (const std::string& row : pointerRows(32)) rows32.push_back(row.c_str());
        for (const std::string& row : pointerRows(40)) rows40.push_back(row.c_str());
        pointer.id = 2000;
        pointer.small = ImageText{32, 32, "K=000000 .=none", rows32.data()};
        pointer.smallHotSpot = Point{3, 28};  // from the lower-left: the block's lower-right pixel
        pointer.large = ImageText{40, 40, "K=000000 .=none", rows40.data()};
        pointer.largeHotSpot = Point{3, 36};
        table = ResourceTable{nullptr, 0, nullptr, 0, kBitmaps, 1, &pointer, 1};
    }
    return table;
}

class ScaleImagesTest : public DisplayTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        static bool registered = (registerResources(kModule, resources()), true);
        (void)registered;
        start(GetParam(), 640, 480);
    }
};

TEST_P(ScaleImagesTest, ABitmapIsResampledSharply) {
    automation::setSysColor(SYSCOLOR_BACKGROUND, kBackground);
    invalidateRect(WINDOW_DESKTOP, nullptr, true);
    automation::processUntilIdle();
    PresSpace ps = getPS(WINDOW_DESKTOP);
    Bitmap bitmap = loadBitmap(ps, kModule, 1000, 0, 0);
    ASSERT_TRUE(bitmap);
    // Stretched ten times in units, so that at every scale most screen
    // pixels lie wholly on one bitmap pixel.
    const Point size{40, 30};
    ASSERT_TRUE(drawBitmap(ps, bitmap, nullptr, Point{10, 20}, 0, 0, DRAW_STRETCH, &size));
    releasePS(ps);
    deleteBitmap(bitmap);
    const Screen screen = Screen::now();
    // The bitmap's place on the screen, and each screen pixel's span over
    // the bitmap's pixels (in units of 1 / (4 * width) and 1 / (3 * height)).
    const std::int32_t left = toDevice(10), right = toDevice(50);
    const std::int32_t top = screen.height - toDevice(50), bottom = screen.height - toDevice(20);
    const std::int32_t width = right - left, height = bottom - top;
    int whole = 0;
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x) {
            const std::int32_t c0 = x * 4 / width, c1 = ((x + 1) * 4 - 1) / width;
            const std::int32_t r0 = y * 3 / height, r1 = ((y + 1) * 3 - 1) / height;
            if (c0 != c1 || r0 != r1) continue;  // on a seam: the two colours mixed
            ++whole;
            ASSERT_EQ(screen.at(left + x, top + y), sourceColor(c0, r0)) << "screen pixel " << x << "," << y;
        }
    EXPECT_GE(whole, width * height * 8 / 10);
    if (GetParam() % 4 == 0) {
        EXPECT_EQ(whole, width * height);  // whole factors: no seams at all
    }
    // Around it, nothing.
    for (std::int32_t x = left - 1; x <= right; ++x) {
        EXPECT_EQ(screen.at(x, top - 1), kBackground);
        EXPECT_EQ(screen.at(x, bottom), kBackground);
    }
}

TEST_P(ScaleImagesTest, APointerIsShownAtTheScaleWithItsHotSpotAlong) {
    Pointer pointer = loadPointer(kModule, 2000);
    ASSERT_TRUE(pointer);
    const detail::PointerImage* unit = detail::pointerImage(pointer);
    const detail::PointerImage* device = detail::devicePointerImage(pointer);
    ASSERT_TRUE(unit && device);
    EXPECT_EQ(unit->width, 32);  // a desktop below 1024 x 768 units: the small image
    EXPECT_EQ(device->width, 32 * GetParam() / 4);
    EXPECT_EQ(device->height, 32 * GetParam() / 4);
    EXPECT_EQ(device->hotX, 3 * GetParam() / 4);
    EXPECT_EQ(device->hotY, 3 * GetParam() / 4);
    // The block covers 4 x 4 units: whole device pixels inside it are black, those beyond it clear.
    const std::int32_t block = 4 * GetParam() / 4;
    for (std::int32_t y = 0; y < device->height; ++y)
        for (std::int32_t x = 0; x < device->width; ++x) {
            const std::uint32_t p = device->pixels[static_cast<std::size_t>(y) * device->width + x];
            if (x < block && y < block) {
                ASSERT_EQ(p, 0xFF000000u) << x << "," << y;
            } else if (x > block || y > block) {
                ASSERT_EQ(p, 0u) << x << "," << y;
            }
        }
    // The pointer drawn into a screenshot at its size, hot spot on the pointer position.
    setPointer(pointer);
    automation::movePointer(100, 100);
    const std::string path = ::testing::TempDir() + "pointer_shot.png";
    ASSERT_TRUE(automation::saveScreenshot(path, true));
    automation::movePointer(300, 300);
    EXPECT_FALSE(automation::compareScreenshot(path));  // the pointer is in it
    destroyPointer(pointer);
}

TEST_P(ScaleImagesTest, SystemPointersAreDrawnAtTheScaledSize) {
    EXPECT_EQ(querySysValue(SYS_CXPOINTER), 32);  // what programs see stays
    const detail::PointerImage* unit = detail::pointerImage(querySysPointer(POINTER_SIZEWE));
    const detail::PointerImage* device = detail::devicePointerImage(querySysPointer(POINTER_SIZEWE));
    ASSERT_TRUE(unit && device);
    EXPECT_EQ(device->width, 32 * GetParam() / 4);
    EXPECT_EQ(device->hotX, 16 * GetParam() / 4);
    EXPECT_EQ(device->hotY, 16 * GetParam() / 4);
    EXPECT_EQ(device->name, unit->name);
    // As much of it is drawn as of the picture at scale 1, in proportion.
    auto opaque = [](const detail::PointerImage* image) {
        int n = 0;
        for (std::int32_t i = 0; i < image->width * image->height; ++i) n += (image->pixels[i] >> 24) != 0;
        return n;
    };
    const double expected = opaque(unit) * (GetParam() / 4.0) * (GetParam() / 4.0);
    EXPECT_NEAR(opaque(device), expected, expected * 0.2);
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaleImagesTest, ::testing::ValuesIn(kEveryScale),
                         [](const auto& info) { return "q" + std::to_string(info.param); });

}  // namespace
}  // namespace vireo::test
