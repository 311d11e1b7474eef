// List-message routing: the owner talks to the control as to one list box;
// rows are split over the columns on the way in and joined on the way out.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "tabula_internal.h"

using namespace vireo;
using tabula::detail::ColumnWalk;
using tabula::detail::firstColumn;
using tabula::detail::forEachColumn;
using tabula::detail::toColumn;

namespace {

// A 16-bit answer made up by the control: low half, high half zero.
MResult answer16(std::int32_t value) {
    return static_cast<MResult>(static_cast<std::uint16_t>(value));
}

MResult toFirstColumn(TabulaInstance* instance, Message message, MParam param1, MParam param2) {
    TabulaColumn* column = firstColumn(instance);
    return column ? toColumn(column, message, param1, param2) : 0;
}

MResult toEveryColumn(TabulaInstance* instance, Message message, MParam param1, MParam param2) {
    MResult result = 0;
    forEachColumn(instance, [&](TabulaColumn* column) {
        result = toColumn(column, message, param1, param2);
    });
    return result;
}

// Inserts one field of a row into a column at `where` (an index or
// LIST_END / LIST_SORT*), answering as LIST_INSERTITEM. A column nobody else
// subclassed takes the field in place; any other gets a terminated copy in
// `scratch`, or nothing (LIST_MEMERROR) when there is no memory for it.
MResult insertField(const TabulaColumn* column, std::int16_t where, const char* start, std::size_t length,
                    tabula::detail::FieldText& scratch) {
    if (tabula::detail::columnDirect(column)) {
        tabula::detail::DirectCalls direct(column->instance);
        return direct([&] { return insertListItem(column->listWindow, where, std::string_view(start, length)); });
    }
    if (!scratch.copy(start, length)) return answer16(LIST_MEMERROR);
    return toColumn(column, LIST_INSERTITEM, lowParam(where), paramFromPtr(scratch.text()));
}

MResult insertRow(TabulaInstance* instance, MParam param1, const char* row) {
    int sortNumber = hiUShort(param1);
    if (sortNumber == 0) sortNumber = 1;
    if (!row || sortNumber > instance->columnCount) return answer16(LIST_ERROR);
    TabulaColumn* sortColumn = tabula::detail::columnByNumber(instance, sortNumber);
    if (!sortColumn) return answer16(LIST_ERROR);
    // The usual way: the row is stored once and the columns borrow their
    // fields. A column subclassed after the control gets a copy of its own
    // through the message instead, and so do the others then.
    if (tabula::detail::rowsLendable(instance)) {
        bool stored = false;
        MResult r = tabula::detail::insertStoredRow(instance, sortColumn, loShort(param1), row, &stored);
        if (stored) return r;
    }

    char delimiter = instance->delimiter[0];
    Window control = instance->controlWindow;
    tabula::detail::FieldText field;
    tabula::detail::FieldCursor cursor(row, delimiter);
    const char* start;
    std::size_t length;
    // The sort field: column 1's (the usual case) is the cursor's first, so
    // the row is scanned once; any other is looked up first.
    bool sortFieldTaken = sortNumber == 1;
    if (sortFieldTaken) {
        cursor.field(1, &start, &length);
    } else {
        start = tabula::detail::fieldStart(row, sortNumber, delimiter);
        length = tabula::detail::fieldLength(start, delimiter);
    }
    std::int16_t r = loShort(insertField(sortColumn, loShort(param1), start, length, field));
    if (r == LIST_ERROR || r == LIST_MEMERROR) return answer16(r);
    if (!isWindow(control)) return answer16(r);
    // Every other column inserts its field at the index the sort column
    // chose; a field there is no memory to copy goes in empty, so the rows
    // stay aligned. An owner-drawn list box with a horizontal scroll bar asks
    // its owner for the new item's width, and the owner may destroy the
    // control there: the walk stops then.
    forEachColumn(instance, [&](TabulaColumn* column) {
        if (column == sortColumn && sortFieldTaken) return;
        cursor.field(column->number, &start, &length);
        if (column == sortColumn) return;
        if (loShort(insertField(column, r, start, length, field)) == LIST_MEMERROR) {
            insertField(column, r, "", 0, field);
        }
    });
    return answer16(r);
}

MResult setRowText(TabulaInstance* instance, MParam param1, const char* row) {
    if (!row) return 0;
    MResult result = 0;
    char delimiter = instance->delimiter[0];
    tabula::detail::FieldText field;
    tabula::detail::FieldCursor cursor(row, delimiter);
    forEachColumn(instance, [&](TabulaColumn* column) {
        const char* start;
        std::size_t length;
        cursor.field(column->number, &start, &length);
        if (!field.copy(start, length)) field.copy("", 0);
        result = toColumn(column, LIST_SETITEMTEXT, param1, paramFromPtr(field.text()));
    });
    return result;
}

// The length of a column's field of a row, as LIST_QUERYITEMTEXTLENGTH
// answers it: read in place from a column nobody else subclassed.
MResult fieldLength(const TabulaColumn* column, MParam param1, MParam param2) {
    if (!tabula::detail::columnDirect(column)) {
        return sendMessage(column->listWindow, LIST_QUERYITEMTEXTLENGTH, param1, param2);
    }
    std::string_view text;
    if (!queryListItemView(column->listWindow, loShort(param1), &text)) return answer16(LIST_ERROR);
    return static_cast<MResult>(text.size());
}

// Copies at most room - 1 characters of a column's field of a row and a
// terminator to `at`, as LIST_QUERYITEMTEXT does; the count, or a negative
// answer for a bad row. A column nobody else subclassed is read in place.
std::int16_t copyField(const TabulaColumn* column, std::uint16_t row, char* at, std::int16_t room) {
    if (!tabula::detail::columnDirect(column)) {
        return loShort(sendMessage(column->listWindow, LIST_QUERYITEMTEXT,
                                   makeParam(row, static_cast<std::uint16_t>(room)), paramFromPtr(at)));
    }
    std::string_view text;
    if (!queryListItemView(column->listWindow, static_cast<std::int16_t>(row), &text)) return LIST_ERROR;
    std::size_t n = std::min<std::size_t>(text.size(), static_cast<std::size_t>(room - 1));
    if (n) std::memcpy(at, text.data(), n);
    at[n] = '\0';
    return static_cast<std::int16_t>(n);
}

// The joined length is answered whole, like a list box answers the length of
// a long item: cut to 16 bits, a row of 65,536 characters or more would look
// short, and a caller sizing a buffer by it would copy only part of the row.
MResult rowTextLength(TabulaInstance* instance, MParam param1, MParam param2) {
    std::string_view stored;
    if (tabula::detail::readStoredRow(instance, loShort(param1), &stored))
        return static_cast<MResult>(std::min<std::size_t>(stored.size(), INT32_MAX));
    std::uint64_t total = 0;
    // Queries make a list box notify nobody: a plain walk is safe here.
    for (TabulaColumn* column = firstColumn(instance); column; column = column->right) {
        MResult length = fieldLength(column, param1, param2);
        if (length == answer16(LIST_ERROR)) return answer16(LIST_ERROR);
        total += static_cast<std::uint64_t>(length) + 1;
    }
    if (total == 0) return answer16(LIST_ERROR);  // a control without columns
    return static_cast<MResult>(std::min<std::uint64_t>(total - 1, INT32_MAX));
}

// Joins the fields of a row into the caller's buffer. Every column copies at
// most room - 1 characters and a terminator; a delimiter goes in only while
// there is room for it and a terminator behind it, so the buffer always ends
// with a zero byte inside its size. An answer out of range from a column
// (an invalid row) makes the whole answer LIST_ERROR with an empty text.
MResult rowText(TabulaInstance* instance, MParam param1, char* buffer) {
    std::int16_t size = hiShort(param1);
    if (!buffer || size <= 0) return 0;
    // A stored row is copied as it is, cut as the joining below would cut it.
    std::string_view stored;
    if (tabula::detail::readStoredRow(instance, loShort(param1), &stored)) {
        std::size_t n = std::min<std::size_t>(stored.size(), static_cast<std::size_t>(size - 1));
        if (n) std::memcpy(buffer, stored.data(), n);
        buffer[n] = '\0';
        return answer16(static_cast<std::int32_t>(n));
    }
    tabula::detail::rowJoined(instance);
    std::int16_t room = size;
    char* position = buffer;
    char delimiter = instance->delimiter[0];
    bool failed = false;
    // Queries make a list box notify nobody: a plain walk is safe here.
    for (TabulaColumn* column = firstColumn(instance); column && !failed; column = column->right) {
        std::int16_t n = copyField(column, loUShort(param1), position, room);
        if (n < 0 || n > room - 1) {
            failed = true;
            break;
        }
        room = static_cast<std::int16_t>(room - n);
        position += n;
        if (room > 1 && column->right) {
            *position++ = delimiter;
            --room;
        }
    }
    if (failed) {
        buffer[0] = '\0';
        return answer16(LIST_ERROR);
    }
    // A column without a list box copies nothing and writes no terminator.
    *position = '\0';
    return answer16(size - room);
}

}  // namespace

