// Vireo: a single-threaded, message-driven desktop window system.
//
// This is the one public header of the library. Everything lives in
// namespace vireo: handle types, records, constants and free functions.
// Coordinates are pixels relative to a window's parent, origin at the
// lower-left corner, y growing upward. Rectangles exclude their right and
// top edges (a window at x with width cx covers x .. x+cx-1); lines include
// both end points.
//
// Failures are results (a null handle, 0, false, an error code), never
// exceptions. Every handle is an opaque 32-bit value with a generation
// counter: once its object is gone the handle stays invalid forever, and
// calls on it fail cleanly (a message sent to it answers 0).
#pragma once

#include <cstddef>
#include <cstdint>

namespace vireo {

// ---------------------------------------------------------------------------
// Handles
// ---------------------------------------------------------------------------

// A typed 32-bit handle. The value 0 is the null handle.
template <class Tag>
struct Handle {
    std::uint32_t value = 0;  // slot index in the low bits, generation above

    constexpr Handle() = default;
    constexpr explicit Handle(std::uint32_t v) : value(v) {}
    constexpr explicit operator bool() const { return value != 0; }
    friend constexpr bool operator==(Handle a, Handle b) { return a.value == b.value; }
    friend constexpr bool operator!=(Handle a, Handle b) { return a.value != b.value; }
    friend constexpr bool operator<(Handle a, Handle b) { return a.value < b.value; }
};

using Window = Handle<struct WindowTag>;        // a window
using PresSpace = Handle<struct PresSpaceTag>;  // a drawing surface
using Bitmap = Handle<struct BitmapTag>;        // a loaded bitmap
using Pointer = Handle<struct PointerTag>;      // a pointer (mouse cursor) shape
using AppHandle = Handle<struct AppTag>;        // result of initialize
using MsgQueue = Handle<struct QueueTag>;       // a thread's message queue
using Module = Handle<struct ModuleTag>;        // a resource module; null is the program's own

// Special window handles.
inline constexpr Window WINDOW_NULL{0};
inline constexpr Window WINDOW_DESKTOP{1};  // the desktop window, root of all windows
inline constexpr Window WINDOW_TOP{0xFFFFFFFEu};     // z-order place: above all siblings
inline constexpr Window WINDOW_BOTTOM{0xFFFFFFFDu};  // z-order place: below all siblings

// ---------------------------------------------------------------------------
// Messages and their parameters
// ---------------------------------------------------------------------------

// Message parameters and results are pointer-wide so that they can carry
// addresses; the message conventions use the low 32 bits, read as two 16-bit
// halves where a message says so.
using MParam = std::uintptr_t;
using MResult = std::uintptr_t;
using Message = std::uint32_t;

using WindowProc = MResult (*)(Window window, Message message, MParam param1, MParam param2);

constexpr std::uint16_t loUShort(MParam p) { return static_cast<std::uint16_t>(p & 0xFFFFu); }
constexpr std::uint16_t hiUShort(MParam p) { return static_cast<std::uint16_t>((p >> 16) & 0xFFFFu); }
constexpr std::int16_t loShort(MParam p) { return static_cast<std::int16_t>(p & 0xFFFFu); }
constexpr std::int16_t hiShort(MParam p) { return static_cast<std::int16_t>((p >> 16) & 0xFFFFu); }
// Builds a parameter from two 16-bit halves (high half zero-extended above 32 bits).
constexpr MParam makeParam(std::uint16_t lo, std::uint16_t hi) {
    return static_cast<MParam>(static_cast<std::uint32_t>(lo) | (static_cast<std::uint32_t>(hi) << 16));
}
constexpr MParam makeParam(std::int32_t lo, std::int32_t hi) {
    return makeParam(static_cast<std::uint16_t>(lo), static_cast<std::uint16_t>(hi));
}
// Builds a parameter holding a 16-bit value (an index, a count) in its low
// half, the high half zero; -1 (LIST_FIRST and the like) becomes 0xFFFF.
constexpr MParam lowParam(std::int32_t value) {
    return makeParam(static_cast<std::uint16_t>(value), std::uint16_t{0});
}
inline MParam paramFromPtr(const void* p) { return reinterpret_cast<MParam>(p); }
template <class T>
inline T* ptrFromParam(MParam p) { return reinterpret_cast<T*>(p); }
constexpr MParam paramFromWindow(Window w) { return static_cast<MParam>(w.value); }
constexpr Window windowFromParam(MParam p) { return Window{static_cast<std::uint32_t>(p)}; }

// Window messages.
inline constexpr Message MSG_NULL = 0x0000;
inline constexpr Message MSG_CREATE = 0x0001;          // p1: creation data; answer non-zero to refuse
inline constexpr Message MSG_DESTROY = 0x0002;         // before the children are destroyed
inline constexpr Message MSG_ENABLE = 0x0004;          // p1: new enabled state
inline constexpr Message MSG_SHOW = 0x0005;            // p1: new visibility
inline constexpr Message MSG_MOVE = 0x0006;            // position changed
inline constexpr Message MSG_SIZE = 0x0007;            // p1: old cx/cy, p2: new cx (low) / cy (high)
inline constexpr Message MSG_POSCHANGED = 0x0008;      // p1: WindowPos* (new), p2: POS_ flags
inline constexpr Message MSG_FOCUSCHANGE = 0x0009;     // p1: other window, p2 low: non-zero when receiving
inline constexpr Message MSG_ACTIVATE = 0x000A;        // p1: non-zero when activated
inline constexpr Message MSG_SETWINDOWTEXT = 0x000B;   // p2: const char* (sent by setWindowText)
inline constexpr Message MSG_QUERYWINDOWTEXT = 0x000C; // p1: size, p2: char* buffer; answer: copied
inline constexpr Message MSG_QUERYTEXTLENGTH = 0x000D; // answer: text length
inline constexpr Message MSG_CLOSE = 0x000E;           // user asked to close (system menu, backend)
inline constexpr Message MSG_QUIT = 0x000F;            // ends a message loop
inline constexpr Message MSG_PAINT = 0x0010;           // the window has an update region
inline constexpr Message MSG_TIMER = 0x0011;           // p1: timer id
inline constexpr Message MSG_COMMAND = 0x0020;         // p1 low: command id; p2 low: CMDSRC_, high: by pointer
inline constexpr Message MSG_SYSCOMMAND = 0x0021;      // p1 low: SC_ command
inline constexpr Message MSG_CONTROL = 0x0030;         // p1: id (low) / code (high); p2: per code
inline constexpr Message MSG_INITDIALOG = 0x0031;      // p1: focus window, p2: creation parameters
inline constexpr Message MSG_QUERYDLGCODE = 0x0032;    // answer: DLGC_ flags of a control
inline constexpr Message MSG_DRAWITEM = 0x0033;        // p1: id (low); p2: OwnerItem*
inline constexpr Message MSG_MEASUREITEM = 0x0034;     // p1: id (low); p2 low: item; answer: height lo, width hi
inline constexpr Message MSG_PRESPARAMCHANGED = 0x0035;// p1: PRES_ type
inline constexpr Message MSG_QUERYCONVERTPOS = 0x0036; // p1: Rect* cursor rectangle; answer QCP_
inline constexpr Message MSG_HSCROLL = 0x0037;         // from a scroll bar: p1 low id; p2 lo pos, hi SB_ cmd
inline constexpr Message MSG_VSCROLL = 0x0038;         // from a scroll bar: p1 low id; p2 lo pos, hi SB_ cmd
inline constexpr Message MSG_MENUSELECT = 0x0039;      // a menu item was highlighted: p1 low id
inline constexpr Message MSG_MENUEND = 0x003A;         // a pop-up menu closed
inline constexpr Message MSG_QUERYCONTEXTPOS = 0x003B; // p1: Point* (window coordinates); answer non-zero when set

inline constexpr Message MSG_MOUSEFIRST = 0x0070;
inline constexpr Message MSG_MOUSEMOVE = 0x0070;       // p1: x (low) / y (high) signed; p2 high: KC_ flags
inline constexpr Message MSG_BUTTON1DOWN = 0x0071;
inline constexpr Message MSG_BUTTON1UP = 0x0072;
inline constexpr Message MSG_BUTTON1DBLCLK = 0x0073;
inline constexpr Message MSG_BUTTON2DOWN = 0x0074;
inline constexpr Message MSG_BUTTON2UP = 0x0075;
inline constexpr Message MSG_BUTTON2DBLCLK = 0x0076;
inline constexpr Message MSG_BUTTON3DOWN = 0x0077;
inline constexpr Message MSG_BUTTON3UP = 0x0078;
inline constexpr Message MSG_BUTTON3DBLCLK = 0x0079;
inline constexpr Message MSG_MOUSEWHEEL = 0x007A;      // p1: position; p2 low: signed notches (positive: away from user)
inline constexpr Message MSG_MOUSELAST = 0x007A;
inline constexpr Message MSG_CHAR = 0x007B;            // p1 low: CHAR_ flags; p2 low: character, high: KEY_ code

// Gesture messages: p1 holds the pointer position like the mouse messages.
// Button 2 pressed and moved beyond the drag threshold begins a drag
// (MSG_BEGINDRAG to the window under the pointer at the press); its release
// ends it (MSG_ENDDRAG to the capture holder, or the window under the
// pointer). A button 2 click without movement, or Shift+F10 and the menu key
// on the keyboard, asks for a context menu (MSG_CONTEXTMENU). From the
// keyboard it goes to the focus window with p2 = 1, at the point the window
// names when asked with MSG_QUERYCONTEXTPOS (a list box: the right end of
// its cursor row, which it scrolls into view; with no rows the first empty
// row), else at 0,0; queryMsgPos then gives that point on the desktop, so
// a menu opened there appears beside what it acts on. Button 1 pressed and
// moved beyond the drag threshold begins a selection gesture
// (MSG_BEGINSELECT), its release ends it (MSG_ENDSELECT).
inline constexpr Message MSG_BEGINDRAG = 0x0080;
inline constexpr Message MSG_ENDDRAG = 0x0081;
inline constexpr Message MSG_CONTEXTMENU = 0x0082;     // p2: 1 when from the keyboard
inline constexpr Message MSG_BEGINSELECT = 0x0083;
inline constexpr Message MSG_ENDSELECT = 0x0084;

inline constexpr Message MSG_USER = 0x1000;  // first application-defined message

// MSG_CHAR flags (low half of param1).
inline constexpr std::uint16_t CHAR_CHAR = 0x0001;        // p2 low holds a character
inline constexpr std::uint16_t CHAR_VIRTUALKEY = 0x0002;  // p2 high holds a KEY_ code
inline constexpr std::uint16_t CHAR_KEYUP = 0x0040;
inline constexpr std::uint16_t CHAR_REPEAT = 0x0080;      // auto-repeat of a held key
inline constexpr std::uint16_t CHAR_SHIFT = 0x0008;
inline constexpr std::uint16_t CHAR_CTRL = 0x0010;
inline constexpr std::uint16_t CHAR_ALT = 0x0020;

// Virtual keys (high half of param2 of MSG_CHAR; getKeyState).
inline constexpr int KEY_BUTTON1 = 0x01;
inline constexpr int KEY_BUTTON2 = 0x02;
inline constexpr int KEY_BUTTON3 = 0x03;
inline constexpr int KEY_BACKSPACE = 0x05;
inline constexpr int KEY_TAB = 0x06;
inline constexpr int KEY_BACKTAB = 0x07;
inline constexpr int KEY_NEWLINE = 0x08;  // the main Enter key
inline constexpr int KEY_ENTER = 0x08;
inline constexpr int KEY_SHIFT = 0x09;
inline constexpr int KEY_CTRL = 0x0A;
inline constexpr int KEY_ALT = 0x0B;
inline constexpr int KEY_ESC = 0x0F;
inline constexpr int KEY_SPACE = 0x10;
inline constexpr int KEY_PAGEUP = 0x11;
inline constexpr int KEY_PAGEDOWN = 0x12;
inline constexpr int KEY_END = 0x13;
inline constexpr int KEY_HOME = 0x14;
inline constexpr int KEY_LEFT = 0x15;
inline constexpr int KEY_UP = 0x16;
inline constexpr int KEY_RIGHT = 0x17;
inline constexpr int KEY_DOWN = 0x18;
inline constexpr int KEY_INSERT = 0x1A;
inline constexpr int KEY_DELETE = 0x1B;
inline constexpr int KEY_MENU = 0x1C;  // the context-menu key
inline constexpr int KEY_F1 = 0x20;    // KEY_F1 + n - 1 is Fn, up to F12
inline constexpr int KEY_F10 = 0x29;
inline constexpr int KEY_F12 = 0x2B;

// Down bit of getKeyState.
inline constexpr std::int16_t KEYSTATE_DOWN = static_cast<std::int16_t>(0x8000);

// Keyboard-state flags in the high half of param2 of mouse messages.
inline constexpr std::uint16_t KC_SHIFT = 0x0008;
inline constexpr std::uint16_t KC_CTRL = 0x0010;
inline constexpr std::uint16_t KC_ALT = 0x0020;

// ---------------------------------------------------------------------------
// Geometry
// ---------------------------------------------------------------------------

struct Point {
    std::int32_t x = 0;  // horizontal, growing right
    std::int32_t y = 0;  // vertical, growing up
};

struct Rect {
    std::int32_t left = 0;    // first column inside
    std::int32_t bottom = 0;  // first row inside
    std::int32_t right = 0;   // first column outside
    std::int32_t top = 0;     // first row outside
};

struct WindowPos {
    std::uint32_t flags = 0;   // POS_ flags of the change (MSG_POSCHANGED) or 0
    std::int32_t x = 0;        // left edge in the parent
    std::int32_t y = 0;        // bottom edge in the parent
    std::int32_t cx = 0;       // width
    std::int32_t cy = 0;       // height
    Window insertBehind;       // z-order place
    Window window;             // the window described
};

// Window positions and sizes stay within -COORD_LIMIT..COORD_LIMIT:
// createWindow and setWindowPos clamp what they are given, so a window's
// edges, and the offsets of its ancestors added up, stay far inside 32 bits.
// Code that computes positions from values it was handed computes them in
// 64 bits and clamps the result with clampCoord.
inline constexpr std::int32_t COORD_LIMIT = 0x7FFFFF;
constexpr std::int32_t clampCoord(std::int64_t value) {
    return value < -COORD_LIMIT ? -COORD_LIMIT : value > COORD_LIMIT ? COORD_LIMIT : static_cast<std::int32_t>(value);
}

// setWindowPos flags.
inline constexpr std::uint32_t POS_SIZE = 0x0001;
inline constexpr std::uint32_t POS_MOVE = 0x0002;
inline constexpr std::uint32_t POS_ZORDER = 0x0004;
inline constexpr std::uint32_t POS_SHOW = 0x0008;
inline constexpr std::uint32_t POS_HIDE = 0x0010;
inline constexpr std::uint32_t POS_ACTIVATE = 0x0080;
inline constexpr std::uint32_t POS_MAXIMIZE = 0x0800;
inline constexpr std::uint32_t POS_RESTORE = 0x1000;

// queryWindow relations.
inline constexpr int REL_NEXT = 0;        // next sibling below in z-order
inline constexpr int REL_PREV = 1;        // previous sibling above in z-order
inline constexpr int REL_TOP = 2;         // topmost child (first child)
inline constexpr int REL_BOTTOM = 3;      // bottommost child (last child)
inline constexpr int REL_OWNER = 4;
inline constexpr int REL_PARENT = 5;
inline constexpr int REL_FIRSTCHILD = REL_TOP;
inline constexpr int REL_LASTCHILD = REL_BOTTOM;

// ---------------------------------------------------------------------------
// Styles
// ---------------------------------------------------------------------------

// Window styles: high 16 bits of the style word.
inline constexpr std::uint32_t STYLE_VISIBLE = 0x80000000u;
inline constexpr std::uint32_t STYLE_DISABLED = 0x40000000u;
inline constexpr std::uint32_t STYLE_CLIPCHILDREN = 0x20000000u;
inline constexpr std::uint32_t STYLE_CLIPSIBLINGS = 0x10000000u;
inline constexpr std::uint32_t STYLE_SAVEBITS = 0x08000000u;
inline constexpr std::uint32_t STYLE_MAXIMIZED = 0x00800000u;
inline constexpr std::uint32_t STYLE_GROUP = 0x00010000u;
inline constexpr std::uint32_t STYLE_TABSTOP = 0x00020000u;

// Class styles (registerClass).
inline constexpr std::uint32_t CLASSSTYLE_SIZEREDRAW = 0x0004;   // repaint whole window on size
inline constexpr std::uint32_t CLASSSTYLE_SYNCPAINT = 0x0008;
inline constexpr std::uint32_t CLASSSTYLE_CLIPCHILDREN = 0x0020; // painting excludes children
inline constexpr std::uint32_t CLASSSTYLE_CLIPSIBLINGS = 0x0040;
inline constexpr std::uint32_t CLASSSTYLE_SAVEBITS = 0x0080;

// List-box styles: low 11 bits of the style word.
inline constexpr std::uint32_t LISTSTYLE_MULTIPLESEL = 0x0001;
inline constexpr std::uint32_t LISTSTYLE_OWNERDRAW = 0x0002;
// A list box always keeps exactly the size it is given, and its rows start
// 2 pixels below its top edge either way. Without this style it shows whole
// rows only: a partly visible last row is left blank (and a click there
// selects nothing), unless not even one row fits. With it the partly visible
// row is drawn and can be clicked. The top index is kept so that the last
// item shows whole in both cases.
inline constexpr std::uint32_t LISTSTYLE_NOADJUSTPOS = 0x0004;
inline constexpr std::uint32_t LISTSTYLE_HORZSCROLL = 0x0008;
inline constexpr std::uint32_t LISTSTYLE_EXTENDEDSEL = 0x0010;

// Push-button styles (low 16 bits).
inline constexpr std::uint32_t BUTTONSTYLE_PUSHBUTTON = 0x0000;
inline constexpr std::uint32_t BUTTONSTYLE_DEFAULT = 0x0400;  // pressed by Enter in a dialog
inline constexpr std::uint32_t BUTTONSTYLE_NOPOINTERFOCUS = 0x0800;

// Static styles (low 16 bits): kind plus text alignment (TEXT_ flags).
inline constexpr std::uint32_t STATICSTYLE_TEXT = 0x0001;
inline constexpr std::uint32_t STATICSTYLE_GROUPBOX = 0x0002;

// Entry-field styles (low 16 bits).
inline constexpr std::uint32_t ENTRYSTYLE_LEFT = 0x0000;
inline constexpr std::uint32_t ENTRYSTYLE_AUTOSCROLL = 0x0001;  // scrolls horizontally as the user types
inline constexpr std::uint32_t ENTRYSTYLE_MARGIN = 0x0002;      // drawn with a margin and border
inline constexpr std::uint32_t ENTRYSTYLE_READONLY = 0x0004;

// Frame creation flags of a dialog (DialogTemplate::frameFlags).
inline constexpr std::uint32_t FRAME_TITLEBAR = 0x0001;
inline constexpr std::uint32_t FRAME_SYSMENU = 0x0002;
inline constexpr std::uint32_t FRAME_MINBUTTON = 0x0004;
inline constexpr std::uint32_t FRAME_MAXBUTTON = 0x0008;
inline constexpr std::uint32_t FRAME_SIZEBORDER = 0x0010;  // sizing border
inline constexpr std::uint32_t FRAME_DLGBORDER = 0x0020;   // fixed dialog border

// ---------------------------------------------------------------------------
// Predefined window classes
// ---------------------------------------------------------------------------

inline constexpr const char* CLASS_LISTBOX = "ListBox";
inline constexpr const char* CLASS_SCROLLBAR = "ScrollBar";
inline constexpr const char* CLASS_BUTTON = "Button";
inline constexpr const char* CLASS_STATIC = "Static";
inline constexpr const char* CLASS_ENTRYFIELD = "EntryFld";
inline constexpr const char* CLASS_FRAME = "Frame";
inline constexpr const char* CLASS_MENU = "Menu";
inline constexpr const char* CLASS_DESKTOP = "Desktop";

// ---------------------------------------------------------------------------
// Window data
// ---------------------------------------------------------------------------

// Window data is a row of pointer-wide slots addressed by byte offset in
// units of 4 (offset 0 is the first slot, offset 4 the second, ...).
inline constexpr int WORD_USER = 0;     // the first slot, free for the application
inline constexpr int WORD_ID = -1;      // queryWindowUShort: window id
inline constexpr int WORD_STYLE = -2;   // queryWindowULong: style word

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
    std::uint32_t attribute = 0;
    std::uint32_t stateOld = 0; // selection state before this drawing
    std::uint32_t attributeOld = 0;
    Rect itemRect;              // the item's rectangle in the list box
    std::int32_t itemIndex = 0; // item index
    std::uintptr_t itemHandle = 0; // the item's handle
};

