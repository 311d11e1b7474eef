// Tooltips for cut text, on the virtual clock: the pointer resting on a cell
// whose text does not fit shows the whole text after the hover delay, and
// nothing shows for text that fits; the tooltip goes on a move off the row,
// a click, a key, the wheel or a scroll, and leaves nothing behind on the
// screen. The tooltip class on its own, as a program uses it.
#include <functional>

#include "access_fixture.h"

namespace vireo::test {
namespace {

constexpr int kCutRow = 3;  // "Ida Marsh, Leo Park, Kai Stone, Eva Holm": longer than the Author column
constexpr int kFitRow = 0;  // "Anna Kessler"

// The visible tooltip window, or null.
Window shownTooltip() {
    for (Window w = queryWindow(WINDOW_DESKTOP, REL_TOP); w; w = queryWindow(w, REL_NEXT)) {
        char name[32] = {};
        queryClassName(w, sizeof name, name);
        if (std::string(name) == CLASS_TOOLTIP && isWindowVisible(w)) return w;
    }
    return Window{};
}

// The text of the visible tooltip, or empty when none shows.
std::string shownTooltipText() {
    char text[256] = {};
    if (Window tip = shownTooltip()) queryWindowText(tip, sizeof text, text);
    return text;
}

std::vector<std::uint32_t> screen() {
    std::vector<std::uint32_t> out;
    for (std::int32_t y = 0; y < 768; ++y)
        for (std::int32_t x = 0; x < 1024; ++x) out.push_back(automation::readPixel(x, y));
    return out;
}

// Nothing of the tooltip stays: the screen equals itself painted from scratch.
void expectScreenAsPaintedAnew() {
    automation::processUntilIdle();
    const std::vector<std::uint32_t> before = screen();
    automation::repaintAll();
    EXPECT_TRUE(before == screen()) << "something stale stayed on the screen";
}

class TooltipTest : public BookgridTest {
public:
    std::int32_t delay() const { return querySysValue(SYS_TOOLTIPDELAY); }
    Point cell(int row, std::int32_t across = 20) const { return rowPoint(column(2), row, across); }
    // Rests on the cut cell until its tooltip shows.
    Window restOnCutCell() {
        const Point at = cell(kCutRow);
        automation::movePointer(at.x, at.y);
        automation::advanceClock(static_cast<std::uint32_t>(delay()));
        return shownTooltip();
    }
};

TEST_F(TooltipTest, ACutCellShowsItsWholeTextAfterTheDelayBesideIt) {
    const Point at = cell(kCutRow);
    automation::movePointer(at.x, at.y);
    automation::advanceClock(static_cast<std::uint32_t>(delay() - 1));
    EXPECT_FALSE(shownTooltip()) << "shown before the delay";
    automation::advanceClock(1);
    const std::string text = shownTooltipText();
    EXPECT_EQ(text, "Ida Marsh, Leo Park, Kai Stone, Eva Holm");
    Window tip = shownTooltip();
    ASSERT_TRUE(tip);
    // Just below the row, from the column's left edge, wider than the column.
    WindowPos tipPos, columnPos;
    queryWindowPos(tip, &tipPos);
    Rect columnRect;
    queryWindowRect(column(2), &columnRect);
    mapWindowRect(column(2), WINDOW_DESKTOP, &columnRect);
    queryWindowPos(column(2), &columnPos);
    EXPECT_LE(tipPos.y + tipPos.cy, at.y);
    EXPECT_GE(tipPos.y + tipPos.cy, at.y - 20);
    EXPECT_NEAR(tipPos.x, columnRect.left, 2);
    EXPECT_GT(tipPos.cx, columnPos.cx - querySysValue(SYS_CXVSCROLL));
    // In the tooltip colours, and read as a tooltip.
    EXPECT_EQ(automation::readPixel(tipPos.x + tipPos.cx - 3, tipPos.y + tipPos.cy / 2), querySysColor(SYSCOLOR_TOOLTIP));
    AccessNode n;
    ASSERT_TRUE(queryAccessNode(tip, ACCESS_SELF, ACCESS_SELF, &n));
    EXPECT_EQ(n.role, ROLE_TOOLTIP);
    EXPECT_EQ(n.name, text);
    // The focus and the active window stay where they were.
    EXPECT_EQ(queryActiveWindow(), dialog);
    EXPECT_EQ(queryWindow(queryFocus(), REL_PARENT), control);
    // Moving on the same row keeps it.
    automation::movePointer(at.x + 15, at.y);
    EXPECT_EQ(shownTooltip(), tip);
}

TEST_F(TooltipTest, TextThatFitsShowsNoTooltip) {
    const Point at = cell(kFitRow);
    automation::movePointer(at.x, at.y);
    automation::advanceClock(static_cast<std::uint32_t>(delay() * 3));
    EXPECT_FALSE(shownTooltip());
    // Nor does the border above the rows, or the title strip.
    Rect r;
    queryWindowRect(control, &r);
    Point top{r.right / 2, r.top - 2};
    mapWindowPoints(control, WINDOW_DESKTOP, &top, 1);
    automation::movePointer(top.x, top.y);
    automation::advanceClock(static_cast<std::uint32_t>(delay() * 3));
    EXPECT_FALSE(shownTooltip());
}

TEST_F(TooltipTest, TheDelayIsTheSystemValue) {
    automation::setSysValue(SYS_TOOLTIPDELAY, 1500);
    const Point at = cell(kCutRow);
    automation::movePointer(at.x, at.y);
    automation::advanceClock(1499);
    EXPECT_FALSE(shownTooltip());
    automation::advanceClock(1);
    EXPECT_TRUE(shownTooltip());
}

TEST_F(TooltipTest, ThePointerMustRestForTheWholeDelay) {
    const Point at = cell(kCutRow);
    automation::movePointer(at.x, at.y);
    automation::advanceClock(static_cast<std::uint32_t>(delay() - 10));
    automation::movePointer(at.x + 4, at.y);  // still there, but not resting
    automation::advanceClock(20);
    EXPECT_FALSE(shownTooltip());
    automation::advanceClock(static_cast<std::uint32_t>(delay()));
    EXPECT_TRUE(shownTooltip());
}

struct Dismissal {
    const char* name;
    std::function<void(TooltipTest&)> act;
};

class TooltipGoes : public TooltipTest, public ::testing::WithParamInterface<Dismissal> {};

TEST_P(TooltipGoes, AndLeavesTheScreenAsPaintedAnew) {
    ASSERT_TRUE(restOnCutCell());
    GetParam().act(*this);
    EXPECT_FALSE(shownTooltip());
    expectScreenAsPaintedAnew();
}

const Dismissal dismissals[] = {
    {"MoveToTheNextRow", [](TooltipTest& t) { const Point p = t.cell(kCutRow + 1); automation::movePointer(p.x, p.y); }},
    {"MoveToAnotherColumn",
     [](TooltipTest& t) { const Point p = rowPoint(t.column(1), kCutRow); automation::movePointer(p.x, p.y); }},
    {"MoveOutOfTheControl", [](TooltipTest&) { automation::movePointer(5, 5); }},
    {"Click", [](TooltipTest& t) { const Point p = t.cell(kCutRow); automation::click(1, p.x, p.y); }},
    {"Key", [](TooltipTest&) { automation::key(KEY_DOWN); }},
    {"Wheel", [](TooltipTest&) { automation::wheel(-1); }},
    {"ScrolledSideways", [](TooltipTest& t) { sendMessage(t.column(2), MSG_HSCROLL, 0x7FF2, makeParam(std::uint16_t{0}, SB_LINERIGHT)); }},
    {"RowsChanged", [](TooltipTest& t) { sendMessage(t.control, LIST_DELETEITEM, lowParam(0), 0); }},
    {"DialogHidden", [](TooltipTest& t) { showWindow(t.dialog, false); }},
    {"ControlDestroyed", [](TooltipTest& t) { destroyWindow(t.control); }},
};

INSTANTIATE_TEST_SUITE_P(Tooltip, TooltipGoes, ::testing::ValuesIn(dismissals),
                         [](const auto& info) { return std::string(info.param.name); });

// A click, a key or the wheel sends the tooltip away until the pointer
// moves again: resting on after them shows nothing.
TEST_F(TooltipTest, AfterAClickItStaysAwayUntilThePointerMoves) {
    ASSERT_TRUE(restOnCutCell());
    const Point at = cell(kCutRow);
    automation::click(1, at.x, at.y);
    automation::advanceClock(static_cast<std::uint32_t>(delay() * 3));
    EXPECT_FALSE(shownTooltip());
    automation::key(KEY_UP);
    automation::advanceClock(static_cast<std::uint32_t>(delay() * 3));
    EXPECT_FALSE(shownTooltip());
    automation::movePointer(at.x + 3, at.y);
    automation::advanceClock(static_cast<std::uint32_t>(delay()));
    EXPECT_TRUE(shownTooltip());
}

// Row 4 is cut too: moving there shows its own tooltip after the delay.
TEST_F(TooltipTest, TheNextCutRowGetsItsOwnTooltip) {
    ASSERT_TRUE(restOnCutCell());
    const Point next = cell(kCutRow + 1);
    automation::movePointer(next.x, next.y);
    EXPECT_FALSE(shownTooltip());
    automation::advanceClock(static_cast<std::uint32_t>(delay()));
    EXPECT_EQ(shownTooltipText(), fields(kCutRow + 1)[1]);
}

// No tooltip while a button is held (a drag or a selection gesture).
TEST_F(TooltipTest, NoneWhileAButtonIsHeld) {
    const Point at = cell(kCutRow);
    automation::movePointer(at.x, at.y);
    automation::pressButton(1);
    automation::movePointer(at.x + 2, at.y);
    automation::advanceClock(static_cast<std::uint32_t>(delay() * 2));
    EXPECT_FALSE(shownTooltip());
    automation::releaseButton(1);
}

// A plain list box scrolled sideways shows a row's text cut on the left.
TEST_F(AccessTest, AListRowScrolledSidewaysShowsItsTooltip) {
    Window list = createWindow(dialog, CLASS_LISTBOX, "", STYLE_VISIBLE | LISTSTYLE_HORZSCROLL, 300, 20, 120, 120,
                               dialog, WINDOW_TOP, 60, nullptr, nullptr);
    sendMessage(list, LIST_INSERTITEM, lowParam(LIST_END), paramFromPtr("Short"));
    sendMessage(list, LIST_INSERTITEM, lowParam(LIST_END), paramFromPtr("A rather long line that is cut on the right"));
    automation::processUntilIdle();
    const Point shortRow = rowPoint(list, 0), longRow = rowPoint(list, 1);
    automation::movePointer(shortRow.x, shortRow.y);
    automation::advanceClock(1000);
    EXPECT_FALSE(shownTooltip());
    // Scrolled to the right, the short row's start is cut too.
    sendMessage(list, MSG_HSCROLL, 0x7FF2, makeParam(std::uint16_t{0}, SB_LINERIGHT));
    automation::movePointer(shortRow.x + 1, shortRow.y);
    automation::advanceClock(1000);
    EXPECT_EQ(shownTooltipText(), "Short");
    automation::movePointer(longRow.x, longRow.y);
    EXPECT_FALSE(shownTooltip());
    automation::advanceClock(1000);
    EXPECT_EQ(shownTooltipText(), "A rather long line that is cut on the right");
}

// The class on its own: a program shows it beside a rectangle of its own.
TEST_F(AccessTest, AProgramShowsATooltipOfItsOwn) {
    Window tip = createWindow(WINDOW_DESKTOP, CLASS_TOOLTIP, "Saved", 0, 0, 0, 0, 0, dialog, WINDOW_TOP, 0, nullptr,
                              nullptr);
    ASSERT_TRUE(tip);
    EXPECT_EQ(sendMessage(tip, TOOLTIP_SHOWAT, 0, 0), 0u) << "no rectangle";
    EXPECT_FALSE(isWindowVisible(tip));
    const Rect beside{1000, 3, 1020, 20};  // near the right and bottom edges
    EXPECT_EQ(sendMessage(tip, TOOLTIP_SHOWAT, paramFromPtr(&beside), 0), 1u);
    WindowPos pos;
    queryWindowPos(tip, &pos);
    EXPECT_TRUE(isWindowVisible(tip));
    EXPECT_LE(pos.x + pos.cx, 1024) << "kept on the desktop";
    EXPECT_EQ(pos.y, beside.top) << "no room below: above the rectangle";
    // The pointer passes through it to the window below.
    EXPECT_NE(windowFromPoint(WINDOW_DESKTOP, Point{pos.x + 2, pos.y + 2}), tip);
    // Its own colours come from the system colours, restyled there.
    automation::setSysColor(SYSCOLOR_TOOLTIP, 0x202830);
    invalidateRect(tip, nullptr, false);
    automation::processUntilIdle();
    EXPECT_EQ(automation::readPixel(pos.x + pos.cx - 3, pos.y + pos.cy / 2), 0x202830u);
    sendMessage(tip, TOOLTIP_HIDE, 0, 0);
    EXPECT_FALSE(isWindowVisible(tip));
    expectScreenAsPaintedAnew();
}

}  // namespace
}  // namespace vireo::test
