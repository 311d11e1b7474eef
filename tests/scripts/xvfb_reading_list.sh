#!/usr/bin/env bash
# bookcase's reading list on the SDL backend under Xvfb, used as a person
# would: three rows of the control selected with button 1 and Ctrl+click
# (rows 1, 3 and 5), dragged with the right mouse button (Vireo's button 2)
# onto the reading list, which takes them as copies in their order, shown
# as "Title (Author)"; then row 7 from the keyboard (Ctrl+D, Tab, Down,
# Enter) after them. The control keeps all its rows. The program is closed and its dump on exit
# checked. Where to point comes from a headless run.
# Usage: xvfb_reading_list.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
here="$(dirname "${BASH_SOURCE[0]}")"
source "$here/xvfb_lib.bash"
xvfb_begin "$1" "$2" bookcase
# A layout of the user's is neither read nor left behind.
export XDG_CONFIG_HOME="$work/config"

eval "$(python3 - "$here" "$work" "$build" <<'PY'
import json, sys
sys.path.insert(0, sys.argv[1])
from scriptcheck import find, row_height, run_program
work, build = sys.argv[2:]
run_program(build, work, "bookcase", [f"dump {work}/layout.json"], "layout", fatal=True)
tree = json.load(open(f"{work}/layout.json"))
c1, reading = find(tree, "ListBox", 1)["rect"], find(tree, "ListBox", 501)["rect"]
h = row_height(build, work, "bookcase", "500/1", c1)
rows = [c1[3] - 2 - h * k - h // 2 for k in range(6)]
rows.append(c1[3] - 2 - h * 7 - h // 2)
print(f"x={c1[0] + 20} r1={rows[1]} r3={rows[3]} r5={rows[5]} r7={rows[6]} rx={reading[0] + 30} "
      f"ry={(reading[1] + reading[3]) // 2} h={h}")
PY
)"

xvfb_start "$work"
at() { echo "$1" "$(xvfb_sdl_y $H "$2")"; }

xvfb_launch "$work" "$exe"
win="$(xvfb_window bookcase)"
sleep 0.5
xdotool mousemove --window "$win" $(at "$x" "$r1") sleep 0.1 click 1 sleep 0.2
xdotool mousemove --window "$win" $(at "$x" "$r3") sleep 0.1 keydown ctrl click 1 keyup ctrl sleep 0.2
xdotool mousemove --window "$win" $(at "$x" "$r5") sleep 0.1 keydown ctrl click 1 keyup ctrl sleep 0.2
# Button 2 pressed on row 3, moved in steps onto the reading list, released.
xdotool mousemove --window "$win" $(at "$x" "$r3") sleep 0.2 mousedown 3
xdotool mousemove --window "$win" $(at "$((x + 10))" "$r3") sleep 0.1 \
  mousemove --window "$win" $(at "$((x + 40))" "$((r3 - h))") sleep 0.1 \
  mousemove --window "$win" $(at "$((rx - 10))" "$ry") sleep 0.1 \
  mousemove --window "$win" $(at "$rx" "$ry") sleep 0.3 mouseup 3
sleep 0.5
# Row 7 from the keyboard: clicked, picked up with Ctrl+D, taken to the
# reading list with Tab, a row down (below the three), dropped with Enter.
xdotool mousemove --window "$win" $(at "$x" "$r7") sleep 0.1 click 1 sleep 0.2
xdotool key --window "$win" ctrl+d sleep 0.2 key --window "$win" Tab sleep 0.2 key --window "$win" Down sleep 0.2 \
  key --window "$win" Down sleep 0.2 key --window "$win" Down sleep 0.2 key --window "$win" Return
sleep 0.5
xvfb_close_and_wait "$work" "$win"

python3 - "$here" "$work" <<'PY'
import json, sys
sys.path.insert(0, sys.argv[1])
from scriptcheck import check, errors, find
work = sys.argv[2]
layout = json.load(open(f"{work}/layout.json"))
after = json.load(open(f"{work}/dump.json"))
columns = [find(layout, "ListBox", k)["items"] for k in range(1, 6)]
rows = [f"{fields[0]} ({fields[1]})" for fields in zip(*columns)]
reading = find(after, "ListBox", 501)["items"]
check(reading == [rows[1], rows[3], rows[5], rows[7]], f"reading list {reading}")
for k in range(1, 6):
    check(find(after, "ListBox", k)["items"] == columns[k - 1], f"the control's column {k} changed")
status = find(after, "Static", 102)["text"]
check(status == "1 book put on the reading list", f"status {status!r}")
if errors:
    print("FAIL:\n" + "\n".join(errors))
    sys.exit(1)
print("xvfb_reading_list: three rows dragged and one carried by the keys onto the reading list, in order, "
      "closed with status 0")
PY
