#!/usr/bin/env bash
# bookgrid on the SDL backend under Xvfb at display scale 2: its window is
# twice the desktop's size in pixels and shows what a headless run at scale
# 2 shows; the pointer over a separator is the sizing pointer at twice its
# size; a drag of the separator by 80 pixels widens the column by 40 units;
# a click on the pixels of the fourth row of column 2 selects it, Down twice
# moves on to row 5; then the window is closed and the dump on exit says so.
# Then, with no VIREO_SCALE, on an X screen of 192 dots per inch bookgrid
# takes scale 2 by itself. Where to point comes from headless runs.
# Usage: xvfb_scale.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
here="$(dirname "${BASH_SOURCE[0]}")"
source "$here/xvfb_lib.bash"
xvfb_begin "$1" "$2" bookgrid
export VIREO_DESKTOP=560x360
H=360
headless() { VIREO_BACKEND=headless VIREO_SCRIPT="$1" timeout -k 5 120 "$exe" >/dev/null; }
json_find="$XVFB_JSON_FIND"'
def separators(node):
    found = [node["rect"]] if node.get("class") == "TabulaSep" else []
    for child in node.get("children", []):
        found += separators(child)
    return sorted(found)
'

# 1. Headless at scale 2: the picture at start, the layout, and the height
#    in column 2 (units) whose click selects row 3 after the separator drag.
printf 'shot %s/start.png\ndump %s/layout.json\n' "$work" "$work" >"$work/layout.script"
VIREO_SCALE=2 headless "$work/layout.script"
eval "$(python3 -c "$json_find"'
dump = json.load(open(sys.argv[1]))
l, b, r, t = separators(dump)[0]
print("sep_x=%d sep_y=%d" % ((l + r) // 2, (b + t) // 2))
' "$work/layout.json")"
python3 - "$work" "$sep_x" "$sep_y" >"$work/calibrate.script" <<'PY'
import sys
work, x, y = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
print("down 1 %d %d\nmove %d %d\nmove %d %d\nup 1 %d %d" % (x, y, x + 16, y, x + 40, y, x + 40, y))
print("dump %s/resized.json" % work)
for h in range(120, 16, -2):
    print("wait 1000")
    print("click 1 500/2 10 %d" % h)
    print("dump %s/at%d.json" % (work, h))
PY
VIREO_SCALE=2 headless "$work/calibrate.script"
eval "$(python3 -c "$json_find"'
import glob, os
work = sys.argv[1]
heights = [int(os.path.basename(p)[2:-5]) for p in glob.glob(os.path.join(work, "at*.json"))
           if (find(json.load(open(p)), "ListBox", 2) or {}).get("selected") == [3]]
if not heights:
    print("echo FAIL: no click in the headless run selected row 3; exit 1")
    sys.exit(0)
resized = json.load(open(os.path.join(work, "resized.json")))
left, bottom = find(resized, "ListBox", 2)["rect"][:2]
print("row_x=%d row_y=%d" % (left + 10, bottom + (min(heights) + max(heights)) // 2))
print("expected_sep=%d" % separators(resized)[0][0])
' "$work")"

# A desktop point (units, y up) as the window's pixel (y down) at scale 2:
# the middle of the unit's 2 x 2 pixels.
at() { echo $((2 * $1 + 1)) $((2 * (H - 1 - $2) + 1)); }

# 2. The real display at scale 2.
xvfb_start "$work"
VIREO_SCALE=2 xvfb_launch "$work" "$exe"
win="$(xvfb_window bookgrid)"
sleep 0.5
geometry="$(xdotool getwindowgeometry "$win" | sed -n 's/.*Geometry: //p')"
python3 "$here/x11_tool.py" shot "$win" "$work/window.png"
xdotool mousemove --window "$win" $(at "$sep_x" "$sep_y")
cursor_on_separator="$(xvfb_poll "64x64 hot 32,32" python3 "$here/x11_tool.py" cursor)"
xdotool mousedown 1 mousemove --window "$win" $(at $((sep_x + 16)) "$sep_y") \
  sleep 0.1 mousemove --window "$win" $(at $((sep_x + 40)) "$sep_y") sleep 0.1 mouseup 1
sleep 0.3
xdotool mousemove --window "$win" $(at "$row_x" "$row_y") click 1
sleep 0.2
xdotool key Down Down
sleep 0.5
xvfb_close_and_wait "$work" "$win"
cp "$work/dump.json" "$work/scaled.json"

# 3. An X screen of 192 dots per inch, no scale asked for.
kill "$XVFB_PID" 2>/dev/null || true
wait "$XVFB_PID" 2>/dev/null || true
XVFB_PID=""
xvfb_start "$work" -dpi 192
unset VIREO_DESKTOP
xvfb_launch "$work" "$exe"
win="$(xvfb_window bookgrid)"
sleep 0.5
dense_geometry="$(xdotool getwindowgeometry "$win" | sed -n 's/.*Geometry: //p')"
xvfb_close_and_wait "$work" "$win"

python3 -c "$json_find"'
import os
sys.path.insert(0, sys.argv[6])
from scriptcheck import Picture
work, geometry, cursor, expected_sep, dense_geometry = sys.argv[1:6]
dump = json.load(open(os.path.join(work, "scaled.json")))
failures = []
if dump.get("scale") != 2 or dump["rect"] != [0, 0, 560, 360]:
    failures.append("the dump says scale %s, desktop %s" % (dump.get("scale"), dump["rect"]))
if geometry != "1120x720":
    failures.append("the window is %s, expected 1120x720 (560x360 units at scale 2)" % geometry)
shown, headless = Picture(sys.argv[7], os.path.join(work, "window.png")), Picture(sys.argv[7], os.path.join(work, "start.png"))
if (shown.width, shown.height) != (headless.width, headless.height) or shown.data != headless.data:
    differ = sum(1 for i in range(0, min(len(shown.data), len(headless.data)), 3) if shown.data[i:i + 3] != headless.data[i:i + 3])
    failures.append("the window shows %dx%d pixels, %d of them unlike the headless picture at scale 2"
                    % (shown.width, shown.height, differ))
if not cursor.startswith("64x64 hot 32,32"):
    failures.append("pointer on the separator: %s, expected the sizing pointer at twice 32x32 (a desktop below 1024x768)" % cursor)
for column in (1, 2, 3):
    selected = (find(dump, "ListBox", column) or {}).get("selected")
    if selected != [5]:
        failures.append("column %d selection %s, expected [5] (row 3 clicked, Down twice)" % (column, selected))
if (find(dump, "Static", 102) or {}).get("text") != "Item 5 selected":
    failures.append("status line %r" % (find(dump, "Static", 102) or {}).get("text"))
if separators(dump)[0][0] != int(expected_sep):
    failures.append("first separator at %d after an 80-pixel drag, expected %s" % (separators(dump)[0][0], expected_sep))
dense = json.load(open(os.path.join(work, "dump.json")))
l, b, r, t = dense["rect"]
if dense.get("scale") != 2 or dense_geometry != "%dx%d" % (2 * r, 2 * t):
    failures.append("at 192 dots per inch: scale %s, window %s for a desktop of %dx%d"
                    % (dense.get("scale"), dense_geometry, r, t))
if failures:
    print("FAIL:\n" + "\n".join(failures))
    sys.exit(1)
print("xvfb_scale: twice the area, the picture of scale 2, the pointer, the drag and the click in the right places;"
      " scale 2 taken from a screen of 192 dots per inch")
' "$work" "$geometry" "$cursor_on_separator" "$expected_sep" "$dense_geometry" "$here" "$build"
