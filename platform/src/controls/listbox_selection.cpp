// Selection of the list box: by the program (LIST_SELECTITEM), by clicks,
// by the keyboard and by button-1 drags, for the three selection styles.
#include <algorithm>

#include "listbox.h"

namespace vireo::detail::listbox {

namespace {

// Changes which items are selected and keeps the anchor and cursor in step. The handlers choose a
// helper by `lb.mode`, gather in `changed` whether an item's state really changed, and end in
// finishSelection, which draws queued highlights and tells the owner. The owner runs inside some
// of these calls and may delete rows, so indexes are checked again after measuring or scrolling.
// Nothing uses `lb` once finishSelection has returned.
bool toggle(ListBox& lb, int index) { return setSelected(lb, index, !lb.items.selected(index)); }

// Selects the items from a to b; with `exclusive` every other item loses its
// selection.
bool selectRange(ListBox& lb, int a, int b, bool exclusive) {
    // The anchor may lie on either side: a 7 and b 3 give the range 3 to 7.
    int lo = std::min(a, b);
    int hi = std::max(a, b);
    bool changed = false;
    if (exclusive) {
        // Items inside the range are left alone, so they don't count as changes. With 2, 4 and 9
        // selected and the range 3 to 5, 2 and 9 are cleared here and 3 and 5 are set below.
        for (int i = lb.items.nextSelected(-1); i >= 0; i = lb.items.nextSelected(i))
            if (i < lo || i > hi) changed |= setSelected(lb, i, false);
    }
    // `|=` calls setSelected for every row; a short-circuiting `||` would stop selecting after the
    // first change.
    for (int i = lo; i <= hi; ++i) changed |= setSelected(lb, i, true);
    return changed;
}

// Selects one item and nothing else.
bool selectOnly(ListBox& lb, int index) {
    // The index is spared here, so choosing an item that is already the only one selected yields
    // false and no LISTN_SELECT.
    bool changed = deselectAll(lb, index);
    changed |= setSelected(lb, index, true);
    return changed;
}

// With 5 items, -2 becomes 0 and 9 becomes 4. An empty list gives 0, which is no valid row, so
// callers test for an empty list first.
int clampIndex(const ListBox& lb, int index) {
    return std::clamp(index, 0, std::max(0, lb.items.count() - 1));
}

}  // namespace

bool notify(ListBox& lb, std::uint16_t code) {
    Window owner = lb.owner;
    std::uint16_t id = queryWindowUShort(lb.window, WORD_ID);
    sendMessage(owner, MSG_CONTROL, makeParam(id, code), paramFromWindow(lb.window));
    return isWindow(lb.window);
}

bool setSelected(ListBox& lb, int index, bool selected) {
    // The store reports whether the state really changed; if not, nothing is redrawn.
    if (!lb.items.setSelected(index, selected)) return false;
    if (rowVisible(lb, index)) {
        if (lb.style & LISTSTYLE_OWNERDRAW) {
            auto& rows = lb.highlightRows;
            bool known = std::any_of(rows.begin(), rows.end(), [&](const auto& r) { return r.first == index; });
            // Queues the row with the state it had before the change. Only the first change is
            // recorded: an unselected row set and then cleared keeps the single entry `false`.
            if (!known) rows.emplace_back(index, !selected);
        } else {
            invalidateRow(lb, index);
        }
    }
    return true;
}

// Passing -1 as `except` spares no item.
bool deselectAll(ListBox& lb, int except) {
    bool changed = false;
    for (int i = lb.items.nextSelected(-1); i >= 0; i = lb.items.nextSelected(i))
        if (i != except) changed |= setSelected(lb, i, false);
    return changed;
}

bool finishSelection(ListBox& lb, bool changed) {
    // Queued rows are drawn before the owner is notified; when drawing returns false, no
    // notification follows.
    if (!lb.highlightRows.empty() && !drawHighlightChanges(lb)) return false;
    if (changed) {
        announce(lb.window, ACCEVENT_SELECTION, ACCESS_SELF, ACCESS_SELF);
        return notify(lb, LISTN_SELECT);
    }
    return isWindow(lb.window);
}

MResult selectItemMessage(ListBox& lb, MParam p1, MParam p2) {
    int index = loShort(p1);
    bool select = loUShort(p2) != 0;
    if (index != LIST_NONE && !validIndex(lb, index)) return 0;
    rowHeight(lb);  // measure before anything changes
    if (!isWindow(lb.window)) return 0;
    // The owner, asked for the row height, may have deleted rows.
    if (index != LIST_NONE && !validIndex(lb, index)) return 0;
    bool changed;
    if (index == LIST_NONE) {
        // LIST_NONE clears the whole selection whatever p2 says, and leaves the anchor and cursor
        // where they are.
        changed = deselectAll(lb, -1);
    } else if (select) {
        // Outside Single mode the item joins those already selected.
        changed = lb.mode == SelectMode::Single ? selectOnly(lb, index) : setSelected(lb, index, true);
        lb.anchor = index;
        moveCursor(lb, index);
    } else {
        changed = setSelected(lb, index, false);
    }
    finishSelection(lb, changed);
    return 1;
}

MResult copySelectionMessage(ListBox& lb, MParam p1) {
    Window other = windowFromParam(p1);
    if (!fromWindow(other)) return 0;
    if (other == lb.window) return 1;
    rowHeight(lb);  // measure before anything changes
    if (!isWindow(lb.window)) return 0;
    // The owner, asked for the row height, may have destroyed the other.
    const ListBox* source = fromWindow(other);
    if (!source) return 0;
    const ItemStore& theirs = source->items;
    int count = lb.items.count();
    bool changed = false;
    if (lb.mode == SelectMode::Single) {
        int first = theirs.nextSelected(-1);
        // A first selected item at 8 has no counterpart in a list of 5, so the selection here is
        // cleared.
        if (first >= count) first = -1;
        changed = first < 0 ? deselectAll(lb, -1) : selectOnly(lb, first);
    } else {
        int shared = std::min(count, theirs.count());
        for (int i = 0; i < shared; ++i) {
            bool wanted = theirs.selected(i);
            if (lb.items.selected(i) != wanted) changed |= setSelected(lb, i, wanted);
        }
        // Items beyond the source's end lose their selection. With 10 items here and 6 there, the
        // search starts after index 5.
        for (int i = lb.items.nextSelected(shared - 1); i >= 0; i = lb.items.nextSelected(i))
            changed |= setSelected(lb, i, false);
    }
    if (source->anchor >= 0 && source->anchor < count) lb.anchor = source->anchor;
    if (source->cursor >= 0 && source->cursor < count) moveCursor(lb, source->cursor);
    finishSelection(lb, changed);
    return 1;
}

MResult querySelection(ListBox& lb, MParam p1) {
    int after = loShort(p1);
    if (after < LIST_FIRST) return static_cast<std::uint16_t>(LIST_NONE);
    // Cutting the result to 16 bits turns a -1 into 0xFFFF.
    return static_cast<std::uint16_t>(lb.items.nextSelected(after));
}

void clickSelect(ListBox& lb, int index, std::uint16_t kc) {
    bool ctrl = (kc & KC_CTRL) != 0;
    bool shift = (kc & KC_SHIFT) != 0;
    bool changed = false;
    switch (lb.mode) {
    case SelectMode::Single:
        changed = selectOnly(lb, index);
        lb.anchor = index;
        break;
    case SelectMode::Multiple:
        changed = toggle(lb, index);
        lb.anchor = index;
        break;
    case SelectMode::Extended:
        if (shift) {
            // The anchor stays, so later Shift+clicks measure from it: anchor 3, clicks on 7 and
            // then 5 leave 3 to 5 selected. With Ctrl held too, items outside the range keep their
            // selection.
            changed = selectRange(lb, lb.anchor, index, !ctrl);
        } else if (ctrl) {
            changed = toggle(lb, index);
            lb.anchor = index;
        } else {
            changed = selectOnly(lb, index);
            lb.anchor = index;
        }
        break;
    }
    moveCursor(lb, index);
    finishSelection(lb, changed);
}

void keyboardMove(ListBox& lb, int index, std::uint16_t charFlags) {
    if (lb.items.count() == 0) return;
    index = clampIndex(lb, index);
    bool ctrl = (charFlags & CHAR_CTRL) != 0;
    bool shift = (charFlags & CHAR_SHIFT) != 0;
    if (!ensureVisible(lb, index)) return;
    // The owner, told of the scroll, may have deleted rows: the row moved
    // to is taken again within those left.
    if (lb.items.count() == 0) return;
    index = clampIndex(lb, index);
    bool changed = false;
    switch (lb.mode) {
    case SelectMode::Single:
        changed = selectOnly(lb, index);
        lb.anchor = index;
        break;
    case SelectMode::Multiple:
        break;  // the cursor moves; Space selects
    case SelectMode::Extended:
        if (shift) {
            // Ctrl without Shift reaches neither branch: only the cursor moves, so that Ctrl+Space
            // can toggle a distant row.
            changed = selectRange(lb, lb.anchor, index, !ctrl);
        } else if (!ctrl) {
            changed = selectOnly(lb, index);
            lb.anchor = index;
        }
        break;
    }
    moveCursor(lb, index);
    finishSelection(lb, changed);
}

void dragSelect(ListBox& lb, int index) {
    if (lb.items.count() == 0) return;
    index = clampIndex(lb, index);
    // The cursor marks the last row the drag reached, so moves within that row do no work.
    if (index == lb.cursor) return;
    bool changed = false;
    switch (lb.mode) {
    case SelectMode::Single:
        changed = selectOnly(lb, index);
        lb.anchor = index;
        break;
    case SelectMode::Multiple:
        return;  // a drag toggles nothing more
    case SelectMode::Extended:
        // Turning back shrinks the range: anchor 2, dragged to 6 and then 4, clears 5 and 6. With
        // Ctrl in `trackFlags` they stay selected.
        changed = selectRange(lb, lb.anchor, index, (lb.trackFlags & KC_CTRL) == 0);
        break;
    }
    moveCursor(lb, index);
    finishSelection(lb, changed);
}

void spaceSelect(ListBox& lb, std::uint16_t charFlags) {
    if (!validIndex(lb, lb.cursor)) return;
    if (!ensureVisible(lb, lb.cursor)) return;
    // The owner, told of the scroll, may have deleted the cursor row.
    if (!validIndex(lb, lb.cursor)) return;
    bool changed;
    int index = lb.cursor;
    // Ctrl is tested before Shift, so Ctrl+Shift+Space toggles in Extended mode.
    if (lb.mode == SelectMode::Multiple || (lb.mode == SelectMode::Extended && (charFlags & CHAR_CTRL))) {
        changed = toggle(lb, index);
    } else if (lb.mode == SelectMode::Extended && (charFlags & CHAR_SHIFT)) {
        changed = selectRange(lb, lb.anchor, index, true);
    } else {
        changed = selectOnly(lb, index);
    }
    // With Shift the anchor stays in every mode, ready for the next range.
    if (!(charFlags & CHAR_SHIFT)) lb.anchor = index;
    finishSelection(lb, changed);
}

}  // namespace vireo::detail::listbox
