// Font resolution and the font cache (see fonts.h).
#include "paint/fonts.h"

#include "internal/scale.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <memory>
#include <iterator>
#include <tuple>

namespace vireo::detail {
namespace {

// Turns font texts into cached Cairo fonts and measures text with them. resolveFont first looks
// the text up in the cache; a new text is split by parseFontText, and fontFor finds or creates the
// font for its pixel size, family and style, with defaultFont as the way out of a failure. The
// cache owns the Font objects, so the pointers handed to callers are borrowed, and dropFonts ends
// those of named and scaled fonts. inkFont adds copies for drawing at a display scale, while
// decodeText and Font::glyph supply the code points and advances that textWidth adds up.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Face names of the font texts mapped to installed families with the same
// metrics; any other name goes to fontconfig as written.
std::string familyFor(const std::string& face) {
    // Keys must be lower case, because the face is lowered before the search: "Helv" and "HELV"
    // both find "helv" and give "Nimbus Sans".
    static const std::map<std::string, std::string> aliases = {
        {"helv", "Nimbus Sans"},         {"helvetica", "Nimbus Sans"},
        {"times", "Nimbus Roman"},       {"times roman", "Nimbus Roman"},
        {"times new roman", "Nimbus Roman"}, {"courier", "Nimbus Mono PS"},
        {"courier new", "Nimbus Mono PS"},
    };
    auto it = aliases.find(lower(face));
    return it == aliases.end() ? face : it->second;
}

// Fonts by (pixel size, family, bold, italic), and the same fonts by the
// exact font text asked for, so a repeated text costs one lookup.
struct FontCache {
    // The key holds the family after aliasing, so "9.Helv" and "9.Helvetica" share the one font
    // stored under (12, "nimbus sans", false, false).
    std::map<std::tuple<int, std::string, bool, bool>, std::unique_ptr<Font>> byKey;
    // Borrowed pointers into byKey or to the toy font; several texts may lead to one font. Must be
    // emptied whenever byKey is.
    std::unordered_map<std::string, Font*> byText;
    // Owns the copies that the atScale slots of other fonts point to.
    std::vector<std::unique_ptr<Font>> scaled;  // fonts at display scales (Font::atScale)
    std::unique_ptr<Font> toy;                  // Cairo's own font, when no other can be opened
};

FontCache& cache() {
    static FontCache instance;
    return instance;
}

// Fills the table for code points 0..255 in two passes: the indexes need the locked FreeType face,
// and the lock is given back before Cairo, which uses the same face, is asked for the advances.
// Without a face the indexes are 0, the missing-glyph box.
void fillLatinGlyphs(Font* font) {
    FT_Face face = cairo_ft_scaled_font_lock_face(font->scaled);
    for (std::uint32_t cp = 0; cp < 256; ++cp) {
        // A tab takes the glyph of a space, so it measures like one instead of as a missing glyph.
        std::uint32_t mapped = (cp == '\t') ? ' ' : cp;
        font->latin[cp].index = face ? FT_Get_Char_Index(face, mapped) : 0;
    }
    if (face) cairo_ft_scaled_font_unlock_face(font->scaled);
    for (auto& g : font->latin) {
        cairo_glyph_t glyph{g.index, 0, 0};
        cairo_text_extents_t extents;
        cairo_scaled_font_glyph_extents(font->scaled, &glyph, 1, &extents);
        g.advance = extents.x_advance;
    }
}

// Shared by every place that creates a scaled font, so hinting and antialiasing agree between a
// font and its scaled copies. The caller destroys the result.
cairo_font_options_t* fontOptions() {
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    return options;
}

// Creates the Cairo font for a family through fontconfig; null on failure.
std::unique_ptr<Font> createFont(int pixelSize, const std::string& family, bool bold, bool italic) {
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return nullptr;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // The size is given in pixels directly, already converted by fontFor, so fontconfig has no
    // point size to convert.
    FcPatternAddDouble(pattern, FC_PIXEL_SIZE, pixelSize);
    FcPatternAddDouble(pattern, FC_DPI, kFontDpi);
    // fontconfig expects both substitutions before a match: first the configured rules, then
    // defaults for whatever is still unset.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // Answers the closest installed font, not necessarily the family asked for; an unknown face
    // name therefore normally still yields a font.
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return nullptr;

    auto font = std::make_unique<Font>();
    FcChar8* chosen = nullptr;
    // The string belongs to the match pattern, so it is copied before that pattern is destroyed
    // below.
    if (FcPatternGetString(match, FC_FAMILY, 0, &chosen) == FcResultMatch && chosen)
        font->family = reinterpret_cast<const char*>(chosen);
    cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(match);
    FcPatternDestroy(match);

    // The size sits in the font matrix and the transformation stays identity, so extents and
    // advances come back directly in pixels.
    cairo_matrix_t size, identity;
    cairo_matrix_init_scale(&size, pixelSize, pixelSize);
    cairo_matrix_init_identity(&identity);
    cairo_font_options_t* options = fontOptions();
    font->scaled = cairo_scaled_font_create(face, &size, &identity, options);
    cairo_font_options_destroy(options);
    cairo_font_face_destroy(face);
    // Cairo reports failure through an error object, not a null pointer, so the status has to be
    // asked.
    if (cairo_scaled_font_status(font->scaled) != CAIRO_STATUS_SUCCESS) {
        cairo_scaled_font_destroy(font->scaled);
        return nullptr;
    }
    cairo_font_extents_t extents;
    cairo_scaled_font_extents(font->scaled, &extents);
    font->pixelSize = pixelSize;
    // Rounds up so that no row is cut off, but forgives a tiny excess: 11.004 stays 11 while 11.2
    // becomes 12.
    font->ascent = static_cast<int>(std::ceil(extents.ascent - 0.01));
    font->descent = static_cast<int>(std::ceil(extents.descent - 0.01));
    font->bold = bold;
    font->italic = italic;
    fillLatinGlyphs(font.get());
    return font;
}

// Finds or creates the font for a parsed text: 10 points are 10 * 96 / 72 = 13.33, so 13 pixels.
// Null when creation fails; the failure isn't stored here, so the next call tries again.
Font* fontFor(const FontSpec& wanted) {
    int pixels = static_cast<int>(std::lround(wanted.points * static_cast<double>(kFontDpi) / 72.0));
    auto key = std::make_tuple(pixels, lower(familyFor(wanted.face)), wanted.bold, wanted.italic);
    auto& byKey = cache().byKey;
    auto it = byKey.find(key);
    if (it != byKey.end()) return it->second.get();
    std::unique_ptr<Font> font = createFont(pixels, familyFor(wanted.face), wanted.bold, wanted.italic);
    if (!font) return nullptr;
    Font* raw = font.get();
    byKey.emplace(key, std::move(font));
    return raw;
}

// Only space and tab separate words; other bytes, those of UTF-8 names included, belong to a word.
bool isWordChar(char c) { return c != ' ' && c != '\t'; }

// `font`'s face at `quarters` / 4 times its size, with the same options.
std::unique_ptr<Font> scaledCopy(const Font& font, int quarters) {
    // Kept fractional for Cairo: 13 pixels at 5 quarters are 16.25, and only the pixelSize field
    // is rounded, to 16.
    const double size = font.pixelSize * quarters / 4.0;
    cairo_matrix_t matrix, identity;
    cairo_matrix_init_scale(&matrix, size, size);
    cairo_matrix_init_identity(&identity);
    cairo_font_options_t* options = fontOptions();
    cairo_scaled_font_t* scaled =
        cairo_scaled_font_create(cairo_scaled_font_get_font_face(font.scaled), &matrix, &identity, options);
    cairo_font_options_destroy(options);
    if (cairo_scaled_font_status(scaled) != CAIRO_STATUS_SUCCESS) {
        cairo_scaled_font_destroy(scaled);
        return nullptr;
    }
    // The latin table stays unfilled, because text is laid out with the original font; its glyph
    // indexes hold for the copy too, both having the same face.
    auto copy = std::make_unique<Font>();
    copy->scaled = scaled;
    copy->pixelSize = static_cast<int>(std::lround(size));
    cairo_font_extents_t extents;
    cairo_scaled_font_extents(scaled, &extents);
    copy->ascent = static_cast<int>(std::ceil(extents.ascent - 0.01));
    copy->descent = static_cast<int>(std::ceil(extents.descent - 0.01));
    copy->family = font.family;
    copy->bold = font.bold;
    copy->italic = font.italic;
    return copy;
}

}  // namespace

// Code points below 256 come from the table filled at creation, others are looked up once and
// remembered. The reference stays valid while more glyphs are added, since an unordered_map
// doesn't move its elements.
const GlyphInfo& Font::glyph(std::uint32_t codePoint) {
    if (codePoint < 256) return latin[codePoint];
    auto it = others.find(codePoint);
    if (it != others.end()) return it->second;
    GlyphInfo info;
    FT_Face face = cairo_ft_scaled_font_lock_face(scaled);
    if (face) {
        info.index = FT_Get_Char_Index(face, codePoint);
        cairo_ft_scaled_font_unlock_face(scaled);
    }
    cairo_glyph_t g{info.index, 0, 0};
    cairo_text_extents_t extents;
    cairo_scaled_font_glyph_extents(scaled, &g, 1, &extents);
    info.advance = extents.x_advance;
    return others.emplace(codePoint, info).first->second;
}

// Works on a local FontSpec and assigns it only at the end, so *wanted is unchanged when the text
// is refused.
bool parseFontText(std::string_view text, FontSpec* wanted) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    int points = 0;
    std::size_t digits = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        // Stops adding digits once the value reaches 1000, so a long number can't overflow:
        // "99999" ends as 9999 and fails the range check below.
        if (points < 1000) points = points * 10 + (text[i] - '0');
        ++i;
        ++digits;
    }
    if (digits == 0 || i >= text.size() || text[i] != '.') return false;
    if (points < 1 || points > 144) return false;
    ++i;

    FontSpec parsed;
    parsed.points = points;
    std::vector<std::string_view> words;
    while (i < text.size()) {
        while (i < text.size() && !isWordChar(text[i])) ++i;
        std::size_t start = i;
        while (i < text.size() && isWordChar(text[i])) ++i;
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    // Style words are taken from the end, so a face name keeps its own words.
    while (words.size() > 1) {
        // One word is always left as the face: "10.Bold" means a face called Bold, while
        // "10.Helvetica Bold Italic" loses Italic, then Bold.
        std::string last = lower(words.back());
        if (last == "bold") parsed.bold = true;
        else if (last == "italic") parsed.italic = true;
        else break;
        words.pop_back();
    }
    if (words.empty()) return false;
    // Joins the words with single spaces, so runs of blanks in the text don't produce different
    // faces.
    for (std::size_t w = 0; w < words.size(); ++w) {
        if (w) parsed.face += ' ';
        parsed.face += words[w];
    }
    *wanted = parsed;
    return true;
}

