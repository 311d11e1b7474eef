// Text: drawText (alignment, word break, mnemonics, measuring) and
// queryTextBox. A line is as high as its font's ascent plus descent, both
// here and in queryTextBox, so a row measured either way has one height.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>
#include <vector>

#include "paint/glyphs.h"
#include "paint/surface.h"
#include "paint/text_trace.h"

namespace vireo {
namespace {

using detail::Font;
using detail::Surface;

// One line of text prepared for drawing: its characters with their glyphs
// and positions relative to the line's start.
struct Line {
    std::vector<cairo_glyph_t> glyphs;  // x relative to the line start, y 0
    double width = 0;                   // pixels
    int consumed = 0;                   // bytes of the caller's text used up
    int underline = -1;                 // index in glyphs of the mnemonic character
};

std::string_view textOf(std::int32_t length, const char* text) {
    if (!text) return {};
    if (length < 0) return std::string_view(text);
    return std::string_view(text, static_cast<std::size_t>(length));
}

// Lays out the first line of `text`: it ends at a line break, or with
// TEXT_WORDBREAK after the last blank that still lets it fit `maxWidth`
// (a single word wider than that stays whole). "~" marks the next
// character as the mnemonic and is not drawn when TEXT_MNEMONIC is given.
void layoutLine(Font* font, std::string_view text, std::uint32_t flags, double maxWidth, Line* line) {
    static thread_local std::vector<std::uint32_t> codePoints, offsets;
    detail::decodeText(text, &codePoints, &offsets);
    line->glyphs.clear();
    line->width = 0;
    line->underline = -1;
    const bool mnemonic = flags & TEXT_MNEMONIC;
    const bool wordBreak = flags & TEXT_WORDBREAK;
    std::size_t consumedTo = codePoints.size();  // index up to which the text is used up
    std::size_t breakAt = 0, breakGlyphs = 0;    // last word break seen: code point index, glyph count
    double breakWidth = 0;
    bool pendingMark = false;  // a "~" was just seen
    double x = 0;
    for (std::size_t i = 0; i < codePoints.size(); ++i) {
        std::uint32_t cp = codePoints[i];
        if (cp == '\n' || cp == '\r') {
            consumedTo = i + 1;
            if (cp == '\r' && i + 1 < codePoints.size() && codePoints[i + 1] == '\n') ++consumedTo;
            break;
        }
        if (mnemonic && cp == '~' && !pendingMark) {
            pendingMark = true;
            continue;
        }
        const detail::GlyphInfo& g = font->glyph(cp);
        if (wordBreak && cp != ' ' && x + g.advance > maxWidth && breakAt > 0) {
            // Break after the blanks that follow the last word that fits.
            consumedTo = breakAt;
            while (consumedTo < codePoints.size() && codePoints[consumedTo] == ' ') ++consumedTo;
            if (consumedTo < codePoints.size() && codePoints[consumedTo] == '\n') ++consumedTo;
            line->glyphs.resize(breakGlyphs);
            x = breakWidth;
            if (line->underline >= static_cast<int>(breakGlyphs)) line->underline = -1;
            break;
        }
        if (pendingMark) {
            if (line->underline < 0) line->underline = static_cast<int>(line->glyphs.size());
            pendingMark = false;
        }
        line->glyphs.push_back(cairo_glyph_t{g.index, x, 0});
        x += g.advance;
        if (cp == ' ' && i > 0 && codePoints[i - 1] != ' ') {
            breakAt = i;
            breakGlyphs = line->glyphs.size() - 1;
            breakWidth = x - g.advance;
        }
    }
    line->width = x;
    line->consumed = consumedTo < codePoints.size() ? static_cast<int>(offsets[consumedTo])
                                                    : static_cast<int>(text.size());
}

// The device boxes where text may land: the surface's clip within `rect`.
void clipBoxes(const Surface& surface, const Rect& rect, std::vector<pixman_box32_t>* out) {
    out->clear();
    pixman_region32_t region;
    pixman_region32_init_rect(&region, rect.left + surface.originX, rect.bottom + surface.originY,
                              static_cast<unsigned>(rect.right - rect.left), static_cast<unsigned>(rect.top - rect.bottom));
    pixman_region32_intersect(&region, &region, const_cast<pixman_region32_t*>(&surface.clip));
    int count = 0;
    const pixman_box32_t* boxes = pixman_region32_rectangles(&region, &count);
    const std::int32_t height = detail::framebuffer().height;
    for (int i = 0; i < count; ++i) {
        const Rect d = detail::toDevice(Rect{boxes[i].x1, boxes[i].y1, boxes[i].x2, boxes[i].y2});
        out->push_back(pixman_box32_t{d.left, height - d.top, d.right, height - d.bottom});
    }
    pixman_region32_fini(&region);
}

}  // namespace

std::int32_t drawText(PresSpace ps, std::int32_t length, const char* text, Rect* rect, Color foreground,
                      Color background, std::uint32_t flags) {
    Surface* surface = detail::findSurface(ps);
    if (!surface || !rect) return 0;
    const Rect area = detail::clampRect(*rect);
    std::string_view chars = textOf(length, text);
    Font* font = surface->font;
    static thread_local Line line;
    layoutLine(font, chars, flags, static_cast<double>(area.right) - area.left, &line);

    const int width = static_cast<int>(std::min(std::ceil(line.width - 0.001), static_cast<double>(detail::kCoordLimit)));
    const int height = font->height();
    std::int32_t left = area.left;
    if (flags & TEXT_CENTER) left = area.left + (area.right - area.left - width) / 2;
    else if (flags & TEXT_RIGHT) left = area.right - width;
    std::int32_t bottom = area.top - height;
    if (flags & TEXT_VCENTER) bottom = area.bottom + (area.top - area.bottom - height) / 2;
    else if (flags & TEXT_BOTTOM) bottom = area.bottom;

    if (flags & TEXT_QUERYEXTENT) {
        *rect = Rect{left, bottom, left + width, bottom + height};
        return line.consumed;
    }

    std::uint32_t fg = surface->color, bg = surface->background;
    if (!(flags & TEXT_TEXTATTRS) && !detail::resolveColor(surface->colors, foreground, surface->color, &fg))
        return 0;
    if ((flags & TEXT_ERASERECT) && !detail::resolveColor(surface->colors, background, surface->background, &bg))
        return 0;
    cairo_t* cr = detail::surfaceContext(*surface);
    if (!cr || area.right <= area.left || area.top <= area.bottom) return line.consumed;

    const detail::DeviceBox box = detail::deviceBox(*surface, area);
    if (flags & TEXT_ERASERECT) {
        cairo_rectangle(cr, box.x1, box.y1, box.x2 - box.x1, box.y2 - box.y1);
        detail::setSourceRgb(cr, bg);
        cairo_fill(cr);
    }
    // The line keeps its layout in window units; at another display scale
    // the glyph positions are scaled and the glyphs drawn from the font at
    // the scaled size.
    const double scale = detail::scaleFactor();
    const double ox = detail::deviceX(*surface, left);
    const double baseline = detail::deviceY(*surface, bottom + font->descent);
    for (cairo_glyph_t& g : line.glyphs) {
        g.x = ox + g.x * scale;
        g.y = baseline;
    }
    // The glyphs go straight into the framebuffer, inside the surface's clip
    // and the text rectangle.
    static thread_local std::vector<pixman_box32_t> boxes;
    clipBoxes(*surface, area, &boxes);
    cairo_surface_t* target = cairo_get_target(cr);
    cairo_surface_flush(target);
    detail::blitGlyphs(detail::inkFont(font), line.glyphs, fg, (flags & TEXT_HALFTONE) ? 128 : 256, boxes.data(),
                       static_cast<int>(boxes.size()));
    cairo_surface_mark_dirty(target);
    if (detail::tracingTexts() && !line.glyphs.empty()) {
        const Font* ink = detail::inkFont(font);
        detail::recordDrawnText(chars.substr(0, static_cast<std::size_t>(line.consumed)), static_cast<std::int32_t>(std::lround(ox)),
                                static_cast<std::int32_t>(baseline) - ink->ascent,
                                static_cast<std::int32_t>(std::lround(ox + line.width * scale)),
                                static_cast<std::int32_t>(baseline) + ink->descent, fg, flags & TEXT_HALFTONE,
                                boxes.data(), static_cast<int>(boxes.size()));
    }
    if (line.underline >= 0) {
        const cairo_glyph_t& g = line.glyphs[static_cast<std::size_t>(line.underline)];
        double next = static_cast<std::size_t>(line.underline) + 1 < line.glyphs.size()
                          ? line.glyphs[static_cast<std::size_t>(line.underline) + 1].x
                          : ox + line.width * scale;
        // The row below the baseline, one window unit high.
        const double below = detail::deviceY(*surface, bottom + font->descent - 1) - baseline;
        cairo_save(cr);
        cairo_rectangle(cr, box.x1, box.y1, box.x2 - box.x1, box.y2 - box.y1);
        cairo_clip(cr);
        cairo_rectangle(cr, std::floor(g.x), baseline, std::ceil(next - g.x), below);
        detail::setSourceRgb(cr, fg, (flags & TEXT_HALFTONE) ? 0.5 : 1.0);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // Glyphs may reach past the line's box (accents, italic overhang), never
    // past the rectangle.
    detail::markDrawn(*surface, area);
    return line.consumed;
}

bool queryTextBox(PresSpace ps, std::int32_t length, const char* text, std::int32_t count, Point* points) {
    Surface* surface = detail::findSurface(ps);
    if (!surface || count < 0 || count > TXTBOX_COUNT || (count > 0 && !points)) return false;
    Font* font = surface->font;
    const auto width = static_cast<std::int32_t>(
        std::min(std::ceil(detail::textWidth(font, textOf(length, text)) - 0.001), static_cast<double>(detail::kCoordLimit)));
    const Point box[TXTBOX_COUNT] = {
        {0, font->ascent},       // TXTBOX_TOPLEFT
        {0, -font->descent},     // TXTBOX_BOTTOMLEFT
        {width, font->ascent},   // TXTBOX_TOPRIGHT
        {width, -font->descent}, // TXTBOX_BOTTOMRIGHT
        {width, 0},              // TXTBOX_CONCAT
    };
    std::copy(box, box + count, points);
    return true;
}

}  // namespace vireo
