// Helpers shared by the sources of the control; not part of its interface.
#pragma once

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tabula.h"

namespace tabula::detail {

// The texts of the rows, each stored once as the columns show it (the
// fields joined with the delimiter), in chunks that never move. Each text
// follows a 4-byte length. The columns' list box items borrow their fields
// from these texts (tag: the field's offset in its row), so a row is read
// back with one copy and inserted with one. See tabula_rows.cpp.
class RowStore {
public:
    static constexpr std::size_t kHeader = 4;  // the length before each text
    RowStore() = default;
    RowStore(const RowStore&) = delete;
    RowStore& operator=(const RowStore&) = delete;
    // Room for a text of `length` bytes, to be filled by the caller; null
    // when there is no memory or the row is longer than a list box item
    // may borrow (vireo::kMaxLoanSlice).
    char* add(std::size_t length);
    // The length of a text handed out by add.
    static std::size_t lengthOf(const char* row) {
        std::uint32_t n;
        std::memcpy(&n, row - kHeader, sizeof n);
        return n;
    }
    // Records that a text is no longer used.
    void release(const char* row) { dead_ += lengthOf(row) + kHeader; }
    // Sets the bytes still used, counted by walking the columns.
    void setLive(std::size_t live) { dead_ = live < used_ ? used_ - live : 0; }
    // True when most of the store holds texts no longer used.
    bool wantsCompaction() const { return dead_ > kChunkSize && dead_ > used_ - dead_; }
    // Drops every text; the normal chunks are kept for the texts to come.
    void clear();
    void swap(RowStore& other) noexcept;

private:
    static constexpr std::size_t kChunkSize = 64 * 1024;
    std::vector<std::unique_ptr<char[]>> chunks_;  // normal chunks in use, newest last
    std::vector<std::unique_ptr<char[]>> spare_;   // normal chunks kept by clear(), not in use
    std::vector<std::unique_ptr<char[]>> long_;    // chunks of one long text each
    char* current_ = nullptr;                      // the newest normal chunk
    std::size_t chunkUsed_ = kChunkSize;           // bytes used in it
    std::size_t used_ = 0;                         // bytes handed out, headers included
    std::size_t dead_ = 0;                         // bytes of texts no longer used
};

}  // namespace tabula::detail

// The control's own state beyond the public records: the rows' unsorted
// order while sorted, a title pressed or dragged, the column menu. Made
// with the instance and released with it.
struct TabulaView {
    std::vector<std::uint32_t> serials;  // while sorted: each row's place in the unsorted order, by row
    std::uint32_t nextSerial = 0;        // serial of the next row inserted while sorted
    bool sorting = false;                // a sort is under way (the owner is asked or told now)
    bool rowsChanged = false;            // rows went in or changed since the rows were last sorted
    bool restack = false;                // the display order changed: the list boxes are stacked anew
    std::vector<vireo::Window> separators; // every separator window, in the order they were made
    TabulaColumn* pressed = nullptr;     // column whose title button 1 went down on, or null
    std::int32_t pressX = 0;             // where it went down (control coordinates)
    bool pressShift = false;             // Shift was held at the press
    bool dragging = false;               // the press became a drag of the column
    TabulaColumn* landBefore = nullptr;  // while dragging: the column it would land before (null: the end)
    std::int32_t markerX = -1;           // while dragging: where the landing marker shows, -1 for none
    TabulaColumn* menuColumn = nullptr;  // column the column menu was opened for, or null
    bool menuPending = false;            // a command of the column menu may still come
    tabula::detail::RowStore rows;       // each row's text, once; the columns' items borrow from it
    std::int32_t splitFrom = INT32_MAX;  // rows from here on may not read as their stored text (a column
                                         // was changed on its own): they are read by joining the columns
    std::uint32_t joinedReads = 0;       // rows read by joining since the rows were last mended
    std::uint64_t directAt = 0;          // queryWindowProcChanges when every column was last found
                                         // direct (see columnDirect), or 0
    std::uint64_t stepAt = 0;            // queryListDirectChanges when the rows before splitFrom were
                                         // last known to read as stored (see DirectCalls), or 0
    std::uint32_t programChanges = 0;    // changes a program sent to a column's list box itself (changeColumn)
    vireo::Message ownMessage = 0;       // the control's own change on its way to a column through a
                                         // procedure that subclassed it after the control, or 0
    std::string joined;                  // a row joined for TabulaQueryRowView
    std::deque<std::string> joinedRows;  // rows joined for TabulaQueryRowViews (a deque: views stay put)
};

