// Interfaces between the parts of the window system: the core (windows,
// messages, input, timers), painting, the predefined controls and the
// display backends. Not installed; programs use vireo.h only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <pixman.h>

#include "vireo.h"

namespace vireo::detail {

// ---------------------------------------------------------------------------
// Display backends
// ---------------------------------------------------------------------------

// The desktop's size range, each side in pixels; a display window that
// follows the desktop is kept within it.
constexpr std::int32_t kDesktopMinSide = 64;
constexpr std::int32_t kDesktopMaxSide = 8192;

// The rectangle around `count` rectangles (at least one). Backends send a
// region of many small pieces as this one rectangle: fewer, larger uploads
// are cheaper.
Rect rectAround(const Rect* rects, std::int32_t count);
constexpr std::int32_t kMostPiecesPerPresent = 32;  // more pieces than this go up as their rectangle around

// One input event delivered by a backend. Positions are desktop pixels,
// origin lower-left, y up.
struct InputEvent {
    enum class Kind {
        None,
        PointerMove,  // x, y
        ButtonDown,   // button 1..3 at x, y
        ButtonUp,     // button 1..3 at x, y
        Wheel,        // wheel notches at x, y
        KeyDown,      // key (KEY_ code or 0), ch (character or 0), repeat
        KeyUp,        // key, ch
        Text,         // ch: a character typed without a matching KeyDown (input methods)
        Close,        // the user closed the display window
        Resize,       // the display window took a new size: x = width, y = height
    };
    Kind kind = Kind::None;      // what happened
    std::int32_t x = 0;          // pointer position
    std::int32_t y = 0;
    int button = 0;              // 1, 2 or 3
    std::int32_t wheel = 0;      // notches, positive away from the user
    int key = 0;                 // KEY_ code, 0 for a plain character key
    std::uint32_t ch = 0;        // character (Latin-1 range used)
    std::uint16_t modifiers = 0; // CHAR_SHIFT | CHAR_CTRL | CHAR_ALT held
    bool repeat = false;         // auto-repeat of a held key
};

// A pointer image handed to a backend: 32-bit ARGB pixels, top row first.
struct PointerImage {
    std::int32_t width = 0;            // pixels
    std::int32_t height = 0;           // pixels
    const std::uint32_t* pixels = nullptr;  // width*height ARGB (0 alpha: transparent)
    std::int32_t hotX = 0;             // hot spot from the left edge
    std::int32_t hotY = 0;             // hot spot from the top edge
    std::string name;                  // "arrow", "sizewe", "resource:9000", ...
};

// The small interface every display backend implements.
class Backend {
public:
    virtual ~Backend() = default;
    // Shows the changed rectangles of the framebuffer (desktop coordinates);
    // `width` and `height` are the framebuffer's size, which follows the
    // display window's size where the display can be resized.
    virtual void present(const std::uint32_t* pixels, std::int32_t width, std::int32_t height, std::int32_t stride,
                         const Rect* dirty, std::int32_t count) = 0;
    // Waits for input until the clock reaches `deadline` (ms); false on timeout.
    // A virtual backend never waits: it answers at once.
    virtual bool waitInput(std::uint64_t deadline, InputEvent& event) = 0;
    // Shows a pointer shape (null: the default arrow).
    virtual void setPointer(const PointerImage* image) = 0;
    virtual void beep(std::uint32_t frequency, std::uint32_t milliseconds) = 0;
    // The clock in milliseconds.
    virtual std::uint64_t now() = 0;
    // True for the headless backend: the clock moves only when advanced, and
    // input comes only from injection.
    virtual bool isVirtual() const = 0;
    // Asks the display window to take a size near `width` x `height` (it may
    // be kept smaller than the screen); answers the size it took in place.
    // False where the display has no window to size.
    virtual bool resizeDisplay(std::int32_t* /*width*/, std::int32_t* /*height*/) { return false; }
    // Gives the display window a title (Latin-1 text).
    virtual void setTitle(const std::string& /*latin1*/) {}
};

std::unique_ptr<Backend> makeHeadlessBackend();
// Null when SDL cannot open a window.
std::unique_ptr<Backend> makeSdlBackend(std::int32_t width, std::int32_t height);
// Serves the desktop to a browser on `address` ("HOST:PORT"; null or empty:
// 127.0.0.1:8700). Null, with the reason printed, when it cannot listen.
std::unique_ptr<Backend> makeWebBackend(const char* address, std::int32_t width, std::int32_t height);

// ---------------------------------------------------------------------------
// The framebuffer (owned by the core)
// ---------------------------------------------------------------------------

struct Framebuffer {
    std::uint32_t* pixels = nullptr;  // ARGB32, top row first (cairo's layout)
    std::int32_t width = 0;           // pixels
    std::int32_t height = 0;          // pixels
    std::int32_t stride = 0;          // bytes per row
};
Framebuffer& framebuffer();
// Records a changed desktop rectangle for the next present.
void markDirty(const Rect& desktopRect);
// Presents what changed since the last present.
void presentDirty();
Backend* backend();

// ---------------------------------------------------------------------------
// Lifetime of records: the one rule for every control
// ---------------------------------------------------------------------------
//
// A control makes its record in MSG_CREATE and registers it with
// releaseWithWindow; it never frees it in MSG_DESTROY (it may clear its
// window slot there, so late messages find no record). The core frees the
// record after the window is destroyed and no window procedure runs
// anywhere, so a handler may keep using its record after any send.
//
// What a handler must still do: after a call that may run code of others
// (a notification to the owner, a message to a child or to itself that a
// subclass may see, setWindowPos, setFocus, enableWindow) it checks
// isWindow(self), with the handle it saved, before it goes on working; the
// handle of a destroyed window is dead at once and its children are gone.
//
// Code that runs outside every window procedure (the body of a modal loop
// between dispatches, which a program may start from main) holds no record
// across a dispatch: when the dispatch returns to that level, destroyed
// windows are freed. Such code looks its record up again through the
// handle after each dispatch (a dead handle finds none).

// ---------------------------------------------------------------------------
// Windows (core) as seen by painting and controls
// ---------------------------------------------------------------------------

// The window's rectangle in desktop coordinates.
bool desktopRect(Window window, Rect* rect);
std::uint32_t classStyle(Window window);
// The region of the desktop in which the window may draw: its rectangle
// clipped by its ancestors, less the siblings above it (its own and its
// ancestors'), less its children when it or its class clips children.
// Empty when the window or an ancestor is hidden or its drawing is suspended.
// `region` must be initialised by the caller.
void visibleRegion(Window window, bool excludeChildren, pixman_region32_t* region);
// Moves the window's pending update region (desktop coordinates) into
// `region` and validates the window. `region` must be initialised.
void takeUpdateRegion(Window window, pixman_region32_t* region);
// True when drawing of the window or an ancestor is suspended.
bool drawingSuspended(Window window);
// Runs `callback` on every window of the tree, parents before children.
void forEachWindow(void (*callback)(Window window, int depth, void* context), void* context);
// Appends `text` as a quoted JSON string: quotes, backslashes and \n \r \t
// escaped, other bytes outside printable ASCII as \u00XX (for window dumps).
void appendJsonString(std::string& out, std::string_view text);

// ---------------------------------------------------------------------------
// Resources (registered with registerResources; painting owns the registry)
// ---------------------------------------------------------------------------

// The first entry with `id` in the module's tables (module 0: the program's
// own), searched in registration order; null when there is none.
const DialogTemplate* findDialogTemplate(Module module, std::uint16_t id);
const MenuTemplate* findMenuTemplate(Module module, std::uint16_t id);
const BitmapResource* findBitmapResource(Module module, std::uint16_t id);
const PointerResource* findPointerResource(Module module, std::uint16_t id);

// ---------------------------------------------------------------------------
// Painting helpers for the controls
// ---------------------------------------------------------------------------

// Narrows a surface's clip to a rectangle in its window's coordinates (an
// owner-drawn item's rectangle, for example). False for an invalid surface.
bool clipPresSpace(PresSpace ps, const Rect& rect);
// The image of a live pointer (the one handed to the backend), else null.
const PointerImage* pointerImage(Pointer pointer);

// ---------------------------------------------------------------------------
// Hooks between the parts
// ---------------------------------------------------------------------------

// Registration of the predefined classes, called by initialize().
void registerListBoxClasses(AppHandle app);   // list box, scroll bar
void registerDialogClasses(AppHandle app);    // frame, button, static, entry field, menu
// Painting state set up by initialize() and dropped by terminate().
void paintStartup();
void paintShutdown();
// Starts the script player when VIREO_SCRIPT names a script (called by
// initialize(), after the backend is chosen).
void startScriptPlayerIfRequested();
// Called by terminate() before everything is released (VIREO_DUMP_ON_EXIT).
void beforeTerminate();
// Called by terminate() when the program ends: names the first script step
// that was not played and answers false, or answers true (no script, or
// every step played).
bool scriptPlayedToTheEnd();
// Called by the core when a window is destroyed, so painting can drop
// surfaces still bound to it.
void windowDestroyed(Window window);
// The pointer the core shows when a window answers 0 to MSG_MOUSEMOVE.
void showDefaultPointer();

}  // namespace vireo::detail
