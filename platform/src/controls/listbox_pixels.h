// Direct screen effects of the list box: the highlight over an owner's
// drawing, which keeps the pixels it covers so that taking it off puts the
// owner's drawing back exactly, and the dotted focus cursor, which is its
// own inverse. Neither needs the owner to draw again.
#pragma once

#include <cstdint>
#include <vector>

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

// The pixels of a rectangle as they were on the screen, to be put back.
struct SavedPixels {
    Rect desktop;                        // the rectangle on the desktop when taken
    Rect device;                         // the same in device pixels (y up)
    std::vector<std::uint32_t> pixels;   // device pixels row by row from the bottom
    std::vector<bool> taken;             // per pixel: the window could draw it then
};

// Highlights an owner's drawing in a rectangle (window coordinates): the
// drawing's background, the commonest colour along the rectangle's edges,
// takes the colour `background` (RGB); everything else stays as the owner
// drew it. Limited to what the window may draw. Answers the pixels as they
// were before.
SavedPixels highlightOwnerDrawing(Window window, const Rect& rect, std::uint32_t background);
// Puts saved pixels back where the window may still draw them.
void restorePixels(Window window, const SavedPixels& saved);
// Inverts every other pixel of the rectangle's outline: the focus cursor.
void invertDottedFrame(Window window, const Rect& rect, const Clip* clip);

}  // namespace vireo::detail::listbox
