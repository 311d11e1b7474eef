// Pictures of the system pointers, drawn at the pointer size in use.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vireo::detail {

struct PointerPicture {
    std::vector<std::uint32_t> pixels;  // ARGB, top row first, alpha 0 or 255
    std::int32_t size = 0;              // width and height
    std::int32_t hotX = 0;              // hot spot from the left edge
    std::int32_t hotY = 0;              // hot spot from the top edge
    std::string name;                   // "arrow", "sizewe", ...
};

// Draws system pointer `id` (POINTER_ARROW .. POINTER_SIZENS) in a square
// of `size` pixels, enlarged `quarters` / 4 times (the display scale: the
// shapes are drawn at that size, not enlarged after); false for an unknown id.
bool drawSystemPointer(int id, std::int32_t size, PointerPicture* picture, int quarters = 4);

}  // namespace vireo::detail
