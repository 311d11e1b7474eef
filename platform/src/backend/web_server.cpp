// The web backend's sockets: listening on exactly the addresses asked for,
// connections accepted, read and written without blocking on the
// program's own thread while the core waits for input, and closed when
// they end, fail or overstay.
#include "web_backend.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <fstream>

namespace vireo::detail::web {

namespace {

// More connections than this at once are turned away.
constexpr std::size_t kMostConnections = 16;
// Milliseconds a connection has to send its request head.
constexpr std::uint64_t kRequestMs = 10000;
// Milliseconds an HTTP answer or a close frame has to go out, and the
// other side to close after it.
constexpr std::uint64_t kLeavingMs = 5000;
// Bytes read from one connection in one turn, at most.
constexpr std::size_t kReadChunk = 16384;
constexpr int kReadsPerTurn = 4;

// 128 random bits as hex, from the kernel's generator.
std::string randomToken() {
    unsigned char bytes[16] = {};
    std::ifstream random("/dev/urandom", std::ios::binary);
    random.read(reinterpret_cast<char*>(bytes), sizeof bytes);
    if (!random) return {};
    std::string token;
    for (unsigned char b : bytes) {
        static const char* const hex = "0123456789abcdef";
        token += hex[b >> 4];
        token += hex[b & 15];
    }
    return token;
}

}  // namespace

WebBackend::~WebBackend() {
    for (Connection& c : connections_)
        if (c.fd >= 0) ::close(c.fd);
    for (int fd : listeners_) ::close(fd);
}

bool WebBackend::start(const ListenAddress& address, std::int32_t width, std::int32_t height) {
    width_ = width;
    height_ = height;
    token_ = randomToken();
    if (token_.empty()) {
        std::fprintf(stderr, "vireo: web: no random token could be made\n");
        return false;
    }
    const std::string where = address.hostForUrl() + ":" + std::to_string(address.port);
    std::string error;
    const std::vector<Endpoint> endpoints = resolveListenAddress(address, &error);
    if (endpoints.empty()) {
        std::fprintf(stderr, "vireo: web: cannot listen on %s: %s\n", where.c_str(), error.c_str());
        return false;
    }
    for (const Endpoint& endpoint : endpoints) {
        const int fd = listenOn(endpoint, &error);
        if (fd < 0) {
            // Every address or none: a name half served would be a surprise.
            const std::string which = endpoint.text == address.host ? "" : " (" + endpoint.text + ")";
            std::fprintf(stderr, "vireo: web: cannot listen on %s%s: %s\n", where.c_str(), which.c_str(),
                         error.c_str());
            return false;
        }
        listeners_.push_back(fd);
    }
    origin_ = "http://" + where;
    std::fprintf(stderr, "vireo: open %s/?token=%s in a browser\n", origin_.c_str(), token_.c_str());
    return true;
}

int WebBackend::nextDeadlineIn() {
    std::uint64_t nearest = UINT64_MAX;
    for (const Connection& c : connections_)
        if (c.fd >= 0 && c.deadline != 0) nearest = std::min(nearest, c.deadline);
    if (nearest == UINT64_MAX) return -1;
    const std::uint64_t t = now();
    return nearest <= t ? 0 : static_cast<int>(std::min<std::uint64_t>(nearest - t, INT_MAX));
}

void WebBackend::serve(int milliseconds) {
    std::erase_if(connections_, [](const Connection& c) { return c.fd < 0; });
    std::vector<pollfd> fds;
    for (int fd : listeners_) fds.push_back(pollfd{fd, POLLIN, 0});
    for (const Connection& c : connections_)
        fds.push_back(pollfd{c.fd, static_cast<short>(POLLIN | (c.out.empty() ? 0 : POLLOUT)), 0});
    const int deadlineIn = nextDeadlineIn();
    const int timeout = deadlineIn < 0 ? milliseconds : milliseconds < 0 ? deadlineIn : std::min(milliseconds, deadlineIn);
    const int ready = ::poll(fds.data(), fds.size(), timeout);
    if (ready > 0) {
        // Connections accepted now join after the ones polled.
        const std::size_t polled = connections_.size();
        for (std::size_t i = 0; i < polled; ++i) {
            Connection& c = connections_[i];
            const short revents = fds[listeners_.size() + i].revents;
            if (c.fd >= 0 && (revents & (POLLIN | POLLHUP | POLLERR))) receive(c);
            if (c.fd >= 0 && (revents & POLLOUT)) flush(c);
        }
        for (std::size_t i = 0; i < listeners_.size(); ++i)
            if (fds[i].revents & POLLIN) accept(listeners_[i]);
    }
    const std::uint64_t t = now();
    for (Connection& c : connections_)
        if (c.fd >= 0 && c.deadline != 0 && c.deadline <= t) drop(c);
    std::erase_if(connections_, [](const Connection& c) { return c.fd < 0; });
}

void WebBackend::accept(int listener) {
    for (;;) {
        const int fd = ::accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) return;  // none left (or the system refuses: tried again on the next turn)
        const auto open = std::count_if(connections_.begin(), connections_.end(), [](const Connection& c) { return c.fd >= 0; });
        if (static_cast<std::size_t>(open) >= kMostConnections) {
            const std::string busy = httpAnswer(503);
            (void)!::send(fd, busy.data(), busy.size(), MSG_NOSIGNAL);
            ::close(fd);
            continue;
        }
        Connection c;
        c.fd = fd;
        c.deadline = now() + kRequestMs;
        connections_.push_back(std::move(c));
    }
}

