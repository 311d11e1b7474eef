// The web display backend: the desktop shown in a browser page on a
// loopback port, fed over a WebSocket with the changed rectangles as PNG,
// and the page's mouse and keys sent back as input. Every request needs the
// token printed at start-up; one viewer drives at a time.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "backend/web_access.h"
#include "internal.h"

struct lws;
struct lws_context;

namespace vireo::detail::web {

// Longest message the page may send; a longer one closes its connection.
constexpr std::size_t kMostInputBytes = 256;

// Parses one message from the page into input events (positions turned to
// desktop coordinates for a desktop of the given height). False, with
// nothing appended, for a malformed message. Messages, fields separated by
// one space, X Y in canvas pixels from the top-left corner, M the modifiers
// held (1 Shift, 2 Ctrl, 4 Alt), R 1 for an auto-repeat:
//   m X Y             pointer moved          d B X Y M   button B (1-3) down
//   u B X Y M         button B up            w N X Y M   wheel N notches away from the user
//   kd NAME M R       named key down         ku NAME M   named key up
//   cd CODE M R       character key down     cu CODE M   character key up (CODE 1-255)
// NAME is a key name as browsers report it: Enter, Tab, Escape, Backspace,
// Space, ArrowLeft ... ArrowDown, Home, End, PageUp, PageDown, Insert,
// Delete, ContextMenu, Shift, Control, Alt, F1 ... F12.
bool parseInput(std::string_view message, std::int32_t desktopHeight, std::vector<InputEvent>* events);

// A PNG of the rectangle (x, y from the top-left, y down) of an ARGB32
// framebuffer; with `alpha` the alpha byte is kept (pointers), otherwise
// every pixel is opaque. False when the rectangle is empty or encoding fails.
bool encodePng(const std::uint32_t* pixels, std::int32_t stride, std::int32_t x, std::int32_t y, std::int32_t width,
               std::int32_t height, bool alpha, std::vector<std::uint8_t>* out);

// Base64 of bytes (for pointer images in data URLs).
std::string base64(const std::vector<std::uint8_t>& bytes);
// A JSON string literal of Latin-1 text.
std::string jsonString(const std::string& latin1);

// The page: HTML with its script, served at "/".
extern const char* const kPage;

// One WebSocket connection from a page.
struct Viewer {
    struct lws* wsi = nullptr;                    // its connection
    bool driving = false;                         // its input reaches the program
    std::deque<std::vector<std::uint8_t>> out;    // messages waiting, each with LWS_PRE bytes in front
    std::deque<bool> outBinary;                   // for each waiting message: binary (true) or text
    std::size_t outBytes = 0;                     // bytes waiting
};

class WebBackend final : public Backend {
public:
    ~WebBackend() override;
    // Starts listening on host:port; false (with the reason printed) when it cannot.
    bool start(const std::string& host, int port, std::int32_t width, std::int32_t height);

    void present(const std::uint32_t* pixels, std::int32_t width, std::int32_t height, std::int32_t stride,
                 const Rect* dirty, std::int32_t count) override;
    bool waitInput(std::uint64_t deadline, InputEvent& event) override;
    void setPointer(const PointerImage* image) override;
    void beep(std::uint32_t frequency, std::uint32_t milliseconds) override;
    std::uint64_t now() override;
    bool isVirtual() const override { return false; }
    void setTitle(const std::string& latin1) override;
    // The page shows a canvas of any size: the desktop takes the size asked for.
    bool resizeDisplay(std::int32_t* width, std::int32_t* height) override;
    // Sends the driving page what changed in the accessibility tree.
    void settled() override;

    // The address to open, token included (for in-process clients: the
    // benchmark).
    std::string url() const { return origin_ + "/?token=" + token_; }
    // Called from the server's callback.
    int onEvent(struct lws* wsi, int reason, void* in, std::size_t length);

private:
    Viewer* viewerOf(struct lws* wsi);
    // Queues a message to one viewer (or to the driver when null).
    void send(Viewer& viewer, const std::string& text);
    void send(Viewer& viewer, std::vector<std::uint8_t> binary);
    // Sends the whole state to a viewer that has just started driving.
    void welcome(Viewer& viewer);
    // Queues the PNG of one rectangle (y down) to the driving viewer.
    void sendRect(Viewer& viewer, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);
    bool answerHttp(struct lws* wsi);
    bool acceptSocket(struct lws* wsi);
    bool tokenOk(struct lws* wsi);

    struct lws_context* context_ = nullptr;  // the server
    std::string token_;                      // secret every request must carry
    std::string origin_;                     // the page's own origin ("http://host:port")
    std::vector<Viewer> viewers_;            // open WebSocket connections
    std::deque<InputEvent> pending_;         // input from the driving page, not yet delivered
    const std::uint32_t* pixels_ = nullptr;  // the framebuffer presented last
    std::int32_t width_ = 0;                 // its size and row length in bytes
    std::int32_t height_ = 0;
    std::int32_t stride_ = 0;
    std::string title_;                      // the page's title (Latin-1)
    std::string pointer_;                    // the pointer message last sent (JSON)
    std::string pointerName_;                // name of the pointer image shown
    AccessMirror access_;                    // the accessibility tree as the driving page has it
};

}  // namespace vireo::detail::web
