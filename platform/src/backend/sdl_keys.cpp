// Key, modifier and button translation from SDL to Vireo codes.
#include "sdl_backend.h"

namespace vireo::detail::sdl {

namespace {

bool numLockOn(std::uint16_t sdlModifiers) { return (sdlModifiers & KMOD_NUM) != 0; }

// Keypad keys: navigation keys without Num Lock, characters with it.
int keypadVirtualKey(SDL_Keycode keycode, std::uint16_t sdlModifiers) {
    // Keypad Enter means the same in both Num Lock states, so it is settled before that test.
    switch (keycode) {
    case SDLK_KP_ENTER: return KEY_ENTER;
    default: break;
    }
    // With Num Lock on, the key is reported through keypadCharacter instead: keypad 7 gives 0 here
    // and '7' there, and without Num Lock KEY_HOME here and 0 there.
    if (numLockOn(sdlModifiers)) return 0;
    switch (keycode) {
    case SDLK_KP_0: return KEY_INSERT;
    case SDLK_KP_1: return KEY_END;
    case SDLK_KP_2: return KEY_DOWN;
    case SDLK_KP_3: return KEY_PAGEDOWN;
    case SDLK_KP_4: return KEY_LEFT;
    case SDLK_KP_6: return KEY_RIGHT;
    case SDLK_KP_7: return KEY_HOME;
    case SDLK_KP_8: return KEY_UP;
    case SDLK_KP_9: return KEY_PAGEUP;
    case SDLK_KP_PERIOD: return KEY_DELETE;
    default: return 0;
    }
}

// The four operators type their character whatever Num Lock says; digits and the period need it
// on.
std::uint32_t keypadCharacter(SDL_Keycode keycode, std::uint16_t sdlModifiers) {
    switch (keycode) {
    case SDLK_KP_DIVIDE: return '/';
    case SDLK_KP_MULTIPLY: return '*';
    case SDLK_KP_MINUS: return '-';
    case SDLK_KP_PLUS: return '+';
    default: break;
    }
    if (!numLockOn(sdlModifiers)) return 0;
    // SDL numbers keypad 1 to 9 consecutively with 0 after 9, hence the separate test for 0.
    // Keypad 4 is three past keypad 1, so '1' + 3 gives '4'.
    if (keycode >= SDLK_KP_1 && keycode <= SDLK_KP_9) return '1' + static_cast<std::uint32_t>(keycode - SDLK_KP_1);
    if (keycode == SDLK_KP_0) return '0';
    if (keycode == SDLK_KP_PERIOD) return '.';
    return 0;
}

}  // namespace

// Left and right modifier keys merge into one code. Letters, digits and other keys without a code
// fall through to the keypad lookup and come back as 0, while Enter, Tab, Space, Backspace and
// Escape have both a code here and a character in characterFor.
int virtualKeyFor(SDL_Keycode keycode, std::uint16_t sdlModifiers) {
    switch (keycode) {
    case SDLK_BACKSPACE: return KEY_BACKSPACE;
    case SDLK_TAB: return KEY_TAB;
    case SDLK_RETURN: return KEY_ENTER;
    case SDLK_ESCAPE: return KEY_ESC;
    case SDLK_SPACE: return KEY_SPACE;
    case SDLK_PAGEUP: return KEY_PAGEUP;
    case SDLK_PAGEDOWN: return KEY_PAGEDOWN;
    case SDLK_END: return KEY_END;
    case SDLK_HOME: return KEY_HOME;
    case SDLK_LEFT: return KEY_LEFT;
    case SDLK_UP: return KEY_UP;
    case SDLK_RIGHT: return KEY_RIGHT;
    case SDLK_DOWN: return KEY_DOWN;
    case SDLK_INSERT: return KEY_INSERT;
    case SDLK_DELETE: return KEY_DELETE;
    case SDLK_APPLICATION:
    case SDLK_MENU: return KEY_MENU;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return KEY_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return KEY_CTRL;
    case SDLK_LALT:
    case SDLK_RALT: return KEY_ALT;
    default: break;
    }
    // Relies on both SDL's and the KEY_ function key codes being consecutive: F5 becomes KEY_F1 +
    // 4.
    if (keycode >= SDLK_F1 && keycode <= SDLK_F12) return KEY_F1 + static_cast<int>(keycode - SDLK_F1);
    return keypadVirtualKey(keycode, sdlModifiers);
}

std::uint32_t characterFor(SDL_Keycode keycode, std::uint16_t sdlModifiers) {
    // Keys that type a control character carry it, as injected keys do.
    switch (keycode) {
    case SDLK_SPACE: return ' ';
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return '\r';
    case SDLK_TAB: return '\t';
    case SDLK_BACKSPACE: return '\b';
    case SDLK_ESCAPE: return 0x1B;
    default: break;
    }
    // SDL key codes of character keys are the character (unshifted) in the
    // current layout; only the Latin-1 range maps to Vireo characters.
    if ((keycode > 0x20 && keycode < 0x7F) || (keycode >= 0xA0 && keycode <= 0xFF)) {
        auto ch = static_cast<std::uint32_t>(keycode);
        // Shift and Caps Lock cancel each other: 'a' becomes 'A' with either one, but stays 'a'
        // with both.
        bool upper = ((sdlModifiers & KMOD_SHIFT) != 0) != ((sdlModifiers & KMOD_CAPS) != 0);
        // Only a to z change case, by subtracting 32; a '1' or 0xE9 is returned as it is even
        // under Shift.
        if (upper && ch >= 'a' && ch <= 'z') ch -= 'a' - 'A';
        return ch;
    }
    // Keypad codes carry SDL's scancode bit (1 << 30), so they fail the range test above and
    // arrive here. Delete, 0x7F, is left out of that range too and ends as 0.
    return keypadCharacter(keycode, sdlModifiers);
}

// Each SDL mask covers the left and the right key, so either sets the flag. Caps Lock and Num Lock
// are not passed on.
std::uint16_t modifiersFor(std::uint16_t sdlModifiers) {
    std::uint16_t flags = 0;
    if (sdlModifiers & KMOD_SHIFT) flags |= CHAR_SHIFT;
    if (sdlModifiers & KMOD_CTRL) flags |= CHAR_CTRL;
    if (sdlModifiers & KMOD_ALT) flags |= CHAR_ALT;
    return flags;
}

// SDL counts middle as 2 and right as 3, so the number cannot be passed through unchanged.
int buttonFor(std::uint8_t sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;  // the drag and context-menu button
    case SDL_BUTTON_MIDDLE: return 3;
    default: return 0;
    }
}

}  // namespace vireo::detail::sdl
