// Logical colour tables (see colors.h).
#include "paint/colors.h"

namespace vireo::detail {
namespace {

// Turns colour numbers into 0xRRGGBB values. A table starts as a copy of these standard entries,
// and set overwrites or extends it. resolveColor passes numbers from 0 up to the table's lookup
// and settles negative ones itself; a number without a colour answers false and leaves the output
// untouched.
constexpr std::uint32_t kStandard[kStandardColors] = {
    0xFFFFFF,  // COLOR_BACKGROUND
    0x0000FF,  // COLOR_BLUE
    0xFF0000,  // COLOR_RED
    0xFF00FF,  // COLOR_PINK
    0x00FF00,  // COLOR_GREEN
    0x00FFFF,  // COLOR_CYAN
    0xFFFF00,  // COLOR_YELLOW
    0x000000,  // COLOR_NEUTRAL
    0x808080,  // COLOR_DARKGRAY
    0x000080,  // COLOR_DARKBLUE
    0x800000,  // COLOR_DARKRED
    0x800080,  // COLOR_DARKPINK
    0x008000,  // COLOR_DARKGREEN
    0x008080,  // COLOR_DARKCYAN
    0x808000,  // COLOR_BROWN
    0xC0C0C0,  // COLOR_PALEGRAY
};

}  // namespace

ColorTable::ColorTable() : entries_(kStandard, kStandard + kStandardColors) {}

bool ColorTable::set(std::uint32_t options, std::int32_t start, std::int32_t count, const std::int32_t* rgb) {
    if (start < 0 || count < 0 || (count > 0 && !rgb)) return false;
    // Summed in 64 bits, so a large start and count cannot overflow past the limit. The checks
    // precede the first change, so a refused call leaves the table as it was.
    if (static_cast<std::int64_t>(start) + count - 1 > kMaxColorIndex) return false;
    if (options & LCOL_RESET) entries_.resize(kStandardColors);
    std::size_t end = static_cast<std::size_t>(start) + static_cast<std::size_t>(count);
    // A gap before start becomes black: one colour written at 20 into 16 entries leaves 16 to 19
    // at 0.
    if (entries_.size() < end) entries_.resize(end, 0);
    for (std::int32_t i = 0; i < count; ++i)
        entries_[static_cast<std::size_t>(start + i)] = static_cast<std::uint32_t>(rgb[i]) & 0xFFFFFFu;
    return true;
}

bool ColorTable::lookup(std::int32_t index, std::uint32_t* rgb) const {
    if (index < 0 || index > highestIndex()) return false;
    *rgb = entries_[static_cast<std::size_t>(index)];
    return true;
}

bool resolveColor(const ColorTable& table, Color color, std::uint32_t fallback, std::uint32_t* rgb) {
    if (color >= 0) return table.lookup(color, rgb);
    switch (color) {
    case COLOR_DEFAULT: *rgb = fallback; return true;
    case COLOR_WHITE: *rgb = 0xFFFFFF; return true;
    case COLOR_BLACK: *rgb = 0x000000; return true;
    default: break;
    }
    // System colours run downwards from SYSCOLOR_WINDOW, so SYSCOLOR_LAST is the lower bound.
    if (color <= SYSCOLOR_WINDOW && color >= SYSCOLOR_LAST) {
        *rgb = querySysColor(color) & 0xFFFFFFu;
        return true;
    }
    return false;
}

}  // namespace vireo::detail
