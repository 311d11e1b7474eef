// The owner of the drag-and-drop harness's lists: it answers every drop
// query as the input says (refused, any mode, or a mode nobody knows) and
// acts inside the notifications (deselects, selects others, inserts or
// deletes rows, shows a pop-up menu, runs a modal dialog, destroys, hides
// or disables a list, moves the focus). It keeps the books of a step: what
// it and the steps put into the lists or took out, and what the drop it
// heard of did, so that the harness can check that a move conserves the
// items, a copy adds the one carried, a removal takes it away, and nothing
// else changes.
#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "support/drag_scene.h"
#include "support/fuzz_input.h"

namespace fuzz {

// Reads the owner's answers and reactions from the input and takes the
// owner's hook; `scene` is the one it acts on (the reactions can start once
// its lists exist).
void readDragOwner(FuzzInput& in, DragScene* scene);

// The step about to be played, from 1 (reactions may wait for a step).
void setDragStep(int step);

// Brackets the release of button 2 in a step: only then may a drop happen.
void beginRelease();
void endRelease();

// Book-keeping of a step. Steps that insert or delete rows themselves say so.
void beginStepBooks();
void rowAdded(const std::string& text);
void rowRemoved(const std::string& text);
// Checks the lists against the books: what was there before the step, plus
// what was added, less what was removed, plus the drop's own change.
// Answers what the lists hold now.
std::multiset<std::string> checkStepBooks(const std::multiset<std::string>& before);

// Deletes row `index` of `list` as an owner would, and books it.
void deleteRowBooked(vireo::Window list, std::int16_t index);
// Inserts a new row at `index` of `list` (an index or LIST_END), and books it.
void insertRowBooked(DragScene& scene, int list, std::int16_t index);

}  // namespace fuzz
