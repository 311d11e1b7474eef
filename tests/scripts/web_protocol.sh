#!/usr/bin/env bash
# The web backend keeps to the WebSocket protocol with a plain client on
# 127.0.0.1, bookgrid serving: 300 small messages and a key in one write
# are all taken, in order, and the page stays connected; a message split
# into fragments (a ping between them, answered with a pong) and a frame
# split across two writes count as whole messages; an unmasked frame, a
# message too long and a malformed message close that page's connection
# with a close frame and act on nothing, and after a close frame (the
# server's, or the answer to the page's own) no other frame follows; a
# request whose path holds a NUL byte is refused with 400. The dump on
# exit shows the selection the well-formed keys made.
set -euo pipefail
python3 - "$1" "$(dirname "$0")" <<'PY'
import json, os, socket, struct, sys, tempfile, time

build = sys.argv[1]
sys.path.insert(0, sys.argv[2])
from scriptcheck import check, errors, expect_end, walk  # noqa: E402
import wsclient  # noqa: E402
from wsclient import frame, is_text  # noqa: E402

HOST = "127.0.0.1"
work = tempfile.mkdtemp()
program, port, token = wsclient.start_program(build, "bookgrid", {"VIREO_DUMP_ON_EXIT": f"{work}/dump.json"})
origin = f"http://{HOST}:{port}"


def page():
    p = wsclient.Socket(HOST, port, origin, token)
    check(p.status == 101 and p.until(is_text("drive"))[0] == 1, f"a page could not connect and drive ({p.status})")
    return p


def key(name):
    return [f"kd {name} 0 0", f"ku {name} 0"]


def after_close(frames):
    """The frames after the first close frame, and the close frame's code."""
    closes = [i for i, (op, _) in enumerate(frames) if op == 8]
    if not closes:
        return None, frames
    body = frames[closes[0]][1]
    code = struct.unpack(">H", body[:2])[0] if len(body) >= 2 else None
    return code, [f for f in frames[closes[0] + 1:] if f[0] is not None]


# 1. A burst: 300 moves with End, Home and Down among them, in one write.
#    Only their order makes row 1 the one selected.
a = page()
burst = ["m 5 5"] * 100 + key("End") + ["m 6 6"] * 100 + key("Home") + ["m 7 7"] * 96 + key("ArrowDown")
a.raw(b"".join(frame(m) for m in burst))
# 2. "kd ArrowDown 0 0" in three fragments with a ping between them; its
#    "ku" frame sent in two writes.
a.raw(frame("kd Ar", 1, fin=False) + frame("hello", 9) + frame("rowDo", 0, fin=False) + frame("wn 0 0", 0))
check(a.until(lambda op, p: op == 10)[1] == b"hello", "the ping between fragments got no pong")
up = frame("ku ArrowDown 0")
a.raw(up[:5])
time.sleep(0.3)
a.raw(up[5:])
a.s.settimeout(3)
check(a.until(lambda op, p: op == 2, 5)[0] == 2, "no picture came after the burst and the fragments")
check(a.until(lambda op, p: op == 8, 2)[0] is None, "the page was closed after well-formed messages")
# 3. A well-formed Esc, unmasked: refused with a close frame, not acted on.
a.raw(frame("kd Escape 0 0", masked=False) + frame("ku Escape 0", masked=False))
code, after = after_close(a.rest())
check(code == 1002, f"an unmasked frame was answered with close code {code}")
check(not after, f"frames came after the close frame: {[op for op, _ in after]}")
time.sleep(0.5)
check(program.poll() is None, "an unmasked Esc ended the program")

# 4. Three Downs and a malformed message in one write: the Downs are taken,
#    the connection closes, and the pictures of the Downs are not sent after
#    the close frame.
b = page()
b.raw(b"".join(frame(m) for m in key("ArrowDown") * 3 + ["d 9 1 1 0"]))
code, after = after_close(b.rest())
check(code == 1002, f"a malformed message was answered with close code {code}")
check(not after, f"frames came after the close frame: {[op for op, _ in after]}")

# 5. A message longer than a page may send: close code 1009.
c = page()
c.send("m " + "1" * 300)
code, after = after_close(c.rest())
check(code == 1009, f"a message too long was answered with close code {code}")

# 6. The page closes: the server answers with the same code, then nothing.
d = page()
d.send(struct.pack(">H", 1000) + b"bye", opcode=8)
code, after = after_close(d.rest())
check(code == 1000 and not after, f"the page's close got code {code} and then {len(after)} frames")

# 7. A NUL byte in the request line or a header: 400, not the page.
for request in (f"GET /\0?token={token} HTTP/1.1\r\nHost: {HOST}:{port}\r\n\r\n",
                f"GET /?token={token}\0 HTTP/1.1\r\nHost: {HOST}:{port}\r\n\r\n",
                f"GET /?token={token} HTTP/1.1\r\nHost: {HOST}:{port}\0\r\n\r\n"):
    with socket.create_connection((HOST, port), timeout=10) as s:
        s.sendall(request.encode())
        answer = b""
        while chunk := s.recv(65536):
            answer += chunk
    check(answer.startswith(b"HTTP/1.1 400 "), f"{request!r} was answered {answer[:20]!r}")

# 8. A last page ends bookgrid with Esc.
e = page()
e.raw(b"".join(frame(m) for m in key("Escape")))
expect_end(program, "bookgrid")
if os.path.exists(f"{work}/dump.json"):
    dump = json.load(open(f"{work}/dump.json"))
    status_text = next((w["text"] for w in walk(dump) if w.get("id") == 102), "")
    check(status_text == "Item 5 selected", f"the status line says {status_text!r}, expected 'Item 5 selected'")
else:
    check(False, "no dump was written on exit")

if errors:
    print("FAIL:\n" + "\n".join(errors))
    sys.exit(1)
print("web_protocol: bursts and fragments are taken whole and in order; broken frames close with nothing after")
PY