Font* defaultFont() {
    FontSpec wanted;
    parseFontText(kDefaultFontText, &wanted);
    if (Font* font = fontFor(wanted)) return font;
    // No font could be opened for the default family: let fontconfig pick
    // any sans face. Should even that fail, Cairo's built-in toy font serves.
    static FontSpec sans{9, "sans-serif", false, false};
    if (Font* font = fontFor(sans)) return font;
    // Held outside byKey, and created at most once.
    std::unique_ptr<Font>& last = cache().toy;
    if (!last) {
        last = std::make_unique<Font>();
        cairo_font_face_t* face = cairo_toy_font_face_create("sans-serif", CAIRO_FONT_SLANT_NORMAL,
                                                             CAIRO_FONT_WEIGHT_NORMAL);
        cairo_matrix_t size, identity;
        cairo_matrix_init_scale(&size, 12, 12);
        cairo_matrix_init_identity(&identity);
        cairo_font_options_t* options = fontOptions();
        last->scaled = cairo_scaled_font_create(face, &size, &identity, options);
        cairo_font_options_destroy(options);
        cairo_font_face_destroy(face);
        last->pixelSize = 12;
        last->ascent = 10;
        last->descent = 3;
    }
    return last.get();
}

// A text that can't be parsed or opened is stored with the default font, so it fails only once.
Font* resolveFont(std::string_view fontText) {
    auto& byText = cache().byText;
    std::string key(fontText);
    auto it = byText.find(key);
    if (it != byText.end()) return it->second;
    FontSpec wanted;
    Font* font = parseFontText(fontText, &wanted) ? fontFor(wanted) : nullptr;
    if (!font) font = defaultFont();
    // Bounds the table against programs that build endless texts; past the limit a new text still
    // resolves, but is parsed again each time.
    if (byText.size() < 4096) byText.emplace(std::move(key), font);
    return font;
}

