// The columns as the screen shows them: their display order, which of
// them are hidden, the separators between those shown, and the messages
// that show, hide, move, reset and report them. The owner's view never
// changes: row texts keep their field order and column numbers stay those
// of the creation; a hidden column keeps its rows.
#include <algorithm>

#include "tabula_internal.h"

using namespace vireo;

namespace tabula::detail {
namespace {

// The record before `column` in the display order (the head record for
// the leftmost).
TabulaColumn* displayBefore(const TabulaInstance* instance, const TabulaColumn* column) {
    for (TabulaColumn* at = instance->columnList; at; at = at->displayNext) {
        if (at->displayNext == column) return at;
    }
    return nullptr;
}

}  // namespace

bool ownStyleVisible(Window window) { return (queryWindowULong(window, WORD_STYLE) & STYLE_VISIBLE) != 0; }

TabulaColumn* shownLeft(const TabulaInstance* instance, const TabulaColumn* column) {
    TabulaColumn* left = nullptr;
    for (TabulaColumn* at = firstShown(instance); at && at != column; at = shownRight(at)) left = at;
    return left;
}

TabulaColumn* lastShown(const TabulaInstance* instance) {
    TabulaColumn* last = nullptr;
    for (TabulaColumn* at = firstShown(instance); at; at = shownRight(at)) last = at;
    return last;
}

int shownCount(const TabulaInstance* instance) {
    int count = 0;
    for (TabulaColumn* at = firstShown(instance); at; at = shownRight(at)) ++count;
    return count;
}

int displayPlace(const TabulaInstance* instance, const TabulaColumn* column) {
    int place = 1;
    for (TabulaColumn* at = displayFirst(instance); at; at = at->displayNext, ++place) {
        if (at == column) return place;
    }
    return 0;
}

bool moveBefore(TabulaInstance* instance, TabulaColumn* column, TabulaColumn* before) {
    if (column == before || column->displayNext == before) return false;
    TabulaColumn* prev = displayBefore(instance, column);
    if (!prev) return false;
    prev->displayNext = column->displayNext;
    TabulaColumn* at = instance->columnList;
    while (at->displayNext && at->displayNext != before) at = at->displayNext;
    column->displayNext = at->displayNext;
    at->displayNext = column;
    instance->view->restack = true;
    return true;
}

bool setShown(TabulaInstance* instance, TabulaColumn* column, bool shown) {
    if (shown == !column->hidden) return false;
    if (!shown && shownCount(instance) <= 1) return false;  // the last one shown stays
    if (!shown) {
        // The focus and the column the control hands it to move to a
        // neighbour that stays.
        TabulaColumn* neighbour = shownRight(column);
        if (!neighbour) neighbour = shownLeft(instance, column);
        if (neighbour) {
            if (instance->focusList == column->listWindow) instance->focusList = neighbour->listWindow;
            if (queryFocus() == column->listWindow) setFocus(neighbour->listWindow);
        }
    }
    column->hidden = shown ? 0 : 1;
    return true;
}

void resetColumns(TabulaInstance* instance) {
    bool moved = false;
    for (TabulaColumn* column = instance->columnList; column; column = column->right) {
        moved = moved || column->displayNext != column->right;
        column->displayNext = column->right;
        if (column == instance->columnList) continue;
        column->hidden = 0;
        column->width = column->initialWidth;
    }
    if (moved) instance->view->restack = true;
    relayout(instance);
}

void assignSeparators(TabulaInstance* instance) {
    const std::vector<Window>& made = instance->view->separators;
    if (made.empty()) return;
    for (TabulaColumn* column = firstColumn(instance); column; column = column->right) column->separatorWindow = WINDOW_NULL;
    std::size_t next = 0;
    for (TabulaColumn* column = firstShown(instance); column && next < made.size(); column = shownRight(column)) {
        if (!shownRight(column)) break;
        column->separatorWindow = made[next];
        setWindowPtr(made[next], 0, column);
        ++next;
    }
    // Separators left over (columns hidden) belong to no column and are
    // out of sight.
    for (; next < made.size(); ++next) {
        setWindowPtr(made[next], 0, nullptr);
        if (ownStyleVisible(made[next])) setWindowPos(made[next], WINDOW_TOP, 0, 0, 0, 0, POS_HIDE);
    }
}

void restackColumns(TabulaInstance* instance) {
    Window control = instance->controlWindow;
    for (TabulaColumn* column = displayFirst(instance); column && isWindow(control); column = column->displayNext) {
        setWindowPos(column->listWindow, WINDOW_TOP, 0, 0, 0, 0, POS_ZORDER);
    }
    for (TabulaColumn* column = displayFirst(instance); column && isWindow(control); column = column->displayNext) {
        if (column->separatorWindow) setWindowPos(column->separatorWindow, WINDOW_TOP, 0, 0, 0, 0, POS_ZORDER);
    }
}

void titleSpan(const TabulaInstance* instance, const TabulaColumn* column, std::int32_t* left, std::int32_t* right) {
    WindowPos pos;
    queryWindowPos(column->listWindow, &pos);
    *left = column == firstShown(instance) ? INT32_MIN : pos.x;
    *right = INT32_MAX;
    if (TabulaColumn* next = shownRight(column)) {
        WindowPos nextPos;
        queryWindowPos(next->listWindow, &nextPos);
        *right = nextPos.x;
    }
}

TabulaColumn* columnAtX(const TabulaInstance* instance, std::int32_t x) {
    for (TabulaColumn* column = firstShown(instance); column; column = shownRight(column)) {
        std::int32_t left, right;
        titleSpan(instance, column, &left, &right);
        if (x >= left && x < right) return column;
    }
    return nullptr;
}

}  // namespace tabula::detail
