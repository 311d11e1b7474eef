// Decoding of text images (see image_text.h).
#include "paint/image_text.h"

#include <cctype>
#include <cstring>

namespace vireo::detail {
namespace {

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
    while (*p) {
        while (*p && std::isspace(static_cast<unsigned char>(*p))) ++p;
        if (!*p) break;
        const char* entry = p;
        while (*p && !std::isspace(static_cast<unsigned char>(*p))) ++p;
        std::size_t length = static_cast<std::size_t>(p - entry);
        if (length < 3 || entry[1] != '=') {
            *error = "bad palette entry '" + std::string(entry, length) + "'";
            return false;
        }
        auto c = static_cast<unsigned char>(entry[0]);
        if (length == 6 && std::strncmp(entry + 2, "none", 4) == 0) {
            colors[c] = 0;
        } else if (length == 8) {
            std::uint32_t rgb = 0;
            for (int i = 2; i < 8; ++i) {
                int v = hexValue(entry[i]);
                if (v < 0) {
                    *error = "bad colour in palette entry '" + std::string(entry, length) + "'";
                    return false;
                }
                rgb = (rgb << 4) | static_cast<std::uint32_t>(v);
            }
            colors[c] = 0xFF000000u | rgb;
        } else {
            *error = "bad palette entry '" + std::string(entry, length) + "'";
            return false;
        }
        defined[c] = true;
    }
    return true;
}

}  // namespace

bool parseImageText(const ImageText& image, std::vector<std::uint32_t>* pixels, std::string* error) {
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
        if (row[image.width] != 0) {
            *error = "row " + std::to_string(y) + " is longer than " + std::to_string(image.width) + " characters";
            return false;
        }
    }
    return true;
}

std::vector<std::uint32_t> scalePixels(const std::vector<std::uint32_t>& pixels, std::int32_t width,
                                       std::int32_t height, std::int32_t newWidth, std::int32_t newHeight) {
    std::vector<std::uint32_t> out(static_cast<std::size_t>(newWidth) * static_cast<std::size_t>(newHeight));
    for (std::int32_t y = 0; y < newHeight; ++y) {
        std::int64_t sy = static_cast<std::int64_t>(y) * height / newHeight;
        for (std::int32_t x = 0; x < newWidth; ++x) {
            std::int64_t sx = static_cast<std::int64_t>(x) * width / newWidth;
            out[static_cast<std::size_t>(y) * newWidth + x] = pixels[static_cast<std::size_t>(sy * width + sx)];
        }
    }
    return out;
}

}  // namespace vireo::detail