Font* inkFont(Font* font) {
    const int quarters = scaleQuarters();
    // atScale is indexed by quarters 0..8, so scales up to 2 have a slot; beyond that the unscaled
    // font is used.
    if (quarters == kUnitScale || quarters < 0 || quarters >= static_cast<int>(std::size(font->atScale))) return font;
    Font*& at = font->atScale[quarters];
    if (!at) {
        std::unique_ptr<Font> copy = scaledCopy(*font, quarters);
        if (!copy) return font;  // drawn at scale 1 rather than not at all
        at = copy.get();
        cache().scaled.push_back(std::move(copy));
    }
    return at;
}

// Font has no destructor that releases its Cairo font, so each one is destroyed by hand before its
// owner is cleared. Pointers from resolveFont must not be used afterwards, but the cache fills
// again on the next request.
void dropFonts() {
    FontCache& c = cache();
    for (auto& font : c.scaled) cairo_scaled_font_destroy(font->scaled);
    c.scaled.clear();
    // The toy font survives this call, so its slots are reset; inkFont would otherwise answer
    // copies just freed.
    if (c.toy) std::fill(std::begin(c.toy->atScale), std::end(c.toy->atScale), nullptr);
    c.byText.clear();
    for (auto& [key, font] : c.byKey) cairo_scaled_font_destroy(font->scaled);
    c.byKey.clear();
}

