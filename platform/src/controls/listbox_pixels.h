// Direct screen effects of the list box: inverting an item (the highlight
// over an owner's drawing) and the dotted focus cursor. Both are their own
// inverse, so the list box can take them off again without redrawing.
#pragma once

#include <pixman.h>

#include "vireo.h"

namespace vireo::detail::listbox {

// A desktop region that limits the effects (the update region of a paint).
struct Clip {
    pixman_region32_t region;  // desktop coordinates, y up
    Clip() { pixman_region32_init(&region); }
    ~Clip() { pixman_region32_fini(&region); }
    Clip(const Clip&) = delete;
    Clip& operator=(const Clip&) = delete;
};

// Inverts a rectangle (window coordinates) on the screen, limited to what the
// window may draw and, when `clip` is given, to that region.
void invertRect(Window window, const Rect& rect, const Clip* clip);
// Inverts every other pixel of the rectangle's outline: the focus cursor.
void invertDottedFrame(Window window, const Rect& rect, const Clip* clip);

}  // namespace vireo::detail::listbox
