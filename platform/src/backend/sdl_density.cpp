// The SDL2 backend's pixel density: what the display would give one desktop
// unit. Where the system scales windows itself, the window's pixels per
// point; else the screen's dots per inch over 96, from SDL or, where SDL
// cannot tell (an X server without screen sizes in its RandR outputs, such
// as Xvfb), from the X server's own size of the screen in millimetres.
#include <cstring>

#include "sdl_backend.h"

namespace vireo::detail::sdl {

namespace {

// Dots per inch across the default X screen; 0 when unknown. Asked over a
// connection of its own, opened and closed at once, through the libX11 SDL
// has loaded already (SDL's loader: Vireo links no X11 of its own).
double x11DotsPerInch() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) return 0;
    void* library = SDL_LoadObject("libX11.so.6");
    if (!library) return 0;
    using Open = void* (*)(const char*);
    using Close = int (*)(void*);
    using ScreenOf = int (*)(void*);
    using Measure = int (*)(void*, int);
    auto open = reinterpret_cast<Open>(SDL_LoadFunction(library, "XOpenDisplay"));
    auto close = reinterpret_cast<Close>(SDL_LoadFunction(library, "XCloseDisplay"));
    auto screenOf = reinterpret_cast<ScreenOf>(SDL_LoadFunction(library, "XDefaultScreen"));
    auto pixels = reinterpret_cast<Measure>(SDL_LoadFunction(library, "XDisplayWidth"));
    auto millimetres = reinterpret_cast<Measure>(SDL_LoadFunction(library, "XDisplayWidthMM"));
    double dpi = 0;
    if (open && close && screenOf && pixels && millimetres) {
        if (void* display = open(nullptr)) {
            const int screen = screenOf(display);
            const int across = pixels(display, screen), mm = millimetres(display, screen);
            if (across > 0 && mm > 0) dpi = across * 25.4 / mm;
            close(display);
        }
    }
    SDL_UnloadObject(library);
    return dpi;
}

}  // namespace

double SdlBackend::displayDensity() {
    int points = 0, pixels = 0, height = 0;
    SDL_GetWindowSize(window_, &points, &height);
    SDL_GetWindowSizeInPixels(window_, &pixels, &height);
    if (points > 0 && pixels > points) return static_cast<double>(pixels) / points;
    float diagonal = 0, horizontal = 0, vertical = 0;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (SDL_GetDisplayDPI(display < 0 ? 0 : display, &diagonal, &horizontal, &vertical) == 0 && horizontal > 0)
        return horizontal / 96.0;
    const double dpi = x11DotsPerInch();
    return dpi > 0 ? dpi / 96.0 : 1.0;
}

}  // namespace vireo::detail::sdl
