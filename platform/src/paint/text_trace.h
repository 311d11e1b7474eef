// The trace of drawn texts that automation::traceTexts turns on.
#pragma once

#include <cstdint>
#include <string_view>

#include <pixman.h>

namespace vireo::detail {

// True while texts are traced.
bool tracingTexts();
// Records a line of text drawn in `rgb` whose characters cover the device
// box (left, top, right, bottom; y down), as far as it lies within the
// clip boxes given; nothing when it lies outside them all.
void recordDrawnText(std::string_view text, std::int32_t left, std::int32_t top, std::int32_t right,
                     std::int32_t bottom, std::uint32_t rgb, bool halftone, const pixman_box32_t* clip,
                     int clipCount);

}  // namespace vireo::detail
