// The core's records: classes, windows, timers and the one desktop state.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <pixman.h>

#include "handle_table.h"
#include "internal.h"
#include "vireo_automation.h"

namespace vireo::detail {

struct ClassRec {
    std::string name;            // class name as registered
    WindowProc proc = nullptr;   // window procedure of new windows
    std::uint32_t style = 0;     // CLASSSTYLE_ flags
    std::uint32_t dataBytes = 0; // window data size in 4-byte units of offset
};

// A control's record that goes with its window (releaseWithWindow).
struct RecordRelease {
    void* record = nullptr;                   // the record
    void (*release)(void* record) = nullptr;  // frees it
};

struct WindowRec {
    Window handle;                       // this window's handle
    ClassRec* cls = nullptr;             // its class (classes live until terminate)
    WindowProc proc = nullptr;           // current (possibly subclassed) procedure
    WindowRec* parent = nullptr;         // null only for the desktop
    Window owner;                        // owner window, may be stale
    std::vector<WindowRec*> children;    // z-order, front() is the topmost
    std::string text;                    // window text
    std::uint32_t style = 0;             // style word
    std::uint16_t id = 0;                // window id
    std::int32_t x = 0, y = 0;           // lower-left corner in the parent
    std::int32_t cx = 0, cy = 0;         // size
    std::vector<void*> slots;            // window data, one slot per 4 bytes of offset
    std::map<std::uint32_t, std::vector<unsigned char>> presParams; // type -> value bytes
    pixman_region32_t update;            // pending update region, desktop coordinates
    int updateSuspended = 0;             // enableWindowUpdate(false) in force
    std::vector<RecordRelease> records;  // controls' records, released with this record
    bool destroying = false;             // destroyWindow has started
    bool created = false;                // MSG_CREATE has returned
    std::int8_t ownsChildren = -1;       // ACCFLAG_OWNSCHILDREN as the window answered it; -1 until asked
    bool dead = false;                   // handle released; memory waits until no procedure runs

