// The control to a screen reader: one table, not a list per column. Its
// column headers are the titles, its rows say "row 3 of 16", and each cell
// is named by its field and headed by its column's title. The column list
// boxes, separators and title frame are how the table shows itself: they
// stay out of the tree, and the table announces their changes as its own.
#include <algorithm>
#include <vector>

#include "tabula_internal.h"

using namespace vireo;

namespace tabula::detail {

namespace {

// A column list box's own description of itself or of one of its items.
AccessNode columnNode(const TabulaColumn* column, std::int32_t item) {
    AccessNode node;
    node.item = item;
    if (!sendMessage(column->listWindow, MSG_QUERYACCESS, paramFromPtr(&node), 0)) node = AccessNode{};
    return node;
}

// The column whose list box has the keyboard focus, or null.
const TabulaColumn* focusedColumn(const TabulaInstance* instance) {
    const Window focus = queryFocus();
    for (const TabulaColumn* column = firstColumn(instance); column; column = column->right)
        if (column->listWindow == focus) return column;
    return nullptr;
}

// The column the focus is in, or goes back to when the control gets it.
const TabulaColumn* currentColumn(const TabulaInstance* instance) {
    for (const TabulaColumn* column = firstColumn(instance); column; column = column->right)
        if (column->listWindow == instance->focusList) return column;
    return firstShown(instance);
}

std::int32_t shownIndex(const std::vector<TabulaColumn*>& shown, const TabulaColumn* column) {
    for (std::size_t i = 0; i < shown.size(); ++i)
        if (shown[i] == column) return static_cast<std::int32_t>(i);
    return ACCESS_SELF;
}

MResult describeSelf(Window window, TabulaInstance* instance, AccessNode* node) {
    const std::vector<TabulaColumn*> shown = shownColumns(instance);
    node->states |= ACCSTATE_FOCUSABLE;
    if (instance->style & (LISTSTYLE_MULTIPLESEL | LISTSTYLE_EXTENDEDSEL)) node->states |= ACCSTATE_MULTISELECTABLE;
    char text[256] = {};
    node->name.assign(text, static_cast<std::size_t>(std::max(0, queryWindowText(window, sizeof text, text))));
    node->columns = static_cast<std::int32_t>(shown.size());
    // Every column holds every row; the leftmost one shown speaks for them.
    const TabulaColumn* first = firstShown(instance);
    if (!first) return 1;
    const AccessNode rows = columnNode(first, ACCESS_SELF);
    node->items = rows.items;
    node->firstShown = rows.firstShown;
    node->shownCount = rows.shownCount;
    const TabulaColumn* current = currentColumn(instance);
    const AccessNode cursor = columnNode(current, ACCESS_SELF);
    if (cursor.focusItem >= 0) {
        node->focusItem = cursor.focusItem;
        node->focusCell = shownIndex(shown, current);
        if (node->focusCell < 0) node->focusCell = ACCESS_SELF;
    }
    return 1;
}

MResult describeHeader(TabulaInstance* instance, AccessNode* node) {
    const std::vector<TabulaColumn*> shown = shownColumns(instance);
    const auto count = static_cast<std::int32_t>(shown.size());
    if (node->cell == ACCESS_SELF) {
        node->role = ROLE_ROW;
        node->items = count;
        return 1;
    }
    if (node->cell < 0 || node->cell >= count) return 0;
    const TabulaColumn* column = shown[static_cast<std::size_t>(node->cell)];
    node->role = ROLE_COLUMNHEADER;
    node->name = column->title ? column->title : "";
    node->sort = columnSort(instance, column);
    node->position = node->cell + 1;
    node->setSize = count;
    return 1;
}

MResult describeRow(TabulaInstance* instance, AccessNode* node) {
    const std::vector<TabulaColumn*> shown = shownColumns(instance);
    const auto count = static_cast<std::int32_t>(shown.size());
    const TabulaColumn* first = firstShown(instance);
    if (!first) return 0;
    const std::int32_t row = node->item;
    if (node->cell == ACCESS_SELF) {
        const AccessNode item = columnNode(first, row);
        if (item.role == ROLE_NONE) return 0;
        node->role = ROLE_ROW;
        node->states |= item.states & (ACCSTATE_SELECTED | ACCSTATE_OFFSCREEN | ACCSTATE_SELECTABLE);
        node->position = item.position;
        node->setSize = item.setSize;
        node->items = count;
        // Named as its cells read one after another.
        for (const TabulaColumn* column : shown) {
            const AccessNode cell = columnNode(column, row);
            if (cell.name.empty()) continue;
            if (!node->name.empty()) node->name += ' ';
            node->name += cell.name;
        }
        return 1;
    }
    if (node->cell < 0 || node->cell >= count) return 0;
    const TabulaColumn* column = shown[static_cast<std::size_t>(node->cell)];
    const AccessNode item = columnNode(column, row);
    if (item.role == ROLE_NONE) return 0;
    node->role = ROLE_CELL;
    node->name = item.name;
    node->header = column->title ? column->title : "";
    node->states |= item.states & (ACCSTATE_SELECTED | ACCSTATE_FOCUSED | ACCSTATE_OFFSCREEN | ACCSTATE_SELECTABLE);
    node->position = node->cell + 1;
    node->setSize = count;
    return 1;
}

}  // namespace

std::vector<TabulaColumn*> shownColumns(const TabulaInstance* instance) {
    std::vector<TabulaColumn*> shown;
    for (TabulaColumn* column = firstShown(instance); column; column = shownRight(column)) shown.push_back(column);
    return shown;
}

// Only the most significant key says how it orders the rows: a reader is
// told one sorted column, as the page's grid allows one, and the columns
// that decide among equal rows stay unsorted to it.
std::uint16_t columnSort(const TabulaInstance*, const TabulaColumn* column) {
    if (column->sortRank != 1) return ACCSORT_NONE;
    return column->sortDescending ? ACCSORT_DESCENDING : ACCSORT_ASCENDING;
}

MResult describeTable(Window window, TabulaInstance* instance, AccessNode* node) {
    if (!node) return 0;
    if (node->item == ACCESS_SELF) {
        // The columns are the table's own drawing.
        node->role = ROLE_TABLE;
        node->flags |= ACCFLAG_OWNSCHILDREN;
        return describeSelf(window, instance, node);
    }
    if (node->item == ACCESS_HEADER) return describeHeader(instance, node);
    return describeRow(instance, node);
}

void announceTableFocus(TabulaInstance* instance) {
    if (!accessListening()) return;
    const TabulaColumn* column = focusedColumn(instance);
    if (!column) return;
    const AccessNode cursor = columnNode(column, ACCESS_SELF);
    if (cursor.focusItem < 0) return;
    const std::int32_t cell = shownIndex(shownColumns(instance), column);
    announceAccessEvent(instance->controlWindow, ACCEVENT_FOCUS, cursor.focusItem, cell);
}

void announceTableShape(TabulaInstance* instance) {
    if (!accessListening()) return;
    announceAccessEvent(instance->controlWindow, ACCEVENT_STRUCTURE, ACCESS_SELF, ACCESS_SELF);
}

void announceTableSelection(TabulaInstance* instance) {
    if (!accessListening()) return;
    announceTableFocus(instance);
    announceAccessEvent(instance->controlWindow, ACCEVENT_SELECTION, ACCESS_SELF, ACCESS_SELF);
}

MResult routeAnnounced(TabulaInstance* instance, Message message, MParam param1, MParam param2) {
    const TabulaColumn* first = firstColumn(instance);
    const std::int16_t rowsBefore =
        message == LIST_DELETEALL && first ? loShort(toColumn(first, LIST_QUERYITEMCOUNT, 0, 0)) : 0;
    const MResult result = routeChange(instance, message, param1, param2);
    // The owner, told of the change's reports, may have destroyed the control.
    const Window control = instance->controlWindow;
    if (!isWindow(control)) return result;
    const std::int16_t answer = loShort(result);
    switch (message) {
    case LIST_INSERTITEM:
        if (answer >= 0) announceAccessEvent(control, ACCEVENT_ROWSINSERTED, answer, 1);
        break;
    case LIST_DELETEITEM:
        if (answer >= 0) announceAccessEvent(control, ACCEVENT_ROWSDELETED, loShort(param1), 1);
        break;
    case LIST_DELETEALL:
        if (rowsBefore > 0) announceAccessEvent(control, ACCEVENT_ROWSDELETED, 0, rowsBefore);
        break;
    case LIST_SETITEMTEXT:
        if (result != 0) announceAccessEvent(control, ACCEVENT_NAMECHANGE, loShort(param1), ACCESS_SELF);
        break;
    default:
        break;
    }
    return result;
}

}  // namespace tabula::detail
