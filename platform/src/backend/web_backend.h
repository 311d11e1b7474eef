// The web display backend: the desktop shown in a browser page, served on
// the address VIREO_WEB names (loopback by default), fed over a WebSocket
// with the changed rectangles as PNG, and the page's mouse and keys sent
// back as input. Every request needs the token printed at start-up; one
// page drives at a time.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "backend/web_access.h"
#include "internal.h"
#include "web_wire.h"

namespace vireo::detail::web {

// Parses one message from the page into input events (positions turned to
// device pixels from the bottom, for a framebuffer of the given height). False, with
// nothing appended, for a malformed message. Messages, fields separated by
// one space, X Y in canvas pixels from the top-left corner, M the modifiers
// held (1 Shift, 2 Ctrl, 4 Alt), R 1 for an auto-repeat:
//   m X Y             pointer moved          d B X Y M   button B (1-3) down
//   u B X Y M         button B up            w N X Y M   wheel N notches away from the user
//   kd NAME M R       named key down         ku NAME M   named key up
//   cd CODE M R       character key down     cu CODE M   character key up (CODE 1-255)
//   s P D             the page's display: P its device pixel ratio in hundredths (25-1000),
//                     D 1 when it prefers a dark colour scheme, else 0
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

// One connection to the server: an HTTP request first, then the page's
// answer or a WebSocket.
struct Connection {
    enum class Stage {
        Request,  // reading the request head
        Answered, // an HTTP answer goes out, then the connection closes
        Socket,   // a WebSocket of a page
        Closing,  // the close frame goes out, then the connection closes; nothing after it
    };
    int fd = -1;                           // its socket, -1 once closed
    Stage stage = Stage::Request;          // where it is
    std::string in;                        // bytes received and not used yet
    std::deque<std::string> out;           // bytes to send, in order: HTTP answers or whole frames
    std::size_t outSent = 0;               // bytes of out.front() already sent
    std::size_t outBytes = 0;              // bytes waiting in `out`
    std::uint64_t deadline = 0;            // clock (ms) by which a Request, Answered or Closing stage ends
    bool driving = false;                  // its input reaches the program
    FrameReader frames;                    // the page's frames joined into messages
};

class WebBackend final : public Backend {
public:
    ~WebBackend() override;
    // Starts listening on every address of `address`; false (with the
    // reason printed in one line) when it cannot.
    bool start(const ListenAddress& address, std::int32_t width, std::int32_t height);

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

private:
    // --- the sockets (web_server.cpp) ---
    // Waits at most `milliseconds` (-1: no limit) for the sockets, then
    // accepts, reads and writes what is ready and drops what has ended.
    void serve(int milliseconds);
    void accept(int listener);
    void receive(Connection& c);
    void takeRequest(Connection& c);
    void takeFrames(Connection& c);
    // Sends what waits, as far as the socket takes it now.
    void flush(Connection& c);
    // Ends the WebSocket with a close frame: what waits unsent is dropped,
    // nothing is queued after it, and the socket closes once it is out.
    void closeSocket(Connection& c, int code, std::string_view reason);
    // Closes the socket at once.
    void drop(Connection& c);
    // The milliseconds until the nearest connection deadline (-1: none).
    int nextDeadlineIn();

    // --- pages and pictures (web_backend.cpp) ---
    // A WebSocket opened: it drives when no other page does.
    void opened(Connection& c);
    // A WebSocket ended: when it drove, what it held is released and the
    // next page waiting takes over.
    void ended(Connection& c);
    // One message from a page.
    void received(Connection& c, std::string_view message);
    // Queues a message to a page (text or binary) and sends what it can.
    void send(Connection& c, const std::string& text);
    void sendBinary(Connection& c, std::string_view bytes);
    // Sends the whole state to a page that has just started driving.
    void welcome(Connection& c);
    // Queues the PNG of one rectangle (y down) to the driving page.
    void sendRect(Connection& c, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);

    std::vector<int> listeners_;             // listening sockets
    std::deque<Connection> connections_;     // open connections, oldest first
    std::string token_;                      // secret every request must carry
    std::string origin_;                     // the page's own origin ("http://host:port")
    HeldInput held_;                         // what the driving page holds down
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
