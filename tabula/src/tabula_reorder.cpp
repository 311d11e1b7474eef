// Title gestures and moving columns: button 1 pressed on a title and
// released without moving is a click (it sorts, with TABULAF_SORT); moved
// beyond the drag threshold with TABULAF_REORDER, it drags the column, and
// a marker in the title strip shows where it will land: past the middle of
// another title, the column goes there. Alt+Shift+Left/Right move the
// focused column one place. Esc, or the capture taken by anything else,
// cancels a gesture. Only the display order changes; the owner is told.
#include <cstdlib>

#include "tabula_internal.h"

using namespace vireo;

namespace tabula::detail {
namespace {

void invalidateStrip(TabulaInstance* instance) { invalidateRect(instance->frameWindow, nullptr, false); }

// Where a drag that is at x would put the dragged column: before which
// column (null: at the right end), and where the marker shows. False when
// the column would stay where it is.
bool landing(const TabulaInstance* instance, TabulaColumn* dragged, std::int32_t x, TabulaColumn** before,
             std::int32_t* markerX) {
    TabulaColumn* over = columnAtX(instance, x);
    if (!over || over == dragged) return false;
    std::int32_t left, right;
    titleSpan(instance, over, &left, &right);
    WindowPos pos;
    queryWindowPos(over->listWindow, &pos);
    // The middle of the title as it shows: from the list box's left edge
    // over the column's width.
    std::int32_t middle = pos.x + over->width / 2;
    if (displayPlace(instance, over) > displayPlace(instance, dragged)) {
        if (x <= middle) return false;
        *before = over->displayNext;
        *markerX = right == INT32_MAX ? pos.x + over->width : right - 1;
    } else {
        if (x >= middle) return false;
        *before = over;
        *markerX = pos.x;
    }
    return true;
}

// Tells the owner where a column went.
void notifyMoved(TabulaInstance* instance, TabulaColumn* column) {
    notifyOwner(instance, TABULAN_COLUMNMOVED,
                makeParam(column->number, static_cast<std::uint16_t>(displayPlace(instance, column))));
}

bool buttonHeld() { return (getKeyState(KEY_BUTTON1) & KEYSTATE_DOWN) != 0; }

}  // namespace

bool titlePress(TabulaInstance* instance, Window frame, Point at) {
    TabulaView* view = instance->view;
    if (!(instance->features & (TABULAF_SORT | TABULAF_REORDER))) return false;
    TabulaColumn* first = firstColumn(instance);
    WindowPos listPos;
    // Only the strip above the lists holds titles.
    if (!first || !queryWindowPos(first->listWindow, &listPos) || at.y < listPos.cy) return false;
    TabulaColumn* column = columnAtX(instance, at.x);
    if (!column) return false;
    cancelTitleGesture(instance);
    view->pressed = column;
    view->pressX = at.x;
    view->pressShift = (getKeyState(KEY_SHIFT) & KEYSTATE_DOWN) != 0;
    view->dragging = false;
    view->markerX = -1;
    setCapture(frame);
    return true;
}

void titleMove(TabulaInstance* instance, Window frame, Point at) {
    TabulaView* view = instance->view;
    if (!view->pressed) return;
    // The button went up elsewhere, or something else took the capture (a
    // menu, a dialog the owner opened): the gesture is over.
    if (queryCapture() != frame || !buttonHeld()) {
        cancelTitleGesture(instance);
        return;
    }
    if (!view->dragging) {
        if (!(instance->features & TABULAF_REORDER) || std::abs(at.x - view->pressX) <= querySysValue(SYS_CXDRAGTHRESHOLD))
            return;
        view->dragging = true;
    }
    setPointer(querySysPointer(POINTER_MOVE));
    TabulaColumn* before = nullptr;
    std::int32_t markerX = -1;
    if (!landing(instance, view->pressed, at.x, &before, &markerX)) markerX = -1;
    view->landBefore = before;
    if (markerX != view->markerX) {
        view->markerX = markerX;
        invalidateStrip(instance);
    }
}

void titleRelease(TabulaInstance* instance, Window frame, Point at) {
    TabulaView* view = instance->view;
    TabulaColumn* column = view->pressed;
    if (!column) return;
    bool dragging = view->dragging;
    bool moves = dragging && view->markerX >= 0;
    TabulaColumn* before = view->landBefore;
    bool addKey = view->pressShift;
    cancelTitleGesture(instance);
    if (moves && moveBefore(instance, column, before)) {
        Window control = instance->controlWindow;
        relayout(instance);
        if (isWindow(control)) notifyMoved(instance, column);
        return;
    }
    if (!dragging && (instance->features & TABULAF_SORT) && columnAtX(instance, at.x) == column)
        sortByClick(instance, column, addKey);
}

void cancelTitleGesture(TabulaInstance* instance) {
    TabulaView* view = instance->view;
    if (!view || !view->pressed) return;
    bool marked = view->markerX >= 0;
    view->pressed = nullptr;
    view->dragging = false;
    view->landBefore = nullptr;
    view->markerX = -1;
    if (queryCapture() == instance->frameWindow) setCapture(WINDOW_NULL);
    if (marked) invalidateStrip(instance);
}

void moveColumnByKey(TabulaInstance* instance, TabulaColumn* column, int direction) {
    if (column->hidden) return;
    TabulaColumn* before = nullptr;
    if (direction < 0) {
        before = shownLeft(instance, column);
        if (!before) return;
    } else {
        TabulaColumn* right = shownRight(column);
        if (!right) return;
        before = right->displayNext;
    }
    if (!moveBefore(instance, column, before)) return;
    Window control = instance->controlWindow;
    relayout(instance);
    if (isWindow(control)) notifyMoved(instance, column);
}

}  // namespace tabula::detail
