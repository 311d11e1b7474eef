// Display backends: the input events they deliver, the pointer images
// they show, and the interface each of them implements.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "vireo.h"

namespace vireo::detail {

// The desktop's size range, each side in pixels; a display window that
// follows the desktop is kept within it.
constexpr std::int32_t kDesktopMinSide = 64;
constexpr std::int32_t kDesktopMaxSide = 8192;

// The rectangle around `count` rectangles (at least one). Backends send a
// region of many small pieces as this one rectangle: fewer, larger uploads
// are cheaper.
Rect rectAround(const Rect* rects, std::int32_t count);
constexpr std::int32_t kMostPiecesPerPresent = 32;  // more pieces than this go up as their rectangle around

// One input event delivered by a backend. Positions are the display's
// device pixels, origin lower-left, y up; the core turns them into desktop
// units (inputFromDevice) before anything else sees them.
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
        Density,      // the display's pixel density changed: x = device pixels per desktop unit, in hundredths
        Scheme,       // the display's colour scheme changed: x = 1 dark, 0 light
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

// A pointer image: 32-bit ARGB pixels, top row first. The backend is handed
// it at the display scale, in device pixels.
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
    // Shows the changed rectangles of the framebuffer (device pixels, y up);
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
    // Asks the display window to take a size near `width` x `height` device
    // pixels (it may be kept smaller than the screen); answers the size it
    // took in place.
    // False where the display has no window to size.
    virtual bool resizeDisplay(std::int32_t* /*width*/, std::int32_t* /*height*/) { return false; }
    // Gives the display window a title (Latin-1 text).
    virtual void setTitle(const std::string& /*latin1*/) {}
    // The program has handled everything queued and what changed is on the
    // screen: what a backend gathers per update (the web page's
    // accessibility mirror) goes out now.
    virtual void settled() {}
    // The device pixels the display would give one desktop unit (its dots
    // per inch over 96); 1 where it cannot tell.
    virtual double displayDensity() { return 1.0; }
};

std::unique_ptr<Backend> makeHeadlessBackend();
// Null when SDL cannot open a window.
std::unique_ptr<Backend> makeSdlBackend(std::int32_t width, std::int32_t height);
// Serves the desktop to a browser on `address` ("HOST:PORT"; null or empty:
// 127.0.0.1:8700). Null, with the reason printed, when it cannot listen.
std::unique_ptr<Backend> makeWebBackend(const char* address, std::int32_t width, std::int32_t height);

}  // namespace vireo::detail
