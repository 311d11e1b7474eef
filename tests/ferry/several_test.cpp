// Drags that carry several selected items (FERRYOPT_SEVERAL): every
// selected item travels in order into the gap, owners hear of each one as
// of a one-item drop and can tell how many travel, and an owner that
// refuses halfway or destroys a list loses and duplicates nothing; the
// drop is said once for a screen reader, by the count of items carried.
#include "ferry_fixture.h"

using namespace vireo;
using namespace ferrytest;

namespace {

const std::vector<std::string> kSeven = {"a", "b", "c", "d", "e", "f", "g"};

class SeveralTest : public FerryTest {
protected:
    void SetUp() override {
        FerryTest::SetUp();
        // The source allows several selected items and carries them all.
        destroyWindow(left);
        left = makeList(kLeftId, 40, 100, LISTSTYLE_EXTENDEDSEL);
        ASSERT_TRUE(FerryInitialize(left, Module{}));
        ASSERT_TRUE(FerrySetOptions(left, FERRYOPT_SEVERAL));
        automation::processUntilIdle();
    }
    // Fills the source with a..g and selects b, d and f.
    void selectBDF() {
        fill(left, kSeven);
        for (std::int16_t row : {1, 3, 5}) sendMessage(left, LIST_SELECTITEM, lowParam(row), 1);
    }
};

// How an owner acts while the items travel.
enum class Owner {
    Plain,             // answers every query the same
    RefusesSecond,     // refuses the query about the second item
    DestroysTarget,    // destroys the target inside the first notification of the drop
    RemovesFirst,      // answers a removal for the first item and a move for the others
};

struct SeveralCase {
    const char* name;
    std::uint16_t mode;
    bool sameList;                       // dropped within the source, else into the right-hand list
    int gap;                             // released in the upper half of this row of the target
    Owner owner;
    std::vector<std::string> sourceAfter;
    std::vector<std::string> targetAfter;  // unused for a drop within one list, empty when destroyed
    std::vector<std::string> outcome;      // codes heard after the queries, in order
};

std::vector<std::string> codes(const std::vector<Notification>& notices) {
    std::vector<std::string> names;
    for (const Notification& n : notices) names.push_back(codeName(n.code));
    return names;
}

TEST_F(SeveralTest, SelectedItemsLandInOrderAndNothingIsLostOrDuplicated) {
    const std::vector<std::string> xyz = {"x", "y", "z"};
    const SeveralCase cases[] = {
        {"move to another list", FERRYMODE_MOVE, false, 1, Owner::Plain, {"a", "c", "e", "g"},
         {"x", "b", "d", "f", "y", "z"}, {"MOVEDOUT", "MOVEDIN", "MOVEDOUT", "MOVEDIN", "MOVEDOUT", "MOVEDIN"}},
        {"copy to another list", FERRYMODE_COPY, false, 1, Owner::Plain, kSeven, {"x", "b", "d", "f", "y", "z"},
         {"COPIED", "COPIED", "COPIED"}},
        {"remove", FERRYMODE_REMOVE, false, 1, Owner::Plain, {"a", "c", "e", "g"}, xyz,
         {"REMOVED", "REMOVED", "REMOVED"}},
        {"move within the list below the last", FERRYMODE_MOVE, true, 9, Owner::Plain,
         {"a", "c", "e", "g", "b", "d", "f"}, {}, {"REORDERED", "REORDERED", "REORDERED"}},
        {"move within the list into a gap inside the selection", FERRYMODE_MOVE, true, 4, Owner::Plain,
         {"a", "c", "b", "d", "f", "e", "g"}, {}, {"REORDERED", "REORDERED", "REORDERED"}},
        {"copy within the list", FERRYMODE_COPY, true, 4, Owner::Plain,
         {"a", "b", "c", "d", "b", "d", "f", "e", "f", "g"}, {}, {"COPIED", "COPIED", "COPIED"}},
        {"move, the second refused", FERRYMODE_MOVE, false, 1, Owner::RefusesSecond, {"a", "c", "d", "e", "f", "g"},
         {"x", "b", "y", "z"}, {"MOVEDOUT", "MOVEDIN"}},
        {"copy, the second refused", FERRYMODE_COPY, false, 1, Owner::RefusesSecond, kSeven, {"x", "b", "y", "z"},
         {"COPIED"}},
        {"remove, the second refused", FERRYMODE_REMOVE, false, 1, Owner::RefusesSecond,
         {"a", "c", "d", "e", "f", "g"}, xyz, {"REMOVED"}},
        {"move within, the second refused", FERRYMODE_MOVE, true, 4, Owner::RefusesSecond,
         {"a", "c", "d", "b", "e", "f", "g"}, {}, {"REORDERED"}},
        {"move, target destroyed in the first notification", FERRYMODE_MOVE, false, 1, Owner::DestroysTarget, kSeven,
         {}, {"MOVEDOUT"}},
        {"copy, target destroyed in the first notification", FERRYMODE_COPY, false, 1, Owner::DestroysTarget, kSeven,
         {}, {"COPIED"}},
        // The first item goes from above the gap: the others land before g all the same.
        {"remove, then move within the list", FERRYMODE_REMOVE, true, 6, Owner::RemovesFirst,
         {"a", "c", "e", "d", "f", "g"}, {}, {"REMOVED", "REORDERED", "REORDERED"}},
    };
    for (const SeveralCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (!isWindow(right)) {
            right = makeList(kRightId, 300, 100);
            ASSERT_TRUE(FerryInitialize(right, Module{}));
        }
        sendMessage(left, LIST_DELETEALL, 0, 0);
        sendMessage(right, LIST_DELETEALL, 0, 0);
        selectBDF();
        fill(right, xyz);
        answers.clear();
        Window target = c.sameList ? left : right;
        std::uint16_t targetId = c.sameList ? kLeftId : kRightId;
        answers[targetId] = accept(c.mode);
        bool first = true;
        onNotice = [&](const Notification& n) {
            if (n.code == FERRYN_QUERYDROP) return;
            if (c.owner == Owner::RefusesSecond) answers[targetId] = kRefuse;
            if (c.owner == Owner::RemovesFirst) answers[targetId] = accept(FERRYMODE_MOVE);
            if (c.owner == Owner::DestroysTarget && first) destroyWindow(right);
            first = false;
        };
        Point to = upperHalf(target, c.gap);
        startDrag(rowMiddle(left, 3));
        EXPECT_EQ(selected(left), (std::vector<std::int16_t>{1, 3, 5}));
        received.clear();
        moveTo(to);
        release();
        onNotice = nullptr;
        EXPECT_EQ(items(left), c.sourceAfter);
        if (c.owner == Owner::DestroysTarget) {
            EXPECT_FALSE(isWindow(right));
        } else if (!c.sameList) {
            EXPECT_EQ(items(right), c.targetAfter);
        }
        EXPECT_EQ(codes(outcome()), c.outcome);
        EXPECT_EQ(queryCapture(), Window{});
    }
}

struct SaidCase {
    const char* name;
    std::uint16_t mode;
    bool sameList;                    // dropped within the source, else into the right-hand list
    std::vector<std::int16_t> rows;   // selected in a..g; the first is picked up
    int gap;                          // released in the upper half of this row of the target
    bool refuseSecond;                // the owner refuses the second item
    const char* said;                 // the one announcement of the drop
};

TEST_F(SeveralTest, ADropOfSeveralItemsIsSaidOnceByTheirCount) {
    setWindowText(left, "Fields");
    setWindowText(right, "Export List");
    const SaidCase cases[] = {
        {"move", FERRYMODE_MOVE, false, {1, 3, 5}, 1, false, "3 items moved to Export List, position 2"},
        {"copy", FERRYMODE_COPY, false, {1, 3, 5}, 0, false, "3 items copied to Export List, position 1"},
        {"remove", FERRYMODE_REMOVE, false, {1, 3, 5}, 1, false, "3 items removed from Fields"},
        {"move within, below the last", FERRYMODE_MOVE, true, {1, 3, 5}, 9, false, "3 items moved to position 5"},
        {"move within, into the selection", FERRYMODE_MOVE, true, {1, 3, 5}, 4, false, "3 items moved to position 3"},
        {"dropped on their own block", FERRYMODE_MOVE, true, {1, 2, 3}, 2, false, "3 items stay at position 2"},
        {"the second refused: one item, by name", FERRYMODE_MOVE, false, {1, 3, 5}, 1, true,
         "b moved to Export List, position 2"},
    };
    for (const SaidCase& c : cases) {
        SCOPED_TRACE(c.name);
        sendMessage(left, LIST_DELETEALL, 0, 0);
        sendMessage(right, LIST_DELETEALL, 0, 0);
        fill(left, kSeven);
        for (std::int16_t row : c.rows) sendMessage(left, LIST_SELECTITEM, lowParam(row), 1);
        fill(right, {"x", "y", "z"});
        answers.clear();
        const std::uint16_t targetId = c.sameList ? kLeftId : kRightId;
        answers[targetId] = accept(c.mode);
        onNotice = [&](const Notification& n) {
            if (n.code != FERRYN_QUERYDROP && c.refuseSecond) answers[targetId] = kRefuse;
        };
        startDrag(rowMiddle(left, c.rows.front()));
        moveTo(upperHalf(c.sameList ? left : right, c.gap));
        vireo::test::AccessEventRecorder heard;
        release();
        onNotice = nullptr;
        EXPECT_EQ(heard.said, std::vector<std::string>{c.said});
    }
}

TEST_F(SeveralTest, OwnersLearnHowManyTravelAndWhenTheLastHasArrived) {
    selectBDF();
    fill(right, {"x"});
    answers[kRightId] = accept(FERRYMODE_MOVE);
    std::vector<std::string> heard;
    onNotice = [&](const Notification& n) {
        std::int16_t index = -1;
        std::int16_t count = -1;
        bool underWay = FerryQueryCarry(left, &index, &count);
        heard.push_back(codeName(n.code) + " " + std::to_string(underWay) + " " + std::to_string(index) + "/" +
                        std::to_string(count));
    };
    startDrag(rowMiddle(left, 1));
    moveTo(upperHalf(right, 1));
    heard.clear();
    release();
    onNotice = nullptr;
    const std::vector<std::string> expected = {
        "QUERYDROP 0 0/0",  // the query of the release position, before anything travels
        "MOVEDOUT 1 0/3", "MOVEDIN 1 0/3", "QUERYDROP 1 1/3", "MOVEDOUT 1 1/3",
        "MOVEDIN 1 1/3",  "QUERYDROP 1 2/3", "MOVEDOUT 1 2/3", "MOVEDIN 1 2/3",
    };
    EXPECT_EQ(heard, expected);
    EXPECT_FALSE(FerryQueryCarry(left, nullptr, nullptr));
    // A single-selection target ends with the last item that arrived selected.
    EXPECT_EQ(items(right), (std::vector<std::string>{"x", "b", "d", "f"}));
    EXPECT_EQ(selected(right), (std::vector<std::int16_t>{3}));
}

TEST_F(SeveralTest, ADragOnAnUnselectedItemOrWithoutTheOptionCarriesThatItemAlone) {
    struct Case {
        const char* name;
        std::uint32_t options;
        int pickedUp;
        std::vector<std::string> sourceAfter;
        std::vector<std::string> targetAfter;
    } cases[] = {
        {"option on, unselected item", FERRYOPT_SEVERAL, 2, {"a", "b", "d", "e", "f", "g"}, {"c"}},
        {"option off, selected item", 0, 3, {"a", "b", "c", "e", "f", "g"}, {"d"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sendMessage(left, LIST_DELETEALL, 0, 0);
        sendMessage(right, LIST_DELETEALL, 0, 0);
        ASSERT_TRUE(FerrySetOptions(left, c.options));
        selectBDF();
        answers[kRightId] = accept(FERRYMODE_MOVE);
        startDrag(rowMiddle(left, c.pickedUp));
        EXPECT_EQ(selected(left), std::vector<std::int16_t>{static_cast<std::int16_t>(c.pickedUp)});
        moveTo(rowMiddle(right, 0));
        release();
        EXPECT_EQ(items(left), c.sourceAfter);
        EXPECT_EQ(items(right), c.targetAfter);
    }
}

// The pointer shows how many items travel: a picture of its own for each
// count and mode, the plain one for a single item, the arrow after the drop.
TEST_F(SeveralTest, ThePointerShowsTheCount) {
    selectBDF();
    answers[kRightId] = accept(FERRYMODE_MOVE);
    auto shownWhileOverRight = [&](int pickedUp) {
        startDrag(rowMiddle(left, pickedUp));
        moveTo(rowMiddle(right, 0));
        std::string name = automation::pointerName();
        automation::key(KEY_ESC);
        return name;
    };
    const std::string three = shownWhileOverRight(3);
    const std::string one = shownWhileOverRight(2);  // an unselected item travels alone
    EXPECT_EQ(one, "resource:" + std::to_string(FERRYPTR_MOVE));
    EXPECT_NE(three, one);
    answers[kRightId] = accept(FERRYMODE_COPY);
    for (std::int16_t row : {0, 1, 3, 5}) sendMessage(left, LIST_SELECTITEM, lowParam(row), 1);
    const std::string fourCopied = shownWhileOverRight(3);
    EXPECT_NE(fourCopied, three);
    EXPECT_NE(fourCopied, "resource:" + std::to_string(FERRYPTR_COPY));
    EXPECT_EQ(automation::pointerName(), "arrow");
    // The same count and mode again: the same picture.
    EXPECT_EQ(shownWhileOverRight(3), fourCopied);
}

TEST_F(SeveralTest, OptionsAreRefusedForAListWithoutTheExtension) {
    Window plain = makeList(110, 560, 100);
    setWindowPtr(plain, WORD_USER, reinterpret_cast<void*>(0x1234));
    EXPECT_FALSE(FerrySetOptions(plain, FERRYOPT_SEVERAL));
    EXPECT_FALSE(FerryQueryCarry(plain, nullptr, nullptr));
    EXPECT_EQ(queryWindowPtr(plain, WORD_USER), reinterpret_cast<void*>(0x1234));
    EXPECT_FALSE(FerrySetOptions(Window{}, FERRYOPT_SEVERAL));
}

TEST_F(SeveralTest, AMultiColumnControlCarriesWholeRowsInOrder) {
    // The control stands left, the plain list right of it; its columns
    // allow several selected rows.
    destroyWindow(left);
    destroyWindow(right);
    right = makeList(kRightId, 520, 100);
    ASSERT_TRUE(FerryInitialize(right, Module{}));
    Window grid = makeGrid(20, 100, LISTSTYLE_EXTENDEDSEL);
    ASSERT_TRUE(FerrySetOptions(grid, FERRYOPT_SEVERAL));
    fill(grid, {"A!1!p", "B!2!q", "C!3!r", "D!4!s", "E!5!t"});
    for (std::int16_t row : {0, 2, 4}) sendMessage(grid, LIST_SELECTITEM, lowParam(row), 1);
    fill(right, {"x"});
    answers[kGridId] = accept(FERRYMODE_MOVE);
    answers[kRightId] = accept(FERRYMODE_COPY);

    // Reordered within the control: the three rows follow each other at the gap.
    dragAndDrop(rowMiddle(grid, 2), upperHalf(grid, 4));
    EXPECT_EQ(items(grid), (std::vector<std::string>{"B!2!q", "D!4!s", "A!1!p", "C!3!r", "E!5!t"}));
    EXPECT_EQ(items(windowFromId(grid, 3)), (std::vector<std::string>{"q", "s", "p", "r", "t"}));
    for (std::uint16_t column : {1, 2, 3})
        EXPECT_EQ(selected(windowFromId(grid, column)), (std::vector<std::int16_t>{2, 3, 4}));

    // Copied into a plain list, as the control hands the rows out.
    dragAndDrop(rowMiddle(grid, 3), rowMiddle(right, 4));
    EXPECT_EQ(items(right), (std::vector<std::string>{"x", "A!1!p", "C!3!r", "E!5!t"}));
    EXPECT_EQ(codes(outcome()), (std::vector<std::string>{"REORDERED", "REORDERED", "REORDERED", "COPIED",
                                                          "COPIED", "COPIED"}));
}

}  // namespace
