// Sorting by titles: the keys, the order of the rows they give, moving the
// rows of every column into it in one pass each, and the unsorted order
// kept while sorted so that no keys put the rows back. The owner is asked
// before (it may refuse) and told after, with the keys and the order.
#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

#include "tabula_internal.h"

using namespace vireo;

namespace tabula::detail {
namespace {

// The collation keys of one key column, for every row.
struct KeyColumn {
    std::vector<std::uint8_t> bytes;   // every row's key, one after another
    std::vector<std::uint32_t> start;  // row i's key is bytes[start[i], start[i + 1])
    bool descending = false;           // the key sorts descending
};

// A row in the sort: the first eight bytes of its first key, ready to
// compare as one number, and the row.
struct Entry {
    std::uint64_t prefix;  // big-endian first key bytes (inverted when descending)
    std::int32_t row;      // index before the sort
};

std::int32_t rowCount(const TabulaInstance* instance) {
    TabulaColumn* first = firstColumn(instance);
    return first ? static_cast<std::int32_t>(loShort(toColumn(first, LIST_QUERYITEMCOUNT, 0, 0))) : 0;
}

// Builds the keys of a column from its fields: read in place from a column
// nobody else subclassed, else asked for with list messages (a subclass of
// the program's sees them and may do anything: false when the control went
// away or the rows changed meanwhile).
bool readKeys(TabulaInstance* instance, TabulaColumn* column, std::int32_t n, KeyColumn& key) {
    Window control = instance->controlWindow;
    key.start.reserve(static_cast<std::size_t>(n) + 1);
    key.bytes.reserve(static_cast<std::size_t>(n) * 24);
    bool direct = columnDirect(column);
    std::string buffer;
    for (std::int32_t i = 0; i < n; ++i) {
        key.start.push_back(static_cast<std::uint32_t>(key.bytes.size()));
        std::string_view text;
        if (direct) {
            if (!queryListItemView(column->listWindow, i, &text)) return false;
        } else {
            MParam index = lowParam(static_cast<std::int16_t>(i));
            MResult length = sendMessage(column->listWindow, LIST_QUERYITEMTEXTLENGTH, index, 0);
            if (!isWindow(control) || length == static_cast<std::uint16_t>(LIST_ERROR)) return false;
            std::size_t size = std::min<std::size_t>(length, 0x7FFE);
            buffer.assign(size + 1, '\0');
            MResult copied = sendMessage(column->listWindow, LIST_QUERYITEMTEXT,
                                         makeParam(static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(size + 1)),
                                         paramFromPtr(buffer.data()));
            if (!isWindow(control) || copied > size) return false;
            text = std::string_view(buffer.data(), copied);
        }
        appendCollationKey(text.data(), text.size(), key.bytes);
    }
    key.start.push_back(static_cast<std::uint32_t>(key.bytes.size()));
    return rowCount(instance) == n;
}

int compareKey(const KeyColumn& key, std::int32_t a, std::int32_t b) {
    const std::uint8_t* pa = key.bytes.data() + key.start[static_cast<std::size_t>(a)];
    const std::uint8_t* pb = key.bytes.data() + key.start[static_cast<std::size_t>(b)];
    std::size_t la = key.start[static_cast<std::size_t>(a) + 1] - key.start[static_cast<std::size_t>(a)];
    std::size_t lb = key.start[static_cast<std::size_t>(b) + 1] - key.start[static_cast<std::size_t>(b)];
    int c = std::memcmp(pa, pb, std::min(la, lb));
    if (c == 0) c = la < lb ? -1 : la > lb ? 1 : 0;
    return key.descending ? -c : c;
}

std::uint64_t prefixOf(const KeyColumn& key, std::int32_t row) {
    std::size_t from = key.start[static_cast<std::size_t>(row)];
    std::size_t to = key.start[static_cast<std::size_t>(row) + 1];
    std::uint64_t prefix = 0;
    for (std::size_t k = 0; k < 8; ++k) {
        prefix <<= 8;
        if (from + k < to) prefix |= key.bytes[from + k];
    }
    return key.descending ? ~prefix : prefix;
}

// The order of the rows under the keys: order[i] is the row that goes to
// place i. Rows equal in every key keep their unsorted order (serials),
// which makes the sort stable however the rows stand now.
bool computeOrder(TabulaInstance* instance, const std::vector<TabulaSortKey>& keys, std::int32_t n,
                  const std::vector<std::uint32_t>& serials, std::vector<std::int32_t>& order) {
    std::vector<KeyColumn> columns(keys.size());
    for (std::size_t k = 0; k < keys.size(); ++k) {
        TabulaColumn* column = columnByNumber(instance, keys[k].column);
        if (!column || !readKeys(instance, column, n, columns[k])) return false;
        columns[k].descending = keys[k].descending != 0;
    }
    std::vector<Entry> entries(static_cast<std::size_t>(n));
    for (std::int32_t i = 0; i < n; ++i) {
        entries[static_cast<std::size_t>(i)] = Entry{columns.empty() ? 0 : prefixOf(columns[0], i), i};
    }
    auto before = [&](const Entry& a, const Entry& b) {
        if (a.prefix != b.prefix) return a.prefix < b.prefix;
        for (const KeyColumn& key : columns) {
            int c = compareKey(key, a.row, b.row);
            if (c != 0) return c < 0;
        }
        return serials[static_cast<std::size_t>(a.row)] < serials[static_cast<std::size_t>(b.row)];
    };
    std::sort(entries.begin(), entries.end(), before);
    order.resize(static_cast<std::size_t>(n));
    for (std::int32_t i = 0; i < n; ++i) order[static_cast<std::size_t>(i)] = entries[static_cast<std::size_t>(i)].row;
    return true;
}

// The keys asked for are usable: known columns, none twice.
bool validKeys(const TabulaInstance* instance, const TabulaSortKey* keys, int count) {
    if (count < 0 || count > instance->columnCount || (count > 0 && !keys)) return false;
    for (int i = 0; i < count; ++i) {
        if (keys[i].column < 1 || keys[i].column > instance->columnCount || keys[i].descending > 1) return false;
        for (int j = 0; j < i; ++j)
            if (keys[j].column == keys[i].column) return false;
    }
    return true;
}

void setKeys(TabulaInstance* instance, const std::vector<TabulaSortKey>& keys) {
    for (TabulaColumn* column = firstColumn(instance); column; column = column->right) {
        column->sortRank = 0;
        column->sortDescending = 0;
    }
    std::uint16_t rank = 0;
    for (const TabulaSortKey& key : keys) {
        if (TabulaColumn* column = columnByNumber(instance, key.column)) {
            column->sortRank = ++rank;
            column->sortDescending = key.descending ? 1 : 0;
        }
    }
    instance->sortKeyCount = rank;
    // The titles show the keys.
    invalidateRect(instance->frameWindow, nullptr, false);
}

std::vector<TabulaSortKey> currentKeys(const TabulaInstance* instance) {
    std::vector<TabulaSortKey> keys(instance->sortKeyCount);
    keys.resize(static_cast<std::size_t>(querySortKeys(instance, keys.data(), static_cast<int>(keys.size()))));
    return keys;
}

// The rows' places in the unsorted order: kept while sorted; when the rows
// are not sorted (or the record of them was lost), their order now is it.
std::vector<std::uint32_t>& unsortedOrder(TabulaInstance* instance, std::int32_t n) {
    TabulaView* view = instance->view;
    if (instance->sortKeyCount == 0 || view->serials.size() != static_cast<std::size_t>(n)) {
        view->serials.resize(static_cast<std::size_t>(n));
        for (std::int32_t i = 0; i < n; ++i) view->serials[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(i);
        view->nextSerial = static_cast<std::uint32_t>(n);
    }
    return view->serials;
}

// Everything from the owner's consent to the new order; false when the
// rows could not be read or moved (nothing moved then), or the control
// went away.
bool reorderRows(TabulaInstance* instance, const std::vector<TabulaSortKey>& keys, std::vector<std::int32_t>& order) {
    std::int32_t n = rowCount(instance);
    std::vector<std::uint32_t>& serials = unsortedOrder(instance, n);
    {
        // Owner-drawn columns or a subclass may run the owner's code while
        // the fields are read: rows it changes meanwhile are refused.
        ColumnWalk walk(instance);
        if (!computeOrder(instance, keys, n, serials, order)) return false;
    }
    if (!applyRowOrder(instance, order.data(), n)) return false;
    std::vector<std::uint32_t> moved(static_cast<std::size_t>(n));
    for (std::int32_t i = 0; i < n; ++i)
        moved[static_cast<std::size_t>(i)] = serials[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])];
    serials.swap(moved);
    if (keys.empty()) serials.clear();  // unsorted: nothing to keep
    instance->view->rowsChanged = false;
    setKeys(instance, keys);
    return true;
}

TabulaSortInfo sortInfo(const std::vector<TabulaSortKey>& keys, std::int32_t rows, const std::int32_t* order) {
    TabulaSortInfo info;
    std::memset(&info, 0, sizeof info);
    info.size = sizeof info;
    info.keyCount = static_cast<std::uint16_t>(keys.size());
    info.keys = keys.empty() ? nullptr : keys.data();
    info.rowCount = rows;
    info.order = order;
    return info;
}

}  // namespace

