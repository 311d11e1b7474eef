// The colour schemes: the dark set readable (text against every background
// it is drawn on), a switch a display asks for reaching every window and
// every standard control, the multi-column control's title strip following
// when it shows the system's colours and keeping colours an owner gave it,
// and the same for a display asking for another scale.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>

#include "display_fixture.h"
#include "tabula.h"

namespace vireo::test {
namespace {

// The contrast ratio of two colours (1 to 21), as accessibility guidelines define it.
double contrast(std::uint32_t a, std::uint32_t b) {
    auto luminance = [](std::uint32_t rgb) {
        auto channel = [](std::uint32_t c) {
            const double v = c / 255.0;
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel((rgb >> 16) & 0xFF) + 0.7152 * channel((rgb >> 8) & 0xFF) + 0.0722 * channel(rgb & 0xFF);
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

class SchemeTest : public DisplayTest {};

TEST_F(SchemeTest, DarkTextIsReadableOnEveryBackgroundItIsDrawnOn) {
    start(4, 640, 480, automation::ColorScheme::Dark);
    EXPECT_EQ(automation::colorScheme(), automation::ColorScheme::Dark);
    // Which text colour the controls draw on which background: body text
    // needs 4.5:1, disabled text and frames 3:1.
    const struct {
        int text, background;
        double least;
    } pairs[] = {
        {SYSCOLOR_WINDOWTEXT, SYSCOLOR_WINDOW, 4.5},           {SYSCOLOR_WINDOWTEXT, SYSCOLOR_DIALOGBACKGROUND, 4.5},
        {SYSCOLOR_WINDOWTEXT, SYSCOLOR_BUTTONMIDDLE, 4.5},     {SYSCOLOR_WINDOWTEXT, SYSCOLOR_ENTRYFIELD, 4.5},
        {SYSCOLOR_WINDOWTEXT, SYSCOLOR_SCROLLBAR, 4.5},        {SYSCOLOR_HILITEFOREGROUND, SYSCOLOR_HILITEBACKGROUND, 4.5},
        {SYSCOLOR_MENUTEXT, SYSCOLOR_MENU, 4.5},               {SYSCOLOR_MENUHILITE, SYSCOLOR_MENUHILITEBGND, 4.5},
        {SYSCOLOR_ACTIVETITLETEXT, SYSCOLOR_ACTIVETITLE, 4.5}, {SYSCOLOR_INACTIVETITLETEXT, SYSCOLOR_INACTIVETITLE, 4.5},
        {SYSCOLOR_DISABLEDTEXT, SYSCOLOR_WINDOW, 3.0},         {SYSCOLOR_DISABLEDTEXT, SYSCOLOR_DIALOGBACKGROUND, 3.0},
        {SYSCOLOR_DISABLEDTEXT, SYSCOLOR_BUTTONMIDDLE, 3.0},   {SYSCOLOR_DISABLEDTEXT, SYSCOLOR_ENTRYFIELD, 3.0},
        {SYSCOLOR_MENUDISABLEDTEXT, SYSCOLOR_MENU, 3.0},       {SYSCOLOR_WINDOWFRAME, SYSCOLOR_WINDOW, 3.0},
        {SYSCOLOR_WINDOWFRAME, SYSCOLOR_DIALOGBACKGROUND, 3.0}, {SYSCOLOR_BUTTONDEFAULT, SYSCOLOR_DIALOGBACKGROUND, 3.0},
    };
    for (const auto& p : pairs)
        EXPECT_GE(contrast(querySysColor(p.text), querySysColor(p.background)), p.least)
            << "system colour " << p.text << " on " << p.background;
    // A different set from the light one: every background is dark.
    for (int background : {SYSCOLOR_WINDOW, SYSCOLOR_DIALOGBACKGROUND, SYSCOLOR_MENU, SYSCOLOR_ENTRYFIELD})
        EXPECT_LT(contrast(querySysColor(background), 0x000000), 2.0) << background;
}

// Every message of the kind each window of the recording class received.
std::vector<Window>& colorChanges() {
    static std::vector<Window> windows;
    return windows;
}

MResult recordingProc(Window window, Message message, MParam param1, MParam param2) {
    if (message == MSG_SYSCOLORCHANGE) colorChanges().push_back(window);
    return defaultWindowProc(window, message, param1, param2);
}

// A strip with its own colours: white titles on dark red.
Window ownColoredGrid(Window parent) {
    TabulaInfo info;
    std::memset(&info, 0, sizeof info);
    info.size = TABULAINFO_SIZE;
    info.titles = "One!Two";
    info.columnCount = 2;
    info.delimiter = '!';
    info.titleBackColor = 0x800000;
    info.titleForeColor = 0xFFFFFF;
    return TabulaCreateWindow(parent, parent, STYLE_VISIBLE, 600, 300, 280, 120, WINDOW_TOP, 600, &info);
}

// A pixel of a title strip: inside its frame, just below the top line, away from the title.
std::uint32_t stripPixel(Window control) {
    Rect r{};
    detail::desktopRect(control, &r);
    return automation::readPixel(r.left + 3, r.top - 3);
}

TEST_F(SchemeTest, ASwitchTheDisplayAsksForReachesEveryWindowAndLeavesOwnColours) {
    startFollowingTheDisplay(900, 600);
    registerClass(app, "ColourRecorder", recordingProc, 0, 0);
    colorChanges().clear();
    const PresParamInit yellow[] = {{PRES_BACKGROUNDCOLOR, 0xFFFF00, nullptr}, {}};
    Window plain = createWindow(WINDOW_DESKTOP, "ColourRecorder", "", STYLE_VISIBLE, 600, 450, 100, 60, Window{},
                                WINDOW_TOP, 1, nullptr, nullptr);
    Window child = createWindow(plain, "ColourRecorder", "", STYLE_VISIBLE, 5, 5, 20, 20, Window{}, WINDOW_TOP, 2,
                                nullptr, nullptr);
    Window own = createWindow(WINDOW_DESKTOP, "ColourRecorder", "", STYLE_VISIBLE, 720, 450, 100, 60, Window{},
                              WINDOW_TOP, 3, nullptr, yellow);
    openBookgrid();
    Window grid = windowFromId(dialog, ID_TABULA);
    Window owned = ownColoredGrid(WINDOW_DESKTOP);
    automation::processUntilIdle();
    EXPECT_EQ(stripPixel(grid), 0xFFFFFFu);
    EXPECT_EQ(stripPixel(owned), 0x800000u);

    detail::displayAskedForScheme(true);
    automation::processUntilIdle();
    EXPECT_EQ(automation::colorScheme(), automation::ColorScheme::Dark);
    EXPECT_EQ(std::set<Window>(colorChanges().begin(), colorChanges().end()), (std::set<Window>{plain, child, own}));
    const auto at = [](Window w) { return std::find(colorChanges().begin(), colorChanges().end(), w); };
    EXPECT_LT(at(plain), at(child));  // parents before their children
    // Everything is painted again: the screen is what a screen painted from scratch shows.
    const Screen switched = Screen::now();
    automation::repaintAll();
    EXPECT_EQ(Screen::now().rgb, switched.rgb);
    EXPECT_EQ(automation::readPixel(610, 500), querySysColor(SYSCOLOR_WINDOW));
    EXPECT_NE(querySysColor(SYSCOLOR_WINDOW), 0xFFFFFFu);
    EXPECT_EQ(automation::readPixel(730, 500), 0xFFFF00u);  // a colour of the program's own
    EXPECT_EQ(stripPixel(grid), querySysColor(SYSCOLOR_WINDOW));  // the system's strip follows
    EXPECT_EQ(stripPixel(owned), 0x800000u);                     // the owner's stays
    TabulaInfo info;
    std::memset(&info, 0, sizeof info);
    sendMessage(grid, TABULA_QUERYINFO, paramFromPtr(&info), 0);
    EXPECT_EQ(info.titleBackColor, querySysColor(SYSCOLOR_WINDOW));
    EXPECT_EQ(info.titleForeColor, querySysColor(SYSCOLOR_WINDOWTEXT));
    std::free(const_cast<char*>(info.titles));
    std::free(const_cast<std::int32_t*>(info.widths));

    // Back to light: the same way back.
    detail::displayAskedForScheme(false);
    automation::processUntilIdle();
    EXPECT_EQ(stripPixel(grid), 0xFFFFFFu);
    EXPECT_EQ(automation::readPixel(610, 500), 0xFFFFFFu);
}

TEST_F(SchemeTest, AFixedSchemeIsNotChangedByTheDisplay) {
    start(4, 300, 200, automation::ColorScheme::Light);
    detail::displayAskedForScheme(true);
    automation::processUntilIdle();
    EXPECT_EQ(automation::colorScheme(), automation::ColorScheme::Light);
    EXPECT_NE(automation::dumpWindowTree().find("\"scheme\":\"light\""), std::string::npos);
}

TEST_F(SchemeTest, AScaleTheDisplayAsksForRedrawsEverythingInTheSameUnits) {
    startFollowingTheDisplay(600, 320);
    openBookgrid();
    const Rect before = desktopRectOf(column(2));
    Pointer sizing = querySysPointer(POINTER_SIZEWE);
    setPointer(sizing);
    detail::displayAskedForScale(8);
    automation::processUntilIdle();
    EXPECT_DOUBLE_EQ(automation::displayScale(), 2.0);
    EXPECT_EQ(detail::framebuffer().width, 1200);
    EXPECT_EQ(detail::framebuffer().height, 640);
    const Rect after = desktopRectOf(column(2));
    EXPECT_TRUE(after.left == before.left && after.bottom == before.bottom && after.right == before.right &&
                after.top == before.top);
    const Screen rescaled = Screen::now();
    automation::repaintAll();
    EXPECT_EQ(Screen::now().rgb, rescaled.rgb);
    EXPECT_EQ(queryPointer(), sizing);
    EXPECT_EQ(detail::devicePointerImage(sizing)->width, 64);

    // A fixed scale stays.
    start(6, 300, 200);
    detail::displayAskedForScale(8);
    EXPECT_DOUBLE_EQ(automation::displayScale(), 1.5);
}

}  // namespace
}  // namespace vireo::test
