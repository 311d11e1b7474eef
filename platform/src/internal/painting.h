// Painting helpers for the controls.
#pragma once

#include "internal/backend.h"

namespace vireo::detail {

// Narrows a surface's clip to a rectangle in its window's coordinates (an
// owner-drawn item's rectangle, for example). False for an invalid surface.
bool clipPresSpace(PresSpace ps, const Rect& rect);
// The image of a live pointer in desktop units, else null.
const PointerImage* pointerImage(Pointer pointer);
// The image of a live pointer at the display scale (the one handed to the
// backend), else null.
const PointerImage* devicePointerImage(Pointer pointer);

}  // namespace vireo::detail
