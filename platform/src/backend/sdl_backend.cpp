// The SDL2 display backend: window, presentation of the framebuffer and the
// input loop. Click counting, drag thresholds and key state stay with the
// core; this file only reports what the user did, in desktop coordinates.
#include "sdl_backend.h"

#include <algorithm>
#include <climits>
#include <cerrno>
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

SdlBackend::SdlBackend(SDL_Window* window, SDL_Renderer* renderer, SDL_Texture* texture, std::int32_t width,
                       std::int32_t height)
    : window_(window), renderer_(renderer), texture_(texture), width_(width), height_(height) {}

SdlBackend::~SdlBackend() {
    // Cursors and audio belong to subsystems shut down below.
    cursors_.clear();
    tone_.close();
    SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
}

std::int32_t SdlBackend::desktopX(std::int32_t sdlX) const { return std::clamp(sdlX, 0, width_ - 1); }

std::int32_t SdlBackend::desktopY(std::int32_t sdlY) const {
    return std::clamp(height_ - 1 - sdlY, 0, height_ - 1);
}

void SdlBackend::present(const std::uint32_t* pixels, std::int32_t stride, const Rect* dirty,
                         std::int32_t count) {
    if (pixels == nullptr) return;
    if (!uploadedOnce_) {
        // The texture starts undefined: the first present sends everything.
        SDL_UpdateTexture(texture_, nullptr, pixels, stride);
        uploadedOnce_ = true;
    } else {
        if (count <= 0 || dirty == nullptr) return;
        // Many small pieces (a complex region) go up as one rectangle
        // around them: fewer, larger uploads are cheaper.
        constexpr std::int32_t kMostPieces = 32;
        if (count > kMostPieces) {
            Rect around = dirty[0];
            for (std::int32_t i = 1; i < count; ++i) {
                around.left = std::min(around.left, dirty[i].left);
                around.bottom = std::min(around.bottom, dirty[i].bottom);
                around.right = std::max(around.right, dirty[i].right);
                around.top = std::max(around.top, dirty[i].top);
            }
            upload(pixels, stride, around);
        } else {
            for (std::int32_t i = 0; i < count; ++i) upload(pixels, stride, dirty[i]);
        }
    }
    show();
}

void SdlBackend::upload(const std::uint32_t* pixels, std::int32_t stride, const Rect& rect) {
    // Desktop rectangles are y-up with exclusive right/top edges; texture
    // rows run top down.
    const std::int32_t left = std::max(rect.left, 0);
    const std::int32_t right = std::min(rect.right, width_);
    const std::int32_t bottom = std::max(rect.bottom, 0);
    const std::int32_t top = std::min(rect.top, height_);
    if (left >= right || bottom >= top) return;
    SDL_Rect area{left, height_ - top, right - left, top - bottom};
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(pixels);
    SDL_UpdateTexture(texture_, &area, bytes + static_cast<std::size_t>(area.y) * stride + area.x * 4, stride);
}

void SdlBackend::show() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

bool SdlBackend::waitInput(std::uint64_t deadline, InputEvent& event) {
    for (;;) {
        if (!pending_.empty()) {
            event = pending_.front();
            pending_.pop_front();
            return true;
        }
        const std::uint64_t start = SDL_GetTicks64();
        SDL_Event sdlEvent;
        int got = 0;
        if (start >= deadline) {
            got = SDL_PollEvent(&sdlEvent);
        } else {
            const std::uint64_t wait = std::min<std::uint64_t>(deadline - start, INT_MAX);
            got = SDL_WaitEventTimeout(&sdlEvent, static_cast<int>(wait));
        }
        if (got == 0) {
            if (SDL_GetTicks64() >= deadline) return false;
            continue;
        }
        translate(sdlEvent);
    }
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
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESTORED:
        if (uploadedOnce_) show();
        break;
    default:
        break;
    }
}

void SdlBackend::setPointer(const PointerImage* image) {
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
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;

    const char* title = program_invocation_short_name;
    SDL_Window* window = SDL_CreateWindow(title != nullptr && *title != 0 ? title : "Vireo", SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_SHOWN);
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    if (window != nullptr) {
        renderer = SDL_CreateRenderer(window, -1, 0);
        if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer != nullptr) {
        // Mouse positions stay in desktop pixels even if the window is scaled.
        SDL_RenderSetLogicalSize(renderer, width, height);
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    }
    if (texture == nullptr) {
        if (renderer != nullptr) SDL_DestroyRenderer(renderer);
        if (window != nullptr) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_Quit();
        return nullptr;
    }
    // The framebuffer's alpha byte means nothing on screen.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_StartTextInput();
    return std::make_unique<sdl::SdlBackend>(window, renderer, texture, width, height);
}

}  // namespace vireo::detail
