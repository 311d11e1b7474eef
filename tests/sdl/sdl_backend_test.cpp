// The SDL backend without a screen: SDL's dummy video driver gives it a
// real window with a surface, synthetic SDL events stand for the user, and
// the picture is read back from the window surface.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "internal.h"

namespace vireo::detail {
namespace {

constexpr std::int32_t kWidth = 320;
constexpr std::int32_t kHeight = 240;
using Kind = InputEvent::Kind;

class SdlBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        backend_ = makeSdlBackend(kWidth, kHeight);
        ASSERT_NE(backend_, nullptr) << SDL_GetError();
        for (Uint32 id = 1; id < 100 && window_ == nullptr; ++id) window_ = SDL_GetWindowFromID(id);
        ASSERT_NE(window_, nullptr);
    }
    void TearDown() override { backend_.reset(); }

    static void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    static void key(Uint32 type, SDL_Keycode keycode, Uint16 modifiers = 0, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat;
        e.key.keysym.sym = keycode;
        e.key.keysym.mod = modifiers;
        push(e);
    }
    static void text(const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
        push(e);
    }
    static void motion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        push(e);
    }
    static void button(Uint32 type, Uint8 which, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = which;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
        push(e);
    }
    // Everything the backend reports now, without waiting.
    std::vector<InputEvent> events() {
        std::vector<InputEvent> out;
        InputEvent e;
        while (backend_->waitInput(0, e)) out.push_back(e);
        return out;
    }

    std::unique_ptr<Backend> backend_;
    SDL_Window* window_ = nullptr;
};

struct KeyCase {
    const char* name;          // what is typed
    SDL_Keycode keycode;       // the key pressed
    Uint16 modifiers;          // SDL modifiers held
    const char* typedText;     // text input right after the key, or null
    int expectKey;             // KEY_ code reported
    std::uint32_t expectChar;  // character reported with the key
    std::uint16_t expectMods;  // CHAR_ modifiers reported
};

TEST_F(SdlBackendTest, KeysCarryTheirTypedCharacterOnce) {
    const KeyCase cases[] = {
        {"H with Shift", SDLK_h, KMOD_LSHIFT, "H", 0, 'H', CHAR_SHIFT},
        {"! with Shift (layout)", SDLK_1, KMOD_LSHIFT, "!", 0, '!', CHAR_SHIFT},
        {"e acute from a dead key", SDLK_e, 0, "\xc3\xa9", 0, 0xE9, 0},
        {"Ctrl+A types no text", SDLK_a, KMOD_LCTRL, nullptr, 0, 'a', CHAR_CTRL},
        {"Alt+X", SDLK_x, KMOD_LALT, "x", 0, 'x', CHAR_ALT},
        {"Space", SDLK_SPACE, 0, " ", KEY_SPACE, ' ', 0},
        {"Enter", SDLK_RETURN, 0, nullptr, KEY_ENTER, '\r', 0},
        {"keypad Enter", SDLK_KP_ENTER, 0, nullptr, KEY_ENTER, '\r', 0},
        {"Esc", SDLK_ESCAPE, 0, nullptr, KEY_ESC, 0x1B, 0},
        {"Shift+Tab", SDLK_TAB, KMOD_LSHIFT, nullptr, KEY_TAB, '\t', CHAR_SHIFT},
        {"Shift+F10", SDLK_F10, KMOD_RSHIFT, nullptr, KEY_F10, 0, CHAR_SHIFT},
        {"menu key", SDLK_APPLICATION, 0, nullptr, KEY_MENU, 0, 0},
        {"Ctrl+Left", SDLK_LEFT, KMOD_RCTRL, nullptr, KEY_LEFT, 0, CHAR_CTRL},
        {"keypad 7 without Num Lock", SDLK_KP_7, 0, nullptr, KEY_HOME, 0, 0},
        {"keypad 7 with Num Lock", SDLK_KP_7, KMOD_NUM, "7", 0, '7', 0},
        {"Alt itself", SDLK_LALT, KMOD_LALT, nullptr, KEY_ALT, 0, CHAR_ALT},
    };
    for (const KeyCase& c : cases) {
        key(SDL_KEYDOWN, c.keycode, c.modifiers);
        if (c.typedText) text(c.typedText);
        key(SDL_KEYUP, c.keycode, c.modifiers);
        std::vector<InputEvent> got = events();
        ASSERT_EQ(got.size(), 2u) << c.name;
        EXPECT_EQ(got[0].kind, Kind::KeyDown) << c.name;
        EXPECT_EQ(got[0].key, c.expectKey) << c.name;
        EXPECT_EQ(got[0].ch, c.expectChar) << c.name;
        EXPECT_EQ(got[0].modifiers, c.expectMods) << c.name;
        EXPECT_FALSE(got[0].repeat) << c.name;
        EXPECT_EQ(got[1].kind, Kind::KeyUp) << c.name;
        EXPECT_EQ(got[1].key, c.expectKey) << c.name;
    }
}

