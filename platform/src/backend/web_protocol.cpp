// What the web backend and its page say to each other: input messages
// parsed strictly, rectangles and pointers encoded as PNG, small JSON texts.
#include "web_backend.h"
#include "internal/windows.h"

#include <cairo.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>

namespace vireo::detail::web {

namespace {

// Splits on single spaces; false for empty fields.
bool split(std::string_view text, std::vector<std::string_view>* fields) {
    // The fields are views into text, which must outlive them. "m 10 20" gives three; a leading,
    // trailing or doubled space makes an empty field and fails. On failure, fields may already
    // hold some entries.
    if (text.empty() || text.size() > kMostInputBytes) return false;
    std::size_t start = 0;
    for (;;) {
        const std::size_t space = text.find(' ', start);
        const std::string_view field = text.substr(start, space == std::string_view::npos ? text.npos : space - start);
        if (field.empty()) return false;
        fields->push_back(field);
        if (space == std::string_view::npos) return true;
        start = space + 1;
    }
}

// The caller's bounds must fit 32 bits, as the result is narrowed after the range test. On failure
// value is left untouched.
bool number(std::string_view field, std::int64_t low, std::int64_t high, std::int32_t* value) {
    std::int64_t v = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), v);
    // from_chars stops at the first character that is no digit, so "12x" parses as 12 and is
    // caught by the end test. It takes no leading blank or "+", and a number too large for 64 bits
    // reports an error.
    if (error != std::errc{} || end != field.data() + field.size() || v < low || v > high) return false;
    *value = static_cast<std::int32_t>(v);
    return true;
}

// The bits are those the page's modifiers() builds: 1 for shift, 2 for control, 4 for alt. So 5
// becomes CHAR_SHIFT | CHAR_ALT.
std::uint16_t modifiersOf(std::int32_t bits) {
    std::uint16_t m = 0;
    if (bits & 1) m |= CHAR_SHIFT;
    if (bits & 2) m |= CHAR_CTRL;
    if (bits & 4) m |= CHAR_ALT;
    return m;
}

// A named key: its KEY_ code and the character it carries.
struct NamedKey {
    int key;
    std::uint32_t ch;
};

// The names must match the page's `named` set: a name known only there would be sent and then
// refused by parseInput. The map is built on the first call and kept; its keys view string
// literals, which last as long as the program.
const std::map<std::string_view, NamedKey>& namedKeys() {
    static const std::map<std::string_view, NamedKey> keys = [] {
        std::map<std::string_view, NamedKey> k = {
            {"Enter", {KEY_ENTER, '\r'}},   {"Tab", {KEY_TAB, '\t'}},         {"Escape", {KEY_ESC, 0x1B}},
            {"Backspace", {KEY_BACKSPACE, '\b'}}, {"Space", {KEY_SPACE, ' '}}, {"ArrowLeft", {KEY_LEFT, 0}},
            {"ArrowRight", {KEY_RIGHT, 0}}, {"ArrowUp", {KEY_UP, 0}},         {"ArrowDown", {KEY_DOWN, 0}},
            {"Home", {KEY_HOME, 0}},        {"End", {KEY_END, 0}},            {"PageUp", {KEY_PAGEUP, 0}},
            {"PageDown", {KEY_PAGEDOWN, 0}}, {"Insert", {KEY_INSERT, 0}},     {"Delete", {KEY_DELETE, 0}},
            {"ContextMenu", {KEY_MENU, 0}}, {"Shift", {KEY_SHIFT, 0}},        {"Control", {KEY_CTRL, 0}},
            {"Alt", {KEY_ALT, 0}},
        };
        static const char* const f[] = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};
        // Counts up from KEY_F1, so it relies on the twelve function key codes being consecutive.
        for (int i = 0; i < 12; ++i) k.emplace(f[i], NamedKey{KEY_F1 + i, 0});
        return k;
    }();
    return keys;
}

// Cairo may call this several times for one picture, so each piece is added at the end. closure is
// the vector that encodePng passes.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

