// Drawing surfaces (PresSpace): a window, its clip region, current
// attributes and a Cairo context over the desktop framebuffer. The clip is
// taken when the surface is made (the window's visible region, and for
// beginPaint its update region too); a surface is meant to live for one
// piece of drawing.
//
// Window coordinates (origin at the window's lower-left corner, y up) are
// turned into framebuffer coordinates (origin top-left, y down) here and
// nowhere else: every drawing function asks the surface for device
// positions and reports what it drew through markDrawn().
#pragma once

#include <cstdint>

#include <cairo.h>
#include <pixman.h>

#include "internal.h"
#include "paint/colors.h"
#include "paint/fonts.h"

namespace vireo::detail {

struct Surface {
    Window window;                 // the window drawn in
    bool fromBeginPaint = false;   // made by beginPaint (ended by endPaint)
    std::int32_t originX = 0;      // the window's left edge on the desktop
    std::int32_t originY = 0;      // the window's bottom edge on the desktop
    pixman_region32_t clip;        // where drawing may land, desktop coordinates
    cairo_t* cr = nullptr;         // drawing context, made on first use
    Font* font = nullptr;          // current font
    std::uint32_t color = 0;       // current colour (RGB), setColor
    std::uint32_t foreground = 0;  // the window's text colour (RGB)
    std::uint32_t background = 0;  // the window's background colour (RGB)
    Point position;                // current position for lineTo
    ColorTable colors;             // logical colour table

    Surface();
    ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
};

// The live surface of a handle, else null.
Surface* findSurface(PresSpace ps);

// The Cairo context of a surface, clipped to its region, in framebuffer
// coordinates; null when nothing can be drawn (empty clip, no framebuffer).
cairo_t* surfaceContext(Surface& surface);

// Framebuffer coordinates of window coordinates: an edge position, so a
// rectangle's corners convert directly (a pixel (x, y) covers device
// deviceX(x) .. deviceX(x+1) and deviceY(y+1) .. deviceY(y)). At a display
// scale other than 1 the edges are snapped to whole device pixels
// (internal/scale.h), so whatever meets in window coordinates meets on the
// screen.
double deviceX(const Surface& surface, std::int32_t x);
double deviceY(const Surface& surface, std::int32_t y);

// A window rectangle in framebuffer pixels: left and top edges included,
// right and bottom excluded, y down.
struct DeviceBox {
    std::int32_t x1 = 0;  // left edge
    std::int32_t y1 = 0;  // top edge
    std::int32_t x2 = 0;  // right edge
    std::int32_t y2 = 0;  // bottom edge
};
DeviceBox deviceBox(const Surface& surface, const Rect& windowRect);

// Coordinates are pulled in to +-kCoordLimit on entry, so arithmetic on them
// cannot overflow; nothing that far out can be on the desktop anyway.
inline constexpr std::int32_t kCoordLimit = 1 << 22;  // within Cairo's fixed-point range
Rect clampRect(const Rect& rect);
Point clampPoint(Point point);

// Reports a window rectangle as drawn: the part inside the clip becomes
// dirty for the next present.
void markDrawn(const Surface& surface, const Rect& windowRect);

// Sets an opaque RGB source colour on a context.
void setSourceRgb(cairo_t* cr, std::uint32_t rgb, double alpha = 1.0);

// Startup and shutdown of the surface table.
void surfacesStartup();
void surfacesShutdown();

}  // namespace vireo::detail
