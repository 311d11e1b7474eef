#!/usr/bin/env bash
# editlist used as a person uses it: dragging rows with button 2 (into a
# gap, onto their own place, out of the list), the pop-up menu by button 2
# on a row, below the last row and from the keyboard, its Edit, Delete and
# Insert with the item dialog (OK, Cancel, 250 typed characters); checked
# from dumps and a screenshot.
set -euo pipefail
python3 - "$1" "$(dirname "$0")" <<'PY'
import json, os, sys, tempfile

build = sys.argv[1]
work = os.environ.get("KEEP_WORK") or tempfile.mkdtemp()
sys.path.insert(0, sys.argv[2])
from scriptcheck import check, errors, find, png_pixel, row_height, run_program  # noqa: E402

ITEMS = [f"Listbox item {i}" for i in range(16)]


def run(name, lines):
    run_program(build, work, "editlist", lines, name)


def load(name):
    tree = json.load(open(os.path.join(work, name + ".json")))
    return {"tree": tree, "list": find(tree, "ListBox", 101), "menu": find(tree, "Menu"),
            "entry": find(tree, "EntryFld", 201), "beeps": tree["beeps"], "pointer": tree["pointer"]}


def dump(name):
    return f"dump {os.path.join(work, name + '.json')}"


run("start", [dump("start")])
start = load("start")
check(start["list"]["items"] == ITEMS, f"rows at start {start['list']['items']}")
check(find(start["tree"], "Frame", 100)["text"] == "Simple Drag/Drop Listbox", "main dialog title")
rect = start["list"]["rect"]
cy = rect[3] - rect[1]
h = row_height(build, work, "editlist", "101", rect)


