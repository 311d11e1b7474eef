// The list box's tooltip: a row whose text shows cut (longer than the part
// of the row on the screen, or scrolled sideways) is shown whole in the
// window system's tooltip when the pointer rests on it. The part on the
// screen is what no sibling covers: the columns of a multi-column list
// reach under their right neighbours.
#include <algorithm>

#include <pixman.h>

#include "internal.h"
#include "listbox.h"

namespace vireo::detail::listbox {

namespace {

// The left and right ends of the part of a row the screen shows, desktop
// coordinates; false when none of it shows.
bool shownSpan(Window window, const Rect& row, std::int32_t* left, std::int32_t* right) {
    pixman_region32_t region;
    pixman_region32_init(&region);
    visibleRegion(window, true, &region);
    pixman_region32_intersect_rect(&region, &region, row.left, row.bottom, row.right - row.left, row.top - row.bottom);
    const bool any = pixman_region32_not_empty(&region);
    if (any) {
        const pixman_box32_t* box = pixman_region32_extents(&region);
        *left = box->x1;
        *right = box->x2;
    }
    pixman_region32_fini(&region);
    return any;
}

}  // namespace

MResult answerTooltip(ListBox& lb, MParam p1, TooltipInfo* info) {
    // An owner-drawn row shows what its owner draws, which need not be its text.
    if (!info || (lb.style & LISTSTYLE_OWNERDRAW)) return 0;
    const Point at{loShort(p1), hiShort(p1)};
    const Layout l = layout(lb);
    if (at.x < l.rows.left || at.x >= l.rows.right || at.y < l.rows.bottom || at.y >= l.rows.top) return 0;
    const int index = rowFromY(lb, at.y);
    if (!validIndex(lb, index) || !rowVisible(lb, index)) return 0;
    Rect row = rowRect(lb, index);
    row.bottom = std::max(row.bottom, l.rows.bottom);
    row.top = std::min(row.top, l.rows.top);
    Rect onDesktop = row;
    if (!mapWindowRect(lb.window, WINDOW_DESKTOP, &onDesktop)) return 0;
    std::int32_t shownLeft = 0, shownRight = 0;
    if (!shownSpan(lb.window, onDesktop, &shownLeft, &shownRight)) return 0;
    const std::int32_t width = measureItemWidth(lb, index);  // the text and its margins
    if (!isWindow(lb.window) || !validIndex(lb, index) || width < 0) return 0;
    const std::int32_t textLeft = onDesktop.left + 2 - lb.hOffset;
    const std::int32_t textRight = textLeft + std::max(0, width - 4);
    if (textLeft >= shownLeft && textRight <= shownRight) return 0;  // it all shows
    info->text = std::string(lb.items.text(index));
    const Point origin{onDesktop.left - row.left, onDesktop.bottom - row.bottom};
    info->rect = Rect{shownLeft - origin.x, row.bottom, shownRight - origin.x, row.top};
    return 1;
}

}  // namespace vireo::detail::listbox
