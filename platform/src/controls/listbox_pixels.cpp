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

SavedPixels highlightOwnerDrawing(Window window, const Rect& rect, std::uint32_t background) {
    SavedPixels saved;
    Rect origin;
    if (rect.right <= rect.left || rect.top <= rect.bottom || !desktopRect(window, &origin)) return saved;
    saved.desktop = Rect{origin.left + rect.left, origin.bottom + rect.bottom, origin.left + rect.right,
                         origin.bottom + rect.top};
    const std::int32_t width = rect.right - rect.left;
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(rect.top - rect.bottom);
    saved.pixels.assign(count, 0);
    saved.taken.assign(count, false);
    Framebuffer& fb = framebuffer();
    auto at = [&](std::int32_t x, std::int32_t y) {
        return static_cast<std::size_t>(y - saved.desktop.bottom) * static_cast<std::size_t>(width) +
               static_cast<std::size_t>(x - saved.desktop.left);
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
        if (!saved.taken[i]) return;
        const std::uint32_t colour = saved.pixels[i] & 0x00FFFFFFu;
        for (auto& [c, n] : tally)
            if (c == colour) {
                ++n;
                return;
            }
        tally.emplace_back(colour, 1);
    };
    for (std::int32_t x = saved.desktop.left; x < saved.desktop.right; ++x) {
        countEdge(x, saved.desktop.bottom);
        countEdge(x, saved.desktop.top - 1);
    }
    for (std::int32_t y = saved.desktop.bottom; y < saved.desktop.top; ++y) {
        countEdge(saved.desktop.left, y);
        countEdge(saved.desktop.right - 1, y);
    }
    if (tally.empty()) return saved;
    const std::uint32_t owners =
        std::max_element(tally.begin(), tally.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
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
    const Rect& d = saved.desktop;
    const std::int32_t width = d.right - d.left;
    Framebuffer& fb = framebuffer();
    const Rect rect{d.left - origin.left, d.bottom - origin.bottom, d.right - origin.left, d.top - origin.bottom};
    forVisibleParts(window, rect, nullptr, [&](const pixman_box32_t& box, const Rect&) {
        for (std::int32_t y = box.y1; y < box.y2; ++y)
            for (std::int32_t x = box.x1; x < box.x2; ++x) {
                const std::size_t i = static_cast<std::size_t>(y - d.bottom) * static_cast<std::size_t>(width) +
                                      static_cast<std::size_t>(x - d.left);
                if (saved.taken[i]) *pixelAt(fb, x, y) = saved.pixels[i];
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
