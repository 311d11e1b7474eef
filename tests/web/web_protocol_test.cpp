// What the page may send and what the server sends it: input messages are
// parsed strictly (anything else is refused whole), pictures are PNGs of
// exactly the rectangle asked for, texts are escaped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/web_backend.h"

namespace vireo::detail::web {
namespace {

using Kind = InputEvent::Kind;
// The page counts y downwards from the top, the desktop upwards from the bottom, so a page y
// becomes kHeight - 1 - y: 20 gives 747 and 767 gives 0.
constexpr std::int32_t kHeight = 768;

// One message and the single event it must become. Fields that a kind of message does not use are
// expected to be zero, except the position, which is not compared for keys.
struct InputCase {
    const char* message;
    Kind kind;
    std::int32_t x, y;       // desktop position (y up)
    int button;
    std::int32_t wheel;
    // Named keys fill `key`, character messages fill `ch`; Enter and Space fill both.
    int key;
    std::uint32_t ch;
    // Built from the message's bits: 1 is Shift, 2 Ctrl, 4 Alt, so 7 is all three.
    std::uint16_t modifiers;
    bool repeat;
};

// Traced for "u 2 5 767 2": button 2 goes up at x 5, the lowest desktop row (767 becomes 0), with
// Ctrl held. A key press ends with a repeat flag, which a release does not have.
TEST(WebInput, MessagesBecomeInputInDesktopCoordinates) {
    const InputCase cases[] = {
        {"m 10 20", Kind::PointerMove, 10, kHeight - 1 - 20, 0, 0, 0, 0, 0, false},
        {"d 1 0 0 0", Kind::ButtonDown, 0, kHeight - 1, 1, 0, 0, 0, 0, false},
        {"u 2 5 767 2", Kind::ButtonUp, 5, 0, 2, 0, 0, 0, CHAR_CTRL, false},
        {"d 3 1 1 7", Kind::ButtonDown, 1, kHeight - 2, 3, 0, 0, 0, CHAR_SHIFT | CHAR_CTRL | CHAR_ALT, false},
        {"w -3 4 4 0", Kind::Wheel, 4, kHeight - 5, 0, -3, 0, 0, 0, false},
        {"kd Enter 0 0", Kind::KeyDown, 0, 0, 0, 0, KEY_ENTER, '\r', 0, false},
        {"kd ArrowDown 1 1", Kind::KeyDown, 0, 0, 0, 0, KEY_DOWN, 0, CHAR_SHIFT, true},
        {"ku F10 1", Kind::KeyUp, 0, 0, 0, 0, KEY_F10, 0, CHAR_SHIFT, false},
        {"kd ContextMenu 0 0", Kind::KeyDown, 0, 0, 0, 0, KEY_MENU, 0, 0, false},
        {"kd Space 0 0", Kind::KeyDown, 0, 0, 0, 0, KEY_SPACE, ' ', 0, false},
        {"cd 97 2 0", Kind::KeyDown, 0, 0, 0, 0, 0, 'a', CHAR_CTRL, false},
        {"cd 233 0 0", Kind::KeyDown, 0, 0, 0, 0, 0, 0xE9, 0, false},
        {"cu 65 1", Kind::KeyUp, 0, 0, 0, 0, 0, 'A', CHAR_SHIFT, false},
    };
    for (const InputCase& c : cases) {
        std::vector<InputEvent> got;
        ASSERT_TRUE(parseInput(c.message, kHeight, &got)) << c.message;
        ASSERT_EQ(got.size(), 1u) << c.message;
        const InputEvent& e = got[0];
        EXPECT_EQ(e.kind, c.kind) << c.message;
        // Key messages carry no position, so there is nothing to compare.
        if (c.kind != Kind::KeyDown && c.kind != Kind::KeyUp) {
            EXPECT_EQ(e.x, c.x) << c.message;
            EXPECT_EQ(e.y, c.y) << c.message;
        }
        EXPECT_EQ(e.button, c.button) << c.message;
        EXPECT_EQ(e.wheel, c.wheel) << c.message;
        EXPECT_EQ(e.key, c.key) << c.message;
        EXPECT_EQ(e.ch, c.ch) << c.message;
        EXPECT_EQ(e.modifiers, c.modifiers) << c.message;
        EXPECT_EQ(e.repeat, c.repeat) << c.message;
    }
}

// One message gives two events, density first and then scheme, each with its value in `x`. The
// density is a whole number from 25 to 1000 and the scheme 0 or 1; the refused list steps just
// over each limit.
TEST(WebInput, ThePagesDisplayBecomesADensityAndAScheme) {
    const struct {
        const char* message;
        std::int32_t density, dark;
    } cases[] = {{"s 100 0", 100, 0}, {"s 200 1", 200, 1}, {"s 125 0", 125, 0}, {"s 25 1", 25, 1}, {"s 1000 0", 1000, 0}};
    for (const auto& c : cases) {
        std::vector<InputEvent> got;
        ASSERT_TRUE(parseInput(c.message, kHeight, &got)) << c.message;
        ASSERT_EQ(got.size(), 2u) << c.message;
        EXPECT_EQ(got[0].kind, Kind::Density);
        EXPECT_EQ(got[0].x, c.density);
        EXPECT_EQ(got[1].kind, Kind::Scheme);
        EXPECT_EQ(got[1].x, c.dark);
    }
    for (const char* bad : {"s", "s 100", "s 100 2", "s 24 0", "s 1001 0", "s 1.5 0", "s 100 0 0", "s -100 0", "S 100 0"}) {
        std::vector<InputEvent> got;
        EXPECT_FALSE(parseInput(bad, kHeight, &got)) << bad;
        EXPECT_TRUE(got.empty()) << bad;
    }
}

// Fields are parted by exactly one space, with none at the end, and numbers are plain decimals.
// Values out of range are refused and not clamped: a coordinate of 8192, modifiers of 8, a wheel
// step of 0 or 1001, a character of 0 or 256.
TEST(WebInput, AnythingElseIsRefusedWhole) {
    const std::string tooLong = "m 1 " + std::string(kMostInputBytes, '1');
    const char* const bad[] = {
        "", " ", "m", "m 1", "m 1 2 3", "m  1 2", "m 1 2 ", "m -1 2", "m 1 8192", "m 1 2x", "m 0x10 2",
        "d 0 1 1 0", "d 4 1 1 0", "d 1 1 1 8", "d 1 1 1", "w 0 1 1 0", "w 1001 1 1 0", "kd Enter 0",
        "kd enter 0 0", "kd F13 0 0", "kd Enter 0 2", "ku Enter 0 0", "cd 0 0 0", "cd 256 0 0", "cd 97 0",
        "x 1 2", "M 1 2", "m\t1 2", "m 99999999999999999999 1",
    };
    for (const char* message : bad) {
        std::vector<InputEvent> got;
        EXPECT_FALSE(parseInput(message, kHeight, &got)) << '"' << message << '"';
        // A refused message must leave no event behind, not even one from a part that read well.
        EXPECT_TRUE(got.empty()) << message;
    }
    std::vector<InputEvent> got;
    EXPECT_FALSE(parseInput(tooLong, kHeight, &got));
    // The length is given so that the NUL stays inside the message; as a C string it would end
    // after "m 1".
    EXPECT_FALSE(parseInput(std::string_view("m 1\0 2", 6), kHeight, &got));
}

TEST(WebPicture, APngOfTheRectangleAskedFor) {
    // The frame is larger than the rectangle asked for, so a picture of the whole frame would show
    // up in the size read back.
    constexpr std::int32_t w = 40, h = 30;
    std::vector<std::uint32_t> frame(static_cast<std::size_t>(w) * h, 0xFF336699);
    std::vector<std::uint8_t> png;
    // The stride is in bytes, four to a pixel. The rectangle starts at 5, 6 and is 7 wide and 8
    // high.
    ASSERT_TRUE(encodePng(frame.data(), w * 4, 5, 6, 7, 8, false, &png));
    // The reads below reach byte 23, so the length is settled first.
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(std::string(png.begin(), png.begin() + 8), "\x89PNG\r\n\x1a\n");
    // PNG stores its numbers with the highest byte first. The width is at 16, after the 8-byte
    // signature and the length and type of the first chunk, 4 bytes each.
    auto be32 = [&](std::size_t at) {
        return (std::uint32_t{png[at]} << 24) | (std::uint32_t{png[at + 1]} << 16) | (std::uint32_t{png[at + 2]} << 8) |
               png[at + 3];
    };
    EXPECT_EQ(be32(16), 7u);  // IHDR width
    EXPECT_EQ(be32(20), 8u);  // IHDR height
    // An empty rectangle and a missing frame are refused by the return value.
    EXPECT_FALSE(encodePng(frame.data(), w * 4, 0, 0, 0, 8, false, &png));
    EXPECT_FALSE(encodePng(nullptr, w * 4, 0, 0, 1, 1, false, &png));
}

TEST(WebText, Base64AndJsonStrings) {
    EXPECT_EQ(base64({}), "");
    EXPECT_EQ(base64({'M'}), "TQ==");
    EXPECT_EQ(base64({'M', 'a'}), "TWE=");
    EXPECT_EQ(base64({'M', 'a', 'n'}), "TWFu");
    EXPECT_EQ(jsonString("Caf\xe9 \"list\" \\ \n"), "\"Caf\\u00e9 \\\"list\\\" \\\\ \\n\"");
}

}  // namespace
}  // namespace vireo::detail::web
