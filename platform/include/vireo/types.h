// Types and messages: handles, message parameters and their
// halves, the message numbers, and the geometry records.
// Part of vireo.h, the one header programs include.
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
    constexpr explicit Handle(std::uint32_t v) : value(v) {}  // a handle of that value
    constexpr explicit operator bool() const { return value != 0; }  // true for any handle but the null one
    // Handles compare by value: equal for the same object (or both null);
    // < orders them, for handles as keys of sorted containers.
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

// A window procedure: called with every message sent or dispatched to a
// window; its answer is the message's result.
using WindowProc = MResult (*)(Window window, Message message, MParam param1, MParam param2);

// The low and the high 16-bit half of a parameter, unsigned or signed.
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
inline constexpr Message MSG_SYSCOLORCHANGE = 0x003C;  // the system colours changed (another colour scheme); sent to
                                                       // every window, parents first, before all is painted again
inline constexpr Message MSG_CAPTURELOST = 0x003D;     // the mouse capture went elsewhere: p1 the new holder (null: none)
// p1: x (low) / y (high) where the pointer rests, window coordinates;
// p2: TooltipInfo* to fill; answer non-zero to have it shown (vireo/controls.h).
inline constexpr Message MSG_QUERYTOOLTIP = 0x0049;

// Mouse messages to the window under the pointer (or holding the capture):
// p1 the position in window coordinates, x low and y high, signed; p2 high
// the KC_ flags held. MSG_MOUSEFIRST to MSG_MOUSELAST spans them all.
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

// A point in pixels, origin at the lower-left corner.
struct Point {
    std::int32_t x = 0;  // horizontal, growing right
    std::int32_t y = 0;  // vertical, growing up
};

// A rectangle in pixels; it holds left..right-1 and bottom..top-1.
struct Rect {
    std::int32_t left = 0;    // first column inside
    std::int32_t bottom = 0;  // first row inside
    std::int32_t right = 0;   // first column outside
    std::int32_t top = 0;     // first row outside
};

// A window's place, size and z-order (queryWindowPos, MSG_POSCHANGED).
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

}  // namespace vireo
