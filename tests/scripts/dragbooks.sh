#!/usr/bin/env bash
# dragbooks used as a person uses it: row 1 dragged with button 2 between
# rows 3 and 4 moves with all its columns and the status line reports its
# new index; a release on its own place beeps; a release outside the
# control drops nothing; the drag pointer over the control and outside it,
# and drawn into a screenshot taken mid-drag.
set -euo pipefail
python3 - "$1" "$(dirname "$0")" <<'PY'
import json, os, sys, tempfile

build = sys.argv[1]
work = os.environ.get("KEEP_WORK") or tempfile.mkdtemp()
sys.path.insert(0, sys.argv[2])
from scriptcheck import check, errors, find, png_pixel, row_height, run_program, walk  # noqa: E402



def run(name, lines):
    run_program(build, work, "dragbooks", lines, name)


def dump(name):
    return f"dump {os.path.join(work, name + '.json')}"


def load(name):
    tree = json.load(open(os.path.join(work, name + ".json")))
    control = find(tree, "TabulaCls", 500)
    lists = {c["id"]: c for c in control["children"] if c["class"] == "ListBox"}
    return {"tree": tree, "lists": lists, "status": find(tree, "Static", 102)["text"], "pointer": tree["pointer"],
            "beeps": tree["beeps"]}


run("start", [dump("start")])
start = load("start")
check(find(start["tree"], "Frame", 100)["text"] == "Tabula Multi-Column Drag/Drop List Box", "dialog title")
rows = [start["lists"][k]["items"] for k in (1, 2, 3)]
check(len(rows[0]) == 9 and rows[1][7] == "", f"columns at start {rows}")
rect = start["lists"][1]["rect"]
cy = rect[3] - rect[1]
h = row_height(build, work, "dragbooks", "500/1", rect)


def row(i, column=1, part=None):
    top = cy - 2 - i * h
    y = {"upper": top - h // 4 - 1}.get(part, top - h // 2)
    return f"500/{column} 20 {y}"


def drag(start_pos, to, mid=None, pointer_shot=False):
    path, x, y = start_pos.split()
    lines = [f"down 2 {start_pos}", f"move {path} {x} {int(y) - h}", f"move {path} {x} {int(y) - h - 1}",
             f"move {to}"]
    if mid:
        lines += [dump(mid)]
    if pointer_shot:
        lines += [f"shot {os.path.join(work, mid + '-pointer.png')} pointer", f"shot {os.path.join(work, mid + '.png')}"]
    return lines + [f"up 2 {to}"]


# Row 1, picked up in column 2, released between rows 3 and 4 (column 3).
run("move", drag(row(0, 2), row(3, 3, "upper"), "over", pointer_shot=True) + [dump("moved")] +
    drag(row(2), row(2, 1, "upper")) + [dump("own")] +
    drag(row(4), "10 700", "outside") + [dump("dropped-outside")])
m = load("moved")
order = [1, 2, 0] + list(range(3, 9))
for k in (1, 2, 3):
    check(m["lists"][k]["items"] == [rows[k - 1][i] for i in order], f"column {k} after the move {m['lists'][k]['items']}")
    check(m["lists"][k]["selected"] == [2], f"column {k} selection {m['lists'][k]['selected']}")
check(m["status"] == "Item 2 selected", f"status after the move {m['status']!r}")
over = load("over")
check(over["pointer"] == "resource:9000", f"pointer over the control {over['pointer']}")
own = load("own")
check(own["lists"][1]["items"] == m["lists"][1]["items"] and own["beeps"].count([700, 50]) == 1,
      f"release on its own place: beeps {own['beeps']}")
check(load("outside")["pointer"] == "resource:9002", f"pointer outside {load('outside')['pointer']}")
out = load("dropped-outside")
check(all(out["lists"][k]["items"] == m["lists"][k]["items"] for k in (1, 2, 3)), "a release outside moved rows")
check(out["beeps"] == own["beeps"], f"a release outside made a sound {out['beeps']}")

# The screenshot with the pointer shows the move pointer with its hot spot
# (the arrow's tip, at the left edge halfway up) where the pointer is; the
# one without shows the screen alone.
desk_top = over["tree"]["rect"][3]
path, x, y = row(3, 3, "upper").split()
column3 = over["lists"][3]["rect"]
px, py = column3[0] + int(x), column3[1] + int(y)
with_pointer, plain = (os.path.join(work, n) for n in ("over-pointer.png", "over.png"))
changed = [(dx, dy) for dx in range(0, 40) for dy in range(-20, 20)
           if png_pixel(with_pointer, px + dx, desk_top - 1 - (py + dy)) != png_pixel(plain, px + dx, desk_top - 1 - (py + dy))]
check(len(changed) > 60, f"the pointer changed {len(changed)} pixels right of the hot spot")
check(all(png_pixel(with_pointer, px - 1 - dx, desk_top - 1 - py) == png_pixel(plain, px - 1 - dx, desk_top - 1 - py)
          for dx in range(5)), "the pointer reaches left of its hot spot")
check(png_pixel(with_pointer, px + 2, desk_top - 1 - py) == 0x000000, "no black arrow tip at the hot spot")

if errors:
    print("\n".join(errors))
    sys.exit(1)
print(f"dragbooks ok (row height {h})")
PY
