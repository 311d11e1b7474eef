// The lists the drag-and-drop harness plays on: two or three lists with
// the extension attached side by side (the first one a plain list box or a
// multi-column control, the others list boxes), points on and around them
// as a person aims at them, what they hold, and what must hold of a drag
// after every step.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "support/fuzz_input.h"
#include "vireo.h"

namespace fuzz {

inline constexpr int kMaxDragLists = 3;
inline constexpr std::uint16_t kFirstListId = 101;  // list i has the id kFirstListId + i

struct DragList {
    vireo::Window window;  // the list; a dead handle once the owner destroyed it
    bool tabula = false;   // a multi-column control
    int columns = 1;       // its number of columns
    char name = 'a';       // the first letter of the texts of its first rows
};

struct DragScene {
    std::vector<DragList> lists;  // left to right
    int nextRow = 0;              // numbers the rows the owner or a step inserts
};

// Makes the lists under the owner, each filled with its rows (texts of its
// own letter and number, a handle unique to each), the extension attached
// to each. `rows` and `columns` come from the input.
DragScene makeDragScene(vireo::Window owner, bool tabula, int columns, const std::vector<int>& rows);

// The list whose id is `id`, or -1.
int listIndex(const DragScene& scene, std::uint16_t id);
// The index of `window` among the lists, or -1.
int listIndex(const DragScene& scene, vireo::Window window);

// A row text for a list: the fields a multi-column control takes (the
// first holds `text`), or `text` alone.
std::string rowFor(const DragList& list, const std::string& text);
// A text as it compares between lists: a multi-column control joins its
// fields with delimiters, so trailing ones are dropped.
std::string normalized(const std::string& text);

// Texts of every row of a list (normalized), and of every live list.
std::vector<std::string> listTexts(vireo::Window list);
std::multiset<std::string> sceneTexts(const DragScene& scene);
// The normalized text of the first selected row, empty when none.
std::string firstSelectedText(vireo::Window list);
// The normalized texts of every selected row, in order.
std::vector<std::string> selectedTexts(vireo::Window list);

// A desktop point on or around list `index`, chosen by the input: the
// middle, upper or lower half of a row, the scroll zones just above or
// below it, its scroll bar, far below its rows, or anywhere.
vireo::Point pickPoint(FuzzInput& in, const DragScene& scene);
// The middle of row `row` of list `index`, counted from its top row.
vireo::Point rowPoint(const DragScene& scene, int index, int row);

// After every step: a drag runs in one list at most, only while button 2
// is down (or the keys drive it), with that list holding the capture and
// (for the mouse) its scroll timer; no list that does not drag holds
// either, nor an insertion line, and no drag pointer shows.
// Multi-column lists keep their columns in step.
void checkDrag(const DragScene& scene);

}  // namespace fuzz
