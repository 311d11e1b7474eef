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

// A part of a bitmap scaled for the screen, kept for the next drawing.
struct ScaledPart {
    Rect part;                          // the part of the bitmap, its own coordinates (y up)
    std::int32_t width = 0;             // its size on the screen, device pixels
    std::int32_t height = 0;
    std::vector<std::uint32_t> pixels;  // premultiplied ARGB, top row first
    cairo_surface_t* image = nullptr;   // Cairo surface over pixels

    ~ScaledPart() {
        if (image) cairo_surface_destroy(image);
    }
};

struct BitmapObject {
    std::vector<std::uint32_t> pixels;  // premultiplied ARGB, top row first
    cairo_surface_t* image = nullptr;   // Cairo surface over pixels
    BitmapInfo info;                    // size and nominal depth
    std::unique_ptr<ScaledPart> scaled; // the part drawn last at a display scale other than 1

    ~BitmapObject() {
        if (image) cairo_surface_destroy(image);
    }
};

// The part of a bitmap at `width` x `height` device pixels, resampled so
// that its pixels stay sharp; kept until another part or size is drawn.
const ScaledPart* scaledPart(BitmapObject& object, const Rect& part, std::int32_t width, std::int32_t height) {
    ScaledPart* kept = object.scaled.get();
    if (kept && kept->width == width && kept->height == height && kept->part.left == part.left &&
        kept->part.right == part.right && kept->part.bottom == part.bottom && kept->part.top == part.top)
        return kept;
    auto made = std::make_unique<ScaledPart>();
    made->part = part;
    made->width = width;
    made->height = height;
    const auto bitmapWidth = static_cast<std::int32_t>(object.info.width);
    const auto bitmapHeight = static_cast<std::int32_t>(object.info.height);
    made->pixels = resamplePixels(object.pixels.data(), bitmapWidth, part.left, bitmapHeight - part.top,
                                  part.right - part.left, part.top - part.bottom, width, height);
    made->image = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(made->pixels.data()),
                                                      CAIRO_FORMAT_ARGB32, width, height, width * 4);
    object.scaled = std::move(made);
    return object.scaled.get();
}

// A box of pixels in an image or on the device, rows running top down.
struct PixelBox {
    double x = 0;       // left edge
    double y = 0;       // top edge
    double width = 0;   // in pixels
    double height = 0;  // in pixels
};

// Paints the `from` box of `image` stretched over the `to` box of the
// device, each pixel copied without smoothing, nothing outside `to`.
void paintPixels(cairo_t* cr, cairo_surface_t* image, const PixelBox& from, const PixelBox& to) {
    cairo_save(cr);
    cairo_rectangle(cr, to.x, to.y, to.width, to.height);
    cairo_clip(cr);
    cairo_translate(cr, to.x, to.y);
    cairo_scale(cr, to.width / from.width, to.height / from.height);
    cairo_set_source_surface(cr, image, -from.x, -from.y);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
}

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
    const Rect drawn{dest.x, dest.y, dest.x + drawWidth, dest.y + drawHeight};
    // The part's top-left pixel in the image: image rows run top down.
    const detail::PixelBox whole{static_cast<double>(part.left), static_cast<double>(height - part.top),
                                 static_cast<double>(partWidth), static_cast<double>(partHeight)};
    if (detail::scaleQuarters() != detail::kUnitScale) {
        // At a display scale the part is resampled to its size on the
        // screen (and kept), then copied there pixel for pixel.
        const detail::DeviceBox box = detail::deviceBox(*surface, drawn);
        const std::int32_t w = box.x2 - box.x1, h = box.y2 - box.y1;
        if (w <= 0 || h <= 0) return true;
        const detail::PixelBox to{static_cast<double>(box.x1), static_cast<double>(box.y1), static_cast<double>(w),
                                  static_cast<double>(h)};
        if (w <= detail::kMaxImageSide && h <= detail::kMaxImageSide)
            detail::paintPixels(cr, detail::scaledPart(*object, part, w, h)->image, {0, 0, to.width, to.height}, to);
        else  // stretched beyond any screen: enlarged on the fly instead
            detail::paintPixels(cr, object->image, whole, to);
    } else {
        detail::paintPixels(cr, object->image, whole,
                            {detail::deviceX(*surface, dest.x), detail::deviceY(*surface, dest.y + drawHeight),
                             static_cast<double>(drawWidth), static_cast<double>(drawHeight)});
    }
    detail::markDrawn(*surface, drawn);
    return true;
}

}  // namespace vireo
