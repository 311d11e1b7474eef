// The web backend's wire without a socket: VIREO_WEB taken apart and
// resolved, HTTP request heads read strictly and judged, the page's
// WebSocket frames joined into messages however the bytes are cut, the
// server's frames, and the input a page holds down released for it.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>

#include <string>
#include <vector>

#include "backend/web_wire.h"

namespace vireo::detail::web {
namespace {

// ---------------------------------------------------------------------------
// VIREO_WEB
// ---------------------------------------------------------------------------

TEST(WebListenAddress, HostAndPortTakenApart) {
    // The text as set, and the parts it must give. `host` is without brackets, `bracketed`
    // remembers them and `forUrl` has them back, since a URL needs them to tell an IPv6 address
    // from its port.
    struct Case {
        const char* text;
        const char* host;
        bool bracketed;
        int port;
        const char* forUrl;
    };
    const Case cases[] = {
        {"127.0.0.1:8700", "127.0.0.1", false, 8700, "127.0.0.1"},
        {"[::1]:1", "::1", true, 1, "[::1]"},
        {"[fe80::1:2]:65535", "fe80::1:2", true, 65535, "[fe80::1:2]"},
        {"localhost:80", "localhost", false, 80, "localhost"},
        {"0.0.0.0:8700", "0.0.0.0", false, 8700, "0.0.0.0"},
    };
    // For "[fe80::1:2]:65535" the host is what stands between the brackets, and the port what
    // follows the colon after them; 1 and 65535 are both still accepted.
    for (const Case& c : cases) {
        ListenAddress a;
        ASSERT_TRUE(parseListenAddress(c.text, &a)) << c.text;
        EXPECT_EQ(a.host, c.host) << c.text;
        EXPECT_EQ(a.bracketed, c.bracketed) << c.text;
        EXPECT_EQ(a.port, c.port) << c.text;
        EXPECT_EQ(a.hostForUrl(), c.forUrl) << c.text;
    }
}

TEST(WebListenAddress, AnythingElseIsRefused) {
    // The host and the port are both required, the port from 1 to 65535 in bare digits without
    // sign, space or prefix. An IPv6 address without brackets is refused, because "::1:8700" does
    // not tell where the address ends.
    const char* const bad[] = {
        "", "8700", ":8700", "127.0.0.1", "127.0.0.1:", "127.0.0.1:0", "127.0.0.1:65536", "127.0.0.1:+80",
        "127.0.0.1:-1", "127.0.0.1: 80", "127.0.0.1:80 ", "127.0.0.1:0x50", "::1:8700", "[::1]", "[::1]8700",
        "[::1:8700", "[]:8700", "host name:80", "a/b:80", "127.0.0.1:123456",
    };
    for (const char* text : bad) {
        ListenAddress a;
        EXPECT_FALSE(parseListenAddress(text, &a)) << '"' << text << '"';
    }
}

// A numeric address must give exactly one endpoint of its own family, so the server listens there
// and nowhere else.
TEST(WebListenAddress, LiteralsAreExactlyThemselves) {
    std::string error;
    ListenAddress v4{"127.0.0.1", false, 8700};
    const std::vector<Endpoint> four = resolveListenAddress(v4, &error);
    ASSERT_EQ(four.size(), 1u) << error;
    // The endpoint holds a general socket address; its family, checked next, decides which of the
    // two layouts applies. Address and port are in network order, hence ntohl and ntohs.
    const auto* in4 = reinterpret_cast<const sockaddr_in*>(&four[0].address);
    EXPECT_EQ(in4->sin_family, AF_INET);
    EXPECT_EQ(ntohl(in4->sin_addr.s_addr), INADDR_LOOPBACK);
    EXPECT_EQ(ntohs(in4->sin_port), 8700);
    EXPECT_EQ(four[0].text, "127.0.0.1");

    ListenAddress v6{"::1", true, 8701};
    const std::vector<Endpoint> six = resolveListenAddress(v6, &error);
    ASSERT_EQ(six.size(), 1u) << error;
    const auto* in6 = reinterpret_cast<const sockaddr_in6*>(&six[0].address);
    EXPECT_EQ(in6->sin6_family, AF_INET6);
    EXPECT_TRUE(IN6_IS_ADDR_LOOPBACK(&in6->sin6_addr));
    EXPECT_EQ(in6->sin6_flowinfo, 0u);
    EXPECT_EQ(ntohs(in6->sin6_port), 8701);

    // Brackets hold an IPv6 literal, nothing else.
    error.clear();
    // An IPv4 literal in brackets is refused although it would be valid without them, and so is a
    // name. The refusal shows as an empty list together with a text in `error`.
    EXPECT_TRUE(resolveListenAddress(ListenAddress{"127.0.0.1", true, 80}, &error).empty());
    EXPECT_FALSE(error.empty());
    // Cleared again, or the text left by the case before would satisfy the next check.
    error.clear();
    EXPECT_TRUE(resolveListenAddress(ListenAddress{"localhost", true, 80}, &error).empty());
    EXPECT_FALSE(error.empty());
}

// ---------------------------------------------------------------------------
// HTTP
// ---------------------------------------------------------------------------

const std::string kToken(32, 'a');

// A WebSocket request that is accepted as it stands; the tests spoil one part at a time. "Upgrade"
// and "vireo" come second in their lists on purpose of the checks: they must be found among other
// entries. `extra` stands before the blank line, so it has to be whole header lines, each with its
// line end.
std::string socketRequest(const std::string& extra = "", const std::string& target = "/?token=" + kToken) {
    return "GET " + target +
           " HTTP/1.1\r\nHost: 127.0.0.1:8700\r\nUpgrade: websocket\r\nConnection: keep-alive, Upgrade\r\n"
           "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n"
           "Sec-WebSocket-Protocol: other, vireo\r\nOrigin: http://127.0.0.1:8700\r\n" +
           extra + "\r\n";
}

TEST(WebHttp, AWholeHeadIsReadAndWhatFollowsIsLeft) {
    const std::string head = socketRequest();
    // What follows the head looks like the start of a frame, as when a client's first bytes arrive
    // in the same read. `length` must stop at the head's end, so the caller can hand the rest to
    // the frame reader.
    const std::string bytes = head + "\x81\x85rest";
    HttpRequest r;
    std::size_t length = 0;
    ASSERT_EQ(parseHttpRequest(bytes, &r, &length), HttpParse::Complete);
    EXPECT_EQ(length, head.size());
    EXPECT_EQ(r.method, "GET");
    EXPECT_EQ(r.path, "/");
    // The target is split at the question mark, which belongs to neither part.
    EXPECT_EQ(r.query, "token=" + kToken);
    EXPECT_EQ(r.host, "127.0.0.1:8700");
    EXPECT_EQ(r.origin, "http://127.0.0.1:8700");
    EXPECT_EQ(r.connection, "keep-alive, Upgrade");
    EXPECT_EQ(r.protocols, "other, vireo");
    // Every prefix of the head is incomplete, not malformed.
    for (std::size_t n = 0; n < head.size(); ++n)
        EXPECT_EQ(parseHttpRequest(std::string_view(head).substr(0, n), &r, &length), HttpParse::Incomplete) << n;
}

// Each head breaks one rule of the strict reading. Line ends must be CR LF, header names are
// compared without regard to case, and Host and Origin may come only once, as the verdict rests on
// them.
TEST(WebHttp, MalformedHeadsAreRefusedAsSoonAsSeen) {
    const char* const bad[] = {
        "GET / HTTP/1.1\r\nHost: a\x01\r\n\r\n",     // another control byte
        "GET / HTTP/1.1\nHost: a\r\n\r\n",           // a bare line feed
        "GET / HTTP/1.1\r\nHost: a\rX\r\n\r\n",      // a bare carriage return
        "GET  / HTTP/1.1\r\n\r\n",                   // two spaces
        "GET / HTTP/2.0\r\n\r\n",                    // another version
        "GET x HTTP/1.1\r\n\r\n",                    // a target not starting with '/'
        "get / HTTP/1.1\r\n\r\n",                    // a method in small letters
        "GET /\xe9 HTTP/1.1\r\n\r\n",                // a byte outside ASCII in the target
        "GET / HTTP/1.1\r\nNoColon\r\n\r\n",         // a header without a colon
        "GET / HTTP/1.1\r\n: value\r\n\r\n",         // a header without a name
        "GET / HTTP/1.1\r\nA: b\r\n c\r\n\r\n",      // a continuation line
        "GET / HTTP/1.1\r\nHost: a\r\nHost: b\r\n\r\n",  // a second Host
        "GET / HTTP/1.1\r\nOrigin: a\r\norigin: b\r\n\r\n",  // a second Origin, other case
        "GET / HTTP/1.1\r\nHost:\r\n\r\n",           // an empty Host
        "\r\n\r\n",                                  // no request line
    };
    for (const char* text : bad) {
        HttpRequest r;
        std::size_t length = 0;
        EXPECT_EQ(parseHttpRequest(text, &r, &length), HttpParse::Malformed) << '"' << text << '"';
    }
    // A NUL in the target or a header, even before the head has ended.
    for (std::string bytes : {std::string("GET /\0?token=x HTTP/1.1\r\n\r\n", 28),
                              std::string("GET / HTTP/1.1\r\nHost: a\0b\r\n\r\n", 29),
                              std::string("GET /\0", 6)}) {
        HttpRequest r;
        std::size_t length = 0;
        // The last of the three has no line end yet and would otherwise be Incomplete; the NUL
        // alone decides. The size names the case, as the text cannot be printed whole.
        EXPECT_EQ(parseHttpRequest(bytes, &r, &length), HttpParse::Malformed) << bytes.size();
    }
    // A head that never ends.
    HttpRequest r;
    std::size_t length = 0;
    // Without a limit this head would stay Incomplete for good, and the caller would go on
    // gathering bytes.
    EXPECT_EQ(parseHttpRequest("GET / HTTP/1.1\r\nX: " + std::string(kMostRequestBytes, 'a'), &r, &length),
              HttpParse::Malformed);
}

TEST(WebHttp, TheServersRulesDecideTheAnswer) {
    struct Case {
        std::string request;
        int status;
        bool said;  // a line for standard error
    };
    const std::string page = "GET /?token=" + kToken + " HTTP/1.1\r\nHost: h\r\n\r\n";
    // `from` must occur in the text: otherwise find gives npos and replace throws, so a case that
    // no longer matches the request cannot pass unchanged.
    auto replaced = [](std::string text, const std::string& from, const std::string& to) {
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // The token is compared whole and under its exact name, wherever it stands in the query. A
    // WebSocket request needs more than the token: an Origin that fits its Host, version 13, a
    // well-formed key, and "vireo" and "Upgrade" in their lists. Refused WebSocket requests give a
    // reason to print; refused page requests are answered silently.
    const Case cases[] = {
        {page, 200, false},
        {"GET /?x=1&token=" + kToken + "&y HTTP/1.1\r\n\r\n", 200, false},
        {"GET / HTTP/1.1\r\n\r\n", 403, false},
        {"GET /?token= HTTP/1.1\r\n\r\n", 403, false},
        {"GET /?token=" + kToken + "b HTTP/1.1\r\n\r\n", 403, false},
        {"GET /?tokens=" + kToken + " HTTP/1.1\r\n\r\n", 403, false},
        {"POST /?token=" + kToken + " HTTP/1.1\r\n\r\n", 405, false},
        {"GET /x?token=" + kToken + " HTTP/1.1\r\n\r\n", 404, false},
        {"GET /%00?token=" + kToken + " HTTP/1.1\r\n\r\n", 404, false},
        {socketRequest(), 101, false},
        {socketRequest("", "/?token=bad"), 403, true},
        {replaced(socketRequest(), "Origin: http://127.0.0.1:8700", "Origin: http://evil.example"), 403, true},
        {replaced(socketRequest(), "Origin: http://127.0.0.1:8700\r\n", ""), 403, true},
        {replaced(socketRequest(), "Sec-WebSocket-Version: 13", "Sec-WebSocket-Version: 8"), 426, true},
        {replaced(socketRequest(), "dGhlIHNhbXBsZSBub25jZQ==", "short"), 400, true},
        {replaced(socketRequest(), "other, vireo", "other"), 400, true},
        {replaced(socketRequest(), "keep-alive, Upgrade", "keep-alive"), 400, true},
        {replaced(socketRequest(), "Upgrade: websocket", "Upgrade: h2c"), 400, true},
    };
    for (const Case& c : cases) {
        HttpRequest r;
        std::size_t length = 0;
        // Every case must be a well-formed head, so that the status below comes from the rules and
        // not from the parser.
        ASSERT_EQ(parseHttpRequest(c.request, &r, &length), HttpParse::Complete) << c.request;
        const HttpVerdict v = judgeRequest(r, kToken);
        EXPECT_EQ(v.status, c.status) << c.request;
        EXPECT_EQ(!v.why.empty(), c.said) << c.request;
    }
    // No token at all never opens anything.
    HttpRequest r;
    std::size_t length = 0;
    ASSERT_EQ(parseHttpRequest("GET /?token= HTTP/1.1\r\n\r\n", &r, &length), HttpParse::Complete);
    // The empty token in the request equals the empty one of the server, and comparing them alone
    // would let it in.
    EXPECT_EQ(judgeRequest(r, "").status, 403);
}

TEST(WebHttp, AnswersAreWhatClientsExpect) {
    // The example of the WebSocket protocol's own definition.
    EXPECT_EQ(webSocketAccept("dGhlIHNhbXBsZSBub25jZQ=="), "s3pPLMBiTxaQ9kYGzzhZRbK+xOo=");
    const std::string upgrade = httpUpgradeAnswer("dGhlIHNhbXBsZSBub25jZQ==");
    // rfind with position 0 can only match at the very start, so this asks whether the answer
    // begins so.
    EXPECT_EQ(upgrade.rfind("HTTP/1.1 101 ", 0), 0u);
    EXPECT_NE(upgrade.find("Sec-WebSocket-Accept: s3pPLMBiTxaQ9kYGzzhZRbK+xOo=\r\n"), std::string::npos);
    EXPECT_NE(upgrade.find("Sec-WebSocket-Protocol: vireo\r\n"), std::string::npos);
    const std::string page = httpPageAnswer("<p>hi</p>");
    EXPECT_EQ(page.rfind("HTTP/1.1 200 OK\r\n", 0), 0u);
    // "<p>hi</p>" has 9 bytes. The 13 bytes cut off below are those and the two line ends that
    // close the head, so nothing may stand between or after.
    EXPECT_NE(page.find("Content-Length: 9\r\n"), std::string::npos);
    EXPECT_EQ(page.substr(page.size() - 13), "\r\n\r\n<p>hi</p>");
    EXPECT_EQ(httpAnswer(404).rfind("HTTP/1.1 404 Not Found\r\n", 0), 0u);
    // The answer to a wrong version names the one the server speaks.
    EXPECT_NE(httpAnswer(426).find("Sec-WebSocket-Version: 13\r\n"), std::string::npos);
}

// ---------------------------------------------------------------------------
// Frames
// ---------------------------------------------------------------------------

// A frame as a page sends it: masked (unless told), FIN as given.
std::string pageFrame(int opcode, const std::string& payload, bool fin = true, bool masked = true) {
    std::string f;
    // The top bit marks the last fragment and the low four bits hold the opcode: a whole text
    // frame (opcode 1) starts with 0x81.
    f += static_cast<char>((fin ? 0x80 : 0) | opcode);
    const char mask[4] = {'\x12', '\x34', '\x56', '\x78'};
    const std::size_t n = payload.size();
    const char bit = masked ? '\x80' : '\0';
    // Lengths below 126 fit beside the mask bit; longer ones are announced by 126 and follow in
    // two bytes, the higher first. 200 becomes 126, 0x00, 0xC8. The eight-byte form is not built
    // here, so payloads must stay below 65536.
    if (n < 126) {
        f += static_cast<char>(bit | static_cast<char>(n));
    } else {
        f += static_cast<char>(bit | 126);
        f += static_cast<char>(n >> 8);
        f += static_cast<char>(n & 0xFF);
    }
    if (masked) f.append(mask, 4);
    // The four mask bytes repeat along the payload: 'm' (0x6D) at index 0 goes out as 0x6D ^ 0x12
    // = 0x7F, and index 4 uses 0x12 again.
    for (std::size_t i = 0; i < n; ++i) f += masked ? static_cast<char>(payload[i] ^ mask[i & 3]) : payload[i];
    return f;
}

// Feeds `bytes` to a reader in pieces of `step` bytes, as reads deliver
// them, and collects what it says.
std::vector<FrameReader::Item> readAll(const std::string& bytes, std::size_t step) {
    // One reader for all pieces, since it has to remember the fragments of a message that is not
    // finished yet.
    FrameReader reader;
    std::vector<FrameReader::Item> items;
    std::string buffer;
    // `step` must be above zero, or the loop would not move on. The last piece may be shorter, as
    // substr stops at the end.
    for (std::size_t at = 0; at < bytes.size(); at += step) {
        buffer += bytes.substr(at, step);
        // One piece may hold many frames or only part of one, so the reader is asked until it
        // needs more; what it has not used stays in the buffer for the next piece.
        for (;;) {
            std::size_t used = 0;
            FrameReader::Item item = reader.next(buffer, &used);
            // Dropped before the kind is looked at, so bytes the reader used are not offered again
            // even when it then asks for more.
            buffer.erase(0, used);
            if (item.kind == FrameReader::Kind::NeedMore) break;
            // Noted before the item is moved into the list. A malformed item is kept as the last
            // one, and nothing after it is read.
            const bool broken = item.kind == FrameReader::Kind::Malformed;
            items.push_back(std::move(item));
            if (broken) return items;
        }
    }
    return items;
}

// Control frames may stand between the fragments of a message without becoming part of it. The
// ping is handed out, since it wants an answer; the pong must not appear at all, and any item
// other than a text or that ping fails the test.
TEST(WebFrames, EveryMessageComesWholeAndInOrderHoweverTheBytesAreCut) {
    std::string bytes;
    std::vector<std::string> sent;
    for (int i = 0; i < 300; ++i) {
        sent.push_back("m " + std::to_string(i) + " 5");
        bytes += pageFrame(kOpText, sent.back());
    }
    // A message in three fragments with a ping and a pong between them,
    // and one of 200 bytes (a two-byte length).
    bytes += pageFrame(kOpText, "kd Ar", false) + pageFrame(kOpPing, "hi") + pageFrame(kOpContinuation, "rowDo", false) +
             pageFrame(kOpPong, "") + pageFrame(kOpContinuation, "wn 0 0");
    // The three fragments "kd Ar", "rowDo" and "wn 0 0" joined. It comes after the 300 short
    // messages, and `sent` keeps that order for the comparison.
    sent.push_back("kd ArrowDown 0 0");
    sent.push_back(std::string(200, 'x'));
    bytes += pageFrame(kOpText, sent.back());
    // All at once, byte by byte so that even headers are cut, in sevens that do not line up with
    // the frames, and in larger blocks. The result must be the same each time.
    for (std::size_t step : {bytes.size(), std::size_t{1}, std::size_t{7}, std::size_t{1024}}) {
        std::vector<std::string> got;
        int pings = 0;
        for (const FrameReader::Item& item : readAll(bytes, step)) {
            if (item.kind == FrameReader::Kind::Text) got.push_back(item.payload);
            else if (item.kind == FrameReader::Kind::Ping && item.payload == "hi") ++pings;
            else ADD_FAILURE() << "step " << step << ": unexpected item " << static_cast<int>(item.kind) << " " << item.why;
        }
        EXPECT_EQ(got, sent) << "step " << step;
        EXPECT_EQ(pings, 1) << "step " << step;
    }
}

TEST(WebFrames, BrokenFramesAreMalformedWithTheirCloseCode) {
    struct Case {
        std::string bytes;
        int code;
    };
    std::string reserved = pageFrame(kOpText, "m 1 1");
    // Sets one of the three bits between FIN and the opcode: 0x81 becomes 0xC1.
    reserved[0] = static_cast<char>(reserved[0] | 0x40);
    // 0xFF is the mask bit with 127, which announces a length in eight bytes. That length is zero
    // here and no mask follows, so it is the form itself that is refused, before the rest arrives.
    std::string eightByteLength = "\x81\xff";
    eightByteLength += std::string(8, '\0');
    // The limit holds for the joined message and not only for one frame: 200 and 100 bytes would
    // each pass alone but are too much together. A message that is too big or of the wrong type
    // gets its own close code, apart from breaches of the protocol.
    const Case cases[] = {
        {pageFrame(kOpText, "m 5 5", true, false), kCloseProtocolError},        // unmasked
        {reserved, kCloseProtocolError},                                        // a reserved bit
        {pageFrame(kOpBinary, "m 5 5"), kCloseUnacceptable},                    // binary
        {pageFrame(3, "x"), kCloseProtocolError},                               // an unknown opcode
        {pageFrame(kOpPing, "x", false), kCloseProtocolError},                  // a fragmented ping
        {pageFrame(kOpContinuation, "x"), kCloseProtocolError},                 // a continuation of nothing
        {pageFrame(kOpText, "a", false) + pageFrame(kOpText, "b"), kCloseProtocolError},  // a message inside one
        {pageFrame(kOpText, std::string(kMostInputBytes + 1, 'x')), kCloseTooBig},
        {pageFrame(kOpText, std::string(200, 'x'), false) + pageFrame(kOpContinuation, std::string(100, 'x')),
         kCloseTooBig},
        {eightByteLength, kCloseTooBig},
    };
    for (const Case& c : cases) {
        const std::vector<FrameReader::Item> items = readAll(c.bytes, c.bytes.size());
        ASSERT_FALSE(items.empty()) << c.code;
        EXPECT_EQ(items.back().kind, FrameReader::Kind::Malformed) << c.code;
        EXPECT_EQ(items.back().code, c.code) << items.back().why;
    }
    // Nothing is read after a broken frame, not even good ones.
    FrameReader reader;
    const std::string bytes = pageFrame(kOpText, "m 1 1", true, false) + pageFrame(kOpText, "m 2 2");
    std::size_t used = 0;
    EXPECT_EQ(reader.next(bytes, &used).kind, FrameReader::Kind::Malformed);
    // The good frame left over is not handed out: once broken, the reader stays so, and only asks
    // for more.
    EXPECT_EQ(reader.next(std::string_view(bytes).substr(used), &used).kind, FrameReader::Kind::NeedMore);
}

TEST(WebFrames, CloseAndServerFrames) {
    // Fed three bytes at a time, so the close frame's header, mask and body are all cut.
    const std::vector<FrameReader::Item> items = readAll(pageFrame(kOpClose, closeBody(1000, "bye")), 3);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].kind, FrameReader::Kind::Close);
    // 1000 is 0x03E8, sent with the higher byte first and followed by the reason; the reader
    // passes the body on as it came.
    EXPECT_EQ(items[0].payload, std::string("\x03\xe8", 2) + "bye");