namespace tabula::detail {

bool isListMessage(Message message) {
    switch (message) {
    case LIST_QUERYITEMCOUNT:
    case LIST_INSERTITEM:
    case LIST_SETTOPINDEX:
    case LIST_DELETEITEM:
    case LIST_SELECTITEM:
    case LIST_QUERYSELECTION:
    case LIST_SETITEMTEXT:
    case LIST_QUERYITEMTEXTLENGTH:
    case LIST_QUERYITEMTEXT:
    case LIST_SETITEMHANDLE:
    case LIST_QUERYITEMHANDLE:
    case LIST_SEARCHSTRING:
    case LIST_SETITEMHEIGHT:
    case LIST_QUERYTOPINDEX:
    case LIST_DELETEALL:
    case MSG_QUERYCONVERTPOS:
        return true;
    default:
        return false;
    }
}

namespace {

// The routed messages that change the columns (rows, texts, handles,
// heights, selection, top row), as opposed to the queries.
bool changesColumns(Message message) {
    switch (message) {
    case LIST_INSERTITEM:
    case LIST_DELETEITEM:
    case LIST_DELETEALL:
    case LIST_SELECTITEM:
    case LIST_SETTOPINDEX:
    case LIST_SETITEMTEXT:
    case LIST_SETITEMHANDLE:
    case LIST_SETITEMHEIGHT:
        return true;
    default:
        return false;
    }
}

std::int32_t rowCount(TabulaInstance* instance) {
    TabulaColumn* column = firstColumn(instance);
    return column ? loShort(toColumn(column, LIST_QUERYITEMCOUNT, 0, 0)) : 0;
}

// Tells the sort which rows went in, out or changed, so that it keeps the
// rows' unsorted order while they are sorted. `before` is the row count
// before a LIST_DELETEITEM.
void keepRowOrder(TabulaInstance* instance, Message message, MParam param1, MResult result, std::int32_t before) {
    switch (message) {
    case LIST_INSERTITEM:
        if (loShort(result) >= 0) rowInserted(instance, loShort(result));
        break;
    case LIST_DELETEITEM:
        if (rowCount(instance) == before - 1) rowDeleted(instance, loShort(param1));
        break;
    case LIST_DELETEALL: rowsCleared(instance); break;
    case LIST_SETITEMTEXT: rowChanged(instance); break;
    default: break;
    }
}

// The answer to a change refused: LIST_ERROR where the list box answers an
// index or a count, else false.
MResult refusal(Message message) {
    return message == LIST_INSERTITEM || message == LIST_DELETEITEM ? answer16(LIST_ERROR) : 0;
}

MResult routeToColumns(TabulaInstance* instance, Message message, MParam param1, MParam param2) {
    switch (message) {
    case LIST_INSERTITEM: return insertRow(instance, param1, ptrFromParam<const char>(param2));
    case LIST_SETITEMTEXT: return setRowText(instance, param1, ptrFromParam<const char>(param2));
    case LIST_QUERYITEMTEXTLENGTH: return rowTextLength(instance, param1, param2);
    case LIST_QUERYITEMTEXT: return rowText(instance, param1, ptrFromParam<char>(param2));
    case LIST_SETTOPINDEX:
    case LIST_DELETEITEM:
    case LIST_SELECTITEM:
    case LIST_SETITEMHEIGHT:
    case LIST_DELETEALL:
        return toEveryColumn(instance, message, param1, param2);
    default:
        return toFirstColumn(instance, message, param1, param2);
    }
}

}  // namespace

// What the columns report while they take the message is told to the owner
// once every column has it.
//
// LIST_SELECTITEM reaches every column, so the columns end alike: the
// selection report they make on the way is passed on without mirroring,
// which would walk the whole selection for every selected row.
//
// Changes the owner asks for while the control walks through its columns
// (see ColumnWalk) are refused, nothing changed: queries are answered, but
// rows, texts, selection and top row stay as they are until the walk is
// over. The owner may make the change once the control tells it of the
// outcome, which it does after the walk.
MResult routeChange(TabulaInstance* instance, Message message, MParam param1, MParam param2) {
    beginHold(instance);
    if (message == LIST_SELECTITEM) instance->heldReports |= kHeldAlike;
    MResult result;
    std::int32_t before = message == LIST_DELETEITEM ? rowCount(instance) : 0;
    const char* stored = storedRowBefore(instance, message, param1);
    std::uint32_t programChanges = instance->view ? instance->view->programChanges : 0;
    {
        ColumnWalk walk(instance);
        result = routeToColumns(instance, message, param1, param2);
    }
    keepRowStore(instance, message, param1, result, before, stored);
    // A program that changed a column while the control was changing all
    // of them (an owner asked to measure an item may) can leave a row
    // mixed of both changes: the rows are read joined until mended.
    if (instance->view && isWindow(instance->controlWindow) && instance->view->programChanges != programChanges)
        instance->view->splitFrom = 0;
    keepRowOrder(instance, message, param1, result, before);
    endHold(instance);
    return result;
}

MResult routeListMessage(TabulaInstance* instance, Message message, MParam param1, MParam param2) {
    // Queries change nothing and make no column report: nothing to hold.
    if (!changesColumns(message)) return routeToColumns(instance, message, param1, param2);
    // A change that gets past here starts the only hold: one sent while a
    // hold is under way comes during a walk and is refused.
    if (instance->walkDepth > 0) return refusal(message);
    if (accessListening()) return routeAnnounced(instance, message, param1, param2);
    return routeChange(instance, message, param1, param2);
}

}  // namespace tabula::detail
