// The row store: every row's text kept once, as the columns show it (the
// fields joined with the delimiter), and each column's list box item
// borrowing its field from it, its tag the field's offset in the row.
//
// A row reads as its stored text while column 1's item borrows with tag 0
// and the row lies before splitFrom. A program may change a column's list
// box itself (the columns are real list boxes): a text set on one item
// makes that row be joined and stored anew at once; an item inserted,
// deleted or moved in one column puts the columns out of step from there
// on, so rows from that index are read by joining the columns until the
// rows are mended (before a sort, after as many joined reads as there are
// rows, or when the control is emptied).
//
// A text is released when its row goes through the control; the store is
// compacted when most of it is released, by walking every borrowed item
// of every column, so a text still borrowed anywhere (a row a subclass
// kept from being deleted, a column out of step) moves with its borrowers
// and is never freed under them.
#include <algorithm>
#include <new>
#include <unordered_map>
#include <unordered_set>

#include "tabula_internal.h"

using namespace vireo;

namespace tabula::detail {

// --- RowStore ----------------------------------------------------------------

char* RowStore::add(std::size_t length) {
    // A longer row's fields could not all be borrowed: its columns keep
    // copies of their own and it is read by joining them.
    if (length > kMaxLoanSlice) return nullptr;
    std::size_t need = length + kHeader;
    char* place;
    try {
        if (need > kChunkSize / 4) {
            // A long text gets a chunk of its own.
            long_.reserve(long_.size() + 1);
            long_.push_back(std::make_unique_for_overwrite<char[]>(need));
            place = long_.back().get();
        } else {
            if (chunkUsed_ + need > kChunkSize) {
                chunks_.reserve(chunks_.size() + 1);
                if (spare_.empty()) {
                    chunks_.push_back(std::make_unique_for_overwrite<char[]>(kChunkSize));
                } else {
                    chunks_.push_back(std::move(spare_.back()));
                    spare_.pop_back();
                }
                current_ = chunks_.back().get();
                chunkUsed_ = 0;
            }
            place = current_ + chunkUsed_;
            chunkUsed_ += need;
        }
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    auto n = static_cast<std::uint32_t>(length);
    std::memcpy(place, &n, sizeof n);
    used_ += need;
    return place + kHeader;
}

void RowStore::clear() {
    long_.clear();
    try {
        spare_.reserve(spare_.size() + chunks_.size());
        for (auto& chunk : chunks_) spare_.push_back(std::move(chunk));
    } catch (const std::bad_alloc&) {
        // No room to keep them: they go back to the system.
    }
    chunks_.clear();
    current_ = nullptr;
    chunkUsed_ = kChunkSize;
    used_ = 0;
    dead_ = 0;
}

void RowStore::swap(RowStore& other) noexcept {
    chunks_.swap(other.chunks_);
    spare_.swap(other.spare_);
    long_.swap(other.long_);
    std::swap(current_, other.current_);
    std::swap(chunkUsed_, other.chunkUsed_);
    std::swap(used_, other.used_);
    std::swap(dead_, other.dead_);
}

namespace {

std::int32_t itemCount(const TabulaColumn* column) {
    return loShort(column->savedListProc(column->listWindow, LIST_QUERYITEMCOUNT, 0, 0));
}

// The stored text an item borrows from, or null for an item with a text
// of its own.
const char* borrowedRow(const TabulaColumn* column, int index) {
    std::string_view text;
    std::uint32_t tag;
    if (!queryListItemLoan(column->listWindow, index, &text, &tag)) return nullptr;
    return text.data() - tag;
}

// Counts the bytes of the texts some item borrows, so the store knows how
// much of it is still used.
void countLive(TabulaInstance* instance) {
    std::unordered_set<const char*> seen;
    std::size_t live = 0;
    try {
        for (TabulaColumn* column = firstColumn(instance); column; column = column->right) {
            std::int32_t n = itemCount(column);
            for (std::int32_t i = 0; i < n; ++i) {
                const char* row = borrowedRow(column, i);
                if (row && seen.insert(row).second) live += RowStore::lengthOf(row) + RowStore::kHeader;
            }
        }
    } catch (const std::bad_alloc&) {
        return;  // the count stays as it was
    }
    instance->view->rows.setLive(live);
}

// Copies every text still borrowed into a fresh store and moves its
// borrowers there; the old store goes. Without memory for it, nothing
// changes.
void compact(TabulaInstance* instance) {
    RowStore fresh;
    std::unordered_map<const char*, const char*> moved;
    try {
        for (TabulaColumn* column = firstColumn(instance); column; column = column->right) {
            std::int32_t n = itemCount(column);
            for (std::int32_t i = 0; i < n; ++i) {
                const char* row = borrowedRow(column, i);
                if (!row || moved.count(row)) continue;
                std::size_t length = RowStore::lengthOf(row);
                char* copy = fresh.add(length);
                if (!copy) return;
                std::memcpy(copy, row, length);
                moved.emplace(row, copy);
            }
        }
    } catch (const std::bad_alloc&) {
        return;
    }
    // Lending the same text elsewhere allocates nothing and cannot fail.
    DirectCalls direct(instance);
    for (TabulaColumn* column = firstColumn(instance); column; column = column->right) {
        std::int32_t n = itemCount(column);
        for (std::int32_t i = 0; i < n; ++i) {
            std::string_view text;
            std::uint32_t tag;
            if (!queryListItemLoan(column->listWindow, i, &text, &tag)) continue;
            const char* to = moved.at(text.data() - tag);
            direct([&] { return lendListItem(column->listWindow, i, std::string_view(to + tag, text.size()), tag); });
        }
    }
    instance->view->rows.swap(fresh);
}

void compactIfNeeded(TabulaInstance* instance) {
    if (instance->view->rows.wantsCompaction()) compact(instance);
}

// Stores a row as its columns show it now and lets every column's item
// borrow from it. False, with the row's items as they were, when a column
// lacks the row or there is no memory.
bool storeRowFromColumns(TabulaInstance* instance, int index) {
    std::size_t length = 0;
    for (TabulaColumn* column = firstColumn(instance); column; column = column->right) {
        std::string_view field;
        if (!queryListItemView(column->listWindow, index, &field)) return false;
        length += field.size() + (column->right ? 1 : 0);
    }
    char* row = instance->view->rows.add(length);
    if (!row) return false;
    DirectCalls direct(instance);
    std::size_t at = 0;
    for (TabulaColumn* column = firstColumn(instance); column; column = column->right) {
        std::string_view field;
        queryListItemView(column->listWindow, index, &field);
        if (!field.empty()) std::memcpy(row + at, field.data(), field.size());
        // Lending the same text cannot fail; its length fits the tag, as
        // the whole row fits the header.
        direct([&] {
            return lendListItem(column->listWindow, index, std::string_view(row + at, field.size()),
                                static_cast<std::uint32_t>(at));
        });
        at += field.size();
        if (column->right) row[at++] = instance->delimiter[0];
    }
    return true;
}

// True when every column's item of a row borrows from one stored text,
// column 1's from its start: the row then reads as that text.
bool rowIntact(TabulaInstance* instance, int index) {
    const char* row = nullptr;
    for (TabulaColumn* column = firstColumn(instance); column; column = column->right) {
        std::string_view text;
        std::uint32_t tag;
        if (!queryListItemLoan(column->listWindow, index, &text, &tag)) return false;
        if (column->number == 1 && tag != 0) return false;
        if (row && text.data() - tag != row) return false;
        row = text.data() - tag;
    }
    return row != nullptr;
}

bool split(const TabulaView* view) { return view->splitFrom != INT32_MAX; }

}  // namespace

bool rowsLendable(const TabulaInstance* instance) {
    TabulaView* view = instance->view;
    if (!view || !firstColumn(instance)) return false;
    std::uint64_t now = queryWindowProcChanges();
    if (view->directAt == now) return true;
    for (const TabulaColumn* column = firstColumn(instance); column; column = column->right)
        if (!columnDirect(column)) return false;
    view->directAt = now;
    return true;
}

MResult insertStoredRow(TabulaInstance* instance, TabulaColumn* sortColumn, std::int16_t where, const char* row,
                        bool* stored) {
    *stored = false;
    char delimiter = instance->delimiter[0];
    // Where each column's field lies in the stored text: measured in one
    // pass over the row, copied in a second.
    struct Field {
        const char* start;   // in the row given
        std::size_t length;  // its length
        std::size_t offset;  // in the stored text
    };
    constexpr int kLocal = 16;
    Field local[kLocal];
    std::vector<Field> many;
    Field* fields = local;
    if (instance->columnCount > kLocal) {
        try {
            many.resize(instance->columnCount);
        } catch (const std::bad_alloc&) {
            return 0;
        }
        fields = many.data();
    }
    FieldCursor cursor(row, delimiter);
    std::size_t length = 0;
    int count = 0;
    for (TabulaColumn* column = firstColumn(instance); column; column = column->right, ++count) {
        Field& f = fields[count];
        cursor.field(column->number, &f.start, &f.length);
        f.offset = length;
        length += f.length + (column->right ? 1 : 0);
    }
    char* text = instance->view->rows.add(length);
    if (!text) return 0;
    // Usually the fields lie in the row given just as they are stored (every
    // field there, in the columns' order): one copy then.
    bool asGiven = true;
    for (int i = 0; i < count && asGiven; ++i) asGiven = fields[i].start == row + fields[i].offset;
    if (asGiven) {
        std::memcpy(text, row, length);
    } else {
        for (int i = 0; i < count; ++i) {
            if (fields[i].length) std::memcpy(text + fields[i].offset, fields[i].start, fields[i].length);
            if (i + 1 < count) text[fields[i].offset + fields[i].length] = delimiter;
        }
    }
    *stored = true;
    auto slice = [&](const TabulaColumn* column) {
        const Field& f = fields[column->number - 1];
        return std::string_view(text + f.offset, f.length);
    };
    auto tagOf = [&](const TabulaColumn* column) {
        return static_cast<std::uint32_t>(fields[column->number - 1].offset);
    };
    DirectCalls direct(instance);
    MResult r = direct([&] {
        return insertListItemBorrowed(sortColumn->listWindow, where, slice(sortColumn), tagOf(sortColumn));
    });
    std::int16_t index = loShort(r);
    if (index == LIST_ERROR || index == LIST_MEMERROR) {
        instance->view->rows.release(text);
        return r;
    }
    Window control = instance->controlWindow;
    if (!isWindow(control)) return r;
    // Every other column inserts its field at the index the sort column
    // chose; a field there is no memory for goes in empty, so the rows stay
    // aligned, and the row is stored again as the columns show it. An
    // owner-drawn list box with a horizontal scroll bar asks its owner for
    // the new item's width, and the owner may destroy the control there:
    // the walk stops then.
    bool whole = true;
    forEachColumn(instance, [&](TabulaColumn* column) {
        if (column == sortColumn) return;
        MResult answer =
            direct([&] { return insertListItemBorrowed(column->listWindow, index, slice(column), tagOf(column)); });
        if (loShort(answer) == LIST_MEMERROR) {
            direct([&] { return insertListItem(column->listWindow, index, std::string_view()); });
            whole = false;
        }
    });
    if (!isWindow(control)) return r;
    if (!whole) {
        if (storeRowFromColumns(instance, index))
            instance->view->rows.release(text);
        else  // the row is read joined until mended
            instance->view->splitFrom = std::min<std::int32_t>(instance->view->splitFrom, index);
    }
    return r;
}

bool readStoredRow(TabulaInstance* instance, int index, std::string_view* text) {
    TabulaView* view = instance->view;
    if (!view || index < 0 || index >= view->splitFrom) return false;
    TabulaColumn* first = firstColumn(instance);
    if (!first) return false;
    std::string_view field;
    std::uint32_t tag;
    if (!queryListItemLoan(first->listWindow, index, &field, &tag) || tag != 0) return false;
    // A procedure that subclassed a column after the control answers for
    // it: the row is then read through the messages.
    if (!rowsLendable(instance)) return false;
    // Unless nobody but the control changed a column's items without a
    // message since the rows were last known in step, every column must
    // borrow from this row.
    if (view->stepAt != queryListDirectChanges() && !rowIntact(instance, index)) return false;
    *text = std::string_view(field.data(), RowStore::lengthOf(field.data()));
    return true;
}

void rowJoined(TabulaInstance* instance) {
    // Rows read joined because a column is subclassed now stay so.
    if (!rowsLendable(instance)) return;
    TabulaView* view = instance->view;
    if (++view->joinedReads > static_cast<std::uint32_t>(itemCount(firstColumn(instance)))) mendRows(instance);
}

const char* storedRowBefore(TabulaInstance* instance, Message message, MParam param1) {
    if (message != LIST_DELETEITEM && message != LIST_SETITEMTEXT) return nullptr;
    TabulaView* view = instance->view;
    int index = loShort(param1);
    TabulaColumn* first = firstColumn(instance);
    if (!view || !first || index < 0 || index >= view->splitFrom) return nullptr;
    std::string_view text;
    std::uint32_t tag;
    if (!queryListItemLoan(first->listWindow, index, &text, &tag) || tag != 0) return nullptr;
    return text.data();
}

void keepRowStore(TabulaInstance* instance, Message message, MParam param1, MResult result, std::int32_t before,
                  const char* old) {
    TabulaView* view = instance->view;
    TabulaColumn* first = firstColumn(instance);
    if (!view || !first || !isWindow(instance->controlWindow)) return;
    int index = loShort(param1);
    switch (message) {
    case LIST_INSERTITEM: {
        std::int16_t at = loShort(result);
        if (at >= 0 && split(view) && at <= view->splitFrom) ++view->splitFrom;
        break;
    }
    case LIST_DELETEITEM:
        if (itemCount(first) != before - 1) break;
        if (split(view) && index < view->splitFrom) --view->splitFrom;
        if (old) view->rows.release(old);
        compactIfNeeded(instance);
        break;
    case LIST_DELETEALL: {
        bool empty = true;
        for (TabulaColumn* column = first; column; column = column->right) empty = empty && itemCount(column) == 0;
        if (empty) {
            view->rows.clear();
            view->stepAt = queryListDirectChanges();
            view->splitFrom = INT32_MAX;
            view->joinedReads = 0;
        } else {
            // A subclass kept some rows: they still borrow, and are read
            // joined until mended.
            view->splitFrom = 0;
        }
        break;
    }
    case LIST_SETITEMTEXT:
        // The columns took the new fields as copies; the row is stored
        // anew and they borrow again.
        if (!result || index < 0 || index >= view->splitFrom) break;
        if (storeRowFromColumns(instance, index) && old) view->rows.release(old);
        compactIfNeeded(instance);
        break;
    default: break;
    }
}

void mendRows(TabulaInstance* instance) {
    TabulaView* view = instance->view;
    TabulaColumn* first = firstColumn(instance);
    if (!view || !first) return;
    view->joinedReads = 0;
    std::int32_t fewest = INT32_MAX;
    bool even = true;
    for (TabulaColumn* column = first; column; column = column->right) {
        std::int32_t n = itemCount(column);
        if (fewest != INT32_MAX && n != fewest) even = false;
        fewest = std::min(fewest, n);
    }
    for (std::int32_t i = 0; i < fewest; ++i) {
        if (rowIntact(instance, i)) continue;
        if (!storeRowFromColumns(instance, i)) {
            // No memory: the rest stays read by joining.
            view->splitFrom = i;
            countLive(instance);
            return;
        }
    }
    // Rows some column lacks are read joined, which answers them as bad.
    view->splitFrom = even ? INT32_MAX : fewest;
    view->stepAt = queryListDirectChanges();  // every row before splitFrom was just looked at
    countLive(instance);
    compactIfNeeded(instance);
}

void rowsMoved(TabulaInstance* instance) {
    TabulaView* view = instance->view;
    if (view && split(view)) view->splitFrom = 0;
}

MResult changeColumn(TabulaColumn* column, WindowProc previous, Message message, MParam param1, MParam param2) {
    TabulaInstance* instance = column->instance;
    TabulaView* view = instance->view;
    if (view && view->ownMessage == message) {
        view->ownMessage = 0;
        return previous(column->listWindow, message, param1, param2);
    }
    if (view) ++view->programChanges;
    Window control = instance->controlWindow;
    int index = loShort(param1);
    const char* old = message == LIST_SETITEMTEXT ? storedRowBefore(instance, message, param1) : nullptr;
    MResult result = previous(column->listWindow, message, param1, param2);
    if (!view || !isWindow(control)) return result;
    switch (message) {
    case LIST_SETITEMTEXT:
        // The item owns its new text: the row is stored again as the
        // columns show it now.
        if (result && index >= 0 && index < view->splitFrom) {
            if (storeRowFromColumns(instance, index)) {
                if (old) view->rows.release(old);
            } else {
                view->splitFrom = index;  // read joined until mended
            }
            compactIfNeeded(instance);
        }
        break;
    case LIST_INSERTITEM: {
        std::int16_t at = loShort(result);
        if (at >= 0) view->splitFrom = std::min<std::int32_t>(view->splitFrom, at);
        break;
    }
    case LIST_DELETEITEM:
        if (loShort(result) != LIST_ERROR && index >= 0)
            view->splitFrom = std::min<std::int32_t>(view->splitFrom, index);
        break;
    case LIST_DELETEALL:
    case LIST_PERMUTEITEMS:
        view->splitFrom = 0;
        break;
    default: break;
    }
    return result;
}

bool joinRow(TabulaInstance* instance, int index, std::string& out) {
    out.clear();
    char delimiter = instance->delimiter[0];
    for (TabulaColumn* column = firstColumn(instance); column; column = column->right) {
        if (columnDirect(column)) {
            std::string_view field;
            if (!queryListItemView(column->listWindow, index, &field)) return false;
            out.append(field);
        } else {
            MResult length = sendMessage(column->listWindow, LIST_QUERYITEMTEXTLENGTH, lowParam(index), 0);
            if (loShort(length) == LIST_ERROR) return false;
            std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(length), 0x7FFE);
            std::size_t at = out.size();
            out.resize(at + n + 1);
            std::int16_t copied = loShort(sendMessage(column->listWindow, LIST_QUERYITEMTEXT,
                                                      makeParam(static_cast<std::uint16_t>(index),
                                                                static_cast<std::uint16_t>(n + 1)),
                                                      paramFromPtr(out.data() + at)));
            if (copied < 0) return false;
            out.resize(at + static_cast<std::size_t>(std::min<std::int16_t>(copied, static_cast<std::int16_t>(n))));
        }
        if (column->right) out.push_back(delimiter);
    }
    return true;
}

}  // namespace tabula::detail