TEST_F(SdlBackendTest, TextWithoutAKeyAndAutoRepeat) {
    // Text from an input method: one Text event per Latin-1 character;
    // characters Vireo cannot show are dropped.
    text("a\xe2\x82\xac" "b");
    std::vector<InputEvent> got = events();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].kind, Kind::Text);
    EXPECT_EQ(got[0].ch, 'a');
    EXPECT_EQ(got[1].ch, 'b');

    // A held key repeats; a key whose text has two characters reports the
    // first with the key and the second as text.
    key(SDL_KEYDOWN, SDLK_q, 0, 1);
    text("qu");
    got = events();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_TRUE(got[0].repeat);
    EXPECT_EQ(got[0].ch, 'q');
    EXPECT_EQ(got[1].kind, Kind::Text);
    EXPECT_EQ(got[1].ch, 'u');
}

TEST_F(SdlBackendTest, MouseInDesktopCoordinatesWithVireoButtons) {
    motion(10, 20);
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 20);
    button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 10, 20);
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 0);
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, kWidth - 1, kHeight - 1);
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 5, 5);  // no Vireo button
    std::vector<InputEvent> got = events();
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got[0].kind, Kind::PointerMove);
    EXPECT_EQ(got[0].x, 10);
    EXPECT_EQ(got[0].y, kHeight - 1 - 20);  // y grows upward on the desktop
    EXPECT_EQ(got[1].kind, Kind::ButtonDown);
    EXPECT_EQ(got[1].button, 2);  // the right button drags and opens menus
    EXPECT_EQ(got[2].kind, Kind::ButtonUp);
    EXPECT_EQ(got[2].button, 2);
    EXPECT_EQ(got[3].button, 1);
    EXPECT_EQ(got[3].y, kHeight - 1);  // the top-left corner
    EXPECT_EQ(got[4].button, 3);
    EXPECT_EQ(got[4].x, kWidth - 1);
    EXPECT_EQ(got[4].y, 0);
}

TEST_F(SdlBackendTest, MotionBurstWheelAndClose) {
    motion(1, 1);
    motion(2, 2);
    motion(30, 40);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    push(wheel);
    wheel.wheel.y = 1;
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    push(wheel);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    std::vector<InputEvent> got = events();
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].kind, Kind::PointerMove);  // only the burst's last position
    EXPECT_EQ(got[0].x, 30);
    EXPECT_EQ(got[1].kind, Kind::Wheel);
    EXPECT_EQ(got[1].wheel, 2);
    EXPECT_EQ(got[1].x, 30);  // at the pointer
    EXPECT_EQ(got[1].y, kHeight - 1 - 40);
    EXPECT_EQ(got[2].wheel, -1);  // natural scrolling turned back
    EXPECT_EQ(got[3].kind, Kind::Close);
}

TEST_F(SdlBackendTest, WaitingEndsAtTheDeadline) {
    const std::uint64_t start = backend_->now();
    InputEvent e;
    EXPECT_FALSE(backend_->waitInput(start + 60, e));
    EXPECT_GE(backend_->now(), start + 60);
    EXPECT_FALSE(backend_->isVirtual());
}

