// The insertion line (FERRYOPT_LINE) and the faster scrolling
// (FERRYOPT_FASTSCROLL) of a target: the line marks the gap under the
// pointer across every column, follows it, is absent at the item's own
// place and leaves no trace; the scroll steps grow toward the zone's outer
// edge with the option and stay one row without it.
#include "ferry_fixture.h"

using namespace vireo;
using namespace ferrytest;

namespace {

const std::vector<std::string> kSource = {"a", "b", "c", "d", "e"};
const std::vector<std::string> kTarget = {"x", "y", "z", "w"};

class LineTest : public FerryTest {
protected:
    void SetUp() override {
        FerryTest::SetUp();
        fill(left, kSource);
        fill(right, kTarget);
        answers[kLeftId] = accept(FERRYMODE_MOVE);
        answers[kRightId] = accept(FERRYMODE_MOVE);
    }
    // The two pixel rows the line at gap `gap` (counted from the top row)
    // of the list box `rows` covers, `across` pixels into it: the bottom one
    // of the row above and the top one of the row below.
    static std::pair<std::uint32_t, std::uint32_t> linePixels(Window rows, int gap, std::int32_t across = 20) {
        std::int32_t h = rowHeight(rows);
        Rect r = desktopRect(rows);
        std::int32_t firstTop = r.top - 2;  // the top pixel row of the first row shown
        return {automation::readPixel(r.left + across, firstTop - (gap * h - 1)),
                automation::readPixel(r.left + across, firstTop - gap * h)};
    }
    static bool lineAt(Window rows, int gap, std::int32_t across = 20) {
        std::uint32_t ink = querySysColor(SYSCOLOR_WINDOWTEXT);
        return linePixels(rows, gap, across) == std::make_pair(ink, ink);
    }
    static std::vector<std::uint32_t> screen() {
        std::vector<std::uint32_t> out;
        for (std::int32_t y = 0; y < 768; ++y)
            for (std::int32_t x = 0; x < 1024; ++x) out.push_back(automation::readPixel(x, y));
        return out;
    }
    // Nothing of a line stays: the screen equals itself painted from scratch.
    static void expectNoTrace() {
        automation::processUntilIdle();
        std::vector<std::uint32_t> now = screen();
        automation::repaintAll();
        EXPECT_TRUE(now == screen()) << "the line left pixels behind";
    }
};

TEST_F(LineTest, MarksTheGapUnderThePointerAndFollowsIt) {
    ASSERT_TRUE(FerrySetOptions(right, FERRYOPT_LINE));
    automation::processUntilIdle();
    const auto before = linePixels(right, 2);
    startDrag(rowMiddle(left, 1));
    moveTo(lowerHalf(right, 1));  // the gap between rows 1 and 2
    automation::processUntilIdle();
    EXPECT_TRUE(lineAt(right, 2));
    EXPECT_FALSE(lineAt(right, 1));
    EXPECT_EQ(stateOf(left)->lineGap, 2);

    moveTo(upperHalf(right, 3));  // the gap between rows 2 and 3
    automation::processUntilIdle();
    EXPECT_TRUE(lineAt(right, 3));
    EXPECT_EQ(linePixels(right, 2), before);

    // Back over the source, which wants no line: none anywhere.
    moveTo(rowMiddle(left, 3));
    automation::processUntilIdle();
    EXPECT_FALSE(lineAt(right, 3));
    EXPECT_EQ(stateOf(left)->lineList, Window{});

    moveTo(lowerHalf(right, 1));
    release();
    EXPECT_EQ(items(right), (std::vector<std::string>{"x", "y", "b", "z", "w"}));
    EXPECT_EQ(stateOf(left)->lineList, Window{});
    expectNoTrace();
}

TEST_F(LineTest, NoneWithoutTheOptionNorAtTheItemsOwnPlace) {
    ASSERT_TRUE(FerrySetOptions(left, FERRYOPT_LINE));
    // The target without the option: no line.
    startDrag(rowMiddle(left, 1));
    moveTo(lowerHalf(right, 1));
    automation::processUntilIdle();
    EXPECT_FALSE(lineAt(right, 2));
    EXPECT_EQ(stateOf(left)->lineList, Window{});
    // Over its own place, just above or below the item: no line either.
    for (Point at : {upperHalf(left, 1), lowerHalf(left, 1), rowMiddle(left, 1), upperHalf(left, 2)}) {
        moveTo(at);
        automation::processUntilIdle();
        EXPECT_EQ(stateOf(left)->lineList, Window{});
    }
    // Two rows further down: a line.
    moveTo(upperHalf(left, 3));
    automation::processUntilIdle();
    EXPECT_TRUE(lineAt(left, 3));
    automation::key(KEY_ESC);
    EXPECT_EQ(items(left), kSource);
    expectNoTrace();
}

TEST_F(LineTest, CrossesEveryColumnOfAMultiColumnControlInEveryScheme) {
    destroyWindow(right);
    Window grid = makeGrid(300, 100);
    fill(grid, {"x!1!p", "y!2!q", "z!3!r"});
    answers[kGridId] = accept(FERRYMODE_COPY);
    ASSERT_TRUE(FerrySetOptions(grid, FERRYOPT_LINE));
    for (automation::ColorScheme scheme : {automation::ColorScheme::Light, automation::ColorScheme::Dark}) {
        automation::useColorScheme(scheme);
        automation::processUntilIdle();
        startDrag(rowMiddle(left, 0));
        moveTo(lowerHalf(grid, 0));
        automation::processUntilIdle();
        for (std::uint16_t column : {1, 2, 3})
            EXPECT_TRUE(lineAt(windowFromId(grid, column), 1, 6)) << "column " << column;
        automation::key(KEY_ESC);
        expectNoTrace();
    }
}

TEST_F(LineTest, AKeyboardDragShowsTheGapWithoutTheOption) {
    ASSERT_TRUE(FerrySetOptions(left, FERRYOPT_KEYBOARD));
    sendMessage(left, LIST_SELECTITEM, lowParam(0), 1);
    setFocus(left);
    automation::typeChar('d', CHAR_CTRL);
    automation::key(KEY_TAB);
    automation::key(KEY_DOWN);
    automation::key(KEY_DOWN);
    automation::processUntilIdle();
    EXPECT_TRUE(lineAt(right, 2));
    automation::key(KEY_UP);
    automation::processUntilIdle();
    EXPECT_TRUE(lineAt(right, 1));
    EXPECT_FALSE(lineAt(right, 2));
    automation::key(KEY_ENTER);
    EXPECT_EQ(items(right), (std::vector<std::string>{"x", "a", "y", "z", "w"}));
    expectNoTrace();
}

// Scrolling in the zone under the target: the top row after one scroll
// step for the pointer `depth` pixels under the list's bottom edge.
class ScrollTest : public FerryTest {
protected:
    void SetUp() override {
        FerryTest::SetUp();
        fill(left, {"a", "b"});
        std::vector<std::string> many;
        for (int i = 0; i < 200; ++i) many.push_back("row " + std::to_string(i));
        fill(right, many);
        answers[kRightId] = accept(FERRYMODE_MOVE);
    }
    int stepAt(std::int32_t depth) {
        sendMessage(right, LIST_SETTOPINDEX, lowParam(0), 0);
        automation::processUntilIdle();
        Rect r = desktopRect(right);
        moveTo(Point{r.left + 20, r.bottom - depth});
        automation::processUntilIdle();
        EXPECT_EQ(stateOf(left)->location, FERRYLOC_SCROLLDOWN);
        automation::advanceClock(static_cast<std::uint32_t>(querySysValue(SYS_SCROLLRATE)));
        automation::processUntilIdle();
        return topIndex(right);
    }
    // What the list shows but one row: PageDown's step.
    int page() const {
        Rect r;
        queryWindowRect(right, &r);
        return (r.top - 2 - r.bottom) / rowHeight(right) - 1;
    }
};

TEST_F(ScrollTest, OneRowAStepWithoutTheOption) {
    startDrag(rowMiddle(left, 0));
    moveTo(rowMiddle(right, 2));
    for (std::int32_t depth = 1; depth < querySysValue(SYS_CYMENU); depth += 6) EXPECT_EQ(stepAt(depth), 1) << depth;
    release();
}

TEST_F(ScrollTest, TheFartherOutTheFasterUpToAPageAStep) {
    ASSERT_TRUE(FerrySetOptions(right, FERRYOPT_FASTSCROLL));
    startDrag(rowMiddle(left, 0));
    moveTo(rowMiddle(right, 2));
    const std::int32_t zone = querySysValue(SYS_CYMENU);
    std::vector<int> steps;
    for (std::int32_t depth = 1; depth < zone; ++depth) steps.push_back(stepAt(depth));
    EXPECT_EQ(steps.front(), 1);
    EXPECT_EQ(steps.back(), page());
    EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end()));
    EXPECT_GT(steps[steps.size() / 2], 1);
    // Upward too: a page at the outer edge of the zone above.
    sendMessage(right, LIST_SETTOPINDEX, lowParam(100), 0);
    automation::processUntilIdle();
    Rect r = desktopRect(right);
    moveTo(Point{r.left + 20, r.top + zone - 1});
    automation::advanceClock(static_cast<std::uint32_t>(querySysValue(SYS_SCROLLRATE)));
    automation::processUntilIdle();
    EXPECT_EQ(topIndex(right), 100 - page());
    release();
    EXPECT_EQ(items(left), (std::vector<std::string>{"a", "b"}));
}

}  // namespace
