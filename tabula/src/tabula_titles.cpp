// The sort mark in the title of a key column: a small triangle at the
// right end of the title, pointing up for an ascending key and down for a
// descending one, and, while several columns are keys, the key's rank
// (1 for the most significant) beside it. Drawn in the title colour.
#include <algorithm>
#include <string>

#include "tabula_internal.h"

using namespace vireo;

namespace tabula::detail {
namespace {

constexpr std::int32_t kGap = 4;  // between the title and the mark, and after the mark

std::int32_t textHeight(PresSpace ps) {
    Point box[TXTBOX_COUNT];
    if (!queryTextBox(ps, 1, " ", TXTBOX_COUNT, box)) return 0;
    return box[TXTBOX_TOPLEFT].y - box[TXTBOX_BOTTOMLEFT].y;
}

// Half the triangle's width: its rows go from one pixel at the point to
// 2 * half + 1 at the base.
std::int32_t arrowHalf(PresSpace ps) { return std::clamp(textHeight(ps) / 4, 2, 6); }

std::string rankText(const TabulaInstance* instance, const TabulaColumn* column) {
    return instance->sortKeyCount > 1 ? std::to_string(column->sortRank) : std::string();
}

std::int32_t rankWidth(PresSpace ps, const std::string& rank) {
    if (rank.empty()) return 0;
    Point box[TXTBOX_COUNT];
    if (!queryTextBox(ps, static_cast<std::int32_t>(rank.size()), rank.c_str(), TXTBOX_COUNT, box)) return 0;
    return box[TXTBOX_CONCAT].x + 2;
}

}  // namespace

std::int32_t sortMarkWidth(PresSpace ps, const TabulaInstance* instance, const TabulaColumn* column) {
    if (!column->sortRank || !ps) return 0;
    return kGap + 2 * arrowHalf(ps) + 1 + rankWidth(ps, rankText(instance, column)) + kGap;
}

void drawSortMark(PresSpace ps, const TabulaInstance* instance, const TabulaColumn* column, Rect* title) {
    std::int32_t width = sortMarkWidth(ps, instance, column);
    if (width == 0) return;
    std::string rank = rankText(instance, column);
    std::int32_t half = arrowHalf(ps);
    // The mark sits at the right end; the title keeps the rest.
    std::int32_t right = title->right - kGap;
    std::int32_t left = std::max(title->left, title->right - width);
    title->right = left;
    std::int32_t middle = (title->bottom + title->top) / 2;
    std::int32_t centre = right - rankWidth(ps, rank) - half - 1;
    // One row of pixels per line, from the point to the base.
    for (std::int32_t k = 0; k <= half; ++k) {
        std::int32_t y = column->sortDescending ? middle - half / 2 + k : middle + half / 2 + 1 - k;
        moveTo(ps, Point{centre - k, y});
        lineTo(ps, Point{centre + k, y});
    }
    if (!rank.empty()) {
        Rect digits{centre + half + 2, title->bottom, right + 1, title->top};
        drawText(ps, static_cast<std::int32_t>(rank.size()), rank.c_str(), &digits, COLOR_DEFAULT, COLOR_DEFAULT,
                 TEXT_LEFT | TEXT_VCENTER | TEXT_TEXTATTRS);
    }
}

}  // namespace tabula::detail
