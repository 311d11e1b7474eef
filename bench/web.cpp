// The web backend at work: frames per second and bytes sent while a list
// box scrolls one row per frame, with a WebSocket client in the same
// process reading everything the server sends (over 127.0.0.1 only).
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include <vireo.h>

#include "backend/web_backend.h"
#include "headless_desktop.h"

namespace {

using namespace vireo;

constexpr int kRows = 2000;

// A WebSocket client that counts the binary frames (pictures) and bytes it
// receives.
struct Client {
    // Stays -1 until open() makes the socket, so the destructor closes nothing for a client that
    // was never opened.
    int fd = -1;
    std::string buffer;      // received, not yet parsed
    std::size_t pictures = 0;
    std::size_t bytes = 0;   // payload bytes of pictures

    // Returns once the upgrade request is sent, without waiting for the reply. The server shares
    // this process and answers only when drain() gives it turns, so waiting here would block;
    // read() strips the reply later.
    bool open(int port, const std::string& token) {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return false;
        const std::string host = "127.0.0.1:" + std::to_string(port);
        const std::string request = "GET /?token=" + token + " HTTP/1.1\r\nHost: " + host +
                                    "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                                    "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n"
                                    "Sec-WebSocket-Protocol: vireo\r\nOrigin: http://" + host + "\r\n\r\n";
        // A partly sent request counts as failure.
        return ::send(fd, request.data(), request.size(), 0) == static_cast<ssize_t>(request.size());
    }
    // Reads what has arrived, without waiting.
    void read() {
        char chunk[65536];
        // Ends when nothing more is waiting; a closed connection or an error ends it the same way.
        for (;;) {
            const ssize_t n = ::recv(fd, chunk, sizeof chunk, MSG_DONTWAIT);
            if (n <= 0) break;
            buffer.append(chunk, static_cast<std::size_t>(n));
        }
        // The handshake reply ends at the first blank line. Frames that arrived right behind it
        // stay in the buffer for the loop below.
        if (std::size_t end = buffer.find("\r\n\r\n"); buffer.rfind("HTTP/1.1", 0) == 0 && end != std::string::npos)
            buffer.erase(0, end + 4);
        for (;;) {
            if (buffer.size() < 2) return;
            const auto* p = reinterpret_cast<const unsigned char*>(buffer.data());
            // Frames from a server carry no mask, so the payload follows the length directly. Up
            // to 125 the low seven bits are the length; 126 announces two more length bytes, 127
            // eight, high byte first. For example 82 7E 01 00 gives length 256 and header 4.
            std::size_t length = p[1] & 0x7F, header = 2;
            if (length == 126) {
                if (buffer.size() < 4) return;
                length = (std::size_t{p[2]} << 8) | p[3];
                header = 4;
            } else if (length == 127) {
                if (buffer.size() < 10) return;
                length = 0;
                for (int i = 0; i < 8; ++i) length = (length << 8) | p[2 + i];
                header = 10;
            }
            // An incomplete frame stays in the buffer until a later read() brings the rest.
            if (buffer.size() < header + length) return;
            // Opcode 2 is a binary frame; frames of other kinds are dropped uncounted.
            if ((p[0] & 0x0F) == 2) {
                ++pictures;
                bytes += length;
            }
            buffer.erase(0, header + length);
        }
    }
    ~Client() {
        if (fd >= 0) ::close(fd);
    }
};

// Binding to port 0 lets the system pick an unused port, which getsockname reads back. The socket
// is closed again so that the server can bind that port.
int freePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t size = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(fd);
    return ntohs(address.sin_port);
}

// Everything queued is handled and presented, and the server has sent what
// it had (it writes one message per turn of its loop).
void drain(Client& client, std::size_t picturesBefore) {
    QueueMessage message;
    while (peekMessage(&message, true)) dispatchMessage(message);
    detail::presentDirty();
    detail::InputEvent event;
    // Server and client take turns on this one thread. The turns end once a new picture has
    // arrived and no partial frame is left over; the limit keeps a frame that yields no picture
    // from hanging the run.
    for (int turn = 0; turn < 10000; ++turn) {
        // The events are discarded; the call is made for the work the backend does meanwhile.
        while (detail::backend()->waitInput(0, event)) {}
        client.read();
        if (client.pictures > picturesBefore && client.buffer.empty()) break;
    }
}

void BM_WebScrollOneRowPerFrame(benchmark::State& state) {
    const int port = freePort();
    setenv("VIREO_BACKEND", "web", 1);
    setenv("VIREO_DESKTOP", "1024x768", 1);
    setenv("VIREO_WEB", ("127.0.0.1:" + std::to_string(port)).c_str(), 1);
    AppHandle app = initialize(0);
    // The cast gives null if a backend other than the web one was started, so that case is
    // reported like a failed start.
    auto* web = app ? dynamic_cast<detail::web::WebBackend*>(detail::backend()) : nullptr;
    if (web == nullptr) {
        state.SkipWithError("the web backend could not start");
        if (app) terminate(app);
        return;
    }
    MsgQueue queue = createMsgQueue(app, 0);
    Window list = benchsupport::makeScrollingList(kRows);
    Client client;
    const std::string url = web->url();
    // The token is everything after "token=", which is six characters long.
    if (!client.open(port, url.substr(url.find("token=") + 6))) {
        state.SkipWithError("no connection to the web backend");
        terminate(app);
        return;
    }
    drain(client, 0);  // the handshake and the whole first picture
    // Taken after the first picture, so the per-frame figures leave out the handshake and the full
    // initial paint.
    const std::size_t bytesBefore = client.bytes, picturesBefore = client.pictures;

    int top = 0;
    for (auto _ : state) {
        // Runs through 0 to 1899 and then wraps, so the top row always has at least 100 rows after
        // it. The wrap is the one step that jumps instead of moving by a row.
        top = (top + 1) % (kRows - 100);
        sendMessage(list, LIST_SETTOPINDEX, makeParam(static_cast<std::int16_t>(top), 0), 0);
        updateWindow(list);
        // The count is passed by value before anything is read, so drain() waits for a picture
        // beyond those already received.
        drain(client, client.pictures);
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["bytes_per_frame"] = static_cast<double>(client.bytes - bytesBefore) / frames;
    state.counters["pictures_per_frame"] = static_cast<double>(client.pictures - picturesBefore) / frames;

    destroyWindow(list);
    destroyMsgQueue(queue);
    terminate(app);
}
// Wall-clock time makes fps count the waiting as well as the processor time.
BENCHMARK(BM_WebScrollOneRowPerFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
