// Pointer images as SDL colour cursors, made once per image name and size.
#include <algorithm>
#include <vector>

#include "sdl_backend.h"

namespace vireo::detail::sdl {

namespace {

// Undoes premultiplication by dividing each colour channel by alpha, rounded to nearest. For
// 0x80400000, alpha is 128 and red 64: (64 * 255 + 64) / 128 = 128, giving 0x80800000.
std::uint32_t unpremultiplied(std::uint32_t pixel) {
    const std::uint32_t alpha = pixel >> 24;
    // Leaves before the division below, which would be by zero.
    if (alpha == 0) return 0;
    if (alpha == 255) return pixel;
    auto channel = [&](int shift) {
        const std::uint32_t value = (pixel >> shift) & 0xFF;
        // The cap matters when a channel exceeds its alpha: a result over 255 would spill into the
        // neighbouring channel.
        return std::min<std::uint32_t>(255, (value * 255 + alpha / 2) / alpha) << shift;
    };
    return (alpha << 24) | channel(16) | channel(8) | channel(0);
}

}  // namespace

// Cursors handed out by cursorFor dangle after this. Resetting the map and the arrow makes a
// repeated call harmless and lets cursorFor build them again.
void CursorCache::clear() {
    for (auto& [name, cursor] : cursors_) SDL_FreeCursor(cursor);
    cursors_.clear();
    if (arrow_ != nullptr) SDL_FreeCursor(arrow_);
    arrow_ = nullptr;
}

SDL_Cursor* CursorCache::cursorFor(const PointerImage* image) {
    if (image == nullptr || image->pixels == nullptr || image->width <= 0 || image->height <= 0) {
        if (arrow_ == nullptr) arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
        return arrow_;
    }
    // Pixels and hot spot are not part of the key, so a changed image under the same name and size
    // still gets the earlier cursor.
    std::string key = image->name + '@' + std::to_string(image->width) + 'x' + std::to_string(image->height);
    if (auto found = cursors_.find(key); found != cursors_.end()) return found->second;

    // Pointer images are drawn premultiplied (Cairo's ARGB32); SDL cursors
    // take straight alpha.
    std::vector<std::uint32_t> pixels(image->pixels, image->pixels + static_cast<std::size_t>(image->width) * image->height);
    for (std::uint32_t& pixel : pixels) pixel = unpremultiplied(pixel);
    // The surface borrows this memory instead of copying it, so the vector must outlive it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), image->width, image->height, 32,
                                                              image->width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) return nullptr;
    int hotX = std::clamp(image->hotX, 0, image->width - 1);
    int hotY = std::clamp(image->hotY, 0, image->height - 1);
    SDL_Cursor* cursor = SDL_CreateColorCursor(surface, hotX, hotY);
    SDL_FreeSurface(surface);
    // A failure is not cached, so the next request tries again.
    if (cursor != nullptr) cursors_.emplace(std::move(key), cursor);
    return cursor;
}

}  // namespace vireo::detail::sdl
