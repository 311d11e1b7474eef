// The predefined list box (CLASS_LISTBOX): its record and the helpers its
// window procedure calls. The parts live in listbox_*.cpp: items and list
// messages, selection, geometry, painting, input and scrolling.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "internal/access.h"
#include "internal/hooks.h"
#include "listbox_items.h"
#include "listbox_pixels.h"
#include "vireo.h"

namespace vireo::detail::listbox {

enum class SelectMode {
    Single,    // one item at most; a click selects it
    Multiple,  // a click toggles an item
    Extended,  // a click selects one; Ctrl toggles, Shift extends from the anchor
};

// Window data slot (byte offset) that holds the list box record; slot 0
// (WORD_USER) stays free for the application. The record goes with the
// window (releaseWithWindow): after a message to the owner the handlers
// check isWindow(lb.window) and keep reading the record either way.
inline constexpr int kRecordSlot = 4;
inline constexpr std::uint16_t kVertScrollId = 0x7FF1;  // id of the vertical scroll bar
inline constexpr std::uint16_t kHorzScrollId = 0x7FF2;  // id of the horizontal scroll bar
inline constexpr std::uint32_t kAutoScrollTimer = 0x7FF0; // timer of button-1 drags outside the rows
inline constexpr int kFallbackRowHeight = 16;            // when no font can be measured

// An owner-drawn row under the list box's highlight, with the owner's
// drawing that the highlight covers, to be put back when the row is
// deselected. Valid while the row shows at the same place.
struct OwnerHighlight {
    int index = 0;                  // the row
    int top = 0;                    // the list's top index when highlighted
    std::int32_t hOffset = 0;       // its horizontal offset then
    std::uint32_t generation = 0;   // its item generation then
    Rect rect;                      // the row's rectangle (window coordinates)
    SavedPixels covered;            // the owner's drawing under the highlight
};

struct ListBox {
    Window window;                      // the list box window
    Window owner;                       // its owner, who gets the notifications (fixed at creation)
    std::uint32_t style = 0;            // style word given at creation
    SelectMode mode = SelectMode::Single; // selection behaviour from the style
    ItemStore items;                    // texts, handles and selection flags
    int top = 0;                        // index of the first visible row
    int cursor = 0;                     // row of the focus cursor (and keyboard moves)
    int anchor = 0;                     // fixed end of Shift range selections
    int heightSet = 0;                  // LIST_SETITEMHEIGHT value, 0 when none
    int rowHeight = 0;                  // cached row height, 0 when it must be measured
    bool measuring = false;             // asking the owner for the row height now
    std::int32_t cx = 0;                // list box width (from creation and MSG_SIZE)
    std::int32_t cy = 0;                // list box height
    std::int32_t vsWidth = 0;           // SYS_CXVSCROLL as last read
    std::int32_t hsHeight = 0;          // SYS_CYHSCROLL as last read (0 without a horizontal bar)
    int shown = 0;                      // shownRows() for the height, size and bar below
    int shownKey[3] = {-1, -1, -1};     // row height, cy and hsHeight shown was computed for
    int sentRange = -1;                 // last range end, visible rows and position given to the
    int sentVisible = -1;               // vertical scroll bar, so unchanged values are not sent again
    int sentPos = -1;
    bool scrollSyncPosted = false;      // a kListBoxSyncScroll is queued
    std::int32_t sentHRange = -1;       // the same for the horizontal scroll bar: range end,
    std::int32_t sentHVisible = -1;     // visible width
    std::int32_t sentHPos = -1;         // and position
    std::int32_t hOffset = 0;           // horizontal scroll offset in pixels
    std::int32_t extent = 0;            // width of the widest item in pixels
    bool extentValid = false;           // false: extent must be measured again
    std::map<std::int32_t, std::int32_t> widths; // while extentValid: how many items are each width
    bool extentKept = false;            // extent follows every insertion and deletion (asked for by LIST_QUERYEXTENT)
    Window vscroll;                     // vertical scroll bar (child)
    Window hscroll;                     // horizontal scroll bar (child), LISTSTYLE_HORZSCROLL only
    bool focused = false;               // the list box has the keyboard focus
    bool tracking = false;              // button 1 went down in the rows and is held
    int trackDirection = 0;             // auto-scroll while tracking: -1 up, +1 down, 0 none
    std::uint16_t trackFlags = 0;       // KC_ flags of the press that started tracking
    std::string typed;                  // type-ahead prefix typed so far
    std::uint64_t typedTime = 0;        // clock of the last type-ahead character
    std::vector<std::pair<int, bool>> highlightRows; // owner-drawn visible rows whose selection changed, with the old state
    std::vector<OwnerHighlight> ownerHighlights;     // owner-drawn rows highlighted now, with what the highlight covers
    std::uint32_t generation = 0;       // bumped whenever the item sequence changes
};

ListBox* fromWindow(Window window);
void forgetLastLookup();

// --- items and list messages (listbox_messages.cpp) ---
MResult insertItem(ListBox& lb, MParam p1, MParam p2);
// The work of LIST_INSERTITEM for a text of known length at `where` (an
// index, LIST_END or LIST_SORT*); a `loan` other than 0 makes the item
// borrow the text (see ItemStore::insert).
MResult insertItemText(ListBox& lb, int where, std::string_view text, std::uint32_t loan = 0);
MResult deleteItem(ListBox& lb, MParam p1);
MResult deleteAll(ListBox& lb);
MResult setItemText(ListBox& lb, MParam p1, MParam p2);
MResult queryItemText(ListBox& lb, MParam p1, MParam p2);
MResult queryItemTextLength(ListBox& lb, MParam p1);
MResult searchString(ListBox& lb, MParam p1, MParam p2);
// LIST_PERMUTEITEMS and LIST_QUERYEXTENT.
MResult permuteItems(ListBox& lb, MParam p1, MParam p2);
MResult queryExtent(ListBox& lb);
bool validIndex(const ListBox& lb, int index);

// --- selection (listbox_selection.cpp) ---
MResult selectItemMessage(ListBox& lb, MParam p1, MParam p2);
MResult querySelection(ListBox& lb, MParam p1);
// LIST_COPYSELECTION: the selection of another list box, row by row.
MResult copySelectionMessage(ListBox& lb, MParam p1);
// Selection by the user: a press at `index` with KC_ flags.
void clickSelect(ListBox& lb, int index, std::uint16_t kc);
// Moves the cursor to `index` by the keyboard (Shift/Ctrl as CHAR_ flags).
void keyboardMove(ListBox& lb, int index, std::uint16_t charFlags);
// Extends the selection of a button-1 drag to `index`.
void dragSelect(ListBox& lb, int index);
// Space on the cursor row (Ctrl as a CHAR_ flag).
void spaceSelect(ListBox& lb, std::uint16_t charFlags);
// Low-level: changes one flag and schedules the row's redraw.
bool setSelected(ListBox& lb, int index, bool selected);
bool deselectAll(ListBox& lb, int except);
// Ends a selection change: draws owner highlights, then notifies the owner
// when `changed`. Answers false when the list box was destroyed meanwhile.
bool finishSelection(ListBox& lb, bool changed);
// Sends a notification to the owner; false when the list box is gone after it.
bool notify(ListBox& lb, std::uint16_t code);

// --- geometry (listbox_geometry.cpp) ---
struct Layout {
    std::int32_t cx = 0;        // list box width
    std::int32_t cy = 0;        // list box height
    std::int32_t vsWidth = 0;   // width of the vertical scroll bar
    std::int32_t hsHeight = 0;  // height of the horizontal scroll bar (0 without)
    Rect frame;                 // the bordered area beside the scroll bars
    Rect rows;                  // the area inside the border where rows are drawn
    std::int32_t firstTop = 0;  // top edge (exclusive) of the first visible row: cy - 1
};
Layout layout(const ListBox& lb);
// Reads the scroll bar sizes again (creation, size and presentation changes, paint).
void readSystemSizes(ListBox& lb);
int rowHeight(ListBox& lb);
void forgetMetrics(ListBox& lb);
int wholeRows(ListBox& lb);      // rows that fit completely
// Rows drawn: the whole rows and a partly visible last row.
int shownRows(ListBox& lb);
int maxTop(ListBox& lb);
Rect rowRect(ListBox& lb, int index);   // rectangle of a row (may lie outside the view)
bool rowVisible(ListBox& lb, int index);
int rowFromY(ListBox& lb, std::int32_t y);  // unclamped index under a y coordinate
void placeScrollBars(ListBox& lb);

// --- scrolling (listbox_scroll.cpp) ---
// Sets the top index within range; notifies LISTN_SCROLL when it changed.
// Answers false when the list box was destroyed meanwhile.
bool setTop(ListBox& lb, int top);
bool ensureVisible(ListBox& lb, int index);
// MSG_QUERYCONTEXTPOS: the point of a context menu asked for from the
// keyboard, into the Point at p1. Answers 0 when there is no point or the
// list box was destroyed meanwhile.
MResult contextMenuPoint(ListBox& lb, MParam p1);
void syncScrollBars(ListBox& lb);
void setHorizontalOffset(ListBox& lb, std::int32_t offset);
void onVScroll(ListBox& lb, std::uint16_t command, std::int16_t position);
void onHScroll(ListBox& lb, std::uint16_t command, std::int16_t position);
void measureExtent(ListBox& lb);
// Queues one scroll-bar update for when the current message is done.
void scheduleScrollSync(ListBox& lb);
// The list box's own posted message that runs a scheduled update.
inline constexpr Message kListBoxSyncScroll = 0x0F01;
// The width one item needs; -1 when the list was destroyed or changed while
// its owner measured it.
std::int32_t measureItemWidth(ListBox& lb, int index);

// --- painting (listbox_paint.cpp) ---
void paint(ListBox& lb);
void invalidateRow(ListBox& lb, int index);
void invalidateFrom(ListBox& lb, int index);  // rows from index to the bottom of the view
void invalidateRows(ListBox& lb);
// Draws owner-drawn highlight changes now (MSG_DRAWITEM with stateOld != state).
bool drawHighlightChanges(ListBox& lb);
// Toggles the dotted focus cursor on the cursor row now (it is on the
// screen exactly while the list box has the focus).
void toggleCursor(ListBox& lb);
// Moves the cursor, taking the dotted cursor along when it shows.
void moveCursor(ListBox& lb, int index);

// --- accessibility (listbox_access.cpp) ---
// MSG_QUERYACCESS: the list or one of its items.
MResult describe(ListBox& lb, AccessNode* node);
// Tells those who follow the list of a change of its items or of what it
// shows (an ACCEVENT_ with its item and cell): the accessibility listeners,
// and the tooltip explaining one of its rows, which goes. One test while
// nobody listens and no tooltip shows.
void tellChange(ListBox& lb, std::uint32_t event, std::int32_t item, std::int32_t cell);
inline void noteChange(ListBox& lb, std::uint32_t event, std::int32_t item, std::int32_t cell) {
    if (g_accessListeners != 0 || g_tooltipOwner) tellChange(lb, event, item, cell);
}

// --- tooltip (listbox_tooltip.cpp) ---
// MSG_QUERYTOOLTIP: the whole text of the row under the point when it shows cut.
MResult answerTooltip(ListBox& lb, MParam p1, TooltipInfo* info);

// --- input (listbox_input.cpp) ---
MResult onButton1Down(ListBox& lb, MParam p1, MParam p2);
MResult onButton1Up(ListBox& lb, MParam p1, MParam p2);
MResult onCaptureLost(ListBox& lb);
MResult onButton1DoubleClick(ListBox& lb, MParam p1, MParam p2);
MResult onMouseMove(ListBox& lb, MParam p1, MParam p2);
MResult onTimer(ListBox& lb, MParam p1, MParam p2);
MResult onChar(ListBox& lb, MParam p1, MParam p2);
MResult onWheel(ListBox& lb, MParam p1, MParam p2);
MResult onFocusChange(ListBox& lb, MParam p1, MParam p2);

}  // namespace vireo::detail::listbox
