// The X server behind SDL's X11 driver: errors logged instead of ending
// the program, the connection's descriptor to wait on, and a window
// destroyed from outside noticed on its way into SDL's queue.
#include "sdl_x11.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <cstdio>

namespace vireo::detail::sdl {

namespace {

// More error lines than this would only flood standard error.
constexpr int kMostErrorLines = 20;
int g_errorsSeen = 0;
// A window known to be destroyed from outside: errors about it (SDL still
// tidying it up) are expected and not reported.
unsigned long g_goneWindow = 0;

int reportAndGoOn(Display* display, XErrorEvent* error) {
    if (error->resourceid != 0 && error->resourceid == g_goneWindow) return 0;
    ++g_errorsSeen;
    if (g_errorsSeen > kMostErrorLines + 1) return 0;
    if (g_errorsSeen == kMostErrorLines + 1) {
        std::fprintf(stderr, "vireo: further X errors are not reported\n");
        return 0;
    }
    char text[160] = {};
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "vireo: X error ignored: %s (request %u.%u, resource 0x%lx)\n", text,
                 static_cast<unsigned>(error->request_code), static_cast<unsigned>(error->minor_code),
                 error->resourceid);
    return 0;
}

bool x11InfoOf(SDL_Window* window, SDL_SysWMinfo* info) {
    if (window == nullptr) return false;
    SDL_VERSION(&info->version);
    return SDL_GetWindowWMInfo(window, info) == SDL_TRUE && info->subsystem == SDL_SYSWM_X11;
}

}  // namespace

void keepXErrorsNonFatal() { XSetErrorHandler(reportAndGoOn); }

int x11ConnectionOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    if (!x11InfoOf(window, &info) || info.info.x11.display == nullptr) return -1;
    return ConnectionNumber(info.info.x11.display);
}

bool X11DestroyWatch::start(SDL_Window* window) {
    stop();
    SDL_SysWMinfo info;
    if (!x11InfoOf(window, &info)) return false;
    window_ = info.info.x11.window;
    destroyed_ = false;
    // SDL hands every X event to the filter as a window-system event when
    // those are enabled; the filter drops them all, so SDL's queue holds
    // what it held before.
    SDL_SetEventFilter(filter, this);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    active_ = true;
    return true;
}

void X11DestroyWatch::stop() {
    if (!active_) return;
    SDL_EventState(SDL_SYSWMEVENT, SDL_DISABLE);
    SDL_EventFilter current = nullptr;
    void* owner = nullptr;
    if (SDL_GetEventFilter(&current, &owner) == SDL_TRUE && current == filter && owner == this)
        SDL_SetEventFilter(nullptr, nullptr);
    active_ = false;
}

int SDLCALL X11DestroyWatch::filter(void* self, SDL_Event* event) {
    if (event->type != SDL_SYSWMEVENT) return 1;
    auto* watch = static_cast<X11DestroyWatch*>(self);
    const SDL_SysWMmsg* message = event->syswm.msg;
    if (message != nullptr && message->subsystem == SDL_SYSWM_X11 &&
        message->msg.x11.event.type == DestroyNotify &&
        message->msg.x11.event.xdestroywindow.window == watch->window_) {
        watch->destroyed_ = true;
        g_goneWindow = watch->window_;
    }
    return 0;
}

}  // namespace vireo::detail::sdl
