// Glyph cache and text blitter (see glyphs.h).
#include "paint/glyphs.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "internal.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vireo::detail {
// Draws text by blending cached coverage masks into the framebuffer, so Cairo is needed only the
// first time a glyph of a font appears. blitGlyphs fetches each glyph's mask from glyphMask, clips
// its rectangle to every box and to the framebuffer, and passes the rows left to blendSpan. That
// works on four pixels at a time where SSE2 exists and on single ones through blendPixel, with the
// same rounding in both. The masks are stored in the Font and live as long as it does.
const GlyphMask& glyphMask(Font* font, unsigned long index) {
    auto it = font->masks.find(index);
    if (it != font->masks.end()) return it->second;
    GlyphMask mask;
    cairo_glyph_t glyph{index, 0, 0};
    cairo_text_extents_t extents;
    cairo_scaled_font_glyph_extents(font->scaled, &glyph, 1, &extents);
    // A glyph without ink, such as a space, keeps an empty mask, which is cached as well so it
    // isn't measured again.
    if (extents.width > 0 && extents.height > 0) {
        // One pixel of room on every side for antialiasing and hinting.
        mask.left = static_cast<std::int32_t>(std::floor(extents.x_bearing)) - 1;
        mask.top = static_cast<std::int32_t>(std::floor(extents.y_bearing)) - 1;
        // With a bearing of 0.6 and a width of 5, left is -1 and the width is 6 + 1 + 1 = 8,
        // covering columns -1 to 6.
        mask.width = static_cast<std::int32_t>(std::ceil(extents.x_bearing + extents.width)) + 1 - mask.left;
        mask.height = static_cast<std::int32_t>(std::ceil(extents.y_bearing + extents.height)) + 1 - mask.top;
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, mask.width, mask.height);
        cairo_t* cr = cairo_create(surface);
        cairo_set_scaled_font(cr, font->scaled);
        // Moves the glyph origin so that column left and row top land on the surface's pixel (0,
        // 0).
        glyph.x = -mask.left;
        glyph.y = -mask.top;
        cairo_show_glyphs(cr, &glyph, 1);
        cairo_destroy(cr);
        // Cairo requires a flush before the pixels are read directly.
        cairo_surface_flush(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        // Keep only the rows and columns that have coverage.
        std::int32_t x0 = mask.width, x1 = 0, y0 = mask.height, y1 = 0;
        for (std::int32_t y = 0; y < mask.height; ++y)
            for (std::int32_t x = 0; x < mask.width; ++x)
                if (data[static_cast<std::ptrdiff_t>(y) * stride + x]) {
                    // x1 and y1 are exclusive ends. The start values are inverted, so an image
                    // without coverage fails the test below.
                    x0 = std::min(x0, x), x1 = std::max(x1, x + 1);
                    y0 = std::min(y0, y), y1 = std::max(y1, y + 1);
                }
        if (x1 > x0 && y1 > y0) {
            // Rows are packed without the surface's stride padding; blitGlyphs relies on
            // mask.width being the distance between rows.
            mask.alpha.resize(static_cast<std::size_t>(x1 - x0) * static_cast<std::size_t>(y1 - y0));
            for (std::int32_t y = y0; y < y1; ++y)
                std::memcpy(&mask.alpha[static_cast<std::size_t>(y - y0) * (x1 - x0)],
                            data + static_cast<std::ptrdiff_t>(y) * stride + x0, static_cast<std::size_t>(x1 - x0));
            // The trimmed mask starts further in, so its offset from the origin grows by the
            // columns and rows removed.
            mask.left += x0;
            mask.top += y0;
            mask.width = x1 - x0;
            mask.height = y1 - y0;
        } else {
            mask = GlyphMask{};
        }
        cairo_surface_destroy(surface);
    }
    // References to masks stay valid when others are added, because the map doesn't move its
    // elements.
    return font->masks.emplace(index, std::move(mask)).first->second;
}