MResult sortRows(TabulaInstance* instance, const TabulaSortKey* keys, int count) {
    TabulaView* view = instance->view;
    // Refused: bad keys, a sort already under way (asked from the owner's
    // handling of it), and a walk through the columns (rows cannot move
    // under it).
    if (!view || !validKeys(instance, keys, count) || view->sorting || instance->walkDepth > 0)
        return TABULA_SORT_ERROR;
    // The caller's keys may go away while the owner is asked.
    std::vector<TabulaSortKey> wanted(keys, keys + count);
    Window control = instance->controlWindow;
    view->sorting = true;
    TabulaSortInfo asked = sortInfo(wanted, rowCount(instance), nullptr);
    MResult refused = notifyOwner(instance, TABULAN_SORTING, paramFromPtr(&asked));
    if (!isWindow(control) || refused) {
        view->sorting = false;
        return TABULA_SORT_REFUSED;
    }
    std::vector<std::int32_t> order;
    bool done;
    try {
        done = reorderRows(instance, wanted, order);
    } catch (const std::bad_alloc&) {
        done = false;
    }
    view->sorting = false;
    if (!done || !isWindow(control)) return TABULA_SORT_ERROR;
    announceTableShape(instance);
    TabulaSortInfo told = sortInfo(wanted, static_cast<std::int32_t>(order.size()), order.data());
    notifyOwner(instance, TABULAN_SORTED, paramFromPtr(&told));
    return TABULA_SORT_DONE;
}

