// Bitmaps loaded from resources: loadBitmap, drawBitmap, deleteBitmap,
// queryBitmapInfo. A bitmap is device independent; the surface given to
// loadBitmap only names where it will be drawn.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "handle_table.h"
#include "paint/image_text.h"
#include "paint/paint_parts.h"
#include "paint/surface.h"

namespace vireo {
namespace detail {
namespace {

struct BitmapObject {
    std::vector<std::uint32_t> pixels;  // premultiplied ARGB, top row first
    cairo_surface_t* image = nullptr;   // Cairo surface over pixels
    BitmapInfo info;                    // size and nominal depth

    ~BitmapObject() {
        if (image) cairo_surface_destroy(image);
    }
};

HandleTable<BitmapObject, std::unique_ptr<BitmapObject>, 16>& bitmaps() {
    static HandleTable<BitmapObject, std::unique_ptr<BitmapObject>, 16> table;
    return table;
}

}  // namespace

void bitmapsShutdown() { bitmaps().clear(); }

}  // namespace detail

Bitmap loadBitmap(PresSpace, Module module, std::uint16_t id, std::int32_t cx, std::int32_t cy) {
    const BitmapResource* resource = detail::findBitmapResource(module, id);
    if (!resource) return Bitmap{};
    auto bitmap = std::make_unique<detail::BitmapObject>();
    std::string error;
    if (!detail::parseImageText(resource->image, &bitmap->pixels, &error)) {
        std::fprintf(stderr, "vireo: bitmap %u: %s\n", static_cast<unsigned>(id), error.c_str());
        return Bitmap{};
    }
    std::int32_t width = resource->image.width, height = resource->image.height;
    if (cx < 0 || cy < 0 || cx > detail::kMaxImageSide || cy > detail::kMaxImageSide) return Bitmap{};
    if ((cx && cx != width) || (cy && cy != height)) {
        std::int32_t newWidth = cx ? cx : width, newHeight = cy ? cy : height;
        bitmap->pixels = detail::scalePixels(bitmap->pixels, width, height, newWidth, newHeight);
        width = newWidth;
        height = newHeight;
    }
    bitmap->image = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(bitmap->pixels.data()),
                                                        CAIRO_FORMAT_ARGB32, width, height, width * 4);
    bitmap->info.width = static_cast<std::uint32_t>(width);
    bitmap->info.height = static_cast<std::uint32_t>(height);
    bitmap->info.planes = 1;
    bitmap->info.bitCount = resource->bitCount;
    return Bitmap{detail::bitmaps().add(std::move(bitmap))};
}

bool deleteBitmap(Bitmap bitmap) { return detail::bitmaps().remove(bitmap.value); }

bool queryBitmapInfo(Bitmap bitmap, BitmapInfo* info) {
    detail::BitmapObject* object = detail::bitmaps().get(bitmap.value);
    if (!object || !info) return false;
    *info = object->info;
    return true;
}

bool drawBitmap(PresSpace ps, Bitmap bitmap, const Rect* source, Point dest, Color, Color, std::uint32_t mode,
                const Point* destSize) {
    detail::Surface* surface = detail::findSurface(ps);
    detail::BitmapObject* object = detail::bitmaps().get(bitmap.value);
    if (!surface || !object) return false;
    dest = detail::clampPoint(dest);
    const auto width = static_cast<std::int32_t>(object->info.width);
    const auto height = static_cast<std::int32_t>(object->info.height);
    // The part of the bitmap to draw, in its own coordinates (y up).
    Rect part{0, 0, width, height};
    if (source) {
        part.left = std::clamp(source->left, 0, width);
        part.right = std::clamp(source->right, 0, width);
        part.bottom = std::clamp(source->bottom, 0, height);
        part.top = std::clamp(source->top, 0, height);
    }
    const std::int32_t partWidth = part.right - part.left, partHeight = part.top - part.bottom;
    if (partWidth <= 0 || partHeight <= 0) return true;
    std::int32_t drawWidth = partWidth, drawHeight = partHeight;
    if (mode & DRAW_STRETCH) {
        if (!destSize || destSize->x <= 0 || destSize->y <= 0) return false;
        drawWidth = std::min(destSize->x, detail::kCoordLimit);
        drawHeight = std::min(destSize->y, detail::kCoordLimit);
    }
    cairo_t* cr = detail::surfaceContext(*surface);
    if (!cr) return true;
    const double x = detail::deviceX(*surface, dest.x), y = detail::deviceY(*surface, dest.y + drawHeight);
    cairo_save(cr);
    cairo_rectangle(cr, x, y, drawWidth, drawHeight);
    cairo_clip(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, static_cast<double>(drawWidth) / partWidth, static_cast<double>(drawHeight) / partHeight);
    // The part's top-left pixel in the image: image rows run top down.
    cairo_set_source_surface(cr, object->image, -part.left, -(height - part.top));
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
    detail::markDrawn(*surface, Rect{dest.x, dest.y, dest.x + drawWidth, dest.y + drawHeight});
    return true;
}

}  // namespace vireo
