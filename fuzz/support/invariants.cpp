// Invariants of list boxes and multi-column controls, checked through
// their own messages only.
#include "support/invariants.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <cstring>

#include "support/desktop.h"
#include "tabula.h"

using namespace vireo;

namespace fuzz {
namespace {

constexpr std::uint8_t kGuard = 0xA5;   // fill of the bytes nobody may write
// checkTabula uses the same number to count guard entries of its width and order arrays, not
// bytes.
constexpr std::int32_t kGuardBytes = 32;  // guard behind every answer buffer

// The whole result is tested before it is narrowed. An answer of 0x10005 would otherwise pass for
// a count of 5.
std::int32_t answerCount(Window list, Message message, MParam param1) {
    MResult r = sendMessage(list, message, param1, 0);
    if (r > 0xFFFF) fail("a 16-bit answer has its high half set", static_cast<long>(r), message);
    return static_cast<std::int32_t>(r);
}

}  // namespace

// The state is read through the list's messages and handed back, so that checkTabula can compare
// one column with another.
ListState checkListBox(Window list) {
    ListState state;
    state.count = answerCount(list, LIST_QUERYITEMCOUNT, 0);
    if (state.count > LIST_MAXITEMS) fail("item count out of 0..32767", state.count);
    state.top = loShort(sendMessage(list, LIST_QUERYTOPINDEX, 0, 0));
    // An empty list must answer LIST_NONE; a list of 5 rows must answer 0 to 4.
    if (state.count == 0 ? state.top != LIST_NONE : (state.top < 0 || state.top >= state.count))
        fail("top index out of the rows", state.top, state.count);
    std::uint32_t style = queryWindowULong(list, WORD_STYLE);
    std::int16_t at = LIST_FIRST;
    // One round more than there are rows leaves space for the closing LIST_NONE: 3 selected rows
    // out of 3 take 4 queries. The bound ends the walk whatever the list answers.
    for (int guard = 0; guard <= state.count; ++guard) {
        std::int16_t next = loShort(sendMessage(list, LIST_QUERYSELECTION, makeParam(at, std::int16_t{0}), 0));
        if (next == LIST_NONE) break;
        // The first answer has no row before it to exceed, so the ascending test starts with the
        // second.
        if (next < 0 || next >= state.count || (at != LIST_FIRST && next <= at))
            fail("selection not ascending within the rows", next, state.count);
        state.selection.push_back(next);
        at = next;
    }
    if (!(style & (LISTSTYLE_MULTIPLESEL | LISTSTYLE_EXTENDEDSEL)) && state.selection.size() > 1)
        fail("several rows selected in a single-selection list", static_cast<long>(state.selection.size()));
    return state;
}

void checkTextQuery(Window list, std::int16_t index, std::int32_t size, bool zeroDelimiter) {
    std::int32_t count = answerCount(list, LIST_QUERYITEMCOUNT, 0);
    // A zero or negative size leaves a buffer of guard bytes alone, so a write of even one byte
    // there shows.
    std::int32_t room = size > 0 ? size : 0;
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(room + kGuardBytes), kGuard);
    MResult length = sendMessage(list, LIST_QUERYITEMTEXTLENGTH, makeParam(index, std::int16_t{0}), 0);
    MResult copied = sendMessage(list, LIST_QUERYITEMTEXT,
                                 makeParam(static_cast<std::uint16_t>(index), static_cast<std::uint16_t>(size)),
                                 paramFromPtr(buffer.data()));
    for (std::int32_t i = room; i < room + kGuardBytes; ++i)
        if (buffer[i] != kGuard) fail("a text query wrote past its buffer", size, i - room);
    // The message carries the size in 16 bits, read as signed. A size of 40000 becomes -25536 and
    // counts as no room, so the buffer must come back untouched although it has 40000 bytes.
    std::int16_t signedSize = static_cast<std::int16_t>(size);
    if (signedSize <= 0) {
        for (std::int32_t i = 0; i < room; ++i)
            if (buffer[i] != kGuard) fail("a text query without room wrote", size);
        return;
    }
    // For an index outside the rows only the checks on writing apply; what the query answers is
    // left open.
    if (index < 0 || index >= count) return;
    // The count leaves out the terminator, so a size of 8 allows at most 7. This test comes first
    // because the next one uses the count as an index into the buffer.
    if (copied >= static_cast<MResult>(signedSize)) fail("a text query copied more than fits", copied, size);
    if (buffer[copied] != 0) fail("a text query left its text unterminated", copied, size);
    if (!zeroDelimiter && std::strlen(reinterpret_cast<const char*>(buffer.data())) != copied)
        fail("a text query answered another length than it wrote", copied, size);
    if (copied > length) fail("a text query copied more than the text's length", copied, length);
    // A text of 5 characters must come back whole with a size of 6, which has a byte for the
    // terminator. With a size of 5 it may be cut.
    if (length < static_cast<MResult>(signedSize) && copied != length)
        fail("a text query that fits came back short", copied, length);
}

