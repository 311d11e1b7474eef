// The web backend's wire, each piece a plain function or small record of
// its own so it can be tried without a socket: where the server listens
// (VIREO_WEB), the HTTP request that opens every connection and the answer
// it gets, the WebSocket frames that follow, and the buttons and keys a
// page holds down.
#pragma once

#include <sys/socket.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "internal.h"

namespace vireo::detail::web {

// Longest message the page may send; a longer one closes its connection.
constexpr std::size_t kMostInputBytes = 256;

// ---------------------------------------------------------------------------
// Where the server listens
// ---------------------------------------------------------------------------

// VIREO_WEB taken apart: HOST:PORT, or [IPV6]:PORT for an IPv6 literal.
struct ListenAddress {
    std::string host;       // as written, without the brackets of an IPv6 literal
    bool bracketed = false; // written in brackets (an IPv6 literal)
    int port = 0;           // 1 to 65535
    // The host as it goes into the page's address ("[::1]" for an IPv6 literal).
    std::string hostForUrl() const { return bracketed ? "[" + host + "]" : host; }
};

// False for anything but HOST:PORT or [IPV6]:PORT with a port of 1 to
// 65535 (an IPv6 literal without brackets, an empty host, a port with
// signs or spaces, ...).
bool parseListenAddress(std::string_view text, ListenAddress* address);

// One socket address to listen on.
struct Endpoint {
    sockaddr_storage address{};  // AF_INET or AF_INET6, port included
    socklen_t length = 0;        // bytes of `address` in use
    std::string text;            // numeric, for messages ("127.0.0.1", "::1")
};

// The addresses to listen on: an IPv4 or IPv6 literal is itself, a host
// name is every address it resolves to (duplicates dropped). Empty, with
// the reason in *error, when a bracketed host is no IPv6 literal or a name
// resolves to nothing.
std::vector<Endpoint> resolveListenAddress(const ListenAddress& address, std::string* error);

// A listening socket (non-blocking, closed on exec) bound to exactly this
// address; IPv6 ones take IPv6 only, so "[::1]" never means IPv4 too.
// -1, with the system's reason in *error, when it cannot be opened.
int listenOn(const Endpoint& endpoint, std::string* error);

// ---------------------------------------------------------------------------
// HTTP: the request that opens every connection, and its answer
// ---------------------------------------------------------------------------

// Longest request head (request line and headers) taken.
constexpr std::size_t kMostRequestBytes = 8192;

// The request head, the parts the server looks at.
struct HttpRequest {
    std::string method;     // "GET"
    std::string path;       // the target up to '?'
    std::string query;      // after '?', without it
    std::string host;       // Host
    std::string origin;     // Origin
    std::string upgrade;    // Upgrade
    std::string connection; // Connection (repeated headers joined with ", ")
    std::string key;        // Sec-WebSocket-Key
    std::string version;    // Sec-WebSocket-Version
    std::string protocols;  // Sec-WebSocket-Protocol (repeated headers joined with ", ")
};

enum class HttpParse {
    Incomplete,  // the head has not ended yet
    Complete,    // *request filled, *length bytes used
    Malformed,   // not a request this server takes: answered 400 and closed
};

// Reads the request head from the start of `bytes`: a request line of
// METHOD, a target starting with '/' and HTTP/1.0 or HTTP/1.1, then
// headers, every line ended by CRLF, the head by an empty line. Control
// bytes (NUL among them) anywhere but in the line ends, a head longer than
// kMostRequestBytes, a header without a colon, a continuation line, or a
// second Host, Origin, Upgrade, Sec-WebSocket-Key or Sec-WebSocket-Version
// make it malformed.
HttpParse parseHttpRequest(std::string_view bytes, HttpRequest* request, std::size_t* length);

// What the server does with a request.
struct HttpVerdict {
    int status = 0;           // 101 (becomes a WebSocket), 200 (the page), else an error answered and closed
    std::string why;          // for a refused WebSocket: one line for standard error, empty otherwise
};

// The server's rules: every request carries the token (403 without it),
// only GET (405), only "/" (404); a WebSocket comes from the page's own
// origin (403 otherwise), speaks version 13 (426) with a proper key and
// the "vireo" protocol (400); a plain GET gets the page.
HttpVerdict judgeRequest(const HttpRequest& request, const std::string& token);

// The bytes of an answer without a body (the connection closes after it).
std::string httpAnswer(int status);
// The bytes of the page's answer, body included.
std::string httpPageAnswer(std::string_view html);
// The bytes that make the connection a WebSocket of the "vireo" protocol.
std::string httpUpgradeAnswer(std::string_view key);
// Sec-WebSocket-Accept for a key: base64 of the SHA-1 of the key and the
// protocol's fixed GUID.
std::string webSocketAccept(std::string_view key);

// The first value of `name` in a query ("a=1&token=..."); empty when absent.
std::string_view queryValue(std::string_view query, std::string_view name);

// Compares without stopping at the first difference.
bool sameSecret(std::string_view a, std::string_view b);

// ---------------------------------------------------------------------------
// WebSocket frames
// ---------------------------------------------------------------------------

// Opcodes.
constexpr int kOpContinuation = 0;
constexpr int kOpText = 1;
constexpr int kOpBinary = 2;
constexpr int kOpClose = 8;
constexpr int kOpPing = 9;
constexpr int kOpPong = 10;

// Close codes the server sends.
constexpr int kCloseNormal = 1000;
constexpr int kCloseProtocolError = 1002;
constexpr int kCloseUnacceptable = 1003;
constexpr int kCloseTooBig = 1009;

// Takes the page's frames out of the bytes received, joins the fragments
// of a message and says what came. The page's frames must be masked, carry
// no reserved bits or unknown opcodes; a control frame is final and at most
// 125 bytes; a message is text and at most kMostInputBytes long.
class FrameReader {
public:
    enum class Kind {
        NeedMore,   // no whole frame left
        Text,       // a whole text message in `payload`
        Ping,       // a ping with `payload`, to be answered with a pong
        Close,      // the page closes; `payload` holds its code and reason
        Malformed,  // the protocol was broken: `why` says how, `code` is the close code to send
    };
    struct Item {
        Kind kind = Kind::NeedMore;
        std::string payload;     // message, ping data or close body
        const char* why = "";    // for Malformed
        int code = 0;            // for Malformed
    };
    // The next item from the front of `bytes`; *used tells how many bytes
    // it took (pongs and fragments are taken silently). After Malformed
    // nothing more is read.
    Item next(std::string_view bytes, std::size_t* used);

private:
    std::string partial_;    // a text message begun in frames not yet final
    bool inMessage_ = false; // a continuation frame is expected
    bool broken_ = false;    // Malformed was answered
};

// A whole unmasked frame from the server: FIN set, then the payload.
std::string serverFrame(int opcode, std::string_view payload);
// The body of a close frame: the code, then the reason.
std::string closeBody(int code, std::string_view reason);

// ---------------------------------------------------------------------------
// What a page holds down
// ---------------------------------------------------------------------------

// The buttons and keys of the driving page that are down, so they can be
// released when the page goes away: a display that loses its pointer and
// keyboard releases what it held, and a drag in progress ends as a release
// ends it.
class HeldInput {
public:
    // Follows one input event from the page.
    void note(const InputEvent& event);
    // The releases of everything held, buttons first (at the last pointer
    // position), then keys; afterwards nothing is held.
    std::vector<InputEvent> releaseAll();
    bool empty() const { return buttons_ == 0 && keys_.empty(); }

private:
    unsigned buttons_ = 0;           // bit b for button b held
    std::vector<InputEvent> keys_;   // the key-down events of keys held
    std::int32_t x_ = 0, y_ = 0;     // last pointer position, desktop
};

}  // namespace vireo::detail::web
