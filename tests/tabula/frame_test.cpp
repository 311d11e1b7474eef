// Title strip, fonts and colours: painting, spreading of changes between
// the columns, notifications to the owner and the own messages that set
// them.
#include "tabula_fixture.h"

using namespace vireo;
using tabulatest::Notification;
using tabulatest::TabulaTest;

namespace {

// Builds the parameter a TABULAN_PRESPARAMCHANGED notice is expected to carry: the column in the
// low half, the kind in the high half. The tests below use kind 1 for a font, 2 for the foreground
// and 3 for the background colour; column 0 stands for the title strip.
MParam kindParam(std::uint16_t column, std::uint16_t kind) {
    return makeParam(column, kind);
}

// Holds the control under test and reads back what is set on its windows. The helpers use
// `control`, so a test must assign it first.
class FrameTest : public TabulaTest {
protected:
    Window control;
    std::vector<Notification> presNotices() { return received.notifications(TABULAN_PRESPARAMCHANGED); }
    // QPF_NOINHERIT limits the answer to a font set on this very window, so a font that merely
    // shines through from an owner doesn't count. The zeroed buffer makes "no font of its own"
    // come back as an empty string.
    std::string font(Window window) {
        char text[64] = {};
        queryPresParam(window, PRES_FONTNAMESIZE, QPF_NOINHERIT, sizeof text, text);
        return text;
    }
    std::uint32_t color(Window window, std::uint32_t type) {
        // Stays in place when the window has no such colour of its own. It has bits above the 24
        // of an RGB value, so it can't be mistaken for a colour these tests set.
        std::uint32_t value = 0xDEADBEEF;
        queryPresParam(window, type, QPF_NOINHERIT, 4, &value);
        return value;
    }
    // Desktop point inside the title strip above column `number`.
    Point stripPoint(std::uint16_t number) {
        Window list = column(control, number);
        WindowPos l = pos(list);
        WindowPos c = pos(control);
        // Window coordinates grow upwards, so l.y + l.cy is the top edge of the list and c.cy that
        // of the control; the strip lies between them. With a list from 0 to 170 in a control 200
        // high, y is 185.
        Point point{l.x + 4, (l.y + l.cy + c.cy) / 2};
        mapWindowPoints(control, WINDOW_DESKTOP, &point, 1);
        return point;
    }
};

TEST_F(FrameTest, ListFontChangeAtOneColumnReachesAllAndNotifiesOnce) {
    control = make3(STYLE_VISIBLE | LISTSTYLE_NOADJUSTPOS);
    // The length counts the terminating zero: ten characters and one.
    setPresParam(column(control, 3), PRES_FONTNAMESIZE, 11, "14.Courier");
    for (std::uint16_t k = 1; k <= 3; ++k) EXPECT_EQ(font(column(control, k)), "14.Courier") << k;
    // The notice names the column where the change was made; passing the font on to columns 1 and
    // 2 must not add notices of its own.
    EXPECT_RECORDED((std::vector<Notification>{{500, TABULAN_PRESPARAMCHANGED, kindParam(3, 1)}}), presNotices());
    TabulaInfo back;
    sendMessage(control, TABULA_QUERYINFO, paramFromPtr(&back), 0);
    EXPECT_STREQ(back.listFont, "14.Courier");
    // The titles and widths that TABULA_QUERYINFO hands out belong to the caller, who frees them;
    // the casts are needed because the record declares both pointers const.
    std::free(const_cast<char*>(back.titles));
    std::free(const_cast<std::int32_t*>(back.widths));
}

struct ColorCase {
    const char* name;
    // Extra style bits for the control, and whether columns 1 and 3 must take over a background
    // set on column 2.
    std::uint32_t style;
    bool spread;
};

class BackgroundChange : public FrameTest, public ::testing::WithParamInterface<ColorCase> {};

TEST_P(BackgroundChange, SpreadsUnlessColumnColours) {
    control = make3(STYLE_VISIBLE | GetParam().style);
    std::uint32_t red = 0xFF0000;
    setPresParam(column(control, 2), PRES_BACKGROUNDCOLOR, 4, &red);
    EXPECT_EQ(color(column(control, 2), PRES_BACKGROUNDCOLOR), red);
    for (std::uint16_t k : {1, 3}) {
        // Compares two truth values, so one line serves both cases: with spreading the column must
        // be red, without it any other answer passes, including the marker for no colour.
        EXPECT_EQ(color(column(control, k), PRES_BACKGROUNDCOLOR) == red, GetParam().spread) << k;
    }
    EXPECT_RECORDED((std::vector<Notification>{{500, TABULAN_PRESPARAMCHANGED, kindParam(2, 3)}}), presNotices());
    TabulaInfo back;
    sendMessage(control, TABULA_QUERYINFO, paramFromPtr(&back), 0);
    // The record takes the new colour even when the other columns don't.
    EXPECT_EQ(back.listBackColor, red);
    std::free(const_cast<char*>(back.titles));
    std::free(const_cast<std::int32_t*>(back.widths));
}

INSTANTIATE_TEST_SUITE_P(Styles, BackgroundChange,
                         ::testing::Values(ColorCase{"Shared", 0, true},
                                           ColorCase{"ColumnColors", TABULAS_COLUMNCOLORS, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(FrameTest, ForegroundChangeNotifiesKindTwo) {
    control = make3();
    std::uint32_t blue = 0x0000FF;
    setPresParam(column(control, 1), PRES_FOREGROUNDCOLOR, 4, &blue);
    EXPECT_EQ(color(column(control, 3), PRES_FOREGROUNDCOLOR), blue);
    EXPECT_RECORDED((std::vector<Notification>{{500, TABULAN_PRESPARAMCHANGED, kindParam(1, 2)}}), presNotices());
}

TEST_F(FrameTest, TitleFontChangeLaysOutAndNotifiesColumnZero) {
    control = make3(STYLE_VISIBLE | LISTSTYLE_NOADJUSTPOS);
    // A taller strip takes its height from the lists, so the list height shows whether the layout
    // was done again.
    std::int32_t before = pos(column(control, 1)).cy;
    EXPECT_TRUE(sendMessage(control, TABULA_SETTITLEFONT, paramFromPtr("24.Helvetica Bold"), 0));
    EXPECT_LT(pos(column(control, 1)).cy, before);
    EXPECT_RECORDED((std::vector<Notification>{{500, TABULAN_PRESPARAMCHANGED, kindParam(0, 1)}}), presNotices());
    // Drops the first notice, so that the last check counts just the one sent for removing the
    // font.
    received.clear(MSG_CONTROL);
    // A null font removes the strip's own one, and the lists must get back exactly the height they
    // had.
    sendMessage(control, TABULA_SETTITLEFONT, 0, 0);
    EXPECT_EQ(font(windowFromId(control, TABULA_FRAMEID)), "");
    EXPECT_EQ(pos(column(control, 1)).cy, before);
    EXPECT_RECORDED((std::vector<Notification>{{500, TABULAN_PRESPARAMCHANGED, kindParam(0, 1)}}), presNotices());
}

TEST_F(FrameTest, TitleColoursSetAndRemoved) {
    control = make3();
    Window frame = windowFromId(control, TABULA_FRAMEID);
    // Foreground comes first, background second, and the two notices are expected in that same
    // order.
    sendMessage(control, TABULA_SETTITLECOLORS, 0x000000, 0xFFFF00);
    EXPECT_EQ(color(frame, PRES_BACKGROUNDCOLOR), 0xFFFF00u);
    EXPECT_EQ(color(frame, PRES_FOREGROUNDCOLOR), 0u);
    EXPECT_RECORDED((std::vector<Notification>{{500, TABULAN_PRESPARAMCHANGED, kindParam(0, 2)},
                                        {500, TABULAN_PRESPARAMCHANGED, kindParam(0, 3)}}),
                   presNotices());
    // Title colours never reach the columns.
    EXPECT_EQ(color(column(control, 1), PRES_BACKGROUNDCOLOR), 0xDEADBEEFu);
    // Two equal values remove the colours; 5 itself is never set, which is why both queries must
    // leave the marker untouched.
    sendMessage(control, TABULA_SETTITLECOLORS, 5, 5);
    EXPECT_EQ(color(frame, PRES_BACKGROUNDCOLOR), 0xDEADBEEFu);
    EXPECT_EQ(color(frame, PRES_FOREGROUNDCOLOR), 0xDEADBEEFu);
    // Nothing inherited: the strip keeps what it painted with.
    TabulaInfo back;
    sendMessage(control, TABULA_QUERYINFO, paramFromPtr(&back), 0);
    EXPECT_EQ(back.titleBackColor, 0xFFFF00u);
    std::free(const_cast<char*>(back.titles));
    std::free(const_cast<std::int32_t*>(back.widths));
}

TEST_F(FrameTest, ListColoursAndFontByMessage) {
    control = make3();
    sendMessage(control, TABULA_SETLISTCOLORS, 0x000000, 0x80FFFF);
    for (std::uint16_t k = 1; k <= 3; ++k) EXPECT_EQ(color(column(control, k), PRES_BACKGROUNDCOLOR), 0x80FFFFu);
    sendMessage(control, TABULA_SETLISTFONT, paramFromPtr("8.Helv"), 0);
    for (std::uint16_t k = 1; k <= 3; ++k) EXPECT_EQ(font(column(control, k)), "8.Helv");
    // Removing the colours reads them again from the owners; with none
    // there the stored colour stays on every column.
    sendMessage(control, TABULA_SETLISTCOLORS, 7, 7);
    for (std::uint16_t k = 1; k <= 3; ++k) EXPECT_EQ(color(column(control, k), PRES_BACKGROUNDCOLOR), 0x80FFFFu);
    std::uint32_t ownerColor = 0x112233;
    setPresParam(owner, PRES_BACKGROUNDCOLOR, 4, &ownerColor);
    // The owner's new colour is picked up by sending the equal pair again, which drops the
    // columns' colours and reads them anew.
    sendMessage(control, TABULA_SETLISTCOLORS, 7, 7);
    for (std::uint16_t k = 1; k <= 3; ++k) EXPECT_EQ(color(column(control, k), PRES_BACKGROUNDCOLOR), ownerColor);
}

TEST_F(FrameTest, StripPaintsTitleColoursAndFontsWithCreationColours) {
    TabulaInfo record = info(2, "Component!Installed");
    std::strcpy(record.titleFont, "10.Helvetica Bold Italic");
    record.titleBackColor = 0xFFFF00;
    record.listBackColor = 0x80FFFF;
    std::int32_t w[] = {3, 1};
    // The record only points at the array, so `w` has to live until the control is made.
    record.widths = w;
    control = make(STYLE_VISIBLE | TABULAS_NOSEPARATORS, record, 400, 200);
    automation::processUntilIdle();
    Point strip = stripPoint(1);
    EXPECT_EQ(automation::readPixel(strip.x, strip.y), 0xFFFF00u);
    // Many repaints later the strip is still yellow.
    for (int i = 0; i < 200; ++i) {
        invalidateRect(control, nullptr, true);
        // Painting within each turn matters: left pending, the 200 invalidations would merge into
        // one repaint.
        automation::processUntilIdle();
    }
    EXPECT_EQ(automation::readPixel(strip.x, strip.y), 0xFFFF00u);
    // A column list is pale cyan.
    WindowPos l = pos(column(control, 2));
    // No rows were inserted, so a point near the lower left corner shows bare list background.
    Point inList{l.x + 5, l.y + 5};
    mapWindowPoints(control, WINDOW_DESKTOP, &inList, 1);
    EXPECT_EQ(automation::readPixel(inList.x, inList.y), 0x80FFFFu);
    // No separators: a dividing line at the left edge of column 2's list box.
    Point line{l.x, (l.y + l.cy + pos(control).cy) / 2};
    mapWindowPoints(control, WINDOW_DESKTOP, &line, 1);
    EXPECT_EQ(automation::readPixel(line.x, line.y), querySysColor(SYSCOLOR_WINDOWFRAME));
    // Fonts and colours given at creation are no changes, and neither they nor the repaints tell
    // the owner anything.
    EXPECT_RECORDED(std::vector<Notification>{}, notices());
}

TEST_F(FrameTest, EqualTitleColoursPaintInSystemColours) {
    control = make3(STYLE_VISIBLE, 300, 200);
    automation::processUntilIdle();
    Point strip = stripPoint(1);
    EXPECT_EQ(automation::readPixel(strip.x, strip.y), querySysColor(SYSCOLOR_WINDOW));
}

TEST_F(FrameTest, ColorIndexAddsOneEntryPerCall) {
    control = make3();
    PresSpace ps = getPS(windowFromId(control, TABULA_FRAMEID));
    std::int32_t data[4] = {};
    queryColorData(ps, 4, data);
    Color first = TabulaColorIndex(ps, 0x123456);
    Color second = TabulaColorIndex(ps, 0x654321);
    // New entries go right after the highest index in use: if that is 15, the two calls answer 16
    // and 17. All queries use the same presentation space, whose colour table is the one being
    // extended.
    EXPECT_EQ(first, data[QCD_HIINDEX] + 1);
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(queryRGBColor(ps, first), 0x123456u);
    EXPECT_EQ(queryRGBColor(ps, second), 0x654321u);
    releasePS(ps);
}

TEST_F(FrameTest, ClickOnTheStripFocusesTheLastColumnAndSelectsNothing) {
    control = make3(STYLE_VISIBLE, 300, 200);
    insert(control, "a!b!c");
    // Column 2 gets the focus and loses it to the owner, so the control has to remember it. The
    // click then lands above column 3, which tells the remembered column from the one under the
    // pointer.
    setFocus(column(control, 2));
    setFocus(owner);
    Point strip = stripPoint(3);
    automation::click(1, strip.x, strip.y);
    EXPECT_EQ(queryFocus(), column(control, 2));
    EXPECT_TRUE(selected(column(control, 1)).empty());
}

TEST_F(FrameTest, SetTitlesReplacesTitlesAndMissingFieldsAreEmpty) {
    control = make3();
    sendMessage(control, TABULA_SETTITLES, paramFromPtr("One!Two"), 0);
    TabulaInfo back;
    sendMessage(control, TABULA_QUERYINFO, paramFromPtr(&back), 0);
    // Two fields for three columns: the third title becomes empty, which leaves a separator at the
    // end.
    EXPECT_STREQ(back.titles, "One!Two!");
    std::free(const_cast<char*>(back.titles));
    std::free(const_cast<std::int32_t*>(back.widths));
    // A null text is refused with 0.
    EXPECT_EQ(sendMessage(control, TABULA_SETTITLES, 0, 0), 0u);
}

}  // namespace
