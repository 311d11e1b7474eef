// The web backend's pages and pictures: which page drives, what it is
// sent (the desktop as PNG rectangles, the pointer, the title, beeps) and
// what its messages do, all on the program's own thread while the core
// waits for input.
#include "web_backend.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace vireo::detail::web {

namespace {

// A page that falls this far behind gets one whole picture instead of
// the backlog.
constexpr std::size_t kMostWaitingBytes = 16u << 20;

// Drops the messages waiting for a page, but a message partly sent.
void dropWaiting(Connection& c) {
    while (c.out.size() > (c.outSent > 0 ? 1u : 0u)) {
        c.outBytes -= c.out.back().size();
        c.out.pop_back();
    }
}

}  // namespace

void WebBackend::opened(Connection& c) {
    const bool someoneDrives =
        std::any_of(connections_.begin(), connections_.end(), [](const Connection& x) { return x.driving; });
    c.driving = !someoneDrives;
    if (c.driving) welcome(c);
    else send(c, "{\"t\":\"busy\"}");
}

void WebBackend::ended(Connection& c) {
    if (!c.driving) return;
    c.driving = false;
    // A display that loses its pointer and keyboard lets go of what they
    // held: a button held over a list ends its drag as a release would.
    for (const InputEvent& release : held_.releaseAll()) pending_.push_back(release);
    // The page waiting longest takes over.
    for (Connection& next : connections_) {
        if (&next == &c || next.fd < 0 || next.stage != Connection::Stage::Socket) continue;
        next.driving = true;
        welcome(next);
        return;
    }
    // Nobody reads the tree any more: it is not followed.
    access_.listen(false);
}

void WebBackend::received(Connection& c, std::string_view message) {
    std::vector<InputEvent> events;
    if (!parseInput(message, height_, &events)) {
        std::fprintf(stderr, "vireo: web: closed a connection that sent a malformed message (%zu bytes)\n",
                     message.size());
        closeSocket(c, kCloseProtocolError, "malformed message");
        return;
    }
    if (!c.driving) return;  // a page that waits shows nothing and moves nothing
    for (const InputEvent& e : events) {
        held_.note(e);
        pending_.push_back(e);
    }
}

void WebBackend::send(Connection& c, const std::string& text) {
    if (c.fd < 0 || c.stage != Connection::Stage::Socket) return;
    std::string frame = serverFrame(kOpText, text);
    c.outBytes += frame.size();
    c.out.push_back(std::move(frame));
    flush(c);
}

void WebBackend::sendBinary(Connection& c, std::string_view bytes) {
    if (c.fd < 0 || c.stage != Connection::Stage::Socket) return;
    std::string frame = serverFrame(kOpBinary, bytes);
    c.outBytes += frame.size();
    c.out.push_back(std::move(frame));
    flush(c);
}

void WebBackend::welcome(Connection& c) {
    send(c, "{\"t\":\"drive\",\"w\":" + std::to_string(width_) + ",\"h\":" + std::to_string(height_) + "}");
    if (!title_.empty()) send(c, "{\"t\":\"title\",\"v\":" + jsonString(title_) + "}");
    if (!pointer_.empty()) send(c, pointer_);
    if (pixels_ != nullptr) sendRect(c, 0, 0, width_, height_);
    access_.listen(true);
    const std::string tree = access_.update(true);
    if (!tree.empty()) send(c, tree);
}

void WebBackend::settled() {
    for (Connection& c : connections_) {
        if (!c.driving || c.fd < 0) continue;
        const std::string changes = access_.update();
        if (!changes.empty()) send(c, changes);
    }
}

void WebBackend::sendRect(Connection& c, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
    std::vector<std::uint8_t> png;
    if (!encodePng(pixels_, stride_, x, y, w, h, false, &png)) return;
    // A picture: the byte 1, then x, y, width, height as 16-bit big-endian
    // numbers, then the PNG.
    std::string message(9 + png.size(), '\0');
    message[0] = 1;
    const std::int32_t numbers[] = {x, y, w, h};
    for (int i = 0; i < 4; ++i) {
        message[1 + 2 * i] = static_cast<char>((numbers[i] >> 8) & 0xFF);
        message[2 + 2 * i] = static_cast<char>(numbers[i] & 0xFF);
    }
    std::memcpy(message.data() + 9, png.data(), png.size());
    sendBinary(c, message);
}

