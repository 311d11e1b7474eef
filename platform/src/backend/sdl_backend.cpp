// The SDL2 display backend: window, presentation of the framebuffer and the
// input loop. Click counting, drag thresholds and key state stay with the
// core; this file only reports what the user did, in desktop coordinates.
#include "sdl_backend.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace vireo::detail::sdl {

namespace {

// Decodes UTF-8 into code points; malformed bytes are skipped.
std::vector<std::uint32_t> decodeUtf8(const char* text) {
    std::vector<std::uint32_t> out;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p != 0) {
        std::uint32_t cp = 0;
        int extra = 0;
        if (*p < 0x80) { cp = *p; }
        else if ((*p & 0xE0) == 0xC0) { cp = *p & 0x1F; extra = 1; }
        else if ((*p & 0xF0) == 0xE0) { cp = *p & 0x0F; extra = 2; }
        else if ((*p & 0xF8) == 0xF0) { cp = *p & 0x07; extra = 3; }
        else { ++p; continue; }
        ++p;
        bool ok = true;
        for (int i = 0; i < extra; ++i, ++p) {
            if ((*p & 0xC0) != 0x80) { ok = false; break; }
            cp = (cp << 6) | (*p & 0x3F);
        }
        if (ok) out.push_back(cp);
    }
    return out;
}

}  // namespace

SdlBackend::SdlBackend(SDL_Window* window, std::int32_t width, std::int32_t height)
    : window_(window), width_(width), height_(height), xConnection_(x11ConnectionOf(window)) {
    destroyWatch_.start(window);
}

SdlBackend::~SdlBackend() {
    // Cursors and audio belong to subsystems shut down below.
    cursors_.clear();
    tone_.close();
    destroyWatch_.stop();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
}

std::int32_t SdlBackend::desktopX(std::int32_t sdlX) const { return std::clamp(sdlX, 0, width_ - 1); }

std::int32_t SdlBackend::desktopY(std::int32_t sdlY) const {
    return std::clamp(height_ - 1 - sdlY, 0, height_ - 1);
}

void SdlBackend::showAgain() {
    if (lastPixels_ == nullptr) return;
    present(lastPixels_, lastWidth_, lastHeight_, lastStride_, nullptr, 0);
    SDL_UpdateWindowSurface(window_);
}

bool SdlBackend::waitInput(std::uint64_t deadline, InputEvent& event) {
    for (;;) {
        if (!pending_.empty()) {
            event = pending_.front();
            pending_.pop_front();
            return true;
        }
        SDL_Event sdlEvent;
        if (SDL_PollEvent(&sdlEvent) == 1) {
            translate(sdlEvent);
            continue;
        }
        if (destroyWatch_.destroyed() && !closeReported_) {
            // Destroyed by another client: the user's way of ending the
            // program, as closing it would be.
            closeReported_ = true;
            InputEvent close;
            close.kind = InputEvent::Kind::Close;
            pending_.push_back(close);
            continue;
        }
        const std::uint64_t now = SDL_GetTicks64();
        if (now >= deadline) return false;
        sleepUntilInput(deadline == UINT64_MAX ? -1 : static_cast<int>(std::min<std::uint64_t>(deadline - now, INT_MAX)));
    }
}

void SdlBackend::sleepUntilInput(int milliseconds) {
    if (xConnection_ < 0) {
        SDL_WaitEventTimeout(nullptr, milliseconds);
        return;
    }
    // On X11 the wait is on the connection itself, not in
    // SDL_WaitEventTimeout: that one sends the window a wake-up message
    // over a second connection for every event it takes in while waiting,
    // and one still on its way when the window is destroyed at the end
    // comes back as an error. Events Xlib has already read (while the
    // picture was shown, say) are taken in first: they would not make the
    // descriptor readable again.
    SDL_PumpEvents();
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE || destroyWatch_.destroyed()) return;
    pollfd connection{xConnection_, POLLIN, 0};
    ::poll(&connection, 1, milliseconds);
}

void SdlBackend::translate(const SDL_Event& e) {
    InputEvent event;
    switch (e.type) {
    case SDL_MOUSEMOTION: {
        pointerX_ = desktopX(e.motion.x);
        pointerY_ = desktopY(e.motion.y);
        // A burst of moves is reported as its last position.
        SDL_Event next;
        if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
            next.type == SDL_MOUSEMOTION)
            return;
        event.kind = InputEvent::Kind::PointerMove;
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        event.button = buttonFor(e.button.button);
        if (event.button == 0) return;
        pointerX_ = desktopX(e.button.x);
        pointerY_ = desktopY(e.button.y);
        event.kind = e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::ButtonDown : InputEvent::Kind::ButtonUp;
        break;
    case SDL_MOUSEWHEEL:
        event.wheel = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        if (event.wheel == 0) return;
        event.kind = InputEvent::Kind::Wheel;
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        translateKey(e.key);
        return;
    case SDL_TEXTINPUT:
        translateText(e.text.text);
        return;
    case SDL_WINDOWEVENT:
        translateWindowEvent(e.window);
        return;
    case SDL_QUIT:
        // The last (only) window was closed.
        event.kind = InputEvent::Kind::Close;
        break;
    default:
        return;
    }
    event.x = pointerX_;
    event.y = pointerY_;
    event.modifiers = modifiersFor(static_cast<std::uint16_t>(SDL_GetModState()));
    pending_.push_back(event);
}

