#!/usr/bin/env bash
# Drag and drop on the SDL backend under Xvfb, with the right mouse button
# (Vireo's button 2) held down and moved as a person would: in dragbooks
# row 1 goes between rows 3 and 4; in fieldpick "Last name" goes into the
# export list. Mid-drag the pointer shown by X is read back: a drag pointer
# (40x40, hot spot on its left edge halfway up), another one outside the
# lists. Each program is closed and its dump on exit checked. Where to
# point comes from headless runs.
# Usage: xvfb_dragdrop.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
here="$(dirname "${BASH_SOURCE[0]}")"
source "$here/xvfb_lib.bash"
xvfb_begin "$1" "$2" dragbooks
dragbooks="$exe"
fieldpick="$build/bin/fieldpick"
[ -x "$fieldpick" ] || { echo "FAIL: $fieldpick was not built"; exit 1; }

# The layouts and the row height, headless.
eval "$(python3 - "$here" "$work" "$build" <<'PY'
import json, os, sys
sys.path.insert(0, sys.argv[1])
from scriptcheck import find, row_height, run_program
work, build = sys.argv[2:]
out = {}
for name, program in (("db", "dragbooks"), ("fp", "fieldpick")):
    run_program(build, work, program, [f"dump {work}/{name}.json"], "layout", fatal=True)
db = json.load(open(f"{work}/db.json"))
c1, c3 = find(db, "ListBox", 1)["rect"], find(db, "ListBox", 3)["rect"]
h = row_height(build, work, "dragbooks", "500/1", c1)
out.update(db_x=c1[0] + 20, db_from=c1[3] - 2 - h // 2, db_x3=c3[0] + 20, db_to=c3[3] - 2 - 3 * h - h // 4 - 1,
           db_out=db["rect"][3] - 40)
fp = json.load(open(f"{work}/fp.json"))
fields, export = find(fp, "ListBox", 103)["rect"], find(fp, "ListBox", 106)["rect"]
out.update(fp_x=fields[0] + 20, fp_from=fields[3] - 2 - h // 2, fp_x2=export[0] + 20, fp_to=(export[1] + export[3]) // 2,
           fp_out=fp["rect"][3] - 40, h=h)
print(" ".join(f"{k}={v}" for k, v in out.items()))
PY
)"

xvfb_start "$work"
at() { echo "$1" "$(xvfb_sdl_y $H "$2")"; }
cursor() { python3 "$here/x11_tool.py" cursor; }
nudge_and_read() {
  xdotool mousemove --window "$1" $(at "$2" $(($3 - 1))) sleep 0.05 mousemove --window "$1" $(at "$2" "$3")
  sleep 0.1
  cursor
}

# A drag with button 2 from (x1, y1) over (x2, y2), where the pointer is
# read, then over (x3, y3), where it is read again, released at (x2, y2).
# Sets over_target and over_nothing.
drag() {
  local win="$1" x1="$2" y1="$3" x2="$4" y2="$5" x3="$6" y3="$7"
  xdotool mousemove --window "$win" $(at "$x1" "$y1") sleep 0.2 mousedown 3
  xdotool mousemove --window "$win" $(at "$x1" $((y1 - h))) sleep 0.1 \
    mousemove --window "$win" $(at "$x1" $((y1 - 2 * h))) sleep 0.1 \
    mousemove --window "$win" $(at "$x2" $((y2 + 1))) sleep 0.1 mousemove --window "$win" $(at "$x2" "$y2")
  # A slow program (a sanitized build) may begin the drag after the pointer
  # arrived: the shape follows the next movement, so the pointer is nudged
  # while it is read.
  over_target="$(xvfb_poll "40x40 hot 0,19" nudge_and_read "$win" "$x2" "$y2")"
  xdotool mousemove --window "$win" $(at "$x3" "$y3") sleep 0.1 mousemove --window "$win" $(at "$x3" $((y3 - 1)))
  over_nothing="$(xvfb_poll "40x40 hot 0,19" nudge_and_read "$win" "$x3" "$y3")"
  xdotool mousemove --window "$win" $(at "$x2" "$y2") sleep 0.1 mousemove --window "$win" $(at "$x2" $((y2 - 1)))
  sleep 0.1
  xdotool mousemove --window "$win" $(at "$x2" "$y2") sleep 0.2 mouseup 3
  sleep 0.5
}

xvfb_launch "$work" "$dragbooks"
win="$(xvfb_window dragbooks)"
sleep 0.5
drag "$win" "$db_x" "$db_from" "$db_x3" "$db_to" "$db_x3" "$db_out"
db_target="$over_target" db_nothing="$over_nothing"
xvfb_close_and_wait "$work" "$win"
mv "$work/dump.json" "$work/dragbooks.json"

xvfb_launch "$work" "$fieldpick"
win="$(xvfb_window fieldpick)"
sleep 0.5
drag "$win" "$fp_x" "$fp_from" "$fp_x2" "$fp_to" "$fp_x2" "$fp_out"
fp_target="$over_target" fp_nothing="$over_nothing"
xvfb_close_and_wait "$work" "$win"

python3 - "$here" "$work" "$db_target" "$db_nothing" "$fp_target" "$fp_nothing" <<'PY'
import json, sys
sys.path.insert(0, sys.argv[1])
from scriptcheck import check, errors, find
work, db_target, db_nothing, fp_target, fp_nothing = sys.argv[2:]
layout = json.load(open(f"{work}/db.json"))
db = json.load(open(f"{work}/dragbooks.json"))
order = [1, 2, 0] + list(range(3, 9))
for k in (1, 2, 3):
    before = find(layout, "ListBox", k)["items"]
    after = find(db, "ListBox", k)["items"]
    check(after == [before[i] for i in order], f"dragbooks column {k}: {after[:4]}")
check(find(db, "Static", 102)["text"] == "Item 2 selected", f"dragbooks status {find(db, 'Static', 102)['text']!r}")
fp = json.load(open(f"{work}/dump.json"))
check(find(fp, "ListBox", 106)["items"] == ["Last name"], f"fieldpick export list {find(fp, 'ListBox', 106)['items']}")
check(find(fp, "Static", 109)["text"] == "Lindqvist ", f"fieldpick sample {find(fp, 'Static', 109)['text']!r}")
for program, target, nothing in (("dragbooks", db_target, db_nothing), ("fieldpick", fp_target, fp_nothing)):
    check(target.startswith("40x40 hot 0,19"), f"{program}: pointer over the target list {target!r}")
    check(nothing.startswith("40x40 hot 0,19") and nothing != target,
          f"{program}: pointer outside the lists {nothing!r} (over the target {target!r})")
if errors:
    print("FAIL:\n" + "\n".join(errors))
    sys.exit(1)
print(f"xvfb_dragdrop: dragbooks moved row 1 ({db_target}), fieldpick copied a field ({fp_target}), both closed with status 0")
PY
