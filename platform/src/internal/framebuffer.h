// The framebuffer the core owns and painting draws into, and presenting
// what changed.
#pragma once

#include <cstdint>

#include "internal/backend.h"

namespace vireo::detail {

// The desktop's pixels at the display scale (internal/scale.h): a desktop of
// W x H units has toDevice(W) x toDevice(H) device pixels.
struct Framebuffer {
    std::uint32_t* pixels = nullptr;  // ARGB32, top row first (cairo's layout)
    std::int32_t width = 0;           // device pixels
    std::int32_t height = 0;          // device pixels
    std::int32_t stride = 0;          // bytes per row
};
Framebuffer& framebuffer();
// Records a changed desktop rectangle (desktop units) for the next present.
void markDirty(const Rect& desktopRect);
// Records a changed rectangle of device pixels (y up) for the next present.
void markDirtyDevice(const Rect& deviceRect);
// Presents what changed since the last present.
void presentDirty();
Backend* backend();

}  // namespace vireo::detail