TEST_F(SdlBackendTest, PresentCopiesOnlyDirtyRectanglesRightSideUp) {
    // The window opens hidden and appears with its first picture.
    EXPECT_TRUE(SDL_GetWindowFlags(window_) & SDL_WINDOW_HIDDEN);
    auto screen = [&](int x, int sdlY) {
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        EXPECT_NE(surface, nullptr) << SDL_GetError();
        std::uint32_t pixel = 0;
        std::uint8_t rgb[3] = {};
        SDL_GetRGB(*reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                            sdlY * surface->pitch + x * 4),
                   surface->format, &rgb[0], &rgb[1], &rgb[2]);
        pixel = (std::uint32_t{rgb[0]} << 16) | (std::uint32_t{rgb[1]} << 8) | rgb[2];
        return pixel;
    };
    std::vector<std::uint32_t> frame(static_cast<std::size_t>(kWidth) * kHeight, 0xFF102030);
    const Rect whole{0, 0, kWidth, kHeight};
    backend_->present(frame.data(), kWidth, kHeight, kWidth * 4, &whole, 1);
    EXPECT_EQ(screen(0, 0), 0x102030u);
    EXPECT_FALSE(SDL_GetWindowFlags(window_) & SDL_WINDOW_HIDDEN);

    // Everything changes in the framebuffer, but only a rectangle near the
    // desktop's bottom-left corner is reported: only it reaches the screen.
    for (auto& pixel : frame) pixel = 0xFFC08040;
    const Rect dirty[] = {{0, 0, 10, 5}, {-20, -20, 0, 0}, {kWidth, kHeight, kWidth + 9, kHeight + 9}};
    backend_->present(frame.data(), kWidth, kHeight, kWidth * 4, dirty, 3);
    EXPECT_EQ(screen(0, kHeight - 1), 0xC08040u);   // desktop (0, 0)
    EXPECT_EQ(screen(9, kHeight - 5), 0xC08040u);   // desktop (9, 4)
    EXPECT_EQ(screen(10, kHeight - 1), 0x102030u);  // right of the rectangle
    EXPECT_EQ(screen(0, kHeight - 6), 0x102030u);   // above it
    EXPECT_EQ(screen(0, 0), 0x102030u);             // the desktop's top row

    // A region of many pieces goes up as one rectangle around them.
    for (auto& pixel : frame) pixel = 0xFF00FF00;
    std::vector<Rect> pieces;
    for (int i = 0; i < 40; ++i) pieces.push_back({100 + 2 * i, 100, 101 + 2 * i, 101});
    backend_->present(frame.data(), kWidth, kHeight, kWidth * 4, pieces.data(),
                      static_cast<std::int32_t>(pieces.size()));
    EXPECT_EQ(screen(100, kHeight - 101), 0x00FF00u);  // the first piece
    EXPECT_EQ(screen(101, kHeight - 101), 0x00FF00u);  // between pieces, inside the rectangle around
    EXPECT_EQ(screen(178, kHeight - 101), 0x00FF00u);  // the last piece
    EXPECT_EQ(screen(179, kHeight - 101), 0x102030u);  // outside
}

TEST_F(SdlBackendTest, TheDesktopFollowsTheWindowSize) {
    // The user makes the window larger: the core hears the new size, and
    // pointer positions after it are read against the new height.
    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resized.window.windowID = SDL_GetWindowID(window_);
    resized.window.data1 = 400;
    resized.window.data2 = 300;
    push(resized);
    motion(0, 0);
    push(resized);  // the same size again tells nothing new
    std::vector<InputEvent> got = events();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].kind, Kind::Resize);
    EXPECT_EQ(got[0].x, 400);
    EXPECT_EQ(got[0].y, 300);
    EXPECT_EQ(got[1].kind, Kind::PointerMove);
    EXPECT_EQ(got[1].y, 299);

    // The core asks for a size: it is kept within the desktop range, and
    // the window takes it.
    struct SizeCase {
        std::int32_t width, height;        // asked for
        std::int32_t wantWidth, wantHeight;  // taken
    };
    const SizeCase cases[] = {{500, 360, 500, 360}, {10, 20, kDesktopMinSide, kDesktopMinSide}};
    for (const SizeCase& c : cases) {
        std::int32_t w = c.width, h = c.height;
        ASSERT_TRUE(backend_->resizeDisplay(&w, &h));
        EXPECT_EQ(w, c.wantWidth);
        EXPECT_EQ(h, c.wantHeight);
        int sw = 0, sh = 0;
        SDL_GetWindowSize(window_, &sw, &sh);
        EXPECT_EQ(sw, c.wantWidth);
        EXPECT_EQ(sh, c.wantHeight);
    }
}

TEST_F(SdlBackendTest, TitleIsShownInUtf8) {
    backend_->setTitle("Caf\xe9 list");
    EXPECT_STREQ(SDL_GetWindowTitle(window_), "Caf\xc3\xa9 list");
}

TEST_F(SdlBackendTest, PointersAndBeepsNeverFail) {
    // SDL without a screen has no cursors and the dummy audio device plays
    // nothing: both are skipped quietly, and a beep does not block.
    std::vector<std::uint32_t> pixels(16 * 16, 0x80FFFFFF);
    PointerImage image;
    image.width = 16;
    image.height = 16;
    image.pixels = pixels.data();
    image.hotX = 40;  // out of range: clamped
    image.name = "test";
    backend_->setPointer(&image);
    backend_->setPointer(&image);
    backend_->setPointer(nullptr);
    const std::uint64_t start = backend_->now();
    backend_->beep(440, 400);
    backend_->beep(0, 100);
    backend_->beep(100000, 100);
    EXPECT_LT(backend_->now() - start, 300u);
}

}  // namespace
}  // namespace vireo::detail