void sortByClick(TabulaInstance* instance, TabulaColumn* column, bool addKey) {
    std::vector<TabulaSortKey> keys = currentKeys(instance);
    auto own = std::find_if(keys.begin(), keys.end(), [&](const TabulaSortKey& k) { return k.column == column->number; });
    if (!addKey) {
        // One key: ascending, then descending, then none.
        bool only = keys.size() == 1 && own != keys.end();
        if (only && !own->descending) {
            own->descending = 1;
        } else if (only) {
            keys.clear();
        } else {
            keys.assign(1, TabulaSortKey{column->number, 0});
        }
    } else if (own == keys.end()) {
        keys.push_back(TabulaSortKey{column->number, 0});
    } else if (!own->descending) {
        own->descending = 1;
    } else {
        keys.erase(own);
    }
    sortRows(instance, keys.data(), static_cast<int>(keys.size()));
}

int querySortKeys(const TabulaInstance* instance, TabulaSortKey* keys, int room) {
    int count = instance->sortKeyCount;
    if (!keys || room <= 0) return count;
    for (TabulaColumn* column = firstColumn(instance); column; column = column->right) {
        int rank = column->sortRank;
        if (rank >= 1 && rank <= count && rank <= room)
            keys[rank - 1] = TabulaSortKey{column->number, column->sortDescending};
    }
    return count;
}

