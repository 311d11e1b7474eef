#!/usr/bin/env bash
# icongrid as it starts: seven pictures in cyan cells of column 1 beside
# their descriptions; a selected row is highlighted over its picture; OK
# ends it with status 0.
set -euo pipefail
export VIREO_BACKEND=headless
python3 - "$1" "$(dirname "$0")" <<'PY'
import json, os, sys, tempfile

build = sys.argv[1]
work = tempfile.mkdtemp()
sys.path.insert(0, sys.argv[2])
from scriptcheck import check, errors, png_pixel, run_program, walk  # noqa: E402


def run(lines, name):
    run_program(build, work, "icongrid", lines, name)

def load(name):
    tree = json.load(open(f"{work}/{name}.json"))
    dialog = next(w for w in walk(tree) if any(c.get("id") == 500 for c in w.get("children", [])))
    kids = {c["id"]: c for c in dialog["children"]}
    lists = {c["id"]: c for c in kids[500]["children"] if c["class"] == "ListBox"}
    return tree, dialog, kids, lists

# The dialog shows whole rows only: maximised, it has room for several.
run([f"dump {work}/first.json"], "first")
tree, dialog, kids, lists = load("first")
maximise = f"click 1 {dialog['rect'][2] - 8} {dialog['rect'][3] - 8}"
run([maximise, f"dump {work}/start.json", f"shot {work}/start.png"], "start")
tree, dialog, kids, lists = load("start")
check(dialog["text"] == "Tabula Sample #2", f"title {dialog['text']!r}")
check(lists[1]["items"] == [""] * 7, f"column 1 texts {lists[1]['items']}")
check(lists[2]["items"][0] == "System clock setting", f"row 1 {lists[2]['items'][0]!r}")
check(len(set(lists[1]["handles"])) == 7 and 0 not in lists[1]["handles"], f"handles {lists[1]['handles']}")
check(all(h == 0 for h in lists[2]["handles"]), "column 2 holds handles")

desk_top = tree["rect"][3]
def pixel(png, x, y):
    return png_pixel(png, x, desk_top - 1 - y)
l, b, r, t = lists[1]["rect"]
# Rows are at least 44 pixels high: the first cell spans t-2 down to t-2-43.
start = f"{work}/start.png"
cyan_cells = 0
for row in range(3):
    top = t - 2 - row * 44
    cell = [pixel(start, x, y) for x in range(l + 2, l + 8) for y in range(top - 40, top - 4)]
    if cell.count(0x00FFFF) > len(cell) // 2:
        cyan_cells += 1
check(cyan_cells == 3, f"{cyan_cells} of the first 3 cells are cyan")
check(dialog["rect"][3] - dialog["rect"][1] > 400, "dialog not maximised")
# The first picture has colours of its own (not the cell's cyan only).
middle = [pixel(start, x, t - 2 - 22) for x in range(l + 5, r - 25)]
check(len(set(middle)) >= 3, f"no picture in row 1: {sorted(set(middle))}")

# Select row 2 by a click on its description: its cell is highlighted over the picture.
l2, b2, r2, t2 = lists[2]["rect"]
run([maximise, f"click 1 {l2 + 20} {t2 - 2 - 44 - 22}", f"dump {work}/selected.json", f"shot {work}/selected.png"],
    "select")
_, _, kids_s, lists_s = load("selected")
check(all(lists_s[k]["selected"] == [1] for k in (1, 2)), "row 2 not selected in both columns")
check(kids_s[102]["text"] == "Item 1 selected", f"status {kids_s[102]['text']!r}")
sel = f"{work}/selected.png"
before = [pixel(start, x, t - 2 - 44 - 2) for x in range(l + 2, l + 8)]
after = [pixel(sel, x, t - 2 - 44 - 2) for x in range(l + 2, l + 8)]
check(before != after, "selected row's picture cell not highlighted")
unchanged = [pixel(sel, x, t - 2 - 22) for x in range(l + 5, r - 25)]
check(unchanged == middle, "row 1 changed when row 2 was selected")
if errors:
    print("\n".join(errors))
    sys.exit(1)
print("icongrid ok")
PY
