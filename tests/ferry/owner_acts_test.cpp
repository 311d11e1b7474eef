// Owners that act inside the notifications of a drop: whatever they do to
// the selection or the rows, the drop takes away the item it carried (and
// no other), puts its copy where one drop of that mode puts it, and selects
// the copy. Each case: the drop kind, the notification the owner acts in,
// what it does, and where every item is afterwards.
#include <cctype>

#include "ferry_fixture.h"

using namespace vireo;
using namespace ferrytest;

namespace {

enum class Act {
    DeselectSource,      // deselects every item of the source
    SelectOtherInSource, // selects source item 5 (in a multiple-selection world: the only one)
    InsertAtSourceTop,   // inserts "new" at the top of the source
    DeleteAboveInSource, // deletes source item 0, above the dragged item
    DeleteDragged,       // deletes the dragged item itself
    InsertAtTargetTop,   // inserts "new" at the top of the target
};

struct OwnerActCase {
    const char* name;
    std::uint16_t mode;    // the drop mode the target's owner answers
    std::uint16_t code;    // the notification the owner acts in
    Act act;
    std::vector<std::string> source;  // the source afterwards
    std::vector<std::string> target;  // the target afterwards (the source itself for a reorder)
    std::int16_t selectedInTarget;    // the copy's index, LIST_NONE for a removal
};

void PrintTo(const OwnerActCase& c, std::ostream* out) { *out << c.name; }

const std::vector<std::string> kSource = {"a0", "a1", "a2", "a3", "a4", "a5"};
const std::vector<std::string> kTarget = {"b0", "b1", "b2"};

// a1 is dragged; in the target it lands in the gap above b1, in its own
// list (a reorder) in the gap above a4.
const OwnerActCase kCases[] = {
    {"move: deselected in MOVEDOUT", FERRYMODE_MOVE, FERRYN_MOVEDOUT, Act::DeselectSource,
     {"a0", "a2", "a3", "a4", "a5"}, {"b0", "a1", "b1", "b2"}, 1},
    {"move: another selected in MOVEDOUT", FERRYMODE_MOVE, FERRYN_MOVEDOUT, Act::SelectOtherInSource,
     {"a0", "a2", "a3", "a4", "a5"}, {"b0", "a1", "b1", "b2"}, 1},
    {"move: a row inserted above it in MOVEDOUT", FERRYMODE_MOVE, FERRYN_MOVEDOUT, Act::InsertAtSourceTop,
     {"new", "a0", "a2", "a3", "a4", "a5"}, {"b0", "a1", "b1", "b2"}, 1},
    {"move: the row above it deleted in MOVEDOUT", FERRYMODE_MOVE, FERRYN_MOVEDOUT, Act::DeleteAboveInSource,
     {"a2", "a3", "a4", "a5"}, {"b0", "a1", "b1", "b2"}, 1},
    {"move: deleted by the owner in MOVEDOUT", FERRYMODE_MOVE, FERRYN_MOVEDOUT, Act::DeleteDragged,
     {"a0", "a2", "a3", "a4", "a5"}, {"b0", "a1", "b1", "b2"}, 1},
    {"move: a row inserted at the target's top in MOVEDOUT", FERRYMODE_MOVE, FERRYN_MOVEDOUT,
     Act::InsertAtTargetTop, {"a0", "a2", "a3", "a4", "a5"}, {"new", "b0", "a1", "b1", "b2"}, 2},
    {"remove: deselected in REMOVED", FERRYMODE_REMOVE, FERRYN_REMOVED, Act::DeselectSource,
     {"a0", "a2", "a3", "a4", "a5"}, kTarget, LIST_NONE},
    {"remove: another selected in REMOVED", FERRYMODE_REMOVE, FERRYN_REMOVED, Act::SelectOtherInSource,
     {"a0", "a2", "a3", "a4", "a5"}, kTarget, LIST_NONE},
    {"remove: a row inserted above it in REMOVED", FERRYMODE_REMOVE, FERRYN_REMOVED, Act::InsertAtSourceTop,
     {"new", "a0", "a2", "a3", "a4", "a5"}, kTarget, LIST_NONE},
    {"remove: the row above it deleted in REMOVED", FERRYMODE_REMOVE, FERRYN_REMOVED, Act::DeleteAboveInSource,
     {"a2", "a3", "a4", "a5"}, kTarget, LIST_NONE},
    {"remove: deleted by the owner in REMOVED", FERRYMODE_REMOVE, FERRYN_REMOVED, Act::DeleteDragged,
     {"a0", "a2", "a3", "a4", "a5"}, kTarget, LIST_NONE},
    {"copy: deselected in COPIED", FERRYMODE_COPY, FERRYN_COPIED, Act::DeselectSource, kSource,
     {"b0", "a1", "b1", "b2"}, 1},
    {"move: deselected in the query of the release", FERRYMODE_MOVE, FERRYN_QUERYDROP, Act::DeselectSource,
     kSource, kTarget, LIST_NONE},
    {"reorder: deselected in REORDERED", FERRYMODE_MOVE, FERRYN_REORDERED, Act::DeselectSource,
     {"a0", "a2", "a3", "a1", "a4", "a5"}, {"a0", "a2", "a3", "a1", "a4", "a5"}, LIST_NONE},
};

class OwnerActs : public FerryTest, public ::testing::WithParamInterface<OwnerActCase> {
protected:
    // Row k of a list: a list box's text, or a multi-column row read whole
    // and cut at its first delimiter.
    std::vector<std::string> firstFields(Window list) {
        std::vector<std::string> rows = items(list);
        for (std::string& row : rows) row = row.substr(0, row.find('!'));
        return rows;
    }
    void act(Act what, Window source, Window target) {
        switch (what) {
        case Act::DeselectSource: sendMessage(source, LIST_SELECTITEM, lowParam(LIST_NONE), 0); break;
        case Act::SelectOtherInSource: sendMessage(source, LIST_SELECTITEM, lowParam(5), 1); break;
        case Act::InsertAtSourceTop: insert(source, "new", 0); break;
        case Act::DeleteAboveInSource: sendMessage(source, LIST_DELETEITEM, lowParam(0), 0); break;
        case Act::DeleteDragged: sendMessage(source, LIST_DELETEITEM, lowParam(1), 0); break;
        case Act::InsertAtTargetTop: insert(target, "new", 0); break;
        }
    }
    void run(Window source, const OwnerActCase& c) {
        bool reorder = c.code == FERRYN_REORDERED;
        Window target = reorder ? source : right;
        std::uint16_t sourceId = queryWindowUShort(source, WORD_ID);
        answers[sourceId] = reorder ? accept(c.mode) : kRefuse;
        answers[kRightId] = accept(c.mode);
        bool releasing = false;
        bool acted = false;
        onNotice = [&](const Notification& n) {
            if (n.code != c.code || acted || (n.code == FERRYN_QUERYDROP && !releasing)) return;
            acted = true;
            act(c.act, source, target);
        };
        startDrag(rowMiddle(source, 1));
        Point to = reorder ? upperHalf(source, 4) : upperHalf(right, 1);
        moveTo(to);
        releasing = true;
        release();
        EXPECT_TRUE(acted);
        EXPECT_EQ(firstFields(source), c.source);
        EXPECT_EQ(firstFields(target), c.target);
        if (c.selectedInTarget != LIST_NONE) {
            EXPECT_EQ(selected(target), std::vector<std::int16_t>{c.selectedInTarget});
        } else if (c.mode == FERRYMODE_REMOVE) {
            EXPECT_EQ(selected(right), std::vector<std::int16_t>{}) << "the target's selection changed";
        }
    }
};

TEST_P(OwnerActs, TheDropCarriesTheDraggedItemWhateverTheOwnerDoes) {
    fill(left, kSource);
    fill(right, kTarget);
    run(left, GetParam());
}

class OwnerActsOnAGrid : public OwnerActs {};

TEST_P(OwnerActsOnAGrid, AMultiColumnSourceCarriesItsRowAlikeAndStaysInStep) {
    const OwnerActCase& c = GetParam();
    Window grid = makeGrid(540, 100);
    for (const std::string& text : kSource) insert(grid, text + "!x!y");
    fill(right, kTarget);
    run(grid, c);
    // Every column holds as many rows as the control and selects alike.
    std::vector<std::int16_t> first = selected(windowFromId(grid, 1));
    for (std::uint16_t k = 2; k <= 3; ++k) {
        Window column = windowFromId(grid, k);
        EXPECT_EQ(items(column).size(), c.source.size()) << "column " << k;
        EXPECT_EQ(selected(column), first) << "column " << k;
    }
}

std::string caseName(const ::testing::TestParamInfo<OwnerActCase>& info) {
    std::string name;
    for (const char* p = info.param.name; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
    return name;
}

// The cases where the source is the list acted on: a multi-column source
// takes them all but those of the target's rows and of a reorder.
std::vector<OwnerActCase> gridCases() {
    std::vector<OwnerActCase> cases;
    for (const OwnerActCase& c : kCases)
        if (c.act != Act::InsertAtTargetTop && c.code != FERRYN_REORDERED) cases.push_back(c);
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Ferry, OwnerActs, ::testing::ValuesIn(kCases), caseName);
INSTANTIATE_TEST_SUITE_P(Ferry, OwnerActsOnAGrid, ::testing::ValuesIn(gridCases()), caseName);

}  // namespace
