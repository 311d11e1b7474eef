// Sorting by titles: clicks and Shift+clicks on titles, Ctrl+S, and
// TABULA_SORT; the order (stable, numbers as numbers, case ignored), the
// unsorted order given back, rows, handles and selection travelling
// together, and the owner asked before and told after.
#include "features_fixture.h"

using namespace vireo;
using tabulatest::FeatureTest;

namespace {

// What the owner was told in one sort notification, copied while it lasted.
struct Told {
    std::uint16_t code = 0;             // TABULAN_SORTING or TABULAN_SORTED
    std::vector<TabulaSortKey> keys;    // the keys
    std::int32_t rowCount = 0;          // rows put in order
    std::vector<std::int32_t> order;    // TABULAN_SORTED: old index of each row now
};

class SortTest : public FeatureTest {
protected:
    std::vector<Told> told;
    MResult refuse = 0;  // answer to TABULAN_SORTING

    void SetUp() override {
        FeatureTest::SetUp();
        onControl = [this](std::uint16_t code, MParam param2) -> MResult {
            if (code != TABULAN_SORTING && code != TABULAN_SORTED) return 0;
            const auto* info = ptrFromParam<const TabulaSortInfo>(param2);
            Told t;
            t.code = code;
            t.keys.assign(info->keys, info->keys + info->keyCount);
            t.rowCount = info->rowCount;
            if (info->order) t.order.assign(info->order, info->order + info->rowCount);
            told.push_back(t);
            return code == TABULAN_SORTING ? refuse : 0;
        };
    }
    void clickTitle(std::uint16_t number, std::uint16_t modifiers = 0) {
        Point at = titlePoint(control, number);
        if (modifiers) automation::pressKey(KEY_SHIFT, CHAR_SHIFT);
        automation::click(1, at.x, at.y);
        if (modifiers) automation::releaseKey(KEY_SHIFT);
        // Past the double-click time: the next click is one of its own.
        automation::advanceClock(1000);
    }
    static std::vector<std::string> field(const std::vector<std::string>& rows, int number) {
        std::vector<std::string> out;
        for (std::string row : rows) {
            for (int k = 1; k < number; ++k) row = row.substr(row.find('!') + 1);
            out.push_back(row.substr(0, row.find('!')));
        }
        return out;
    }
    MResult sort(std::vector<TabulaSortKey> wanted) {
        return sendMessage(control, TABULA_SORT, paramFromPtr(wanted.data()), wanted.size());
    }
};

TEST_F(SortTest, ClicksSortAscendingThenDescendingThenGiveBackTheInsertionOrder) {
    control = makeWith(TABULAF_SORT, STYLE_VISIBLE, info(2, "Name!Size", nullptr));
    const std::vector<std::string> inserted{"item 10!a", "Item 2!b", "item 1!c", "ITEM 02b!d", "item!e", "apple 3!f"};
    for (const std::string& row : inserted) insert(control, row.c_str());

    clickTitle(1);
    EXPECT_EQ(field(rows(control), 1),
              (std::vector<std::string>{"apple 3", "item", "item 1", "Item 2", "ITEM 02b", "item 10"}));
    EXPECT_EQ(keys(control), (std::vector<TabulaSortKey>{{1, 0}}));
    clickTitle(1);
    EXPECT_EQ(field(rows(control), 1),
              (std::vector<std::string>{"item 10", "ITEM 02b", "Item 2", "item 1", "item", "apple 3"}));
    EXPECT_EQ(keys(control), (std::vector<TabulaSortKey>{{1, 1}}));
    clickTitle(1);
    EXPECT_EQ(rows(control), inserted);
    EXPECT_TRUE(keys(control).empty());

    // Each click asked first and told after, with the keys.
    ASSERT_EQ(told.size(), 6u);
    EXPECT_EQ(told[0].code, TABULAN_SORTING);
    EXPECT_EQ(told[0].keys, (std::vector<TabulaSortKey>{{1, 0}}));
    EXPECT_TRUE(told[0].order.empty());
    EXPECT_EQ(told[1].code, TABULAN_SORTED);
    EXPECT_EQ(told[3].keys, (std::vector<TabulaSortKey>{{1, 1}}));
    EXPECT_EQ(told[5].code, TABULAN_SORTED);
    EXPECT_TRUE(told[5].keys.empty());
}

// A program that keeps its own data follows with the order it is told.
TEST_F(SortTest, TheOrderToldMapsTheRowsBeforeToTheRowsAfter) {
    control = makeWith(TABULAF_SORT, STYLE_VISIBLE, info(3, "A!B!C", nullptr));
    for (const char* row : {"c!2!x", "a!3!y", "b!1!z", "a!1!w"}) insert(control, row);
    for (const std::vector<TabulaSortKey>& wanted :
         {std::vector<TabulaSortKey>{{2, 0}}, {{1, 1}, {2, 0}}, {{3, 0}}, {}}) {
        std::vector<std::string> before = rows(control);
        told.clear();
        EXPECT_EQ(sort(wanted), TABULA_SORT_DONE);
        ASSERT_EQ(told.size(), 2u);
        ASSERT_EQ(told[1].order.size(), before.size());
        std::vector<std::string> mapped;
        for (std::int32_t from : told[1].order) mapped.push_back(before[static_cast<std::size_t>(from)]);
        EXPECT_EQ(mapped, rows(control));
        EXPECT_EQ(told[1].keys, wanted);
    }
}

TEST_F(SortTest, ShiftClicksAddKeysAndRowsEqualInEveryKeyKeepTheirOrder) {
    control = makeWith(TABULAF_SORT, STYLE_VISIBLE, info(4, "A!B!C!Seq", nullptr), 500);
    // Pairs of rows equal in the three keys, inserted in sequence order.
    const std::vector<std::string> inserted{"x!2!b!1", "y!1!a!2", "x!1!b!3", "x!2!b!4", "y!1!a!5",
                                            "x!1!a!6", "X!1!b!7", "y!1!A!8", "x!10!a!9"};
    for (const std::string& row : inserted) insert(control, row.c_str());
    clickTitle(1);
    clickTitle(2, CHAR_SHIFT);
    clickTitle(3, CHAR_SHIFT);
    EXPECT_EQ(keys(control), (std::vector<TabulaSortKey>{{1, 0}, {2, 0}, {3, 0}}));
    EXPECT_EQ(field(rows(control), 4), (std::vector<std::string>{"6", "3", "7", "1", "4", "9", "2", "5", "8"}));
    // Shift+click on a key reverses it, a second time drops it.
    clickTitle(2, CHAR_SHIFT);
    EXPECT_EQ(keys(control), (std::vector<TabulaSortKey>{{1, 0}, {2, 1}, {3, 0}}));
    EXPECT_EQ(field(rows(control), 4), (std::vector<std::string>{"9", "1", "4", "6", "3", "7", "2", "5", "8"}));
    clickTitle(2, CHAR_SHIFT);
    EXPECT_EQ(keys(control), (std::vector<TabulaSortKey>{{1, 0}, {3, 0}}));
    // A plain click makes its column the only key.
    clickTitle(3);
    EXPECT_EQ(keys(control), (std::vector<TabulaSortKey>{{3, 0}}));
    EXPECT_EQ(field(rows(control), 4), (std::vector<std::string>{"2", "5", "6", "8", "9", "1", "3", "4", "7"}));
}

TEST_F(SortTest, HandlesAndSelectionTravelWithTheirRowsAndTheCursorRowStaysInView) {
    control = makeWith(TABULAF_SORT, STYLE_VISIBLE | LISTSTYLE_MULTIPLESEL, info(2, "N!Tag", nullptr), 400, 150);
    for (int i = 0; i < 200; ++i) {
        std::string row = "row " + std::to_string(i) + "!" + std::to_string(i % 7);
        insert(control, row.c_str());
        sendMessage(control, LIST_SETITEMHANDLE, static_cast<MParam>(i), static_cast<MParam>(1000 + i));
    }
    sendMessage(control, LIST_SETITEMHEIGHT, 20, 0);
    for (int i : {3, 150, 199}) sendMessage(control, LIST_SELECTITEM, static_cast<MParam>(i), 1);
    // The cursor goes to row 3 and stays on it.
    setFocus(column(control, 1));
    automation::key(KEY_HOME, CHAR_CTRL);
    for (int i = 0; i < 3; ++i) automation::key(KEY_DOWN, CHAR_CTRL);

    EXPECT_EQ(sort({{1, 1}}), TABULA_SORT_DONE);
    std::vector<std::string> now = rows(control);
    for (std::size_t i = 0; i < now.size(); ++i) {
        int n = std::stoi(now[i].substr(4));
        MResult handle = sendMessage(control, LIST_QUERYITEMHANDLE, i, 0);
        ASSERT_EQ(handle, static_cast<MResult>(1000 + n)) << now[i];
    }
    std::vector<std::string> picked;
    for (std::int16_t i : selected(control)) picked.push_back(now[static_cast<std::size_t>(i)]);
    EXPECT_EQ(picked, (std::vector<std::string>{"row 199!3", "row 150!3", "row 3!3"}));
    // Every column holds the same selection and top row.
    for (std::uint16_t c : {1, 2}) EXPECT_EQ(selected(column(control, c)), selected(control));
    std::int16_t top = loShort(sendMessage(column(control, 1), LIST_QUERYTOPINDEX, 0, 0));
    EXPECT_EQ(loShort(sendMessage(column(control, 2), LIST_QUERYTOPINDEX, 0, 0)), top);
    // "row 3" is now near the end, in view.
    auto at = std::find(now.begin(), now.end(), "row 3!3") - now.begin();
    EXPECT_GT(at, 150);
    EXPECT_LE(top, at);
    EXPECT_LT(at, top + pos(column(control, 1)).cy / 20);
}

TEST_F(SortTest, ARefusingOwnerKeepsTheOrderAndTheKeys) {
    control = makeWith(TABULAF_SORT, STYLE_VISIBLE, info(2, "A!B", nullptr));
    const std::vector<std::string> inserted{"b!1", "c!2", "a!3"};
    for (const std::string& row : inserted) insert(control, row.c_str());
    refuse = 1;
    clickTitle(1);
    EXPECT_EQ(sort({{2, 1}}), TABULA_SORT_REFUSED);
    EXPECT_EQ(rows(control), inserted);
    EXPECT_TRUE(keys(control).empty());
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0].code, TABULAN_SORTING);
    EXPECT_EQ(told[1].code, TABULAN_SORTING);
}