// Turns one message into events, appending to whatever events already holds. Each branch tests the
// verb and the field count before reading further fields, and the short-circuiting && keeps those
// reads inside f. Nothing is appended when the result is false.
bool parseInput(std::string_view message, std::int32_t desktopHeight, std::vector<InputEvent>* events) {
    std::vector<std::string_view> f;
    if (!split(message, &f)) return false;
    const std::string_view verb = f[0];
    InputEvent e;
    std::int32_t x = 0, y = 0, m = 0, r = 0, v = 0;
    auto at = [&](std::size_t i) {
        // Canvas pixels; the desktop is never larger than 8192 either way.
        return number(f[i], 0, kDesktopMaxSide - 1, &x) && number(f[i + 1], 0, kDesktopMaxSide - 1, &y);
    };
    auto place = [&] {
        e.x = x;
        // The page counts y down from the top, the events count up from the bottom: at height 768,
        // y 0 becomes 767 and y 767 becomes 0. A y below the desktop is clamped to 0, and the
        // inner max keeps the clamp's bounds in order when the height is 0.
        e.y = std::clamp(desktopHeight - 1 - y, 0, std::max(0, desktopHeight - 1));
    };
    if (verb == "m" && f.size() == 3 && at(1)) {
        e.kind = InputEvent::Kind::PointerMove;
        place();
    } else if ((verb == "d" || verb == "u") && f.size() == 5 && number(f[1], 1, 3, &v) && at(2) &&
               number(f[4], 0, 7, &m)) {
        e.kind = verb == "d" ? InputEvent::Kind::ButtonDown : InputEvent::Kind::ButtonUp;
        e.button = v;
        e.modifiers = modifiersOf(m);
        place();
    } else if (verb == "w" && f.size() == 5 && number(f[1], -1000, 1000, &v) && v != 0 && at(2) &&
               number(f[4], 0, 7, &m)) {
        e.kind = InputEvent::Kind::Wheel;
        e.wheel = v;
        e.modifiers = modifiersOf(m);
        place();
    } else if ((verb == "kd" && f.size() == 4) || (verb == "ku" && f.size() == 3)) {
        auto it = namedKeys().find(f[1]);
        // "ku" has no repeat field, so f[3] is read only when there are four fields; r then stays
        // 0 for a release.
        if (it == namedKeys().end() || !number(f[2], 0, 7, &m) || (f.size() == 4 && !number(f[3], 0, 1, &r)))
            return false;
        e.kind = verb == "kd" ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
        e.key = it->second.key;
        e.ch = it->second.ch;
        e.modifiers = modifiersOf(m);
        e.repeat = r != 0;
    } else if (verb == "s" && f.size() == 3 && number(f[1], 25, 1000, &v) && number(f[2], 0, 1, &m)) {
        // The page's display: a density and a colour scheme, as two events.
        e.kind = InputEvent::Kind::Density;
        // x carries the density in percent, so a devicePixelRatio of 1.5 arrives as 150.
        e.x = v;
        // The density event is stored here, then e is reused for the scheme (x is 1 for dark),
        // which the push at the end stores. The order is density first.
        events->push_back(e);
        e.kind = InputEvent::Kind::Scheme;
        e.x = m;
    } else if ((verb == "cd" && f.size() == 4) || (verb == "cu" && f.size() == 3)) {
        // A character message carries a code from 1 to 255 and fills ch but not key, unlike the
        // named keys above.
        if (!number(f[1], 1, 255, &v) || !number(f[2], 0, 7, &m) || (f.size() == 4 && !number(f[3], 0, 1, &r)))
            return false;
        e.kind = verb == "cd" ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
        e.ch = static_cast<std::uint32_t>(v);
        e.modifiers = modifiersOf(m);
        e.repeat = r != 0;
    } else {
        return false;
    }
    events->push_back(e);
    return true;
}

// Copies a rectangle of 32-bit pixels into a cairo image and encodes that. x, y, width and height
// are in pixels but stride is in bytes, and the caller must keep the rectangle inside the pixels.
// Without alpha, RGB24 makes cairo ignore the top byte of each pixel.
bool encodePng(const std::uint32_t* pixels, std::int32_t stride, std::int32_t x, std::int32_t y, std::int32_t width,
               std::int32_t height, bool alpha, std::vector<std::uint8_t>* out) {
    if (pixels == nullptr || width <= 0 || height <= 0) return false;
    cairo_surface_t* image =
        cairo_image_surface_create(alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, width, height);
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
        // Cairo reports failure through an error surface, not a null pointer, and destroying that
        // is allowed.
        cairo_surface_destroy(image);
        return false;
    }
    // Cairo asks for a flush before its pixels are touched directly and for mark_dirty afterwards,
    // so that it does not work from stale contents.
    cairo_surface_flush(image);
    unsigned char* to = cairo_image_surface_get_data(image);
    const int toStride = cairo_image_surface_get_stride(image);
    const auto* from = reinterpret_cast<const unsigned char*>(pixels);
    // Copies row by row because the two strides may differ. With stride 4096, x 10 and y 2, the
    // first row starts at byte 2 * 4096 + 10 * 4 = 8232.
    for (std::int32_t row = 0; row < height; ++row)
        std::copy_n(from + static_cast<std::size_t>(y + row) * stride + static_cast<std::size_t>(x) * 4,
                    static_cast<std::size_t>(width) * 4, to + static_cast<std::size_t>(row) * toStride);
    cairo_surface_mark_dirty(image);
    // Earlier failures leave out as it was. From here its old contents are gone, and if encoding
    // fails it may hold part of a PNG, so the result must be checked.
    out->clear();
    const bool ok = cairo_surface_write_to_png_stream(image, appendBytes, out) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(image);
    return ok;
}

std::string base64(const std::vector<std::uint8_t>& bytes) {
    static const char* const digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Each group of up to three bytes makes four characters: a 20-byte digest gives 22 / 3 = 7
    // groups, 28 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // Packs three bytes into 24 bits, with zeros for those past the end. The single byte 0x4D
        // gives 0x4D0000, whose first two digits are 19 and 16, "T" and "Q"; the two missing bytes
        // become "=", which makes "TQ==".
        const std::uint32_t n = (std::uint32_t{bytes[i]} << 16) |
                                (i + 1 < bytes.size() ? std::uint32_t{bytes[i + 1]} << 8 : 0) |
                                (i + 2 < bytes.size() ? std::uint32_t{bytes[i + 2]} : 0);
        out += digits[(n >> 18) & 63];
        out += digits[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? digits[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? digits[n & 63] : '=';
    }
    return out;
}

std::string jsonString(const std::string& latin1) {
    std::string out;
    appendJsonString(out, latin1);
    return out;
}

}  // namespace vireo::detail::web
