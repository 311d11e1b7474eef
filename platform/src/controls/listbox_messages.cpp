// List messages that change or read the items: insertion, deletion, texts,
// search.
#include <algorithm>
#include <cstring>
#include <new>
#include <string_view>

#include "listbox.h"

namespace vireo::detail::listbox {

namespace {

constexpr MResult answer16(int value) { return static_cast<MResult>(static_cast<std::uint16_t>(value)); }
constexpr MResult kError = answer16(LIST_ERROR);
constexpr MResult kMemError = answer16(LIST_MEMERROR);

// True while the widest item is to be kept up to date as items change:
// for the horizontal scroll range, or since LIST_QUERYEXTENT asked for it.
bool keepsExtent(const ListBox& lb) { return (lb.hscroll || lb.extentKept) && lb.extentValid; }

// The widths of the items are counted, so that the widest is known again
// at once when one of them goes, however many items there are.

// Takes an item `width` pixels wide into the counts; false (the counts
// are then given up) when there is no memory for it.
bool countWidth(ListBox& lb, std::int32_t width) {
    try {
        ++lb.widths[width];
    } catch (const std::bad_alloc&) {
        lb.widths.clear();
        lb.extentValid = false;
        return false;
    }
    lb.extent = std::max(lb.extent, width);
    return true;
}

// Takes an item `width` pixels wide out of the counts; false (the counts
// are then given up) when no item of that width was counted.
bool uncountWidth(ListBox& lb, std::int32_t width) {
    auto found = lb.widths.find(width);
    if (found == lb.widths.end()) {
        lb.widths.clear();
        lb.extentValid = false;
        return false;
    }
    if (--found->second == 0) lb.widths.erase(found);
    lb.extent = lb.widths.empty() ? 0 : lb.widths.rbegin()->first;
    return true;
}

// Keeps cursor and anchor on the same items after an insertion at `index`.
void shiftForInsert(ListBox& lb, int index) {
    if (lb.items.count() > 1) {
        if (lb.cursor >= index) ++lb.cursor;
        if (lb.anchor >= index) ++lb.anchor;
    }
}

// ... and after the deletion of `index`.
void shiftForDelete(ListBox& lb, int index) {
    int last = lb.items.count() - 1;
    if (lb.cursor > index) --lb.cursor;
    if (lb.anchor > index) --lb.anchor;
    if (lb.cursor > last) lb.cursor = last < 0 ? 0 : last;
    if (lb.anchor > last) lb.anchor = last < 0 ? 0 : last;
}

}  // namespace

bool validIndex(const ListBox& lb, int index) { return index >= 0 && index < lb.items.count(); }

MResult insertItem(ListBox& lb, MParam p1, MParam p2) {
    const char* text = ptrFromParam<const char>(p2);
    if (!text) return kError;
    return insertItemText(lb, loShort(p1), text);
}

MResult insertItemText(ListBox& lb, int where, std::string_view view, std::uint32_t loan) {
    int count = lb.items.count();
    int index;
    if (where == LIST_END) index = count;
    else if (where == LIST_SORTASCENDING) index = -1;
    else if (where == LIST_SORTDESCENDING) index = -1;
    else if (where >= 0 && where <= count) index = where;
    else return kError;
    if (count >= LIST_MAXITEMS) return kMemError;
    if (index < 0) index = lb.items.sortedPosition(view, where == LIST_SORTDESCENDING);
    try {
        lb.items.insert(index, view, loan);
    } catch (const std::bad_alloc&) {
        return kMemError;
    }
    ++lb.generation;
    shiftForInsert(lb, index);
    noteChange(lb, ACCEVENT_ROWSINSERTED, index, 1);
    // Every row from the new one down is redrawn, the cursor's old and new
    // rows among them when it moved with its item.
    invalidateFrom(lb, index);
    if (keepsExtent(lb)) {
        // Only the new item can widen the list: measuring it alone keeps
        // insertion linear however many items there are.
        std::uint32_t generation = lb.generation;
        std::int32_t width = measureItemWidth(lb, index);
        if (!isWindow(lb.window)) return answer16(index);
        if (width < 0 || generation != lb.generation)
            lb.extentValid = false;
        else
            countWidth(lb, width);
    }
    // The scroll bars follow once the inserting is done: a program that
    // inserts thousands of rows in one go moves them once, not per row.
    scheduleScrollSync(lb);
    return answer16(index);
}

MResult deleteItem(ListBox& lb, MParam p1) {
    int index = loShort(p1);
    if (!validIndex(lb, index)) return kError;
    // The item's width leaves the counts: the widest of the others is known
    // at once.
    bool keepExtent = false;
    if (keepsExtent(lb)) {
        std::uint32_t generation = lb.generation;
        std::int32_t width = measureItemWidth(lb, index);
        if (!isWindow(lb.window) || !validIndex(lb, index)) return kError;
        // Items the owner changed while it measured may make the width
        // another item's: the counts are then made again when next needed,
        // and the item asked for still goes.
        keepExtent = generation == lb.generation && width >= 0 && uncountWidth(lb, width);
    }
    invalidateFrom(lb, index);
    lb.items.erase(index);
    ++lb.generation;
    shiftForDelete(lb, index);
    noteChange(lb, ACCEVENT_ROWSDELETED, index, 1);
    lb.extentValid = keepExtent;
    int remaining = lb.items.count();
    syncScrollBars(lb);
    if (lb.top > maxTop(lb)) {
        if (!setTop(lb, lb.top)) return answer16(remaining);
    }
    return answer16(remaining);
}

MResult deleteAll(ListBox& lb) {
    invalidateRows(lb);
    const int count = lb.items.count();
    lb.items.clear();
    if (count > 0) noteChange(lb, ACCEVENT_ROWSDELETED, 0, count);
    ++lb.generation;
    lb.cursor = 0;
    lb.anchor = 0;
    lb.extent = 0;
    lb.widths.clear();
    lb.extentValid = true;
    lb.hOffset = 0;
    syncScrollBars(lb);
    if (lb.top != 0) setTop(lb, 0);
    return 1;
}

MResult setItemText(ListBox& lb, MParam p1, MParam p2) {
    int index = loShort(p1);
    const char* text = ptrFromParam<const char>(p2);
    if (!validIndex(lb, index) || !text) return 0;
    // Plain texts are measured here, without the owner: the old width and
    // the new one keep the extent. An owner-drawn item is measured anew
    // when the extent is next needed.
    bool plain = keepsExtent(lb) && !(lb.style & LISTSTYLE_OWNERDRAW);
    std::int32_t oldWidth = plain ? measureItemWidth(lb, index) : -1;
    try {
        lb.items.setText(index, text);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    ++lb.generation;
    if (plain) {
        // The old text's width leaves the counts, the new one's comes in.
        std::int32_t newWidth = measureItemWidth(lb, index);
        if (oldWidth < 0 || newWidth < 0) lb.extentValid = false;
        else if (uncountWidth(lb, oldWidth)) countWidth(lb, newWidth);
    } else {
        lb.extentValid = false;
    }
    invalidateRow(lb, index);
    noteChange(lb, ACCEVENT_NAMECHANGE, index, ACCESS_SELF);
    syncScrollBars(lb);
    return 1;
}

MResult queryItemTextLength(ListBox& lb, MParam p1) {
    int index = loShort(p1);
    if (!validIndex(lb, index)) return kError;
    return static_cast<MResult>(lb.items.text(index).size());
}

MResult queryItemText(ListBox& lb, MParam p1, MParam p2) {
    int index = loShort(p1);
    int size = hiShort(p1);  // room including the terminator; a negative size means none
    char* buffer = ptrFromParam<char>(p2);
    if (size <= 0) return validIndex(lb, index) ? 0 : kError;
    if (!buffer) return kError;
    if (!validIndex(lb, index)) {
        buffer[0] = '\0';
        return kError;
    }
    std::string_view text = lb.items.text(index);
    std::size_t n = std::min<std::size_t>(text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return static_cast<MResult>(n);
}

MResult permuteItems(ListBox& lb, MParam p1, MParam p2) {
    const auto* order = ptrFromParam<const std::int32_t>(p1);
    int count = lb.items.count();
    if (p2 != static_cast<MParam>(count)) return 0;
    if (count == 0) return 1;  // the one order of no items, whatever p1 is
    if (!order) return 0;
    // Cursor and anchor stay on their items: their new places, found before
    // the store changes (it validates the order itself).
    int cursor = lb.cursor, anchor = lb.anchor;
    for (int i = 0; i < count; ++i) {
        if (order[i] == lb.cursor) cursor = i;
        if (order[i] == lb.anchor) anchor = i;
    }
    if (!lb.items.permute(order, count)) return 0;
    ++lb.generation;
    lb.cursor = cursor;
    lb.anchor = anchor;
    // Highlight changes waiting to be drawn name rows by their old places;
    // every row is drawn anew instead.
    lb.highlightRows.clear();
    invalidateRows(lb);
    if (count > 0) ensureVisible(lb, lb.cursor);
    // Every row may hold another item now.
    noteChange(lb, ACCEVENT_STRUCTURE, ACCESS_SELF, ACCESS_SELF);
    return 1;
}

MResult queryExtent(ListBox& lb) {
    lb.extentKept = true;
    if (!lb.extentValid) {
        measureExtent(lb);
        if (!isWindow(lb.window)) return 0;
    }
    return static_cast<MResult>(lb.extent);
}

MResult searchString(ListBox& lb, MParam p1, MParam p2) {
    const char* text = ptrFromParam<const char>(p2);
    int count = lb.items.count();
    std::uint16_t flags = loUShort(p1);
    int start = hiShort(p1);
    if (!text || count == 0 || start < LIST_FIRST || start >= count) return kError;
    std::string_view wanted(text);
    bool exactCase = (flags & LIST_SEARCH_CASESENSITIVE) != 0;
    auto equal = [&](char a, char b) { return exactCase ? a == b : foldCase(a) == foldCase(b); };
    auto matches = [&](std::string_view item) {
        if (flags & LIST_SEARCH_SUBSTRING) {
            if (wanted.size() > item.size()) return false;
            for (std::size_t at = 0; at + wanted.size() <= item.size(); ++at) {
                std::size_t k = 0;
                while (k < wanted.size() && equal(item[at + k], wanted[k])) ++k;
                if (k == wanted.size()) return true;
            }
            return false;
        }
        if (flags & LIST_SEARCH_PREFIX) {
            if (wanted.size() > item.size()) return false;
            item = item.substr(0, wanted.size());
        } else if (wanted.size() != item.size()) {
            return false;
        }
        for (std::size_t k = 0; k < wanted.size(); ++k)
            if (!equal(item[k], wanted[k])) return false;
        return true;
    };
    // From the item after `start`, wrapping, ending with `start` itself.
    int first = start + 1;
    for (int step = 0; step < count; ++step) {
        int index = (first + step) % count;
        if (matches(lb.items.text(index))) return answer16(index);
    }
    return kError;
}

}  // namespace vireo::detail::listbox
