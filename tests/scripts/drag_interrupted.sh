#!/usr/bin/env bash
# Drags that something else breaks into, in the programs, as a person would
# do it: Esc and Alt+F4 in the middle of a fieldpick drag cancel the drag
# only (the export list stays, the dialog goes on and its Esc works again
# afterwards); keys pressed during a dragbooks drag move neither the cursor
# nor which row is carried; Shift+F10, the menu key and Alt+Space during an
# editlist drag open their menu and leave no drag behind; the drag pointer
# comes with the drag's start and goes with its end. Checked from dumps.
set -euo pipefail
export VIREO_BACKEND=headless
python3 - "$1" "$(dirname "$0")" <<'PY'
import json, os, subprocess, sys, tempfile

build = sys.argv[1]
work = os.environ.get("KEEP_WORK") or tempfile.mkdtemp()
sys.path.insert(0, sys.argv[2])
from scriptcheck import check, errors, find, row_height, run_program, walk  # noqa: E402

MOVE, NODROP = "resource:9000", "resource:9002"


def dump(name):
    return f"dump {os.path.join(work, name + '.json')}"


def load(name):
    return json.load(open(os.path.join(work, name + ".json")))


def run_until_end(program, lines, name):
    """Runs PROGRAM with LINES and one step more; answers whether the
    program ended before that step (the script player names it as not
    played and ends with status 2)."""
    script = os.path.join(work, f"{program}-{name}.vs")
    with open(script, "w") as f:
        f.write("\n".join(lines + [dump(name + "-went-on")]) + "\n")
    env = dict(os.environ, VIREO_SCRIPT=script)
    result = subprocess.run([os.path.join(build, "bin", program)], env=env, capture_output=True, text=True,
                            timeout=120)
    ended = result.returncode == 2 and f"script:{len(lines) + 1}: not played" in result.stderr
    check(ended or result.returncode == 0, f"{program} {name}: status {result.returncode}: {result.stderr}")
    return ended


# --- fieldpick: Esc and Alt+F4 during a drag ---------------------------
run_program(build, work, "fieldpick", [dump("fp-start")], "start")
start = load("fp-start")
fr = find(start, "ListBox", 103)["rect"]
fcy = fr[3] - fr[1]
h = row_height(build, work, "fieldpick", "103", fr)


def field(i):
    return f"103 20 {fcy - 2 - i * h - h // 2}"


def export_drop(i):
    return [f"down 2 {field(i)}", f"move 103 20 {fcy - 2 - i * h - h // 2 - 2 * h}", "move 106 20 40",
            "up 2 106 20 40"]


two = export_drop(0) + export_drop(1)
begun = [f"down 2 {field(4)}", f"move 103 20 {fcy - 2 - 4 * h - h // 2 - 2 * h}", "move 106 20 30"]
for key in ("Esc", "F4 alt"):
    name = "esc" if key == "Esc" else "altf4"
    # The drag is cancelled and the program goes on: the dump after the key
    # is written, the release drops nothing.
    ended = run_until_end("fieldpick", two + begun + [f"key {key}", dump(f"fp-{name}"), "up 2 106 20 30",
                                                      dump(f"fp-{name}-released")], name)
    check(not ended, f"fieldpick: {key} during a drag ended the program")
    if os.path.exists(os.path.join(work, f"fp-{name}-released.json")):
        after = load(f"fp-{name}-released")
        export = find(after, "ListBox", 106)
        check(export["items"] == ["Last name", "First name"] or export["items"] == ["First name", "Last name"],
              f"fieldpick: {key} during a drag: export list {export['items']}")
        check(after["pointer"] == "arrow", f"fieldpick: {key}: pointer {after['pointer']}")
    # Once the drag is over, the dialog's own key works again: it ends.
    ended = run_until_end("fieldpick", two + begun + [f"key {key}", "up 2 106 20 30", f"key {key}"],
                          name + "-then")
    check(ended, f"fieldpick: {key} after a cancelled drag did not end the dialog")

# --- dragbooks: keys during a drag --------------------------------------
run_program(build, work, "dragbooks", [dump("db-start")], "start")
db = load("db-start")
control = find(db, "TabulaCls", 500)
lists = {c["id"]: c for c in control["children"] if c["class"] == "ListBox"}
rows = lists[1]["items"]
rect = lists[1]["rect"]
cy = rect[3] - rect[1]
dh = row_height(build, work, "dragbooks", "500/1", rect)


def row(i, part=None):
    top = cy - 2 - i * dh
    return f"500/1 20 {top - dh // 4 - 1 if part == 'upper' else top - dh // 2}"


