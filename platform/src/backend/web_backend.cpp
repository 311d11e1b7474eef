// The web backend's server: one loopback port answering HTTP (the page)
// and WebSocket (pictures out, input in), serviced on the program's own
// thread while the core waits for input.
#include "web_backend.h"

#include <libwebsockets.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace vireo::detail::web {

namespace {

// A viewer that falls this far behind gets one whole picture instead of
// the backlog.
constexpr std::size_t kMostWaitingBytes = 16u << 20;

int serve(struct lws* wsi, enum lws_callback_reasons reason, void* /*user*/, void* in, std::size_t length) {
    auto* backend = static_cast<WebBackend*>(lws_context_user(lws_get_context(wsi)));
    if (backend == nullptr) return 0;
    return backend->onEvent(wsi, static_cast<int>(reason), in, length);
}

const struct lws_protocols kProtocols[] = {
    {"vireo", serve, 0, kMostInputBytes * 4, 0, nullptr, 0},
    {nullptr, nullptr, 0, 0, 0, nullptr, 0},
};

void logLine(int /*level*/, const char* line) {
    // The library's own reports (a connection it closed for a protocol
    // fault, say), one line each.
    std::fprintf(stderr, "vireo: web: %s", line);
}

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

// Compares without stopping at the first difference.
bool sameSecret(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    for (std::size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

void wake(lws_sorted_usec_list_t*) {}  // the deadline passed: lws_service returns

std::vector<std::uint8_t> withRoomInFront(const void* data, std::size_t length) {
    std::vector<std::uint8_t> out(LWS_PRE + length);
    std::memcpy(out.data() + LWS_PRE, data, length);
    return out;
}

}  // namespace

WebBackend::~WebBackend() {
    if (context_ != nullptr) lws_context_destroy(context_);
}

bool WebBackend::start(const std::string& host, int port, std::int32_t width, std::int32_t height) {
    width_ = width;
    height_ = height;
    token_ = randomToken();
    if (token_.empty()) {
        std::fprintf(stderr, "vireo: web: no random token could be made\n");
        return false;
    }
    origin_ = "http://" + host + ":" + std::to_string(port);
    // The library's own account of a failed start takes three lines; the
    // one line below says it all.
    lws_set_log_level(0, logLine);
    struct lws_context_creation_info info;
    std::memset(&info, 0, sizeof info);
    info.port = port;
    info.iface = host.c_str();
    info.protocols = kProtocols;
    info.user = this;
    info.options = LWS_SERVER_OPTION_VALIDATE_UTF8;
    context_ = lws_create_context(&info);
    if (context_ == nullptr) {
        std::fprintf(stderr, "vireo: web: cannot listen on %s:%d\n", host.c_str(), port);
        return false;
    }
    lws_set_log_level(LLL_ERR, logLine);
    std::fprintf(stderr, "vireo: open %s/?token=%s in a browser\n", origin_.c_str(), token_.c_str());
    return true;
}

Viewer* WebBackend::viewerOf(struct lws* wsi) {
    for (Viewer& v : viewers_)
        if (v.wsi == wsi) return &v;
    return nullptr;
}

bool WebBackend::tokenOk(struct lws* wsi) {
    char value[128] = {};
    const char* given = lws_get_urlarg_by_name(wsi, "token=", value, sizeof value);
    return given != nullptr && sameSecret(given, token_);
}

bool WebBackend::answerHttp(struct lws* wsi) {
    char uri[64] = {};
    if (lws_hdr_copy(wsi, uri, sizeof uri, WSI_TOKEN_GET_URI) < 0 || !tokenOk(wsi)) {
        lws_return_http_status(wsi, HTTP_STATUS_FORBIDDEN, nullptr);
        return false;
    }
    if (std::strcmp(uri, "/") != 0) {
        lws_return_http_status(wsi, HTTP_STATUS_NOT_FOUND, nullptr);
        return false;
    }
    unsigned char buffer[LWS_PRE + 512];
    unsigned char* start = buffer + LWS_PRE;
    unsigned char* p = start;
    unsigned char* end = buffer + sizeof buffer - 1;
    static const char kNoStore[] = "no-store";
    if (lws_add_http_common_headers(wsi, HTTP_STATUS_OK, "text/html; charset=utf-8", std::strlen(kPage), &p, end) ||
        lws_add_http_header_by_token(wsi, WSI_TOKEN_HTTP_CACHE_CONTROL,
                                     reinterpret_cast<const unsigned char*>(kNoStore), sizeof kNoStore - 1, &p,
                                     end) ||
        lws_finalize_write_http_header(wsi, start, &p, end))
        return false;
    lws_callback_on_writable(wsi);
    return true;
}

bool WebBackend::acceptSocket(struct lws* wsi) {
    // A page of another origin (any site the user has open) must not drive
    // the program, nor may anyone without the token.
    // The page's origin is the scheme and the host it was asked from.
    char origin[256] = {}, host[256] = {};
    if (lws_hdr_copy(wsi, origin, sizeof origin, WSI_TOKEN_ORIGIN) <= 0 ||
        lws_hdr_copy(wsi, host, sizeof host, WSI_TOKEN_HOST) <= 0 || std::string("http://") + host != origin) {
        std::fprintf(stderr, "vireo: web: refused a connection from origin '%s'\n", origin);
        return false;
    }
    if (!tokenOk(wsi)) {
        std::fprintf(stderr, "vireo: web: refused a connection without the token\n");
        return false;
    }
    return true;
}

int WebBackend::onEvent(struct lws* wsi, int reason, void* in, std::size_t length) {
    switch (reason) {
    case LWS_CALLBACK_HTTP:
        if (!answerHttp(wsi)) return lws_http_transaction_completed(wsi) ? -1 : 0;
        return 0;
    case LWS_CALLBACK_HTTP_WRITEABLE: {
        std::vector<std::uint8_t> body = withRoomInFront(kPage, std::strlen(kPage));
        if (lws_write(wsi, body.data() + LWS_PRE, body.size() - LWS_PRE, LWS_WRITE_HTTP_FINAL) < 0) return -1;
        return lws_http_transaction_completed(wsi) ? -1 : 0;
    }
    case LWS_CALLBACK_FILTER_PROTOCOL_CONNECTION:
        return acceptSocket(wsi) ? 0 : -1;
    case LWS_CALLBACK_ESTABLISHED: {
        Viewer viewer;
        viewer.wsi = wsi;
        bool someoneDrives = false;
        for (const Viewer& v : viewers_) someoneDrives = someoneDrives || v.driving;
        viewer.driving = !someoneDrives;
        viewers_.push_back(std::move(viewer));
        Viewer& added = viewers_.back();
        if (added.driving) welcome(added);
        else send(added, "{\"t\":\"busy\"}");
        return 0;
    }
    case LWS_CALLBACK_RECEIVE: {
        Viewer* viewer = viewerOf(wsi);
        if (viewer == nullptr) return -1;
        const std::string_view text(static_cast<const char*>(in), length);
        std::vector<InputEvent> events;
        if (lws_frame_is_binary(wsi) || !lws_is_final_fragment(wsi) || !parseInput(text, height_, &events)) {
            std::fprintf(stderr, "vireo: web: closed a connection that sent a malformed message (%zu bytes)\n",
                         length);
            return -1;
        }
        if (viewer->driving)
            for (const InputEvent& e : events) pending_.push_back(e);
        return 0;
    }
    case LWS_CALLBACK_SERVER_WRITEABLE: {
        Viewer* viewer = viewerOf(wsi);
        if (viewer == nullptr || viewer->out.empty()) return 0;
        std::vector<std::uint8_t> message = std::move(viewer->out.front());
        const bool binary = viewer->outBinary.front();
        viewer->out.pop_front();
        viewer->outBinary.pop_front();
        viewer->outBytes -= message.size() - LWS_PRE;
        const std::size_t size = message.size() - LWS_PRE;
        if (lws_write(wsi, message.data() + LWS_PRE, size, binary ? LWS_WRITE_BINARY : LWS_WRITE_TEXT) <
            static_cast<int>(size))
            return -1;
        if (!viewer->out.empty()) lws_callback_on_writable(wsi);
        return 0;
    }
    case LWS_CALLBACK_CLOSED: {
        bool wasDriving = false;
        for (auto it = viewers_.begin(); it != viewers_.end(); ++it)
            if (it->wsi == wsi) {
                wasDriving = it->driving;
                viewers_.erase(it);
                break;
            }
        // The next viewer waiting takes over.
        if (wasDriving && !viewers_.empty()) {
            viewers_.front().driving = true;
            welcome(viewers_.front());
        }
        // Nobody reads the tree any more: it is not followed.
        if (viewers_.empty()) access_.listen(false);
        return 0;
    }
    default:
        return 0;
    }
}

void WebBackend::send(Viewer& viewer, const std::string& text) {
    viewer.out.push_back(withRoomInFront(text.data(), text.size()));
    viewer.outBinary.push_back(false);
    viewer.outBytes += text.size();
    lws_callback_on_writable(viewer.wsi);
}

void WebBackend::send(Viewer& viewer, std::vector<std::uint8_t> binary) {
    viewer.outBytes += binary.size() - LWS_PRE;
    viewer.out.push_back(std::move(binary));
    viewer.outBinary.push_back(true);
    lws_callback_on_writable(viewer.wsi);
}

void WebBackend::welcome(Viewer& viewer) {
    send(viewer, "{\"t\":\"drive\",\"w\":" + std::to_string(width_) + ",\"h\":" + std::to_string(height_) + "}");
    if (!title_.empty()) send(viewer, "{\"t\":\"title\",\"v\":" + jsonString(title_) + "}");
    if (!pointer_.empty()) send(viewer, pointer_);
    if (pixels_ != nullptr) sendRect(viewer, 0, 0, width_, height_);
    access_.listen(true);
    const std::string tree = access_.update(true);
    if (!tree.empty()) send(viewer, tree);
}

void WebBackend::settled() {
    for (Viewer& viewer : viewers_) {
        if (!viewer.driving) continue;
        const std::string changes = access_.update();
        if (!changes.empty()) send(viewer, changes);
    }
}

void WebBackend::sendRect(Viewer& viewer, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
    std::vector<std::uint8_t> png;
    if (!encodePng(pixels_, stride_, x, y, w, h, false, &png)) return;
    // A picture: the byte 1, then x, y, width, height as 16-bit big-endian
    // numbers, then the PNG.
    std::vector<std::uint8_t> message(LWS_PRE + 9 + png.size());
    std::uint8_t* p = message.data() + LWS_PRE;
    p[0] = 1;
    const std::int32_t numbers[] = {x, y, w, h};
    for (int i = 0; i < 4; ++i) {
        p[1 + 2 * i] = static_cast<std::uint8_t>(numbers[i] >> 8);
        p[2 + 2 * i] = static_cast<std::uint8_t>(numbers[i] & 0xFF);
    }
    std::memcpy(p + 9, png.data(), png.size());
    send(viewer, std::move(message));
}

void WebBackend::present(const std::uint32_t* pixels, std::int32_t width, std::int32_t height, std::int32_t stride,
                         const Rect* dirty, std::int32_t count) {
    if (pixels == nullptr || width <= 0 || height <= 0) return;
    const bool resized = width != width_ || height != height_;
    pixels_ = pixels;
    width_ = width;
    height_ = height;
    stride_ = stride;
    for (Viewer& viewer : viewers_) {
        if (!viewer.driving) continue;
        if (resized || viewer.outBytes > kMostWaitingBytes) {
            // Behind or resized: drop what waits, send the whole picture.
            viewer.out.clear();
            viewer.outBinary.clear();
            viewer.outBytes = 0;
            welcome(viewer);
            continue;
        }
        auto up = [&](const Rect& r) {
            const std::int32_t left = std::max(r.left, 0), right = std::min(r.right, width);
            const std::int32_t bottom = std::max(r.bottom, 0), top = std::min(r.top, height);
            if (left < right && bottom < top) sendRect(viewer, left, height - top, right - left, top - bottom);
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
    lws_sorted_usec_list_t alarm;
    std::memset(&alarm, 0, sizeof alarm);
    bool answered = false;
    for (;;) {
        if (!pending_.empty()) {
            event = pending_.front();
            pending_.pop_front();
            answered = true;
            break;
        }
        const std::uint64_t start = now();
        if (deadline <= start) {
            // Past the deadline: service what is ready now, wait for nothing
            // (a negative timeout is the library's "do not wait").
            lws_service(context_, -1);
        } else {
            // Wake at the deadline at the latest.
            if (deadline != UINT64_MAX)
                lws_sul_schedule(context_, 0, &alarm, wake, static_cast<lws_usec_t>(deadline - start) * 1000);
            lws_service(context_, 0);
        }
        if (pending_.empty() && now() >= deadline) break;
    }
    lws_sul_cancel(&alarm);
    return answered;
}

void WebBackend::setPointer(const PointerImage* image) {
    const std::string name = image != nullptr ? image->name : std::string("arrow");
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
    for (Viewer& viewer : viewers_)
        if (viewer.driving) send(viewer, pointer_);
}

void WebBackend::beep(std::uint32_t frequency, std::uint32_t milliseconds) {
    if (frequency == 0 || frequency > 20000 || milliseconds == 0) return;
    const std::string message = "{\"t\":\"beep\",\"f\":" + std::to_string(frequency) +
                                ",\"ms\":" + std::to_string(std::min<std::uint32_t>(milliseconds, 5000)) + "}";
    for (Viewer& viewer : viewers_)
        if (viewer.driving) send(viewer, message);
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
    for (Viewer& viewer : viewers_)
        if (viewer.driving) send(viewer, "{\"t\":\"title\",\"v\":" + jsonString(title_) + "}");
}

}  // namespace vireo::detail::web

namespace vireo::detail {

std::unique_ptr<Backend> makeWebBackend(const char* address, std::int32_t width, std::int32_t height) {
    std::string host = "127.0.0.1";
    int port = 8700;
    if (address != nullptr && *address != 0) {
        const std::string text = address;
        const std::size_t colon = text.rfind(':');
        char* end = nullptr;
        const long p = colon == std::string::npos ? -1 : std::strtol(text.c_str() + colon + 1, &end, 10);
        if (colon == 0 || colon == std::string::npos || end == nullptr || *end != 0 || p < 1 || p > 65535) {
            std::fprintf(stderr, "vireo: VIREO_WEB must be HOST:PORT (port 1 to 65535), not '%s'\n", address);
            return nullptr;
        }
        host = text.substr(0, colon);
        port = static_cast<int>(p);
    }
    auto backend = std::make_unique<web::WebBackend>();
    if (!backend->start(host, port, width, height)) return nullptr;
    return backend;
}

}  // namespace vireo::detail
