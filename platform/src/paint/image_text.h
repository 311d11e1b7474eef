// Images kept as text in resources (ImageText): a palette of "C=RRGGBB"
// entries ("C=none" transparent) and rows of palette characters, the top
// row first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vireo.h"

namespace vireo::detail {

// Largest width or height accepted.
inline constexpr std::int32_t kMaxImageSide = 4096;

// Decodes an image into premultiplied ARGB pixels (top row first; fully
// transparent or fully opaque). False, with the reason in `error`, for a
// malformed image: a size out of range, a bad palette entry, a missing or
// short row, or a character the palette does not define.
bool parseImageText(const ImageText& image, std::vector<std::uint32_t>* pixels, std::string* error);

// Scales pixels (nearest neighbour) from one size to another.
std::vector<std::uint32_t> scalePixels(const std::vector<std::uint32_t>& pixels, std::int32_t width,
                                       std::int32_t height, std::int32_t newWidth, std::int32_t newHeight);

// Scales the part of premultiplied ARGB pixels (rows of `stride` pixels,
// top row first) from (x, y) on, `width` x `height`, to `newWidth` x
// `newHeight` for the screen at a display scale: every new pixel is the
// average of the old ones under it, weighted by how much of it each covers.
// Enlarged by a whole factor, every old pixel becomes a block of one colour,
// as sharp as it was; by a fraction, only the pixels on the seams between
// two old ones mix their colours, and nothing else is blurred.
std::vector<std::uint32_t> resamplePixels(const std::uint32_t* pixels, std::int32_t stride, std::int32_t x,
                                          std::int32_t y, std::int32_t width, std::int32_t height,
                                          std::int32_t newWidth, std::int32_t newHeight);

}  // namespace vireo::detail
