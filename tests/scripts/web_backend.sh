#!/usr/bin/env bash
# bookgrid on the web backend, driven through the WebSocket as the page
# drives it, and the server's guard: every request needs the token (403
# without it or with a wrong one), a WebSocket from another origin or
# without the token is refused, one page drives at a time (a second is told
# so and takes over when the first goes), and a malformed message closes
# only that connection while the program runs on. A click on a row shows in
# the dump written on exit, and Esc ends bookgrid with status 0. Everything
# talks to 127.0.0.1 only.
set -euo pipefail
python3 - "$1" "$(dirname "$0")" <<'PY'
import json, os, re, socket, struct, subprocess, sys, tempfile, urllib.request, urllib.error

build = sys.argv[1]
sys.path.insert(0, sys.argv[2])
from scriptcheck import check, errors, expect_end, run_program, walk  # noqa: E402
import wsclient  # noqa: E402
from wsclient import is_text  # noqa: E402

work = tempfile.mkdtemp()
HOST = "127.0.0.1"

# Where the first row of column 1 is, from a headless run.
run_program(build, work, "bookgrid", [f"dump {work}/layout.json"], "layout", fatal=True)
tree = json.load(open(f"{work}/layout.json"))
height = tree["rect"][3]
control = next(w for w in walk(tree) if w.get("id") == 500 and w["class"] != "ListBox")
column = next(c for c in control["children"] if c["class"] == "ListBox" and c["id"] == 1)
l, b, r, t = column["rect"]
row_x, row_y = l + 20, height - (t - 3 - 16 - 8)  # canvas y: down from the top; the third row or so

with socket.socket() as s:
    s.bind((HOST, 0))
    port = s.getsockname()[1]
env = dict(os.environ, VIREO_BACKEND="web", VIREO_DESKTOP="1024x768", VIREO_WEB=f"{HOST}:{port}", VIREO_DUMP_ON_EXIT=f"{work}/dump.json")
env.pop("VIREO_SCRIPT", None)
program = subprocess.Popen([os.path.join(build, "bin", "bookgrid")], env=env, stderr=subprocess.PIPE, text=True)
line = program.stderr.readline()
match = re.search(r"http://127\.0\.0\.1:(\d+)/\?token=([0-9a-f]{32})", line)
if not match:
    program.kill()
    sys.exit(f"FAIL: no URL printed at start-up: {line!r}")
token = match.group(2)
origin = f"http://{HOST}:{port}"


def http_status(path):
    try:
        with urllib.request.urlopen(origin + path, timeout=10) as response:
            return response.status, response.read()
    except urllib.error.HTTPError as e:
        return e.code, b""


for path, want in (("/", 403), ("/?token=", 403), ("/?token=" + "0" * 32, 403), ("/?token=" + token[:-1], 403),
                   ("/x?token=" + token, 404), ("/?token=" + token, 200)):
    status, body = http_status(path)
    check(status == want, f"GET {path.replace(token, 'TOKEN')} answered {status}, expected {want}")
check(b"<canvas" in http_status("/?token=" + token)[1], "the page has no canvas")

# A second program on the same port cannot start: one line, status 2.
second = subprocess.run([os.path.join(build, "bin", "bookgrid")], env=env, capture_output=True, text=True,
                        timeout=30)
check(second.returncode == 2 and second.stderr.strip() == f"vireo: web: cannot listen on {HOST}:{port}: "
      "Address already in use", f"a second program on the port: status {second.returncode}, said {second.stderr!r}")


def Socket(origin_header, token_value):
    return wsclient.Socket(HOST, port, origin_header, token_value)


check(Socket("http://evil.example", token).status != 101, "a WebSocket from another origin was accepted")
check(Socket(origin, "0" * 32).status != 101, "a WebSocket with a wrong token was accepted")
check(Socket(origin, "").status != 101, "a WebSocket without the token was accepted")

driver = Socket(origin, token)
check(driver.status == 101, f"the page's WebSocket was refused ({driver.status})")
op, payload = driver.until(is_text("drive"))
check(op == 1, "the driving page was not told the desktop size")
op, picture = driver.until(lambda op, p: op == 2)
check(op == 2 and picture[:1] == b"\x01" and picture[9:17] == b"\x89PNG\r\n\x1a\n",
      "no picture of the desktop came as PNG")
if op == 2:
    w, h = struct.unpack(">HH", picture[5:9])
    pw, ph = struct.unpack(">II", picture[25:33])
    check((w, h) == (pw, ph) == (tree["rect"][2], height), f"the first picture is {w}x{h} (PNG {pw}x{ph})")

watcher = Socket(origin, token)
check(watcher.status == 101, "a second page could not connect")
check(watcher.until(is_text("busy"))[0] == 1, "the second page was not told another page drives")
watcher.send(f"d 1 {row_x} {row_y} 0")  # ignored: it does not drive
watcher.send(f"u 1 {row_x} {row_y} 0")

# The driver clicks a row: pictures of the change come back.
driver.send(f"m {row_x} {row_y}")
driver.send(f"d 1 {row_x} {row_y} 0")
driver.send(f"u 1 {row_x} {row_y} 0")
check(driver.until(lambda op, p: op == 2)[0] == 2, "no picture came after a click")
# A malformed message closes that connection only; the waiting page takes over.
driver.send("d 9 1 1 0")
check(driver.until(lambda op, p: False, 5)[0] == 8, "a malformed message did not close its connection")
check(program.poll() is None, "the program ended after a malformed message")
check(watcher.until(is_text("drive"))[0] == 1, "the waiting page did not take over")
# A frame that breaks the protocol (unmasked, from a client) closes it too.
watcher.raw(b"\x81\x03abc")
check(watcher.until(lambda op, p: False, 5)[0] == 8, "a broken frame did not close its connection")
check(program.poll() is None, "the program ended after a broken frame")

# A fresh page drives and ends the dialog with Esc.
last = Socket(origin, token)
check(last.until(is_text("drive"))[0] == 1, "a new page did not get to drive")
last.send("kd Escape 0 0")
last.send("ku Escape 0")
expect_end(program, "bookgrid")
if os.path.exists(f"{work}/dump.json"):
    dump = json.load(open(f"{work}/dump.json"))
    status_text = next((w["text"] for w in walk(dump) if w.get("id") == 102), "")
    check("selected" in status_text, f"the click on a row did not select it: status line {status_text!r}")
else:
    check(False, "no dump was written on exit")

if errors:
    print("FAIL:\n" + "\n".join(errors))
    sys.exit(1)
print("web_backend: token and origin guard the page and the socket; one page drives; a click selects a row")
PY
