// The glyph cache and the text blitter: glyphs are rendered once per font
// into coverage masks, then blended straight into the framebuffer, which
// keeps short texts (list rows, labels) cheap.
#pragma once

#include <cstdint>
#include <vector>

#include <cairo.h>
#include <pixman.h>

#include "paint/fonts.h"

namespace vireo::detail {

// The coverage mask of a glyph, rendered on first use.
const GlyphMask& glyphMask(Font* font, unsigned long index);

// Blends glyphs (device positions, whole pixels) of `font` in colour `rgb`
// with coverage scaled by `opacity` (0..256) into the framebuffer, inside
// the device boxes given.
void blitGlyphs(Font* font, const std::vector<cairo_glyph_t>& glyphs, std::uint32_t rgb, int opacity,
                const pixman_box32_t* boxes, int boxCount);

}  // namespace vireo::detail
