#!/usr/bin/env bash
# The display window follows a dialog larger than it: editlist on the SDL
# backend under Xvfb, with no desktop size asked for, opens a window that
# frames its main dialog; its item dialog (Edit from the pop-up menu) is
# wider, and the window grows to frame it whole, 16 pixels of desktop on
# every side (its right border and the end of a long text typed into its
# field in view); once the item dialog is gone the window takes its first
# size again, and closing it ends editlist with status 0.
# Usage: xvfb_dialog_grows.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
here="$(dirname "${BASH_SOURCE[0]}")"
source "$here/xvfb_lib.bash"
xvfb_begin "$1" "$2" editlist
json_find="$XVFB_JSON_FIND"

# The two dialogs' sizes, from a headless run (on a desktop large enough).
printf 'key Down\nkey F10 shift\nkey e\ndump %s\n' "$work/layout.json" >"$work/layout.script"
VIREO_BACKEND=headless VIREO_SCRIPT="$work/layout.script" timeout -k 5 60 "$exe" >/dev/null
eval "$(python3 -c "$json_find"'
dump = json.load(open(sys.argv[1]))
for name, wid in (("main", 100), ("item", 200)):
    l, b, r, t = find(dump, "Frame", wid)["rect"]
    print("%s_w=%d %s_h=%d" % (name, r - l, name, t - b))
' "$work/layout.json")"
[ "$item_w" -gt "$main_w" ] || { echo "FAIL: the item dialog ($item_w) is not wider than the main dialog ($main_w)"; exit 1; }

unset VIREO_DESKTOP
xvfb_start "$work"
xvfb_launch "$work" "$exe"
win="$(xvfb_window editlist)"
sleep 0.5
failures=()
size() { eval "$(xdotool getwindowgeometry --shell "$win")"; echo "${WIDTH}x${HEIGHT}"; }
first="$((main_w + 32))x$((main_h + 32))"
grown="$((item_w + 32))x$(( (item_h > main_h ? item_h : main_h) + 32 ))"
[ "$(size)" = "$first" ] || failures+=("the window opened at $(size), expected $first around the main dialog")

xdotool key Down shift+F10
sleep 0.3
xdotool key e
sleep 0.3
xdotool key End
xdotool type --delay 20 ' and some more words at its end'
got="$(xvfb_poll "$grown" size)"
[ "$got" = "$grown" ] || failures+=("with the item dialog open the window is $got, expected $grown")
# The window's rim, 8 pixels wide on the left and right, is desktop only:
# the dialog is framed whole, not cut at the window's edge.
python3 "$here/x11_tool.py" shot "$win" "$work/grown.png"
out="$(python3 - "$here" "$work/grown.png" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
from scriptcheck import png_pixel
path = sys.argv[2]
with open(path, "rb") as f:
    f.seek(16)
    width, height = (int.from_bytes(f.read(4), "big") for _ in range(2))
desktop = png_pixel(path, 2, 2)
rim = list(range(8)) + list(range(width - 8, width))
cut = [(x, y) for y in range(height) for x in rim if png_pixel(path, x, y) != desktop]
print("ok" if not cut else "the dialog reaches the window's edge at %s" % (cut[:3],))
PY
)"
[ "$out" = "ok" ] || failures+=("$out")

xdotool key Escape
got="$(xvfb_poll "$first" size)"
[ "$got" = "$first" ] || failures+=("after the item dialog closed the window is $got, expected $first again")
sleep 0.3
xvfb_close_and_wait "$work" "$win"

xvfb_finish "xvfb_dialog_grows: the $first window grew to $grown for the item dialog and took $first again"