    WindowRec() { pixman_region32_init(&update); }
    // Releases the registered records too, the last registered first.
    ~WindowRec() {
        for (auto it = records.rbegin(); it != records.rend(); ++it) it->release(it->record);
        pixman_region32_fini(&update);
    }
    WindowRec(const WindowRec&) = delete;
    WindowRec& operator=(const WindowRec&) = delete;
};

struct TimerRec {
    Window window;            // receiver of MSG_TIMER
    std::uint32_t id = 0;     // timer id
    std::uint32_t interval = 0; // ms
    std::uint64_t due = 0;    // clock value of the next tick
    bool pending = false;     // a MSG_TIMER for it is queued and not yet taken
};

// Where a pressed button began, for gestures and double clicks.
struct ButtonState {
    bool down = false;               // held now
    Window downWindow;               // window that received the press
    Point downPos;                   // desktop position of the press
    bool gestureStarted = false;     // BEGINDRAG/BEGINSELECT sent for this press
    std::uint64_t lastUpTime = 0;    // clock of the last release (double clicks)
    std::uint64_t lastDownTime = 0;  // clock of the last press
    Point lastDownPos;               // desktop position of the last press
    bool lastWasDouble = false;      // the last press was a double click
    bool hasLastDown = false;        // lastDownTime/lastDownPos are set
};

// The window system's tooltip (core/hover.cpp).
struct HoverState {
    Window tip;      // the tooltip window, made at the first hover over a window that wants tooltips
    Window watched;  // the window the pointer rests on while its tooltip is awaited, else null
    Point at;        // where it rests, desktop
    Rect area;       // the desktop rectangle the shown tooltip explains (g_tooltipOwner): the
                     // pointer inside it keeps the tooltip
};

// The display window grown for top-level windows larger than it.
struct DisplayGrowth {
    bool enabled = false;            // it was fitted to the first dialog and follows the later ones
    std::vector<Window> visibleTops; // top-level dialogs visible at the last look, bottom to top
    std::vector<Window> grownFor;    // the windows it grew for, still visible
    std::int32_t restWidth = 0;      // its size before it grew
    std::int32_t restHeight = 0;
};

struct DesktopState {
    bool initialized = false;                       // between initialize and terminate
    std::unique_ptr<Backend> backend;               // display backend
    bool forceHeadless = false;                     // automation::useHeadless was called
    std::int32_t width = 1024, height = 768;        // desktop size, desktop units
    int askedScale = 0;                             // scale automation::useScale chose (quarters; 0: none)
    bool scaleFixed = false;                        // automation or VIREO_SCALE chose the scale; displays keep it
    int askedScheme = -1;                           // automation::useColorScheme's choice (0 light, 1 dark; -1: none)
    bool schemeFixed = false;                       // automation or VIREO_SCHEME chose the scheme; displays keep it
    bool darkScheme = false;                        // the dark system colours are in force
    std::vector<std::uint32_t> pixels;              // framebuffer, device pixels
    std::vector<std::uint32_t> retiredPixels;       // the framebuffer before the last resize, kept for
                                                    // drawing surfaces still open on it
    bool fitDisplay = false;                        // size the display window to the first dialog shown
    std::string displayTitle;                       // title last given to the display window
    DisplayGrowth growth;                           // the display window grown for a larger dialog
    Framebuffer fb;                                 // view of `pixels`
    pixman_region32_t dirty;                        // changed since the last present
    HandleTable<WindowRec, WindowRec*, 20, 0xFFFF0> windows; // all live windows (index kept clear of WINDOW_TOP/BOTTOM)
    WindowRec* desktop = nullptr;                   // the desktop window
    std::unordered_map<std::string, std::unique_ptr<ClassRec>> classes; // by name
    int running = 0;                                // window procedures (and destructions) in progress
    std::vector<WindowRec*> destroyed;              // dead windows freed once `running` is back to 0
    std::deque<QueueMessage> posted;                // posted and translated input messages
    std::deque<InputEvent> input;                   // raw input not yet translated
    std::vector<TimerRec> timers;                   // running timers
    bool quit = false;                              // MSG_QUIT posted
    Window focus;                                   // keyboard focus
    Window active;                                  // active top-level window
    Window capture;                                 // mouse capture holder
    bool captureKeys = false;                       // the capture holder takes the keyboard too
    Point pointer;                                  // pointer position, desktop
    QueueMessage current;                           // message being dispatched (queryMsgPos)
    ButtonState buttons[4];                         // index 1..3
    std::int16_t keyState[256] = {};                // getKeyState values
    std::uint16_t modifiers = 0;                    // CHAR_SHIFT/CTRL/ALT held
    std::map<int, std::int32_t> sysValueOverrides;  // automation overrides
    std::map<int, std::uint32_t> sysColorOverrides; // automation overrides
    automation::IdleHook idleHook;                  // modal loops' idle callback
    std::map<std::string, automation::DumpExtension> dumpExtensions; // by class
    HoverState hover;                               // the window system's tooltip
    std::uint64_t virtualClock = 0;                 // headless clock, ms
    int appCount = 0;                               // initialize calls not yet terminated
    int failedStatus = 0;                           // non-zero: terminate() ends the process with it
    bool dumpOnExitFailed = false;                  // VIREO_DUMP_ON_EXIT could not be written (said once)