// MSG_QUERYCONVERTPOS answers.
inline constexpr MResult QCP_CONVERT = 1;
inline constexpr MResult QCP_NOCONVERT = 0;

// ---------------------------------------------------------------------------
// Scroll bar
// ---------------------------------------------------------------------------

inline constexpr std::uint32_t SCROLLSTYLE_VERT = 0x0000;
inline constexpr std::uint32_t SCROLLSTYLE_HORZ = 0x0001;

inline constexpr Message SCROLL_SETRANGE = 0x01A0;   // p1: first (low) / last (high), p2 low: visible
inline constexpr Message SCROLL_SETPOS = 0x01A1;     // p1 low: position
inline constexpr Message SCROLL_QUERYPOS = 0x01A2;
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
    std::int32_t cyGrid = 0;
    std::int32_t cxKeyboard = 0;   // arrow-key step, horizontal
    std::int32_t cyKeyboard = 0;   // arrow-key step, vertical
    Rect rclTrack;                 // in: start rectangle; out: final rectangle
    Rect rclBoundary;              // limit for TRACK_ALLINBOUNDARY
    Point ptlMinTrackSize;         // smallest size
    Point ptlMaxTrackSize;         // largest size
    std::uint32_t fs = 0;          // TRACK_ flags
};
inline constexpr std::uint32_t TRACK_LEFT = 0x0001;
inline constexpr std::uint32_t TRACK_TOP = 0x0002;
inline constexpr std::uint32_t TRACK_RIGHT = 0x0004;
inline constexpr std::uint32_t TRACK_BOTTOM = 0x0008;
inline constexpr std::uint32_t TRACK_MOVE = 0x000F;          // all four edges together
inline constexpr std::uint32_t TRACK_ALLINBOUNDARY = 0x0040; // keep the whole rectangle inside
inline constexpr std::uint32_t TRACK_SETPOINTERPOS = 0x0080; // place the pointer first, keys move it

