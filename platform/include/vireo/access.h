// Accessibility: what every window is for a person who cannot see it (its
// role, name, value, states and place in its set), asked with one message,
// and the changes announced to whoever listens (a screen-reader bridge such
// as the web backend's, or a test).
// Part of vireo.h, the one header programs include.
#pragma once

#include <cstdint>
#include <string>

#include "vireo/types.h"

namespace vireo {

// ---------------------------------------------------------------------------
// Roles
// ---------------------------------------------------------------------------

// The role of an element: what kind of thing it is to a screen reader.
inline constexpr std::uint16_t ROLE_NONE = 0;          // not in the tree: its child windows take its place
inline constexpr std::uint16_t ROLE_WINDOW = 1;        // a window of no particular kind
inline constexpr std::uint16_t ROLE_DESKTOP = 2;       // the desktop, root of the tree
inline constexpr std::uint16_t ROLE_DIALOG = 3;
inline constexpr std::uint16_t ROLE_PUSHBUTTON = 4;
inline constexpr std::uint16_t ROLE_CHECKBOX = 5;
inline constexpr std::uint16_t ROLE_RADIOBUTTON = 6;
inline constexpr std::uint16_t ROLE_ENTRYFIELD = 7;
inline constexpr std::uint16_t ROLE_STATICTEXT = 8;
inline constexpr std::uint16_t ROLE_GROUP = 9;
inline constexpr std::uint16_t ROLE_LIST = 10;
inline constexpr std::uint16_t ROLE_LISTITEM = 11;
inline constexpr std::uint16_t ROLE_TABLE = 12;
inline constexpr std::uint16_t ROLE_ROW = 13;
inline constexpr std::uint16_t ROLE_CELL = 14;
inline constexpr std::uint16_t ROLE_COLUMNHEADER = 15;
inline constexpr std::uint16_t ROLE_MENU = 16;
inline constexpr std::uint16_t ROLE_MENUITEM = 17;
inline constexpr std::uint16_t ROLE_SCROLLBAR = 18;
inline constexpr std::uint16_t ROLE_TOOLTIP = 19;

// ---------------------------------------------------------------------------
// States (AccessNode::states)
// ---------------------------------------------------------------------------

inline constexpr std::uint32_t ACCSTATE_FOCUSED = 0x0001;         // has the keyboard focus
inline constexpr std::uint32_t ACCSTATE_SELECTED = 0x0002;        // a selected item, row or cell
inline constexpr std::uint32_t ACCSTATE_DISABLED = 0x0004;        // takes no input now
inline constexpr std::uint32_t ACCSTATE_CHECKED = 0x0008;         // a checked box, button or menu item
inline constexpr std::uint32_t ACCSTATE_EXPANDED = 0x0010;        // a menu that is open
inline constexpr std::uint32_t ACCSTATE_OFFSCREEN = 0x0020;       // not on the screen now (scrolled away, hidden)
inline constexpr std::uint32_t ACCSTATE_FOCUSABLE = 0x0040;       // can take the focus
inline constexpr std::uint32_t ACCSTATE_SELECTABLE = 0x0080;      // can be selected
inline constexpr std::uint32_t ACCSTATE_MULTISELECTABLE = 0x0100; // a list or table where several rows can be selected
inline constexpr std::uint32_t ACCSTATE_READONLY = 0x0200;        // shows a value that cannot be edited
inline constexpr std::uint32_t ACCSTATE_DEFAULT = 0x0400;         // the button Enter presses
inline constexpr std::uint32_t ACCSTATE_HORIZONTAL = 0x0800;      // a horizontal scroll bar

// Sort order of a column (AccessNode::sort of a column header).
inline constexpr std::uint16_t ACCSORT_NONE = 0;
inline constexpr std::uint16_t ACCSORT_ASCENDING = 1;
inline constexpr std::uint16_t ACCSORT_DESCENDING = 2;

// Flags a window gives about itself (AccessNode::flags).
// Its child windows are how it draws itself, not parts of its own: the
// elements it answers for stand for them, and they are left out of the
// tree, their changes with them (a list box's scroll bars, a multi-column
// control's column list boxes). The first answer a window gives counts.
inline constexpr std::uint32_t ACCFLAG_OWNSCHILDREN = 0x0001;

// Elements: besides itself, a window may answer for elements that are no
// windows, addressed by item and cell: the items of a list or menu, the
// rows of a table (each with one cell per column shown) and a table's row
// of column headers.
inline constexpr std::int32_t ACCESS_SELF = -1;    // item: the window itself; cell: the row itself
inline constexpr std::int32_t ACCESS_HEADER = -2;  // item: a table's row of column headers

// What MSG_QUERYACCESS asks and a window answers. The asker sets `item` and
// `cell`; the window fills in the rest that applies to it.
struct AccessNode {
    std::int32_t item = ACCESS_SELF;       // asked: ACCESS_SELF, ACCESS_HEADER or an item (row) from 0
    std::int32_t cell = ACCESS_SELF;       // asked: ACCESS_SELF, or a cell of that row (column from 0)
    std::uint16_t role = ROLE_NONE;        // ROLE_
    std::uint32_t states = 0;              // ACCSTATE_ flags
    std::uint32_t flags = 0;               // ACCFLAG_ flags (the window itself only)
    std::uint16_t sort = ACCSORT_NONE;     // a column header: how its column orders the rows
    std::string name;                      // what it is called: its text, title or label
    std::string value;                     // what it holds: an entry field's text, a scroll bar's position
    std::string header;                    // a cell: the title of its column
    std::int32_t position = 0;             // place in its set from 1 ("row 3 of 16": 3); 0 for none
    std::int32_t setSize = 0;              // size of that set ("row 3 of 16": 16)
    std::int32_t items = 0;                // the window: its items or rows; a row: its cells
    std::int32_t columns = 0;              // a table: the columns shown
    std::int32_t firstShown = 0;           // the window: the first item on the screen
    std::int32_t shownCount = 0;           // the window: how many items from firstShown on are on the screen
    std::int32_t focusItem = ACCESS_SELF;  // the window: the element that has the focus when it has
    std::int32_t focusCell = ACCESS_SELF;  // (item and cell; ACCESS_SELF: the window itself)
    std::int32_t rangeMin = 0;             // a scroll bar: its first position
    std::int32_t rangeMax = 0;             // its last position
    std::int32_t rangeNow = 0;             // its position now
};

// p1: AccessNode* with item and cell set; answer non-zero when the window
// filled it in. The predefined classes answer for themselves; any other
// window procedure may too (or adjust what the procedure it subclassed
// answered). defaultWindowProc answers 0, and the window system then
// describes the window from its text and style.
inline constexpr Message MSG_QUERYACCESS = 0x0048;

// ---------------------------------------------------------------------------
// Events
// ---------------------------------------------------------------------------

// Changes announced to the listeners, numbered apart from the messages.
inline constexpr std::uint32_t ACCEVENT_FOCUS = 0x0E01;         // the focus moved to element (item, cell) of the window
inline constexpr std::uint32_t ACCEVENT_SELECTION = 0x0E02;     // the selection of a list, table or menu changed
inline constexpr std::uint32_t ACCEVENT_NAMECHANGE = 0x0E03;    // the name of the window or of item `item` changed
inline constexpr std::uint32_t ACCEVENT_VALUECHANGE = 0x0E04;   // the value of the window changed
inline constexpr std::uint32_t ACCEVENT_STATECHANGE = 0x0E05;   // states of the window or of item `item` changed
inline constexpr std::uint32_t ACCEVENT_ROWSINSERTED = 0x0E06;  // item: the first row inserted, cell: how many
inline constexpr std::uint32_t ACCEVENT_ROWSDELETED = 0x0E07;   // item: the first row deleted, cell: how many
inline constexpr std::uint32_t ACCEVENT_SCROLLED = 0x0E08;      // other items came into view
inline constexpr std::uint32_t ACCEVENT_STRUCTURE = 0x0E09;     // child windows came, went, showed or hid; or the
                                                                // items or columns changed places
inline constexpr std::uint32_t ACCEVENT_ANNOUNCE = 0x0E0A;      // `text` says what a gesture did

// One change as a listener gets it.
struct AccessEvent {
    std::uint32_t event = 0;           // ACCEVENT_
    Window window;                     // the window whose element changed
    std::int32_t item = ACCESS_SELF;   // the element, or the first row
    std::int32_t cell = ACCESS_SELF;   // the cell, or the number of rows
    const char* text = nullptr;        // ACCEVENT_ANNOUNCE: what to say; else null
};

// A listener runs inside the change it hears of: it may ask for nodes
// (queryAccessNode) but changes no window.
using AccessListener = void (*)(void* context, const AccessEvent& event);

// ---------------------------------------------------------------------------
// Functions
// ---------------------------------------------------------------------------

// The accessible description of element (item, cell) of a window: the
// window's own answer to MSG_QUERYACCESS, or the window system's, completed
// for the window itself with the states the window system knows (focused,
// also when the focus is in a window it owns; disabled; offscreen when
// hidden or off the desktop) and, for an unnamed control, the name of the
// label before it in its dialog: the static text just left of it on its
// first line, or just above it. False, with an empty node, for an invalid
// window or an element the window does not have.
bool queryAccessNode(Window window, std::int32_t item, std::int32_t cell, AccessNode* node);
// The window that stands for `window` in the tree: the window itself, or
// the outermost of its ancestors that owns its child windows (the
// multi-column control for one of its columns). Null for an invalid window.
Window queryAccessWindow(Window window);

// Listeners, for as long as they are added. Adding one twice, or a null
// one, answers false.
bool addAccessListener(AccessListener listener, void* context);
bool removeAccessListener(AccessListener listener, void* context);
// True while anybody listens: a control may skip the work of an
// announcement otherwise.
bool accessListening();
// Announces a change of a window's element to the listeners; nothing when
// nobody listens. Changes of windows another window owns (ACCFLAG_
// OWNSCHILDREN) are left out: their owner announces its own. A focus
// announcement equal to the last one is left out too.
void announceAccessEvent(Window window, std::uint32_t event, std::int32_t item, std::int32_t cell);
// Says what a gesture did (ACCEVENT_ANNOUNCE), e.g. "Listbox item 1 moved
// to position 4".
void announceAccessText(Window window, const char* text);

}  // namespace vireo
