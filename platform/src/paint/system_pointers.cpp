// The system pointers, drawn with Cairo as black shapes with a white
// outline on a transparent square, so they read on any background.
#include "paint/system_pointers.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "vireo.h"

namespace vireo::detail {
namespace {

// A double-headed arrow along the x axis, centred on the origin.
void doubleArrowPath(cairo_t* cr, double length, double head, double shaft) {
    // The tips lie length apart, while head and shaft are measured from the axis. With length
    // 25.6, head 6.4 and shaft 1.6, the tips are at x ±12.8, the heads begin at ±6.4 and are 12.8
    // high, and the shaft is 3.2 thick.
    const double l = length / 2;
    cairo_move_to(cr, -l, 0);
    cairo_line_to(cr, -l + head, -head);
    cairo_line_to(cr, -l + head, -shaft);
    cairo_line_to(cr, l - head, -shaft);
    cairo_line_to(cr, l - head, -head);
    cairo_line_to(cr, l, 0);
    cairo_line_to(cr, l - head, head);
    cairo_line_to(cr, l - head, shaft);
    cairo_line_to(cr, -l + head, shaft);
    cairo_line_to(cr, -l + head, head);
    cairo_close_path(cr);
}

// Fills the current path black over a white outline.
void outlineAndFill(cairo_t* cr, double outline) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, outline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    // The stroke is centred on the path, so half its width falls inside and is covered by the
    // black fill that follows. A width of 2 leaves 1 unit of white outside. The path must be
    // preserved for that fill.
    cairo_stroke_preserve(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_fill(cr);
}

// The tip sits at (1, 1), leaving room for the outline at the edges; drawSystemPointer uses the
// same point as the hot spot.
void drawArrow(cairo_t* cr, double s) {
    cairo_move_to(cr, 1, 1);
    cairo_line_to(cr, 1, s * 0.66);
    cairo_line_to(cr, s * 0.18, s * 0.52);
    cairo_line_to(cr, s * 0.30, s * 0.78);
    cairo_line_to(cr, s * 0.39, s * 0.74);
    cairo_line_to(cr, s * 0.27, s * 0.49);
    cairo_line_to(cr, s * 0.47, s * 0.49);
    cairo_close_path(cr);
    outlineAndFill(cr, 2);
}

void drawIBeam(cairo_t* cr, double s) {
    // For size 32 the centre is 16 and h is 11.52, so the stem runs from y 4.48 to 27.52, with a
    // bar 2 units thick centred on each end.
    const double c = s / 2, h = s * 0.36, w = s * 0.12;
    cairo_rectangle(cr, c - 1, c - h, 2, 2 * h);
    cairo_rectangle(cr, c - w, c - h - 1, 2 * w, 2);
    cairo_rectangle(cr, c - w, c + h - 1, 2 * w, 2);
    outlineAndFill(cr, 2);
}

void drawHourglass(cairo_t* cr, double s) {
    const double c = s / 2, h = s * 0.4, w = s * 0.28;
    cairo_move_to(cr, c - w, c - h);
    cairo_line_to(cr, c + w, c - h);
    // The waist is 2 units wide, so the two halves join in one closed shape.
    cairo_line_to(cr, c + 1, c);
    cairo_line_to(cr, c + w, c + h);
    cairo_line_to(cr, c - w, c + h);
    cairo_line_to(cr, c - 1, c);
    cairo_close_path(cr);
    outlineAndFill(cr, 2);
}

void drawDoubleArrows(cairo_t* cr, double s, const double* angles, int count) {
    for (int i = 0; i < count; ++i) {
        cairo_save(cr);
        cairo_translate(cr, s / 2, s / 2);
        cairo_rotate(cr, angles[i]);
        // Path points are transformed as they are added, and cairo_restore does not remove them.
        // All arrows therefore collect in one path, and the single outlineAndFill leaves no white
        // line where they cross. The shaft's half thickness stays at least 1, which matters below
        // size 20.
        doubleArrowPath(cr, s * 0.8, s * 0.2, std::max(1.0, s * 0.05));
        cairo_restore(cr);
    }
    outlineAndFill(cr, 2);
}

}  // namespace

bool drawSystemPointer(int id, std::int32_t size, PointerPicture* picture, int quarters) {
    // Indexed directly by id, so the order must follow the POINTER_ constants.
    static const char* const names[] = {"",         "arrow",    "text",     "wait",  "size",
                                        "move",     "sizenwse", "sizenesw", "sizewe", "sizens"};
    // Rejected input leaves the picture untouched. Less than 4 quarters would shrink the shape and
    // is refused.
    if (id < POINTER_ARROW || id > POINTER_SIZENS || size <= 0 || quarters < 4) return false;
    const std::int32_t scaledSize = size * quarters / 4;
    picture->size = scaledSize;
    picture->name = names[id];
    // Zero pixels are fully transparent. Cairo draws straight into this vector, so it must not be
    // resized until the surface is destroyed.
    picture->pixels.assign(static_cast<std::size_t>(scaledSize) * static_cast<std::size_t>(scaledSize), 0);
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(picture->pixels.data()),
                                            CAIRO_FORMAT_ARGB32, scaledSize, scaledSize, scaledSize * 4);
    cairo_t* cr = cairo_create(surface);
    // Without antialiasing each pixel is either painted fully or left transparent, which keeps
    // alpha at 0 or 255.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    // Winding fill merges overlapping parts such as the crossed arrows; an even-odd rule would
    // leave holes there.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // The shapes use the unscaled size, and this transform enlarges them, outline included: 6
    // quarters turn size 32 into 48 pixels.
    if (quarters != 4) cairo_scale(cr, quarters / 4.0, quarters / 4.0);
    const double s = size;
    const double pi = 3.14159265358979323846;
    picture->hotX = size / 2;
    picture->hotY = size / 2;
    switch (id) {
    case POINTER_ARROW:
        drawArrow(cr, s);
        picture->hotX = 1;
        picture->hotY = 1;
        break;
    case POINTER_TEXT: drawIBeam(cr, s); break;
    case POINTER_WAIT: drawHourglass(cr, s); break;
    case POINTER_SIZE:
    case POINTER_MOVE: {
        const double angles[] = {0, pi / 2};
        drawDoubleArrows(cr, s, angles, 2);
        break;
    }
    case POINTER_SIZENWSE: {
        // With y pointing down, a positive angle turns the arrow clockwise, so it runs from upper
        // left to lower right; the negative angle below gives the other diagonal.
        const double angles[] = {pi / 4};
        drawDoubleArrows(cr, s, angles, 1);
        break;
    }
    case POINTER_SIZENESW: {
        const double angles[] = {-pi / 4};
        drawDoubleArrows(cr, s, angles, 1);
        break;
    }
    case POINTER_SIZEWE: {
        const double angles[] = {0};
        drawDoubleArrows(cr, s, angles, 1);
        break;
    }
    case POINTER_SIZENS: {
        const double angles[] = {pi / 2};
        drawDoubleArrows(cr, s, angles, 1);
        break;
    }
    }
    cairo_destroy(cr);
    // Flushing completes pending drawing into the vector before the caller reads it.
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    // The hot spot was set in unscaled units and is scaled like the size, rounding down: the
    // arrow's 1 becomes 2 at 8 quarters but stays 1 at 6.
    picture->hotX = picture->hotX * quarters / 4;
    picture->hotY = picture->hotY * quarters / 4;
    return true;
}

}  // namespace vireo::detail
