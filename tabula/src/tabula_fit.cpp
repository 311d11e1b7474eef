// Fitting columns to their contents. A column's fitted width shows its
// widest text: the widest field as its list box measures it (the text's
// width and the list's margins, or for owner-drawn columns the width the
// owner answers to MSG_MEASUREITEM), and the title in the title font with
// room around it and for its sort mark. The list box measures every field
// once and then keeps the widest as rows go in and out (LIST_QUERYEXTENT),
// so fitting a column of 32,000 rows again costs no walk over them.
//
// One column fitted takes its width, and the other columns shown follow
// the control's sizing method within what is left: in proportion, the
// first of them taking the difference, the last of them taking it, or as
// the owner shares them out. All columns fitted take their widths and the
// layout fits them to the space by the sizing method.
#include <algorithm>
#include <cstring>

#include "tabula_internal.h"

using namespace vireo;

namespace tabula::detail {
namespace {

// Room beside a title, so it does not touch the separators.
constexpr std::int32_t kTitleRoom = 8;
// Width a column keeps, where it can, when another is fitted beside it.
constexpr std::int32_t kLeastOther = 8;

std::int32_t titleWidth(TabulaInstance* instance, const TabulaColumn* column) {
    PresSpace ps = getPS(instance->frameWindow);
    if (!ps) return 0;
    const char* title = column->title ? column->title : "";
    std::int32_t width = 0;
    Point box[TXTBOX_COUNT];
    if (queryTextBox(ps, static_cast<std::int32_t>(std::strlen(title)), title, TXTBOX_COUNT, box))
        width = box[TXTBOX_CONCAT].x;
    width += kTitleRoom + sortMarkWidth(ps, instance, column);
    releasePS(ps);
    return width;
}

// The columns shown other than `fitted` share what it leaves of the space,
// by the sizing method. Under TABULAS_SIZEBYOWNER the layout asks the owner.
void fitOthers(TabulaInstance* instance, TabulaColumn* fitted) {
    std::vector<TabulaColumn*> others;
    std::int64_t sum = 0;
    for (TabulaColumn* column = firstShown(instance); column; column = shownRight(column)) {
        if (column == fitted) continue;
        others.push_back(column);
        sum += column->width;
    }
    if (others.empty()) return;
    std::int64_t remaining = std::int64_t{instance->columnSpace} - fitted->width;
    switch (instance->style & TABULAS_SIZEMASK) {
    case TABULAS_SIZEPROPORTIONAL: {
        std::int64_t used = 0;
        for (std::size_t i = 0; i < others.size(); ++i) {
            std::int64_t width = sum > 0 ? others[i]->width * remaining / sum
                                         : remaining / static_cast<std::int64_t>(others.size());
            if (i + 1 == others.size()) width = remaining - used;
            used += width;
            others[i]->width = clampCoord(width);
        }
        break;
    }
    case TABULAS_SIZELASTCOLUMN:
        others.back()->width = clampCoord(remaining - (sum - others.back()->width));
        break;
    case TABULAS_SIZEFIRSTCOLUMN: {
        std::int64_t d = remaining - sum;
        if (d >= 0) {
            others.front()->width = clampCoord(others.front()->width + d);
            break;
        }
        for (TabulaColumn* column : others) {
            if (d >= 0) break;
            std::int64_t take = std::clamp<std::int64_t>(-d, 0, std::max<std::int32_t>(column->width, 0));
            column->width = clampCoord(column->width - take);
            d += take;
        }
        break;
    }
    default:
        break;
    }
}

}  // namespace

std::int32_t fittedWidth(TabulaInstance* instance, TabulaColumn* column) {
    Window control = instance->controlWindow;
    std::int32_t rows;
    {
        // An owner-drawn column asks the owner for every row's width; rows
        // it changes meanwhile are refused.
        ColumnWalk walk(instance);
        rows = static_cast<std::int32_t>(toColumn(column, LIST_QUERYEXTENT, 0, 0));
    }
    if (!isWindow(control)) return -1;
    return std::max(rows, titleWidth(instance, column));
}

bool fitColumns(TabulaInstance* instance, TabulaColumn* column) {
    Window control = instance->controlWindow;
    if (column) {
        if (column->hidden) return false;
        std::int32_t width = fittedWidth(instance, column);
        if (width < 0) return false;
        // The others keep a little room where the space allows it.
        std::int64_t most = std::int64_t{instance->columnSpace} - kLeastOther * (shownCount(instance) - 1);
        column->width = clampCoord(std::max<std::int64_t>(0, std::min<std::int64_t>(width, most)));
        fitOthers(instance, column);
    } else {
        std::vector<std::pair<TabulaColumn*, std::int32_t>> widths;
        for (TabulaColumn* c = firstShown(instance); c; c = shownRight(c)) {
            std::int32_t width = fittedWidth(instance, c);
            if (width < 0) return false;
            widths.emplace_back(c, width);
        }
        for (auto [c, width] : widths) c->width = width;
    }
    relayout(instance);
    return isWindow(control);
}

}  // namespace tabula::detail
