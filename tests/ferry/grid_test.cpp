// Drags on a multi-column control: the control is one list, whose rows
// travel whole, whichever column the gesture starts or ends in.
#include "ferry_fixture.h"

using namespace vireo;
using namespace ferrytest;

namespace {

// Drives drags and clicks over a three-column control holding four rows, and checks that the
// control behaves as one list. Rows are inserted and read through the control as texts joined by
// "!", while selections and single fields are read from the column list boxes, so a row torn apart
// between columns would show. Points come from inColumn(), where an offset of 1 falls in a row's
// upper half and so means the gap above it. Answers and notifications go by the control's id, not
// by a column's.
class GridTest : public FerryTest {
protected:
    void SetUp() override {
        // The base must run first, because makeGrid() creates the control inside the dialog made
        // there.
        FerryTest::SetUp();
        grid = makeGrid();
        for (const char* row : {"Alpha!Ann!North", "Beta!Bob!East", "Gamma!Gil!South", "Delta!Dora!West"})
            insert(grid, row);
        automation::processUntilIdle();
    }
    // A point in row `row` of column `column`, `offset` pixels under the row's top.
    Point inColumn(std::uint16_t column, int row, int offset) {
        // The columns are child list boxes with the ids 1 to 3.
        Window list = windowFromId(grid, column);
        Rect r = desktopRect(list);
        std::int32_t h = rowHeight(list);
        // y grows upwards, so going down the rows subtracts. The 2 pixels skip the list's top
        // edge, as in belowInnerTop().
        return Point{r.left + 10, r.top - 2 - row * h - offset};
    }
    std::vector<std::string> column(std::uint16_t number) { return items(windowFromId(grid, number)); }

    Window grid;
};

TEST_F(GridTest, ReorderingMovesWholeRowsInEveryColumn) {
    answers[kGridId] = accept(FERRYMODE_MOVE);
    // Picked up in the second column, released over the third.
    dragAndDrop(inColumn(2, 0, 4), inColumn(3, 3, 1));
    EXPECT_EQ(items(grid),
              (std::vector<std::string>{"Beta!Bob!East", "Gamma!Gil!South", "Alpha!Ann!North", "Delta!Dora!West"}));
    EXPECT_EQ(column(1), (std::vector<std::string>{"Beta", "Gamma", "Alpha", "Delta"}));
    EXPECT_EQ(column(3), (std::vector<std::string>{"East", "South", "North", "West"}));
    for (std::uint16_t c : {1, 2, 3}) EXPECT_EQ(selected(windowFromId(grid, c)), std::vector<std::int16_t>{2});
    std::vector<Notification> expected = {{kGridId, FERRYN_REORDERED, paramFromWindow(grid)}};
    EXPECT_RECORDED(expected, outcome());
}

TEST_F(GridTest, RowsTravelWholeBetweenAControlAndAPlainList) {
    fill(left, {"Omega!Oz!Up"});
    sendMessage(left, LIST_SETITEMHANDLE, lowParam(0), 77);
    answers[kGridId] = accept(FERRYMODE_MOVE);
    answers[kLeftId] = accept(FERRYMODE_COPY);

    // The target's owner chooses the mode, so this direction moves and the way back, under the
    // plain list's answer, copies.
    dragAndDrop(rowMiddle(left, 0), inColumn(2, 1, 1));
    EXPECT_TRUE(items(left).empty());
    EXPECT_EQ(items(grid)[1], "Omega!Oz!Up");
    EXPECT_EQ(column(2)[1], "Oz");
    EXPECT_EQ(sendMessage(grid, LIST_QUERYITEMHANDLE, lowParam(1), 0), MResult{77});

    received.clear();
    // The first drop made "Omega" row 1 and pushed "Gamma" to row 3, the row picked up here. The
    // plain list is empty by now, so the copy becomes its only row.
    dragAndDrop(inColumn(1, 3, 4), rowMiddle(left, 2));
    EXPECT_EQ(items(left), std::vector<std::string>{"Gamma!Gil!South"});
    EXPECT_EQ(items(grid).size(), 5u);
    std::vector<Notification> expected = {{kLeftId, FERRYN_COPIED, paramFromWindow(grid)}};
    EXPECT_RECORDED(expected, outcome());
}

TEST_F(GridTest, ARowWithFewerFieldsArrivesSelectedInEveryColumn) {
    // The control keeps a row of one field as three (the last two empty)
    // and joins it so; the drop still selects the row it made.
    fill(left, {"Omega", "Psi"});
    answers[kGridId] = accept(FERRYMODE_COPY);
    dragAndDrop(rowMiddle(left, 1), inColumn(2, 1, 1));
    // The text read back differs from the "Psi" that was sent, so searching for the sent text
    // wouldn't find the new row.
    EXPECT_EQ(items(grid)[1], "Psi!!");
    for (std::uint16_t c : {1, 2, 3}) EXPECT_EQ(selected(windowFromId(grid, c)), std::vector<std::int16_t>{1});
    answers[kGridId] = accept(FERRYMODE_MOVE);
    // The control has five rows by now, and gap 3 lies above "Gamma", so the new row is 3.
    dragAndDrop(rowMiddle(left, 0), inColumn(1, 3, 1));
    EXPECT_EQ(items(left), std::vector<std::string>{"Psi"});
    EXPECT_EQ(items(grid)[3], "Omega!!");
    for (std::uint16_t c : {1, 2, 3}) EXPECT_EQ(selected(windowFromId(grid, c)), std::vector<std::int16_t>{3});
}

TEST_F(GridTest, ARefusingControlOwnerShowsNoDrop) {
    fill(left, {"Omega!Oz!Up"});
    answers[kGridId] = kRefuse;
    startDrag(rowMiddle(left, 0));
    moveTo(inColumn(3, 0, 4));
    EXPECT_EQ(automation::pointerName(), "resource:9002");
    release();
    EXPECT_EQ(items(grid).size(), 4u);
    EXPECT_EQ(items(left).size(), 1u);
}

TEST_F(GridTest, ContextMenuInAColumnNamesTheControl) {
    contextAnswer = 9;
    // Row 4 is the first place below the four rows, where the menu notice carries LIST_NONE
    // instead of an index.
    for (auto [row, index] : {std::pair<int, std::int16_t>{2, 2}, {4, LIST_NONE}}) {
        received.clear();
        Point p = inColumn(3, row, 4);
        automation::click(2, p.x, p.y);
        std::vector<Notification> expected = {{kGridId, FERRYN_CONTEXTMENU, lowParam(index)}};
        EXPECT_RECORDED(expected, notices());
    }
}

TEST_F(GridTest, BeginningBelowTheLastRowIsRefused) {
    startDrag(inColumn(2, 4, 4));
    // The tone comes when the drag begins, before any release, and no capture is taken.
    EXPECT_EQ(newBeeps(), Beeps{kRefusedTone});
    EXPECT_EQ(queryCapture(), Window{});
    // TearDown releases the button only while a capture is held, so the test must do it here.
    release();
}

}  // namespace
