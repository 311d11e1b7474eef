// Direct screen effects of the list box (see listbox_pixels.h).
#include "listbox_pixels.h"

#include <algorithm>

#include "internal.h"

namespace vireo::detail::listbox {

namespace {

// Calls `apply(box)` for every part of the window's visible area inside
// `rect`, in desktop coordinates, marking each part for presentation.
template <class F>
void forVisibleParts(Window window, const Rect& rect, const Clip* clip, F apply) {
    if (rect.right <= rect.left || rect.top <= rect.bottom) return;
    Rect origin;
    if (!desktopRect(window, &origin)) return;
    Clip area;
    visibleRegion(window, true, &area.region);
    pixman_region32_intersect_rect(&area.region, &area.region, origin.left + rect.left, origin.bottom + rect.bottom,
                                   rect.right - rect.left, rect.top - rect.bottom);
    if (clip) pixman_region32_intersect(&area.region, &area.region, &clip->region);
    Framebuffer& fb = framebuffer();
    pixman_region32_intersect_rect(&area.region, &area.region, 0, 0, fb.width, fb.height);
    int n = 0;
    const pixman_box32_t* boxes = pixman_region32_rectangles(&area.region, &n);
    for (int i = 0; i < n; ++i) {
        apply(boxes[i], origin);
        markDirty(Rect{boxes[i].x1, boxes[i].y1, boxes[i].x2, boxes[i].y2});
    }
}

std::uint32_t* pixelAt(Framebuffer& fb, std::int32_t x, std::int32_t y) {
    // The framebuffer's top row comes first; desktop y grows upward.
    auto* row = reinterpret_cast<std::uint8_t*>(fb.pixels) + static_cast<std::ptrdiff_t>(fb.height - 1 - y) * fb.stride;
    return reinterpret_cast<std::uint32_t*>(row) + x;
}

}  // namespace

void invertRect(Window window, const Rect& rect, const Clip* clip) {
    Framebuffer& fb = framebuffer();
    forVisibleParts(window, rect, clip, [&](const pixman_box32_t& box, const Rect&) {
        for (std::int32_t y = box.y1; y < box.y2; ++y) {
            std::uint32_t* p = pixelAt(fb, box.x1, y);
            for (std::int32_t x = box.x1; x < box.x2; ++x, ++p) *p ^= 0x00FFFFFFu;
        }
    });
}

void invertDottedFrame(Window window, const Rect& rect, const Clip* clip) {
    Framebuffer& fb = framebuffer();
    forVisibleParts(window, rect, clip, [&](const pixman_box32_t& box, const Rect& origin) {
        // The outline in desktop coordinates; a pixel is dotted when the sum
        // of its coordinates is even, so the pattern is stable under scrolling.
        std::int32_t l = origin.left + rect.left, r = origin.left + rect.right - 1;
        std::int32_t b = origin.bottom + rect.bottom, t = origin.bottom + rect.top - 1;
        auto dot = [&](std::int32_t x, std::int32_t y) {
            if (x >= box.x1 && x < box.x2 && y >= box.y1 && y < box.y2 && ((x + y) & 1) == 0)
                *pixelAt(fb, x, y) ^= 0x00FFFFFFu;
        };
        for (std::int32_t x = std::max(l, box.x1); x <= std::min(r, box.x2 - 1); ++x) {
            dot(x, b);
            if (t != b) dot(x, t);
        }
        for (std::int32_t y = std::max(b + 1, box.y1); y <= std::min(t - 1, box.y2 - 1); ++y) {
            dot(l, y);
            if (r != l) dot(r, y);
        }
    });
}

}  // namespace vireo::detail::listbox