void WebBackend::present(const std::uint32_t* pixels, std::int32_t width, std::int32_t height, std::int32_t stride,
                         const Rect* dirty, std::int32_t count) {
    if (pixels == nullptr || width <= 0 || height <= 0) return;
    const bool resized = width != width_ || height != height_;
    pixels_ = pixels;
    width_ = width;
    height_ = height;
    stride_ = stride;
    for (Connection& c : connections_) {
        if (!c.driving || c.fd < 0) continue;
        if (resized || c.outBytes > kMostWaitingBytes) {
            // Behind or resized: drop what waits, send the whole picture.
            dropWaiting(c);
            welcome(c);
            continue;
        }
        auto up = [&](const Rect& r) {
            const std::int32_t left = std::max(r.left, 0), right = std::min(r.right, width);
            const std::int32_t bottom = std::max(r.bottom, 0), top = std::min(r.top, height);
            if (left < right && bottom < top) sendRect(c, left, height - top, right - left, top - bottom);
        };
        if (dirty == nullptr || count <= 0) continue;
        if (count > kMostPiecesPerPresent) {
            up(rectAround(dirty, count));
        } else {
            for (std::int32_t i = 0; i < count; ++i) up(dirty[i]);
        }
    }
}

bool WebBackend::waitInput(std::uint64_t deadline, InputEvent& event) {
    for (;;) {
        if (!pending_.empty()) {
            event = pending_.front();
            pending_.pop_front();
            return true;
        }
        const std::uint64_t start = now();
        if (deadline <= start) {
            // Past the deadline: what is ready now is served, nothing waited for.
            serve(0);
            if (!pending_.empty()) continue;
            return false;
        }
        serve(deadline == UINT64_MAX ? -1 : static_cast<int>(std::min<std::uint64_t>(deadline - start, INT_MAX)));
    }
}

void WebBackend::setPointer(const PointerImage* image) {
    // The same pointer at another display scale is another picture.
    const std::string name = image != nullptr ? image->name + '@' + std::to_string(image->width) : std::string("arrow");
    if (name == pointerName_ && !pointer_.empty()) return;
    pointerName_ = name;
    std::vector<std::uint8_t> png;
    if (image != nullptr && image->pixels != nullptr && image->width > 0 && image->height > 0 &&
        encodePng(image->pixels, image->width * 4, 0, 0, image->width, image->height, true, &png)) {
        pointer_ = "{\"t\":\"pointer\",\"url\":\"data:image/png;base64," + base64(png) +
                   "\",\"x\":" + std::to_string(std::clamp(image->hotX, 0, image->width - 1)) +
                   ",\"y\":" + std::to_string(std::clamp(image->hotY, 0, image->height - 1)) + "}";
    } else {
        pointer_ = "{\"t\":\"pointer\"}";
    }
    for (Connection& c : connections_)
        if (c.driving) send(c, pointer_);
}

void WebBackend::beep(std::uint32_t frequency, std::uint32_t milliseconds) {
    if (frequency == 0 || frequency > 20000 || milliseconds == 0) return;
    const std::string message = "{\"t\":\"beep\",\"f\":" + std::to_string(frequency) +
                                ",\"ms\":" + std::to_string(std::min<std::uint32_t>(milliseconds, 5000)) + "}";
    for (Connection& c : connections_)
        if (c.driving) send(c, message);
}

std::uint64_t WebBackend::now() {
    using namespace std::chrono;
    return static_cast<std::uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

bool WebBackend::resizeDisplay(std::int32_t* width, std::int32_t* height) {
    if (width == nullptr || height == nullptr) return false;
    *width = std::clamp(*width, kDesktopMinSide, kDesktopMaxSide);
    *height = std::clamp(*height, kDesktopMinSide, kDesktopMaxSide);
    return true;  // the next present carries the new size to the page
}

void WebBackend::setTitle(const std::string& latin1) {
    title_ = latin1;
    for (Connection& c : connections_)
        if (c.driving) send(c, "{\"t\":\"title\",\"v\":" + jsonString(title_) + "}");
}

}  // namespace vireo::detail::web

namespace vireo::detail {

std::unique_ptr<Backend> makeWebBackend(const char* address, std::int32_t width, std::int32_t height) {
    const char* text = address != nullptr && *address != 0 ? address : "127.0.0.1:8700";
    web::ListenAddress where;
    if (!web::parseListenAddress(text, &where)) {
        std::fprintf(stderr, "vireo: VIREO_WEB must be HOST:PORT or [IPV6]:PORT (port 1 to 65535), not '%s'\n", text);
        return nullptr;
    }
    auto backend = std::make_unique<web::WebBackend>();
    if (!backend->start(where, width, height)) return nullptr;
    return backend;
}

}  // namespace vireo::detail
