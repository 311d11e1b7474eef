#!/usr/bin/env bash
# bookgrid on the SDL backend under Xvfb with a desktop smaller than its
# dialog (VIREO_DESKTOP=480x240): the dialog is kept on the desktop, so the
# maximise button at the right end of its title bar takes a click and the
# dialog fills the desktop. Closing the window ends bookgrid with status 0.
# Usage: xvfb_small_desktop.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
here="$(dirname "${BASH_SOURCE[0]}")"
source "$here/xvfb_lib.bash"
xvfb_begin "$1" "$2" bookgrid
export VIREO_DESKTOP=480x240
H=240
json_find="$XVFB_JSON_FIND"

echo "dump $work/layout.json" >"$work/layout.script"
VIREO_BACKEND=headless VIREO_SCRIPT="$work/layout.script" timeout -k 5 60 "$exe" >/dev/null
eval "$(python3 -c "$json_find"'
l, b, r, t = find(json.load(open(sys.argv[1])), "Frame")["rect"]
print("max_x=%d max_y=%d" % (r - 8, t - 8))
' "$work/layout.json")"

xvfb_start "$work"
xvfb_launch "$work" "$exe"
win="$(xvfb_window bookgrid)"
sleep 0.5
xdotool mousemove --window "$win" "$max_x" "$(xvfb_sdl_y $H "$max_y")" click 1
sleep 0.5
xvfb_close_and_wait "$work" "$win"

python3 -c "$json_find"'
layout, dump = (json.load(open(p)) for p in sys.argv[1:3])
failures = []
l, b, r, t = find(layout, "Frame")["rect"]
if l < 0 or b < 0 or r > 480 or t > 240:
    failures.append("the dialog %s runs off the 480x240 desktop" % [l, b, r, t])
if find(dump, "Frame")["rect"] != [0, 0, 480, 240]:
    failures.append("after a click on the maximise button the dialog is %s" % find(dump, "Frame")["rect"])
if failures:
    print("FAIL:\n" + "\n".join(failures))
    sys.exit(1)
print("xvfb_small_desktop: the dialog fits the 480x240 desktop and its maximise button takes a click")
' "$work/layout.json" "$work/dump.json"
