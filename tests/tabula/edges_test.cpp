// The control as it shows on the screen: every pixel of its rectangle
// painted, only the last column's vertical scroll bar in view or under the
// pointer, and nothing left over from an earlier state after separator
// moves, resizes and font changes.
#include "tabula_fixture.h"

#include <deque>

using namespace vireo;
using tabulatest::TabulaTest;

namespace {

constexpr std::uint32_t kGarbage = 0xFF00FF;  // what automation::repaintAll wipes the screen with

struct StyleCase {
    const char* name;
    std::uint32_t style;
};

void PrintTo(const StyleCase& c, std::ostream* os) { *os << c.name; }

const StyleCase kStyles[] = {
    {"Plain", 0},
    {"HorizontalScrollBars", LISTSTYLE_HORZSCROLL},
    {"NoSeparators", TABULAS_NOSEPARATORS},
    {"NoAdjustPos", LISTSTYLE_NOADJUSTPOS},
    {"NoSeparatorsNoAdjustPos", TABULAS_NOSEPARATORS | LISTSTYLE_NOADJUSTPOS},
};

class EdgesTest : public TabulaTest {
public:
    Window control;

    void makeFilled(std::uint32_t style, std::int32_t cx = 300, std::int32_t cy = 200) {
        control = make3(STYLE_VISIBLE | style, cx, cy);
        fill(control);
    }
    static void fill(Window c) {
        for (int i = 0; i < 30; ++i) {
            std::string n = std::to_string(i);
            std::string row = "Row " + n + " with a long title!Author " + n + " et al.!Publisher " + n;
            insert(c, row.c_str());
        }
        automation::processUntilIdle();
    }

