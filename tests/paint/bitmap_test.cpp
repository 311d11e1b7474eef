// Bitmaps from resources: loading, size, drawing place and clipping,
// deletion, and bad resources.
#include "paint_fixture.h"

namespace vireo::test {
namespace {

// 4 x 3, rows top first: red top row, a transparent pixel in the middle.
const char* const kRows[] = {
    "RRRG",
    "B.BB",
    "WBBK",
};
const char* const kShortRows[] = {"RRR", "BB"};
const char* const kBadRows[] = {"RRQR", "BBBB", "BBBB"};
const BitmapResource kBitmaps[] = {
    {1000, 4, {4, 3, "R=FF0000 G=00FF00 B=0000FF W=FFFFFF K=000000 .=none", kRows}},
    {1001, 4, {3, 2, "R=FF0000 B=0000FF", kShortRows}},        // second row too short
    {1002, 4, {4, 3, "R=FF0000 B=0000FF", kBadRows}},          // Q not in the palette
    {1003, 4, {4, 3, "R=FF00 B=0000FF", kRows}},               // bad colour
};
const ResourceTable kTable{nullptr, 0, nullptr, 0, kBitmaps, 4, nullptr, 0};
constexpr Module kModule{41};

class BitmapTest : public PaintTest {
protected:
    void SetUp() override {
        PaintTest::SetUp();
        static bool registered = false;
        if (!registered) registerResources(kModule, kTable);
        registered = true;
        window = make(WINDOW_DESKTOP, 100, 100, 100, 100, 0xC0C0C0);
        ps = getPS(window);
    }
    void TearDown() override {
        releasePS(ps);
        PaintTest::TearDown();
    }
    Window window;
    PresSpace ps;
};

TEST_F(BitmapTest, DrawnAtItsSizeWithItsLowerLeftCornerAtThePoint) {
    Bitmap bitmap = loadBitmap(ps, kModule, 1000, 0, 0);
    ASSERT_TRUE(bitmap);
    BitmapInfo info;
    ASSERT_TRUE(queryBitmapInfo(bitmap, &info));
    EXPECT_EQ(info.width, 4u);
    EXPECT_EQ(info.height, 3u);
    EXPECT_EQ(info.bitCount, 4);
    EXPECT_TRUE(drawBitmap(ps, bitmap, nullptr, Point{10, 20}, 0, 0, DRAW_NORMAL));
    // Window (10, 20) is desktop (110, 120): the bottom row "WBBK".
    EXPECT_EQ(at(110, 120), "FFFFFF");
    EXPECT_EQ(at(113, 120), "000000");
    EXPECT_EQ(at(111, 121), "C0C0C0");  // transparent: the window shows through
    EXPECT_EQ(at(113, 122), "00FF00");  // top row, last column
    EXPECT_EQ(at(110, 123), "C0C0C0");  // above the bitmap
    EXPECT_EQ(at(114, 120), "C0C0C0");  // right of it
    EXPECT_EQ(at(110, 119), "C0C0C0");  // below it
    EXPECT_TRUE(deleteBitmap(bitmap));
}

TEST_F(BitmapTest, PartsStretchingScalingAndClipping) {
    Bitmap bitmap = loadBitmap(ps, kModule, 1000, 0, 0);
    Rect topRight{2, 2, 4, 3};  // "RG" of the top row
    drawBitmap(ps, bitmap, &topRight, Point{0, 0}, 0, 0, DRAW_NORMAL);
    EXPECT_EQ(at(100, 100), "FF0000");
    EXPECT_EQ(at(101, 100), "00FF00");
    EXPECT_EQ(at(102, 100), "C0C0C0");
    EXPECT_EQ(at(100, 101), "C0C0C0");
    Point size{8, 6};
    drawBitmap(ps, bitmap, nullptr, Point{20, 0}, 0, 0, DRAW_STRETCH, &size);
    EXPECT_EQ(at(120, 100), "FFFFFF");
    EXPECT_EQ(at(121, 101), "FFFFFF");  // each pixel now 2 x 2
    EXPECT_EQ(at(127, 105), "00FF00");
    EXPECT_EQ(at(128, 105), "C0C0C0");
    EXPECT_FALSE(drawBitmap(ps, bitmap, nullptr, Point{}, 0, 0, DRAW_STRETCH));  // no size given
    // Drawn partly outside the window: only the inside lands.
    drawBitmap(ps, bitmap, nullptr, Point{98, 98}, 0, 0, DRAW_NORMAL);
    EXPECT_EQ(at(199, 198), "0000FF");  // "B" of row "WBBK" column 1
    EXPECT_EQ(at(200, 198), hex(kDesktopRgb));
    Bitmap scaled = loadBitmap(ps, kModule, 1000, 8, 6);
    BitmapInfo info;
    ASSERT_TRUE(queryBitmapInfo(scaled, &info));
    EXPECT_EQ(info.width, 8u);
    EXPECT_EQ(info.height, 6u);
    deleteBitmap(scaled);
    deleteBitmap(bitmap);
}

TEST_F(BitmapTest, MissingOrMalformedResourcesGiveNullHandles) {
    EXPECT_FALSE(loadBitmap(ps, kModule, 999, 0, 0));        // no such id
    EXPECT_FALSE(loadBitmap(ps, Module{42}, 1000, 0, 0));    // no such module
    EXPECT_FALSE(loadBitmap(ps, kModule, 1001, 0, 0));
    EXPECT_FALSE(loadBitmap(ps, kModule, 1002, 0, 0));
    EXPECT_FALSE(loadBitmap(ps, kModule, 1003, 0, 0));
    EXPECT_FALSE(loadBitmap(ps, kModule, 1000, -1, 5));
}

TEST_F(BitmapTest, DeletedHandlesStayInvalid) {
    Bitmap first = loadBitmap(ps, kModule, 1000, 0, 0);
    ASSERT_TRUE(deleteBitmap(first));
    Bitmap second = loadBitmap(ps, kModule, 1000, 0, 0);
    EXPECT_NE(first, second);
    BitmapInfo info;
    EXPECT_FALSE(queryBitmapInfo(first, &info));
    EXPECT_FALSE(deleteBitmap(first));
    EXPECT_FALSE(drawBitmap(ps, first, nullptr, Point{}, 0, 0, DRAW_NORMAL));
    EXPECT_TRUE(queryBitmapInfo(second, &info));
    EXPECT_FALSE(queryBitmapInfo(second, nullptr));
    EXPECT_FALSE(deleteBitmap(Bitmap{}));
}

}  // namespace
}  // namespace vireo::test
