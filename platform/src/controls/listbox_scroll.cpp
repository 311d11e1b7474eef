// Scrolling of the list box: the top index, the horizontal offset and the
// scroll bars that show them.
#include <algorithm>
#include <map>
#include <new>

#include "listbox.h"

namespace vireo::detail::listbox {

namespace {

std::int32_t textAreaWidth(const ListBox& lb) {
    Layout l = layout(lb);
    return std::max(0, l.rows.right - l.rows.left);
}

std::int32_t maxOffset(const ListBox& lb) { return std::max(0, lb.extent - textAreaWidth(lb)); }

}  // namespace

bool setTop(ListBox& lb, int top) {
    int clamped = std::clamp(top, 0, maxTop(lb));
    if (clamped == lb.top) return isWindow(lb.window);
    lb.top = clamped;
    invalidateRows(lb);
    syncScrollBars(lb);
    noteChange(lb, ACCEVENT_SCROLLED, clamped, ACCESS_SELF);
    return notify(lb, LISTN_SCROLL);
}

bool ensureVisible(ListBox& lb, int index) {
    if (index < lb.top) return setTop(lb, index);
    int rows = std::max(1, wholeRows(lb));
    if (index >= lb.top + rows) return setTop(lb, index - rows + 1);
    return isWindow(lb.window);
}

// The right end of the cursor row, brought into view first: a menu whose
// lower-left corner is there opens beside the row it acts on. With no rows
// it is the first empty row, as for a menu opened below the last row.
MResult contextMenuPoint(ListBox& lb, MParam p1) {
    auto* at = ptrFromParam<Point>(p1);
    if (!at) return 0;
    int count = lb.items.count();
    int row = count == 0 ? 0 : std::clamp(lb.cursor, 0, count - 1);
    if (count > 0 && !ensureVisible(lb, row)) return 0;
    Rect r = rowRect(lb, row);
    at->x = std::max(r.left, r.right - 1);
    at->y = r.bottom;
    return 1;
}

void scheduleScrollSync(ListBox& lb) {
    if (lb.scrollSyncPosted) return;
    lb.scrollSyncPosted = postMessage(lb.window, kListBoxSyncScroll, 0, 0);
    if (!lb.scrollSyncPosted) syncScrollBars(lb);
}

void syncScrollBars(ListBox& lb) {
    lb.scrollSyncPosted = false;
    if (lb.vscroll) {
        int visible = lb.items.count() > 0 ? wholeRows(lb) : 0;
        int last = lb.items.count() > 0 ? maxTop(lb) : 0;
        if (last != lb.sentRange || visible != lb.sentVisible) {
            lb.sentRange = last;
            lb.sentVisible = visible;
            sendMessage(lb.vscroll, SCROLL_SETRANGE, makeParam(0, last), static_cast<std::uint16_t>(visible));
        }
        if (lb.top != lb.sentPos) {
            lb.sentPos = lb.top;
            sendMessage(lb.vscroll, SCROLL_SETPOS, static_cast<std::uint16_t>(lb.top), 0);
        }
    }
    if (lb.hscroll) {
        std::int32_t width = textAreaWidth(lb);
        std::int32_t last = std::min<std::int32_t>(maxOffset(lb), 0x7FFF);
        std::int32_t visible = std::min(width, 0x7FFF);
        if (last != lb.sentHRange || visible != lb.sentHVisible) {
            lb.sentHRange = last;
            lb.sentHVisible = visible;
            sendMessage(lb.hscroll, SCROLL_SETRANGE, makeParam(0, last), static_cast<std::uint16_t>(visible));
        }
        std::int32_t pos = std::min(lb.hOffset, 0x7FFF);
        if (pos != lb.sentHPos) {
            lb.sentHPos = pos;
            sendMessage(lb.hscroll, SCROLL_SETPOS, static_cast<std::uint16_t>(pos), 0);
        }
    }
}

void setHorizontalOffset(ListBox& lb, std::int32_t offset) {
    std::int32_t clamped = std::clamp(offset, 0, maxOffset(lb));
    if (clamped == lb.hOffset) return;
    lb.hOffset = clamped;
    invalidateRows(lb);
    tooltipOwnerChanged(lb.window);
    if (lb.hscroll) {
        lb.sentHPos = std::min(lb.hOffset, 0x7FFF);
        sendMessage(lb.hscroll, SCROLL_SETPOS, static_cast<std::uint16_t>(lb.sentHPos), 0);
    }
}

void onVScroll(ListBox& lb, std::uint16_t command, std::int16_t position) {
    int page = std::max(1, wholeRows(lb) - 1);
    switch (command) {
    case SB_LINEUP: setTop(lb, lb.top - 1); break;
    case SB_LINEDOWN: setTop(lb, lb.top + 1); break;
    case SB_PAGEUP: setTop(lb, lb.top - page); break;
    case SB_PAGEDOWN: setTop(lb, lb.top + page); break;
    case SB_SLIDERTRACK:
    case SB_SLIDERPOSITION: setTop(lb, position); break;
    default: break;
    }
}

void onHScroll(ListBox& lb, std::uint16_t command, std::int16_t position) {
    std::int32_t line = std::max(1, rowHeight(lb) / 2);
    std::int32_t page = std::max(line, textAreaWidth(lb) - line);
    switch (command) {
    case SB_LINELEFT: setHorizontalOffset(lb, lb.hOffset - line); break;
    case SB_LINERIGHT: setHorizontalOffset(lb, lb.hOffset + line); break;
    case SB_PAGELEFT: setHorizontalOffset(lb, lb.hOffset - page); break;
    case SB_PAGERIGHT: setHorizontalOffset(lb, lb.hOffset + page); break;
    case SB_SLIDERTRACK:
    case SB_SLIDERPOSITION: setHorizontalOffset(lb, position); break;
    default: break;
    }
}

// The width of one item: the owner's answer for owner-drawn lists (width in
// the high half of MSG_MEASUREITEM), else the text's width, plus the text
// margins. Answers -1 when the list was destroyed or changed meanwhile.
static std::int32_t itemWidth(ListBox& lb, PresSpace ps, int i) {
    std::int32_t width = 0;
    if (lb.style & LISTSTYLE_OWNERDRAW) {
        std::uint32_t generation = lb.generation;
        std::uint16_t id = queryWindowUShort(lb.window, WORD_ID);
        MResult answer = sendMessage(lb.owner, MSG_MEASUREITEM, id, static_cast<std::uint16_t>(i));
        if (!isWindow(lb.window) || generation != lb.generation) return -1;
        width = hiUShort(answer);
    }
    if (width == 0) {
        std::string_view text = lb.items.text(i);
        Point box[TXTBOX_COUNT];
        if (ps && queryTextBox(ps, static_cast<std::int32_t>(text.size()), text.data(), TXTBOX_COUNT, box))
            width = box[TXTBOX_CONCAT].x + 4;
    }
    return width;
}

std::int32_t measureItemWidth(ListBox& lb, int index) {
    if (index < 0 || index >= lb.items.count()) return 0;
    PresSpace ps = getPS(lb.window);
    std::int32_t width = itemWidth(lb, ps, index);
    releasePS(ps);
    return width;
}

// The width of the widest item.
void measureExtent(ListBox& lb) {
    std::int32_t widest = 0;
    std::map<std::int32_t, std::int32_t> widths;
    bool counted = true;
    std::uint32_t generation = lb.generation;
    PresSpace ps = getPS(lb.window);
    for (int i = 0; i < lb.items.count(); ++i) {
        std::int32_t width = itemWidth(lb, ps, i);
        if (width < 0) break;
        widest = std::max(widest, width);
        // The counts keep the widest known as items go; without memory
        // for them it is measured again next time.
        try {
            if (counted) ++widths[width];
        } catch (const std::bad_alloc&) {
            counted = false;
        }
    }
    releasePS(ps);
    if (!isWindow(lb.window)) return;
    lb.extent = widest;
    lb.widths.swap(widths);
    lb.extentValid = counted && generation == lb.generation;
    lb.hOffset = std::clamp(lb.hOffset, 0, maxOffset(lb));
}

}  // namespace vireo::detail::listbox