    // Lengths on both sides of each change of form: 125 still fits in the second byte, 126 to
    // 65535 take two more, 65536 takes eight. That byte never has the mask bit, as a server sends
    // its frames unmasked.
    struct Case {
        std::size_t length;
        std::string header;
    };
    const Case cases[] = {
        {0, std::string("\x82\x00", 2)},
        {125, "\x82\x7d"},
        {126, std::string("\x82\x7e\x00\x7e", 4)},
        {65535, "\x82\x7e\xff\xff"},
        {65536, std::string("\x82\x7f\x00\x00\x00\x00\x00\x01\x00\x00", 10)},
    };
    for (const Case& c : cases) {
        const std::string f = serverFrame(kOpBinary, std::string(c.length, 'p'));
        EXPECT_EQ(f.substr(0, c.header.size()), c.header) << c.length;
        // Header and payload account for every byte, so no mask has been put between them.
        EXPECT_EQ(f.size(), c.header.size() + c.length) << c.length;
    }
    // Two bytes of code and 200 of reason would make 202; the reason is cut to 123.
    EXPECT_EQ(closeBody(1002, std::string(200, 'r')).size(), 125u);  // a control frame's limit
}

// ---------------------------------------------------------------------------
// Held input
// ---------------------------------------------------------------------------

InputEvent event(InputEvent::Kind kind, int button = 0, int key = 0, std::uint32_t ch = 0, std::int32_t x = 0,
                 std::int32_t y = 0) {
    InputEvent e;
    e.kind = kind;
    e.button = button;
    e.key = key;
    e.ch = ch;
    e.x = x;
    e.y = y;
    // Every event carries Shift, so the zero modifiers expected of the releases cannot simply have
    // been copied from a press without being noticed.
    e.modifiers = CHAR_SHIFT;
    return e;
}

// Releases come with the buttons first and then the keys in the order they were pressed. Named
// keys are told apart by `key` and characters by `ch`, and each is released once however often it
// repeated.
TEST(WebHeldInput, WhatIsStillDownIsReleasedButtonsFirst) {
    using Kind = InputEvent::Kind;
    HeldInput held;
    held.note(event(Kind::KeyDown, 0, KEY_SHIFT));
    held.note(event(Kind::KeyDown, 0, 0, 'a'));
    held.note(event(Kind::KeyDown, 0, 0, 'a'));        // auto-repeat: still one key
    held.note(event(Kind::KeyDown, 0, KEY_DOWN));
    held.note(event(Kind::KeyUp, 0, KEY_DOWN));         // let go of already
    held.note(event(Kind::ButtonDown, 2, 0, 0, 10, 20));
    held.note(event(Kind::ButtonDown, 1, 0, 0, 11, 21));
    held.note(event(Kind::ButtonUp, 1, 0, 0, 12, 22));
    // A plain move counts as well: the button that went down at 10, 20 must be released at 30, 40,
    // where the pointer was last.
    held.note(event(Kind::PointerMove, 0, 0, 0, 30, 40));
    EXPECT_FALSE(held.empty());
    const std::vector<InputEvent> released = held.releaseAll();
    // Button 2, Shift and 'a' are left; button 1 and the Down key had been let go before.
    ASSERT_EQ(released.size(), 3u);
    EXPECT_EQ(released[0].kind, Kind::ButtonUp);
    EXPECT_EQ(released[0].button, 2);
    EXPECT_EQ(released[0].x, 30);
    EXPECT_EQ(released[0].y, 40);
    EXPECT_EQ(released[1].kind, Kind::KeyUp);
    EXPECT_EQ(released[1].key, KEY_SHIFT);
    EXPECT_EQ(released[2].kind, Kind::KeyUp);
    EXPECT_EQ(released[2].ch, static_cast<std::uint32_t>('a'));
    for (const InputEvent& e : released) EXPECT_EQ(e.modifiers, 0) << "releases carry no modifiers";
    EXPECT_TRUE(held.empty());
    // Releasing empties the record, so a second call cannot send the same releases twice.
    EXPECT_TRUE(held.releaseAll().empty());
}

}  // namespace
}  // namespace vireo::detail::web
