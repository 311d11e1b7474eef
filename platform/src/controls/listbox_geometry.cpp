// Geometry of the list box. Rows start 2 pixels below the top edge (the
// rectangle's exclusive top, cy): the first row's top pixel row is cy - 2,
// right under the 1-pixel border. All rows are equally high; the vertical
// scroll bar takes the right edge and, with LISTSTYLE_HORZSCROLL, the
// horizontal one the bottom edge.
#include <algorithm>

#include "internal.h"
#include "listbox.h"

namespace vireo::detail::listbox {

Layout layout(const ListBox& lb) {
    Layout l;
    l.cx = lb.cx;
    l.cy = lb.cy;
    l.vsWidth = lb.vsWidth;
    l.hsHeight = lb.hsHeight;
    l.frame = Rect{0, l.hsHeight, std::max(0, l.cx - l.vsWidth), l.cy};
    l.rows = Rect{1, l.hsHeight + 1, std::max(1, l.frame.right - 1), l.cy - 1};
    l.firstTop = l.cy - 1;
    return l;
}

void readSystemSizes(ListBox& lb) {
    lb.vsWidth = querySysValue(SYS_CXVSCROLL);
    lb.hsHeight = lb.hscroll ? querySysValue(SYS_CYHSCROLL) : 0;
}

// The row height: the owner's answer for owner-drawn lists, else the
// LIST_SETITEMHEIGHT value, else the height of a space in the list's font.
int rowHeight(ListBox& lb) {
    if (lb.rowHeight > 0) return lb.rowHeight;
    int height = 0;
    if ((lb.style & LISTSTYLE_OWNERDRAW) && !lb.measuring) {
        lb.measuring = true;
        Window owner = lb.owner;
        MResult answer = sendMessage(owner, MSG_MEASUREITEM, queryWindowUShort(lb.window, WORD_ID), 0);
        lb.measuring = false;
        height = loUShort(answer);
        if (!isWindow(lb.window)) return height > 0 ? height : kFallbackRowHeight;
        if (lb.rowHeight > 0) return lb.rowHeight;  // measured meanwhile
    }
    if (height == 0) height = lb.heightSet;
    if (height == 0) {
        PresSpace ps = getPS(lb.window);
        Point box[TXTBOX_COUNT];
        if (ps && queryTextBox(ps, 1, " ", TXTBOX_COUNT, box))
            height = box[TXTBOX_TOPLEFT].y - box[TXTBOX_BOTTOMLEFT].y;
        releasePS(ps);
    }
    if (height <= 0) height = kFallbackRowHeight;
    if (!lb.measuring) lb.rowHeight = height;
    return height;
}

void forgetMetrics(ListBox& lb) {
    lb.rowHeight = 0;
    lb.extentValid = false;
}

// Height between the border under the top edge and the one above the
// bottom edge (or the horizontal scroll bar): layout().firstTop - rows.bottom.
static int rowSpace(const ListBox& lb) { return lb.cy - 2 - lb.hsHeight; }

int wholeRows(ListBox& lb) {
    int h = rowHeight(lb);
    return std::max(0, rowSpace(lb) / h);
}

int shownRows(ListBox& lb) {
    int h = rowHeight(lb);
    // Asked for every selection change: remember the answer.
    if (lb.shownKey[0] == h && lb.shownKey[1] == lb.cy && lb.shownKey[2] == lb.hsHeight) return lb.shown;
    int space = rowSpace(lb);
    // A partly visible last row is drawn as far as it shows, so the list
    // does not look as if it ended there; scrolling stays by whole rows.
    int shown = space > 0 ? (space + h - 1) / h : 0;
    lb.shown = shown;
    lb.shownKey[0] = h;
    lb.shownKey[1] = lb.cy;
    lb.shownKey[2] = lb.hsHeight;
    return shown;
}

int maxTop(ListBox& lb) {
    return std::max(0, lb.items.count() - std::max(1, wholeRows(lb)));
}

Rect rowRect(ListBox& lb, int index) {
    Layout l = layout(lb);
    int h = rowHeight(lb);
    int top = l.firstTop - (index - lb.top) * h;
    return Rect{l.rows.left, top - h, l.rows.right, top};
}

bool rowVisible(ListBox& lb, int index) {
    return index >= lb.top && index < lb.top + shownRows(lb);
}

int rowFromY(ListBox& lb, std::int32_t y) {
    Layout l = layout(lb);
    // Division truncating toward zero: the border above the first row
    // counts as the first row.
    return (l.cy - 2 - y) / rowHeight(lb) + lb.top;
}

void placeScrollBars(ListBox& lb) {
    Layout l = layout(lb);
    if (lb.vscroll)
        setWindowPos(lb.vscroll, WINDOW_NULL, l.frame.right, 0, l.cx - l.frame.right, l.cy, POS_MOVE | POS_SIZE);
    if (lb.hscroll) setWindowPos(lb.hscroll, WINDOW_NULL, 0, 0, l.frame.right, l.hsHeight, POS_MOVE | POS_SIZE);
}

}  // namespace vireo::detail::listbox
