// Screenshots for automation: the desktop as PNG, single pixels, and
// comparison with a reference image.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

#include "internal.h"
#include "vireo_automation.h"

namespace vireo::automation {
namespace {

// A Cairo view of the framebuffer that ignores its alpha byte.
cairo_surface_t* desktopView() {
    detail::Framebuffer& fb = detail::framebuffer();
    if (!fb.pixels || fb.width <= 0 || fb.height <= 0) return nullptr;
    return cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(fb.pixels), CAIRO_FORMAT_RGB24,
                                               fb.width, fb.height, fb.stride);
}

std::string actualPath(const std::string& expected) {
    const std::string suffix = ".png";
    if (expected.size() > suffix.size() && expected.compare(expected.size() - suffix.size(), suffix.size(), suffix) == 0)
        return expected.substr(0, expected.size() - suffix.size()) + ".actual.png";
    return expected + ".actual.png";
}

bool sameImage(cairo_surface_t* expected, int tolerance) {
    detail::Framebuffer& fb = detail::framebuffer();
    if (cairo_image_surface_get_width(expected) != fb.width || cairo_image_surface_get_height(expected) != fb.height)
        return false;
    cairo_surface_flush(expected);
    const unsigned char* data = cairo_image_surface_get_data(expected);
    const int stride = cairo_image_surface_get_stride(expected);
    for (std::int32_t y = 0; y < fb.height; ++y) {
        const auto* want = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        const auto* have = reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const unsigned char*>(fb.pixels) +
                                                                  static_cast<std::ptrdiff_t>(y) * fb.stride);
        for (std::int32_t x = 0; x < fb.width; ++x) {
            for (int shift = 0; shift < 24; shift += 8) {
                int a = static_cast<int>((want[x] >> shift) & 0xFF), b = static_cast<int>((have[x] >> shift) & 0xFF);
                if (std::abs(a - b) > tolerance) return false;
            }
        }
    }
    return true;
}

// A copy of the desktop with the current pointer drawn over it, its hot
// spot at the pointer position, as the screen shows it (the framebuffer
// itself never holds the pointer).
cairo_surface_t* withPointerDrawn(cairo_surface_t* view) {
    detail::Framebuffer& fb = detail::framebuffer();
    cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_RGB24, fb.width, fb.height);
    cairo_t* cr = cairo_create(copy);
    cairo_set_source_surface(cr, view, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    Pointer current = queryPointer();
    const detail::PointerImage* image =
        detail::devicePointerImage(current ? current : querySysPointer(POINTER_ARROW));
    if (image && image->pixels && image->width > 0 && image->height > 0) {
        // Pointer pixels are premultiplied ARGB, as Cairo's ARGB32 wants them.
        cairo_surface_t* pointer = cairo_image_surface_create_for_data(
            reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(image->pixels)), CAIRO_FORMAT_ARGB32,
            image->width, image->height, image->width * 4);
        Point at;
        queryPointerPos(&at);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        // The hot spot on the top-left device pixel of the pointer's unit.
        cairo_set_source_surface(cr, pointer, detail::toDevice(at.x) - image->hotX,
                                 fb.height - detail::toDevice(at.y + 1) - image->hotY);
        cairo_paint(cr);
        cairo_surface_destroy(pointer);
    }
    cairo_destroy(cr);
    cairo_surface_flush(copy);
    return copy;
}

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

std::uint32_t crc32(const std::string& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        crc ^= b;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void appendBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

// A PNG chunk: length, type, data, CRC of type and data.
std::string pngChunk(const char* type, const std::string& data) {
    std::string body = std::string(type, 4) + data;
    std::string chunk;
    appendBigEndian(chunk, static_cast<std::uint32_t>(data.size()));
    chunk += body;
    appendBigEndian(chunk, crc32(body));
    return chunk;
}

// The scale as text: "1", "1.25", ... "2".
std::string scaleText() {
    static const char* const kTexts[] = {"1", "1.25", "1.5", "1.75", "2"};
    return kTexts[std::clamp(detail::scaleQuarters() - detail::kUnitScale, 0, 4)];
}

// The screenshot states its scale: a text chunk "Scale" (device pixels per
// desktop unit) and the pixel density (96 per inch at scale 1) right after
// the header chunk, which is always the first and 25 bytes long.
bool writePng(cairo_surface_t* image, const std::string& path) {
    std::string png;
    if (cairo_surface_write_to_png_stream(image, appendBytes, &png) != CAIRO_STATUS_SUCCESS) return false;
    constexpr std::size_t kAfterHeader = 8 + 25;
    if (png.size() < kAfterHeader) return false;
    std::string density;
    const auto perMetre = static_cast<std::uint32_t>(std::lround(96 / 0.0254 * detail::scaleFactor()));
    appendBigEndian(density, perMetre);
    appendBigEndian(density, perMetre);
    density += '\1';  // unit: the metre
    png.insert(kAfterHeader, pngChunk("tEXt", std::string("Scale") + '\0' + scaleText()) + pngChunk("pHYs", density));
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(png.data(), static_cast<std::streamsize>(png.size()));
    return static_cast<bool>(file);
}

}  // namespace

bool saveScreenshot(const std::string& path, bool withPointer) {
    cairo_surface_t* view = desktopView();
    if (!view) return false;
    cairo_surface_t* image = withPointer ? withPointerDrawn(view) : cairo_surface_reference(view);
    cairo_surface_destroy(view);
    bool ok = cairo_surface_status(image) == CAIRO_STATUS_SUCCESS && writePng(image, path);
    cairo_surface_destroy(image);
    return ok;
}

std::uint32_t readScreenPixel(std::int32_t x, std::int32_t y) {
    detail::Framebuffer& fb = detail::framebuffer();
    if (!fb.pixels || x < 0 || y < 0 || x >= fb.width || y >= fb.height) return 0;
    const auto* row = reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const unsigned char*>(fb.pixels) +
                                                             static_cast<std::ptrdiff_t>(y) * fb.stride);
    return row[x] & 0xFFFFFFu;
}

std::uint32_t readPixel(std::int32_t x, std::int32_t y) {
    // The top-left device pixel of the desktop unit.
    const detail::Framebuffer& fb = detail::framebuffer();
    if (x < 0 || y < 0) return 0;
    return readScreenPixel(detail::toDevice(x), fb.height - detail::toDevice(y + 1));
}

bool compareScreenshot(const std::string& expectedPath, int tolerance) {
    cairo_surface_t* expected = cairo_image_surface_create_from_png(expectedPath.c_str());
    bool same = cairo_surface_status(expected) == CAIRO_STATUS_SUCCESS && sameImage(expected, tolerance);
    cairo_surface_destroy(expected);
    if (!same) saveScreenshot(actualPath(expectedPath));
    return same;
}

}  // namespace vireo::automation
