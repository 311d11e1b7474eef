// The SDL backend's dealings with the X server behind SDL's X11 driver:
// errors that must not end the program, the connection to wait on, and the
// display window destroyed by another client. No X header comes in here:
// its macros (None, Bool, Status, ...) would clash with Vireo's names.
#pragma once

#include <SDL.h>

namespace vireo::detail::sdl {

// Makes X errors non-fatal: called before SDL opens its display, so that
// SDL's own handler, which hands every error on to the handler it found in
// place, hands it to this one. It writes one line to standard error and
// lets the program go on (Xlib's default would end it with status 1).
void keepXErrorsNonFatal();

// The file descriptor of the X connection a window belongs to, for waiting
// on input in the kernel; -1 when the window is not an X11 window.
int x11ConnectionOf(SDL_Window* window);

// Notices the window being destroyed by another client (a window manager's
// kill, xdotool windowclose): SDL says nothing of it, so the X event is
// taken on its way into SDL's queue. One watch at a time.
class X11DestroyWatch {
public:
    X11DestroyWatch() = default;
    X11DestroyWatch(const X11DestroyWatch&) = delete;
    X11DestroyWatch& operator=(const X11DestroyWatch&) = delete;
    ~X11DestroyWatch() { stop(); }
    // Starts watching the window; false when it is not an X11 window.
    bool start(SDL_Window* window);
    void stop();
    // True once the window was destroyed from outside.
    bool destroyed() const { return destroyed_; }

private:
    static int SDLCALL filter(void* self, SDL_Event* event);
    unsigned long window_ = 0;  // the X window id watched, 0 when none
    bool destroyed_ = false;    // its DestroyNotify came
    bool active_ = false;       // the event filter is installed
};

}  // namespace vireo::detail::sdl
