// Painting of the scroll bar: track, two arrow buttons and the thumb.
#include <algorithm>

#include "scrollbar_parts.h"

namespace vireo::detail::scrollbar {

namespace {

// Rows are laid from the tip (k = 0) to the base, each reaching k pixels either side of the
// centre. y grows upward, so the first button's tip sits at the higher y on a vertical bar and at
// the smaller x on a horizontal one. A 16 by 16 button gives size 4: rows at cy + 2 down to cy -
// 1, reaching 0, 1, 2 and 3 pixels.
void drawArrow(PresSpace ps, const ScrollBar& sb, const Rect& r, bool up, bool pressed, bool enabled) {
    drawBorder(ps, r, 1, 1, SYSCOLOR_BUTTONDARK, pressed ? SYSCOLOR_BUTTONDARK : SYSCOLOR_BUTTONMIDDLE,
               BORDER_INTERIOR);
    // A small triangle pointing away from the track.
    setColor(ps, enabled ? SYSCOLOR_WINDOWTEXT : SYSCOLOR_DISABLEDTEXT);
    std::int32_t cx = (r.left + r.right) / 2, cy = (r.bottom + r.top) / 2;
    std::int32_t size = std::max(1, std::min(r.right - r.left, r.top - r.bottom) / 4);
    for (std::int32_t k = 0; k < size; ++k) {
        if (sb.vertical) {
            std::int32_t y = up ? cy + size / 2 - k : cy - size / 2 + k;
            moveTo(ps, Point{cx - k, y});
            lineTo(ps, Point{cx + k, y});
        } else {
            std::int32_t x = up ? cx - size / 2 + k : cx + size / 2 - k;
            moveTo(ps, Point{x, cy - k});
            lineTo(ps, Point{x, cy + k});
        }
    }
}

}  // namespace

void paint(ScrollBar& sb) {
    Rect update;
    PresSpace ps = beginPaint(sb.window, &update);
    if (!ps) return;
    Geometry g = geometry(sb);
    // Keeps the thumb as drawn, so that changed() can skip the repaint when a new position leaves
    // it on the same pixels.
    sb.shownStart = g.thumbStart;
    sb.shownLength = g.thumbLength;
    fillRect(ps, Rect{0, 0, sb.vertical ? sb.thickness : sb.length, sb.vertical ? sb.length : sb.thickness},
             SYSCOLOR_SCROLLBAR);
    // Without a thumb there is nothing to scroll, so the arrows look disabled even in an enabled
    // window.
    bool enabled = g.thumbLength > 0 && isWindowEnabled(sb.window);
    if (sb.pressed == Part::PageUp || sb.pressed == Part::PageDown) {
        // With an arrow of 16, a track of 168 and a thumb of 33 at 83, a page up press darkens 16
        // to 83, a page down press 116 to 184. Once the thumb touches that arrow, nothing is left
        // to fill.
        std::int32_t from = sb.pressed == Part::PageUp ? g.trackStart : g.thumbStart + g.thumbLength;
        std::int32_t to = sb.pressed == Part::PageUp ? g.thumbStart : g.trackStart + g.trackLength;
        if (to > from) fillRect(ps, along(sb, from, to - from), SYSCOLOR_BUTTONDARK);
    }
    drawArrow(ps, sb, along(sb, 0, g.arrow), true, sb.pressed == Part::LineUp, enabled);
    drawArrow(ps, sb, along(sb, sb.length - g.arrow, g.arrow), false, sb.pressed == Part::LineDown, enabled);
    if (g.thumbLength > 0)
        drawBorder(ps, along(sb, g.thumbStart, g.thumbLength), 1, 1, SYSCOLOR_BUTTONDARK, SYSCOLOR_BUTTONLIGHT,
                   BORDER_INTERIOR);
    endPaint(ps);
}

}  // namespace vireo::detail::scrollbar
