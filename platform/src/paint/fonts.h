// Fonts: font texts ("8.Helv", "10.Helvetica Bold Italic") resolved through
// fontconfig and FreeType into cached Cairo scaled fonts with their metrics
// and a per-font glyph cache.
//
// Point sizes become pixels at a fixed 96 DPI, rounded to whole pixels
// (8 pt = 11 px, 9 pt = 12 px, 10 pt = 13 px), so the same font text gives
// the same metrics on every display and at every display scale. The default font, used for an empty,
// malformed or unusable font text, is 9-point Helv (Nimbus Sans, 12 px).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Cairo's font type, declared here so users of this header need no Cairo.
typedef struct _cairo_scaled_font cairo_scaled_font_t;

namespace vireo::detail {

inline constexpr int kFontDpi = 96;
inline constexpr const char* kDefaultFontText = "9.Helv";

// A parsed font text.
struct FontSpec {
    int points = 0;        // size in points
    std::string face;      // face name as written ("Helv", "Helvetica")
    bool bold = false;     // "Bold" word present
    bool italic = false;   // "Italic" word present
};

// Parses "N.Face [Bold] [Italic]"; false for a malformed text (no size, a
// size outside 1..144, no face).
bool parseFontText(std::string_view text, FontSpec* wanted);

// One glyph as the text code needs it.
struct GlyphInfo {
    unsigned long index = 0;  // glyph index in the font
    double advance = 0;       // horizontal advance in pixels
};

// A glyph's coverage, rendered once and kept with its font.
struct GlyphMask {
    std::vector<std::uint8_t> alpha;  // width * height coverage values, top row first
    std::int32_t width = 0;           // pixels
    std::int32_t height = 0;          // pixels
    std::int32_t left = 0;            // first column, relative to the glyph origin
    std::int32_t top = 0;             // first row, relative to the baseline (negative: above)
};

// A resolved font. Owned by the font cache; valid until paintShutdown().
struct Font {
    cairo_scaled_font_t* scaled = nullptr; // the Cairo font at its pixel size
    int pixelSize = 0;        // em size in pixels
    int ascent = 0;           // pixels above the baseline
    int descent = 0;          // pixels below the baseline
    std::string family;       // the family fontconfig chose
    bool bold = false;        // bold requested
    bool italic = false;      // italic requested
    GlyphInfo latin[256];     // glyphs of code points 0..255
    std::unordered_map<std::uint32_t, GlyphInfo> others;  // glyphs of other code points, filled on use
    std::unordered_map<unsigned long, GlyphMask> masks;   // rendered glyphs by glyph index, filled on use
    Font* atScale[9] = {};    // the same face at the display scales, by quarters (made on use)

    int height() const { return ascent + descent; }
    // The glyph of a code point (the font's missing-glyph box if absent).
    const GlyphInfo& glyph(std::uint32_t codePoint);
};

// The font for a font text; never null (the default font on any failure).
Font* resolveFont(std::string_view fontText);
// The font whose glyphs are drawn for `font` at the display scale: its face
// at the scaled pixel size (so text is rendered at that size, not enlarged),
// `font` itself at scale 1. Its metrics are device pixels; text is still
// laid out with `font`'s, in desktop units.
Font* inkFont(Font* font);
Font* defaultFont();
// Drops every cached font (paintShutdown).
void dropFonts();

// Decodes text as UTF-8, taking any byte that is not part of a valid UTF-8
// sequence as a Latin-1 character. Answers the code points and, for each,
// the byte offset where it starts.
void decodeText(std::string_view text, std::vector<std::uint32_t>* codePoints,
                std::vector<std::uint32_t>* offsets);
// Width in pixels of text set in font (sum of the glyph advances).
double textWidth(Font* font, std::string_view text);

}  // namespace vireo::detail
