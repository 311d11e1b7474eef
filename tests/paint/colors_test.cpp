// Logical colour tables, named and system colours, and the window's own
// colours on its surface.
#include "paint_fixture.h"

namespace vireo::test {
namespace {

using automation::readPixel;

// Every test starts with a white window at the desktop's lower-left corner, so window and desktop
// coordinates are the same and a fill can be read back at the point where it was drawn.
class ColorTest : public PaintTest {
protected:
    void SetUp() override {
        // The base set-up must run first: it starts the session and registers the window class
        // that make() uses.
        PaintTest::SetUp();
        window = make(WINDOW_DESKTOP, 0, 0, 100, 100, 0xFFFFFF);
    }
    // The colour fillRect paints for `color`, read back from the desktop.
    std::string painted(PresSpace ps, Color color) {
        // The fill covers pixels 0 to 3 each way, so (1, 1) lies inside it. EXPECT is used because
        // ASSERT needs a function that returns void.
        EXPECT_TRUE(fillRect(ps, Rect{0, 0, 4, 4}, color)) << color;
        return at(1, 1);
    }
    Window window;
};

TEST_F(ColorTest, StandardAndNamedColours) {
    PresSpace ps = getPS(window);
    struct Case {
        Color color;
        const char* rgb;
    } cases[] = {
        {COLOR_BACKGROUND, "FFFFFF"}, {COLOR_BLUE, "0000FF"},     {COLOR_RED, "FF0000"},
        {COLOR_CYAN, "00FFFF"},       {COLOR_YELLOW, "FFFF00"},   {COLOR_NEUTRAL, "000000"},
        {COLOR_DARKGRAY, "808080"},   {COLOR_PALEGRAY, "C0C0C0"}, {COLOR_WHITE, "FFFFFF"},
        {COLOR_BLACK, "000000"},
    };
    for (const Case& c : cases) EXPECT_EQ(painted(ps, c.color), c.rgb) << c.color;
    releasePS(ps);
}

TEST_F(ColorTest, AddedEntriesExtendTheTableOfOneSurfaceOnly) {
    PresSpace ps = getPS(window);
    std::int32_t data[4] = {};
    ASSERT_TRUE(queryColorData(ps, 4, data));
    EXPECT_EQ(data[QCD_FORMAT], static_cast<std::int32_t>(LCOLF_CONSECRGB));
    EXPECT_EQ(data[QCD_LOINDEX], 0);
    // Indexes 0 to 15 make 16 entries, so 16 is the first free index.
    EXPECT_EQ(data[QCD_HIINDEX], 15);
    // Adding one entry after the highest, twice over, as the title strip does.
    for (std::int32_t rgb : {0x123456, 0xABCDEF}) {
        // The highest index must be read afresh each time round: the first pass adds entry 16, the
        // second 17. A stale value would overwrite the first entry.
        queryColorData(ps, 4, data);
        std::int32_t index = data[QCD_HIINDEX] + 1;
        ASSERT_TRUE(createLogColorTable(ps, 0, LCOLF_CONSECRGB, index, 1, &rgb));
        EXPECT_EQ(painted(ps, index), hex(static_cast<std::uint32_t>(rgb)));
    }
    queryColorData(ps, 4, data);
    EXPECT_EQ(data[QCD_HIINDEX], 17);
    EXPECT_EQ(painted(ps, 16), "123456");  // the earlier entry remains
    // One past the highest entry is an error, not a fallback colour.
    EXPECT_FALSE(fillRect(ps, Rect{0, 0, 4, 4}, 18));
    releasePS(ps);

    // A new surface starts with the standard table again.
    ps = getPS(window);
    queryColorData(ps, 4, data);
    EXPECT_EQ(data[QCD_HIINDEX], 15);
    EXPECT_FALSE(fillRect(ps, Rect{0, 0, 4, 4}, 16));
    releasePS(ps);
}

TEST_F(ColorTest, ResetRedefinitionAndBadRequests) {
    PresSpace ps = getPS(window);
    std::int32_t rgb[2] = {0x010203, 0x040506};
    // Two entries from 20 on end at 21, which becomes the highest index even though 16 to 19 were
    // never given.
    EXPECT_TRUE(createLogColorTable(ps, 0, LCOLF_CONSECRGB, 20, 2, rgb));  // gap 16..19
    std::int32_t data[4] = {};
    queryColorData(ps, 4, data);
    EXPECT_EQ(data[QCD_HIINDEX], 21);
    EXPECT_EQ(painted(ps, 21), "040506");
    // The count is 1, so only rgb[0] is used.
    EXPECT_TRUE(createLogColorTable(ps, 0, LCOLF_CONSECRGB, COLOR_RED, 1, rgb));  // redefine a standard one
    EXPECT_EQ(painted(ps, COLOR_RED), "010203");
    // A reset with a count of 0 needs no data, whereas the null data with a count of 1 below is
    // refused.
    EXPECT_TRUE(createLogColorTable(ps, LCOL_RESET, LCOLF_CONSECRGB, 0, 0, nullptr));
    queryColorData(ps, 4, data);
    EXPECT_EQ(data[QCD_HIINDEX], 15);
    EXPECT_FALSE(createLogColorTable(ps, 0, 99, 16, 1, rgb));            // unknown format
    EXPECT_FALSE(createLogColorTable(ps, 0, LCOLF_CONSECRGB, -1, 1, rgb));
    EXPECT_FALSE(createLogColorTable(ps, 0, LCOLF_CONSECRGB, 16, 1, nullptr));
    // The second entry would have index 0x80000000, which does not fit in a signed 32-bit integer.
    EXPECT_FALSE(createLogColorTable(ps, 0, LCOLF_CONSECRGB, 0x7FFFFFFF, 2, rgb));
    // Starting from -1 shows that the 0 found afterwards was written by the call.
    std::int32_t two[2] = {-1, -1};
    EXPECT_TRUE(queryColorData(ps, 2, two));  // fewer values than there are
    EXPECT_EQ(two[1], 0);
    EXPECT_FALSE(fillRect(ps, Rect{0, 0, 4, 4}, -555));
    releasePS(ps);
}

TEST_F(ColorTest, SystemColoursFollowTheirCurrentValue) {
    PresSpace ps = getPS(window);
    EXPECT_EQ(painted(ps, SYSCOLOR_WINDOWFRAME), hex(querySysColor(SYSCOLOR_WINDOWFRAME)));
    // The surface is already open here, so the colour must be looked up at each use, not copied
    // when the surface is obtained.
    automation::setSysColor(SYSCOLOR_WINDOWFRAME, 0x336699);
    EXPECT_EQ(painted(ps, SYSCOLOR_WINDOWFRAME), "336699");
    EXPECT_EQ(queryRGBColor(ps, SYSCOLOR_WINDOWFRAME), 0x336699u);
    releasePS(ps);
}

TEST_F(ColorTest, SurfacesUseTheWindowsColoursAsDefaults) {
    PresParamInit params[] = {{PRES_FOREGROUNDCOLOR, 0x00AA00, nullptr}, {}};
    // make() sets no foreground colour, so the parent is created directly.
    Window parent = createWindow(WINDOW_DESKTOP, kPlainClass, "", STYLE_VISIBLE, 200, 200, 100, 100, Window{},
                                 WINDOW_TOP, 90, nullptr, params);
    // The child's lower-left corner is at desktop 200 + 10 = 210, so its point (5, 5) is read at
    // (215, 215).
    Window child = make(parent, 10, 10, 50, 50, 0x0000AA);  // its own background, inherited foreground
    PresSpace ps = getPS(child);
    EXPECT_EQ(queryRGBColor(ps, COLOR_DEFAULT), 0x00AA00u);  // the current colour starts as the foreground
    fillRect(ps, Rect{0, 0, 4, 4}, COLOR_DEFAULT);           // a fill defaults to the background
    EXPECT_EQ(at(210, 210), "0000AA");
    moveTo(ps, Point{5, 5});
    // A line includes both its ends, so one from a point to itself paints a single pixel.
    lineTo(ps, Point{5, 5});
    EXPECT_EQ(at(215, 215), "00AA00");
    EXPECT_TRUE(setColor(ps, COLOR_DARKRED));
    EXPECT_EQ(queryRGBColor(ps, COLOR_DEFAULT), 0x800000u);
    EXPECT_FALSE(setColor(ps, 4000));
    releasePS(ps);
    PresSpace plain = getPS(window);
    // This window was given no foreground colour, so the system's window text colour applies; the
    // mask keeps its 24 colour bits.
    EXPECT_EQ(queryRGBColor(plain, COLOR_DEFAULT), querySysColor(SYSCOLOR_WINDOWTEXT) & 0xFFFFFF);
    releasePS(plain);
}

}  // namespace
}  // namespace vireo::test