// ---------------------------------------------------------------------------
// Presentation parameters
// ---------------------------------------------------------------------------

inline constexpr std::uint32_t PRES_FOREGROUNDCOLOR = 1;      // 4-byte RGB
inline constexpr std::uint32_t PRES_BACKGROUNDCOLOR = 3;      // 4-byte RGB
inline constexpr std::uint32_t PRES_HILITEFOREGROUNDCOLOR = 5;
inline constexpr std::uint32_t PRES_HILITEBACKGROUNDCOLOR = 7;
inline constexpr std::uint32_t PRES_BORDERCOLOR = 13;
inline constexpr std::uint32_t PRES_FONTNAMESIZE = 15;        // zero-terminated font text, "8.Helv"

// queryPresParam options.
inline constexpr std::uint32_t QPF_NOINHERIT = 0x0001;  // the window's own value only

// A presentation parameter given at creation; a list ends with type 0.
struct PresParamInit {
    std::uint32_t type = 0;        // PRES_ type, 0 ends the list
    std::uint32_t color = 0;       // RGB value for colour types
    const char* text = nullptr;    // font text for PRES_FONTNAMESIZE
};

// ---------------------------------------------------------------------------
// System values and colours
// ---------------------------------------------------------------------------

inline constexpr int SYS_CXSCREEN = 1;
inline constexpr int SYS_CYSCREEN = 2;
inline constexpr int SYS_CXVSCROLL = 3;        // width of a vertical scroll bar
inline constexpr int SYS_CYHSCROLL = 4;        // height of a horizontal scroll bar
inline constexpr int SYS_CXSIZEBORDER = 5;     // sizing border thickness
inline constexpr int SYS_CYSIZEBORDER = 6;
inline constexpr int SYS_CXDLGFRAME = 7;       // fixed dialog border thickness
inline constexpr int SYS_CYDLGFRAME = 8;
inline constexpr int SYS_CYTITLEBAR = 9;
inline constexpr int SYS_CYMENU = 10;          // height of one menu line
inline constexpr int SYS_SCROLLRATE = 11;      // ms between repeated scroll steps
inline constexpr int SYS_FIRSTSCROLLRATE = 12; // ms before repeating starts
inline constexpr int SYS_CXDRAGTHRESHOLD = 13;
inline constexpr int SYS_CYDRAGTHRESHOLD = 14;
inline constexpr int SYS_DBLCLKTIME = 15;      // ms
inline constexpr int SYS_CXDBLCLK = 16;        // allowed movement between clicks
inline constexpr int SYS_CYDBLCLK = 17;
inline constexpr int SYS_CXPOINTER = 18;       // pointer image size
inline constexpr int SYS_CYPOINTER = 19;
inline constexpr int SYS_CURSORRATE = 20;      // caret blink, ms
inline constexpr int SYS_CXBORDER = 21;        // thin border
inline constexpr int SYS_CYBORDER = 22;
inline constexpr int SYS_CXMINMAXBUTTON = 23;
inline constexpr int SYS_CYMINMAXBUTTON = 24;
inline constexpr int SYS_KEYREPEATDELAY = 25;
inline constexpr int SYS_KEYREPEATRATE = 26;
inline constexpr int SYS_LAST = 26;

