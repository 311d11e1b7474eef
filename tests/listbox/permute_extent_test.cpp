// LIST_PERMUTEITEMS (every item to a new place with its text, handle and
// selection) and LIST_QUERYEXTENT (the widest item, kept as items change).
#include <numeric>

#include "fixture.h"

namespace vireo::test {
namespace {

class PermuteTest : public ListBoxTest {
protected:
    static MResult permute(Window list, const std::vector<std::int32_t>& order) {
        return send(list, LIST_PERMUTEITEMS, paramFromPtr(order.data()), order.size());
    }
    static std::vector<std::string> texts(Window list) {
        std::vector<std::string> out;
        int n = static_cast<std::int16_t>(send(list, LIST_QUERYITEMCOUNT));
        for (int i = 0; i < n; ++i) out.push_back(text(list, i));
        return out;
    }
    static std::int32_t width(Window list, const std::string& text) {
        PresSpace ps = getPS(list);
        Point box[TXTBOX_COUNT];
        queryTextBox(ps, static_cast<std::int32_t>(text.size()), text.c_str(), TXTBOX_COUNT, box);
        releasePS(ps);
        return box[TXTBOX_CONCAT].x + 4;
    }
    static std::int32_t widest(Window list) {
        std::int32_t most = 0;
        for (const std::string& t : texts(list)) most = std::max(most, width(list, t));
        return most;
    }
};

// Over 1,000 items, so that the order crosses the store's blocks.
TEST_F(PermuteTest, ItemsMoveWithTheirHandlesAndSelectionAndTheCursorStaysOnItsItem) {
    Window list = makeList(LISTSTYLE_MULTIPLESEL);
    const int n = 1200;
    fill(list, n);
    for (int i = 0; i < n; i += 7) send(list, LIST_SETITEMHANDLE, static_cast<MParam>(i), static_cast<MParam>(5000 + i));
    // Selecting moves the cursor: it ends on item 5.
    for (int i : {0, 600, 1199, 5}) send(list, LIST_SELECTITEM, static_cast<MParam>(i), 1);
    setFocus(list);
    takeNotes();
    // Reversed, then every odd place swapped with its neighbour.
    std::vector<std::int32_t> order(n);
    for (int i = 0; i < n; ++i) order[i] = n - 1 - i;
    for (int i = 0; i + 1 < n; i += 2) std::swap(order[i], order[i + 1]);
    EXPECT_EQ(permute(list, order), 1u);
    for (int i = 0; i < n; ++i) {
        int was = order[i];
        ASSERT_EQ(text(list, i), "Item " + std::to_string(was));
        ASSERT_EQ(send(list, LIST_QUERYITEMHANDLE, static_cast<MParam>(i)),
                  was % 7 == 0 ? static_cast<MResult>(5000 + was) : 0u);
    }
    std::vector<int> expected;
    for (int i = 0; i < n; ++i)
        if (order[i] == 0 || order[i] == 5 || order[i] == 600 || order[i] == 1199) expected.push_back(i);
    EXPECT_EQ(selection(list), expected);
    // The cursor's item (item 5, now near the end) is in view: the list
    // scrolled and said so.
    int at = static_cast<int>(std::find(order.begin(), order.end(), 5) - order.begin());
    EXPECT_LE(top(list), at);
    EXPECT_GT(top(list) + 162 / fontRowHeight(list), at);
    EXPECT_EQ(takeNotes(), (std::vector<std::string>{"SCROLL"}));
    // The cursor moves on from its item: Down goes to the item after it.
    automation::key(KEY_DOWN);
    automation::key(KEY_SPACE);
    EXPECT_TRUE(send(list, LIST_QUERYSELECTION, static_cast<std::uint16_t>(at)) ==
                static_cast<MResult>(at + 1));
    // Insertions and deletions go on working on the new order.
    send(list, LIST_INSERTITEM, 3, paramFromPtr("new"));
    send(list, LIST_DELETEITEM, 0);
    EXPECT_EQ(text(list, 2), "new");
    EXPECT_EQ(text(list, 0), "Item " + std::to_string(order[1]));
}

TEST_F(PermuteTest, OrdersThatAreNoPermutationChangeNothing) {
    Window list = makeList(LISTSTYLE_MULTIPLESEL);
    fill(list, 4);
    send(list, LIST_SELECTITEM, 2, 1);
    const std::vector<std::vector<std::int32_t>> bad{
        {0, 1, 2},        // too short
        {0, 1, 2, 3, 0},  // too long
        {0, 1, 1, 3},     // an item twice
        {0, 1, 2, 4},     // no such item
        {0, -1, 2, 3},    //
        {3, 2, 1, 70000},
    };
    for (const auto& order : bad) EXPECT_EQ(permute(list, order), 0u) << join(order);
    EXPECT_EQ(send(list, LIST_PERMUTEITEMS, 0, 4), 0u);
    std::vector<std::int32_t> right{3, 2, 1, 0};
    EXPECT_EQ(send(list, LIST_PERMUTEITEMS, paramFromPtr(right.data()), 0x100000004), 0u);
    EXPECT_EQ(texts(list), (std::vector<std::string>{"Item 0", "Item 1", "Item 2", "Item 3"}));
    EXPECT_EQ(selection(list), (std::vector<int>{2}));
    // An empty list takes the empty order, with or without an array.
    Window empty = makeList(0, 250, 10);
    EXPECT_EQ(send(empty, LIST_PERMUTEITEMS, 0, 0), 1u);
    std::vector<std::int32_t> none;
    none.reserve(1);
    EXPECT_EQ(send(empty, LIST_PERMUTEITEMS, paramFromPtr(none.data()), 0), 1u);
    EXPECT_EQ(send(empty, LIST_PERMUTEITEMS, paramFromPtr(none.data()), 1), 0u);
}

TEST_F(PermuteTest, TheExtentIsTheWidestItemAsItemsComeChangeAndGo) {
    Window list = makeList(0);
    for (const char* t : {"short", "a rather wider item", "mid item", "a rather wider item"})
        send(list, LIST_INSERTITEM, static_cast<std::uint16_t>(LIST_END), paramFromPtr(t));
    EXPECT_EQ(send(list, LIST_QUERYEXTENT), static_cast<MResult>(widest(list)));
    auto check = [&](const char* what) { EXPECT_EQ(send(list, LIST_QUERYEXTENT), static_cast<MResult>(widest(list))) << what; };
    send(list, LIST_DELETEITEM, 1);
    check("one of two widest deleted");
    send(list, LIST_DELETEITEM, 2);
    check("the widest deleted");
    send(list, LIST_INSERTITEM, 0, paramFromPtr("the widest item of them all by far"));
    check("a wider one inserted");
    send(list, LIST_SETITEMTEXT, 0, paramFromPtr("x"));
    check("the widest made narrow");
    send(list, LIST_SETITEMTEXT, 1, paramFromPtr("now this one is the widest item"));
    check("one made widest");
    std::vector<std::int32_t> order{2, 0, 1};
    EXPECT_EQ(send(list, LIST_PERMUTEITEMS, paramFromPtr(order.data()), 3), 1u);
    check("permuted");
    send(list, LIST_DELETEALL);
    EXPECT_EQ(send(list, LIST_QUERYEXTENT), 0u);
    send(list, LIST_INSERTITEM, static_cast<std::uint16_t>(LIST_SORTASCENDING), paramFromPtr("again"));
    check("after emptying");
}

TEST_F(PermuteTest, AnOwnerDrawnListAsksItsOwnerForTheWidths) {
    Window list = makeList(LISTSTYLE_OWNERDRAW);
    fill(list, 4);
    const std::uint16_t widths[] = {30, 0, 200, 70};  // 0: the text is measured
    int asked = 0;
    owner().react = [&](Window w, Message m, MParam p1, MParam p2) -> MResult {
        if (m != MSG_MEASUREITEM) return defaultWindowProc(w, m, p1, p2);
        ++asked;
        return makeParam(std::uint16_t{18}, widths[loUShort(p2) & 3]);
    };
    EXPECT_EQ(send(list, LIST_QUERYEXTENT), 200u);
    // Known now: asking again asks nobody.
    asked = 0;
    EXPECT_EQ(send(list, LIST_QUERYEXTENT), 200u);
    EXPECT_EQ(asked, 0);
    // The widest going, the next widest is known without measuring the
    // others again: only the item that goes is measured.
    send(list, LIST_DELETEITEM, 2);
    EXPECT_EQ(send(list, LIST_QUERYEXTENT), 70u);
    EXPECT_EQ(asked, 1);
    // An owner that destroys the list while measuring gets 0.
    owner().react = [&](Window w, Message m, MParam p1, MParam p2) -> MResult {
        if (m == MSG_MEASUREITEM) destroyWindow(list);
        return defaultWindowProc(w, m, p1, p2);
    };
    send(list, LIST_SETITEMTEXT, 1, paramFromPtr("changed"));
    EXPECT_EQ(send(list, LIST_QUERYEXTENT), 0u);
    EXPECT_FALSE(isWindow(list));
}

}  // namespace
}  // namespace vireo::test