def row(i, part=None):
    """List-relative "101 X Y" of row i: its middle, or a pixel into its
    upper half ("upper") or lower half ("lower")."""
    top = cy - 2 - i * h
    y = {"upper": top - h // 4 - 1, "lower": top - h + h // 4 + 1}.get(part, top - h // 2)
    return f"101 20 {y}"


# Row 1 into the gap above row 4 (the upper half of row 4): it lands at
# index 3, selected. Then onto its own place: a beep, nothing moves.
def drag_back(start, to):
    """Button 2 pressed at `start`, moved two rows down (past the drag
    threshold) and back, released at `to`."""
    x, y = start.split()[1:]
    return [f"down 2 {start}", f"move 101 {x} {int(y) - 2 * h}", f"move {to}", f"up 2 {to}"]


run("drag", [f"drag 2 {row(1)} to {row(4, 'upper')}", dump("moved")] +
    drag_back(row(3), row(3, "upper")) + [dump("own")] +
    drag_back(row(3), row(4, "upper")) + [dump("own2")] +
    [f"drag 2 {row(2)} to 101 20 {cy + 60}", dump("outside")])
moved = load("moved")
expected = ITEMS[:1] + ITEMS[2:4] + [ITEMS[1]] + ITEMS[4:]
check(moved["list"]["items"] == expected, f"after the drag {moved['list']['items'][:6]}")
check(moved["list"]["selected"] == [3], f"selection after the drag {moved['list']['selected']}")
check([700, 50] not in moved["beeps"], f"beeps after a real move {moved['beeps']}")
for name in ("own", "own2"):
    own = load(name)
    check(own["list"]["items"] == expected, f"{name}: releasing on its own place moved rows")
    check(own["beeps"].count([700, 50]) == (1 if name == "own" else 2), f"{name}: beeps {own['beeps']}")
outside = load("outside")
check(outside["list"]["items"] == expected, "a release outside the list changed it")
check(outside["beeps"].count([700, 50]) == 2, f"a release outside beeped: {outside['beeps']}")

# A context menu on index 3 selects it with all three commands; Insert puts
# the new text directly after it.
run("insert", [f"click 2 {row(3)}", dump("menu3"), "key i", dump("itemdlg"), 'type "x"', "key Enter",
               dump("inserted")])
menu3 = load("menu3")
check(menu3["menu"]["visible"], "no menu after button 2 on a row")
check([i["disabled"] for i in menu3["menu"]["items"]] == [False] * 3, f"menu on a row {menu3['menu']['items']}")
check(menu3["list"]["selected"] == [3], f"selection with the menu on row 3 {menu3['list']['selected']}")
dlg = load("itemdlg")
check(dlg["entry"] is not None and dlg["entry"]["text"] == "", f"Insert's item dialog {dlg['entry']}")
check(find(dlg["tree"], "Frame", 200)["text"] == "Listbox Item", "item dialog title")
ins = load("inserted")
check(ins["list"]["items"][4] == "x" and len(ins["list"]["items"]) == 17, f"after Insert {ins['list']['items'][:6]}")

# Edit then Cancel leaves the row; Edit then OK replaces it in place.
run("edit", [f"click 2 {row(2)}", "key e", dump("editdlg"), "key End", 'type " changed"', "key Esc",
             dump("cancelled"), f"click 2 {row(2)}", "key e", "key End", 'type " changed"', "key Enter",
             dump("edited")])
check(load("editdlg")["entry"]["text"] == ITEMS[2], f"Edit shows {load('editdlg')['entry']['text']!r}")
check(load("cancelled")["list"]["items"] == ITEMS, "Cancel changed the list")
edited = load("edited")["list"]["items"]
check(edited == ITEMS[:2] + [ITEMS[2] + " changed"] + ITEMS[3:], f"after Edit and OK {edited[:4]}")

# Ten rows deleted from the top leave room below the last row: a menu there
# clears the selection, greys Edit and Delete, and Insert appends.
deletes = []
for _ in range(10):
    deletes += [f"click 2 {row(0)}", "key d"]
run("below", deletes + [f"click 1 {row(1)}", dump("deleted"), f"click 2 {row(7)}", dump("belowmenu"), "key i",
                        'type "last"', "key Enter", dump("appended")])
check(load("deleted")["list"]["items"] == ITEMS[10:], f"after ten deletes {load('deleted')['list']['items']}")
below = load("belowmenu")
check(below["list"]["selected"] == [], f"a menu below the last row left the selection {below['list']['selected']}")
check([i["disabled"] for i in below["menu"]["items"]] == [True, True, False], f"menu below {below['menu']['items']}")
check(load("appended")["list"]["items"] == ITEMS[10:] + ["last"], f"Insert below {load('appended')['list']['items']}")

# 250 typed characters: the entry field takes them all, the item gets 249.
typed = "".join(chr(ord("a") + i % 26) for i in range(250))
run("long", [f"click 2 {row(0)}", "key i", f'type "{typed}"', dump("typed"), "key Enter", dump("long")])
check(load("typed")["entry"]["text"] == typed, f"the entry field holds {len(load('typed')['entry']['text'])}")
check(load("long")["list"]["items"][1] == typed[:249], f"item of {len(load('long')['list']['items'][1])} characters")

# From the keyboard (Shift+F10, the menu key): the menu acts on the cursor
# row and opens beside it, wherever the mouse is; with no rows it acts as
# below the last row.
run("keyboard", [f"click 1 {row(0)}", "key Down", "key Down", "move 1000 740", "key F10 shift", dump("kbmenu"),
                 f"shot {os.path.join(work, 'kbmenu.png')}", "key Esc", "key Down", "key Menu", "key d",
                 dump("kbdeleted")])
kb = load("kbmenu")
check(kb["menu"]["visible"], "Shift+F10 opened no menu")
check(kb["list"]["selected"] == [2], f"Shift+F10 selected {kb['list']['selected']}")
check([i["disabled"] for i in kb["menu"]["items"]] == [False] * 3, f"keyboard menu {kb['menu']['items']}")
m = kb["menu"]["rect"]
row2_bottom = rect[3] - 2 - 3 * h + 1
check(rect[0] + (rect[2] - rect[0]) // 2 < m[0] <= rect[2] and abs(m[1] - row2_bottom) <= 2,
      f"keyboard menu at {m}, list {rect}, row 2 bottom {row2_bottom}")
check(load("kbdeleted")["list"]["items"] == ITEMS[:3] + ITEMS[4:], "the menu key's Delete took the wrong row")

empty = []
for _ in range(16):
    empty += [f"click 2 {row(0)}", "key d"]
run("empty", empty + [f"click 1 101 20 {cy - 10}", "key F10 shift", dump("emptymenu"), "key i", 'type "first"',
                      "key Enter", dump("refilled")])
em = load("emptymenu")
check(em["list"]["items"] == [], f"rows left {em['list']['items']}")
check([i["disabled"] for i in em["menu"]["items"]] == [True, True, False], f"menu on no rows {em['menu']['items']}")
check(load("refilled")["list"]["items"] == ["first"], f"Insert on no rows {load('refilled')['list']['items']}")

# The OK button ends the program (status 0 is checked by every run).
run("ok", ["click 1 1 10 10"])

if errors:
    print("\n".join(errors))
    sys.exit(1)
print(f"editlist ok (row height {h})")
PY
