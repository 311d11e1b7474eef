// Turning a height into an item or a gap, and classifying what lies under
// the pointer.
#include "ferry_fixture.h"

using namespace vireo;
using namespace ferrytest;

namespace {

// Two kinds of test share this fixture. The first five pass a height straight to
// FerryLocateListboxItem; the last two run a real drag and read the target and location from the
// state kept for the source. Row heights of the owner-drawn lists come from measureAnswer, which a
// test may change midway.
class LocateTest : public FerryTest {
protected:
    // An owner-drawn list whose owner gives rows 16 pixels high, 20 items,
    // scrolled to `top`. Its y coordinate `below` pixels under the inner top.
    Window drawnList(std::int16_t top) {
        // Set before the list exists, so a measurement asked for during creation already gets 16.
        measureAnswer = 16;
        Window list = makeList(103, 540, 100, LISTSTYLE_OWNERDRAW, 150, 200);
        std::vector<std::string> texts;
        for (int i = 0; i < 20; ++i) texts.push_back(std::to_string(i));
        fill(list, texts);
        sendMessage(list, LIST_SETTOPINDEX, lowParam(top), 0);
        automation::processUntilIdle();
        return list;
    }
    // Window y coordinates grow upward, so going down subtracts; a negative `below` gives a point
    // above the first row.
    static std::int16_t yBelowInnerTop(Window list, std::int32_t below) {
        Rect r;
        queryWindowRect(list, &r);
        return static_cast<std::int16_t>(r.top - 2 - below);
    }
};

TEST_F(LocateTest, ItemsAndGapsOfRowsSixteenPixelsHigh) {
    // Not zero, so that a result which ignores the scroll position fails: 20 pixels down is one
    // row past the top, item 5 and not 1.
    const std::int16_t t = 4;
    Window list = drawnList(t);
    // The expected values count from t and mean nothing if the list did not take this top index.
    ASSERT_EQ(topIndex(list), t);
    struct Case {
        std::int32_t below;   // pixels under the inner top edge
        std::int16_t item;    // FERRYFIND_ITEM
        std::int16_t gap;     // FERRYFIND_INSERT
    } cases[] = {
        {0, t, t},
        {7, t, t},
        {8, t, t},            // exactly half way: the gap above
        {9, t, t + 1},
        {15, t, t + 1},
        {16, t + 1, t + 1},
        {20, t + 1, t + 1},
        {-1, t, t},           // in the top border: the first shown row
        {-2, t, t},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("below " + std::to_string(c.below));
        std::int16_t y = yBelowInnerTop(list, c.below);
        EXPECT_EQ(FerryLocateListboxItem(list, list, y, FERRYFIND_ITEM), c.item);
        EXPECT_EQ(FerryLocateListboxItem(list, list, y, FERRYFIND_INSERT), c.gap);
    }
}

TEST_F(LocateTest, HeightsGivenInAnotherWindowAreConverted) {
    Window list = drawnList(0);
    Rect r = desktopRect(list);
    // Row 1 covers pixels 16 to 31 under the inner top, so 20 falls in it. The x is arbitrary, as
    // just the height is passed on.
    Point inDialog{0, r.top - 2 - 20};
    mapWindowPoints(WINDOW_DESKTOP, dialog, &inDialog, 1);
    EXPECT_EQ(FerryLocateListboxItem(list, dialog, static_cast<std::int16_t>(inDialog.y), FERRYFIND_ITEM), 1);
}

TEST_F(LocateTest, APositionBelowTheLastItemGivesTheCountOrMore) {
    Window list = makeList(103, 540, 100, LISTSTYLE_OWNERDRAW, 150, 200);
    measureAnswer = 16;
    fill(list, {"a", "b", "c"});
    // 50 / 16 gives 3, the item count, and 114 / 16 below gives 7: the result is not clamped, so a
    // caller must compare it with the count before using it as an index.
    EXPECT_EQ(FerryLocateListboxItem(list, list, yBelowInnerTop(list, 3 * 16 + 2), FERRYFIND_ITEM), 3);
    EXPECT_EQ(FerryLocateListboxItem(list, list, yBelowInnerTop(list, 7 * 16 + 2), FERRYFIND_ITEM), 7);
    // 44 pixels is 12 into row 2, past its middle at 8, hence gap 3, behind the last item.
    EXPECT_EQ(FerryLocateListboxItem(list, list, yBelowInnerTop(list, 2 * 16 + 12), FERRYFIND_INSERT), 3);
}

TEST_F(LocateTest, AnOwnerAnsweringNoHeightIsMeasuredByTheFont) {
    Window list = makeList(103, 540, 100, LISTSTYLE_OWNERDRAW, 150, 200);
    measureAnswer = 0;
    fill(list, {"a", "b", "c", "d"});
    std::int32_t h = rowHeight(list);
    ASSERT_GT(h, 0);
    EXPECT_EQ(FerryLocateListboxItem(list, list, yBelowInnerTop(list, 2 * h + 1), FERRYFIND_ITEM), 2);
    measureAnswer = 5;  // asked anew on every call
    // 11 / 5 gives 2. A height remembered from the call above would give 2 only if it were 4 or 5.
    EXPECT_EQ(FerryLocateListboxItem(list, list, yBelowInnerTop(list, 2 * 5 + 1), FERRYFIND_ITEM), 2);
}

TEST_F(LocateTest, AMultiColumnControlIsMeasuredOnItsFirstColumn) {
    Window grid = makeGrid();
    for (int i = 0; i < 40; ++i) insert(grid, "t" + std::to_string(i) + "!a!p");
    automation::processUntilIdle();
    sendMessage(grid, LIST_SETTOPINDEX, lowParam(2), 0);
    automation::processUntilIdle();
    Window first = windowFromId(grid, 1);
    ASSERT_EQ(topIndex(first), 2);
    std::int32_t h = rowHeight(first);
    // A height taken in the third column's coordinates, as a column hands it on.
    Point p = belowInnerTop(grid, 3 * h + 1);
    // The second argument of the call names the window whose coordinates the height is in, here
    // column 3, while the rows are measured on column 1. With top index 2, three full rows down is
    // item 5.
    mapWindowPoints(WINDOW_DESKTOP, windowFromId(grid, 3), &p, 1);
    EXPECT_EQ(FerryLocateListboxItem(grid, windowFromId(grid, 3), static_cast<std::int16_t>(p.y), FERRYFIND_ITEM),
              5);
}

TEST_F(LocateTest, AnyColumnOfAMultiColumnControlStandsForTheControl) {
    Window grid = makeGrid();
    fill(left, {"a"});
    for (int i = 0; i < 3; ++i) insert(grid, "t!a!p");
    automation::processUntilIdle();
    answers[kGridId] = accept(FERRYMODE_COPY);
    startDrag(rowMiddle(left, 0));
    for (std::uint16_t column : {1, 2, 3}) {
        SCOPED_TRACE("column " + std::to_string(column));
        // Cleared for each column, so the single expected query is the one this move caused. It
        // carries the control's id, not the column's.
        received.clear();
        Rect r = desktopRect(windowFromId(grid, column));
        moveTo(Point{r.left + 10, r.top - 10});
        std::vector<Notification> expected = {{kGridId, FERRYN_QUERYDROP, paramFromWindow(left)}};
        EXPECT_RECORDED(expected, notices());
        EXPECT_EQ(stateOf(left)->target, grid);
        EXPECT_EQ(stateOf(left)->location, FERRYLOC_TARGET);
        EXPECT_EQ(stateOf(left)->dropMode, FERRYMODE_COPY);
    }
    release();
}

TEST_F(LocateTest, TheSourceItselfIsFoundUnderTheCapture) {
    fill(left, {"a", "b"});
    answers[kLeftId] = accept(FERRYMODE_MOVE);
    // The source holds the pointer capture during a drag, yet it must still be reported as a
    // target when the pointer is over it.
    startDrag(rowMiddle(left, 0));
    moveTo(rowMiddle(left, 1));
    EXPECT_EQ(stateOf(left)->target, left);
    EXPECT_EQ(stateOf(left)->location, FERRYLOC_TARGET);
    release();
}

}  // namespace
