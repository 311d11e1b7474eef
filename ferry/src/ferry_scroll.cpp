// Scrolling the target while the pointer is in one of its scroll zones:
// one row per step, or with FERRYOPT_FASTSCROLL more rows the farther the
// pointer is from the list within the zone, up to a page per step.
#include <algorithm>

#include "ferry_internal.h"

using namespace vireo;

namespace ferry::detail {

void chooseScrollSpeed(FerryState* state, std::int32_t depth, std::int32_t zone) {
    state->scrollRows = 1;
    if (!(optionsOf(state->target) & FERRYOPT_FASTSCROLL) || zone <= 0) return;
    RowsView view;
    if (!viewRows(state->target, &view)) return;
    // A page is what the list shows but one row, as PageDown moves.
    std::int32_t page = std::max(1, view.whole - 1);
    // The zone's deepest pixel (zone - 1 from the list) scrolls a page.
    std::int32_t deepest = std::max(1, zone - 1);
    depth = std::clamp(depth, 1, deepest);
    std::int32_t rows = (page * depth + deepest - 1) / deepest;
    state->scrollRows = static_cast<std::int16_t>(std::clamp(rows, 1, page));
}

MResult scrollTick(Window list, FerryState* state) {
    (void)list;
    Window target = state->target;
    std::int16_t location = state->location;
    if (location != FERRYLOC_SCROLLUP && location != FERRYLOC_SCROLLDOWN) return 0;
    // A target destroyed since it accepted is not addressed again.
    if (!isWindow(target)) return 0;
    std::int16_t top = ask16(target, LIST_QUERYTOPINDEX);
    if (top == LIST_NONE) return 0;
    std::int32_t rows = std::max<std::int16_t>(1, state->scrollRows);
    if (location == FERRYLOC_SCROLLUP && top != 0) {
        postMessage(target, LIST_SETTOPINDEX, lowParam(static_cast<std::int16_t>(std::max(0, top - rows))), 0);
    } else if (location == FERRYLOC_SCROLLDOWN) {
        // The list keeps its top index within its own range.
        postMessage(target, LIST_SETTOPINDEX, lowParam(static_cast<std::int16_t>(std::min(32767, top + rows))), 0);
    }
    return 0;
}

}  // namespace ferry::detail
