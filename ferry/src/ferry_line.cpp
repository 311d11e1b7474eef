// The insertion line: while a drag is over a list that wants it
// (FERRYOPT_LINE), or the keys drive the drag, a line across the list's
// rows at the gap the drop would use. It is drawn straight onto the rows
// and erased by painting again what it covered, so nothing of it stays
// behind: the screen is the one the lists paint themselves.
#include <algorithm>

#include "ferry_internal.h"

using namespace vireo;

namespace {

// Pixels the line covers on either side of the border between two rows.
constexpr std::int32_t kHalfWidth = 1;

// The strip of `listBox` the line at height `y` covers, within its frame
// (the vertical scroll bar and the outer border are left alone).
Rect lineStrip(Window listBox, std::int32_t y) {
    Rect rect;
    queryWindowRect(listBox, &rect);
    std::int32_t right = std::max<std::int32_t>(rect.left + 1, rect.right - querySysValue(SYS_CXVSCROLL) - 1);
    return Rect{rect.left + 1, y - kHalfWidth, right, y + kHalfWidth};
}

void drawLine(Window list, std::int32_t y) {
    ferry::detail::forEachRowsBox(list, [y](Window rows) {
        // What the list still has to paint is painted first, or it would
        // paint over the line at once.
        updateWindow(rows);
        PresSpace ps = getPS(rows);
        if (!ps) return true;
        fillRect(ps, lineStrip(rows, y), SYSCOLOR_WINDOWTEXT);
        releasePS(ps);
        return true;
    });
}

// Whether the drop at `gap` of the target would leave the carried items
// where they are: no line then.
bool ownPlace(Window source, const FerryState* state, std::int16_t gap, std::int16_t count) {
    if (state->target != source || state->dropMode != FERRYMODE_MOVE) return false;
    std::vector<std::int16_t> rows = ferry::detail::carriedRows(source, state->options & FERRYOPT_SEVERAL);
    return !rows.empty() && ferry::detail::staysInPlace(rows, gap, static_cast<std::int16_t>(count - 1));
}

}  // namespace

namespace ferry::detail {

void placeLine(Window source, FerryState* state, std::int16_t y) {
    Window target = state->target;
    bool wanted = state->location == FERRYLOC_TARGET && (state->byKeyboard || (optionsOf(target) & FERRYOPT_LINE));
    RowsView view;
    if (!wanted || !viewRows(target, &view)) {
        eraseLine(state);
        return;
    }
    std::int16_t gap = FerryLocateListboxItem(target, source, y, FERRYFIND_INSERT);
    if (!isWindow(target) || !isWindow(source)) return;
    gap = std::clamp<std::int16_t>(gap, 0, view.count);
    if (gap < view.top || gap > view.top + view.whole || ownPlace(source, state, gap, view.count)) {
        eraseLine(state);
        return;
    }
    std::int32_t lineY = view.rect.top - 1 - (gap - view.top) * view.height;
    if (state->lineList == target && state->lineGap == gap && state->lineY == lineY) return;
    eraseLine(state);
    drawLine(target, lineY);
    state->lineList = target;
    state->lineGap = gap;
    state->lineY = lineY;
}

void eraseLine(FerryState* state) {
    Window list = state->lineList;
    if (!list) return;
    state->lineList = Window{};
    if (!isWindow(list)) return;
    std::int32_t y = state->lineY;
    forEachRowsBox(list, [y](Window rows) {
        Rect strip = lineStrip(rows, y);
        invalidateRect(rows, &strip, false);
        updateWindow(rows);
        return true;
    });
}

}  // namespace ferry::detail