void WebBackend::receive(Connection& c) {
    char buffer[kReadChunk];
    for (int reads = 0; reads < kReadsPerTurn && c.fd >= 0; ++reads) {
        const ssize_t n = ::recv(c.fd, buffer, sizeof buffer, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        if (n <= 0) {
            drop(c);  // the other side closed, or the connection failed
            return;
        }
        // What comes after an answer or a close frame is not looked at.
        if (c.stage == Connection::Stage::Answered || c.stage == Connection::Stage::Closing) continue;
        c.in.append(buffer, static_cast<std::size_t>(n));
        if (c.stage == Connection::Stage::Request) takeRequest(c);
        if (c.fd >= 0 && c.stage == Connection::Stage::Socket) takeFrames(c);
    }
}

void WebBackend::takeRequest(Connection& c) {
    HttpRequest request;
    std::size_t length = 0;
    const HttpParse parse = parseHttpRequest(c.in, &request, &length);
    if (parse == HttpParse::Incomplete) return;
    HttpVerdict verdict;
    if (parse == HttpParse::Malformed) verdict.status = 400;
    else verdict = judgeRequest(request, token_);
    if (!verdict.why.empty()) std::fprintf(stderr, "vireo: web: %s\n", verdict.why.c_str());
    std::string answer = verdict.status == 101   ? httpUpgradeAnswer(request.key)
                         : verdict.status == 200 ? httpPageAnswer(kPage)
                                                 : httpAnswer(verdict.status);
    c.outBytes += answer.size();
    c.out.push_back(std::move(answer));
    if (verdict.status == 101) {
        // What follows the head are the page's first frames.
        c.in.erase(0, length);
        c.stage = Connection::Stage::Socket;
        c.deadline = 0;
        flush(c);
        if (c.fd >= 0) opened(c);
        return;
    }
    c.in.clear();
    c.stage = Connection::Stage::Answered;
    c.deadline = now() + kLeavingMs;
    flush(c);
}

void WebBackend::takeFrames(Connection& c) {
    std::size_t at = 0;
    while (c.fd >= 0 && c.stage == Connection::Stage::Socket) {
        std::size_t used = 0;
        FrameReader::Item item = c.frames.next(std::string_view(c.in).substr(at), &used);
        at += used;
        if (item.kind == FrameReader::Kind::NeedMore) break;
        switch (item.kind) {
        case FrameReader::Kind::Text:
            received(c, item.payload);
            break;
        case FrameReader::Kind::Ping:
            c.outBytes += item.payload.size() + 2;
            c.out.push_back(serverFrame(kOpPong, item.payload));
            flush(c);
            break;
        case FrameReader::Kind::Close: {
            // Answered with the code the page gave (a normal close when it
            // gave none).
            int code = kCloseNormal;
            if (item.payload.size() >= 2)
                code = (static_cast<unsigned char>(item.payload[0]) << 8) | static_cast<unsigned char>(item.payload[1]);
            closeSocket(c, code, "");
            break;
        }
        case FrameReader::Kind::Malformed:
            std::fprintf(stderr, "vireo: web: closed a connection that broke the WebSocket protocol (%s)\n",
                         item.why);
            closeSocket(c, item.code, item.why);
            break;
        case FrameReader::Kind::NeedMore:
            break;
        }
    }
    if (c.fd >= 0) c.in.erase(0, std::min(at, c.in.size()));
}

void WebBackend::flush(Connection& c) {
    while (c.fd >= 0 && !c.out.empty()) {
        const std::string& front = c.out.front();
        const ssize_t n = ::send(c.fd, front.data() + c.outSent, front.size() - c.outSent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        if (n <= 0) {
            drop(c);
            return;
        }
        c.outSent += static_cast<std::size_t>(n);
        c.outBytes -= static_cast<std::size_t>(n);
        if (c.outSent == front.size()) {
            c.out.pop_front();
            c.outSent = 0;
        }
    }
    // An answer or a close frame sent in full: the other side hears that
    // nothing more comes and closes in turn (its last bytes are read and
    // dropped rather than refused, which could cut off the answer).
    if (c.fd >= 0 && c.out.empty() &&
        (c.stage == Connection::Stage::Answered || c.stage == Connection::Stage::Closing))
        ::shutdown(c.fd, SHUT_WR);
}

void WebBackend::closeSocket(Connection& c, int code, std::string_view reason) {
    if (c.fd < 0 || c.stage != Connection::Stage::Socket) return;
    // What waits unsent is dropped; a frame begun is finished, so the close
    // frame starts where a frame may start.
    while (c.out.size() > (c.outSent > 0 ? 1u : 0u)) {
        c.outBytes -= c.out.back().size();
        c.out.pop_back();
    }
    std::string frame = serverFrame(kOpClose, closeBody(code, reason));
    c.outBytes += frame.size();
    c.out.push_back(std::move(frame));
    c.stage = Connection::Stage::Closing;
    c.deadline = now() + kLeavingMs;
    ended(c);
    flush(c);
}

void WebBackend::drop(Connection& c) {
    if (c.fd < 0) return;
    ::close(c.fd);
    c.fd = -1;
    c.out.clear();
    c.outBytes = 0;
    c.outSent = 0;
    if (c.stage == Connection::Stage::Socket) ended(c);
}

}  // namespace vireo::detail::web