inline constexpr int SYSCOLOR_WINDOW = -1;            // window background
inline constexpr int SYSCOLOR_WINDOWTEXT = -2;
inline constexpr int SYSCOLOR_WINDOWFRAME = -3;
inline constexpr int SYSCOLOR_HILITEBACKGROUND = -4;
inline constexpr int SYSCOLOR_HILITEFOREGROUND = -5;
inline constexpr int SYSCOLOR_DIALOGBACKGROUND = -6;
inline constexpr int SYSCOLOR_BUTTONLIGHT = -7;
inline constexpr int SYSCOLOR_BUTTONMIDDLE = -8;
inline constexpr int SYSCOLOR_BUTTONDARK = -9;
inline constexpr int SYSCOLOR_BUTTONDEFAULT = -10;
inline constexpr int SYSCOLOR_ACTIVETITLE = -11;
inline constexpr int SYSCOLOR_ACTIVETITLETEXT = -12;
inline constexpr int SYSCOLOR_INACTIVETITLE = -13;
inline constexpr int SYSCOLOR_INACTIVETITLETEXT = -14;
inline constexpr int SYSCOLOR_MENU = -15;
inline constexpr int SYSCOLOR_MENUTEXT = -16;
inline constexpr int SYSCOLOR_MENUHILITE = -17;
inline constexpr int SYSCOLOR_MENUHILITEBGND = -18;
inline constexpr int SYSCOLOR_MENUDISABLEDTEXT = -19;
inline constexpr int SYSCOLOR_BACKGROUND = -20;       // the desktop
inline constexpr int SYSCOLOR_SCROLLBAR = -21;
inline constexpr int SYSCOLOR_ENTRYFIELD = -22;
inline constexpr int SYSCOLOR_DISABLEDTEXT = -23;
inline constexpr int SYSCOLOR_LAST = -23;