bool TabulaQueryRowView(Window control, std::int16_t index, std::string_view* text) {
    if (!text) return false;
    *text = {};
    TabulaInstance* instance = tabula::detail::instanceOf(control);
    if (!instance || !instance->view || index < 0) return false;
    if (tabula::detail::readStoredRow(instance, index, text)) return true;
    tabula::detail::rowJoined(instance);
    try {
        if (!tabula::detail::joinRow(instance, index, instance->view->joined)) return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
    *text = instance->view->joined;
    return true;
}

std::int32_t TabulaQueryRowViews(Window control, std::int32_t first, std::int32_t count, std::string_view* rows) {
    using namespace tabula::detail;
    TabulaInstance* instance = instanceOf(control);
    if (!rows || !instance || !instance->view || first < 0 || count < 0) return 0;
    TabulaColumn* head = firstColumn(instance);
    if (!head) return 0;
    TabulaView* view = instance->view;
    std::int32_t total = loShort(toColumn(head, LIST_QUERYITEMCOUNT, 0, 0));
    if (!isWindow(control) || first >= total) return 0;
    std::int32_t n = std::min(count, total - first);
    view->joinedRows.clear();
    if (!rowsLendable(instance)) {
        // A procedure a program put on a column answers for it: every row
        // is joined through the messages, into copies the control keeps, so
        // whatever that procedure does meanwhile leaves no view dangling.
        for (std::int32_t i = 0; i < n; ++i) {
            try {
                view->joinedRows.emplace_back();
                if (!joinRow(instance, first + i, view->joinedRows.back())) return i;
            } catch (const std::bad_alloc&) {
                return i;
            }
            if (!isWindow(control)) return 0;
            rows[i] = view->joinedRows.back();
        }
        return n;
    }
    // Rows out of step, or all of them when somebody else changed a
    // column's items without a message, are looked at and stored anew
    // first, so the walk below reads every row from the store; mending
    // sends no message.
    if (view->splitFrom < first + n || view->stepAt != queryListDirectChanges()) mendRows(instance);
    constexpr std::int32_t kChunk = 256;
    std::uint32_t tags[kChunk];
    for (std::int32_t done = 0; done < n; done += kChunk) {
        std::int32_t k = std::min(kChunk, n - done);
        std::string_view* out = rows + done;
        std::int32_t got = queryListItemViews(head->listWindow, first + done, k, out, tags);
        for (std::int32_t i = 0; i < k; ++i) {
            // Column 1's item borrows the row's start, before splitFrom:
            // the row reads as its stored text.
            bool stored = i < got && first + done + i < view->splitFrom && tags[i] == 0;
            if (stored) {
                out[i] = std::string_view(out[i].data(), RowStore::lengthOf(out[i].data()));
                continue;
            }
            // Direct columns are read in place: joining sends no message.
            try {
                view->joinedRows.emplace_back();
                if (!joinRow(instance, first + done + i, view->joinedRows.back())) return done + i;
            } catch (const std::bad_alloc&) {
                return done + i;
            }
            out[i] = view->joinedRows.back();
        }
    }
    return n;
}
