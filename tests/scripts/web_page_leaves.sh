#!/usr/bin/env bash
# A page that goes away in the middle of a drag on the web backend:
# dragbooks serving, the driving page presses button 2 on row 1, drags it
# between rows 3 and 4 and is closed with the button still held. The
# button is released for it where its pointer was, as a display that loses
# its pointer releases what was held: the drag ends there (row 1 moves to
# index 3, as a release there moves it), and the page waiting takes over
# with no drag running: its click on row 2 selects row 2, and the pointer
# is the arrow again. Everything talks to 127.0.0.1 only.
set -euo pipefail
python3 - "$1" "$(dirname "$0")" <<'PY'
import json, os, sys, tempfile, time

build = sys.argv[1]
sys.path.insert(0, sys.argv[2])
from scriptcheck import check, errors, expect_end, find, row_height, run_program  # noqa: E402
import wsclient  # noqa: E402
from wsclient import is_text  # noqa: E402

HOST = "127.0.0.1"
work = tempfile.mkdtemp()

# The rows of column 1 and where they are, from a headless run.
run_program(build, work, "dragbooks", [f"dump {work}/start.json"], "start", fatal=True)
start = json.load(open(f"{work}/start.json"))
height = start["rect"][3]
column = next(c for c in find(start, "TabulaCls", 500)["children"] if c["class"] == "ListBox" and c["id"] == 1)
rect = column["rect"]
h = row_height(build, work, "dragbooks", "500/1", rect)
x = rect[0] + 20


def canvas_y(i, part=None):
    """Canvas y (down from the top) of row i's middle, or a pixel into its
    upper half."""
    top = rect[3] - 2 - i * h
    y = top - h // 4 - 1 if part == "upper" else top - h // 2
    return height - 1 - y


program, port, token = wsclient.start_program(build, "dragbooks", {"VIREO_DUMP_ON_EXIT": f"{work}/dump.json"})
origin = f"http://{HOST}:{port}"
a = wsclient.Socket(HOST, port, origin, token)
check(a.until(is_text("drive"))[0] == 1, "the first page does not drive")
b = wsclient.Socket(HOST, port, origin, token)
check(b.until(is_text("busy"))[0] == 1, "the second page was not told to wait")

# Button 2 down on row 1, moved past the drag threshold and between rows 3
# and 4: the drag pointer comes.
y1 = canvas_y(1)
for message in (f"m {x} {y1}", f"d 2 {x} {y1} 0", f"m {x} {y1 + h}", f"m {x} {y1 + h + 1}",
                f"m {x} {canvas_y(4, 'upper')}"):
    a.send(message)
op, pointer = a.until(lambda op, p: op == 1 and json.loads(p).get("t") == "pointer" and "url" in json.loads(p))
check(op == 1, "no drag pointer came while button 2 dragged row 1")
a.close()  # gone, button 2 still held

check(b.until(is_text("drive"))[0] == 1, "the waiting page did not take over")
y2 = canvas_y(2)
for message in (f"m {x} {y2}", f"d 1 {x} {y2} 0", f"u 1 {x} {y2} 0"):
    b.send(message)
time.sleep(0.5)
for message in ("kd Escape 0 0", "ku Escape 0"):
    b.send(message)
expect_end(program, "dragbooks")

if os.path.exists(f"{work}/dump.json"):
    dump = json.load(open(f"{work}/dump.json"))
    rows = column["items"]
    moved = rows[:1] + rows[2:4] + rows[1:2] + rows[4:]
    after = next(c for c in find(dump, "TabulaCls", 500)["children"] if c["class"] == "ListBox" and c["id"] == 1)
    check(after["items"] == moved, f"row 1 was not dropped between rows 3 and 4: {after['items'][:5]}")
    status = find(dump, "Static", 102)["text"]
    check(status == "Item 2 selected", f"the next page's click on row 2: status line {status!r}")
    check(dump["pointer"] == "arrow", f"the pointer is {dump['pointer']!r} after the drag ended")
else:
    check(False, "no dump was written on exit")

if errors:
    print("FAIL:\n" + "\n".join(errors))
    sys.exit(1)
print("web_page_leaves: a page gone mid-drag lets go of button 2 and the next page finds no drag running")
PY