// ---------------------------------------------------------------------------
// Painting
// ---------------------------------------------------------------------------

// A colour argument is an index into the surface's logical colour table
// (0..15 are the standard colours below, createLogColorTable adds more), a
// named colour below, or a SYSCOLOR_ value.
using Color = std::int32_t;
inline constexpr Color COLOR_DEFAULT = -1000;  // the surface's current/default colour
inline constexpr Color COLOR_WHITE = -1001;
inline constexpr Color COLOR_BLACK = -1002;
inline constexpr Color COLOR_BACKGROUND = 0;   // white
inline constexpr Color COLOR_BLUE = 1;
inline constexpr Color COLOR_RED = 2;
inline constexpr Color COLOR_PINK = 3;
inline constexpr Color COLOR_GREEN = 4;
inline constexpr Color COLOR_CYAN = 5;
inline constexpr Color COLOR_YELLOW = 6;
inline constexpr Color COLOR_NEUTRAL = 7;      // black
inline constexpr Color COLOR_DARKGRAY = 8;
inline constexpr Color COLOR_DARKBLUE = 9;
inline constexpr Color COLOR_DARKRED = 10;
inline constexpr Color COLOR_DARKPINK = 11;
inline constexpr Color COLOR_DARKGREEN = 12;
inline constexpr Color COLOR_DARKCYAN = 13;
inline constexpr Color COLOR_BROWN = 14;
inline constexpr Color COLOR_PALEGRAY = 15;

