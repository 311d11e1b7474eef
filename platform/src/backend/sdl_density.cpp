// The SDL2 backend's pixel density: what the display would give one desktop
// unit, from the window's pixels per point where the system scales windows
// itself, else from the screen's dots per inch (96 being 1).
#include "sdl_backend.h"

namespace vireo::detail::sdl {

double SdlBackend::displayDensity() {
    int points = 0, pixels = 0, height = 0;
    SDL_GetWindowSize(window_, &points, &height);
    SDL_GetWindowSizeInPixels(window_, &pixels, &height);
    if (points > 0 && pixels > points) return static_cast<double>(pixels) / points;
    float diagonal = 0, horizontal = 0, vertical = 0;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (SDL_GetDisplayDPI(display < 0 ? 0 : display, &diagonal, &horizontal, &vertical) != 0 || horizontal <= 0)
        return 1.0;
    return horizontal / 96.0;
}

}  // namespace vireo::detail::sdl