namespace {

// A list's item or control's row as LIST_QUERYITEMTEXT copies it, whole up
// to 32,766 characters.
std::string queriedText(Window window, std::int16_t index) {
    MResult length = sendMessage(window, LIST_QUERYITEMTEXTLENGTH, makeParam(index, std::int16_t{0}), 0);
    // 0x7FFF is the largest size that is still positive as a signed 16-bit number. A length of
    // 40000 gets room for 32,767 bytes, terminator included.
    std::size_t room = std::min<std::size_t>(static_cast<std::size_t>(length) + 1, 0x7FFF);
    std::string text(room, '\0');
    MResult copied = sendMessage(window, LIST_QUERYITEMTEXT,
                                 makeParam(static_cast<std::uint16_t>(index), static_cast<std::uint16_t>(room)),
                                 paramFromPtr(text.data()));
    // An answer with a negative low half counts as nothing copied, and a larger one is held to the
    // room, so the terminator never becomes part of the text.
    text.resize(std::min<std::size_t>(static_cast<std::size_t>(loShort(copied) < 0 ? 0 : copied), room - 1));
    return text;
}

// Every row (the first 40 and the last) reads through the control as its
// columns show it, through the message and the direct view alike.
void checkRowsJoined(Window control, const std::vector<Window>& lists, std::int32_t count) {
    char delimiter = 0;
    TabulaInfo info;
    // Zeroing keeps both pointers null if the query fills in nothing, and free accepts null.
    std::memset(&info, 0, sizeof info);
    info.size = TABULAINFO_SIZE;
    sendMessage(control, TABULA_QUERYINFO, paramFromPtr(&info), 0);
    delimiter = info.delimiter;
    // The query hands out titles and widths that the caller must free. Only the delimiter is
    // needed here, so they go at once.
    std::free(const_cast<char*>(info.titles));
    std::free(const_cast<std::int32_t*>(info.widths));
    // The first rows read many at a time, copied before anything else is
    // asked (the views last until the next call).
    std::vector<std::string> many;
    {
        // 41 views reach one row past the 40 that the loop below always walks, so a control of 41
        // rows has all of them compared.
        std::string_view views[41];
        std::int32_t got = TabulaQueryRowViews(control, 0, 41, views);
        for (std::int32_t k = 0; k < got; ++k) many.emplace_back(views[k]);
        if (got != std::min<std::int32_t>(count, 41)) fail("rows read many at a time came back short", got, count);
    }
    for (std::int32_t i = 0; i < count; ++i) {
        // With 100 rows the loop goes from row 39 straight to row 99 and ends there. With 41 rows,
        // row 40 is itself the last and no jump is needed.
        if (i == 40 && count > 41) i = count - 1;
        auto index = static_cast<std::int16_t>(i);
        std::string joined;
        for (std::size_t k = 0; k < lists.size(); ++k) {
            // The delimiter goes between columns even when they are empty, so "a" and two empty
            // fields join to "a!!" if the delimiter is '!'.
            if (k) joined.push_back(delimiter);
            joined += queriedText(lists[k], index);
        }
        MResult length = sendMessage(control, LIST_QUERYITEMTEXTLENGTH, makeParam(index, std::int16_t{0}), 0);
        if (joined.size() < 0x7FFF && length != static_cast<MResult>(joined.size()))
            fail("a row's length is not its columns' joined", i, static_cast<long>(length));
        std::string row = queriedText(control, index);
        // A joined row of 32,767 characters or more doesn't fit one query, so there the control's
        // answer need only be the beginning of it.
        if (row != joined.substr(0, row.size()) || (joined.size() < 0x7FFF && row.size() != joined.size()))
            fail("a row does not read as its columns show it", i, static_cast<long>(row.size()));
        std::string_view view;
        // The view is asked for after the text queries and compared at once, because it lasts only
        // until the next call. It isn't cut to a buffer, so only its beginning is held against the
        // row.
        if (!TabulaQueryRowView(control, index, &view) || view.substr(0, row.size()) != row)
            fail("a row's view is not the row", i, static_cast<long>(view.size()));
        if (static_cast<std::size_t>(i) < many.size() && many[static_cast<std::size_t>(i)] != view)
            fail("a row read among many is not the row", i, static_cast<long>(many.size()));
    }
}

}  // namespace

