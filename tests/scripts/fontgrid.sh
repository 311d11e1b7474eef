#!/usr/bin/env bash
# fontgrid as it starts: a yellow title strip with black titles, pale cyan
# lists, no separators and a one-pixel gap with a dividing line, columns
# 3:1, no status text; OK ends it with status 0.
set -euo pipefail
export VIREO_BACKEND=headless
python3 - "$1" "$(dirname "$0")" <<'PY'
import json, os, sys, tempfile

build = sys.argv[1]
work = tempfile.mkdtemp()
sys.path.insert(0, sys.argv[2])
from scriptcheck import check, errors, png_pixel, run_program, walk  # noqa: E402


run_program(build, work, "fontgrid", [f"dump {work}/start.json", f"shot {work}/start.png", "click 1 1 5 5"], "start")
tree = json.load(open(f"{work}/start.json"))
dialog = next(w for w in walk(tree) if any(c.get("id") == 500 for c in w.get("children", [])))
kids = {c["id"]: c for c in dialog["children"]}
check(102 not in kids, "fontgrid has a status text")
control = kids[500]
lists = {c["id"]: c for c in control["children"] if c["class"] == "ListBox"}
check(not any(c["class"] == "TabulaSep" for c in control["children"]), "fontgrid has separators")
check(sorted(lists) == [1, 2], f"list ids {sorted(lists)}")
check(lists[1]["items"][2] == "Utilites" and lists[2]["items"][2] == "No", "row 3 out of place")
check(all(len(lb["items"]) == 9 for lb in lists.values()), "not nine rows")

w1 = lists[2]["rect"][0] - lists[1]["rect"][0] - 1
# List box 1 is (w1 + V + 1) wide, reaching across the gap under column 2;
# list box 2, the last, (w2 + V - 3).
w2 = w1 - ((lists[1]["rect"][2] - lists[1]["rect"][0]) - (lists[2]["rect"][2] - lists[2]["rect"][0])) + 4
# The weights 3, 1 are fitted first to the creation width of 100 pixels,
# then scaled to the real width: only the rounding of those two fits
# separates the widths from 3:1.
V = max(c["rect"][2] - c["rect"][0] for lb in lists.values() for c in lb["children"]
        if c["class"] == "ScrollBar" and c["rect"][3] - c["rect"][1] > c["rect"][2] - c["rect"][0])
def fit(weights, space):
    factor = space * 1000 // sum(weights)
    out = [factor * x // 1000 for x in weights]
    out[-1] = space - sum(out[:-1])
    return out
cx = control["rect"][2] - control["rect"][0]
expected = fit(fit([3, 1], 100 - V - 1 - 1), cx - V - 1 - 1)
check([w1, w2] == expected, f"column widths {w1}, {w2}, expected {expected}")
check(abs(w1 - 3 * w2) <= 3 * 8, f"column widths {w1}, {w2} far from 3:1")

desk_top = tree["rect"][3]
png = f"{work}/start.png"
def pixel(x, y):
    return png_pixel(png, x, desk_top - 1 - y)
cl, cb, cr, ct = control["rect"]
strip_bottom = lists[1]["rect"][3]
strip_y = (strip_bottom + ct) // 2
strip = [pixel(x, strip_y) for x in range(cl + 2, cr - 2)]
check(strip.count(0xFFFF00) > len(strip) // 2, "title strip not yellow")
title_pixels = [pixel(x, y) for x in range(lists[1]["rect"][0] + 1, lists[2]["rect"][0] - 1)
                for y in range(strip_bottom + 1, ct - 1)]
check(0x000000 in title_pixels, "no black title text over column 1")
# The dividing line at the left edge of column 2's list box, through the strip.
check(pixel(lists[2]["rect"][0], strip_y) != 0xFFFF00, "no dividing line in the strip")
# Pale cyan lists: the most common colour in column 2's list box.
l2 = lists[2]["rect"]
body = [pixel(x, y) for x in range(l2[0] + 2, l2[2] - 30, 3) for y in range(l2[1] + 2, l2[3] - 2, 3)]
check(max(set(body), key=body.count) == 0x80FFFF, f"column 2 not pale cyan: {max(set(body), key=body.count):06x}")

# Left and Right in a column without a horizontal scroll bar are the
# column's keys: the focus stays in the list, it does not jump to OK.
run_program(build, work, "fontgrid", ["key Right", "key Right", "key Left", f"dump {work}/arrows.json"], "arrows")
focused = [w for w in walk(json.load(open(f"{work}/arrows.json"))) if w.get("focus")]
check([(w["class"], w["id"]) for w in focused] == [("ListBox", 1)], f"focus after the arrows: {focused}")
if errors:
    print("\n".join(errors))
    sys.exit(1)
print("fontgrid ok")
PY
