#!/usr/bin/env bash
# bookgrid on the SDL backend under Xvfb, used as a person would: the
# pointer rests on a column separator (the sizing pointer shows), drags it
# 40 pixels right with button 1, clicks the fourth row of the second column
# and presses Down twice; then the window is closed. bookgrid must end with
# status 0 and its dump on exit show the new column widths, row 5 selected
# in every column and the status line reporting it. Where to point comes
# from headless runs of bookgrid doing the same through the script player.
# Usage: xvfb_bookgrid.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
here="$(dirname "${BASH_SOURCE[0]}")"
source "$here/xvfb_lib.bash"
xvfb_begin "$1" "$2" bookgrid
headless() { VIREO_BACKEND=headless VIREO_SCRIPT="$1" timeout -k 5 120 "$exe" >/dev/null; }
json_find="$XVFB_JSON_FIND"'
def separators(node):
    found = [node["rect"]] if node.get("class") == "TabulaSep" else []
    for child in node.get("children", []):
        found += separators(child)
    return sorted(found)
'

# 1. The layout: the first separator's middle, at mid height of the lists.
echo "dump $work/layout.json" >"$work/layout.script"
headless "$work/layout.script"
eval "$(python3 -c "$json_find"'
dump = json.load(open(sys.argv[1]))
l, b, r, t = separators(dump)[0]
print("sep_x=%d sep_y=%d" % ((l + r) // 2, (b + t) // 2))
' "$work/layout.json")"

# 2. The same drag headless, then single clicks at heights 2 pixels apart in
#    column 2 (list box 2 inside the control 500), a dump after each.
python3 - "$work" "$sep_x" "$sep_y" >"$work/calibrate.script" <<'PY'
import sys
work, x, y = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
print("down 1 %d %d\nmove %d %d\nmove %d %d\nup 1 %d %d" % (x, y, x + 16, y, x + 40, y, x + 40, y))
print("dump %s/resized.json" % work)
for h in range(120, 16, -2):
    print("wait 1000")  # apart in time: single clicks, not double clicks
    print("click 1 500/2 10 %d" % h)
    print("dump %s/at%d.json" % (work, h))
PY
headless "$work/calibrate.script"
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

# 3. The real display.
xvfb_start "$work"
xvfb_launch "$work" "$exe"
win="$(xvfb_window bookgrid)"
sleep 0.5
at() { echo "$1" "$(xvfb_sdl_y $H "$2")"; }
xdotool mousemove --window "$win" $(at "$sep_x" "$sep_y")
cursor_on_separator="$(xvfb_poll "40x40 hot 20,20" python3 "$here/x11_tool.py" cursor)"
xdotool mousedown 1 mousemove --window "$win" $(at $((sep_x + 16)) "$sep_y") \
  sleep 0.1 mousemove --window "$win" $(at $((sep_x + 40)) "$sep_y") sleep 0.1 mouseup 1
sleep 0.3
xdotool mousemove --window "$win" $(at "$row_x" "$row_y") click 1
sleep 0.2
xdotool key Down Down
sleep 0.5
xvfb_close_and_wait "$work" "$win"

python3 -c "$json_find"'
dump = json.load(open(sys.argv[1]))
cursor, expected_sep = sys.argv[2], int(sys.argv[3])
failures = []
for column in (1, 2, 3):
    selected = (find(dump, "ListBox", column) or {}).get("selected")
    if selected != [5]:
        failures.append("column %d selection %s, expected [5] (row 3 clicked, Down twice)" % (column, selected))
status = (find(dump, "Static", 102) or {}).get("text")
if status != "Item 5 selected":
    failures.append("status line %r, expected %r" % (status, "Item 5 selected"))
if separators(dump)[0][0] != expected_sep:
    failures.append("first separator at %d after the drag, expected %d" % (separators(dump)[0][0], expected_sep))
if not cursor.startswith("40x40 hot 20,20"):
    failures.append("pointer on the separator: %s, expected the 40x40 sizing pointer" % cursor)
if failures:
    print("FAIL:\n" + "\n".join(failures))
    sys.exit(1)
print("xvfb_bookgrid: separator dragged, row clicked, keys pressed, window closed, status 0")
' "$work/dump.json" "$cursor_on_separator" "$expected_sep"