// Column list boxes have the ids 1, 2, 3 and so on, and the first id without a window ends the
// search. Column 1 is then the measure for the others, and the rows are joined only once all
// columns are known to have the same count.
int checkTabula(Window control) {
    std::vector<Window> lists;
    for (std::uint16_t k = 1; Window list = windowFromId(control, k); ++k) lists.push_back(list);
    if (lists.empty()) fail("a control without column list boxes");
    ListState first = checkListBox(lists[0]);
    for (std::size_t k = 1; k < lists.size(); ++k) {
        ListState other = checkListBox(lists[k]);
        if (other.count != first.count) fail("columns hold different row counts", first.count, other.count);
        if (other.selection != first.selection) fail("columns select different rows", 1, static_cast<long>(k + 1));
        if (other.top != first.top) fail("columns show different top rows", first.top, other.top);
    }
    std::int32_t count = answerCount(control, LIST_QUERYITEMCOUNT, 0);
    if (count != first.count) fail("the control's count is not its columns'", count, first.count);
    checkRowsJoined(control, lists, count);

    const std::size_t n = lists.size();
    // The guard entries behind the n widths hold a fixed pattern, so a query that writes more than
    // one entry a column is noticed.
    std::vector<std::int32_t> widths(n + kGuardBytes, static_cast<std::int32_t>(0xA5A5A5A5u));
    sendMessage(control, TABULA_QUERYCOLUMNWIDTHS, paramFromPtr(widths.data()), 0);
    for (std::size_t i = n; i < widths.size(); ++i)
        if (widths[i] != static_cast<std::int32_t>(0xA5A5A5A5u)) fail("the width query wrote past the columns", n);
    // Once laid out, the widths fill the column space: the last column
    // takes what the others leave. Widths far out are clamped to window
    // coordinates, so only ordinary ones, whose sums cannot reach the
    // clamp, are added up.
    constexpr std::int64_t kOrdinary = 1 << 20;
    // The answer is narrowed to 32 bits with a sign first, so that a negative space stays negative
    // in 64 bits and doesn't become a huge positive one.
    std::int64_t space = static_cast<std::int32_t>(sendMessage(control, TABULA_QUERYCOLUMNSPACE, 0, 0));
    std::int64_t sum = 0;
    bool ordinary = space > -kOrdinary && space < kOrdinary;
    for (std::size_t i = 0; i < n; ++i) {
        sum += widths[i];
        // One width outside the ordinary range drops the sum test for the whole control, since a
        // clamped width no longer adds up.
        ordinary = ordinary && widths[i] > -kOrdinary && widths[i] < kOrdinary;
    }
    if (ordinary && sum != space) fail("the column widths do not fill the column space", static_cast<long>(sum), static_cast<long>(space));

    // The order shown names every column once; one column at least is
    // shown, and exactly the shown columns' list boxes are; the sort keys
    // name columns, each once.
    std::vector<std::uint16_t> order(n + kGuardBytes, 0xA5A5);
    if (sendMessage(control, TABULA_QUERYCOLUMNORDER, paramFromPtr(order.data()), 0) != n)
        fail("the order query counts other columns", static_cast<long>(n));
    // Columns are numbered from 1, so there is one slot more than columns and slot 0 stays unused.
    std::vector<bool> seen(n + 1, false);
    int shown = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i >= n) {
            if (order[i] != 0xA5A5) fail("the order query wrote past the columns", static_cast<long>(n));
            continue;
        }
        // The range is tested before `seen` is indexed. n entries within 1..n and none twice must
        // name every column: with three columns 2, 1, 3 passes and 2, 2, 3 fails.
        if (order[i] < 1 || order[i] > n || seen[order[i]]) fail("the order is no order of the columns", order[i]);
        seen[order[i]] = true;
        bool isShown = sendMessage(control, TABULA_QUERYCOLUMNSHOWN, order[i], 0) == 1;
        shown += isShown ? 1 : 0;
        // The order holds column numbers from 1, while `lists` and `widths` count from 0, hence
        // the - 1.
        bool listShown = (queryWindowULong(lists[order[i] - 1], WORD_STYLE) & STYLE_VISIBLE) != 0;
        if (listShown != isShown) fail("a column's list box is shown while the column is not, or hidden while it is", order[i]);
        if (!isShown && widths[order[i] - 1] != 0) fail("a hidden column has a width", order[i], widths[order[i] - 1]);
    }
    if (shown < 1) fail("no column is shown");
    std::vector<TabulaSortKey> keys(n);
    MResult keyCount = sendMessage(control, TABULA_QUERYSORTKEYS, paramFromPtr(keys.data()), n);
    // This comes before the loop, which would read past the n keys if the count were larger. A
    // count of 0 is fine and means no sort keys.
    if (keyCount > n) fail("more sort keys than columns", static_cast<long>(keyCount));
    std::vector<bool> keyed(n + 1, false);
    for (std::size_t k = 0; k < keyCount; ++k) {
        if (keys[k].column < 1 || keys[k].column > n || keyed[keys[k].column] || keys[k].descending > 1)
            fail("a sort key names no column, or one twice", keys[k].column, keys[k].descending);
        keyed[keys[k].column] = true;
    }

    TabulaInfo info;
    std::memset(&info, 0, sizeof info);
    info.size = TABULAINFO_SIZE;
    sendMessage(control, TABULA_QUERYINFO, paramFromPtr(&info), 0);
    if (info.columnCount != n) fail("TABULA_QUERYINFO counts other columns", info.columnCount, static_cast<long>(n));
    // The search for the terminator stays within each font array, where a string function would
    // run on past an unterminated name.
    if (!std::memchr(info.titleFont, 0, sizeof info.titleFont) || !std::memchr(info.listFont, 0, sizeof info.listFont))
        fail("TABULA_QUERYINFO gave an unterminated font");
    std::free(const_cast<char*>(info.titles));
    std::free(const_cast<std::int32_t*>(info.widths));
    return static_cast<int>(n);
}

}  // namespace fuzz
