// Decoding of text images (see image_text.h).
#include "paint/image_text.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace vireo::detail {
namespace {

// Converts images written as rows of characters into 32-bit pixels, and resizes pixel arrays.
// parseImageText checks the size, lets parsePalette fill a table with one colour per character,
// then replaces every character of the rows by its colour; a failure answers false with the reason
// in *error. For resizing, scalePixels picks one source pixel for each new one, while
// resamplePixels averages all the source pixels under it, with weights from shares. Pixels have
// alpha in the top byte, and results are stored row after row without padding.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads "C=RRGGBB" / "C=none" entries into a character-to-pixel table.
bool parsePalette(const char* palette, std::uint32_t* colors, bool* defined, std::string* error) {
    if (!palette) {
        *error = "no palette";
        return false;
    }
    const char* p = palette;
    // Entries are separated by white space, so a blank can't itself be a palette character. An
    // empty palette passes here, but leaves every character undefined.
    while (*p) {
        while (*p && std::isspace(static_cast<unsigned char>(*p))) ++p;
        if (!*p) break;
        const char* entry = p;
        while (*p && !std::isspace(static_cast<unsigned char>(*p))) ++p;
        std::size_t length = static_cast<std::size_t>(p - entry);
        // The length is tested first, so entry[1] and the value after it lie within the entry.
        if (length < 3 || entry[1] != '=') {
            *error = "bad palette entry '" + std::string(entry, length) + "'";
            return false;
        }
        // Unsigned, because a plain char above 127 may be negative and would index before the
        // table.
        auto c = static_cast<unsigned char>(entry[0]);
        if (length == 6 && std::strncmp(entry + 2, "none", 4) == 0) {
            // Zero means fully transparent. An unused slot holds zero too, which is why defined[]
            // is kept separately.
            colors[c] = 0;
        } else if (length == 8) {
            std::uint32_t rgb = 0;
            for (int i = 2; i < 8; ++i) {
                int v = hexValue(entry[i]);
                if (v < 0) {
                    *error = "bad colour in palette entry '" + std::string(entry, length) + "'";
                    return false;
                }
                // Six digits shift in from the left: "a=FF8000" gives FF8000, stored as FFFF8000
                // with full alpha.
                rgb = (rgb << 4) | static_cast<std::uint32_t>(v);
            }
            colors[c] = 0xFF000000u | rgb;
        } else {
            *error = "bad palette entry '" + std::string(entry, length) + "'";
            return false;
        }
        // When a character is listed twice, the later entry wins.
        defined[c] = true;
    }
    return true;
}

}  // namespace

// image.rows must hold image.height pointers. Use *pixels only when true is answered: an error in
// a row leaves it partly filled.
bool parseImageText(const ImageText& image, std::vector<std::uint32_t>* pixels, std::string* error) {
    // Checked before anything is allocated, so the size of the pixel array is bounded by
    // kMaxImageSide.
    if (image.width <= 0 || image.height <= 0 || image.width > kMaxImageSide || image.height > kMaxImageSide) {
        *error = "size " + std::to_string(image.width) + "x" + std::to_string(image.height) + " out of range";
        return false;
    }
    if (!image.rows) {
        *error = "no rows";
        return false;
    }
    std::uint32_t colors[256] = {};
    bool defined[256] = {};
    if (!parsePalette(image.palette, colors, defined, error)) return false;
    pixels->assign(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height), 0);
    for (std::int32_t y = 0; y < image.height; ++y) {
        const char* row = image.rows[y];
        if (!row) {
            *error = "row " + std::to_string(y) + " missing";
            return false;
        }
        for (std::int32_t x = 0; x < image.width; ++x) {
            auto c = static_cast<unsigned char>(row[x]);
            // Stops at the end of a short row, so nothing behind its terminator is read.
            if (c == 0) {
                *error = "row " + std::to_string(y) + " has " + std::to_string(x) + " characters, expected " +
                         std::to_string(image.width);
                return false;
            }
            if (!defined[c]) {
                *error = "row " + std::to_string(y) + ": character '" + std::string(1, static_cast<char>(c)) +
                         "' not in the palette";
                return false;
            }
            (*pixels)[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + x] = colors[c];
        }
        // The loop above found width characters other than zero, so this position still belongs to
        // the string.
        if (row[image.width] != 0) {
            *error = "row " + std::to_string(y) + " is longer than " + std::to_string(image.width) + " characters";
            return false;
        }
    }
    return true;
}