// createLogColorTable.
inline constexpr std::uint32_t LCOL_RESET = 0x0001;   // option: drop added entries first
inline constexpr std::uint32_t LCOLF_CONSECRGB = 2;   // format: consecutive 32-bit RGB values
// queryColorData: out[0] format, out[1] lowest index (0), out[2] highest index, out[3] entries.
inline constexpr int QCD_FORMAT = 0;
inline constexpr int QCD_LOINDEX = 1;
inline constexpr int QCD_HIINDEX = 2;
inline constexpr int QCD_COUNT = 3;

// drawText flags.
inline constexpr std::uint32_t TEXT_LEFT = 0x0000;
inline constexpr std::uint32_t TEXT_CENTER = 0x0100;
inline constexpr std::uint32_t TEXT_RIGHT = 0x0200;
inline constexpr std::uint32_t TEXT_TOP = 0x0000;
inline constexpr std::uint32_t TEXT_VCENTER = 0x0400;
inline constexpr std::uint32_t TEXT_BOTTOM = 0x0800;
inline constexpr std::uint32_t TEXT_HALFTONE = 0x1000;
inline constexpr std::uint32_t TEXT_MNEMONIC = 0x2000;    // "~" underlines the next character
inline constexpr std::uint32_t TEXT_WORDBREAK = 0x4000;
inline constexpr std::uint32_t TEXT_ERASERECT = 0x8000;   // fill the rectangle with the background first
inline constexpr std::uint32_t TEXT_QUERYEXTENT = 0x0002; // measure into the rectangle, draw nothing
inline constexpr std::uint32_t TEXT_TEXTATTRS = 0x0040;   // use the surface's current colour

// queryTextBox points.
inline constexpr int TXTBOX_TOPLEFT = 0;
inline constexpr int TXTBOX_BOTTOMLEFT = 1;
inline constexpr int TXTBOX_TOPRIGHT = 2;
inline constexpr int TXTBOX_BOTTOMRIGHT = 3;
inline constexpr int TXTBOX_CONCAT = 4;  // where the next text would start
inline constexpr int TXTBOX_COUNT = 5;

// drawBorder flags.
inline constexpr std::uint32_t BORDER_DEFAULT = 0x0000;
inline constexpr std::uint32_t BORDER_INTERIOR = 0x0001;  // fill the interior too

// drawBitmap modes.
inline constexpr std::uint32_t DRAW_NORMAL = 0x0000;
inline constexpr std::uint32_t DRAW_STRETCH = 0x0004;     // stretch to the destination rectangle

struct BitmapInfo {
    std::uint32_t width = 0;    // pixels
    std::uint32_t height = 0;   // pixels
    std::uint16_t planes = 1;   // always 1
    std::uint16_t bitCount = 0; // bits per pixel of the source image
};

// System pointers.
inline constexpr int POINTER_ARROW = 1;
inline constexpr int POINTER_TEXT = 2;     // I-beam
inline constexpr int POINTER_WAIT = 3;
inline constexpr int POINTER_SIZE = 4;     // four-way arrow
inline constexpr int POINTER_MOVE = 5;
inline constexpr int POINTER_SIZENWSE = 6;
inline constexpr int POINTER_SIZENESW = 7;
inline constexpr int POINTER_SIZEWE = 8;   // horizontal double arrow
inline constexpr int POINTER_SIZENS = 9;   // vertical double arrow

// ---------------------------------------------------------------------------
// Resources
// ---------------------------------------------------------------------------

// An image in readable text form: a palette and one text row per pixel row,
// the top row first. The palette is a list of entries "C=RRGGBB" separated
// by blanks, with C the character used in the rows; "C=none" marks a
// transparent character.
struct ImageText {
    std::int32_t width = 0;              // pixels in every row
    std::int32_t height = 0;             // number of rows
    const char* palette = nullptr;       // "C=RRGGBB ..." entries
    const char* const* rows = nullptr;   // height rows of width characters, top first
};

struct BitmapResource {
    std::uint16_t id = 0;    // resource id
    std::uint16_t bitCount = 4; // nominal colour depth reported by queryBitmapInfo
    ImageText image;         // the picture
};

struct PointerResource {
    std::uint16_t id = 0;      // resource id
    ImageText small;           // 32 x 32 image
    Point smallHotSpot;        // hot spot in the small image (from its lower-left corner)
    ImageText large;           // 40 x 40 image for desktops of 1024 x 768 and more
    Point largeHotSpot;        // hot spot in the large image
};

// Kinds of dialog items.
enum class DialogItemKind : std::uint16_t {
    PushButton,
    StaticText,
    GroupBox,
    EntryField,
    ListBox,
    Custom,  // window of a registered class named in DialogItem::className
};

struct DialogItem {
    DialogItemKind kind = DialogItemKind::StaticText; // what to create
    std::uint16_t id = 0;                  // window id
    const char* text = "";                 // window text ("~" marks a mnemonic)
    std::int16_t x = 0, y = 0;             // lower-left corner in dialog units
    std::int16_t cx = 0, cy = 0;           // size in dialog units
    std::uint32_t style = 0;               // window styles | control styles
    const PresParamInit* presParams = nullptr; // list ending with type 0, or null
    const char* className = nullptr;       // for DialogItemKind::Custom
};

struct DialogTemplate {
    std::uint16_t id = 0;                  // resource id
    std::uint16_t codePage = 437;          // code page of the texts
    const char* title = "";                // title-bar text
    std::int16_t x = 0, y = 0;             // position on the desktop in dialog units
    std::int16_t cx = 0, cy = 0;           // size in dialog units
    std::uint32_t style = 0;               // window styles of the dialog
    std::uint32_t frameFlags = 0;          // FRAME_ flags
    const DialogItem* items = nullptr;     // the children, in template (tab) order
    std::int32_t itemCount = 0;
};