namespace tabula::detail {


// The records behind a window, or null once the control has released them.
TabulaInstance* instanceOf(vireo::Window control);
TabulaColumn* columnOfList(vireo::Window listBox);

// The list box procedure that the columns subclass (null before the first
// column was made).
vireo::WindowProc listBoxProc();

// Column 1, or null for a control without columns.
inline TabulaColumn* firstColumn(const TabulaInstance* instance) {
    return instance && instance->columnList ? instance->columnList->right : nullptr;
}

// The records go with the control window (releaseWithWindow): a message
// sent to a column or to the owner can lead to the destruction of the
// control, after which the records stay readable until every handler has
// returned, but the work stops. Handlers therefore check
// isWindow(control), with the handle saved before sending.

// Calls `visit` for every column from the left while the control lives;
// false when the control was destroyed on the way.
template <class Visit>
bool forEachColumn(TabulaInstance* instance, Visit visit) {
    vireo::Window control = instance->controlWindow;
    for (TabulaColumn* column = firstColumn(instance); column; column = column->right) {
        visit(column);
        if (!vireo::isWindow(control)) return false;
    }
    return true;
}

// A walk through the columns: the columns being made, a routed message, a
// selection mirrored, top rows aligned. On the way a column may ask the
// owner to measure or draw a row. A change the owner sends the control from
// there (rows inserted or deleted, a selection, a top row, a text) would
// reach every column at once, the ones the walk has passed and the ones
// still ahead of it, which then get the walk's message for rows that have
// moved or do not exist yet. While a walk is under way (walkDepth above
// zero) such changes are refused. The record outlives the control's
// destruction, so the count is given back in every case.
class ColumnWalk {
public:
    explicit ColumnWalk(TabulaInstance* instance) : instance_(instance) { ++instance_->walkDepth; }
    ~ColumnWalk() { --instance_->walkDepth; }
    ColumnWalk(const ColumnWalk&) = delete;
    ColumnWalk& operator=(const ColumnWalk&) = delete;

private:
    TabulaInstance* instance_;  // the control walked through
};

// True while the control's own subclass procedure is the column list box's
// last: nobody has subclassed the list box after the control. The control's
// procedure passes list messages on unchanged, so the control may then call
// the list box procedure straight, or read the list box's items in place,
// and the list box does the same work as for a sent message, without the
// window system's dispatch, which in a walk over every row costs as much as
// the work itself. A procedure that subclassed the column later gets every
// message sent as usual.
// While no procedure changed since every column was last found direct
// (rowsLendable), that answer stands without asking the window system.
inline bool columnDirect(const TabulaColumn* column) {
    const TabulaView* view = column->instance ? column->instance->view : nullptr;
    if (view && view->directAt == vireo::queryWindowProcChanges()) return true;
    return column->savedListProc && vireo::queryWindowProc(column->listWindow) == TabulaListBoxSubclassProc;
}

// A list message to a column's list box (see columnDirect). Sent through a
// later subclass, it is marked as the control's own, so the column's
// subclass procedure does not take it for a change a program made.
inline vireo::MResult toColumn(const TabulaColumn* column, vireo::Message message, vireo::MParam param1,
                               vireo::MParam param2) {
    if (columnDirect(column)) return column->savedListProc(column->listWindow, message, param1, param2);
    TabulaView* view = column->instance ? column->instance->view : nullptr;
    if (view) view->ownMessage = message;
    vireo::MResult result = vireo::sendMessage(column->listWindow, message, param1, param2);
    if (view && vireo::isWindow(column->listWindow)) view->ownMessage = 0;
    return result;
}

// The control's own calls that change a column's items without a message
// (insertListItem, insertListItemBorrowed, lendListItem), made through
// one of these. The rows were known in step before if nobody else made
// such a call since (stepAt); when nobody else made one meanwhile either
// (an owner asked to measure a new item could), they still are.
class DirectCalls {
public:
    explicit DirectCalls(TabulaInstance* instance)
        : instance_(instance),
          control_(instance->controlWindow),
          before_(vireo::queryListDirectChanges()),
          inStep_(instance->view && instance->view->stepAt == before_) {}
    DirectCalls(const DirectCalls&) = delete;
    DirectCalls& operator=(const DirectCalls&) = delete;
    ~DirectCalls() {
        if (inStep_ && vireo::isWindow(control_) && vireo::queryListDirectChanges() == before_ + made_)
            instance_->view->stepAt = before_ + made_;
    }
    template <class Call>
    auto operator()(Call call) {
        ++made_;
        return call();
    }

private:
    TabulaInstance* instance_;  // the control making the calls
    vireo::Window control_;     // its window: the instance is gone once this is
    std::uint64_t before_;      // queryListDirectChanges before the first call
    bool inStep_;               // the rows were known in step before
    std::uint64_t made_ = 0;    // calls made through this
};

// The row store (tabula_rows.cpp).
// True when every column is direct, so rows go into the store.
bool rowsLendable(const TabulaInstance* instance);
// Inserts a row through the store (rowsLendable): the answer of
// LIST_INSERTITEM, or `*stored` false when the store had no room (nothing
// inserted then).
vireo::MResult insertStoredRow(TabulaInstance* instance, TabulaColumn* sortColumn, std::int16_t where,
                               const char* row, bool* stored);
// The stored text of a row that reads as the columns show it, or false
// (the row is then read by joining the columns).
bool readStoredRow(TabulaInstance* instance, int index, std::string_view* text);
// Counts a row read by joining; the rows are mended once as many rows
// were read so as there are rows.
void rowJoined(TabulaInstance* instance);
// The stored text a row borrows from, before a change through the control
// replaces or deletes it, or null.
const char* storedRowBefore(TabulaInstance* instance, vireo::Message message, vireo::MParam param1);
// Keeps the store in step after a routed change: `before` is the row
// count before a LIST_DELETEITEM, `old` what storedRowBefore answered.
void keepRowStore(TabulaInstance* instance, vireo::Message message, vireo::MParam param1, vireo::MResult result,
                  std::int32_t before, const char* old);
// Makes every row read as its stored text again where the columns allow
// it (before the rows are sorted, or when many rows were read joined).
void mendRows(TabulaInstance* instance);
// After the rows moved: any row that did not read as stored may be
// anywhere now.
void rowsMoved(TabulaInstance* instance);
// A change a program sent to a column's list box itself: passed on to
// `previous`, and the row store kept in step.
vireo::MResult changeColumn(TabulaColumn* column, vireo::WindowProc previous, vireo::Message message,
                            vireo::MParam param1, vireo::MParam param2);
// A row joined from the columns into `out`; false for a bad row.
bool joinRow(TabulaInstance* instance, int index, std::string& out);

// Column `number` (from 1), or null.
TabulaColumn* columnByNumber(const TabulaInstance* instance, int number);

// The display order: the columns as the screen shows them, left to right,
// hidden ones included (displayNext from the head record). The owner's view
// stays the creation order (next, right, number).
inline TabulaColumn* displayFirst(const TabulaInstance* instance) {
    return instance && instance->columnList ? instance->columnList->displayNext : nullptr;
}
// The columns shown, left to right; null after the last.
inline TabulaColumn* nextShown(TabulaColumn* column) {
    while (column && column->hidden) column = column->displayNext;
    return column;
}
inline TabulaColumn* firstShown(const TabulaInstance* instance) { return nextShown(displayFirst(instance)); }
inline TabulaColumn* shownRight(const TabulaColumn* column) { return nextShown(column->displayNext); }
TabulaColumn* shownLeft(const TabulaInstance* instance, const TabulaColumn* column);
TabulaColumn* lastShown(const TabulaInstance* instance);
int shownCount(const TabulaInstance* instance);
// Whether a window's own style shows it (its parents aside).
bool ownStyleVisible(vireo::Window window);
// Place of a column in the display order, from 1, hidden ones counted.
int displayPlace(const TabulaInstance* instance, const TabulaColumn* column);
// Moves a column in the display order to just before `before` (null: to
// the right end). False when that changes nothing.
bool moveBefore(TabulaInstance* instance, TabulaColumn* column, TabulaColumn* before);
// Hides or shows a column; the last one shown cannot be hidden. False when
// nothing changed. The focus leaves a column that is hidden.
bool setShown(TabulaInstance* instance, TabulaColumn* column, bool shown);
// Every column back in its place of the creation, shown, with the width it
// was created with; laid out again.
void resetColumns(TabulaInstance* instance);
// Gives the separators to the columns shown, left to right, all but the
// last: each separator window lies right of its column (window word 0). The
// rest are hidden.
void assignSeparators(TabulaInstance* instance);
// Stacks the list boxes in the display order, each over the one left of it,
// and the separators over all of them, as at creation.
void restackColumns(TabulaInstance* instance);
// The column shown whose title (or list) covers x (control coordinates),
// or null.
TabulaColumn* columnAtX(const TabulaInstance* instance, std::int32_t x);
// Left and right edge of a column's part of the title strip (control
// coordinates): its list box's left edge to the next shown one's.
void titleSpan(const TabulaInstance* instance, const TabulaColumn* column, std::int32_t* left, std::int32_t* right);

// Fitting (tabula_fit.cpp): the width that shows a column's widest text and
// its title, and fitting one column (the others follow the sizing method)
// or all of them. fitColumns answers false when the control was destroyed
// on the way.
std::int32_t fittedWidth(TabulaInstance* instance, TabulaColumn* column);
bool fitColumns(TabulaInstance* instance, TabulaColumn* column);

// Sorting (tabula_sort.cpp). sortRows asks the owner, puts the rows in
// the order of the keys (none: the unsorted order) and tells the owner;
// it answers TABULA_SORT_*. sortByClick is the user's click on a title
// (`addKey`: with Shift). The row hooks keep the unsorted order as rows go
// in and out through the control.
vireo::MResult sortRows(TabulaInstance* instance, const TabulaSortKey* keys, int count);
void sortByClick(TabulaInstance* instance, TabulaColumn* column, bool addKey);
int querySortKeys(const TabulaInstance* instance, TabulaSortKey* keys, int room);
void rowInserted(TabulaInstance* instance, int index);
void rowDeleted(TabulaInstance* instance, int index);
void rowsCleared(TabulaInstance* instance);
void rowChanged(TabulaInstance* instance);
// Puts the rows of every column in a new order: order[i] is the index,
// before, of the row that goes to place i. The one place rows move.
bool applyRowOrder(TabulaInstance* instance, const std::int32_t* order, int n);
// Appends the collation key of a field to `out`: comparing two keys byte
// by byte (a shorter one first when it is the other's start) orders the
// fields as the sort does (tabula_collate.cpp).
void appendCollationKey(const char* text, std::size_t length, std::vector<std::uint8_t>& out);

// The sort mark of a key column in its title (tabula_titles.cpp): its
// width in pixels on `ps` (0 for a column that is no key), and drawing it
// at the right end of the title rectangle, which loses that width.
std::int32_t sortMarkWidth(vireo::PresSpace ps, const TabulaInstance* instance, const TabulaColumn* column);
void drawSortMark(vireo::PresSpace ps, const TabulaInstance* instance, const TabulaColumn* column, vireo::Rect* title);

// The column menu (tabula_columnmenu.cpp): opened for a column (or null)
// at a desktop point; its commands come back as MSG_COMMAND.
void openColumnMenu(TabulaInstance* instance, TabulaColumn* column, vireo::Point at);
bool columnMenuCommand(TabulaInstance* instance, std::uint16_t id);

// Title gestures on the frame (tabula_reorder.cpp): a press on a title, a
// move with the button held, the release; a click sorts, a drag moves the
// column. Esc or a lost capture cancels the gesture.
bool titlePress(TabulaInstance* instance, vireo::Window frame, vireo::Point at);
void titleMove(TabulaInstance* instance, vireo::Window frame, vireo::Point at);
void titleRelease(TabulaInstance* instance, vireo::Window frame, vireo::Point at);
void cancelTitleGesture(TabulaInstance* instance);
// Alt+Shift+Left/Right: the focused column one place left (-1) or right.
void moveColumnByKey(TabulaInstance* instance, TabulaColumn* column, int direction);

// The layout as a text (tabula_layout_text.cpp).
vireo::MResult queryLayoutText(TabulaInstance* instance, char* buffer, vireo::MParam size);
vireo::MResult applyLayoutText(TabulaInstance* instance, const char* text);

// The automation dump of the control: features, display order, hidden
// columns and sort keys (tabula_dump.cpp).
void registerTabulaDump();

// Start of field `fieldNumber` (from 1; 1 or less is the first) of a
// delimiter-divided text; the end of the text when there is no such field.
inline const char* fieldStart(const char* text, int fieldNumber, char delimiter) {
    for (int skip = fieldNumber - 1; skip > 0 && *text; --skip) {
        text = ::strchrnul(text, delimiter);
        if (*text) ++text;
    }
    return text;
}

// Length of the field starting at `start`: up to the delimiter or the end.
inline std::size_t fieldLength(const char* start, char delimiter) {
    return static_cast<std::size_t>(::strchrnul(start, delimiter) - start);
}

// One field of a row, copied with its terminator: on the stack when short,
// else on the heap.
class FieldText {
public:
    FieldText() = default;
    FieldText(const FieldText&) = delete;
    FieldText& operator=(const FieldText&) = delete;
    ~FieldText() { std::free(heap_); }
    // False when the memory for a long field cannot be obtained.
    bool take(const char* row, int fieldNumber, char delimiter) {
        const char* start = fieldStart(row, fieldNumber, delimiter);
        return copy(start, fieldLength(start, delimiter));
    }
    bool copy(const char* start, std::size_t length) {
        char* dest = local_;
        if (length >= sizeof local_) {
            if (length >= heapSize_) {
                char* bigger = static_cast<char*>(std::realloc(heap_, length + 1));
                if (!bigger) return false;
                heap_ = bigger;
                heapSize_ = length + 1;
            }
            dest = heap_;
        }
        std::memcpy(dest, start, length);
        dest[length] = '\0';
        text_ = dest;
        return true;
    }
    const char* text() const { return text_; }

private:
    char local_[256];             // short fields
    char* heap_ = nullptr;        // long fields
    std::size_t heapSize_ = 0;    // bytes at heap_
    const char* text_ = local_;   // the field taken last
};

// Walks the fields of a row from the left in one pass: asking for fields
// in increasing order scans every byte once.
class FieldCursor {
public:
    FieldCursor(const char* row, char delimiter) : next_(row), delimiter_(delimiter) {}
    // Field `fieldNumber`, not below the one asked for last; empty when the
    // row has fewer fields.
    void field(int fieldNumber, const char** start, std::size_t* length) {
        while (number_ < fieldNumber && *next_) {
            next_ = ::strchrnul(next_, delimiter_);
            if (*next_) ++next_;
            ++number_;
        }
        if (number_ < fieldNumber) {
            *start = next_;
            *length = 0;
            return;
        }
        const char* end = ::strchrnul(next_, delimiter_);
        *start = next_;
        *length = static_cast<std::size_t>(end - next_);
        next_ = *end ? end + 1 : end;
        ++number_;
    }

private:
    const char* next_;   // start of field number_
    int number_ = 1;     // number of the field at next_
    char delimiter_;     // the field delimiter
};

// Copies a font text of at most TABULA_FONTSIZE - 1 characters into a
// TABULA_FONTSIZE field; a longer text (or one without a terminator inside
// `sourceSize` bytes) is cut at 35 characters.
void copyFontText(char* dest, const char* source, std::size_t sourceSize);

// Sends MSG_CONTROL with the control's id and `code` to the owner.
vireo::MResult notifyOwner(TabulaInstance* instance, std::uint16_t code, vireo::MParam param2);

// Lays the control out again for its current size.
void relayout(TabulaInstance* instance);

// Holding the columns' reports. A message routed to the columns reaches
// them one after another; a column that reports a selection change or a
// scroll on the way would have the owner act on columns of which only some
// have the change. Between beginHold and the matching endHold such reports
// are held (heldReports): the owner hears each kind once, after the
// outermost endHold, as if the column that reported it first sent it then
// (its selection mirrored, its top row aligned as usual).
// A selection change that reached every column alike (LIST_SELECTITEM
// routed to all of them) leaves nothing to mirror: the owner is told of it
// as it is, with the control as the reporting window.
inline constexpr std::uint32_t kHeldSelect = 0x1;  // a column's selection changed
inline constexpr std::uint32_t kHeldScroll = 0x2;  // a column scrolled
inline constexpr std::uint32_t kHeldAlike = 0x4;   // every column got the selection change itself
void beginHold(TabulaInstance* instance);
void endHold(TabulaInstance* instance);

// How many pixels a column's list box is placed wider than the column's
// text area plus the vertical scroll bar. The last column's list box ends
// short of the control's right edge (3 pixels, or reaches it under
// LISTSTYLE_NOADJUSTPOS), showing its scroll bar there. Every other list box
// reaches exactly under the next column (under its separator, or across the
// one-pixel gap without separators), so its scroll bar lies wholly below
// its neighbours and can neither be seen nor hit.
inline std::int32_t listBoxExtra(const TabulaInstance* instance, const TabulaColumn* column) {
    bool noAdjust = (instance->style & vireo::LISTSTYLE_NOADJUSTPOS) != 0;
    if (!shownRight(column)) return noAdjust ? 1 : -3;
    std::int32_t gap = (instance->style & TABULAS_NOSEPARATORS) ? 1 : 0;
    // The list box starts dx = -1 left of its text area under LISTSTYLE_NOADJUSTPOS.
    return gap + (noAdjust ? 1 : 0);
}

// Handlers of TabulaMainProc, one group per concern.
vireo::MResult createControl(vireo::Window window, const TabulaInfo* info);
void destroyControl(vireo::Window window, TabulaInstance* instance);
bool isListMessage(vireo::Message message);
vireo::MResult routeListMessage(TabulaInstance* instance, vireo::Message message, vireo::MParam param1,
                                vireo::MParam param2);
bool isOwnMessage(vireo::Message message);
vireo::MResult handleOwnMessage(TabulaInstance* instance, vireo::Message message, vireo::MParam param1,
                                vireo::MParam param2);
vireo::MResult handleChildNotification(vireo::Window window, TabulaInstance* instance, vireo::MParam param1,
                                       vireo::MParam param2);
vireo::MResult forwardOwnerDraw(TabulaInstance* instance, vireo::Message message, vireo::MParam param1,
                                vireo::MParam param2);
void mirrorSelection(TabulaInstance* instance, vireo::Window source, std::uint16_t sourceId);
void syncTopIndex(TabulaInstance* instance, std::uint16_t columnId);
void focusReceived(TabulaInstance* instance);
void restoreFocus(TabulaInstance* instance);

// A change routed to the columns with their reports held until every
// column has it (see routeListMessage); routeAnnounced does the same and
// announces the outcome to the accessibility listeners afterwards.
vireo::MResult routeChange(TabulaInstance* instance, vireo::Message message, vireo::MParam param1,
                           vireo::MParam param2);
vireo::MResult routeAnnounced(TabulaInstance* instance, vireo::Message message, vireo::MParam param1,
                              vireo::MParam param2);

// Accessibility (tabula_access.cpp). The columns as the user sees them,
// left to right, and how each orders the rows: hidden and moved columns
// are reflected here and nowhere else.
std::vector<TabulaColumn*> shownColumns(const TabulaInstance* instance);
std::uint16_t columnSort(const TabulaInstance* instance, const TabulaColumn* column);
// MSG_QUERYACCESS: the table, its header row, a row or a cell. The table
// answers from the moment its instance is there, before its columns are made.
vireo::MResult describeTable(vireo::Window window, TabulaInstance* instance, vireo::AccessNode* node);
// Announcements of the table's changes, made as one table: the cell with the
// focus (when a column has it), and a selection change (after the cell with
// the focus).
void announceTableFocus(TabulaInstance* instance);
void announceTableSelection(TabulaInstance* instance);
// The table's shape changed: columns moved, hidden or shown, or the rows
// sorted (their order and the headers' sort states).
void announceTableShape(TabulaInstance* instance);

// Reaction of a column list box to a font or colour change.
void listPresParamChanged(TabulaColumn* column, std::uint32_t type);

}  // namespace tabula::detail
