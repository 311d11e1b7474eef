// The rows of a list as a drag sees them: which list box shows them, how
// high they are and how many fit, and which of them a drag carries.
#include "ferry_internal.h"

using namespace vireo;

namespace ferry::detail {

bool viewRows(Window list, RowsView* view) {
    view->rows = Window{};
    forEachRowsBox(list, [view](Window rows) {
        view->rows = rows;
        return false;
    });
    if (!view->rows || !queryWindowRect(view->rows, &view->rect)) return false;
    view->height = rowHeight(view->rows);
    if (!isWindow(list) || !isWindow(view->rows) || view->height <= 0) return false;
    view->count = ask16(list, LIST_QUERYITEMCOUNT);
    if (!isWindow(list)) return false;
    view->top = view->count > 0 ? ask16(list, LIST_QUERYTOPINDEX) : 0;
    // A failed top index, such as a negative answer, counts as row 0, so callers get a usable
    // index.
    if (!isWindow(list) || view->top < 0) view->top = 0;
    std::int32_t space = view->rect.top - 2 - view->rect.bottom;
    if (queryWindowULong(view->rows, WORD_STYLE) & LISTSTYLE_HORZSCROLL) space -= querySysValue(SYS_CYHSCROLL);
    // Only full rows count: 100 pixels of space at height 16 give 6, and a space too small for one
    // row still gives 1.
    view->whole = space / view->height;
    if (view->whole < 1) view->whole = 1;
    return isWindow(view->rows);
}

std::vector<std::int16_t> carriedRows(Window list, bool several) {
    std::vector<std::int16_t> rows;
    std::int16_t at = LIST_FIRST;
    for (;;) {
        std::int16_t next = ask16(list, LIST_QUERYSELECTION, lowParam(at));
        // Requiring each answer to be greater than the last keeps the rows ascending without
        // duplicates, and ends the loop even if the list repeats itself.
        if (!isWindow(list) || next < 0 || (!rows.empty() && next <= rows.back())) break;
        rows.push_back(next);
        if (!several) break;
        at = next;
    }
    return rows;
}

// Needs at least one row, in ascending order as carriedRows returns them, since front and back are
// read unchecked.
bool staysInPlace(const std::vector<std::int16_t>& rows, std::int16_t insertAt, std::int16_t sourceLast) {
    std::int16_t firstRow = rows.front();
    std::int16_t lastRow = rows.back();
    // Rows 2 and 4 span 3 but number 2, so dropping them would close the gap.
    if (lastRow - firstRow + 1 != static_cast<int>(rows.size())) return false;
    // For rows 2 to 4, inserting at 2 through 5 changes nothing.
    if (insertAt >= firstRow && insertAt <= lastRow + 1) return true;
    return lastRow == sourceLast && insertAt > sourceLast;
}

}  // namespace ferry::detail