struct MenuItemTemplate {
    std::uint16_t id = 0;                  // command id
    const char* text = "";                 // item text ("~" marks a mnemonic)
    std::uint16_t attributes = 0;          // MENUATTR_ flags at load
};

struct MenuTemplate {
    std::uint16_t id = 0;                  // resource id
    const MenuItemTemplate* items = nullptr;
    std::int32_t itemCount = 0;
};

// All resources of one module. Tables may be null with a count of 0.
struct ResourceTable {
    const DialogTemplate* dialogs = nullptr;
    std::int32_t dialogCount = 0;
    const MenuTemplate* menus = nullptr;
    std::int32_t menuCount = 0;
    const BitmapResource* bitmaps = nullptr;
    std::int32_t bitmapCount = 0;
    const PointerResource* pointers = nullptr;
    std::int32_t pointerCount = 0;
};

// Adds a table to a module's resources (module 0: the program's own). Later
// tables are searched after earlier ones; several tables may serve a module,
// so a library can bring resources of its own.
void registerResources(Module module, const ResourceTable& table);

// Registers a program's resources for module 0 at static initialisation.
struct ResourceRegistration {
    explicit ResourceRegistration(const ResourceTable& table) { registerResources(Module{}, table); }
};

// ---------------------------------------------------------------------------
// Functions
// ---------------------------------------------------------------------------

// Start and end. initialize() answers a null handle when VIREO_DESKTOP is
// not WIDTHxHEIGHT (64 to 8192 each) and ends the process with status 2
// when VIREO_SCRIPT cannot be played; the last terminate() ends it with
// status 2 when the dump of VIREO_DUMP_ON_EXIT could not be written or the
// program ended before its script did (each said in one line on stderr).
AppHandle initialize(std::uint32_t options);
bool terminate(AppHandle app);
MsgQueue createMsgQueue(AppHandle app, std::int32_t size);
bool destroyMsgQueue(MsgQueue queue);
AppHandle queryAppHandle(Window window);

// Window classes and windows.
bool registerClass(AppHandle app, const char* className, WindowProc proc, std::uint32_t classStyle,
                   std::uint32_t dataBytes);
Window createWindow(Window parent, const char* className, const char* text, std::uint32_t style,
                    std::int32_t x, std::int32_t y, std::int32_t cx, std::int32_t cy, Window owner,
                    Window insertBehind, std::uint16_t id, void* createData,
                    const PresParamInit* presParams);
bool destroyWindow(Window window);
bool isWindow(Window window);
// Hands a window's record (a control's instance data) to the window system,
// to be freed with the window: `release(record)` runs once the window is
// destroyed and no window procedure runs any more anywhere, that is when the
// outermost sendMessage or dispatchMessage returns, when destroyWindow
// returns if it was called outside every procedure, and at terminate at the
// latest. A record read by a handler still on the stack therefore never
// dangles, whoever destroyed its window meanwhile. The rule for handlers:
// register the record where it is made (MSG_CREATE) and free nothing in
// MSG_DESTROY; after any call that may run code of others (a notification
// to the owner, a message to a child, setWindowPos, setFocus) check
// isWindow with the saved handle before going on, because a destroyed
// window's handle is dead at once. `release` only frees memory and sends
// no messages. Records are released the last registered first; registering
// a record twice keeps one registration. False for a bad window, a null
// record or a null function: the caller still owns the record then.
bool releaseWithWindow(Window window, void* record, void (*release)(void* record));
WindowProc subclassWindow(Window window, WindowProc proc);
MResult defaultWindowProc(Window window, Message message, MParam param1, MParam param2);
Window windowFromId(Window parent, std::uint16_t id);
// The innermost visible window at a point given in `parent`'s coordinates,
// searching parent's descendants by z-order; parent itself if none.
Window windowFromPoint(Window parent, Point point, bool children = true);
Window queryWindow(Window window, int relation);
std::int32_t queryClassName(Window window, std::int32_t size, char* buffer);
void* queryWindowPtr(Window window, int offset);
bool setWindowPtr(Window window, int offset, void* value);
std::uint32_t queryWindowULong(Window window, int index);
std::uint16_t queryWindowUShort(Window window, int index);
bool setWindowULong(Window window, int index, std::uint32_t value);
bool setWindowUShort(Window window, int index, std::uint16_t value);
bool isWindowVisible(Window window);
bool isWindowEnabled(Window window);
bool enableWindow(Window window, bool enable);
bool showWindow(Window window, bool show);
bool enableWindowUpdate(Window window, bool enable);
bool isWindowUpdateEnabled(Window window);
bool invalidateRect(Window window, const Rect* rect, bool includeChildren);
bool updateWindow(Window window);  // paint now what is invalid
std::int32_t queryWindowText(Window window, std::int32_t size, char* buffer);
std::int32_t queryWindowTextLength(Window window);
bool setWindowText(Window window, const char* text);
bool setFocus(Window window);
Window queryFocus();
Window queryActiveWindow();
bool setActiveWindow(Window window);

// Geometry.
bool queryWindowPos(Window window, WindowPos* pos);
bool setWindowPos(Window window, Window insertBehind, std::int32_t x, std::int32_t y, std::int32_t cx,
                  std::int32_t cy, std::uint32_t flags);
bool queryWindowRect(Window window, Rect* rect);
bool mapWindowPoints(Window from, Window to, Point* points, std::int32_t count);
bool mapWindowRect(Window from, Window to, Rect* rect);
std::int32_t querySysValue(int id);
std::int32_t querySysValue(Window desktop, int id);
std::uint32_t querySysColor(int id);  // RGB

// Messages.
MResult sendMessage(Window window, Message message, MParam param1, MParam param2);
bool postMessage(Window window, Message message, MParam param1, MParam param2);

