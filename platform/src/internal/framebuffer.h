// The framebuffer the core owns and painting draws into, and presenting
// what changed.
#pragma once

#include <cstdint>

#include "internal/backend.h"

namespace vireo::detail {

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

}  // namespace vireo::detail
