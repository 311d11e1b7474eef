// Column layout: the sizing methods, placement of the children and the
// owner-sizing notification.
#include <cstdlib>

#include "tabula_fixture.h"

using namespace vireo;
using tabulatest::Notification;
using tabulatest::TabulaTest;

namespace {

class LayoutTest : public TabulaTest {
protected:
    void SetUp() override {
        TabulaTest::SetUp();
        automation::setSysValue(SYS_CXVSCROLL, 22);
        automation::setSysValue(SYS_CXSIZEBORDER, 4);
    }
    Window make3w(std::uint32_t style, std::vector<std::int32_t> w, std::int32_t cx) {
        return make(style, info(static_cast<std::uint16_t>(w.size()), "a!b!c", w.data()), cx, 200);
    }
    void resize(Window control, std::int32_t cx, std::int32_t cy = 200) {
        setWindowPos(control, WINDOW_TOP, 0, 0, cx, cy, POS_SIZE);
    }
};

TEST_F(LayoutTest, WorkedExampleProportional) {
    Window control = make3w(STYLE_VISIBLE, {2, 1, 1}, 100);
    EXPECT_EQ(sendMessage(control, TABULA_QUERYCOLUMNSPACE, 0, 0), 69u);
    EXPECT_EQ(widths(control, 3), (std::vector<std::int32_t>{34, 17, 18}));
    // Without LISTSTYLE_NOADJUSTPOS: dx 0, dy 1. The last list box ends 3
    // pixels short of the right edge; the others reach under the next
    // column, their scroll bars starting where their separators do.
    const std::int32_t xs[] = {1, 39, 60};
    const std::int32_t ws[] = {34, 17, 18};
    const std::int32_t extras[] = {0, 0, -3};
    for (std::uint16_t k = 1; k <= 3; ++k) {
        WindowPos p = pos(column(control, k));
        EXPECT_EQ(p.x, xs[k - 1]) << "column " << k;
        EXPECT_EQ(p.y, 1) << "column " << k;
        EXPECT_EQ(p.cx, ws[k - 1] + 22 + extras[k - 1]) << "column " << k;
    }
    EXPECT_EQ(pos(column(control, 3)).x + pos(column(control, 3)).cx, 100 - 3);
    // Separators right of columns 1 and 2, full height, above the list boxes.
    Window separator = queryWindow(control, REL_TOP);
    WindowPos s = pos(separator);
    EXPECT_EQ(s.cx, 4);
    EXPECT_EQ(s.cy, 200);
    EXPECT_TRUE(s.x == 35 || s.x == 56) << s.x;
}

TEST_F(LayoutTest, NoAdjustPosPlacesListBoxesOnTheEdges) {
    Window control = make3w(STYLE_VISIBLE | LISTSTYLE_NOADJUSTPOS, {2, 1, 1}, 100);
    WindowPos first = pos(column(control, 1));
    WindowPos last = pos(column(control, 3));
    EXPECT_EQ(first.x, 0);
    EXPECT_EQ(first.y, 0);
    EXPECT_EQ(last.x + last.cx, 100);
}

TEST_F(LayoutTest, NoSeparatorsCountsOnePixelPerGap) {
    Window control = make3w(STYLE_VISIBLE | TABULAS_NOSEPARATORS, {1, 1, 1}, 100);
    EXPECT_EQ(sendMessage(control, TABULA_QUERYCOLUMNSPACE, 0, 0), static_cast<MResult>(100 - 22 - 2 - 1));
    std::vector<std::int32_t> w = widths(control, 3);
    EXPECT_EQ(pos(column(control, 2)).x, 1 + w[0] + 1);
    EXPECT_EQ(pos(column(control, 3)).x, 1 + w[0] + 1 + w[1] + 1);
}

TEST_F(LayoutTest, ProportionalNeverOverrunsAndLastTakesTheRest) {
    for (std::int32_t cx : {60, 97, 100, 131, 257, 1000}) {
        Window control = make3w(STYLE_VISIBLE, {3, 3, 3}, cx);
        std::vector<std::int32_t> w = widths(control, 3);
        std::int32_t space = static_cast<std::int32_t>(sendMessage(control, TABULA_QUERYCOLUMNSPACE, 0, 0));
        EXPECT_EQ(w[0] + w[1] + w[2], space) << cx;
        EXPECT_LE(w[0] + w[1], space) << cx;
        EXPECT_GE(w[2], w[0]) << cx;
        destroyWindow(control);
    }
}

// A zero or negative sum has no proportions: the columns share equally,
// and no division by zero happens.
TEST_F(LayoutTest, ProportionalWithZeroOrNegativeSumSharesEqually) {
    for (std::vector<std::int32_t> start : {std::vector<std::int32_t>{0, 0, 0},
                                            std::vector<std::int32_t>{-5, -5, -5},
                                            std::vector<std::int32_t>{10, -10, 0}}) {
        Window control = make3w(STYLE_VISIBLE, start, 130);
        // columnSpace 130 - 22 - 8 - 1 = 99: 33 each.
        EXPECT_EQ(widths(control, 3), (std::vector<std::int32_t>{33, 33, 33}));
        destroyWindow(control);
    }
    // A control too small for its scroll bar lays out with a negative
    // space; growing it again still gives equal shares.
    Window control = make3w(STYLE_VISIBLE, {2, 1, 1}, 10);
    EXPECT_LT(static_cast<std::int32_t>(sendMessage(control, TABULA_QUERYCOLUMNSPACE, 0, 0)), 0);
    resize(control, 130);
    std::vector<std::int32_t> w = widths(control, 3);
    EXPECT_EQ(w[0] + w[1] + w[2], 99);
}

TEST_F(LayoutTest, NullWidthsShareEqually) {
    Window control = make(STYLE_VISIBLE, info(3, "a!b!c", nullptr), 130, 200);
    EXPECT_EQ(widths(control, 3), (std::vector<std::int32_t>{33, 33, 33}));
}

struct FirstColumnCase {
    std::int32_t space;
    std::vector<std::int32_t> expected;
};

class FirstColumnSizing : public LayoutTest, public ::testing::WithParamInterface<FirstColumnCase> {};

TEST_P(FirstColumnSizing, GrowsOrShrinksFromTheLeft) {
    const FirstColumnCase& c = GetParam();
    // columnSpace = cx - 22 - 8 - 1; start at a width where 50, 30, 20 fit.
    Window control = make3w(STYLE_VISIBLE | TABULAS_SIZEFIRSTCOLUMN, {50, 30, 20}, 100 + 31);
    ASSERT_EQ(widths(control, 3), (std::vector<std::int32_t>{50, 30, 20}));
    resize(control, c.space + 31);
    EXPECT_EQ(widths(control, 3), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Spaces, FirstColumnSizing,
                         ::testing::Values(FirstColumnCase{60, {10, 30, 20}}, FirstColumnCase{20, {0, 0, 20}},
                                           FirstColumnCase{150, {100, 30, 20}}, FirstColumnCase{100, {50, 30, 20}}));

TEST_F(LayoutTest, LastColumnKeepsTheOthers) {
    Window control = make3w(STYLE_VISIBLE | TABULAS_SIZELASTCOLUMN, {50, 30, 20}, 131);
    resize(control, 91);  // columnSpace 60
    EXPECT_EQ(widths(control, 3), (std::vector<std::int32_t>{50, 30, -20}));
    resize(control, 111);  // columnSpace 80
    EXPECT_EQ(widths(control, 3), (std::vector<std::int32_t>{50, 30, 0}));
    resize(control, 231);
    EXPECT_EQ(widths(control, 3), (std::vector<std::int32_t>{50, 30, 120}));
}

TEST_F(LayoutTest, ByOwnerAskedOnlyWhenTheWidthsDoNotFit) {
    std::vector<std::vector<std::int32_t>> arrays;
    onControl = [&](std::uint16_t code, MParam param2) -> MResult {
        if (code != TABULAN_SIZECOLUMNS) return 0;
        auto* array = ptrFromParam<std::int32_t>(param2);
        arrays.push_back({array[0], array[1], array[2], array[3]});
        array[1] = 10;
        array[2] = 20;
        array[3] = 5;
        return 1;
    };
    Window control = make3w(STYLE_VISIBLE | TABULAS_SIZEBYOWNER, {2, 1, 1}, 131);
    ASSERT_EQ(arrays.size(), 1u);
    EXPECT_EQ(arrays[0], (std::vector<std::int32_t>{100, 2, 1, 1}));
    // The owner's widths for all but the last, which takes the rest.
    EXPECT_EQ(widths(control, 3), (std::vector<std::int32_t>{10, 20, 70}));
    std::vector<Notification> expected{{500, TABULAN_SIZECOLUMNS, notices().empty() ? 0 : notices()[0].param2}};
    EXPECT_RECORDED(expected, notices());

    received.clear(MSG_CONTROL);
    resize(control, 131);  // the same size: the widths fit
    EXPECT_RECORDED(std::vector<Notification>{}, notices());
    resize(control, 141);
    EXPECT_EQ(notices().size(), 1u);
}

TEST_F(LayoutTest, ByOwnerAnsweringZeroIsProportional) {
    Window byOwner = make3w(STYLE_VISIBLE | TABULAS_SIZEBYOWNER, {2, 1, 1}, 100);
    Window proportional = make3w(STYLE_VISIBLE, {2, 1, 1}, 100);
    EXPECT_EQ(widths(byOwner, 3), widths(proportional, 3));
    EXPECT_EQ(notices().size(), 1u);
}

TEST_F(LayoutTest, SetColumnWidthsKeepsFittingWidthsAndRefitsOthers) {
    Window control = make3w(STYLE_VISIBLE | TABULAS_SIZELASTCOLUMN, {2, 1, 1}, 131);  // space 100
    std::int32_t fit[] = {40, 35, 25};
    sendMessage(control, TABULA_SETCOLUMNWIDTHS, paramFromPtr(fit), 0);
    EXPECT_EQ(widths(control, 3), (std::vector<std::int32_t>{40, 35, 25}));
    std::int32_t other[] = {10, 10, 10};
    sendMessage(control, TABULA_SETCOLUMNWIDTHS, paramFromPtr(other), 0);
    EXPECT_EQ(widths(control, 3), (std::vector<std::int32_t>{10, 10, 80}));
    EXPECT_TRUE(notices().empty());
}

// Widths anywhere in 32 bits, from the creation record or from
// TABULA_SETCOLUMNWIDTHS, under every sizing method: the layout computes
// wide and keeps every width and every child within window coordinates;
// the methods that refit still fill the column space exactly; and widths
// that fit, set afterwards, are shown as given.
struct ExtremeWidthsCase {
    const char* name;
    std::uint32_t sizing;
    std::vector<std::int32_t> widths;
    bool atCreation;  // in the creation record, else by TABULA_SETCOLUMNWIDTHS
};

class ExtremeWidths : public LayoutTest, public ::testing::WithParamInterface<ExtremeWidthsCase> {};

TEST_P(ExtremeWidths, StayWithinWindowCoordinates) {
    const ExtremeWidthsCase& c = GetParam();
    std::vector<std::int32_t> start = c.atCreation ? c.widths : std::vector<std::int32_t>(c.widths.size(), 1);
    const std::uint32_t style = STYLE_VISIBLE | c.sizing;
    Window control = make(style, info(static_cast<std::uint16_t>(start.size()), "a!b!c", start.data()), 231, 200);
    ASSERT_TRUE(control);
    if (!c.atCreation) sendMessage(control, TABULA_SETCOLUMNWIDTHS, paramFromPtr(c.widths.data()), 0);
    resize(control, 211);
    sendMessage(control, TABULA_SETTITLEFONT, paramFromPtr("12.Helv"), 0);  // lays out again

    const int n = static_cast<int>(c.widths.size());
    std::vector<std::int32_t> w = widths(control, n);
    std::int64_t sum = 0;
    for (std::int32_t v : w) {
        EXPECT_LE(std::abs(std::int64_t{v}), COORD_LIMIT);
        sum += v;
    }
    const auto space = static_cast<std::int32_t>(sendMessage(control, TABULA_QUERYCOLUMNSPACE, 0, 0));
    if (c.sizing != TABULAS_SIZELASTCOLUMN) {
        EXPECT_EQ(sum, space);
    }
    for (Window child = queryWindow(control, REL_TOP); child; child = queryWindow(child, REL_NEXT)) {
        WindowPos p = pos(child);
        for (std::int32_t v : {p.x, p.y, p.cx, p.cy}) EXPECT_LE(std::abs(std::int64_t{v}), COORD_LIMIT);
    }
    // The control still paints and lays out sensibly afterwards.
    automation::repaintAll();
    std::vector<std::int32_t> fit(n, space / n);
    fit.back() = space - (n - 1) * (space / n);
    sendMessage(control, TABULA_SETCOLUMNWIDTHS, paramFromPtr(fit.data()), 0);
    EXPECT_EQ(widths(control, n), fit);
    const WindowPos last = pos(column(control, static_cast<std::uint16_t>(n)));
    EXPECT_EQ(last.x + last.cx, 211 - 3) << "the last list box ends at the control's edge";
}

constexpr std::int32_t kMax = INT32_MAX;
constexpr std::int32_t kMin = INT32_MIN;

INSTANTIATE_TEST_SUITE_P(
    Widths, ExtremeWidths,
    ::testing::Values(
        ExtremeWidthsCase{"LastLargestFirst", TABULAS_SIZELASTCOLUMN, {kMax, 0}, true},
        ExtremeWidthsCase{"LastSmallestFirstSet", TABULAS_SIZELASTCOLUMN, {kMin + 3, 0}, false},
        ExtremeWidthsCase{"LastAllLargest", TABULAS_SIZELASTCOLUMN, {kMax, kMax, kMax}, true},
        ExtremeWidthsCase{"FirstLargest", TABULAS_SIZEFIRSTCOLUMN, {kMax, 10, 10}, true},
        ExtremeWidthsCase{"FirstSmallest", TABULAS_SIZEFIRSTCOLUMN, {kMin, 10, 10}, false},
        ExtremeWidthsCase{"FirstBothEnds", TABULAS_SIZEFIRSTCOLUMN, {kMin, kMax, kMin}, true},
        ExtremeWidthsCase{"ProportionalBothEnds", TABULAS_SIZEPROPORTIONAL, {kMax, kMin, 1}, true},
        ExtremeWidthsCase{"ProportionalAllLargest", TABULAS_SIZEPROPORTIONAL, {kMax, kMax, kMax}, false},
        ExtremeWidthsCase{"ProportionalNearlyCancelling", TABULAS_SIZEPROPORTIONAL, {kMax, kMin + 2, 0}, false},
        ExtremeWidthsCase{"ByOwnerBothEnds", TABULAS_SIZEBYOWNER, {kMin, kMax}, true}),
    [](const auto& param) { return std::string(param.param.name); });

// An owner that resizes the control in the middle of a layout (asked to
// share out the widths, or told that a column scrolled while it was being
// placed) lays the control out anew for the new size; the layout it
// interrupted stops instead of finishing with the old size.
struct ResizeInsideCase {
    const char* name;
    std::uint32_t sizing;
    std::uint16_t code;   // the notification the owner resizes in
    std::int32_t cx, cy;  // the resize that starts the layout
};

class ResizeInside : public LayoutTest, public ::testing::WithParamInterface<ResizeInsideCase> {};

TEST_P(ResizeInside, TheLayoutForTheNewSizeStays) {
    const ResizeInsideCase& c = GetParam();
    Window control = make3w(STYLE_VISIBLE | c.sizing, {2, 1, 1}, 200);
    for (int i = 0; i < 30; ++i) insert(control, "a!b!c");
    sendMessage(control, LIST_SETTOPINDEX, makeParam(29, 0), 0);
    automation::processUntilIdle();
    bool armed = true;
    onControl = [&](std::uint16_t code, MParam) -> MResult {
        if (armed && code == c.code) {
            armed = false;
            resize(control, 150);
        }
        return 0;
    };
    resize(control, c.cx, c.cy);
    onControl = nullptr;
    EXPECT_FALSE(armed) << "the owner was never told";
    EXPECT_EQ(pos(control).cx, 150);
    const auto space = static_cast<std::int32_t>(sendMessage(control, TABULA_QUERYCOLUMNSPACE, 0, 0));
    EXPECT_EQ(space, 150 - 22 - 2 * 4 - 1);
    std::vector<std::int32_t> w = widths(control, 3);
    EXPECT_EQ(w[0] + w[1] + w[2], space);
    const WindowPos last = pos(column(control, 3));
    EXPECT_EQ(last.x + last.cx, 150 - 3) << "the last list box ends at the control's edge";
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ResizeInside,
    ::testing::Values(ResizeInsideCase{"AskedForWidths", TABULAS_SIZEBYOWNER, TABULAN_SIZECOLUMNS, 300, 200},
                      ResizeInsideCase{"ToldOfAScroll", TABULAS_SIZEPROPORTIONAL, LISTN_SCROLL, 300, 300}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(LayoutTest, QueriedWidthsAddUpToTheColumnSpace) {
    Window control = make3w(STYLE_VISIBLE, {7, 3, 5}, 417);
    std::vector<std::int32_t> w = widths(control, 3);
    EXPECT_EQ(static_cast<MResult>(w[0] + w[1] + w[2]), sendMessage(control, TABULA_QUERYCOLUMNSPACE, 0, 0));
}

TEST_F(LayoutTest, ListBoxesLeaveRoomForTheTitleStrip) {
    Window control = make3w(STYLE_VISIBLE | LISTSTYLE_NOADJUSTPOS, {1, 1, 1}, 300);
    WindowPos list = pos(column(control, 1));
    std::int32_t strip = 200 - list.cy;
    EXPECT_GT(strip, 1);
    WindowPos frame = pos(windowFromId(control, TABULA_FRAMEID));
    EXPECT_EQ(frame.cx, 300);
    EXPECT_EQ(frame.cy, 200);
    // A larger title font makes the strip taller and the lists shorter.
    sendMessage(control, TABULA_SETTITLEFONT, paramFromPtr("24.Helvetica"), 0);
    EXPECT_LT(pos(column(control, 1)).cy, list.cy);
}

}  // namespace
