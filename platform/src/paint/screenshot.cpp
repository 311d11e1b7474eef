// Screenshots for automation: the desktop as PNG, single pixels, and
// comparison with a reference image.
#include <cairo.h>

#include <cstdlib>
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
    const detail::PointerImage* image = detail::pointerImage(current ? current : querySysPointer(POINTER_ARROW));
    if (image && image->pixels && image->width > 0 && image->height > 0) {
        // Pointer pixels are premultiplied ARGB, as Cairo's ARGB32 wants them.
        cairo_surface_t* pointer = cairo_image_surface_create_for_data(
            reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(image->pixels)), CAIRO_FORMAT_ARGB32,
            image->width, image->height, image->width * 4);
        Point at;
        queryPointerPos(&at);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_set_source_surface(cr, pointer, at.x - image->hotX, fb.height - 1 - at.y - image->hotY);
        cairo_paint(cr);
        cairo_surface_destroy(pointer);
    }
    cairo_destroy(cr);
    cairo_surface_flush(copy);
    return copy;
}

}  // namespace

bool saveScreenshot(const std::string& path, bool withPointer) {
    cairo_surface_t* view = desktopView();
    if (!view) return false;
    cairo_surface_t* image = withPointer ? withPointerDrawn(view) : cairo_surface_reference(view);
    cairo_surface_destroy(view);
    bool ok = cairo_surface_status(image) == CAIRO_STATUS_SUCCESS &&
              cairo_surface_write_to_png(image, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(image);
    return ok;
}

std::uint32_t readPixel(std::int32_t x, std::int32_t y) {
    detail::Framebuffer& fb = detail::framebuffer();
    if (!fb.pixels || x < 0 || y < 0 || x >= fb.width || y >= fb.height) return 0;
    const auto* row = reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const unsigned char*>(fb.pixels) +
                                                             static_cast<std::ptrdiff_t>(fb.height - 1 - y) * fb.stride);
    return row[x] & 0xFFFFFFu;
}

bool compareScreenshot(const std::string& expectedPath, int tolerance) {
    cairo_surface_t* expected = cairo_image_surface_create_from_png(expectedPath.c_str());
    bool same = cairo_surface_status(expected) == CAIRO_STATUS_SUCCESS && sameImage(expected, tolerance);
    cairo_surface_destroy(expected);
    if (!same) saveScreenshot(actualPath(expectedPath));
    return same;
}

}  // namespace vireo::automation
