// Drawing surfaces: creation from windows, clipping, the Cairo context over
// the framebuffer and the coordinate conversion (see surface.h).
#include "paint/surface.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "handle_table.h"

namespace vireo::detail {
namespace {

// The table owns each Surface through a unique_ptr. beginPaint and getPS add entries, and
// endPaint, releasePS, windowDestroyed and the startup and shutdown functions remove them. Drawing
// code borrows a raw pointer through findSurface and must not keep it past a removal.
HandleTable<Surface, std::unique_ptr<Surface>, 16>& surfaces() {
    static HandleTable<Surface, std::unique_ptr<Surface>, 16> table;
    return table;
}

// The Cairo image surface over the framebuffer, remade when the core's
// framebuffer changes.
struct DesktopSurface {
    cairo_surface_t* surface = nullptr;  // over framebuffer().pixels
    std::uint32_t* pixels = nullptr;     // the pixels it was made for
    std::int32_t width = 0;              // their size
    std::int32_t height = 0;
};

DesktopSurface& desktop() {
    static DesktopSurface instance;
    return instance;
}

// Live contexts may still target this surface. Cairo counts references, so it stays allocated
// until surfaceContext replaces those contexts. Resetting the fields forces desktopSurface to
// build a new one.
void dropDesktopSurface() {
    DesktopSurface& d = desktop();
    if (d.surface) cairo_surface_destroy(d.surface);
    d = DesktopSurface{};
}

cairo_surface_t* desktopSurface() {
    Framebuffer& fb = framebuffer();
    DesktopSurface& d = desktop();
    if (!fb.pixels || fb.width <= 0 || fb.height <= 0) {
        dropDesktopSurface();
        return nullptr;
    }
    if (d.surface && d.pixels == fb.pixels && d.width == fb.width && d.height == fb.height)
        return d.surface;
    dropDesktopSurface();
    // Cairo borrows the framebuffer memory here and never frees it, so the pixels must stay valid
    // while this surface is drawn to.
    d.surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(fb.pixels),
                                                    CAIRO_FORMAT_ARGB32, fb.width, fb.height, fb.stride);
    d.pixels = fb.pixels;
    d.width = fb.width;
    d.height = fb.height;
    return d.surface;
}

bool clipsChildren(Window window) {
    return (queryWindowULong(window, WORD_STYLE) & STYLE_CLIPCHILDREN) ||
           (classStyle(window) & CLASSSTYLE_CLIPCHILDREN);
}

// The window's own parameter wins only if exactly four bytes come back; otherwise the system
// colour is used. The mask drops the top byte, leaving plain RGB.
std::uint32_t presColor(Window window, std::uint32_t type, int sysColor) {
    std::uint32_t rgb = 0;
    if (queryPresParam(window, type, 0, sizeof rgb, &rgb) == sizeof rgb) return rgb & 0xFFFFFFu;
    return querySysColor(sysColor) & 0xFFFFFFu;
}

// A surface for `window` with the window's font and colours and its visible
// region as clip; null for a window that does not exist.
std::unique_ptr<Surface> makeSurface(Window window) {
    Rect rect;
    if (!desktopRect(window, &rect)) return nullptr;
    auto surface = std::make_unique<Surface>();
    surface->window = window;
    surface->originX = rect.left;
    surface->originY = rect.bottom;
    visibleRegion(window, clipsChildren(window), &surface->clip);

    char fontText[256] = {};
    std::uint32_t got = queryPresParam(window, PRES_FONTNAMESIZE, 0, sizeof fontText - 1, fontText);
    // The query is limited to 255 bytes, and the index is clamped to 255 too, so the terminator
    // lands inside the array whatever count is returned.
    fontText[std::min<std::uint32_t>(got, sizeof fontText - 1)] = '\0';
    surface->font = resolveFont(got ? std::string_view(fontText, std::strlen(fontText)) : std::string_view());
    surface->foreground = presColor(window, PRES_FOREGROUNDCOLOR, SYSCOLOR_WINDOWTEXT);
    surface->background = presColor(window, PRES_BACKGROUNDCOLOR, SYSCOLOR_WINDOW);
    surface->color = surface->foreground;
    return surface;
}

// Installs the surface's region as the Cairo clip, in device pixels.
void applyClip(Surface& surface) {
    cairo_t* cr = surface.cr;
    cairo_reset_clip(cr);
    // cairo_clip uses the whole current path, so leftovers from earlier drawing would widen the
    // clip if they were not cleared first.
    cairo_new_path(cr);
    const std::int32_t height = framebuffer().height;
    int count = 0;
    const pixman_box32_t* boxes = pixman_region32_rectangles(&surface.clip, &count);
    for (int i = 0; i < count; ++i) {
        const Rect d = toDevice(Rect{boxes[i].x1, boxes[i].y1, boxes[i].x2, boxes[i].y2});
        // Region boxes have y pointing up, so a box's top edge becomes the rectangle's start. At
        // scale 1 with a framebuffer 600 high, a box from y 100 to 150 starts at 600 - 150 = 450
        // and is 50 high.
        cairo_rectangle(cr, d.left, height - d.top, d.right - d.left, d.top - d.bottom);
    }
    // An empty region must block all drawing, so the clip path gets a rectangle that encloses
    // nothing.
    if (count == 0) cairo_rectangle(cr, 0, 0, 0, 0);
    cairo_clip(cr);
}

// Turns the clip's extents back into window coordinates. An empty clip yields a default Rect, not
// one shifted by the window's origin.
Rect windowBounds(const Surface& surface) {
    const pixman_box32_t* e = pixman_region32_extents(&surface.clip);
    if (!pixman_region32_not_empty(&surface.clip)) return Rect{};
    return Rect{e->x1 - surface.originX, e->y1 - surface.originY, e->x2 - surface.originX,
                e->y2 - surface.originY};
}

}  // namespace

