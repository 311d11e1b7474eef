// Column layout: fits the widths to the space by the sizing method and
// places the frame, the column list boxes and the separators. Only the
// columns shown take part, in their display order; a hidden column keeps
// its width and its rows, its list box hidden.
#include <cstdint>
#include <cstdlib>

#include "tabula_internal.h"

using namespace vireo;
using tabula::detail::firstShown;
using tabula::detail::ownStyleVisible;
using tabula::detail::shownRight;

namespace {

// Height of a space in the frame's font.
std::int32_t titleTextHeight(Window frame) {
    if (!frame) return 0;
    PresSpace ps = getPS(frame);
    if (!ps) return 0;
    Rect extent{0, 0, 0x7FFF, 0x7FFF};
    drawText(ps, 1, " ", &extent, 0, 0, TEXT_QUERYEXTENT | TEXT_BOTTOM);
    releasePS(ps);
    return extent.top - extent.bottom;
}

// Scales the widths so that they add up to `space`. A sum of zero or less
// has no proportions to keep: every column then gets an equal share. The
// running total never exceeds `space`; the layout gives the rest to the last
// column. Widths and space lie within window coordinates, so the products
// fit in 64 bits.
void fitProportional(TabulaInstance* instance, std::int32_t sum) {
    std::int64_t space = instance->columnSpace;
    std::int64_t used = 0;
    if (sum <= 0) {
        int shown = tabula::detail::shownCount(instance);
        std::int64_t share = shown ? space / shown : 0;
        for (TabulaColumn* column = firstShown(instance); column; column = shownRight(column)) {
            column->width = clampCoord(share);
        }
        return;
    }
    std::int64_t factor = space * 1000 / sum;
    for (TabulaColumn* column = firstShown(instance); column; column = shownRight(column)) {
        std::int64_t width = factor * column->width / 1000;
        if (used + width > space) width = space - used;
        used += width;
        column->width = clampCoord(width);
    }
}

void fitFirstColumn(TabulaInstance* instance, std::int32_t sum) {
    std::int64_t d = static_cast<std::int64_t>(instance->columnSpace) - sum;
    TabulaColumn* first = firstShown(instance);
    if (!first) return;
    if (d >= 0) {
        first->width = clampCoord(first->width + d);
        return;
    }
    for (TabulaColumn* column = first; column && d < 0; column = shownRight(column)) {
        std::int64_t take = column->width < -d ? column->width : -d;
        // A negative width gives nothing to take.
        if (take < 0) take = 0;
        column->width = clampCoord(column->width - take);
        d += take;
    }
}

// Asks the owner to share out the widths. False when the owner destroyed
// the control meanwhile, or resized it, which laid it out anew: the layout
// that asked is then out of date and stops. Entry k of the array is column
// k's width; a hidden column's entry is 0 and is not read back.
bool fitByOwner(TabulaInstance* instance, std::int32_t sum, std::uint32_t generation) {
    std::int32_t n = instance->columnCount;
    auto* array = static_cast<std::int32_t*>(std::malloc(sizeof(std::int32_t) * (n + 1)));
    if (!array) {
        fitProportional(instance, sum);
        return true;
    }
    array[0] = instance->columnSpace;
    for (TabulaColumn* column = tabula::detail::firstColumn(instance); column; column = column->right) {
        array[column->number] = column->hidden ? 0 : column->width;
    }
    Window control = instance->controlWindow;
    MResult answer = tabula::detail::notifyOwner(instance, TABULAN_SIZECOLUMNS, paramFromPtr(array));
    if (!isWindow(control) || instance->layoutGeneration != generation) {
        std::free(array);
        return false;
    }
    if (answer) {
        for (TabulaColumn* column = tabula::detail::firstColumn(instance); column; column = column->right) {
            if (!column->hidden) column->width = clampCoord(array[column->number]);
        }
    } else {
        fitProportional(instance, sum);
    }
    std::free(array);
    return true;
}

// Hides the list box of a hidden column, keeping it as high as the others
// (so its top row and page stay those of the shown columns), and shows the
// list box of a column shown again.
void placeHidden(const TabulaInstance* instance, TabulaColumn* column, std::int32_t V) {
    std::int64_t listWidth = std::int64_t{column->width} + V;
    setWindowPos(column->listWindow, WINDOW_TOP, 0, 0, clampCoord(listWidth), instance->listHeight,
                 POS_SIZE | POS_HIDE);
}

}  // namespace

