// WebSocket frames between the web backend and its page: the page's frames
// read strictly and joined into messages, the server's frames written.
#include "web_wire.h"

#include <utility>

namespace vireo::detail::web {

namespace {

// The most a control frame may carry.
constexpr std::size_t kMostControlBytes = 125;

// Only builds the item; the caller sets broken_ itself.
FrameReader::Item broken(const char* why, int code) {
    FrameReader::Item item;
    item.kind = FrameReader::Kind::Malformed;
    item.why = why;
    item.code = code;
    return item;
}

}  // namespace

// Reads from a frame boundary until an item is complete or bytes run out. *used counts whole
// frames consumed, possibly several in one call, because pongs and unfinished fragments give no
// item. An incomplete frame is not counted, so its bytes must be passed again with more behind
// them. After a malformed frame, every later call returns an empty item.
FrameReader::Item FrameReader::next(std::string_view bytes, std::size_t* used) {
    *used = 0;
    if (broken_) return {};
    for (;;) {
        const std::string_view rest = bytes.substr(*used);
        if (rest.size() < 2) return {};
        const auto* p = reinterpret_cast<const unsigned char*>(rest.data());
        const bool fin = (p[0] & 0x80) != 0;
        const int opcode = p[0] & 0x0F;
        Item bad;
        // Checked as soon as the first two bytes are in: a broken frame
        // closes the connection without waiting for its payload.
        if ((p[0] & 0x70) != 0) bad = broken("reserved bits set", kCloseProtocolError);
        else if ((p[1] & 0x80) == 0) bad = broken("an unmasked frame", kCloseProtocolError);
        else if (opcode == kOpBinary) bad = broken("a binary message", kCloseUnacceptable);
        else if (opcode != kOpContinuation && opcode != kOpText && opcode != kOpClose && opcode != kOpPing &&
                 opcode != kOpPong)
            bad = broken("an unknown opcode", kCloseProtocolError);
        else if ((opcode & 8) != 0 && (!fin || (p[1] & 0x7F) > kMostControlBytes))
            bad = broken("a fragmented or long control frame", kCloseProtocolError);
        else if ((p[1] & 0x7F) == 127)  // an eight-byte length: far more than a message may hold
            bad = broken("a message too long", kCloseTooBig);
        if (bad.kind == Kind::Malformed) {
            broken_ = true;
            return bad;
        }
        // The length: seven bits, or 126 and two bytes more.
        std::size_t length = p[1] & 0x7F, header = 2;
        // The two bytes are big-endian: 0x01 0x2C gives 256 + 44 = 300.
        if (length == 126) {
            if (rest.size() < 4) return {};
            length = (std::size_t{p[2]} << 8) | p[3];
            header = 4;
        }
        // Refused before the payload is awaited, so an oversized frame is never buffered here.
        if (length > kMostInputBytes) {
            broken_ = true;
            return broken("a message too long", kCloseTooBig);
        }
        // Four mask bytes stand between the header and the payload.
        if (rest.size() < header + 4 + length) return {};
        // The payload starts at mask + 4, and the four mask bytes repeat over it: payload byte 5
        // is XORed with mask byte 1.
        const unsigned char* mask = p + header;
        std::string payload(length, '\0');
        for (std::size_t i = 0; i < length; ++i) payload[i] = static_cast<char>(mask[4 + i] ^ mask[i & 3]);
        *used += header + 4 + length;

        switch (opcode) {
        case kOpText:
            if (inMessage_) {
                broken_ = true;
                return broken("a new message inside a fragmented one", kCloseProtocolError);
            }
            if (fin) return Item{Kind::Text, std::move(payload)};
            partial_ = std::move(payload);
            inMessage_ = true;
            break;
        case kOpContinuation:
            if (!inMessage_) {
                broken_ = true;
                return broken("a continuation without a message", kCloseProtocolError);
            }
            partial_ += payload;
            // Each fragment passed the limit alone, but their sum may not, so it is checked after
            // every addition.
            if (partial_.size() > kMostInputBytes) {
                broken_ = true;
                return broken("a message too long", kCloseTooBig);
            }
            if (fin) {
                inMessage_ = false;
                // The exchange leaves partial_ empty for the next fragmented message.
                return Item{Kind::Text, std::exchange(partial_, std::string())};
            }
            break;
        // Control frames may come between fragments; partial_ and inMessage_ stay as they are, and
        // the message goes on at the next call.
        case kOpPing: return Item{Kind::Ping, std::move(payload)};
        case kOpClose: return Item{Kind::Close, std::move(payload)};
        default: break;  // a pong: nothing to do
        }
    }
}

// Writes one unfragmented frame, unmasked as a server's must be. The longest header is ten bytes:
// two, then an eight-byte length.
std::string serverFrame(int opcode, std::string_view payload) {
    std::string frame;
    frame.reserve(payload.size() + 10);
    frame += static_cast<char>(0x80 | opcode);
    const std::size_t n = payload.size();
    // The shortest length form is used: 125 fits in the second byte, 300 becomes 126, 1, 44, and
    // 70000 needs 127 and eight bytes.
    if (n < 126) {
        frame += static_cast<char>(n);
    } else if (n <= 0xFFFF) {
        frame += static_cast<char>(126);
        frame += static_cast<char>(n >> 8);
        frame += static_cast<char>(n & 0xFF);
    } else {
        frame += static_cast<char>(127);
        for (int shift = 56; shift >= 0; shift -= 8) frame += static_cast<char>((static_cast<std::uint64_t>(n) >> shift) & 0xFF);
    }
    frame += payload;
    return frame;
}

// The code goes first, high byte before low: 1002 becomes 3, 234. The reason is cut to 123 bytes,
// so the body stays within the control frame limit.
std::string closeBody(int code, std::string_view reason) {
    std::string body;
    body += static_cast<char>((code >> 8) & 0xFF);
    body += static_cast<char>(code & 0xFF);
    body += reason.substr(0, kMostControlBytes - 2);
    return body;
}

}  // namespace vireo::detail::web