// Nearest-pixel scaling, rounding down: 4 columns to 2 take columns 0 and 2, 2 columns to 4 take
// 0, 0, 1, 1. No new colours arise. The array must hold width * height pixels.
std::vector<std::uint32_t> scalePixels(const std::vector<std::uint32_t>& pixels, std::int32_t width,
                                       std::int32_t height, std::int32_t newWidth, std::int32_t newHeight) {
    std::vector<std::uint32_t> out(static_cast<std::size_t>(newWidth) * static_cast<std::size_t>(newHeight));
    for (std::int32_t y = 0; y < newHeight; ++y) {
        // Multiplied in 64 bits before dividing; as y is below newHeight, the result stays below
        // height.
        std::int64_t sy = static_cast<std::int64_t>(y) * height / newHeight;
        for (std::int32_t x = 0; x < newWidth; ++x) {
            std::int64_t sx = static_cast<std::int64_t>(x) * width / newWidth;
            out[static_cast<std::size_t>(y) * newWidth + x] = pixels[static_cast<std::size_t>(sy * width + sx)];
        }
    }
    return out;
}

namespace {

// One source pixel's share of a new pixel along one axis: the new pixel n
// spans [n * old, (n + 1) * old) and the old pixel o spans
// [o * new, (o + 1) * new) in units of 1 / (old * new); each span's overlap.
struct Share {
    std::int32_t first = 0;          // first old pixel under the new one
    std::vector<std::int64_t> parts; // overlap of each old pixel from `first` on
};

// Works in whole numbers, so nothing is lost to rounding. From 3 pixels to 2, the first new pixel
// spans 0..3 and gets parts 2 and 1 from pixel 0 on; the second spans 3..6 and gets 1 and 2 from
// pixel 1 on. The parts of one new pixel add up to oldSize.
std::vector<Share> shares(std::int32_t oldSize, std::int32_t newSize) {
    std::vector<Share> out(static_cast<std::size_t>(newSize));
    for (std::int32_t n = 0; n < newSize; ++n) {
        const std::int64_t from = std::int64_t{n} * oldSize, to = from + oldSize;
        Share& share = out[static_cast<std::size_t>(n)];
        share.first = static_cast<std::int32_t>(from / newSize);
        for (std::int64_t o = share.first; o < oldSize && o * newSize < to; ++o)
            share.parts.push_back(std::min(to, (o + 1) * newSize) - std::max(from, o * newSize));
    }
    return out;
}

}  // namespace

// Resizes the rectangle at (x, y) by area averaging. The stride counts pixels, not bytes, and the
// rectangle must lie inside the source.
std::vector<std::uint32_t> resamplePixels(const std::uint32_t* pixels, std::int32_t stride, std::int32_t x,
                                          std::int32_t y, std::int32_t width, std::int32_t height,
                                          std::int32_t newWidth, std::int32_t newHeight) {
    std::vector<std::uint32_t> out(static_cast<std::size_t>(newWidth) * static_cast<std::size_t>(newHeight));
    if (width <= 0 || height <= 0 || newWidth <= 0 || newHeight <= 0) return out;
    // A pixel's weight is the product of its shares across and down, so each axis is worked out
    // once for the whole image.
    const std::vector<Share> across = shares(width, newWidth), down = shares(height, newHeight);
    const std::int64_t whole = std::int64_t{width} * height;  // the sum of a new pixel's weights
    for (std::int32_t ny = 0; ny < newHeight; ++ny) {
        const Share& sy = down[static_cast<std::size_t>(ny)];
        for (std::int32_t nx = 0; nx < newWidth; ++nx) {
            const Share& sx = across[static_cast<std::size_t>(nx)];
            std::int64_t sum[4] = {};
            for (std::size_t j = 0; j < sy.parts.size(); ++j) {
                const std::uint32_t* row =
                    pixels + static_cast<std::ptrdiff_t>(y + sy.first + static_cast<std::int32_t>(j)) * stride + x;
                for (std::size_t i = 0; i < sx.parts.size(); ++i) {
                    const std::uint32_t p = row[sx.first + static_cast<std::int32_t>(i)];
                    const std::int64_t weight = sx.parts[i] * sy.parts[j];
                    // Alpha is averaged like the three colour channels, each on its own.
                    for (int c = 0; c < 4; ++c) sum[c] += static_cast<std::int64_t>((p >> (8 * c)) & 0xFF) * weight;
                }
            }
            std::uint32_t pixel = 0;
            // Adding half of the divisor rounds to nearest: 0 and 255 merged into one pixel give
            // (255 + 1) / 2 = 128. An average can't exceed 255, so no channel spills into the
            // next.
            for (int c = 0; c < 4; ++c)
                pixel |= static_cast<std::uint32_t>((sum[c] + whole / 2) / whole) << (8 * c);
            out[static_cast<std::size_t>(ny) * static_cast<std::size_t>(newWidth) + static_cast<std::size_t>(nx)] = pixel;
        }
    }
    return out;
}

}  // namespace vireo::detail
