// The HTTP request that opens every connection to the web backend: read
// strictly, judged by the server's rules (token, origin, path), and
// answered with the page, an error or the switch to a WebSocket.
#include "web_wire.h"
#include "web_backend.h"

#include <libwebsockets.h>

#include <algorithm>
#include <cctype>

namespace vireo::detail::web {

namespace {

// The size test comes first because std::equal reads as many characters from b as a has. The casts
// matter too: std::tolower is undefined for negative values, which a plain char may hold.
bool sameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The result is a view into the caller's text, so it lasts only as long as that text. Text made of
// blanks alone comes back empty.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// True when the comma-separated list holds `token` (letters compared
// without case).
bool listHas(std::string_view list, std::string_view token) {
    // Takes one item per turn: "keep-alive, Upgrade" is compared as "keep-alive" and then, once
    // the blank is trimmed, as "Upgrade". Without a comma, substr takes the whole rest and the
    // loop ends after that item.
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        if (sameLetters(trimmed(list.substr(0, comma)), token)) return true;
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return false;
}

// A key is 16 random bytes in base64: 22 digits and "==".
bool validKey(std::string_view key) {
    // 16 bytes are 128 bits, which need 22 digits of 6 bits, and two "=" fill the last group of
    // four. The size test must come first, as substr(22) throws on a shorter key.
    if (key.size() != 24 || key.substr(22) != "==") return false;
    return std::all_of(key.begin(), key.begin() + 22, [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/';
    });
}

// Accepts 0x21 to 0x7E. Bytes from 0x80 up fail whether char is signed (they are negative) or
// unsigned (they exceed 0x7F).
bool visible(char c) { return c > ' ' && c < 0x7F; }

// One header line into the request; false when it is not one.
bool takeHeader(std::string_view line, HttpRequest* request) {
    const std::size_t colon = line.find(':');
    // A line without a colon, or with nothing before it, is refused. A blank before the colon also
    // fails, because the name may hold visible characters only.
    if (colon == 0 || colon == std::string_view::npos) return false;
    const std::string_view name = line.substr(0, colon);
    if (!std::all_of(name.begin(), name.end(), visible)) return false;
    const std::string value(trimmed(line.substr(colon + 1)));
    struct Single {
        const char* name;
        std::string HttpRequest::*field;
    };
    // Headers that may appear once, each tied to the field that receives it. Adding a row is
    // enough to have another header read and its repeats refused.
    static const Single singles[] = {
        {"Host", &HttpRequest::host},
        {"Origin", &HttpRequest::origin},
        {"Upgrade", &HttpRequest::upgrade},
        {"Sec-WebSocket-Key", &HttpRequest::key},
        {"Sec-WebSocket-Version", &HttpRequest::version},
    };
    for (const Single& s : singles) {
        if (!sameLetters(name, s.name)) continue;
        // Two of these would leave the server guessing which one counts.
        if (!(request->*s.field).empty() || value.empty()) return false;
        request->*s.field = value;
        return true;
    }
    // Repeated list headers are joined with commas, so listHas can search them as one list:
    // "keep-alive" followed by "Upgrade" becomes "keep-alive, Upgrade".
    auto join = [&](std::string& field) {
        if (!field.empty()) field += ", ";
        field += value;
    };
    if (sameLetters(name, "Connection")) join(request->connection);
    else if (sameLetters(name, "Sec-WebSocket-Protocol")) join(request->protocols);
    // Other headers are accepted and dropped; they only have to be well formed.
    return true;
}

bool takeRequestLine(std::string_view line, HttpRequest* request) {
    const std::size_t first = line.find(' ');
    // A missing first space carries npos into second, so the single test below covers a line with
    // no space as well as a line with one.
    const std::size_t second = first == std::string_view::npos ? first : line.find(' ', first + 1);
    if (second == std::string_view::npos) return false;
    const std::string_view method = line.substr(0, first);
    const std::string_view target = line.substr(first + 1, second - first - 1);
    // Everything after the second space counts as the version, so a line with a third space fails
    // the exact comparison below.
    const std::string_view version = line.substr(second + 1);
    if (method.empty() || !std::all_of(method.begin(), method.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
        return false;
    if (target.empty() || target.front() != '/' || !std::all_of(target.begin(), target.end(), visible)) return false;
    if (version != "HTTP/1.1" && version != "HTTP/1.0") return false;
    request->method = std::string(method);
    // For "GET /?token=ab HTTP/1.1" the target is "/?token=ab", split at index 1 into path "/" and
    // query "token=ab". Without a "?", substr takes the whole target as the path and the query
    // stays empty.
    const std::size_t question = target.find('?');
    request->path = std::string(target.substr(0, question));
    request->query = question == std::string_view::npos ? std::string() : std::string(target.substr(question + 1));
    return true;
}

const char* reasonOf(int status) {
    switch (status) {
    case 101: return "Switching Protocols";
    case 200: return "OK";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 426: return "Upgrade Required";
    case 503: return "Service Unavailable";
    default: return "Error";
    }
}

}  // namespace

// Works on all the bytes received so far and is called again with more after Incomplete. request
// and length are written only on Complete; length then counts the head with its blank line, so the
// caller can cut it off and keep what follows.
HttpParse parseHttpRequest(std::string_view bytes, HttpRequest* request, std::size_t* length) {
    // Bytes that never belong in a request head end it at once, whether
    // the head is complete or not.
    const std::size_t end = bytes.find("\r\n\r\n");
    // The scan stops at the end of the head, because bytes after it may be WebSocket frames, where
    // control bytes are ordinary. It also never passes kMostRequestBytes.
    const std::size_t scan = std::min(end == std::string_view::npos ? bytes.size() : end + 4, kMostRequestBytes);
    for (std::size_t i = 0; i < scan; ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if ((c < ' ' && c != '\r' && c != '\n' && c != '\t') || c == 0x7F) return HttpParse::Malformed;
        if (c == '\n' && (i == 0 || bytes[i - 1] != '\r')) return HttpParse::Malformed;
        // A CR that is the last byte so far is let through, since its LF may still be on the way;
        // the next call sees both.
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] != '\n') return HttpParse::Malformed;
    }
    // A head that fills the limit without ending can never become acceptable, so it is refused now
    // instead of waiting for more bytes.
    if (end == std::string_view::npos || end + 4 > kMostRequestBytes)
        return bytes.size() >= kMostRequestBytes ? HttpParse::Malformed : HttpParse::Incomplete;