TEST_F(SortTest, BadKeysAreRefusedWithNothingChanged) {
    control = makeWith(TABULAF_SORT, STYLE_VISIBLE, info(2, "A!B", nullptr));
    const std::vector<std::string> inserted{"b!1", "c!2", "a!3"};
    for (const std::string& row : inserted) insert(control, row.c_str());
    EXPECT_EQ(sort({{2, 0}}), TABULA_SORT_DONE);
    std::vector<std::string> sorted = rows(control);
    told.clear();
    const std::vector<std::vector<TabulaSortKey>> bad{
        {{0, 0}}, {{3, 0}}, {{1, 2}}, {{1, 0}, {1, 1}}, {{1, 0}, {2, 0}, {1, 0}}};
    for (const auto& wanted : bad) EXPECT_EQ(sort(wanted), TABULA_SORT_ERROR);
    EXPECT_EQ(sendMessage(control, TABULA_SORT, 0, 1), TABULA_SORT_ERROR);
    EXPECT_EQ(sendMessage(control, TABULA_SORT, 0, 0x10000), TABULA_SORT_ERROR);
    EXPECT_EQ(rows(control), sorted);
    EXPECT_EQ(keys(control), (std::vector<TabulaSortKey>{{2, 0}}));
    EXPECT_TRUE(told.empty());
    // Reading the keys into too small an array fills what fits.
    TabulaSortKey one[1] = {{9, 9}};
    EXPECT_EQ(sendMessage(control, TABULA_QUERYSORTKEYS, 0, 0), 1u);
    EXPECT_EQ(sendMessage(control, TABULA_QUERYSORTKEYS, paramFromPtr(one), 0), 1u);
    EXPECT_EQ(one[0].column, 9);
}