void TabulaSizeChildren(TabulaInstance* instance, std::int32_t cx, std::int32_t cy) {
    if (!instance) return;
    Window control = instance->controlWindow;
    // Sends below reach the owner (a list box reports its new top row, the
    // owner shares out the widths). An owner that destroys the control
    // there ends the work; one that resizes it lays it out anew for the new
    // size, and this layout, now out of date, stops.
    const std::uint32_t generation = ++instance->layoutGeneration;
    auto current = [&] { return isWindow(control) && instance->layoutGeneration == generation; };
    std::uint32_t style = instance->style;
    setWindowPos(instance->frameWindow, WINDOW_BOTTOM, 0, 0, cx, cy, POS_ZORDER | POS_MOVE | POS_SIZE);
    if (!current()) return;

    bool noSeparators = (style & TABULAS_NOSEPARATORS) != 0;
    std::int32_t V = querySysValue(SYS_CXVSCROLL);
    std::int32_t S = noSeparators ? 1 : querySysValue(SYS_CXSIZEBORDER);
    std::int32_t h = titleTextHeight(instance->frameWindow);
    std::int32_t T = h + h / 2;
    std::int64_t n = tabula::detail::shownCount(instance);
    instance->listHeight = clampCoord(std::int64_t{cy} - T - 1);
    instance->columnSpace = clampCoord(std::int64_t{cx} - V - (n - 1) * S - 1);

    std::int64_t sum = 0;
    for (TabulaColumn* column = firstShown(instance); column; column = shownRight(column)) {
        sum += column->width;
    }
    if (sum != instance->columnSpace) {
        // Out-of-range sums behave as "nothing to keep": equal shares.
        std::int32_t sum32 = sum > INT32_MAX || sum < INT32_MIN ? 0 : static_cast<std::int32_t>(sum);
        switch (style & TABULAS_SIZEMASK) {
        case TABULAS_SIZEPROPORTIONAL: fitProportional(instance, sum32); break;
        case TABULAS_SIZELASTCOLUMN: break;
        case TABULAS_SIZEFIRSTCOLUMN: fitFirstColumn(instance, sum32); break;
        case TABULAS_SIZEBYOWNER:
            if (!fitByOwner(instance, sum32, generation)) return;
            break;
        }
    }

    bool suspend = isWindowVisible(control);
    if (suspend) enableWindowUpdate(control, false);

    bool noAdjust = (style & LISTSTYLE_NOADJUSTPOS) != 0;
    std::int32_t dx = noAdjust ? -1 : 0;
    std::int32_t dy = noAdjust ? 0 : 1;
    // Every width lies within window coordinates; their running sum, kept in
    // 64 bits, cannot overflow, and each position is clamped as it is placed.
    tabula::detail::assignSeparators(instance);
    for (TabulaColumn* column = tabula::detail::displayFirst(instance); column; column = column->displayNext) {
        if (!column->hidden) continue;
        placeHidden(instance, column, V);
        if (!current()) break;
    }
    std::int64_t x = 1;
    for (TabulaColumn* column = firstShown(instance); column && current(); column = shownRight(column)) {
        if (!shownRight(column)) column->width = clampCoord(std::int64_t{cx} - V - x);
        std::int64_t listWidth = std::int64_t{column->width} + V + tabula::detail::listBoxExtra(instance, column);
        // A list box hidden before (its column was) shows again.
        std::uint32_t show = column->listWindow && !ownStyleVisible(column->listWindow) ? POS_SHOW : 0;
        setWindowPos(column->listWindow, WINDOW_TOP, clampCoord(x + dx), dy, clampCoord(listWidth),
                     instance->listHeight, POS_MOVE | POS_SIZE | show);
        if (!current()) break;
        x += column->width;
        if (noSeparators) {
            x += 1;
        } else if (column->separatorWindow) {
            std::uint32_t show = !ownStyleVisible(column->separatorWindow) ? POS_SHOW : 0;
            setWindowPos(column->separatorWindow, WINDOW_TOP, clampCoord(x), 0, S, cy,
                         POS_ZORDER | POS_MOVE | POS_SIZE | show);
            if (!current()) break;
            x += S;
        }
    }
    if (instance->view && instance->view->restack && current()) {
        instance->view->restack = false;
        tabula::detail::restackColumns(instance);
    }

    if (suspend && isWindow(control)) enableWindowUpdate(control, true);
}
