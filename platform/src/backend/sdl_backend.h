// The SDL2 display backend: one SDL window showing the desktop framebuffer,
// SDL input translated into InputEvents, pointer images as SDL cursors and
// beeps as sine tones on the SDL audio device.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "internal.h"
#include "sdl_x11.h"

namespace vireo::detail::sdl {

// Translates SDL key codes into KEY_ codes and characters.
int virtualKeyFor(SDL_Keycode keycode, std::uint16_t sdlModifiers);
// The character a key stands for without the help of text input (letters,
// digits, punctuation of the key itself; 0 for keys that type nothing).
std::uint32_t characterFor(SDL_Keycode keycode, std::uint16_t sdlModifiers);
std::uint16_t modifiersFor(std::uint16_t sdlModifiers);
// The Vireo button for an SDL button (left 1, right 2, middle 3; 0: none).
int buttonFor(std::uint8_t sdlButton);

// Plays sine tones through SDL audio; does nothing without an audio device.
class Tone {
public:
    Tone() = default;
    Tone(const Tone&) = delete;
    Tone& operator=(const Tone&) = delete;
    ~Tone() { close(); }
    void play(std::uint32_t frequency, std::uint32_t milliseconds);
    // Closes the device (it opens again on the next beep).
    void close();

private:
    bool open();
    bool tried_ = false;           // opening was attempted (success or not)
    bool subsystem_ = false;       // the SDL audio subsystem is initialised
    SDL_AudioDeviceID device_ = 0; // open device, 0 when none
    int rate_ = 0;                 // samples per second of the open device
};

// SDL cursors made from pointer images, kept by name for reuse.
class CursorCache {
public:
    CursorCache() = default;
    CursorCache(const CursorCache&) = delete;
    CursorCache& operator=(const CursorCache&) = delete;
    ~CursorCache() { clear(); }
    void clear();
    // The cursor for an image (null image: the system arrow); null on failure.
    SDL_Cursor* cursorFor(const PointerImage* image);

private:
    std::map<std::string, SDL_Cursor*> cursors_;  // by name and size
    SDL_Cursor* arrow_ = nullptr;                 // system arrow, made on first use
};

class SdlBackend final : public Backend {
public:
    SdlBackend(SDL_Window* window, std::int32_t width, std::int32_t height);
    ~SdlBackend() override;

    void present(const std::uint32_t* pixels, std::int32_t width, std::int32_t height, std::int32_t stride,
                 const Rect* dirty, std::int32_t count) override;
    bool waitInput(std::uint64_t deadline, InputEvent& event) override;
    void setPointer(const PointerImage* image) override;
    void beep(std::uint32_t frequency, std::uint32_t milliseconds) override;
    std::uint64_t now() override;
    bool isVirtual() const override { return false; }
    bool resizeDisplay(std::int32_t* width, std::int32_t* height) override;
    void setTitle(const std::string& latin1) override;
    double displayDensity() override;

private:
    // Turns one SDL event into zero or more input events (appended to pending_).
    void translate(const SDL_Event& event);
    void translateKey(const SDL_KeyboardEvent& key);
    void translateText(const char* utf8);
    void translateWindowEvent(const SDL_WindowEvent& window);
    // Copies the given SDL rectangles of the framebuffer into the window
    // surface and shows them; false when the window has no surface now.
    bool blit(const std::uint32_t* pixels, std::int32_t width, std::int32_t height, std::int32_t stride,
              std::vector<SDL_Rect>& rects);
    // Sleeps until the display has input or `milliseconds` pass (-1: no limit).
    void sleepUntilInput(int milliseconds);
    // Shows the last presented framebuffer again, whole.
    void showAgain();
    // Desktop y (up, from the bottom) of an SDL y (down, from the top), clamped.
    std::int32_t desktopY(std::int32_t sdlY) const;
    std::int32_t desktopX(std::int32_t sdlX) const;

    SDL_Window* window_;             // the one display window
    std::int32_t width_;             // desktop size in pixels, as the core last heard it
    std::int32_t height_;
    SDL_Surface* lastSurface_ = nullptr; // the window surface drawn last (a new one is filled whole)
    const std::uint32_t* lastPixels_ = nullptr; // the framebuffer presented last (the core keeps it
                                                // alive until the desktop's next resize)
    std::int32_t lastWidth_ = 0;     // its size and row length in bytes
    std::int32_t lastHeight_ = 0;
    std::int32_t lastStride_ = 0;
    bool shown_ = false;             // the window was shown (it opens hidden, at its first present)
    std::int32_t pointerX_ = 0;      // last pointer position, desktop coordinates
    std::int32_t pointerY_ = 0;
    std::deque<InputEvent> pending_; // translated but not yet delivered
    int xConnection_ = -1;           // the X connection's descriptor to wait on, -1 when not on X11
    X11DestroyWatch destroyWatch_;   // notices the window destroyed by another client
    bool closeReported_ = false;     // that destruction was reported as a close
    CursorCache cursors_;            // pointer shapes
    Tone tone_;                      // beeps
};

}  // namespace vireo::detail::sdl
