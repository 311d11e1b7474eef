// Where the web backend listens: VIREO_WEB taken apart, resolved into the
// exact socket addresses it names, and a listening socket on each.
#include "web_wire.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace vireo::detail::web {

namespace {

// Takes decimal digits alone, so a sign, a space or an empty text fails. The limit of five
// characters keeps the value at 99999 or less, which cannot overflow an int before the range
// check. *port is written only on success.
bool portOf(std::string_view text, int* port) {
    if (text.empty() || text.size() > 5) return false;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > 65535) return false;
    *port = value;
    return true;
}

// NI_NUMERICHOST gives the address in digits without asking a name service; "?" stands in when it
// cannot be formatted.
std::string numericText(const sockaddr* address, socklen_t length) {
    char text[NI_MAXHOST] = {};
    if (getnameinfo(address, length, text, sizeof text, nullptr, 0, NI_NUMERICHOST) != 0) return "?";
    return text;
}

Endpoint endpointOf(const sockaddr* address, socklen_t length) {
    Endpoint e;
    std::memcpy(&e.address, address, std::min<std::size_t>(length, sizeof e.address));
    e.length = length;
    e.text = numericText(address, length);
    return e;
}

// Lengths are compared first, so memcmp covers the same number of bytes on both sides.
bool sameEndpoint(const Endpoint& a, const Endpoint& b) {
    return a.length == b.length && std::memcmp(&a.address, &b.address, a.length) == 0;
}

}  // namespace

// Splits HOST:PORT or [IPV6]:PORT and writes *address only when every part holds. For "[::1]:8700"
// the bracket closes at index 4, so the host is the three characters from index 1 and the port
// starts at index 6.
bool parseListenAddress(std::string_view text, ListenAddress* address) {
    ListenAddress parsed;
    std::string_view port;
    if (!text.empty() && text.front() == '[') {
        const std::size_t close = text.find(']');
        // The size test must come before text[close + 1] is read, since the bracket may be the
        // last character.
        if (close == std::string_view::npos || close + 1 >= text.size() || text[close + 1] != ':') return false;
        parsed.host = std::string(text.substr(1, close - 1));
        parsed.bracketed = true;
        port = text.substr(close + 2);
    } else {
        const std::size_t colon = text.rfind(':');
        if (colon == std::string_view::npos) return false;
        parsed.host = std::string(text.substr(0, colon));
        port = text.substr(colon + 1);
        // An IPv6 literal goes in brackets: "::1:8700" says nothing sure.
        if (parsed.host.find(':') != std::string::npos) return false;
    }
    if (parsed.host.empty() || !portOf(port, &parsed.port)) return false;
    // The cast matters where char is signed: bytes from 0x80 up would otherwise be negative and be
    // refused as control characters.
    for (char c : parsed.host)
        if (static_cast<unsigned char>(c) <= ' ' || c == '/' || c == '[' || c == ']' || c == 0x7F) return false;
    *address = parsed;
    return true;
}

// On failure the result is empty and *error holds the reason; a name may give several endpoints, a
// literal gives one.
std::vector<Endpoint> resolveListenAddress(const ListenAddress& address, std::string* error) {
    std::vector<Endpoint> endpoints;
    // Literals first, so that no name service is asked about them.
    in6_addr v6{};
    in_addr v4{};
    if (address.bracketed) {
        // A bracketed host never reaches the name lookup below, so a host name in brackets is an
        // error.
        if (inet_pton(AF_INET6, address.host.c_str(), &v6) != 1) {
            *error = "'" + address.host + "' is no IPv6 address";
            return endpoints;
        }
        sockaddr_in6 s{};
        s.sin6_family = AF_INET6;
        s.sin6_port = htons(static_cast<std::uint16_t>(address.port));
        s.sin6_addr = v6;
        endpoints.push_back(endpointOf(reinterpret_cast<const sockaddr*>(&s), sizeof s));
        return endpoints;
    }
    if (inet_pton(AF_INET, address.host.c_str(), &v4) == 1) {
        sockaddr_in s{};
        s.sin_family = AF_INET;
        s.sin_port = htons(static_cast<std::uint16_t>(address.port));
        s.sin_addr = v4;
        endpoints.push_back(endpointOf(reinterpret_cast<const sockaddr*>(&s), sizeof s));
        return endpoints;
    }
    // Without a socket type, getaddrinfo may list the same address once for each type. The port is
    // already digits, so AI_NUMERICSERV skips the service lookup.
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string port = std::to_string(address.port);
    const int status = getaddrinfo(address.host.c_str(), port.c_str(), &hints, &found);
    if (status != 0) {
        *error = "cannot resolve '" + address.host + "': " + gai_strerror(status);
        return endpoints;
    }
    for (const addrinfo* a = found; a != nullptr; a = a->ai_next) {
        if (a->ai_family != AF_INET && a->ai_family != AF_INET6) continue;
        Endpoint e = endpointOf(a->ai_addr, a->ai_addrlen);
        // An address listed twice is kept once: binding it a second time would fail because the
        // first socket holds the port.
        if (std::none_of(endpoints.begin(), endpoints.end(), [&](const Endpoint& x) { return sameEndpoint(x, e); }))
            endpoints.push_back(std::move(e));
    }
    // The endpoints hold their own copies of the addresses, so the list can go.
    freeaddrinfo(found);
    if (endpoints.empty()) *error = "'" + address.host + "' has no IPv4 or IPv6 address";
    return endpoints;
}

// Returns a non-blocking listening socket that the caller must close, or -1 with the reason in
// *error.
int listenOn(const Endpoint& endpoint, std::string* error) {
    const int family = endpoint.address.ss_family;
    const int fd = ::socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        *error = std::strerror(errno);
        return -1;
    }
    const int on = 1;
    // A program started again at once finds its port free, not held by the
    // connections of the one before that are still closing.
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    // An IPv6 wildcard socket could otherwise take IPv4 connections too and clash with an IPv4
    // endpoint on the same port.
    if (family == AF_INET6) ::setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &on, sizeof on);
    // On failure the error text is taken before close, which may change errno.
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&endpoint.address), endpoint.length) != 0 ||
        ::listen(fd, 16) != 0) {
        *error = std::strerror(errno);
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace vireo::detail::web
