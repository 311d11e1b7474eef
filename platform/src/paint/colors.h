// Logical colour tables and the resolution of Color arguments to RGB.
#pragma once

#include <cstdint>
#include <vector>

#include "vireo.h"

namespace vireo::detail {

// Number of standard entries (COLOR_BACKGROUND .. COLOR_PALEGRAY).
inline constexpr std::int32_t kStandardColors = 16;
// Highest index a table may reach; larger requests fail.
inline constexpr std::int32_t kMaxColorIndex = 4095;

// A surface's logical colour table: the 16 standard entries and whatever
// createLogColorTable added. Every new surface starts with a fresh table.
class ColorTable {
public:
    ColorTable();
    // Sets count RGB entries from index start on (LCOL_RESET drops the
    // added entries first); the table grows as needed, gaps become black.
    bool set(std::uint32_t options, std::int32_t start, std::int32_t count, const std::int32_t* rgb);
    std::int32_t highestIndex() const { return static_cast<std::int32_t>(entries_.size()) - 1; }
    // RGB of an index; false when out of range.
    bool lookup(std::int32_t index, std::uint32_t* rgb) const;

private:
    std::vector<std::uint32_t> entries_;  // RGB per index
};

// RGB of a colour argument: a table index, COLOR_WHITE/COLOR_BLACK, a
// SYSCOLOR_ value, or COLOR_DEFAULT (answered as `fallback`). False for an
// index outside the table or an unknown negative value.
bool resolveColor(const ColorTable& table, Color color, std::uint32_t fallback, std::uint32_t* rgb);

}  // namespace vireo::detail
