#!/usr/bin/env bash
# bookgrid as a new user starts it: nine rows over three columns in the
# proportion 2:1:1, OK and the status text in place; resizing, maximising
# and restoring lay the control out again; OK ends it with status 0.
set -euo pipefail
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export VIREO_BACKEND=headless

cat > "$work/start.vs" <<SCRIPT
dump $work/start.json
shot $work/start.png
SCRIPT
VIREO_SCRIPT="$work/start.vs" "$build/bin/bookgrid"

# Positions for the second run from the first dump: the right sizing
# border and the maximise button of the dialog.
read -r bx by mx my < <(python3 - "$work/start.json" <<'PY'
import json, sys
tree = json.load(open(sys.argv[1]))
def walk(w):
    yield w
    for c in w.get("children", []):
        yield from walk(c)
dialog = next(w for w in walk(tree) if any(c.get("id") == 500 for c in w.get("children", [])))
l, b, r, t = dialog["rect"]
print(r - 2, (b + t) // 2, r - 8, t - 8)
PY
)

cat > "$work/resize.vs" <<SCRIPT
drag 1 $bx $by to $((bx + 120)) $((by - 40))
dump $work/resized.json
click 1 $((mx + 120)) $my
dump $work/maximised.json
shot $work/maximised.png
SCRIPT
status=0
VIREO_SCRIPT="$work/resize.vs" "$build/bin/bookgrid" || status=$?
[ "$status" -eq 0 ] || { echo "bookgrid ended with status $status"; exit 1; }

# The restore: maximise button of the maximised dialog, then OK.
read -r rx ry < <(python3 - "$work/maximised.json" <<'PY'
import json, sys
tree = json.load(open(sys.argv[1]))
def walk(w):
    yield w
    for c in w.get("children", []):
        yield from walk(c)
dialog = next(w for w in walk(tree) if any(c.get("id") == 500 for c in w.get("children", [])))
l, b, r, t = dialog["rect"]
print(r - 8, t - 8)
PY
)
cat > "$work/restore.vs" <<SCRIPT
drag 1 $bx $by to $((bx + 120)) $((by - 40))
click 1 $((mx + 120)) $my
click 1 $rx $ry
dump $work/restored.json
click 1 1 5 5
SCRIPT
status=0
VIREO_SCRIPT="$work/restore.vs" "$build/bin/bookgrid" || status=$?
[ "$status" -eq 0 ] || { echo "bookgrid ended with status $status after OK"; exit 1; }

python3 - "$work" <<'PY'
import json, sys
work = sys.argv[1]
def walk(w):
    yield w
    for c in w.get("children", []):
        yield from walk(c)
def load(name):
    tree = json.load(open(f"{work}/{name}.json"))
    dialog = next(w for w in walk(tree) if any(c.get("id") == 500 for c in w.get("children", [])))
    return tree, dialog
errors = []
def check(ok, what):
    if not ok:
        errors.append(what)

def layout(name):
    tree, dialog = load(name)
    kids = {c["id"]: c for c in dialog["children"]}
    control, ok = kids[500], kids[1]
    dl, db, dr, dt = dialog["rect"]
    cl, cb, cr, ct = control["rect"]
    ol, ob, orr, ot = ok["rect"]
    margin = ol - dl
    check(control["class"] == "TabulaCls", f"{name}: control class {control['class']}")
    check(cl - dl == margin and dr - cr == margin, f"{name}: control margins {cl - dl}, {dr - cr} vs {margin}")
    check(cb == ot + 5, f"{name}: control bottom {cb} vs OK top {ot} + 5")
    return tree, dialog, kids

tree, dialog, kids = layout("start")
check(dialog["visible"], "dialog not visible")
check(kids[1]["text"] == "~OK", f"OK text {kids[1]['text']!r}")
check(102 in kids and kids[102]["text"] == "", "status text missing or not empty")
control = kids[500]
lists = {c["id"]: c for c in control["children"] if c["class"] == "ListBox"}
seps = [c for c in control["children"] if c["class"] == "TabulaSep"]
frames = [c for c in control["children"] if c["class"] == "TabulaFrm"]
check(sorted(lists) == [1, 2, 3], f"list ids {sorted(lists)}")
check(len(seps) == 2 and len(frames) == 1, f"{len(seps)} separators, {len(frames)} frames")
for k, lb in lists.items():
    check(len(lb.get("items", [])) == 9, f"column {k} has {len(lb.get('items', []))} items")
check(lists[1]["items"][0] == "Practical C++ Design", f"row 1 title {lists[1]['items'][0]!r}")
check(lists[2]["items"][7] == "", "row 8 authors not empty")
check(lists[3]["items"][7] == "Lakeside Books", "row 8 publisher out of its column")
row5 = "!".join(lists[k]["items"][4] for k in (1, 2, 3))
check(len(row5) == 82, f"row 5 is {len(row5)} characters")
# List boxes 1 and 2 are (width_k + V) wide, reaching under the next
# column; the last one (width_3 + V - 3), ending short of the right edge.
w = {k: lb["rect"][2] - lb["rect"][0] for k, lb in lists.items()}
seps_sorted = sorted(s["rect"][0] for s in seps)
width1 = seps_sorted[0] - lists[1]["rect"][0]
width2 = seps_sorted[1] - lists[2]["rect"][0]
width3 = width2 + (w[3] - w[2]) + 3
# The weights 2, 1, 1 are fitted first to the control's creation width of
# 100 pixels and then scaled to its real width; the rounding of those two
# proportional fits (truncating, the last column taking the rest) is all
# that separates the widths from 2:1:1.
V = max(c["rect"][2] - c["rect"][0] for lb in lists.values() for c in lb["children"]
        if c["class"] == "ScrollBar" and c["rect"][3] - c["rect"][1] > c["rect"][2] - c["rect"][0])
S = seps[0]["rect"][2] - seps[0]["rect"][0]
def fit(weights, space):
    factor = space * 1000 // sum(weights)
    out, used = [], 0
    for x in weights:
        x = factor * x // 1000
        if used + x > space:
            x = space - used
        used += x
        out.append(x)
    out[-1] = space - sum(out[:-1])
    return out
cx = control["rect"][2] - control["rect"][0]
expected = fit(fit([2, 1, 1], 100 - V - 2 * S - 1), cx - V - 2 * S - 1)
check([width1, width2, width3] == expected, f"widths {[width1, width2, width3]}, expected {expected}")
check(abs(width1 - 2 * width2) <= 16 and abs(width3 - width2) <= 20, f"widths {width1}, {width2}, {width3} far from 2:1:1")

_, d1, k1 = layout("resized")
check(d1["rect"][2] - d1["rect"][0] == dialog["rect"][2] - dialog["rect"][0] + 120, "dialog not resized")
_, d2, k2 = layout("maximised")
desk = tree["rect"]
check(d2["rect"][2] - d2["rect"][0] >= desk[2] - desk[0], f"dialog not maximised: {d2['rect']}")
_, d3, k3 = layout("restored")
check(d3["rect"] == d1["rect"], f"restored {d3['rect']} vs {d1['rect']}")
for name, kids_ in (("resized", k1), ("maximised", k2), ("restored", k3)):
    st = kids_[102]["rect"]
    d = {"resized": d1, "maximised": d2, "restored": d3}[name]["rect"]
    check(st[2] < d[2], f"{name}: status text reaches past the dialog")
if errors:
    print("\n".join(errors))
    sys.exit(1)
print("bookgrid layout ok")
PY
