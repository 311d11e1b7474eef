// The predefined controls: list box, scroll bar, buttons, static texts,
// entry fields, menus and dialogs (their styles, messages and
// notifications), and rectangle tracking.
// Part of vireo.h, the one header programs include.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "vireo/windows.h"

namespace vireo {

// ---------------------------------------------------------------------------
// List box
// ---------------------------------------------------------------------------

// Item indexes are 16-bit signed. Special values in the low half of param1.
inline constexpr std::int16_t LIST_NONE = -1;
inline constexpr std::int16_t LIST_FIRST = -1;          // LIST_QUERYSELECTION: start of the list
inline constexpr std::int16_t LIST_END = -1;            // LIST_INSERTITEM: append
inline constexpr std::int16_t LIST_SORTASCENDING = -2;  // LIST_INSERTITEM: sorted place
inline constexpr std::int16_t LIST_SORTDESCENDING = -3;
inline constexpr std::int16_t LIST_ERROR = -1;          // error answers (low half)
inline constexpr std::int16_t LIST_MEMERROR = -2;
inline constexpr int LIST_MAXITEMS = 32767;

// Answers: the messages marked "answer" below give a 16-bit value in the low
// half (high half zero): an index, a count, or LIST_ERROR / LIST_MEMERROR
// for a bad index, a null text or a full list (32,767 items), which change
// nothing. The others answer 1 when done and 0 for a bad index or text.
// Texts may be of any length; LIST_QUERYITEMTEXTLENGTH answers the full
// length. Sorted insertion compares case-insensitively and puts a text after
// the items equal to it. Row height: for LISTSTYLE_OWNERDRAW the low half of
// the owner's MSG_MEASUREITEM answer (p1 low: the list's id, p2 low: item 0)
// when not 0, else the LIST_SETITEMHEIGHT value when not 0, else the height
// of the text box of " " in the list box's font.
inline constexpr Message LIST_QUERYITEMCOUNT = 0x0160;     // answer: count
inline constexpr Message LIST_INSERTITEM = 0x0161;         // p1 low: index (0..count)/LIST_END/LIST_SORT*; p2: text; answer: index
inline constexpr Message LIST_SETTOPINDEX = 0x0162;        // p1 low: index
inline constexpr Message LIST_DELETEITEM = 0x0163;         // p1 low: index; answer: remaining count
inline constexpr Message LIST_SELECTITEM = 0x0164;         // p1 low: index or LIST_NONE (deselects all); p2 low: select flag
inline constexpr Message LIST_QUERYSELECTION = 0x0165;     // p1 low: LIST_FIRST or index; answer: next or LIST_NONE
inline constexpr Message LIST_SETITEMTEXT = 0x0166;        // p1 low: index; p2: text
inline constexpr Message LIST_QUERYITEMTEXTLENGTH = 0x0167;// p1 low: index; answer: length
inline constexpr Message LIST_QUERYITEMTEXT = 0x0168;      // p1 low: index, high: buffer size (signed, terminator included; 0 writes nothing); p2: buffer; answer: characters copied
inline constexpr Message LIST_SETITEMHANDLE = 0x0169;      // p1 low: index; p2: handle
inline constexpr Message LIST_QUERYITEMHANDLE = 0x016A;    // p1 low: index; answer: handle (0 for a bad index)
inline constexpr Message LIST_SEARCHSTRING = 0x016B;       // p1 low: LIST_SEARCH_ flags, high: start; p2: text; answer: index
inline constexpr Message LIST_SETITEMHEIGHT = 0x016C;      // p1: height in pixels (0: back to the font's)
inline constexpr Message LIST_QUERYTOPINDEX = 0x016D;      // answer: top index, LIST_NONE when empty
inline constexpr Message LIST_DELETEALL = 0x016E;
// p1: another list box, whose selection this one takes over row by row
// (rows past the other's count are deselected; a single-selection list box
// takes the other's first selected row), with its cursor and anchor row when
// this list box has them. One LISTN_SELECT when anything changed, none when
// nothing did. Answers 1, or 0 when p1 is no list box. List boxes kept in
// step (the columns of a multi-column list) use it in place of one
// LIST_SELECTITEM per row.
inline constexpr Message LIST_COPYSELECTION = 0x016F;
// p1: const std::int32_t order[], p2: its length, which must be the item
// count. Puts the items in a new order, each with its text, handle and
// selection: order[i] is the index, before, of the item that goes to place
// i, and must name every item once. The cursor and anchor stay on their
// items, and the list scrolls the cursor's item into view (LISTN_SCROLL
// when the top row changed). Answers 1 (an empty list for p2 0, whatever
// p1), or 0 with nothing changed for an order that is no such
// permutation. Meant for lists kept in step that put
// their rows in a new order together, such as the columns of a sorted
// multi-column list.
inline constexpr Message LIST_PERMUTEITEMS = 0x0170;
// Answers the width in pixels of the widest item, as the horizontal scroll
// range uses it: the text's width and margins, or for LISTSTYLE_OWNERDRAW
// the width (high half) the owner answers to MSG_MEASUREITEM for the item
// when not 0. Measured once; afterwards the list box keeps it up to date as
// items go in and out, so asking again costs nothing however many items
// there are.
inline constexpr Message LIST_QUERYEXTENT = 0x0171;

// LIST_SEARCHSTRING flags (low half of param1); the start index (high half)
// is LIST_FIRST to search from the beginning, else the search begins after
// it. The search wraps around. Without a flag it looks for an exact match.
inline constexpr std::uint16_t LIST_SEARCH_EXACT = 0x0001;
inline constexpr std::uint16_t LIST_SEARCH_PREFIX = 0x0002;
inline constexpr std::uint16_t LIST_SEARCH_SUBSTRING = 0x0004;
inline constexpr std::uint16_t LIST_SEARCH_CASESENSITIVE = 0x0008;

// List notifications (high half of param1 of MSG_CONTROL; low half: the
// list's id; param2: the list box). LISTN_SELECT comes once for every user
// action or LIST_SELECTITEM that changed the selection (none when nothing
// changed); LISTN_SCROLL whenever the top index changed.
inline constexpr std::uint16_t LISTN_SELECT = 1;
inline constexpr std::uint16_t LISTN_SETFOCUS = 2;
inline constexpr std::uint16_t LISTN_KILLFOCUS = 3;
inline constexpr std::uint16_t LISTN_SCROLL = 4;
inline constexpr std::uint16_t LISTN_ENTER = 5;

// Owner-drawn item, sent with MSG_DRAWITEM. An item is drawn with state ==
// stateOld; a selection change alone comes with the old and new state. An
// answer of 0 leaves the item to the list box; a non-zero answer with state
// != stateOld (as the owner leaves the record) makes the list box invert the
// item, which is its highlight over the owner's drawing.
struct OwnerItem {
    Window itemWindow;          // the list box
    PresSpace presSpace;        // surface to draw into, clipped to the item
    std::uint32_t state = 0;    // non-zero: the item is selected now
    std::uint32_t attribute = 0;  // not used by the list box; 0
    std::uint32_t stateOld = 0; // selection state before this drawing
    std::uint32_t attributeOld = 0;  // not used by the list box; 0
    Rect itemRect;              // the item's rectangle in the list box
    std::int32_t itemIndex = 0; // item index
    std::uintptr_t itemHandle = 0; // the item's handle
};

// An item's text read in place, without a message: a view of the list
// box's own copy (not terminated), valid until the item or the list changes;
// the text LIST_QUERYITEMTEXT would copy. A procedure that subclasses the
// list box does not see the read. Meant for controls made of list boxes
// that read many items at a time, such as a multi-column list joining the
// fields of a row. False, with an empty view, for a window that is no list
// box and for a bad index.
bool queryListItemView(Window listBox, std::int32_t index, std::string_view* text);
// LIST_INSERTITEM without a message, for a text of known length that need
// not be terminated: `where` and the answer as for the message (LIST_ERROR
// for a window that is no list box). A procedure that subclasses the list
// box does not see the insertion; the list box's owner is asked and told
// what the message would make it be asked and told.
MResult insertListItem(Window listBox, std::int16_t where, std::string_view text);

// Borrowed items. A control that keeps its texts itself (a multi-column
// list storing each row once) may let a list box item borrow a slice of
// such a text instead of copying it: the list box reads, paints, measures,
// sorts and searches it like any item, but never copies, moves or frees
// it. The lender keeps the text unchanged and in place while an item
// borrows it, and tells the item where it went (lendListItem) before it
// moves it. A `tag` of the lender's choosing (at most kMaxLoanTag) stays
// with the item, so that the lender finds the whole text a slice belongs
// to. LIST_SETITEMTEXT gives the item its own copy of the new text again.
// An item's record is 12 bytes, borrowed or not: its text's address, and
// its length (or a borrowed slice's length and tag). So a borrowed slice
// is at most kMaxLoanSlice bytes long.
inline constexpr std::uint32_t kMaxLoanTag = 0xFFFF;
inline constexpr std::uint32_t kMaxLoanSlice = 0x7FFF;

// insertListItem for a borrowed text; LIST_ERROR for a slice or tag beyond
// the limits above.
MResult insertListItemBorrowed(Window listBox, std::int16_t where, std::string_view text, std::uint32_t tag);
// True, with the borrowed text and its tag, when the item borrows its text;
// false for an item that owns its text, a bad index or a window that is no
// list box. Either out-pointer may be null.
bool queryListItemLoan(Window listBox, std::int32_t index, std::string_view* text, std::uint32_t* tag);
// The texts of `count` items from `first` in one call, for a reader of
// many rows: views as queryListItemView answers them, and in `tags` (may be
// null) each borrowed item's tag, 0xFFFFFFFF for an item owning its text.
// Answers how many were filled (fewer at the end of the list); 0 for a bad
// `first`, a negative count or a window that is no list box.
std::int32_t queryListItemViews(Window listBox, std::int32_t first, std::int32_t count, std::string_view* texts,
                                std::uint32_t* tags);
// Makes an item borrow `text`, which must read exactly as the item reads
// now (the list box draws and measures nothing again); false, nothing
// changed, when it does not, the index is bad or the slice or tag is
// beyond the limits above.
bool lendListItem(Window listBox, std::int32_t index, std::string_view text, std::uint32_t tag);
// Gives a borrowed item a copy of its text of its own; false for a bad
// index or when there is no memory for the copy (the item still borrows).
bool ownListItem(Window listBox, std::int32_t index);
// A count that grows by one at the start of every call of insertListItem,
// insertListItemBorrowed, lendListItem and ownListItem, the calls that
// change a list box's items without a message (so a procedure that
// subclassed it sees nothing); never 0. A control whose list boxes only it
// changes that way can tell from it that nobody else did.
std::uint64_t queryListDirectChanges();

// MSG_QUERYCONVERTPOS answers.
inline constexpr MResult QCP_CONVERT = 1;
inline constexpr MResult QCP_NOCONVERT = 0;

// ---------------------------------------------------------------------------
// Scroll bar
// ---------------------------------------------------------------------------

// Scroll-bar styles (low 16 bits): vertical or horizontal.
inline constexpr std::uint32_t SCROLLSTYLE_VERT = 0x0000;
inline constexpr std::uint32_t SCROLLSTYLE_HORZ = 0x0001;

// Scroll-bar messages.
inline constexpr Message SCROLL_SETRANGE = 0x01A0;   // p1: first (low) / last (high), p2 low: visible
inline constexpr Message SCROLL_SETPOS = 0x01A1;     // p1 low: position
inline constexpr Message SCROLL_QUERYPOS = 0x01A2;  // answer: position
inline constexpr Message SCROLL_QUERYRANGE = 0x01A3; // answer: first (low) / last (high)

// Scroll commands (high half of param2 of MSG_VSCROLL/MSG_HSCROLL).
inline constexpr std::uint16_t SB_LINEUP = 1;
inline constexpr std::uint16_t SB_LINEDOWN = 2;
inline constexpr std::uint16_t SB_PAGEUP = 3;
inline constexpr std::uint16_t SB_PAGEDOWN = 4;
inline constexpr std::uint16_t SB_SLIDERTRACK = 5;
inline constexpr std::uint16_t SB_SLIDERPOSITION = 6;
inline constexpr std::uint16_t SB_ENDSCROLL = 7;
inline constexpr std::uint16_t SB_LINELEFT = SB_LINEUP;
inline constexpr std::uint16_t SB_LINERIGHT = SB_LINEDOWN;
inline constexpr std::uint16_t SB_PAGELEFT = SB_PAGEUP;
inline constexpr std::uint16_t SB_PAGERIGHT = SB_PAGEDOWN;

// ---------------------------------------------------------------------------
// Buttons, static texts, entry fields, menus, dialogs
// ---------------------------------------------------------------------------

// Command sources (low half of param2 of MSG_COMMAND).
inline constexpr std::uint16_t CMDSRC_PUSHBUTTON = 1;
inline constexpr std::uint16_t CMDSRC_MENU = 2;
inline constexpr std::uint16_t CMDSRC_OTHER = 3;

// Standard dialog ids.
inline constexpr std::uint16_t ID_OK = 1;
inline constexpr std::uint16_t ID_CANCEL = 2;

// Button notifications and messages.
inline constexpr std::uint16_t BUTTONN_CLICKED = 1;
inline constexpr Message BUTTON_CLICK = 0x0120;          // press the button from the program
inline constexpr Message BUTTON_SETDEFAULT = 0x0121;     // p1: non-zero makes it the default

// Entry-field messages and notifications.
inline constexpr Message ENTRY_SETTEXTLIMIT = 0x0140;    // p1 low: maximum characters
inline constexpr Message ENTRY_QUERYSEL = 0x0141;        // answer: anchor (low) / cursor (high)
inline constexpr Message ENTRY_SETSEL = 0x0142;          // p1: anchor (low) / cursor (high)
inline constexpr Message ENTRY_CUT = 0x0143;
inline constexpr Message ENTRY_COPY = 0x0144;
inline constexpr Message ENTRY_PASTE = 0x0145;
inline constexpr Message ENTRY_CLEAR = 0x0146;
inline constexpr Message ENTRY_QUERYFIRSTCHAR = 0x0147;  // first visible character
inline constexpr std::uint16_t ENTRYN_CHANGE = 4;
inline constexpr std::uint16_t ENTRYN_SETFOCUS = 1;
inline constexpr std::uint16_t ENTRYN_KILLFOCUS = 2;

// Dialog codes answered to MSG_QUERYDLGCODE by controls.
inline constexpr MResult DLGC_ENTRYFIELD = 0x0001;  // takes printable characters
inline constexpr MResult DLGC_BUTTON = 0x0002;
inline constexpr MResult DLGC_DEFAULT = 0x0004;     // default push button
inline constexpr MResult DLGC_STATIC = 0x0008;
inline constexpr MResult DLGC_LISTBOX = 0x0010;     // takes arrows and letters (type-ahead)
inline constexpr MResult DLGC_SCROLLBAR = 0x0020;
inline constexpr MResult DLGC_WANTARROWS = 0x0040;
inline constexpr MResult DLGC_WANTCHARS = 0x0080;

// Menu messages.
inline constexpr Message MENU_SETITEMATTR = 0x0190;   // p1 low: id, high: search submenus; p2: mask (low) / value (high)
inline constexpr Message MENU_QUERYITEMATTR = 0x0191; // p1 low: id; p2 low: mask; answer: attributes & mask
inline constexpr Message MENU_QUERYITEMCOUNT = 0x0192;
inline constexpr std::uint16_t MENUATTR_DISABLED = 0x4000;
inline constexpr std::uint16_t MENUATTR_CHECKED = 0x2000;

// popupMenu options.
inline constexpr std::uint32_t POPUP_NONE = 0x0000;
inline constexpr std::uint32_t POPUP_SELECTITEM = 0x0001;   // preselect the given item
inline constexpr std::uint32_t POPUP_KEYBOARD = 0x0002;
inline constexpr std::uint32_t POPUP_MOUSEBUTTON1 = 0x0004;
inline constexpr std::uint32_t POPUP_MOUSEBUTTON2 = 0x0008;
inline constexpr std::uint32_t POPUP_MOUSEBUTTON3 = 0x0010;
inline constexpr std::uint32_t POPUP_HCONSTRAIN = 0x0020;   // keep inside the screen horizontally
inline constexpr std::uint32_t POPUP_VCONSTRAIN = 0x0040;   // keep inside the screen vertically

// System commands (MSG_SYSCOMMAND, system menu ids).
inline constexpr std::uint16_t SC_MOVE = 0x8001;
inline constexpr std::uint16_t SC_SIZE = 0x8002;
inline constexpr std::uint16_t SC_MAXIMIZE = 0x8003;
inline constexpr std::uint16_t SC_RESTORE = 0x8004;
inline constexpr std::uint16_t SC_CLOSE = 0x8005;
inline constexpr std::uint16_t SC_MINIMIZE = 0x8006;

// Rectangle tracking.
struct TrackInfo {
    std::int32_t cxBorder = 0;     // outline thickness, horizontal
    std::int32_t cyBorder = 0;     // outline thickness, vertical
    std::int32_t cxGrid = 0;       // movement grid (0: none)
    std::int32_t cyGrid = 0;  // movement grid, vertical (0: none)
    std::int32_t cxKeyboard = 0;   // arrow-key step, horizontal
    std::int32_t cyKeyboard = 0;   // arrow-key step, vertical
    Rect rclTrack;                 // in: start rectangle; out: final rectangle
    Rect rclBoundary;              // limit for TRACK_ALLINBOUNDARY
    Point ptlMinTrackSize;         // smallest size
    Point ptlMaxTrackSize;         // largest size
    std::uint32_t fs = 0;          // TRACK_ flags
    std::int32_t acceptKey = 0;    // a further KEY_ code that ends the tracking as accepted, besides Enter (0: none)
    std::int32_t endKey = 0;       // out: the key that ended the tracking (KEY_ENTER, acceptKey), 0 for the mouse
};
inline constexpr std::uint32_t TRACK_LEFT = 0x0001;
inline constexpr std::uint32_t TRACK_TOP = 0x0002;
inline constexpr std::uint32_t TRACK_RIGHT = 0x0004;
inline constexpr std::uint32_t TRACK_BOTTOM = 0x0008;
inline constexpr std::uint32_t TRACK_MOVE = 0x000F;          // all four edges together
inline constexpr std::uint32_t TRACK_ALLINBOUNDARY = 0x0040; // keep the whole rectangle inside
inline constexpr std::uint32_t TRACK_SETPOINTERPOS = 0x0080; // place the pointer first, keys move it

// ---------------------------------------------------------------------------
// Tooltip
// ---------------------------------------------------------------------------

// A tooltip (CLASS_TOOLTIP) is a small top-level window showing its text
// in one line, in SYSCOLOR_TOOLTIPTEXT on SYSCOLOR_TOOLTIP, in the font of
// its owner (presentation parameters inherited through the owner). The
// pointer passes through it to what lies below, and it never takes the
// focus. Create it hidden on the desktop with its text and an owner; it
// shows with TOOLTIP_SHOWAT and goes with TOOLTIP_HIDE.
//
// The window system runs one itself for the windows of classes registered
// with CLASSSTYLE_HOVERTIPS: when the pointer has rested SYS_TOOLTIPDELAY ms
// on such a window, it is asked with MSG_QUERYTOOLTIP; an answer with a text
// shows the tooltip beside the answer's rectangle until the pointer leaves
// that rectangle, or a button, key or wheel is pressed, or the window
// scrolls. A list box answers for a row whose text it shows cut (too long
// for its width, or scrolled sideways) with the whole text.
struct TooltipInfo {
    std::string text;  // the text to show, one line
    Rect rect;         // what it explains (a row, a cell), in the asked window's coordinates
};
// p1: const Rect* on the desktop: the tooltip takes the size of its text
// and shows just below the rectangle, left edges aligned (above it when
// there is no room below), kept on the desktop. Answers 1, 0 for no rectangle.
inline constexpr Message TOOLTIP_SHOWAT = 0x01B0;
inline constexpr Message TOOLTIP_HIDE = 0x01B1;

// ---------------------------------------------------------------------------
// Functions
// ---------------------------------------------------------------------------

// Rectangle tracking: a modal loop moving an outline with the pointer or keys.
bool trackRect(Window window, PresSpace ps, TrackInfo* track);

}  // namespace vireo