    HttpRequest parsed;
    // Keeping the last line's CRLF means that find below succeeds on every turn. The blank line is
    // left out, so no line after the first is empty and line.front() is valid.
    std::string_view head = bytes.substr(0, end + 2);  // every line with its CRLF
    bool first = true;
    while (!head.empty()) {
        const std::size_t lineEnd = head.find("\r\n");
        const std::string_view line = head.substr(0, lineEnd);
        head.remove_prefix(lineEnd + 2);
        if (line.find('\t') != std::string_view::npos && first) return HttpParse::Malformed;
        // The first line must be the request line and the others headers. A header line starting
        // with a blank would continue the one before it, a folded form that is refused here.
        if (first ? !takeRequestLine(line, &parsed)
                  : (line.front() == ' ' || line.front() == '\t' || !takeHeader(line, &parsed)))
            return HttpParse::Malformed;
        first = false;
    }
    *request = std::move(parsed);
    *length = end + 4;
    return HttpParse::Complete;
}

// Returns a view into query, without percent-decoding, and the first match wins. In
// "tokens=1&token=ab" the first pair is passed over because "s" stands where "=" must, and the
// result is "ab". A missing name and an empty value both give an empty view.
std::string_view queryValue(std::string_view query, std::string_view name) {
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        if (pair.size() > name.size() && pair.substr(0, name.size()) == name && pair[name.size()] == '=')
            return pair.substr(name.size() + 1);
        if (amp == std::string_view::npos) break;
        query.remove_prefix(amp + 1);
    }
    return {};
}

bool sameSecret(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    // Collects the differences of all bytes instead of stopping at the first, so the time taken
    // does not tell how many leading bytes were right. Only the length ends the comparison early.
    for (std::size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

HttpVerdict judgeRequest(const HttpRequest& request, const std::string& token) {
    // Either header marks an attempt at a WebSocket, so a half-made handshake gets a handshake
    // error and not the page. It also decides whether a missing token is worth a log line:
    // takeRequest prints only a why that is not empty.
    const bool socket = !request.upgrade.empty() || !request.key.empty();
    // The token is judged before the method and the path, so a request without it gets 403
    // whatever it asks for. An empty server token refuses everyone, as it would otherwise equal
    // the empty value of a missing parameter.
    if (token.empty() || !sameSecret(queryValue(request.query, "token"), token))
        return {403, socket ? "refused a connection without the token" : ""};
    if (request.method != "GET") return {405, ""};
    if (request.path != "/") return {404, ""};
    if (!socket) return {200, ""};
    // A page of another origin (any site the user has open) must not drive
    // the program: the page's origin is the scheme and the host it was
    // asked from.
    if (request.host.empty() || request.origin != "http://" + request.host)
        return {403, "refused a connection from origin '" + request.origin + "'"};
    if (!listHas(request.upgrade, "websocket") || !listHas(request.connection, "upgrade") || !validKey(request.key))
        return {400, "refused a connection with a broken WebSocket handshake"};
    if (request.version != "13") return {426, "refused a connection of WebSocket version '" + request.version + "'"};
    if (!listHas(request.protocols, "vireo")) return {400, "refused a connection without the vireo protocol"};
    return {101, ""};
}

// The zero length and "Connection: close" tell the client that no body follows and the connection
// ends. A 426 also names the version that judgeRequest accepts.
std::string httpAnswer(int status) {
    std::string answer = "HTTP/1.1 " + std::to_string(status) + " " + reasonOf(status) + "\r\n";
    if (status == 426) answer += "Sec-WebSocket-Version: 13\r\n";
    answer += "Content-Length: 0\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n";
    return answer;
}

// The page's address carries the token in its query, so no-referrer keeps that address out of the
// requests the page makes, and no-store keeps the answer out of caches. Content-Length counts
// bytes, as html.size() does.
std::string httpPageAnswer(std::string_view html) {
    std::string answer = "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
                         std::to_string(html.size()) +
                         "\r\nCache-Control: no-store\r\nReferrer-Policy: no-referrer\r\n"
                         "X-Content-Type-Options: nosniff\r\nConnection: close\r\n\r\n";
    answer += html;
    return answer;
}

// The handshake has the server prove it read the key: key and fixed GUID are joined, hashed with
// SHA-1 to 20 bytes, and written as 28 base64 characters. The browser computes the same and closes
// the connection if they differ, so the key must be passed exactly as received.
std::string webSocketAccept(std::string_view key) {
    static const char kGuid[] = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
    const std::string text = std::string(key) + kGuid;
    std::vector<std::uint8_t> digest(20);
    lws_SHA1(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest.data());
    return base64(digest);
}

// The answer selects "vireo", which judgeRequest has already found among the protocols offered; a
// browser fails a connection whose answer names one it did not offer.
std::string httpUpgradeAnswer(std::string_view key) {
    return "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Accept: " +
           webSocketAccept(key) + "\r\nSec-WebSocket-Protocol: vireo\r\n\r\n";
}

}  // namespace vireo::detail::web