Surface::Surface() { pixman_region32_init(&clip); }

Surface::~Surface() {
    if (cr) cairo_destroy(cr);
    pixman_region32_fini(&clip);
}

Surface* findSurface(PresSpace ps) { return surfaces().get(ps.value); }

cairo_t* surfaceContext(Surface& surface) {
    if (!pixman_region32_not_empty(&surface.clip)) return nullptr;
    cairo_surface_t* target = desktopSurface();
    if (!target) return nullptr;
    // The context holds a reference to its old target, so that address cannot be reused while it
    // lives, and the pointer comparison reliably detects a remade desktop surface. Recreating the
    // context discards any Cairo state set on the old one.
    if (surface.cr && cairo_get_target(surface.cr) != target) {
        cairo_destroy(surface.cr);
        surface.cr = nullptr;
    }
    if (!surface.cr) {
        surface.cr = cairo_create(target);
        cairo_set_antialias(surface.cr, CAIRO_ANTIALIAS_NONE);
        // The clip is installed only when the context is created; later changes to the region must
        // call applyClip themselves, as clipPresSpace does.
        applyClip(surface);
    }
    return surface.cr;
}

namespace {

// A device edge of a window coordinate (clamped on entry, so the sum cannot
// overflow), kept within Cairo's fixed-point range at every scale; nothing
// that far out is on the desktop.
std::int32_t deviceEdge(std::int32_t origin, std::int32_t v) {
    return std::clamp(toDevice(origin + v), -kCoordLimit, kCoordLimit);
}

}  // namespace

double deviceX(const Surface& surface, std::int32_t x) { return deviceEdge(surface.originX, x); }

double deviceY(const Surface& surface, std::int32_t y) {
    return framebuffer().height - static_cast<double>(deviceEdge(surface.originY, y));
}

// At scale 1, with height 600 and origin (100, 50), a rectangle with left 10, bottom 20, right 30
// and top 40 gives x 110 to 130 and y 510 to 530. The window's top edge becomes the smaller y.
DeviceBox deviceBox(const Surface& surface, const Rect& r) {
    const std::int32_t height = framebuffer().height;
    return DeviceBox{deviceEdge(surface.originX, r.left), height - deviceEdge(surface.originY, r.top),
                     deviceEdge(surface.originX, r.right), height - deviceEdge(surface.originY, r.bottom)};
}

// Clamping keeps the order of the edges, so an inverted rectangle is not straightened and callers
// still have to handle it.
Rect clampRect(const Rect& rect) {
    auto c = [](std::int32_t v) { return std::clamp(v, -kCoordLimit, kCoordLimit); };
    return Rect{c(rect.left), c(rect.bottom), c(rect.right), c(rect.top)};
}

Point clampPoint(Point point) {
    return Point{std::clamp(point.x, -kCoordLimit, kCoordLimit), std::clamp(point.y, -kCoordLimit, kCoordLimit)};
}

