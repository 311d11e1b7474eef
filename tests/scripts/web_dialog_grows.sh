#!/usr/bin/env bash
# The browser page follows a dialog larger than the desktop: editlist on
# the web backend with no desktop size asked for fits its desktop to the
# main dialog (16 pixels around it), and the page is told that size; the
# item dialog (Edit from the pop-up menu) is wider, so the desktop grows to
# frame it and the page is told the new size with a whole picture of it;
# once the item dialog is gone the desktop takes its first size again.
# A plain WebSocket client on 127.0.0.1 stands for the page.
set -euo pipefail
python3 - "$1" "$(dirname "$0")" <<'PY'
import json, os, sys, tempfile

build = sys.argv[1]
sys.path.insert(0, sys.argv[2])
from scriptcheck import check, errors, expect_end, find, run_program  # noqa: E402
import wsclient  # noqa: E402
from wsclient import is_text  # noqa: E402

HOST = "127.0.0.1"
work = tempfile.mkdtemp()

# The two dialogs' sizes, from a headless run on a large desktop.
run_program(build, work, "editlist", ["key Down", "key F10 shift", "key e", f"dump {work}/layout.json"], "layout",
            fatal=True)
layout = json.load(open(f"{work}/layout.json"))
sizes = {}
for wid in (100, 200):
    l, b, r, t = find(layout, "Frame", wid)["rect"]
    sizes[wid] = (r - l, t - b)
first = (sizes[100][0] + 32, sizes[100][1] + 32)
grown = (sizes[200][0] + 32, max(sizes[100][1], sizes[200][1]) + 32)
check(grown[0] > first[0], f"the item dialog {sizes[200]} is not wider than the main dialog {sizes[100]}")

program, port, token = wsclient.start_program(build, "editlist", {"VIREO_DESKTOP": None})
page = wsclient.Socket(HOST, port, f"http://{HOST}:{port}", token)


def next_size():
    op, payload = page.until(is_text("drive"))
    if op != 1:
        return None
    message = json.loads(payload)
    return message["w"], message["h"]


check(next_size() == first, f"the page was not told the fitted size {first}")
for message in ("kd ArrowDown 0 0", "ku ArrowDown 0", "kd F10 1 0", "ku F10 1", "cd 101 0 0", "cu 101 0"):
    page.send(message)
size = next_size()
check(size == grown, f"with the item dialog open the page was told {size}, expected {grown}")
check(page.until(lambda op, p: op == 2)[0] == 2, "no picture came of the grown desktop")
for message in ("kd Escape 0 0", "ku Escape 0"):
    page.send(message)
size = next_size()
check(size == first, f"after the item dialog the page was told {size}, expected {first} again")
for message in ("kd Escape 0 0", "ku Escape 0"):
    page.send(message)
expect_end(program, "editlist")

if errors:
    print("FAIL:\n" + "\n".join(errors))
    sys.exit(1)
print(f"web_dialog_grows: the page's desktop went from {first} to {grown} for the item dialog and back")
PY