    Rect onDesktop(Window window) {
        WindowPos p = pos(window);
        Rect r{0, 0, p.cx, p.cy};
        mapWindowRect(window, WINDOW_DESKTOP, &r);
        return r;
    }
    static std::vector<std::uint32_t> pixels(const Rect& r) {
        std::vector<std::uint32_t> out;
        for (std::int32_t y = r.bottom; y < r.top; ++y)
            for (std::int32_t x = r.left; x < r.right; ++x) out.push_back(automation::readPixel(x, y));
        return out;
    }
    // Wipes the screen and lets every window paint itself anew.
    void smearAndRepaint() { automation::repaintAll(); }
    // The pixels of the control now, and after everything was invalidated
    // and painted again: equal when nothing stale is left on the screen.
    void expectSameAsRepainted(const char* after) {
        Rect r = onDesktop(control);
        std::vector<std::uint32_t> now = pixels(r);
        smearAndRepaint();
        std::vector<std::uint32_t> fresh = pixels(r);
        ASSERT_EQ(now.size(), fresh.size());
        std::size_t first = 0;
        while (first < now.size() && now[first] == fresh[first]) ++first;
        std::int32_t width = r.right - r.left;
        EXPECT_EQ(first, now.size()) << "after " << after << ": stale pixel at control (" << first % width << ", "
                                     << first / width << "): " << std::hex << now[first] << " instead of "
                                     << fresh[first];
    }
    Window separator(int index) {
        std::vector<Window> found;
        for (Window child = queryWindow(control, REL_TOP); child; child = queryWindow(child, REL_NEXT)) {
            char name[32] = {};
            queryClassName(child, sizeof name, name);
            if (std::strcmp(name, "TabulaSep") == 0) found.push_back(child);
        }
        std::sort(found.begin(), found.end(), [](Window a, Window b) { return pos(a).x < pos(b).x; });
        return found.at(index);
    }
    void dragSeparator(int index, std::int32_t dx) {
        Rect r = onDesktop(separator(index));
        Point from{(r.left + r.right) / 2, (r.bottom + r.top) / 2};
        automation::movePointer(from.x, from.y);
        steps.push_back([=] { automation::movePointer(from.x + dx / 2, from.y); });
        steps.push_back([=] { automation::movePointer(from.x + dx, from.y); });
        steps.push_back([] { automation::releaseButton(1); });
        automation::pressButton(1);
        automation::processUntilIdle();
    }
    static bool isVerticalScrollBar(Window window) {
        char name[32] = {};
        queryClassName(window, sizeof name, name);
        WindowPos p = pos(window);
        return std::strcmp(name, CLASS_SCROLLBAR) == 0 && p.cy > p.cx;
    }
};

class EdgeStyles : public EdgesTest, public ::testing::WithParamInterface<StyleCase> {};

// The columns' list boxes reach under their right-hand neighbours, where
// their vertical scroll bars are. None of it may be seen or clicked but the
// last column's bar at the control's right edge.
TEST_P(EdgeStyles, HiddenScrollBarsCanBeNeitherSeenNorHit) {
    makeFilled(GetParam().style);
    sendMessage(control, LIST_SETTOPINDEX, 10, 0);
    automation::processUntilIdle();
    Window last = column(control, 3);
    Rect c = onDesktop(control);
    Rect lastBar = onDesktop(windowFromId(last, 0x7FF1));
    std::uint32_t barColour = querySysColor(SYSCOLOR_SCROLLBAR);
    WindowPos list = pos(column(control, 1));
    for (std::int32_t y : {c.bottom + list.y + list.cy / 3, c.bottom + list.y + list.cy / 2}) {
        for (std::int32_t x = c.left; x < lastBar.left; ++x) {
            Window hit = windowFromPoint(WINDOW_DESKTOP, Point{x, y}, true);
            ASSERT_FALSE(isVerticalScrollBar(hit)) << "a hidden scroll bar is under the pointer at x " << x - c.left;
            ASSERT_NE(automation::readPixel(x, y), barColour) << "a hidden scroll bar shows at x " << x - c.left;
        }
    }
    // Clicking where the slivers used to be selects rows; nothing scrolls.
    for (int k = 1; k <= 2; ++k) {
        WindowPos next = pos(column(control, static_cast<std::uint16_t>(k + 1)));
        for (std::int32_t x = next.x - 6; x < next.x; ++x) {
            automation::click(1, c.left + x, c.bottom + list.y + list.cy / 2);
            ASSERT_EQ(sendMessage(control, LIST_QUERYTOPINDEX, 0, 0), 10u) << "column " << k << ", x " << x;
        }
    }
}

// Margins the layout leaves beside and under the lists are painted too:
// nothing that was on the screen before shows through.
TEST_P(EdgeStyles, EveryPixelOfTheControlIsPainted) {
    makeFilled(GetParam().style);
    smearAndRepaint();
    Rect c = onDesktop(control);
    for (std::int32_t y = c.bottom; y < c.top; ++y)
        for (std::int32_t x = c.left; x < c.right; ++x)
            ASSERT_NE(automation::readPixel(x, y), kGarbage)
                << "unpainted at control (" << x - c.left << ", " << y - c.bottom << ")";
}

// A column scrolled sideways and then widened (here with the whole
// control, as when its dialog is maximised) until its text fits shows
// its text from the start again, exactly as a column that was never
// scrolled: its horizontal position follows the new, shorter range.
TEST_F(EdgesTest, AWidenedColumnShowsItsTextFromTheStart) {
    makeFilled(LISTSTYLE_HORZSCROLL, 300, 180);
    Window scrolled = control;
    const std::int32_t weights[] = {2, 1, 1};
    TabulaInfo record = info(3, "Title!Author!Publisher", weights);
    Window untouched = TabulaCreateWindow(owner, owner, STYLE_VISIBLE | LISTSTYLE_HORZSCROLL, 10, 200, 300, 180,
                                          WINDOW_TOP, 501, &record);
    fill(untouched);
    Window author = column(scrolled, 2);
    Window bar = windowFromId(author, 0x7FF2);
    auto end = static_cast<std::uint16_t>(hiShort(sendMessage(bar, SCROLL_QUERYRANGE, 0, 0)));
    ASSERT_GT(end, 0);
    sendMessage(author, MSG_HSCROLL, 0, makeParam(end, SB_SLIDERPOSITION));
    automation::processUntilIdle();

    for (Window c : {scrolled, untouched}) setWindowPos(c, WINDOW_TOP, 0, 0, 580, 180, POS_SIZE);
    automation::processUntilIdle();
    ASSERT_EQ(pos(column(scrolled, 2)).cx, pos(column(untouched, 2)).cx);
    EXPECT_EQ(hiShort(sendMessage(bar, SCROLL_QUERYRANGE, 0, 0)), 0) << "everything fits now";
    Rect a = onDesktop(column(scrolled, 2)), b = onDesktop(column(untouched, 2));
    EXPECT_TRUE(pixels(a) == pixels(b)) << "the widened column still shows its text cut on the left";
}

INSTANTIATE_TEST_SUITE_P(Styles, EdgeStyles, ::testing::ValuesIn(kStyles),
                         [](const auto& param) { return std::string(param.param.name); });

struct ChangeCase {
    const char* name;
    std::uint32_t style;
    std::function<void(EdgesTest&)> change;
};

void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class AfterChanges : public EdgesTest, public ::testing::WithParamInterface<ChangeCase> {};

// After each change the control looks exactly as it does when it is painted
// anew at the same size and state.
TEST_P(AfterChanges, TheControlLooksFreshlyPainted) {
    makeFilled(GetParam().style);
    GetParam().change(*this);
    automation::processUntilIdle();
    expectSameAsRepainted(GetParam().name);
}

void resizeTo(EdgesTest& t, std::int32_t cx, std::int32_t cy) {
    setWindowPos(t.control, WINDOW_TOP, 0, 0, cx, cy, POS_SIZE);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, AfterChanges,
    ::testing::Values(
        ChangeCase{"SeparatorDraggedRight", LISTSTYLE_HORZSCROLL, [](EdgesTest& t) { t.dragSeparator(0, 40); }},
        ChangeCase{"SeparatorDraggedLeft", 0, [](EdgesTest& t) { t.dragSeparator(1, -30); }},
        ChangeCase{"Wider", LISTSTYLE_HORZSCROLL, [](EdgesTest& t) { resizeTo(t, 420, 200); }},
        ChangeCase{"Narrower", LISTSTYLE_HORZSCROLL, [](EdgesTest& t) { resizeTo(t, 180, 200); }},
        ChangeCase{"LowerThenHigher", 0,
                   [](EdgesTest& t) {
                       resizeTo(t, 300, 120);
                       automation::processUntilIdle();
                       resizeTo(t, 300, 260);
                   }},
        ChangeCase{"NoSeparatorsWider", TABULAS_NOSEPARATORS, [](EdgesTest& t) { resizeTo(t, 400, 240); }},
        ChangeCase{"LargerTitleFont", 0,
                   [](EdgesTest& t) { sendMessage(t.control, TABULA_SETTITLEFONT, paramFromPtr("14.Sans"), 0); }},
        ChangeCase{"SmallerListFont", 0,
                   [](EdgesTest& t) { sendMessage(t.control, TABULA_SETLISTFONT, paramFromPtr("6.Sans"), 0); }}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