namespace {

// One pixel: red and blue blend together in one word, green in another.
inline std::uint32_t blendPixel(std::uint32_t d, std::uint32_t solid, std::uint32_t a) {
    const std::uint32_t keep = 255 - a;
    // Each channel has 16 bits of room and reaches at most 255 * 255 + 128 = 65153, so blue can't
    // carry into red.
    std::uint32_t rb = (solid & 0xFF00FFu) * a + (d & 0xFF00FFu) * keep + 0x800080u;
    // Divides by 255 with rounding: 200 over 100 at a = 128 gives 38428, then (38428 + 150) >> 8 =
    // 150.
    rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
    std::uint32_t g = (solid & 0x00FF00u) * a + (d & 0x00FF00u) * keep + 0x008000u;
    g = ((g + ((g >> 8) & 0x00FF00u)) >> 8) & 0x00FF00u;
    return 0xFF000000u | rb | g;
}

// Blends `count` pixels towards the opaque colour `solid` by their coverage
// scaled by opacity/256: coverage 0 keeps a pixel, full coverage replaces it.
void blendSpan(std::uint32_t* row, const std::uint8_t* coverage, std::int32_t count, std::uint32_t solid,
               std::uint32_t opacity) {
    std::int32_t i = 0;
#if defined(__SSE2__)
    // Four pixels at a time, each channel a 16-bit lane:
    // (s * a + d * (255 - a) + 128) / 255, the division done as (t + t / 256) / 256.
    const __m128i zero = _mm_setzero_si128();
    const __m128i source = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(solid)), zero);
    const __m128i c255 = _mm_set1_epi16(255), c128 = _mm_set1_epi16(128);
    const __m128i scale = _mm_set1_epi16(static_cast<short>(opacity));
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    auto blend = [&](__m128i d, __m128i a) {
        __m128i t = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(source, a), _mm_mullo_epi16(d, _mm_sub_epi16(c255, a))), c128);
        return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    };
    // Leaves up to three pixels to the loop below, which does the whole span when SSE2 is absent.
    for (; i + 4 <= count; i += 4) {
        std::uint32_t four;
        std::memcpy(&four, coverage + i, 4);
        // Nothing covered: the four pixels are neither read nor written.
        if (four == 0) continue;
        __m128i a = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(four)), zero);
        // 255 * 256 still fits an unsigned 16-bit lane, so full coverage at opacity 256 stays
        // exactly 255; at 128 it becomes 127.
        a = _mm_srli_epi16(_mm_mullo_epi16(a, scale), 8);
        // Each coverage value must reach all four channel lanes of its pixel: doubled here,
        // doubled again by the unpacks below.
        const __m128i pairs = _mm_unpacklo_epi16(a, a);  // a0 a0 a1 a1 a2 a2 a3 a3
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
        const __m128i low = blend(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi32(pairs, pairs));
        const __m128i high = blend(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi32(pairs, pairs));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), _mm_or_si128(_mm_packus_epi16(low, high), opaque));
    }
#endif
    for (; i < count; ++i) {
        std::uint32_t a = coverage[i];
        if (a == 0) continue;
        a = (a * opacity) >> 8;
        row[i] = a >= 255 ? solid : blendPixel(row[i], solid, a);
    }
}

}  // namespace

// Blends box by box, so the boxes must not overlap: a pixel inside two of them would be blended
// twice.
void blitGlyphs(Font* font, const std::vector<cairo_glyph_t>& glyphs, std::uint32_t rgb, int opacity,
                const pixman_box32_t* boxes, int boxCount) {
    Framebuffer& fb = framebuffer();
    if (!fb.pixels || boxCount <= 0) return;
    const std::uint32_t solid = 0xFF000000u | (rgb & 0xFFFFFFu);
    auto* base = reinterpret_cast<unsigned char*>(fb.pixels);
    for (const cairo_glyph_t& g : glyphs) {
        const GlyphMask& mask = glyphMask(font, g.index);
        if (mask.alpha.empty()) continue;
        const std::int32_t gx = static_cast<std::int32_t>(std::lround(g.x)) + mask.left;
        const std::int32_t gy = static_cast<std::int32_t>(std::lround(g.y)) + mask.top;
        for (int b = 0; b < boxCount; ++b) {
            // The intersection of mask, box and framebuffer. As x0 and y0 are never below gx and
            // gy, the offsets into the mask below can't be negative.
            const std::int32_t x0 = std::max({gx, boxes[b].x1, 0}), x1 = std::min({gx + mask.width, boxes[b].x2, fb.width});
            const std::int32_t y0 = std::max({gy, boxes[b].y1, 0}), y1 = std::min({gy + mask.height, boxes[b].y2, fb.height});
            if (x1 <= x0 || y1 <= y0) continue;
            for (std::int32_t y = y0; y < y1; ++y) {
                // The stride counts bytes, so the row address is worked out on a byte pointer.
                auto* row = reinterpret_cast<std::uint32_t*>(base + static_cast<std::ptrdiff_t>(y) * fb.stride);
                const std::uint8_t* coverage = mask.alpha.data() + static_cast<std::ptrdiff_t>(y - gy) * mask.width;
                blendSpan(row + x0, coverage + (x0 - gx), x1 - x0, solid, static_cast<std::uint32_t>(opacity));
            }
        }
    }
}

}  // namespace vireo::detail