void decodeText(std::string_view text, std::vector<std::uint32_t>* codePoints,
                std::vector<std::uint32_t>* offsets) {
    codePoints->clear();
    if (offsets) offsets->clear();
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        unsigned char b = bytes[i];
        std::uint32_t cp = b;
        std::size_t length = 1;
        // Number of continuation bytes the lead byte announces. C0, C1 and F5 upwards never start
        // a valid sequence and count as single characters.
        int extra = (b >= 0xF0 && b < 0xF5) ? 3 : (b >= 0xE0 && b < 0xF0) ? 2 : (b >= 0xC2 && b < 0xE0) ? 1 : 0;
        // A sequence cut off by the end of the text isn't read past it; its bytes become Latin-1
        // characters one by one.
        if (extra && i + extra < n) {
            // Keeps the lead byte's payload bits: for C3 A9, C3 & 1F is 3, and (3 << 6) | 29 gives
            // E9.
            std::uint32_t value = b & (0x3F >> extra);
            bool valid = true;
            for (int k = 1; valid && k <= extra; ++k) {
                if ((bytes[i + k] & 0xC0) != 0x80) valid = false;
                else value = (value << 6) | (bytes[i + k] & 0x3F);
            }
            // Refuses surrogates, values above 10FFFF and forms longer than needed; then only the
            // lead byte is consumed and decoding resumes at the next one.
            if (valid && value >= 0x80 && value <= 0x10FFFF && !(value >= 0xD800 && value < 0xE000) &&
                !(extra == 2 && value < 0x800) && !(extra == 3 && value < 0x10000)) {
                cp = value;
                length = static_cast<std::size_t>(extra) + 1;
            }
        }
        codePoints->push_back(cp);
        if (offsets) offsets->push_back(static_cast<std::uint32_t>(i));
        i += length;
    }
}

double textWidth(Font* font, std::string_view text) {
    // Reused between calls to save allocations; decodeText clears it first.
    static thread_local std::vector<std::uint32_t> codePoints;
    decodeText(text, &codePoints, nullptr);
    double width = 0;
    for (std::uint32_t cp : codePoints) width += font->glyph(cp).advance;
    return width;
}

}  // namespace vireo::detail

// fontconfig keeps, for the life of the process, allocations made while it
// reads its configuration that the leak checker cannot reach; they are not
// ours and do not grow. Suppressed here, where fontconfig gets loaded, so
// every sanitizer run of a program that shows text stays clean.
#if defined(__SANITIZE_ADDRESS__)
#define VIREO_LSAN_SUPPRESSIONS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Nested inside the defined() test because a compiler without __has_feature couldn't parse the
// call.
#define VIREO_LSAN_SUPPRESSIONS 1
#endif
#endif
#ifdef VIREO_LSAN_SUPPRESSIONS
// The leak checker finds this function by its name, hence the C linkage.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
// Quiet about it too: the checker's summary of the suppressions used would
// otherwise follow a program's own messages on standard error.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif
