// Dragging from the keyboard. Ctrl+D in a list picks up its selected
// item(s); the drag then runs as one of the mouse whose pointer stands at
// a gap the keys choose: Up and Down move the gap a row, PageUp and
// PageDown a page (the list scrolls along), Tab and Shift+Tab take it to
// the next or previous list of the dialog with the extension attached,
// Enter drops and Esc cancels. Every placement goes through the tracking
// of the mouse drag and Enter through its drop, so the owners are asked
// and told exactly what a drag of the mouse would ask and tell them.
#include <algorithm>

#include "ferry_internal.h"

using namespace vireo;
using namespace ferry::detail;

namespace {

constexpr char kPickUpControl = 0x04;  // Ctrl+D as the control character some keyboards give

// The point, in `source`'s coordinates, at which the pointer of a mouse
// drag would choose gap `gap` of `list`: the lower part of the row above
// the gap, or the upper part of the row below it when the gap is the top
// of what is shown. The list is scrolled first so that the row is shown.
// False when the list shows no rows, or went away.
bool gapPoint(Window source, Window list, std::int16_t gap, Point* at) {
    RowsView view;
    if (!viewRows(list, &view)) return false;
    gap = std::clamp<std::int16_t>(gap, 0, view.count);
    std::int32_t top = view.top;
    if (gap < top) {
        top = gap;
    } else if (gap > 0 && gap - 1 >= top + view.whole) {
        top = gap - view.whole;
    }
    if (top != view.top) {
        sendMessage(list, LIST_SETTOPINDEX, lowParam(static_cast<std::int16_t>(top)), 0);
        // The list keeps its top within its range, and its owner hears of it.
        if (!isWindow(list) || !isWindow(source) || !viewRows(list, &view)) return false;
    }
    std::int32_t below = gap <= view.top ? 1 : (gap - 1 - view.top) * view.height + view.height - 1;
    Point point{std::min<std::int32_t>(4, view.rect.right - 1), view.rect.top - 2 - below};
    if (!mapWindowPoints(view.rows, source, &point, 1)) return false;
    at->x = std::clamp(point.x, -32768, 32767);
    at->y = std::clamp(point.y, -32768, 32767);
    return true;
}

// Puts the drag at the chosen gap as a movement of the pointer there would.
void place(Window list, FerryState* state) {
    Point at;
    if (!gapPoint(list, state->keyList, state->keyGap, &at)) {
        // No row to point at: nothing can be dropped here.
        if (!isWindow(list) || !state->dragging) return;
        state->location = FERRYLOC_NONE;
        eraseLine(state);
        loadPointers(state);
        showPointer(state);
        return;
    }
    if (!state->dragging) return;
    trackPointer(list, state, static_cast<std::int16_t>(at.x), static_cast<std::int16_t>(at.y));
}

// Whether a list the keys may take the drag to: the extension attached,
// shown and enabled.
bool takesKeyboardDrag(Window window) {
    return attachedState(window) && isWindowVisible(window) && isWindowEnabled(window);
}

// The next (or previous) list after `from` among its siblings, in the
// dialog's tab order, that takes the drag; `from` itself when no other does.
Window nextList(Window from, bool backward) {
    Window parent = queryWindow(from, REL_PARENT);
    std::vector<Window> siblings;
    for (Window child = queryWindow(parent, REL_TOP); child; child = queryWindow(child, REL_NEXT)) siblings.push_back(child);
    auto at = std::find(siblings.begin(), siblings.end(), from);
    if (at == siblings.end()) return from;
    const auto n = static_cast<std::ptrdiff_t>(siblings.size());
    const std::ptrdiff_t start = at - siblings.begin();
    for (std::ptrdiff_t i = 1; i < n; ++i) {
        const std::ptrdiff_t k = ((start + (backward ? -i : i)) % n + n) % n;
        if (takesKeyboardDrag(siblings[static_cast<std::size_t>(k)])) return siblings[static_cast<std::size_t>(k)];
    }
    return from;
}

// A list whose rows take the focus: itself, or the shown column of a
// multi-column control.
Window focusRows(Window list) {
    RowsView view;
    return viewRows(list, &view) ? view.rows : list;
}

// The gap `rows` rows from the current one, within the target's items.
void moveGap(Window list, FerryState* state, std::int32_t rows) {
    RowsView view;
    if (!viewRows(state->keyList, &view)) return;
    state->keyGap = static_cast<std::int16_t>(std::clamp<std::int32_t>(state->keyGap + rows, 0, view.count));
    place(list, state);
}

// A page up or down: the list scrolls by a page and the gap goes with it.
void pageGap(Window list, FerryState* state, bool down) {
    RowsView view;
    if (!viewRows(state->keyList, &view)) return;
    std::int32_t page = std::max(1, view.whole - 1);
    std::int32_t top = std::clamp<std::int32_t>(view.top + (down ? page : -page), 0, std::max(0, view.count - 1));
    if (top != view.top) {
        sendMessage(state->keyList, LIST_SETTOPINDEX, lowParam(static_cast<std::int16_t>(top)), 0);
        if (!isWindow(list) || !state->dragging) return;
    }
    moveGap(list, state, down ? page : -page);
}

// The drop at the chosen gap; the focus goes to the item(s) that arrived.
MResult dropHere(Window list, FerryState* state) {
    Window target = state->keyList;
    Point at{0, 0};
    if (!gapPoint(list, target, state->keyGap, &at)) {
        if (isWindow(list)) cancelDrag(list, state);
        return 1;
    }
    if (!state->dragging) return 1;
    drop(list, state, static_cast<std::int16_t>(at.x), static_cast<std::int16_t>(at.y));
    // The record outlives the list until its procedures return: it can
    // still tell where the drop went and how.
    if (state->location != FERRYLOC_TARGET || state->dropMode == FERRYMODE_REMOVE) return 1;
    if (target != list && isWindow(target)) setFocus(focusRows(target));
    return 1;
}

}  // namespace