def carry(keys):
    """Row 0 picked up, KEYS pressed, released in the gap above row 3."""
    x, y = row(0).split()[1:]
    return ([f"down 2 {row(0)}", f"move 500/1 {x} {int(y) - dh}"] + [f"key {k}" for k in keys] +
            [f"move {row(3, 'upper')}", f"up 2 {row(3, 'upper')}"])


order = [1, 2, 0] + list(range(3, 9))
for keys in (["End"], ["Down", "Down"], ["Home", "Space", "Up", "PageDown"]):
    name = "db-" + "-".join(k.lower() for k in keys)
    run_program(build, work, "dragbooks", carry(keys) + [dump(name)], name)
    d = load(name)
    items = {c["id"]: c for c in find(d, "TabulaCls", 500)["children"] if c["class"] == "ListBox"}
    check(items[1]["items"] == [rows[i] for i in order], f"dragbooks, {keys} during the drag: {items[1]['items'][:4]}")
    check(all(items[k]["selected"] == [2] for k in (1, 2, 3)), f"dragbooks, {keys}: selection")
    check(find(d, "Static", 102)["text"] == "Item 2 selected", f"dragbooks, {keys}: {find(d, 'Static', 102)['text']!r}")
    check([700, 50] not in d["beeps"], f"dragbooks, {keys}: the own-place tone")

# The pointer with the drag's start and end, without a further movement.
x, y = row(1).split()[1:]
run_program(build, work, "dragbooks", [f"down 2 {row(1)}", f"move 500/1 {x} {int(y) - dh}", dump("db-begun"),
                                       f"up 2 500/1 {x} {int(y) - dh}", dump("db-ended")], "pointer")
check(load("db-begun")["pointer"] == MOVE, f"dragbooks: pointer as the drag begins {load('db-begun')['pointer']}")
check(load("db-ended")["pointer"] == "arrow", f"dragbooks: pointer after the drop {load('db-ended')['pointer']}")
frame = find(db, "Frame", 100)["rect"]
title = f"{(frame[0] + frame[2]) // 2} {frame[3] - 6}"
run_program(build, work, "dragbooks", [f"down 2 {row(1)}", f"move 500/1 {x} {int(y) - dh}", f"move {title}",
                                       dump("db-title"), f"up 2 {title}", dump("db-title-up")], "title")
check(load("db-title")["pointer"] == NODROP, f"dragbooks: over the title bar {load('db-title')['pointer']}")
check(load("db-title-up")["pointer"] == "arrow", f"dragbooks: released on the title bar {load('db-title-up')['pointer']}")

# --- editlist: menus during a drag -------------------------------------
run_program(build, work, "editlist", [dump("el-start")], "start")
el = load("el-start")
er = find(el, "ListBox", 101)["rect"]
ecy = er[3] - er[1]
eh = row_height(build, work, "editlist", "101", er)
ITEMS = [f"Listbox item {i}" for i in range(16)]


def erow(i, part=None):
    top = ecy - 2 - i * eh
    return f"101 20 {top - eh // 4 - 1 if part == 'upper' else top - eh // 2}"


ex, ey = erow(1).split()[1:]
for key, menu_class, menu_id in (("F10 shift", "Menu", None), ("Menu", "Menu", None), ("Space alt", "Menu", None)):
    name = "el-" + key.replace(" ", "-").lower()
    run_program(build, work, "editlist",
                [f"click 1 {erow(0)}", f"down 2 {erow(1)}", f"move 101 {ex} {int(ey) - 2 * eh}", f"key {key}",
                 dump(name + "-menu"), "key Esc", dump(name + "-closed"), f"up 2 {erow(4, 'upper')}",
                 dump(name + "-released"), f"drag 2 {erow(1)} to {erow(4, 'upper')}", dump(name + "-again")], name)
    menu = [w for w in walk(load(name + "-menu")) if w.get("class") == menu_class and w.get("visible")]
    check(menu, f"editlist: {key} during a drag opened no menu")
    closed = load(name + "-closed")
    check(closed["pointer"] == "arrow", f"editlist: {key}: the drag pointer stayed after the menu ({closed['pointer']})")
    released = find(load(name + "-released"), "ListBox", 101)
    check(released["items"] == ITEMS, f"editlist: {key}: a release after the menu moved rows {released['items'][:5]}")
    again = find(load(name + "-again"), "ListBox", 101)
    check(again["items"] == ITEMS[:1] + ITEMS[2:4] + ITEMS[1:2] + ITEMS[4:],
          f"editlist: {key}: the next drag {again['items'][:5]}")

if errors:
    print("\n".join(errors))
    sys.exit(1)
print("drag_interrupted ok")
PY
