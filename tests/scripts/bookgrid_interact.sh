#!/usr/bin/env bash
# bookgrid used as a person uses it: a click on the fourth row of column 2,
# Enter, dragging a separator (and cancelling a drag with Esc), keyboard
# resizing with Ctrl+Right, Alt+arrows between columns, scrolling one
# column; checked from dumps and a screenshot.
set -euo pipefail
export VIREO_BACKEND=headless
python3 - "$1" "$(dirname "$0")" <<'PY'
import json, os, sys, tempfile

build = sys.argv[1]
work = tempfile.mkdtemp()
sys.path.insert(0, sys.argv[2])
from scriptcheck import check, errors, png_pixel, run_program, walk  # noqa: E402

def run(lines, name):
    """Runs bookgrid with a script; the dumps it writes are read by name."""
    run_program(build, work, "bookgrid", lines, name, fatal=True)

def dumpfile(name):
    return os.path.join(work, name + ".json")

def load(name):
    tree = json.load(open(dumpfile(name)))
    dialog = next(w for w in walk(tree) if any(c.get("id") == 500 for c in w.get("children", [])))
    kids = {c["id"]: c for c in dialog["children"]}
    control = kids[500]
    lists = {c["id"]: c for c in control["children"] if c["class"] == "ListBox"}
    seps = sorted((c for c in control["children"] if c["class"] == "TabulaSep"), key=lambda s: s["rect"][0])
    return {"tree": tree, "dialog": dialog, "status": kids[102]["text"], "lists": lists, "seps": seps}

def focused(state):
    return [k for k, lb in state["lists"].items() if lb["focus"]]

def width(lb):
    return lb["rect"][2] - lb["rect"][0]


# First look, and the row height from clicks down column 2.
run([f"dump {dumpfile('start')}"], "start")
start = load("start")
l, b, r, t = start["lists"][2]["rect"]
calibrate = []
for k in range(0, 40):
    calibrate += [f"click 1 {l + 10} {t - 3 - k}", f"dump {dumpfile(f'cal{k}')}"]
run(calibrate, "calibrate")
h = next(k + 1 for k in range(40) if load(f"cal{k}")["lists"][2]["selected"] == [1])

def row_y(lb, i):
    return lb["rect"][3] - 2 - i * h - h // 2

lists = start["lists"]
sep1 = start["seps"][0]
sx, sy = (sep1["rect"][0] + sep1["rect"][2]) // 2, (sep1["rect"][1] + sep1["rect"][3]) // 2
c1x = lists[1]["rect"][0] + 10

run([
    # The fourth row of column 2, then Enter.
    f"click 1 {lists[2]['rect'][0] + 10} {row_y(lists[2], 3)}",
    f"dump {dumpfile('clicked')}",
    f"shot {os.path.join(work, 'clicked.png')}",
    "key Enter",
    f"dump {dumpfile('entered')}",
    # The separator between columns 1 and 2, 30 pixels right.
    f"down 1 {sx} {sy}",
    f"move {sx + 15} {sy + 10}",
    f"move {sx + 30} {sy + 20}",
    f"up 1 {sx + 30} {sy + 20}",
    f"dump {dumpfile('dragged')}",
    # A drag cancelled with Esc.
    f"down 1 {sx + 30} {sy}",
    f"move {sx + 60} {sy}",
    "key Esc",
    f"up 1 {sx + 60} {sy}",
    f"dump {dumpfile('cancelled')}",
    # Keyboard resizing from column 1: two steps right, then Enter.
    f"click 1 {c1x} {row_y(lists[1], 0)}",
    "key Right ctrl",
    "key Right",
    "key Right",
    "key Enter",
    f"dump {dumpfile('keyboard')}",
    # Alt+arrows between the columns, stopping at the edges.
    "key Left alt",
    f"dump {dumpfile('alt0')}",
    "key Right alt",
    f"dump {dumpfile('alt1')}",
    "key Right alt",
    "key Right alt",
    f"dump {dumpfile('alt2')}",
    "key Left alt",
    f"dump {dumpfile('alt3')}",
], "main")

s = load("clicked")
for k in (1, 2, 3):
    check(s["lists"][k]["selected"] == [3], f"column {k} selected {s['lists'][k]['selected']} after the click")
check(s["status"] == "Item 3 selected", f"status {s['status']!r} after the click")
# The selected row is highlighted in column 3 too.
desk = s["tree"]["rect"]
lb3 = s["lists"][3]
y = row_y(lb3, 3)
selected_px = png_pixel(os.path.join(work, "clicked.png"), lb3["rect"][0] + 3, desk[3] - 1 - y)
other_px = png_pixel(os.path.join(work, "clicked.png"), lb3["rect"][0] + 3, desk[3] - 1 - row_y(lb3, 1))
check(selected_px != other_px, f"row 3 of column 3 not highlighted ({selected_px:06x} vs {other_px:06x})")

check(load("entered")["status"] == "Item 3 entered", f"status {load('entered')['status']!r} after Enter")

d = load("dragged")
check(width(d["lists"][1]) == width(lists[1]) + 30, f"column 1 list {width(lists[1])} -> {width(d['lists'][1])}")
check(width(d["lists"][2]) == width(lists[2]) - 30, f"column 2 list {width(lists[2])} -> {width(d['lists'][2])}")
# List box 1 reaches from its column's left edge to past the separator by
# the scroll-bar width; the last list box ends 3 pixels short of that.
v = width(lists[1]) - (sep1["rect"][0] - lists[1]["rect"][0])  # scroll-bar width
expected = [width(d["lists"][k]) - v + (3 if k == 3 else 0) for k in (1, 2, 3)]
check(d["status"] == "Columns resized to (%d, %d, %d)" % tuple(expected),
      f"status {d['status']!r}, widths {expected}")

c = load("cancelled")
check(all(c["lists"][k]["rect"] == d["lists"][k]["rect"] for k in (1, 2, 3)), "Esc changed the columns")
check(c["status"] == d["status"], "Esc changed the status text")

kb = load("keyboard")
check(width(kb["lists"][1]) == width(d["lists"][1]) + 4, f"keyboard: column 1 {width(d['lists'][1])} -> {width(kb['lists'][1])}")
check(kb["status"].startswith("Columns resized to ("), f"keyboard status {kb['status']!r}")

for name, expect in (("alt0", [1]), ("alt1", [2]), ("alt2", [3]), ("alt3", [2])):
    check(focused(load(name)) == expect, f"{name}: focus in {focused(load(name))}, expected {expect}")

# Scrolling one column: shrink the dialog so rows are hidden, scroll column 3
# with the wheel, and all columns follow.
dl, db, dr, dtop = start["dialog"]["rect"]
run([
    f"drag 1 {(dl + dr) // 2} {dtop - 2} to {(dl + dr) // 2} {dtop - 2 - 4 * h}",
    f"dump {dumpfile('small')}",
], "shrink")
small = load("small")
l3 = small["lists"][3]["rect"]
run([
    f"drag 1 {(dl + dr) // 2} {dtop - 2} to {(dl + dr) // 2} {dtop - 2 - 4 * h}",
    f"move {l3[0] + 10} {(l3[1] + l3[3]) // 2}",
    "wheel -3",
    f"dump {dumpfile('scrolled')}",
], "scroll")
sc = load("scrolled")
tops = [sc["lists"][k]["top"] for k in (1, 2, 3)]
check(tops[2] > 0 and len(set(tops)) == 1, f"tops after scrolling column 3: {tops}")

if errors:
    print("\n".join(errors))
    sys.exit(1)
print(f"bookgrid interaction ok (row height {h})")
PY
