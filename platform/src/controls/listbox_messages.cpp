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

MResult insertItemText(ListBox& lb, int where, std::string_view view) {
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
        lb.items.insert(index, view);
    } catch (const std::bad_alloc&) {
        return kMemError;
    }
    ++lb.generation;
    shiftForInsert(lb, index);
    noteChange(lb, ACCEVENT_ROWSINSERTED, index, 1);
    // Every row from the new one down is redrawn, the cursor's old and new
    // rows among them when it moved with its item.
    invalidateFrom(lb, index);
    if (lb.hscroll && lb.extentValid) {
        // Only the new item can widen the list: measuring it alone keeps
        // insertion linear however many items there are.
        std::uint32_t generation = lb.generation;
        std::int32_t width = measureItemWidth(lb, index);
        if (!isWindow(lb.window)) return answer16(index);
        if (width < 0 || generation != lb.generation)
            lb.extentValid = false;
        else
            lb.extent = std::max(lb.extent, width);
    }
    // The scroll bars follow once the inserting is done: a program that
    // inserts thousands of rows in one go moves them once, not per row.
    scheduleScrollSync(lb);
    return answer16(index);
}

MResult deleteItem(ListBox& lb, MParam p1) {
    int index = loShort(p1);
    if (!validIndex(lb, index)) return kError;
    // Removing an item narrower than the widest leaves the extent as it is.
    bool keepExtent = false;
    if (lb.hscroll && lb.extentValid) {
        std::uint32_t generation = lb.generation;
        std::int32_t width = measureItemWidth(lb, index);
        if (!isWindow(lb.window) || generation != lb.generation || !validIndex(lb, index)) return kError;
        keepExtent = width >= 0 && width < lb.extent;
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
    try {
        lb.items.setText(index, text);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    ++lb.generation;
    lb.extentValid = false;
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