TEST_F(SortTest, AnEmptyControlSortsAndKeepsItsKeysForTheRowsToCome) {
    control = makeWith(TABULAF_SORT, STYLE_VISIBLE, info(2, "A!B", nullptr));
    clickTitle(2);
    EXPECT_EQ(keys(control), (std::vector<TabulaSortKey>{{2, 0}}));
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[1].rowCount, 0);
    for (const char* row : {"x!2", "y!1"}) insert(control, row);
    clickTitle(2);
    EXPECT_EQ(rows(control), (std::vector<std::string>{"x!2", "y!1"}));
    EXPECT_EQ(keys(control), (std::vector<TabulaSortKey>{{2, 1}}));
}

TEST_F(SortTest, WithoutTheFeatureAClickOnATitleOnlyTakesTheFocus) {
    control = make(STYLE_VISIBLE, info(2, "A!B", nullptr));
    const std::vector<std::string> inserted{"b!1", "c!2", "a!3"};
    for (const std::string& row : inserted) insert(control, row.c_str());
    clickTitle(1);
    clickTitle(1);
    EXPECT_EQ(rows(control), inserted);
    EXPECT_TRUE(told.empty());
    // The message works without the feature: a program sorts when it likes.
    EXPECT_EQ(sort({{1, 0}}), TABULA_SORT_DONE);
    EXPECT_EQ(field(rows(control), 1), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(SortTest, CtrlSSortsByTheFocusedColumnAndCtrlShiftSAddsIt) {
    control = makeWith(TABULAF_SORT, STYLE_VISIBLE, info(2, "A!B", nullptr));
    for (const char* row : {"b!2", "a!2", "c!1"}) insert(control, row);
    setFocus(column(control, 2));
    automation::typeChar('s', CHAR_CTRL);
    EXPECT_EQ(keys(control), (std::vector<TabulaSortKey>{{2, 0}}));
    setFocus(column(control, 1));
    automation::typeChar('S', CHAR_CTRL | CHAR_SHIFT);
    EXPECT_EQ(keys(control), (std::vector<TabulaSortKey>{{2, 0}, {1, 0}}));
    EXPECT_EQ(rows(control), (std::vector<std::string>{"c!1", "a!2", "b!2"}));
}

// Rows inserted while sorted stay where the owner put them; the unsorted
// order has them behind the rows there were, in the order they came, and
// rows deleted meanwhile are gone from it.
TEST_F(SortTest, RowsInsertedAndDeletedWhileSortedKeepTheUnsortedOrder) {
    control = makeWith(TABULAF_SORT, STYLE_VISIBLE, info(2, "A!B", nullptr));
    for (const char* row : {"d!1", "b!2", "c!3"}) insert(control, row);
    EXPECT_EQ(sort({{1, 0}}), TABULA_SORT_DONE);
    insert(control, "a!4", 0, 0);
    insert(control, "e!5");
    EXPECT_EQ(rows(control), (std::vector<std::string>{"a!4", "b!2", "c!3", "d!1", "e!5"}));
    sendMessage(control, LIST_DELETEITEM, 1, 0);  // "b!2"
    EXPECT_EQ(sort({}), TABULA_SORT_DONE);
    EXPECT_EQ(rows(control), (std::vector<std::string>{"d!1", "c!3", "a!4", "e!5"}));
    // Emptied while sorted: what comes next is the unsorted order.
    EXPECT_EQ(sort({{1, 1}}), TABULA_SORT_DONE);
    sendMessage(control, LIST_DELETEALL, 0, 0);
    for (const char* row : {"y!1", "x!2"}) insert(control, row);
    EXPECT_EQ(sort({}), TABULA_SORT_DONE);
    EXPECT_EQ(rows(control), (std::vector<std::string>{"y!1", "x!2"}));
}

// An owner may change the rows or sort again from its notifications.
TEST_F(SortTest, AnOwnerChangingRowsInsideTheNotificationsLeavesTheColumnsTogether) {
    control = makeWith(TABULAF_SORT, STYLE_VISIBLE, info(3, "A!B!C", nullptr));
    for (const char* row : {"b!1!x", "c!2!y", "a!3!z"}) insert(control, row);
    MResult nested = 0;
    onControl = [&](std::uint16_t code, MParam) -> MResult {
        if (code == TABULAN_SORTING) {
            sendMessage(control, LIST_DELETEITEM, 0, 0);
            TabulaSortKey again{2, 0};
            nested = sendMessage(control, TABULA_SORT, paramFromPtr(&again), 1);
        }
        if (code == TABULAN_SORTED) insert(control, "0!0!0", 0, 0);
        return 0;
    };
    EXPECT_EQ(sort({{1, 0}}), TABULA_SORT_DONE);
    EXPECT_EQ(nested, TABULA_SORT_ERROR);  // no sort inside a sort
    EXPECT_EQ(rows(control), (std::vector<std::string>{"0!0!0", "a!3!z", "c!2!y"}));
    onControl = [&](std::uint16_t code, MParam) -> MResult {
        if (code == TABULAN_SORTING || code == TABULAN_SORTED) destroyWindow(control);
        return 0;
    };
    EXPECT_EQ(sort({{2, 0}}), TABULA_SORT_REFUSED);
    EXPECT_FALSE(isWindow(control));
}

TEST_F(SortTest, AKeyTitleShowsItsMarkAndRank) {
    control = makeWith(TABULAF_SORT, STYLE_VISIBLE, info(2, "A!B", nullptr), 400, 200);
    insert(control, "a!b");
    automation::processUntilIdle();
    // The right end of column 1's title, where the mark goes.
    WindowPos list = pos(column(control, 1)), whole = pos(control);
    auto inkAt = [&] {
        int ink = 0;
        for (std::int32_t x = list.x + list.cx - 60; x < list.x + list.cx - 22; ++x) {
            for (std::int32_t y = list.cy + 2; y < whole.cy - 2; ++y) {
                Point p{x, y};
                mapWindowPoints(control, WINDOW_DESKTOP, &p, 1);
                if (automation::readPixel(p.x, p.y) != automation::readPixel(list.x + 2, 0) &&
                    automation::readPixel(p.x, p.y) == 0x000000)
                    ++ink;
            }
        }
        return ink;
    };
    int before = inkAt();
    sort({{1, 0}});
    automation::processUntilIdle();
    int one = inkAt();
    sort({{2, 0}, {1, 1}});
    automation::processUntilIdle();
    int two = inkAt();
    EXPECT_EQ(before, 0);
    EXPECT_GT(one, 5);
    EXPECT_GT(two, one);  // the rank beside the arrow
}

}  // namespace
