// LIST_COPYSELECTION: a list box takes over another's selection row by row,
// with one notification for the whole change.
#include "fixture.h"

namespace vireo::test {
namespace {

struct CopyCase {
    const char* name;
    std::uint32_t targetStyle;     // selection style of the list box that copies
    int sourceRows;                // rows of the list box copied from
    std::vector<int> sourceRows_;  // rows selected in it
    int targetRows;                // rows of the list box that copies
    std::vector<int> before;       // rows selected in it beforehand
    std::vector<int> after;        // its selection afterwards
    std::vector<std::string> notes;  // what its owner hears from it
};

const CopyCase kCases[] = {
    {"RowsOnlyInEitherChange", LISTSTYLE_MULTIPLESEL, 10, {1, 3, 4}, 10, {0, 3}, {1, 3, 4}, {"SELECT"}},
    {"SameSelectionSaysNothing", LISTSTYLE_MULTIPLESEL, 10, {2, 7}, 10, {2, 7}, {2, 7}, {}},
    {"EmptySourceClears", LISTSTYLE_EXTENDEDSEL, 10, {}, 10, {0, 5, 9}, {}, {"SELECT"}},
    {"RowsPastTheSourceAreDeselected", LISTSTYLE_MULTIPLESEL, 5, {1}, 10, {1, 6, 8}, {1}, {"SELECT"}},
    {"RowsPastTheTargetAreIgnored", LISTSTYLE_EXTENDEDSEL, 10, {2, 8}, 5, {}, {2}, {"SELECT"}},
    {"SingleTakesTheFirst", 0, 10, {4, 6}, 10, {1}, {4}, {"SELECT"}},
    {"SingleWithNothingToTake", 0, 10, {}, 10, {1}, {}, {"SELECT"}},
    {"EveryRowOfALongList", LISTSTYLE_EXTENDEDSEL, 2000, {}, 2000, {}, {}, {}},
};

class CopySelection : public ListBoxTest, public ::testing::WithParamInterface<CopyCase> {};

std::vector<int> rowsUpTo(int count) {
    std::vector<int> rows(count);
    for (int i = 0; i < count; ++i) rows[i] = i;
    return rows;
}

TEST_P(CopySelection, TakesTheOthersRows) {
    CopyCase c = GetParam();
    if (std::string(c.name) == "EveryRowOfALongList") {
        c.sourceRows_ = rowsUpTo(2000);
        c.after = c.sourceRows_;
        c.notes = {"SELECT"};
    }
    Window source = makeList(LISTSTYLE_MULTIPLESEL, 10, 10, 200, 162, 7);
    Window target = makeList(c.targetStyle, 250, 10, 200, 162, 8);
    fill(source, c.sourceRows);
    fill(target, c.targetRows);
    for (int row : c.sourceRows_) send(source, LIST_SELECTITEM, static_cast<std::uint16_t>(row), 1);
    for (int row : c.before) send(target, LIST_SELECTITEM, static_cast<std::uint16_t>(row), 1);
    takeNotes();

    EXPECT_EQ(send(target, LIST_COPYSELECTION, paramFromWindow(source)), 1);
    EXPECT_EQ(selection(target), c.after);
    EXPECT_EQ(takeNotes(), c.notes);
    EXPECT_EQ(selection(source), c.sourceRows_) << "the source is left as it was";
}

INSTANTIATE_TEST_SUITE_P(Cases, CopySelection, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListBoxTest, CopySelectionFromSomethingElseChangesNothing) {
    Window target = makeList(LISTSTYLE_MULTIPLESEL);
    fill(target, 5);
    send(target, LIST_SELECTITEM, 3, 1);
    takeNotes();
    EXPECT_EQ(send(target, LIST_COPYSELECTION, paramFromWindow(frame)), 0);
    EXPECT_EQ(send(target, LIST_COPYSELECTION, 0), 0);
    EXPECT_EQ(send(target, LIST_COPYSELECTION, paramFromWindow(target)), 1);
    EXPECT_EQ(selection(target), std::vector<int>{3});
    EXPECT_TRUE(takeNotes().empty());
}

// The anchor comes along: Shift+Down in the copy extends from the row the
// source's range starts at, not from the copy's own old anchor.
TEST_F(ListBoxTest, CopySelectionTakesTheAnchorAlong) {
    Window source = makeList(LISTSTYLE_EXTENDEDSEL, 10, 10, 200, 162, 7);
    Window target = makeList(LISTSTYLE_EXTENDEDSEL, 250, 10, 200, 162, 8);
    fill(source, 10);
    fill(target, 10);
    send(source, LIST_SELECTITEM, 4, 1);
    send(target, LIST_SELECTITEM, 0, 1);
    send(target, LIST_COPYSELECTION, paramFromWindow(source));
    setFocus(target);
    automation::key(KEY_DOWN, CHAR_SHIFT);
    EXPECT_EQ(selection(target), (std::vector<int>{4, 5}));
}

// An owner-drawn list box asks its owner to draw the highlight of every
// visible row whose selection changed, and only those.
TEST_F(ListBoxTest, CopySelectionDrawsTheChangedHighlights) {
    Window source = makeList(LISTSTYLE_MULTIPLESEL, 10, 10, 200, 162, 7);
    Window target = makeList(LISTSTYLE_MULTIPLESEL | LISTSTYLE_OWNERDRAW, 250, 10, 200, 162, 8);
    fill(source, 6);
    fill(target, 6);
    send(source, LIST_SELECTITEM, 1, 1);
    send(source, LIST_SELECTITEM, 2, 1);
    send(target, LIST_SELECTITEM, 2, 1);
    send(target, LIST_SELECTITEM, 5, 1);
    std::vector<int> drawn;
    owner().react = [&](Window w, Message m, MParam p1, MParam p2) -> MResult {
        if (m == MSG_DRAWITEM && loUShort(p1) == 8) {
            drawn.push_back(static_cast<int>(ptrFromParam<OwnerItem>(p2)->itemIndex));
            return 1;
        }
        return defaultWindowProc(w, m, p1, p2);
    };
    send(target, LIST_COPYSELECTION, paramFromWindow(source));
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, (std::vector<int>{1, 5}));
    EXPECT_EQ(selection(target), (std::vector<int>{1, 2}));
}

// The owner destroys the list box while it is told of the copied selection,
// or while it draws a changed highlight: the copy stops there, nothing is
// read from the destroyed list box.
TEST_F(ListBoxTest, OwnerDestroysTheCopyWhileItHearsOfIt) {
    for (Message trigger : {MSG_CONTROL, MSG_DRAWITEM}) {
        Window source = makeList(LISTSTYLE_MULTIPLESEL, 10, 10, 200, 162, 7);
        Window target = makeList(LISTSTYLE_MULTIPLESEL | LISTSTYLE_OWNERDRAW, 250, 10, 200, 162, 8);
        fill(source, 20);
        fill(target, 20);
        for (int row = 0; row < 20; row += 2) send(source, LIST_SELECTITEM, static_cast<std::uint16_t>(row), 1);
        owner().react = [&, trigger](Window w, Message m, MParam p1, MParam p2) -> MResult {
            if (m == trigger && loUShort(p1) == 8 && isWindow(target)) {
                destroyWindow(target);
                return 1;
            }
            return defaultWindowProc(w, m, p1, p2);
        };
        send(target, LIST_COPYSELECTION, paramFromWindow(source));
        EXPECT_FALSE(isWindow(target));
        EXPECT_EQ(selection(source).size(), 10u);
        owner().react = nullptr;
        destroyWindow(source);
    }
}

}  // namespace
}  // namespace vireo::test
