// Direct screen effects of the list box (see listbox_pixels.h).
#include "listbox_pixels.h"

#include <algorithm>

#include "internal.h"

namespace vireo::detail::listbox {

namespace {

// Calls `apply(box)` for every part of the window's visible area inside
// `rect` (window coordinates), in device pixels (y up), marking each part
// for presentation.
template <class F>
void forVisibleParts(Window window, const Rect& rect, const Clip* clip, F apply) {
    // With y up, top must exceed bottom, and right and top are exclusive. An empty or reversed
    // rectangle ends here, before its differences become a width and height for pixman.
    if (rect.right <= rect.left || rect.top <= rect.bottom) return;
    Rect origin;
    if (!desktopRect(window, &origin)) return;
    Clip area;
    visibleRegion(window, true, &area.region);
    pixman_region32_intersect_rect(&area.region, &area.region, origin.left + rect.left, origin.bottom + rect.bottom,
                                   rect.right - rect.left, rect.top - rect.bottom);
    if (clip) pixman_region32_intersect(&area.region, &area.region, &clip->region);
    Clip device;
    regionToDevice(&area.region, &device.region);
    Framebuffer& fb = framebuffer();
    // Keeps every box inside the framebuffer, since pixelAt checks no bounds.
    pixman_region32_intersect_rect(&device.region, &device.region, 0, 0, fb.width, fb.height);
    int n = 0;
    // The boxes belong to the device region, so it must stay alive and unchanged during the loop.
    // They never overlap, so each pixel is handed over once, which the XOR in invertDottedFrame
    // relies on.
    const pixman_box32_t* boxes = pixman_region32_rectangles(&device.region, &n);
    for (int i = 0; i < n; ++i) {
        apply(boxes[i], origin);
        markDirtyDevice(Rect{boxes[i].x1, boxes[i].y1, boxes[i].x2, boxes[i].y2});
    }
}

// The stride counts bytes, so the row is found through a byte pointer. With a height of 600, y = 0
// gives row 599 and y = 599 gives row 0.
std::uint32_t* pixelAt(Framebuffer& fb, std::int32_t x, std::int32_t y) {
    // The framebuffer's top row comes first; desktop y grows upward.
    auto* row = reinterpret_cast<std::uint8_t*>(fb.pixels) + static_cast<std::ptrdiff_t>(fb.height - 1 - y) * fb.stride;
    return reinterpret_cast<std::uint32_t*>(row) + x;
}

}  // namespace

// Works in two passes over the same visible parts: the first copies the pixels, the second
// recolours them. The edge colours are counted from the copy in between.
SavedPixels highlightOwnerDrawing(Window window, const Rect& rect, std::uint32_t background) {
    SavedPixels saved;
    Rect origin;
    // The result then has no pixels, which restorePixels takes as nothing to do.
    if (rect.right <= rect.left || rect.top <= rect.bottom || !desktopRect(window, &origin)) return saved;
    saved.desktop = Rect{origin.left + rect.left, origin.bottom + rect.bottom, origin.left + rect.right,
                         origin.bottom + rect.top};
    saved.device = toDevice(saved.desktop);
    const std::int32_t width = saved.device.right - saved.device.left;
    const std::size_t count =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(saved.device.top - saved.device.bottom);
    saved.pixels.assign(count, 0);
    saved.taken.assign(count, false);
    Framebuffer& fb = framebuffer();
    // Index of a device pixel in both vectors. With left 10, bottom 20 and width 5, pixel (12, 21)
    // is at 1 * 5 + 2 = 7.
    auto at = [&](std::int32_t x, std::int32_t y) {
        return static_cast<std::size_t>(y - saved.device.bottom) * static_cast<std::size_t>(width) +
               static_cast<std::size_t>(x - saved.device.left);
    };
    forVisibleParts(window, rect, nullptr, [&](const pixman_box32_t& box, const Rect&) {
        for (std::int32_t y = box.y1; y < box.y2; ++y)
            for (std::int32_t x = box.x1; x < box.x2; ++x) {
                saved.pixels[at(x, y)] = *pixelAt(fb, x, y);
                saved.taken[at(x, y)] = true;
            }
    });
    // The owner's background: the commonest colour along the edges it drew.
    std::vector<std::pair<std::uint32_t, int>> tally;
    auto countEdge = [&](std::int32_t x, std::int32_t y) {
        const std::size_t i = at(x, y);
        // A pixel that was not copied still holds the filler 0 and would count as black.
        if (!saved.taken[i]) return;
        const std::uint32_t colour = saved.pixels[i] & 0x00FFFFFFu;
        for (auto& [c, n] : tally)
            if (c == colour) {
                ++n;
                return;
            }
        tally.emplace_back(colour, 1);
    };
    // The two loops share the corners, which therefore count twice: a 4 by 3 rectangle gives 14
    // counts for its 10 edge pixels.
    for (std::int32_t x = saved.device.left; x < saved.device.right; ++x) {
        countEdge(x, saved.device.bottom);
        countEdge(x, saved.device.top - 1);
    }
    for (std::int32_t y = saved.device.bottom; y < saved.device.top; ++y) {
        countEdge(saved.device.left, y);
        countEdge(saved.device.right - 1, y);
    }
    // No edge pixel was visible, so there is no colour to replace and the screen stays as it is.
    if (tally.empty()) return saved;
    // On a tie max_element keeps the first, so the colour met earliest wins.
    const std::uint32_t owners =
        std::max_element(tally.begin(), tally.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    // Replaces the colour inside the rectangle as well as on its edges. The top byte stays:
    // 0xFFFFFFFF with background 0x000080 becomes 0xFF000080.
    forVisibleParts(window, rect, nullptr, [&](const pixman_box32_t& box, const Rect&) {
        for (std::int32_t y = box.y1; y < box.y2; ++y) {
            std::uint32_t* p = pixelAt(fb, box.x1, y);
            for (std::int32_t x = box.x1; x < box.x2; ++x, ++p)
                if ((*p & 0x00FFFFFFu) == owners) *p = (*p & 0xFF000000u) | (background & 0x00FFFFFFu);
        }
    });
    return saved;
}

void restorePixels(Window window, const SavedPixels& saved) {
    Rect origin;
    if (saved.pixels.empty() || !desktopRect(window, &origin)) return;
    const Rect& u = saved.desktop;
    const Rect& d = saved.device;
    const std::int32_t width = d.right - d.left;
    Framebuffer& fb = framebuffer();
    // Uses the window's present origin, which forVisibleParts adds again. The pixels thus return
    // to the desktop place they were taken from, even if the window has moved.
    const Rect rect{u.left - origin.left, u.bottom - origin.bottom, u.right - origin.left, u.top - origin.bottom};
    forVisibleParts(window, rect, nullptr, [&](const pixman_box32_t& box, const Rect&) {
        // The window may have moved since on the device grid of another scale.
        if (box.x1 < d.left || box.y1 < d.bottom || box.x2 > d.right || box.y2 > d.top) return;
        for (std::int32_t y = box.y1; y < box.y2; ++y)
            for (std::int32_t x = box.x1; x < box.x2; ++x) {
                // Must match the indexing in highlightOwnerDrawing.
                const std::size_t i = static_cast<std::size_t>(y - d.bottom) * static_cast<std::size_t>(width) +
                                      static_cast<std::size_t>(x - d.left);
                if (saved.taken[i]) *pixelAt(fb, x, y) = saved.pixels[i];
            }
    });
}

void invertDottedFrame(Window window, const Rect& rect, const Clip* clip) {
    Framebuffer& fb = framebuffer();
    forVisibleParts(window, rect, clip, [&](const pixman_box32_t& box, const Rect& origin) {
        // The outline: the rectangle's outermost desktop units, each as the
        // device pixels it takes. A unit is dotted when the sum of its
        // coordinates is even, so the pattern is stable under scrolling.
        const std::int32_t l = origin.left + rect.left, r = origin.left + rect.right - 1;
        const std::int32_t b = origin.bottom + rect.bottom, t = origin.bottom + rect.top - 1;
        auto dot = [&](std::int32_t x, std::int32_t y) {
            if (((x + y) & 1) != 0) return;
            // If unit 5 maps to pixel 10 and unit 6 to 12, unit 5 covers pixels 10 and 11. Cutting
            // it to the box leaves the rest to the neighbouring box, so no pixel is inverted
            // twice.
            const std::int32_t x1 = std::max(toDevice(x), box.x1), x2 = std::min(toDevice(x + 1), box.x2);
            const std::int32_t y1 = std::max(toDevice(y), box.y1), y2 = std::min(toDevice(y + 1), box.y2);
            for (std::int32_t dy = y1; dy < y2; ++dy)
                for (std::int32_t dx = x1; dx < x2; ++dx) *pixelAt(fb, dx, dy) ^= 0x00FFFFFFu;
        };
        // Only the units that reach into this part of the visible area.
        const std::int32_t ux1 = fromDevice(box.x1), ux2 = fromDevice(box.x2 - 1);
        // The box's upper end is exclusive, so its last pixel is one below.
        const std::int32_t uy1 = fromDevice(box.y1), uy2 = fromDevice(box.y2 - 1);
        for (std::int32_t x = std::max(l, ux1); x <= std::min(r, ux2); ++x) {
            // In a frame one unit high both edges are the same row, and a second inversion would
            // undo the first; hence the test of t against b.
            if (b >= uy1 && b <= uy2) dot(x, b);
            if (t != b && t >= uy1 && t <= uy2) dot(x, t);
        }
        // The corners were done with the horizontal edges, so the sides start one unit in. A 4 by
        // 3 frame at desktop (0, 0) gets dots at (0,0), (2,0), (0,2), (2,2) and, from this loop,
        // (3,1).
        for (std::int32_t y = std::max({b + 1, uy1}); y <= std::min(t - 1, uy2); ++y) {
            if (l >= ux1 && l <= ux2) dot(l, y);
            if (r != l && r >= ux1 && r <= ux2) dot(r, y);
        }
    });
}

}  // namespace vireo::detail::listbox
