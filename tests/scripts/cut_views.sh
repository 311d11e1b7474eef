#!/usr/bin/env bash
# What the programs show where their lists and lines run out of room: an
# empty list with the focus shows the focus mark where the first row would
# be (fieldpick's export list after Tab, editlist with every row deleted);
# icongrid's 44-pixel rows show the partly visible row under the last whole
# one instead of a blank band; fieldpick's sample line, when its values do
# not fit, ends its last visible line with an ellipsis. Checked from dumps
# and screenshots.
set -euo pipefail
export VIREO_BACKEND=headless
python3 - "$1" "$(dirname "$0")" <<'PY'
import json, os, sys, tempfile

build = sys.argv[1]
work = os.environ.get("KEEP_WORK") or tempfile.mkdtemp()
sys.path.insert(0, sys.argv[2])
from scriptcheck import check, errors, find, png_pixel, row_height, run_program, walk  # noqa: E402


def dump(name):
    return f"dump {os.path.join(work, name + '.json')}"


def shot(name):
    return f"shot {os.path.join(work, name + '.png')}"


def load(name):
    return json.load(open(os.path.join(work, name + ".json")))


def pixel(name, tree, x, y):
    return png_pixel(os.path.join(work, name + ".png"), x, tree["rect"][3] - 1 - y)


def focus_mark(name, tree, rect, h):
    """Pixels of the first row's left edge (x = 1 in the list) that are
    not the list's white: a dotted focus mark changes every other one."""
    return sum(pixel(name, tree, rect[0] + 1, rect[3] - 2 - k) != 0xFFFFFF for k in range(1, h - 1))


# --- the focus mark of an empty list ------------------------------------
run_program(build, work, "fieldpick", [dump("fp-start"), "key Tab", "key Tab", dump("fp-tab"), shot("fp-tab")],
            "tab")
tab = load("fp-tab")
export = find(tab, "ListBox", 106)
fr = find(tab, "ListBox", 103)["rect"]
h = row_height(build, work, "fieldpick", "103", fr)
check(export["focus"] and export["items"] == [], f"fieldpick: Tab twice does not focus the empty export list")
marked = focus_mark("fp-tab", tab, export["rect"], h)
check(marked >= h // 2 - 2, f"fieldpick: the empty export list with the focus shows no focus mark ({marked})")

run_program(build, work, "editlist", [dump("el-start")], "start")
er = find(load("el-start"), "ListBox", 101)["rect"]
eh = row_height(build, work, "editlist", "101", er)
steps = [f"click 1 101 20 {er[3] - er[1] - 2 - eh // 2}"]
for _ in range(16):
    steps += ["key Menu", "key d"]
run_program(build, work, "editlist", steps + [dump("el-empty"), shot("el-empty")], "empty")
empty = load("el-empty")
lst = find(empty, "ListBox", 101)
check(lst["items"] == [] and lst["focus"], f"editlist: rows left {lst['items']}, focus {lst['focus']}")
marked = focus_mark("el-empty", empty, lst["rect"], eh)
check(marked >= eh // 2 - 2, f"editlist: the emptied list with the focus shows no focus mark ({marked})")

# --- icongrid's partly visible row ---------------------------------------
run_program(build, work, "icongrid", [dump("ig"), shot("ig")], "start")
ig = load("ig")
control = find(ig, "TabulaCls", 500)
icons = next(c for c in control["children"] if c["class"] == "ListBox" and c["id"] == 1)
l, b, r, t = icons["rect"]
hs = 0
for c in walk(icons):
    if c.get("class") == "ScrollBar" and c["rect"][2] - c["rect"][0] > c["rect"][3] - c["rect"][1]:
        hs = c["rect"][3] - c["rect"][1]
whole = (t - b - 2 - hs) // 44
check((t - b - 2 - hs) % 44 > 2, f"icongrid: its rows fit the column whole ({t - b - hs}), nothing to see")
# Just above the bottom border (or the horizontal scroll bar): the next
# row's cyan cell, where a blank band used to end the list.
below = pixel("ig", ig, l + 4, b + hs + 2)
check(below == 0x00FFFF, f"icongrid: under the {whole} whole rows the column shows {below:06x}, not the next row")

# --- fieldpick's cut sample line ------------------------------------------
fcy = fr[3] - fr[1]


def field(i):
    return f"103 20 {fcy - 2 - i * h - h // 2}"


drops = []
for i in list(range(8)) * 3:
    y = fcy - 2 - i * h - h // 2
    drops += [f"down 2 {field(i)}", f"move 103 20 {y - 2 * h if y - 2 * h > 5 else y + 2 * h}", "move 106 20 40",
              "up 2 106 20 40"]
run_program(build, work, "fieldpick", drops + [dump("fp-long"), shot("fp-long")], "long")
long = load("fp-long")
sample = find(long, "Static", 109)
check(len(sample["text"]) > 150, f"fieldpick: a sample line of {len(sample['text'])} characters")
sl, sb, sr, st = sample["rect"]
ink = lambda x, y: pixel("fp-long", long, x, y) != 0xFFFF00
# The box holds two lines of the sample's font: the lower half is the last.
line = [y for y in range(sb, (sb + st) // 2) if any(ink(x, y) for x in range(sl, sr))]
check(line, "fieldpick: the last line of a long sample is empty")
if line:
    columns = [x for x in range(sl, sr) if any(ink(x, y) for y in line)]
    runs = []
    for x in columns:
        if runs and x == runs[-1][-1] + 1:
            runs[-1].append(x)
        else:
            runs.append([x])
    # An ellipsis at the end: three dots, each a few pixels high at the
    # same height, where a letter would reach higher.
    tail = runs[-3:]
    heights = [sorted({y for x in run for y in line if ink(x, y)}) for run in tail]
    check(len(tail) == 3 and all(len(hs_) <= 3 for hs_ in heights) and len({tuple(hs_) for hs_ in heights}) == 1,
          f"fieldpick: the last visible line of a long sample does not end in an ellipsis ({heights})")

if errors:
    print("\n".join(errors))
    sys.exit(1)
print("cut_views ok")
PY
