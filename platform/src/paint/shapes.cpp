// Filled rectangles, lines, borders, the current colour and the logical
// colour table calls of a surface.
#include <algorithm>
#include <cstdlib>

#include "paint/surface.h"

namespace vireo {
namespace {

using detail::Surface;

// Fills window rectangles (right and top edges excluded) in one colour.
void fillRects(Surface& surface, const Rect* rects, int count, std::uint32_t rgb) {
    // Without a context nothing is drawn or marked, and the callers are not told: fillRect() still
    // returns true.
    cairo_t* cr = detail::surfaceContext(surface);
    if (!cr) return;
    bool any = false;
    for (int i = 0; i < count; ++i) {
        const Rect& r = rects[i];
        // Empty and inverted rectangles are skipped, with y growing upwards. drawBorder() counts
        // on this for zero-width sides and for an interior its frame has used up.
        if (r.right <= r.left || r.top <= r.bottom) continue;
        const detail::DeviceBox d = detail::deviceBox(surface, r);
        cairo_rectangle(cr, d.x1, d.y1, d.x2 - d.x1, d.y2 - d.y1);
        detail::markDrawn(surface, r);
        any = true;
    }
    // The rectangles were gathered into one path, so one fill paints them all; with none added
    // there is nothing to paint.
    if (!any) return;
    detail::setSourceRgb(cr, rgb);
    cairo_fill(cr);
}

}  // namespace

bool fillRect(PresSpace ps, const Rect& rect, Color color) {
    Surface* surface = detail::findSurface(ps);
    std::uint32_t rgb = 0;
    // The colour is resolved before any drawing, so a failure leaves the surface untouched.
    if (!surface || !detail::resolveColor(surface->colors, color, surface->background, &rgb)) return false;
    const Rect r = detail::clampRect(rect);
    fillRects(*surface, &r, 1, rgb);
    return true;
}

// Stores the resolved RGB value, not the Color, so a later change to the colour table does not
// alter what lineTo() draws with.
bool setColor(PresSpace ps, Color color) {
    Surface* surface = detail::findSurface(ps);
    std::uint32_t rgb = 0;
    if (!surface || !detail::resolveColor(surface->colors, color, surface->foreground, &rgb)) return false;
    surface->color = rgb;
    return true;
}

bool moveTo(PresSpace ps, Point point) {
    Surface* surface = detail::findSurface(ps);
    if (!surface) return false;
    surface->position = detail::clampPoint(point);
    return true;
}

// Draws from the current position to `point`, both end points included,
// in the current colour; the position moves to `point`.
bool lineTo(PresSpace ps, Point point) {
    Surface* surface = detail::findSurface(ps);
    if (!surface) return false;
    Point from = surface->position;
    point = detail::clampPoint(point);
    // The position moves before any drawing, so the early returns below leave it at the new point
    // as well.
    surface->position = point;
    // A straight line is one rectangle. The +1 makes up for the excluded right and top edges:
    // (2,5) to (6,5) becomes left 2, bottom 5, right 7, top 6, which is five pixels. Equal end
    // points give a single pixel.
    if (from.x == point.x || from.y == point.y) {
        Rect r{std::min(from.x, point.x), std::min(from.y, point.y), std::max(from.x, point.x) + 1,
               std::max(from.y, point.y) + 1};
        fillRects(*surface, &r, 1, surface->color);
        return true;
    }
    // A slanted line: Bresenham's pixels, each a 1x1 rectangle of one path.
    cairo_t* cr = detail::surfaceContext(*surface);
    if (!cr) return true;
    // The origin shifts window coordinates into those of the clip, whose x2 and y2 are exclusive.
    const pixman_box32_t* e = pixman_region32_extents(&surface->clip);
    if (std::max(from.x, point.x) + surface->originX < e->x1 || std::min(from.x, point.x) + surface->originX >= e->x2 ||
        std::max(from.y, point.y) + surface->originY < e->y1 || std::min(from.y, point.y) + surface->originY >= e->y2)
        return true;  // wholly outside the clip
    // dy is kept negative, so err holds the sum of both distances. From (0,0) to (3,1), dx is 3,
    // dy is -1 and err starts at 2; the loop visits (0,0), (1,0), (2,1) and (3,1).
    std::int64_t dx = std::llabs(static_cast<std::int64_t>(point.x) - from.x);
    std::int64_t dy = -std::llabs(static_cast<std::int64_t>(point.y) - from.y);
    int sx = from.x < point.x ? 1 : -1, sy = from.y < point.y ? 1 : -1;
    std::int64_t err = dx + dy;
    std::int32_t x = from.x, y = from.y;
    // The count bounds the loop at 65536 pixels, end points included.
    for (int guard = 0; guard < 65536; ++guard) {
        const detail::DeviceBox d = detail::deviceBox(*surface, Rect{x, y, x + 1, y + 1});
        cairo_rectangle(cr, d.x1, d.y1, d.x2 - d.x1, d.y2 - d.y1);
        if (x == point.x && y == point.y) break;
        // Both tests must use the same doubled error, taken before either changes err; when both
        // hold, the step is diagonal.
        std::int64_t e2 = 2 * err;
        if (e2 >= dy) { err += dy; x += sx; }
        if (e2 <= dx) { err += dx; y += sy; }
    }
    detail::setSourceRgb(cr, surface->color);
    cairo_fill(cr);
    // Marks the box around the whole line, one unit past the larger coordinates to include the end
    // pixels.
    detail::markDrawn(*surface, Rect{std::min(from.x, point.x), std::min(from.y, point.y),
                                     std::max(from.x, point.x) + 1, std::max(from.y, point.y) + 1});
    return true;
}

// A frame cx wide at the left and right and cy high at the bottom and top,
// inside `rect`; with BORDER_INTERIOR the inside is filled too.
bool drawBorder(PresSpace ps, const Rect& area, std::int32_t cx, std::int32_t cy, Color border, Color interior,
                std::uint32_t flags) {
    const Rect rect = detail::clampRect(area);
    Surface* surface = detail::findSurface(ps);
    std::uint32_t borderRgb = 0, interiorRgb = 0;
    if (!surface || cx < 0 || cy < 0) return false;
    // Both colours are resolved before the first fill, so a failure never leaves half a border.
    // The interior colour is checked only when the flag asks for it.
    if (!detail::resolveColor(surface->colors, border, surface->color, &borderRgb)) return false;
    if ((flags & BORDER_INTERIOR) &&
        !detail::resolveColor(surface->colors, interior, surface->background, &interiorRgb))
        return false;
    if (rect.right <= rect.left || rect.top <= rect.bottom) return true;
    // Limits each side to half the area, rounded up. At width 5 a cx of 10 becomes 3; the inner
    // rectangle is then inverted and skipped, and the two sides overlap by one column in the same
    // colour.
    cx = std::min(cx, (rect.right - rect.left + 1) / 2);
    cy = std::min(cy, (rect.top - rect.bottom + 1) / 2);
    Rect inner{rect.left + cx, rect.bottom + cy, rect.right - cx, rect.top - cy};
    if (flags & BORDER_INTERIOR) fillRects(*surface, &inner, 1, interiorRgb);
    // The bottom and top strips run the full width and take the corners, so the sides span only
    // the inner height.
    Rect frame[4] = {
        {rect.left, rect.bottom, rect.right, rect.bottom + cy},  // bottom
        {rect.left, rect.top - cy, rect.right, rect.top},        // top
        {rect.left, inner.bottom, inner.left, inner.top},        // left
        {inner.right, inner.bottom, rect.right, inner.top},      // right
    };
    fillRects(*surface, frame, 4, borderRgb);
    return true;
}

bool createLogColorTable(PresSpace ps, std::uint32_t options, std::uint32_t format, std::int32_t start,
                         std::int32_t count, const std::int32_t* data) {
    Surface* surface = detail::findSurface(ps);
    if (!surface || format != LCOLF_CONSECRGB) return false;
    return surface->colors.set(options, start, count, data);
}

bool queryColorData(PresSpace ps, std::int32_t count, std::int32_t* data) {
    Surface* surface = detail::findSurface(ps);
    // A null data pointer is accepted only with a count of zero.
    if (!surface || count < 0 || (count > 0 && !data)) return false;
    const std::int32_t values[4] = {static_cast<std::int32_t>(LCOLF_CONSECRGB), 0, surface->colors.highestIndex(),
                                    surface->colors.highestIndex() + 1};
    // A short count gets just the leading values, and entries past the fourth are set to zero.
    // With a highest index of 15, the third and fourth values are 15 and 16.
    for (std::int32_t i = 0; i < count; ++i) data[i] = i < 4 ? values[i] : 0;
    return true;
}

std::uint32_t queryRGBColor(PresSpace ps, Color color) {
    Surface* surface = detail::findSurface(ps);
    std::uint32_t rgb = 0;
    // Failure is reported as all bits set, since 0 is a real colour, black.
    if (!surface || !detail::resolveColor(surface->colors, color, surface->color, &rgb)) return 0xFFFFFFFFu;
    return rgb;
}

}  // namespace vireo