bool applyRowOrder(TabulaInstance* instance, const std::int32_t* order, int n) {
    Window control = instance->controlWindow;
    // The column the user works in goes first; every other column then
    // takes its top row, which shows the cursor row.
    TabulaColumn* lead = columnOfList(instance->focusList);
    if (!lead || lead->instance != instance) lead = firstShown(instance);
    if (!lead) lead = firstColumn(instance);
    if (!lead) return true;
    // Rows read as their stored text move with it.
    mendRows(instance);
    std::vector<TabulaColumn*> moved;
    bool ok = true;
    beginHold(instance);
    {
        ColumnWalk walk(instance);
        auto permute = [&](TabulaColumn* column) {
            if (!ok || !isWindow(control)) return;
            if (toColumn(column, LIST_PERMUTEITEMS, paramFromPtr(order), static_cast<MParam>(n)) != 1) {
                ok = false;
                return;
            }
            moved.push_back(column);
        };
        permute(lead);
        forEachColumn(instance, [&](TabulaColumn* column) {
            if (column != lead) permute(column);
        });
        if (!ok && isWindow(control)) {
            // A column refused (a subclass, or no memory): the ones already
            // moved go back, so the rows stay together.
            std::vector<std::int32_t> back(static_cast<std::size_t>(n));
            for (int i = 0; i < n; ++i) back[static_cast<std::size_t>(order[i])] = i;
            for (TabulaColumn* column : moved) {
                if (!isWindow(control)) break;
                toColumn(column, LIST_PERMUTEITEMS, paramFromPtr(back.data()), static_cast<MParam>(n));
            }
        }
        if (ok && isWindow(control)) {
            std::int16_t top = loShort(toColumn(lead, LIST_QUERYTOPINDEX, 0, 0));
            forEachColumn(instance, [&](TabulaColumn* column) {
                if (loShort(toColumn(column, LIST_QUERYTOPINDEX, 0, 0)) != top)
                    toColumn(column, LIST_SETTOPINDEX, lowParam(top), 0);
            });
        }
    }
    endHold(instance);
    if (isWindow(control)) rowsMoved(instance);
    return ok && isWindow(control);
}

void rowInserted(TabulaInstance* instance, int index) {
    TabulaView* view = instance->view;
    if (!view) return;
    view->rowsChanged = true;
    if (instance->sortKeyCount == 0) return;
    std::vector<std::uint32_t>& serials = view->serials;
    if (index < 0 || static_cast<std::size_t>(index) > serials.size()) {
        serials.clear();  // out of step: the next sort starts from the rows as they stand
        return;
    }
    try {
        serials.insert(serials.begin() + index, view->nextSerial++);
    } catch (const std::bad_alloc&) {
        serials.clear();
    }
}

void rowDeleted(TabulaInstance* instance, int index) {
    TabulaView* view = instance->view;
    if (!view || instance->sortKeyCount == 0) return;
    std::vector<std::uint32_t>& serials = view->serials;
    if (index >= 0 && static_cast<std::size_t>(index) < serials.size()) serials.erase(serials.begin() + index);
    else serials.clear();
}

void rowsCleared(TabulaInstance* instance) {
    if (!instance->view) return;
    instance->view->serials.clear();
    instance->view->nextSerial = 0;
    instance->view->rowsChanged = true;
}

void rowChanged(TabulaInstance* instance) {
    if (instance->view) instance->view->rowsChanged = true;
}

}  // namespace tabula::detail