void SdlBackend::translateKey(const SDL_KeyboardEvent& key) {
    const auto sdlModifiers = static_cast<std::uint16_t>(key.keysym.mod);
    InputEvent event;
    event.kind = key.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
    event.key = virtualKeyFor(key.keysym.sym, sdlModifiers);
    event.ch = characterFor(key.keysym.sym, sdlModifiers);
    if (event.key == 0 && event.ch == 0) return;  // a key Vireo does not know
    event.modifiers = modifiersFor(sdlModifiers);
    event.repeat = key.repeat != 0;
    event.x = pointerX_;
    event.y = pointerY_;

    // A character key is followed at once by its text (typed with the
    // layout, Shift and dead keys applied). That text becomes the key's
    // character, so the character is delivered once; without text (Ctrl
    // held, text input off) the key code's own character stands.
    std::vector<std::uint32_t> rest;
    if (event.kind == InputEvent::Kind::KeyDown && event.ch >= 0x20) {
        SDL_Event next;
        if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
            next.type == SDL_TEXTINPUT) {
            SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
            rest = decodeUtf8(next.text.text);
            if (!rest.empty()) {
                event.ch = rest.front() <= 0xFF ? rest.front() : 0;
                rest.erase(rest.begin());
            }
        }
    }
    pending_.push_back(event);
    for (std::uint32_t ch : rest) {
        if (ch > 0xFF) continue;
        InputEvent text;
        text.kind = InputEvent::Kind::Text;
        text.ch = ch;
        text.x = pointerX_;
        text.y = pointerY_;
        pending_.push_back(text);
    }
}

void SdlBackend::translateText(const char* utf8) {
    // Text with no key in front of it (input methods, compose sequences).
    for (std::uint32_t ch : decodeUtf8(utf8)) {
        if (ch > 0xFF) continue;  // outside the character set Vireo uses
        InputEvent event;
        event.kind = InputEvent::Kind::Text;
        event.ch = ch;
        event.x = pointerX_;
        event.y = pointerY_;
        event.modifiers = modifiersFor(static_cast<std::uint16_t>(SDL_GetModState()));
        pending_.push_back(event);
    }
}

void SdlBackend::translateWindowEvent(const SDL_WindowEvent& window) {
    switch (window.event) {
    case SDL_WINDOWEVENT_EXPOSED:
        // Show the last picture again (a resize leaves a new, empty
        // surface, which is filled from the framebuffer).
        if (shown_) showAgain();
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
        // The desktop follows the window: the core hears the new size and
        // positions that come after it are read against it.
        if (window.data1 <= 0 || window.data2 <= 0) break;
        if (window.data1 == width_ && window.data2 == height_) {
            // The size the core asked for arrived: the desktop already has
            // it, only the new surface needs the picture.
            showAgain();
            break;
        }
        width_ = window.data1;
        height_ = window.data2;
        InputEvent event;
        event.kind = InputEvent::Kind::Resize;
        event.x = width_;
        event.y = height_;
        pending_.push_back(event);
        break;
    }
    default:
        break;
    }
}

void SdlBackend::setPointer(const PointerImage* image) {
    if (destroyWatch_.destroyed()) return;
    if (SDL_Cursor* cursor = cursors_.cursorFor(image)) SDL_SetCursor(cursor);
}

void SdlBackend::beep(std::uint32_t frequency, std::uint32_t milliseconds) { tone_.play(frequency, milliseconds); }

std::uint64_t SdlBackend::now() { return SDL_GetTicks64(); }

}  // namespace vireo::detail::sdl

namespace vireo::detail {

std::unique_ptr<Backend> makeSdlBackend(std::int32_t width, std::int32_t height) {
    if (width <= 0 || height <= 0) return nullptr;
    // Signals keep their usual meaning (Ctrl+C, timeout's SIGTERM end the
    // program); a click that focuses the window also acts on it.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // With an X display and no driver chosen by the user, the X11 driver
    // is asked for by name: when it fails to start (seen when SDL starts
    // again in one process) SDL would otherwise fall back to a driver that
    // shows nothing. One more attempt follows such a failure.
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    const char* display = std::getenv("DISPLAY");
    const bool wantX11 = (chosen == nullptr || *chosen == 0) && display != nullptr && *display != 0;
    // Before SDL opens its display: SDL's error handler then ends in ours.
    sdl::keepXErrorsNonFatal();
    bool started = false;
    for (int attempt = 0; attempt < 2 && !started; ++attempt) {
        if (wantX11) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    if (!started) return nullptr;
    // On X11 the window surface is shared memory the server reads: no GL
    // driver is loaded for it. Elsewhere SDL picks what serves the surface.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr && std::strcmp(driver, "x11") == 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");

    // The window opens hidden and appears with its first picture, once the
    // core has sized it to the program's dialog.
    const char* title = program_invocation_short_name;
    SDL_Window* window = SDL_CreateWindow(title != nullptr && *title != 0 ? title : "Vireo", SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    if (window == nullptr || SDL_GetWindowSurface(window) == nullptr) {
        if (window != nullptr) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_Quit();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window, kDesktopMinSide, kDesktopMinSide);
    SDL_StartTextInput();
    return std::make_unique<sdl::SdlBackend>(window, width, height);
}

}  // namespace vireo::detail