namespace ferry::detail {

bool isPickUpKey(MParam param1, MParam param2) {
    std::uint16_t flags = loUShort(param1);
    if ((flags & CHAR_KEYUP) || !(flags & CHAR_CHAR)) return false;
    if ((flags & (CHAR_CTRL | CHAR_ALT | CHAR_SHIFT)) != CHAR_CTRL) return false;
    char ch = static_cast<char>(loUShort(param2));
    return ch == FERRY_PICKUP_CHAR || ch == 'D' || ch == kPickUpControl;
}

MResult pickUp(Window list, FerryState* state) {
    if (state->dragging) return 1;
    bool several = (state->options & FERRYOPT_SEVERAL) != 0;
    std::vector<std::int16_t> rows = carriedRows(list, several);
    if (!isWindow(list)) return 1;
    if (rows.empty()) {
        refusedTone();
        return 1;
    }
    state->dragging = 1;
    state->byKeyboard = 1;
    setCapture(list);
    captureKeyboard(list);
    state->location = FERRYLOC_TARGET;
    state->keyList = list;
    state->keyGap = rows.front();
    state->carrying = static_cast<std::int16_t>(rows.size());
    // As with the mouse, a list that carries one item carries it alone.
    if (!several) selectOnly(list, rows.front());
    if (!isWindow(list) || !state->dragging) return 1;
    place(list, state);
    return 1;
}

MResult keyboardKey(Window list, FerryState* state, MParam param1, MParam param2) {
    std::uint16_t flags = loUShort(param1);
    int key = (flags & CHAR_VIRTUALKEY) ? hiUShort(param2) : 0;
    if (flags & CHAR_KEYUP) return 1;
    bool plain = !(flags & (CHAR_CTRL | CHAR_ALT));
    if (!plain) return dragKey(list, state, param1, param2);
    switch (key) {
    case KEY_UP: moveGap(list, state, -1); return 1;
    case KEY_DOWN: moveGap(list, state, 1); return 1;
    case KEY_PAGEUP: pageGap(list, state, false); return 1;
    case KEY_PAGEDOWN: pageGap(list, state, true); return 1;
    case KEY_TAB:
    case KEY_BACKTAB: {
        Window next = nextList(state->keyList, key == KEY_BACKTAB || (flags & CHAR_SHIFT));
        if (next != state->keyList) {
            state->keyList = next;
            std::int16_t top = ask16(next, LIST_QUERYTOPINDEX);
            if (!isWindow(list) || !state->dragging) return 1;
            state->keyGap = std::max<std::int16_t>(0, top);
        }
        place(list, state);
        return 1;
    }
    case KEY_ENTER: return dropHere(list, state);
    default: return dragKey(list, state, param1, param2);
    }
}

}  // namespace ferry::detail
