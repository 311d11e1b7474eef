// The SDL2 backend's picture: the framebuffer copied into the display
// window's surface rectangle by rectangle, the window's size and title.
#include "sdl_backend.h"

#include <algorithm>

namespace vireo::detail::sdl {

namespace {

// The part of a desktop rectangle (y up, exclusive right/top) inside a
// picture of the given size, as an SDL rectangle (y down); empty when none.
SDL_Rect toScreen(const Rect& r, std::int32_t width, std::int32_t height) {
    const std::int32_t left = std::max(r.left, 0);
    const std::int32_t right = std::min(r.right, width);
    const std::int32_t bottom = std::max(r.bottom, 0);
    const std::int32_t top = std::min(r.top, height);
    if (left >= right || bottom >= top) return SDL_Rect{0, 0, 0, 0};
    return SDL_Rect{left, height - top, right - left, top - bottom};
}

// Latin-1 to UTF-8, for the window title.
std::string utf8From(const std::string& latin1) {
    std::string out;
    out.reserve(latin1.size() + 8);
    for (unsigned char c : latin1) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

}  // namespace

void SdlBackend::present(const std::uint32_t* pixels, std::int32_t width, std::int32_t height, std::int32_t stride,
                         const Rect* dirty, std::int32_t count) {
    if (pixels == nullptr || width <= 0 || height <= 0) return;
    if (destroyWatch_.destroyed()) return;  // nothing left to show it in
    width_ = width;
    height_ = height;
    lastPixels_ = pixels;
    lastWidth_ = width;
    lastHeight_ = height;
    lastStride_ = stride;
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) return;
    std::vector<SDL_Rect> rects;
    if (surface != lastSurface_) {
        // A new surface (the first, or one made after a resize) starts
        // undefined: everything goes up, and what the desktop does not
        // cover is black.
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        rects.push_back(SDL_Rect{0, 0, surface->w, surface->h});
    } else if (dirty != nullptr && count > kMostPiecesPerPresent) {
        rects.push_back(toScreen(rectAround(dirty, count), width, height));
    } else if (dirty != nullptr) {
        for (std::int32_t i = 0; i < count; ++i) rects.push_back(toScreen(dirty[i], width, height));
    }
    if (!blit(pixels, width, height, stride, rects)) return;
    lastSurface_ = surface;
    if (!shown_) {
        SDL_ShowWindow(window_);
        shown_ = true;
    }
}

bool SdlBackend::blit(const std::uint32_t* pixels, std::int32_t width, std::int32_t height, std::int32_t stride,
                      std::vector<SDL_Rect>& rects) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) return false;
    // A view of the framebuffer, made per present: it costs no copy, and
    // SDL converts to the window's pixel format where the two differ.
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(pixels), width, height, 32,
                                                             stride, SDL_PIXELFORMAT_ARGB8888);
    if (source == nullptr) return false;
    // The framebuffer's alpha byte means nothing on screen.
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    std::vector<SDL_Rect> shown;
    shown.reserve(rects.size());
    for (SDL_Rect r : rects) {
        SDL_Rect clipped;
        const SDL_Rect inside{0, 0, std::min(width, surface->w), std::min(height, surface->h)};
        if (!SDL_IntersectRect(&r, &inside, &clipped)) continue;
        SDL_Rect to = clipped;
        SDL_BlitSurface(source, &clipped, surface, &to);
        shown.push_back(clipped);
    }
    SDL_FreeSurface(source);
    if (rects.size() == 1 && rects[0].w == surface->w && rects[0].h == surface->h) {
        SDL_UpdateWindowSurface(window_);  // the black around the desktop too
    } else if (!shown.empty()) {
        SDL_UpdateWindowSurfaceRects(window_, shown.data(), static_cast<int>(shown.size()));
    }
    return true;
}

bool SdlBackend::resizeDisplay(std::int32_t* width, std::int32_t* height) {
    if (width == nullptr || height == nullptr || destroyWatch_.destroyed()) return false;
    // Not larger than the screen's usable area (less a little for the
    // window manager's frame), where the screen tells it.
    SDL_Rect usable;
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    const bool known = SDL_GetDisplayUsableBounds(display, &usable) == 0 && usable.w > 0 && usable.h > 0;
    if (known) {
        constexpr std::int32_t kFrameAllowance = 48;
        *width = std::min(*width, std::max(kDesktopMinSide, usable.w - kFrameAllowance));
        *height = std::min(*height, std::max(kDesktopMinSide, usable.h - kFrameAllowance));
    }
    *width = std::clamp(*width, kDesktopMinSide, kDesktopMaxSide);
    *height = std::clamp(*height, kDesktopMinSide, kDesktopMaxSide);
    SDL_SetWindowSize(window_, *width, *height);
    if (!shown_) {
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    } else if (known) {
        // A window that grew past the screen's edge is moved back onto it.
        int x = 0, y = 0;
        SDL_GetWindowPosition(window_, &x, &y);
        const int inX = std::clamp(x, usable.x, std::max(usable.x, usable.x + usable.w - *width));
        const int inY = std::clamp(y, usable.y, std::max(usable.y, usable.y + usable.h - *height));
        if (inX != x || inY != y) SDL_SetWindowPosition(window_, inX, inY);
    }
    width_ = *width;
    height_ = *height;
    return true;
}

void SdlBackend::setTitle(const std::string& latin1) {
    if (destroyWatch_.destroyed()) return;
    SDL_SetWindowTitle(window_, utf8From(latin1).c_str());
}

}  // namespace vireo::detail::sdl
