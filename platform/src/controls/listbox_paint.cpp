// Painting of the list box: only the rows inside the update area are drawn,
// and only changed rows are invalidated. Owner-drawn rows go to the owner
// first (MSG_DRAWITEM); the list box draws what the owner leaves to it.
#include <algorithm>

#include "internal.h"
#include "listbox.h"
#include "listbox_pixels.h"

namespace vireo::detail::listbox {

namespace {

struct Colors {
    Color text = SYSCOLOR_WINDOWTEXT;              // item text
    Color back = SYSCOLOR_WINDOW;                  // background
    Color hiliteText = SYSCOLOR_HILITEFOREGROUND;  // selected item text
    Color hiliteBack = SYSCOLOR_HILITEBACKGROUND;  // selected item background
    Color frame = SYSCOLOR_WINDOWFRAME;            // border
};

// The colours from the presentation parameters (own or inherited), put into
// the surface's logical colour table, or the system colours.
Colors colorsFor(const ListBox& lb, PresSpace ps) {
    Colors c;
    std::int32_t data[4] = {};
    queryColorData(ps, 4, data);
    std::int32_t next = data[QCD_HIINDEX] + 1;
    auto pick = [&](std::uint32_t type, Color fallback) {
        std::uint32_t rgb = 0;
        if (queryPresParam(lb.window, type, 0, 4, &rgb) != 4) return fallback;
        std::int32_t value = static_cast<std::int32_t>(rgb);
        if (!createLogColorTable(ps, 0, LCOLF_CONSECRGB, next, 1, &value)) return fallback;
        return next++;
    };
    c.text = pick(PRES_FOREGROUNDCOLOR, SYSCOLOR_WINDOWTEXT);
    c.back = pick(PRES_BACKGROUNDCOLOR, SYSCOLOR_WINDOW);
    c.hiliteText = pick(PRES_HILITEFOREGROUNDCOLOR, SYSCOLOR_HILITEFOREGROUND);
    c.hiliteBack = pick(PRES_HILITEBACKGROUNDCOLOR, SYSCOLOR_HILITEBACKGROUND);
    c.frame = pick(PRES_BORDERCOLOR, SYSCOLOR_WINDOWFRAME);
    if (!isWindowEnabled(lb.window)) c.text = SYSCOLOR_DISABLEDTEXT;
    return c;
}

Rect intersect(const Rect& a, const Rect& b) {
    return Rect{std::max(a.left, b.left), std::max(a.bottom, b.bottom), std::min(a.right, b.right),
                std::min(a.top, b.top)};
}

bool empty(const Rect& r) { return r.right <= r.left || r.top <= r.bottom; }

// The part of a row inside the rows area.
Rect visibleRowRect(ListBox& lb, int index) { return intersect(rowRect(lb, index), layout(lb).rows); }

// Where the dotted focus cursor goes: around the cursor row, or in an empty
// list where the first row would be, so the focus shows there too. False
// when that place is out of view.
bool cursorMark(ListBox& lb, Rect* mark) {
    int row = lb.items.count() == 0 ? lb.top : lb.cursor;
    if ((lb.items.count() > 0 && !validIndex(lb, row)) || !rowVisible(lb, row)) return false;
    *mark = visibleRowRect(lb, row);
    return !empty(*mark);
}

// Draws an item the list box's own way: text, and the highlight when selected.
void drawPlainItem(ListBox& lb, PresSpace ps, const Colors& c, int index, const Rect& row) {
    bool selected = lb.items.selected(index);
    Color back = selected ? c.hiliteBack : c.back;
    fillRect(ps, row, back);
    std::string_view text = lb.items.text(index);
    Rect textRect{row.left + 2 - lb.hOffset, row.bottom, row.right, row.top};
    drawText(ps, static_cast<std::int32_t>(text.size()), text.data(), &textRect, selected ? c.hiliteText : c.text,
             back, TEXT_LEFT | TEXT_VCENTER);
}

// The colour of the highlight's background, as plain rows use it.
std::uint32_t highlightColour(const ListBox& lb) {
    std::uint32_t rgb = 0;
    if (queryPresParam(lb.window, PRES_HILITEBACKGROUNDCOLOR, 0, 4, &rgb) == 4) return rgb;
    return querySysColor(SYSCOLOR_HILITEBACKGROUND);
}

// Drops what the highlight of `index` covered: the row was drawn anew.
void forgetHighlight(ListBox& lb, int index) {
    std::erase_if(lb.ownerHighlights, [&](const OwnerHighlight& h) {
        return h.index == index || h.generation != lb.generation || h.top != lb.top || h.hOffset != lb.hOffset;
    });
}

// Puts the highlight over the owner's drawing of a row, keeping what it covers.
void highlightOwnerRow(ListBox& lb, int index, const Rect& row) {
    forgetHighlight(lb, index);
    OwnerHighlight h;
    h.index = index;
    h.top = lb.top;
    h.hOffset = lb.hOffset;
    h.generation = lb.generation;
    h.rect = row;
    h.covered = highlightOwnerDrawing(lb.window, row, highlightColour(lb));
    lb.ownerHighlights.push_back(std::move(h));
}

// Takes the highlight off a row by putting back the owner's drawing; when
// that is not at hand (the row moved or was drawn anew meanwhile), the row
// is drawn again instead.
void unhighlightOwnerRow(ListBox& lb, int index, const Rect& row) {
    auto it = std::find_if(lb.ownerHighlights.begin(), lb.ownerHighlights.end(), [&](const OwnerHighlight& h) {
        return h.index == index && h.generation == lb.generation && h.top == lb.top && h.hOffset == lb.hOffset &&
               h.rect.left == row.left && h.rect.bottom == row.bottom && h.rect.right == row.right &&
               h.rect.top == row.top;
    });
    if (it == lb.ownerHighlights.end()) {
        forgetHighlight(lb, index);
        invalidateRow(lb, index);
        return;
    }
    restorePixels(lb.window, it->covered);
    lb.ownerHighlights.erase(it);
}

enum class OwnerResult {
    Owner,      // the owner drew it (the list box added the highlight if asked to)
    Plain,      // the owner left it to the list box, which drew it
    Destroyed,  // the list box was destroyed while the owner drew
};

// Sends MSG_DRAWITEM for one item on a surface clipped to the part of it
// that shows (`row`); the owner is handed the whole item, so a partly
// visible last row shows the top of what it draws. An answer of 0 leaves
// the drawing to the list box; a non-zero answer with `state` different
// from `stateOld` asks the list box to put its highlight over the owner's
// drawing (state set) or to take it off again (state clear).
OwnerResult drawOwnerItem(ListBox& lb, int index, const Rect& row, bool state, bool stateOld) {
    PresSpace ps = getPS(lb.window);
    clipPresSpace(ps, row);
    OwnerItem item;
    item.itemWindow = lb.window;
    item.presSpace = ps;
    item.state = state ? 1 : 0;
    item.stateOld = stateOld ? 1 : 0;
    // Horizontal scrolling moves the item's rectangle to the left.
    Layout l = layout(lb);
    Rect whole = rowRect(lb, index);
    item.itemRect = Rect{whole.left - lb.hOffset, whole.bottom,
                         std::max(l.rows.right, l.rows.left + lb.extent) - lb.hOffset, whole.top};
    item.itemIndex = index;
    item.itemHandle = lb.items.handle(index);
    Window owner = lb.owner;
    MResult drawn = sendMessage(owner, MSG_DRAWITEM, queryWindowUShort(lb.window, WORD_ID), paramFromPtr(&item));
    if (!isWindow(lb.window)) {
        releasePS(ps);
        return OwnerResult::Destroyed;
    }
    OwnerResult result = OwnerResult::Owner;
    if (drawn == 0) {
        forgetHighlight(lb, index);
        if (validIndex(lb, index)) drawPlainItem(lb, ps, colorsFor(lb, ps), index, rowRect(lb, index));
        result = OwnerResult::Plain;
    } else if (item.state != item.stateOld) {
        if (item.state) highlightOwnerRow(lb, index, row);
        else unhighlightOwnerRow(lb, index, row);
    } else {
        forgetHighlight(lb, index);  // drawn anew by the owner
    }
    releasePS(ps);
    return result;
}

// Takes the exact update region (desktop coordinates) and leaves it pending,
// so beginPaint still sees it: the inverting effects must stay inside it.
void peekUpdateRegion(ListBox& lb, Clip& clip) {
    takeUpdateRegion(lb.window, &clip.region);
    Rect origin;
    if (!desktopRect(lb.window, &origin)) return;
    int n = 0;
    const pixman_box32_t* boxes = pixman_region32_rectangles(&clip.region, &n);
    for (int i = 0; i < n; ++i) {
        Rect r{boxes[i].x1 - origin.left, boxes[i].y1 - origin.bottom, boxes[i].x2 - origin.left,
               boxes[i].y2 - origin.bottom};
        invalidateRect(lb.window, &r, false);
    }
}

}  // namespace

void invalidateRow(ListBox& lb, int index) {
    if (!rowVisible(lb, index)) return;
    Rect r = visibleRowRect(lb, index);
    if (!empty(r)) invalidateRect(lb.window, &r, false);
}

void invalidateFrom(ListBox& lb, int index) {
    int first = std::max(index, lb.top);
    if (first >= lb.top + shownRows(lb)) return;
    Layout l = layout(lb);
    Rect r = l.rows;
    r.top = std::min(r.top, rowRect(lb, first).top);
    if (!empty(r)) invalidateRect(lb.window, &r, false);
}

void invalidateRows(ListBox& lb) {
    Rect r = layout(lb).frame;
    if (!empty(r)) invalidateRect(lb.window, &r, false);
}

void toggleCursor(ListBox& lb) {
    Rect mark;
    if (!cursorMark(lb, &mark)) return;
    invertDottedFrame(lb.window, mark, nullptr);
    presentDirty();
}

void moveCursor(ListBox& lb, int index) {
    if (index == lb.cursor) return;
    bool shown = lb.focused;
    if (shown) toggleCursor(lb);
    lb.cursor = index;
    if (shown) toggleCursor(lb);
    if (lb.focused) announce(lb.window, ACCEVENT_FOCUS, index, ACCESS_SELF);
}

void paint(ListBox& lb) {
    std::int32_t vsWidth = lb.vsWidth, hsHeight = lb.hsHeight;
    readSystemSizes(lb);
    if (vsWidth != lb.vsWidth || hsHeight != lb.hsHeight) placeScrollBars(lb);
    // A font change of an ancestor reaches the list box only as a repaint.
    if (!(lb.style & LISTSTYLE_OWNERDRAW)) {
        int before = lb.rowHeight;
        lb.rowHeight = 0;
        if (rowHeight(lb) != before) {
            syncScrollBars(lb);
            if (lb.top > maxTop(lb) && !setTop(lb, lb.top)) return;
        }
    } else {
        rowHeight(lb);
        if (!isWindow(lb.window)) return;
    }
    if (lb.hscroll && !lb.extentValid) {
        measureExtent(lb);
        if (!isWindow(lb.window)) return;
        syncScrollBars(lb);
    }
    Clip clip;
    peekUpdateRegion(lb, clip);
    Rect update;
    PresSpace ps = beginPaint(lb.window, &update);
    if (!ps) return;
    Colors c = colorsFor(lb, ps);
    Layout l = layout(lb);
    drawBorder(ps, l.frame, 1, 1, c.frame, c.back, BORDER_DEFAULT);
    Rect area = intersect(l.rows, update);
    if (!empty(area)) fillRect(ps, area, c.back);
    // Rows are drawn whole and cut at the border: a partly visible last row
    // shows its top part.
    clipPresSpace(ps, l.rows);

    int count = lb.items.count();
    int first = std::max(lb.top, rowFromY(lb, update.top - 1));
    int last = std::min({count - 1, lb.top + shownRows(lb) - 1, rowFromY(lb, std::max(update.bottom, l.rows.bottom))});
    bool owner = (lb.style & LISTSTYLE_OWNERDRAW) != 0;
    bool cursorRowWhole = false;  // the cursor's row was redrawn beyond the update region
    std::uint32_t generation = lb.generation;
    for (int i = first; i <= last; ++i) {
        Rect row = visibleRowRect(lb, i);
        if (empty(row)) continue;
        if (!owner) {
            drawPlainItem(lb, ps, c, i, rowRect(lb, i));
            continue;
        }
        // The owner draws the whole item on a surface clipped to it.
        bool selected = lb.items.selected(i);
        if (drawOwnerItem(lb, i, row, selected, selected) == OwnerResult::Destroyed) {
            endPaint(ps);
            return;
        }
        if (generation != lb.generation) {
            // The owner changed the items while drawing: start again.
            invalidateRows(lb);
            break;
        }
        if (i == lb.cursor) cursorRowWhole = true;
    }
    endPaint(ps);
    Rect mark;
    if (lb.focused && cursorMark(lb, &mark)) invertDottedFrame(lb.window, mark, cursorRowWhole ? nullptr : &clip);
}

bool drawHighlightChanges(ListBox& lb) {
    auto rows = std::move(lb.highlightRows);
    lb.highlightRows.clear();
    if (!isWindowVisible(lb.window) || drawingSuspended(lb.window)) return true;
    std::uint32_t generation = lb.generation;
    for (auto [index, wasSelected] : rows) {
        if (generation != lb.generation) {
            invalidateRows(lb);
            break;
        }
        if (!validIndex(lb, index) || !rowVisible(lb, index)) continue;
        bool selected = lb.items.selected(index);
        if (selected == wasSelected) continue;
        // The highlight keeps and puts back the owner's pixels exactly: the
        // dotted cursor comes off the row first and goes on again after.
        bool cursorHere = lb.focused && index == lb.cursor;
        if (cursorHere) invertDottedFrame(lb.window, visibleRowRect(lb, index), nullptr);
        OwnerResult result = drawOwnerItem(lb, index, visibleRowRect(lb, index), selected, wasSelected);
        if (result == OwnerResult::Destroyed) return false;
        if (cursorHere) invertDottedFrame(lb.window, visibleRowRect(lb, index), nullptr);
    }
    presentDirty();
    return true;
}

}  // namespace vireo::detail::listbox