    DesktopState() { pixman_region32_init(&dirty); }
    ~DesktopState() { pixman_region32_fini(&dirty); }
};

// The one desktop of the process. A plain global, so every message pays no
// initialisation check to reach it.
extern DesktopState g_desktop;
inline DesktopState& state() { return g_desktop; }

// Lookups. Null for a null, stale or special handle.
inline WindowRec* lookup(Window window) {
    DesktopState& s = state();
    if (!window) return nullptr;
    WindowRec* w = s.windows.get(window.value);  // empty table before initialize
    return (w && !w->dead) ? w : nullptr;
}

// The count queryWindowProcChanges answers: it grows with every procedure
// change and window destruction. It lives outside the desktop state and
// never starts over, so a count a control kept cannot come round again
// after terminate and initialize.
inline std::uint64_t& procChanges() {
    static std::uint64_t count = 1;
    return count;
}
inline void noteProcChange() { ++procChanges(); }

// Like lookup, but WINDOW_DESKTOP and the null handle both give the desktop.
inline WindowRec* lookupOrDesktop(Window window) {
    if (!window || window == WINDOW_DESKTOP) return state().initialized ? state().desktop : nullptr;
    return lookup(window);
}

// Geometry helpers.
Point originOnDesktop(const WindowRec* w);  // lower-left corner in desktop coordinates
Rect rectOnDesktop(const WindowRec* w);
bool visibleChain(const WindowRec* w);      // the window and all ancestors are visible
bool enabledChain(const WindowRec* w);      // the window and all ancestors are enabled
WindowRec* topLevelOf(WindowRec* w);        // the ancestor that is a child of the desktop
WindowRec* windowAtDesktopPoint(Point p);   // the window the mouse is over at a desktop point
// Moves w among its siblings to just behind `insertBehind` (WINDOW_TOP,
// WINDOW_BOTTOM or a sibling).
void relink(WindowRec* w, Window insertBehind);
// Writes the window tree to VIREO_DUMP_ON_EXIT when it names a file.
void dumpOnExitIfRequested();

// Paint bookkeeping.
void invalidateDesktopRect(WindowRec* w, const Rect& desktopRect, bool includeChildren);
void invalidateWhole(WindowRec* w);
bool nextPaintWindow(Window* window);       // a window with a pending update region

// Lifetime. A destroyed window's record, and the control records registered
// with it, are freed once no window procedure runs anywhere, so a record
// read by a handler still on the stack never dangles (see releaseWithWindow
// in vireo.h). ProcedureScope counts what runs; the last one to end frees
// what was destroyed meanwhile.
void releaseDestroyedWindows();
class ProcedureScope {
public:
    ProcedureScope() { ++state().running; }
    ~ProcedureScope() {
        DesktopState& s = state();
        if (--s.running == 0 && !s.destroyed.empty()) releaseDestroyedWindows();
    }
    ProcedureScope(const ProcedureScope&) = delete;
    ProcedureScope& operator=(const ProcedureScope&) = delete;
};

// Messages.
MResult callProc(WindowRec* w, Message message, MParam param1, MParam param2);
bool nextMessage(QueueMessage* message, bool wait);
// Appends a message to the queue, stamped with the clock and pointer position.
void enqueue(Window window, Message message, MParam param1, MParam param2);
void translateInput(const InputEvent& event);
void fireDueTimers();
std::uint64_t clockNow();
std::uint64_t nextTimerDue();  // UINT64_MAX when none

// The mouse capture. moveCapture gives it to `to` (null: nobody) and tells
// the window that held it (MSG_CAPTURELOST); releaseCaptureWithin takes it
// from `w` or any of its descendants, which can no longer take pointer
// input (hidden, disabled, or their top-level window deactivated).
void moveCapture(Window to);
void releaseCaptureWithin(WindowRec* w);

// Focus and activation.
void activate(WindowRec* topLevel);
void forgetWindow(WindowRec* w);
// The topmost visible top-level window other than `except`, or null.
WindowRec* topmostVisibleTopLevel(const WindowRec* except);  // drop focus/capture/active references to a dying window

// The window system's tooltip (core/hover.cpp). A tooltip window lets the
// pointer through and is no dialog: hit tests, activation and the dump on
// exit pass it by.
bool isTooltipWindow(const WindowRec* w);
// Raw input as it is translated: the pointer moving starts or ends the
// wait for a tooltip, a button, key or wheel ends it.
void hoverInput(const InputEvent& event);
// A window went or was hidden: a tooltip for it (or inside it) goes too.
void hoverWindowGone(const WindowRec* w);
void hoverWindowHidden(const WindowRec* w);

// Pres params, system values and the colour scheme (internal/scheme.h).
std::uint32_t defaultSysColor(int id);
std::int32_t defaultSysValue(int id);

// The display window and the desktop size.
// Gives the desktop (and its framebuffer) a new size, clamped to the
// desktop range: everything is painted again, maximised top-level windows
// fill the new size and the others keep their distance from the top edge,
// kept on the desktop.
void resizeDesktop(std::int32_t width, std::int32_t height);
// Makes the framebuffer again for the desktop's size at the scale in force,
// filled with the desktop colour and wholly dirty. The old pixels stay
// alive until the next time, for drawing surfaces still open on them.
void remakeFramebuffer();
// Before the first paint on a real display: once a top-level window is
// shown, the display window takes a size that frames it, and it is centred.
void fitDisplayToFirstWindow();
// Room left around a dialog that the display window is sized to frame.
constexpr std::int32_t kFitMargin = 16;
// A window that counts as a dialog of its own on the desktop (any live
// top-level window but a pop-up menu).
bool isTopLevelDialog(const WindowRec* w);
// Once the display window was fitted to the first dialog: a top-level
// window shown later that does not fit makes it grow to frame that window
// (as far as the display allows), and it takes its size from before again
// once every window it grew for is hidden or gone.
void growDisplayForTopLevels();
// The user gave the display window a new size: the desktop takes it, and
// it is the size kept from now on (no shrinking back to an older one).
void displayResizedByUser(std::int32_t width, std::int32_t height);
// Gives the display window the title of the active (or topmost) dialog.
void updateDisplayTitle();

// Default procedure of the desktop window.
MResult desktopProc(Window window, Message message, MParam param1, MParam param2);

}  // namespace vireo::detail