// Intersects with the clip's bounding box, not with its separate boxes, so the dirty area can
// include gaps in the clip. The caller passes clamped coordinates, because the origin is added
// without an overflow check.
void markDrawn(const Surface& surface, const Rect& windowRect) {
    const pixman_box32_t* e = pixman_region32_extents(&surface.clip);
    Rect r{std::max(windowRect.left + surface.originX, e->x1), std::max(windowRect.bottom + surface.originY, e->y1),
           std::min(windowRect.right + surface.originX, e->x2), std::min(windowRect.top + surface.originY, e->y2)};
    if (r.left < r.right && r.bottom < r.top) markDirty(r);
}

void setSourceRgb(cairo_t* cr, std::uint32_t rgb, double alpha) {
    double red = ((rgb >> 16) & 0xFF) / 255.0, green = ((rgb >> 8) & 0xFF) / 255.0, blue = (rgb & 0xFF) / 255.0;
    if (alpha >= 1.0) cairo_set_source_rgb(cr, red, green, blue);
    else cairo_set_source_rgba(cr, red, green, blue, alpha);
}

void surfacesStartup() { surfaces().clear(); }

// Clearing the table first destroys the contexts and their references to the desktop surface,
// before the cached reference is dropped.
void surfacesShutdown() {
    surfaces().clear();
    dropDesktopSurface();
}

void windowDestroyed(Window window) {
    // Handles are collected first and removed afterwards, so the table does not change while
    // forEach is walking it.
    std::vector<std::uint32_t> bound;
    surfaces().forEach([&](std::uint32_t handle, const Surface& s) {
        if (s.window == window) bound.push_back(handle);
    });
    for (std::uint32_t handle : bound) surfaces().remove(handle);
}

bool clipPresSpace(PresSpace ps, const Rect& area) {
    Surface* surface = findSurface(ps);
    if (!surface) return false;
    const Rect rect = clampRect(area);
    pixman_region32_t limit;
    // An inverted rectangle becomes an empty one: left 10 and right 4 give width 0, where casting
    // -6 to unsigned would give a huge width. Intersecting with it then empties the clip.
    pixman_region32_init_rect(&limit, rect.left + surface->originX, rect.bottom + surface->originY,
                              static_cast<unsigned>(std::max(0, rect.right - rect.left)),
                              static_cast<unsigned>(std::max(0, rect.top - rect.bottom)));
    pixman_region32_intersect(&surface->clip, &surface->clip, &limit);
    pixman_region32_fini(&limit);
    // An existing context still carries the clip of the old region. Without one there is nothing
    // to do, since surfaceContext applies the region on creation.
    if (surface->cr) applyClip(*surface);
    return true;
}

}  // namespace vireo::detail

namespace vireo {

// Limits the visible region to the window's update region. If the two do not overlap, the handle
// is still valid, but surfaceContext returns null and nothing is drawn. If the window does not
// exist, the update region is not taken.
PresSpace beginPaint(Window window, Rect* updateRect) {
    std::unique_ptr<detail::Surface> surface = detail::makeSurface(window);
    if (!surface) {
        if (updateRect) *updateRect = Rect{};
        return PresSpace{};
    }
    pixman_region32_t update;
    pixman_region32_init(&update);
    detail::takeUpdateRegion(window, &update);
    pixman_region32_intersect(&surface->clip, &surface->clip, &update);
    pixman_region32_fini(&update);
    surface->fromBeginPaint = true;
    // The bounds must be read before the surface is moved into the table, because the local
    // pointer is null afterwards.
    if (updateRect) *updateRect = detail::windowBounds(*surface);
    return PresSpace{detail::surfaces().add(std::move(surface))};
}

bool endPaint(PresSpace ps) {
    detail::Surface* surface = detail::findSurface(ps);
    if (!surface) return false;
    return detail::surfaces().remove(ps.value);
}

// Unlike beginPaint, this clips to the whole visible region and leaves the update region
// untouched.
PresSpace getPS(Window window) {
    std::unique_ptr<detail::Surface> surface = detail::makeSurface(window);
    if (!surface) return PresSpace{};
    return PresSpace{detail::surfaces().add(std::move(surface))};
}

bool releasePS(PresSpace ps) {
    detail::Surface* surface = detail::findSurface(ps);
    if (!surface) return false;
    return detail::surfaces().remove(ps.value);
}

bool setFont(PresSpace ps, const char* fontText) {
    detail::Surface* surface = detail::findSurface(ps);
    if (!surface) return false;
    // Null text selects the default font. The surface only points at the font; its destructor does
    // not free it.
    surface->font = fontText ? detail::resolveFont(fontText) : detail::defaultFont();
    return true;
}

}  // namespace vireo
