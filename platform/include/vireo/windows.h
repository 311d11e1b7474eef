// Windows: styles, the predefined classes, window data, presentation
// parameters, system values and colours, and the functions that make,
// query and move windows, send and dispatch messages, run timers and read
// input.
// Part of vireo.h, the one header programs include.
#pragma once

#include <cstdint>

#include "vireo/types.h"

namespace vireo {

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
// The window system asks windows of the class for a tooltip
// (MSG_QUERYTOOLTIP) when the pointer has rested on them for
// SYS_TOOLTIPDELAY ms; the list box is such a class.
inline constexpr std::uint32_t CLASSSTYLE_HOVERTIPS = 0x0100;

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

// Class names of the predefined window classes, for createWindow.
inline constexpr const char* CLASS_LISTBOX = "ListBox";
inline constexpr const char* CLASS_SCROLLBAR = "ScrollBar";
inline constexpr const char* CLASS_BUTTON = "Button";
inline constexpr const char* CLASS_STATIC = "Static";
inline constexpr const char* CLASS_ENTRYFIELD = "EntryFld";
inline constexpr const char* CLASS_FRAME = "Frame";
inline constexpr const char* CLASS_MENU = "Menu";
inline constexpr const char* CLASS_DESKTOP = "Desktop";
inline constexpr const char* CLASS_TOOLTIP = "Tooltip";

// ---------------------------------------------------------------------------
// Window data
// ---------------------------------------------------------------------------

// Window data is a row of pointer-wide slots addressed by byte offset in
// units of 4 (offset 0 is the first slot, offset 4 the second, ...).
inline constexpr int WORD_USER = 0;     // the first slot, free for the application
inline constexpr int WORD_ID = -1;      // queryWindowUShort: window id
inline constexpr int WORD_STYLE = -2;   // queryWindowULong: style word

// ---------------------------------------------------------------------------
// Presentation parameters
// ---------------------------------------------------------------------------

// Presentation parameter types (setPresParam, queryPresParam): colours and
// the font a window draws with, inherited from its parent unless set.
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

// System values, read with querySysValue: sizes in pixels (CX across, CY
// up), times in milliseconds.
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
inline constexpr int SYS_TOOLTIPDELAY = 27;    // ms the pointer rests before a tooltip shows
inline constexpr int SYS_LAST = 27;

// System colours: read as RGB with querySysColor, and usable wherever a
// colour argument is taken; each names what it colours.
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
inline constexpr int SYSCOLOR_TOOLTIP = -24;          // tooltip background
inline constexpr int SYSCOLOR_TOOLTIPTEXT = -25;      // tooltip text and border
inline constexpr int SYSCOLOR_LAST = -25;

// ---------------------------------------------------------------------------
// Functions
// ---------------------------------------------------------------------------

// Start and end. initialize() answers a null handle when VIREO_DESKTOP is
// not WIDTHxHEIGHT (64 to 8192 each) and ends the process with status 2
// when VIREO_SCRIPT cannot be played; the last terminate() ends it with
// status 2 when the dump of VIREO_DUMP_ON_EXIT could not be written or the
// program ended before its script did (each said in one line on stderr).
AppHandle initialize(std::uint32_t options);
// The library's version, "MAJOR.MINOR.PATCH", the same as its CMake and
// pkg-config packages give.
const char* version();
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
// The procedure messages to the window reach first (its last subclass), or
// null for an invalid window. A control that subclassed a window of its own
// can tell from it whether anybody subclassed the window after it.
WindowProc queryWindowProc(Window window);
// A count that grows whenever a window is made or destroyed or its
// procedure changes (subclassWindow); never 0. A control that
// checked its windows' procedures (queryWindowProc) may keep its answer
// while the count stays the same, instead of asking again per message.
std::uint64_t queryWindowProcChanges();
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

// A message taken from the queue (getMessage, peekMessage).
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
// The mouse capture: while a window holds it, every mouse message goes to
// it wherever the pointer is. Whenever it goes to another window or to none
// (set elsewhere, released, or the holder or an ancestor hidden or
// disabled, or another top-level window activated), the window that held
// it hears MSG_CAPTURELOST, so the gesture it was following ends there and
// then; a window being destroyed loses it without a message.
bool setCapture(Window window);  // null releases
Window queryCapture();
// The capture holder takes the keyboard too, until it loses the capture:
// keys (MSG_CHAR, and MSG_CONTEXTMENU asked for from the keyboard) go to it
// instead of the focus window, so a gesture of the mouse can be cancelled
// with Esc wherever the focus is. False when `window` does not hold the
// capture.
bool captureKeyboard(Window window);
std::int16_t getKeyState(int virtualKey);

// Presentation parameters.
bool setPresParam(Window window, std::uint32_t type, std::uint32_t size, const void* value);
std::uint32_t queryPresParam(Window window, std::uint32_t type, std::uint32_t options, std::uint32_t size,
                             void* buffer);
bool removePresParam(Window window, std::uint32_t type);

}  // namespace vireo