struct QueueMessage {
    Window window;        // target (null for a thread message)
    Message message = 0;  // message number
    MParam param1 = 0;    // first parameter
    MParam param2 = 0;    // second parameter
    std::uint32_t time = 0;  // clock in ms when queued
    Point pointer;        // pointer position on the desktop when queued
};
// Waits for the next message (input, posted, timer, paint). Returns false
// for MSG_QUIT. On the headless backend, waiting with nothing to come runs
// the automation idle hook, or fails loudly when there is none.
bool getMessage(QueueMessage* message);
bool peekMessage(QueueMessage* message, bool remove);
MResult dispatchMessage(const QueueMessage& message);
void postQuitMessage(std::int32_t code);
bool queryMsgPos(Point* point);     // pointer position of the current message, desktop coordinates
std::uint32_t queryMsgTime();
bool queryPointerPos(Point* point); // current pointer position, desktop coordinates
bool setPointerPos(Point point);

// Timers.
std::uint32_t startTimer(Window window, std::uint32_t id, std::uint32_t milliseconds);
bool stopTimer(Window window, std::uint32_t id);
std::uint64_t queryTime();  // milliseconds of the window system's clock

// Input.
bool setCapture(Window window);  // null releases
Window queryCapture();
std::int16_t getKeyState(int virtualKey);

// Presentation parameters.
bool setPresParam(Window window, std::uint32_t type, std::uint32_t size, const void* value);
std::uint32_t queryPresParam(Window window, std::uint32_t type, std::uint32_t options, std::uint32_t size,
                             void* buffer);
bool removePresParam(Window window, std::uint32_t type);

// Painting.
PresSpace beginPaint(Window window, Rect* updateRect);
bool endPaint(PresSpace ps);
PresSpace getPS(Window window);
bool releasePS(PresSpace ps);
bool fillRect(PresSpace ps, const Rect& rect, Color color);
// Draws one line of text in `rect`, clipped to it, and answers the number of
// bytes of `text` used (length < 0: up to the terminating zero). The line
// ends at a line break or, with TEXT_WORDBREAK, after the last word that
// fits; the count then reaches the start of the next line, so a paragraph is
// drawn by calling again with the rest in a lower rectangle. With
// TEXT_QUERYEXTENT nothing is drawn and `rect` receives the line's extent,
// as high as the font's ascent plus descent (the height queryTextBox gives).
std::int32_t drawText(PresSpace ps, std::int32_t length, const char* text, Rect* rect, Color foreground,
                      Color background, std::uint32_t flags);
// The corners of a text's box relative to the start of its baseline (y up):
// top-left (0, ascent), bottom-left (0, -descent), top-right, bottom-right,
// and TXTBOX_CONCAT (width, 0). `count` points from TXTBOX_TOPLEFT on.
bool queryTextBox(PresSpace ps, std::int32_t length, const char* text, std::int32_t count, Point* points);
bool moveTo(PresSpace ps, Point point);
bool lineTo(PresSpace ps, Point point);
bool setColor(PresSpace ps, Color color);
bool drawBorder(PresSpace ps, const Rect& rect, std::int32_t cx, std::int32_t cy, Color border,
                Color interior, std::uint32_t flags);
bool createLogColorTable(PresSpace ps, std::uint32_t options, std::uint32_t format, std::int32_t start,
                         std::int32_t count, const std::int32_t* data);
bool queryColorData(PresSpace ps, std::int32_t count, std::int32_t* data);
std::uint32_t queryRGBColor(PresSpace ps, Color color);
// Font texts are "N.Face [Bold] [Italic]": N points at a fixed 96 DPI; Helv
// and Helvetica name the installed Helvetica-metric sans. An empty,
// malformed or unusable text gives the default font, 9-point Helv.
bool setFont(PresSpace ps, const char* fontText);  // use another font on this surface
Bitmap loadBitmap(PresSpace ps, Module module, std::uint16_t id, std::int32_t cx, std::int32_t cy);
bool deleteBitmap(Bitmap bitmap);
bool queryBitmapInfo(Bitmap bitmap, BitmapInfo* info);
// Draws the part `source` of the bitmap (null: all of it) with its lower-left
// corner at `dest` (or stretched into dest..dest+size with DRAW_STRETCH,
// `destSize` then holds the size).
bool drawBitmap(PresSpace ps, Bitmap bitmap, const Rect* source, Point dest, Color foreground,
                Color background, std::uint32_t mode, const Point* destSize = nullptr);

// Pointers and sound.
Pointer querySysPointer(int id);
Pointer querySysPointer(Window desktop, int id, bool copy);
Pointer loadPointer(Module module, std::uint16_t id);
bool destroyPointer(Pointer pointer);
bool setPointer(Pointer pointer);
Pointer queryPointer();
bool beep(std::uint32_t frequency, std::uint32_t milliseconds);

// Dialogs.
std::uint32_t runDialog(Window parent, Window owner, WindowProc proc, Module module, std::uint16_t id,
                        void* createParams);
Window loadDialog(Window parent, Window owner, WindowProc proc, Module module, std::uint16_t id,
                  void* createParams);
std::uint32_t processDialog(Window dialog);
bool dismissDialog(Window dialog, std::uint32_t result);
MResult defaultDialogProc(Window window, Message message, MParam param1, MParam param2);
bool setDialogItemText(Window dialog, std::uint16_t id, const char* text);
std::int32_t queryDialogItemText(Window dialog, std::uint16_t id, std::int32_t size, char* buffer);
MResult sendDialogItemMessage(Window dialog, std::uint16_t id, Message message, MParam param1, MParam param2);
// Dialog units to pixels for the default dialog font.
Point dialogUnitsToPixels(Point units);

// Menus.
Window loadMenu(Window owner, Module module, std::uint16_t id);
bool popupMenu(Window parent, Window owner, Window menu, std::int32_t x, std::int32_t y,
               std::uint16_t preselected, std::uint32_t options);

// Rectangle tracking: a modal loop moving an outline with the pointer or keys.
bool trackRect(Window window, PresSpace ps, TrackInfo* track);

}  // namespace vireo
