// What a drop did, said for a screen reader: one announcement per drop, in
// words that name the item as its list reads it, the list by its name and
// the place by its position counted from 1, for every drop mode; none for
// a refused drop.
#include "ferry_fixture.h"

using namespace vireo;
using namespace ferrytest;

namespace {

const std::vector<std::string> kItems = {"Listbox item 0", "Listbox item 1", "Listbox item 2", "Listbox item 3",
                                         "Listbox item 4", "Listbox item 5"};

class AnnounceTest : public FerryTest {
protected:
    void SetUp() override {
        FerryTest::SetUp();
        setWindowText(left, "Fields");
        setWindowText(right, "Export List");
        fill(left, kItems);
        fill(right, {"City", "Zip code"});
    }
};

struct AnnounceCase {
    const char* name;
    std::uint16_t targetId;   // the list whose owner accepts
    std::uint16_t mode;       // in this mode
    int from;                 // row of the left list picked up
    bool toRight;             // released over the right list, else the left one
    int to;                   // row released over, in its upper half
    const char* said;         // the announcement
};

TEST_F(AnnounceTest, EveryDropModeSaysWhatTheDropDid) {
    const AnnounceCase cases[] = {
        {"reorder", kLeftId, FERRYMODE_MOVE, 1, false, 4, "Listbox item 1 moved to position 4"},
        {"own place", kLeftId, FERRYMODE_MOVE, 2, false, 2, "Listbox item 2 stays at position 3"},
        {"move", kRightId, FERRYMODE_MOVE, 0, true, 1, "Listbox item 0 moved to Export List, position 2"},
        {"copy", kRightId, FERRYMODE_COPY, 5, true, 0, "Listbox item 5 copied to Export List, position 1"},
        {"remove", kRightId, FERRYMODE_REMOVE, 3, true, 1, "Listbox item 3 removed from Fields"},
    };
    for (const AnnounceCase& c : cases) {
        SCOPED_TRACE(c.name);
        sendMessage(left, LIST_DELETEALL, 0, 0);
        sendMessage(right, LIST_DELETEALL, 0, 0);
        fill(left, kItems);
        fill(right, {"City", "Zip code"});
        answers.clear();
        answers[c.targetId] = accept(c.mode);
        vireo::test::AccessEventRecorder heard;
        dragAndDrop(rowMiddle(left, c.from), upperHalf(c.toRight ? right : left, c.to));
        EXPECT_EQ(heard.said, std::vector<std::string>{c.said});
        const auto announced = heard.lines(ACCEVENT_ANNOUNCE);
        ASSERT_EQ(announced.size(), 1u);
    }
}

TEST_F(AnnounceTest, ARefusedDropSaysNothing) {
    vireo::test::AccessEventRecorder heard;
    dragAndDrop(rowMiddle(left, 1), upperHalf(right, 1));
    EXPECT_TRUE(heard.said.empty());
    EXPECT_EQ(items(left), kItems);
}

// A row of a multi-column control is said as it reads: its cells in turn.
TEST_F(AnnounceTest, AMultiColumnRowIsNamedByItsCells) {
    destroyWindow(right);
    Window grid = makeGrid(300, 100);
    for (const char* row : {"Alpha!Ann!Acme", "Beta!Bob!Bolt", "Gamma!Gil!Crane"})
        sendMessage(grid, LIST_INSERTITEM, lowParam(LIST_END), paramFromPtr(row));
    vireo::automation::processUntilIdle();
    answers[kGridId] = accept(FERRYMODE_MOVE);
    vireo::test::AccessEventRecorder heard;
    dragAndDrop(rowMiddle(grid, 0), lowerHalf(grid, 2));
    EXPECT_EQ(heard.said, std::vector<std::string>{"Alpha Ann Acme moved to position 3"});
    // The announcement belongs to the table, not to one of its columns.
    ASSERT_FALSE(heard.events.empty());
    EXPECT_EQ(heard.events.back().window, grid);
}

}  // namespace
