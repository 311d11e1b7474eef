#!/usr/bin/env bash
# The SDL backend on a real X server: a probe program runs under Xvfb,
# xdotool clicks, scrolls and types into its window as a person would, the
# window is closed like a window manager closes it, and the dump written on
# exit must list exactly what reached the program, at the right positions
# (desktop y grows upward, the SDL window's downward). Pixels and the pointer
# shape read back from the X server show that frames reach the screen right
# side up and that pointer images keep their size and hot spot.
# Usage: xvfb_probe.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
here="$(dirname "${BASH_SOURCE[0]}")"
source "$here/xvfb_lib.bash"
xvfb_begin "$1" "$2" display_probe
xvfb_start "$work"

# Desktop 768 high; the probe window covers desktop x 100..499, y 100..399.
xvfb_launch "$work" "$exe"
win="$(xvfb_window display_probe)"
sleep 0.3

# The probe's colour before any click, inside near its bottom-left corner.
pixel() { python3 "$here/x11_tool.py" pixel "$win" "$1" "$(xvfb_sdl_y $H "$2")"; }
before_inside="$(xvfb_poll 204080 pixel 105 105)"

mouse() { xdotool mousemove --window "$win" "$1" "$(xvfb_sdl_y $H "$2")" "${@:3}"; }
mouse 150 167 click 1          # left button at probe (50, 67)
sleep 0.3
mouse 120 130 click 3          # right button (Vireo button 2) at probe (20, 30)
mouse 480 390 click 2          # middle button (Vireo button 3) at probe (380, 290)
mouse 300 250 click 4          # one wheel notch away from the user
mouse 300 250 click --repeat 2 --delay 60 1   # a double click at probe (200, 150)
sleep 0.2
xdotool type --delay 40 'Hi!'
xdotool key Return
sleep 0.3

# Pointer shapes: the sizing pointer over the probe's right half, the arrow
# over its left half; 40 x 40 images on a 1024 x 768 desktop.
mouse 400 250
cursor_right="$(xvfb_poll "40x40 hot 20,20" python3 "$here/x11_tool.py" cursor)"
mouse 150 250
cursor_left="$(xvfb_poll "40x40 hot 1,1" python3 "$here/x11_tool.py" cursor)"

inside="$(xvfb_poll C08040 pixel 105 105)"; top_inside="$(pixel 105 395)"
outside_below="$(pixel 105 95)"; outside_above="$(pixel 105 405)"
xvfb_close_and_wait "$work" "$win"

python3 - "$work/dump.json" "$before_inside" "$inside" "$top_inside" "$outside_below" "$outside_above" \
  "$cursor_right" "$cursor_left" <<'PY'
import json, re, sys
dump = json.load(open(sys.argv[1]))
before, inside, top_inside, below, above, cursor_right, cursor_left = sys.argv[2:]
failures = []

def find(node):
    if node.get("class") == "DisplayProbe":
        return node
    for child in node.get("children", []):
        found = find(child)
        if found:
            return found
probe = find(dump)
expected = "b1(50,67) b2(20,30) menu b3(380,290) wheel(1) b1(200,150) dbl(200,150) type:Hi! <enter> close"
if probe is None:
    failures.append("no DisplayProbe window in the dump")
elif probe["text"] != expected:
    failures.append("received:\n  %s\nexpected:\n  %s" % (probe["text"], expected))
if dump.get("beeps") != [[880, 50]]:
    failures.append("beeps %s, expected [[880, 50]] (Enter beeps)" % dump.get("beeps"))
if before != "204080":
    failures.append("probe colour before the click %s, expected 204080" % before)
if inside != "C08040" or top_inside != "C08040":
    failures.append("probe colour after the click %s (bottom) %s (top), expected C08040" % (inside, top_inside))
if below in ("C08040", "204080") or above in ("C08040", "204080"):
    failures.append("the probe's colour shows outside it (%s below, %s above): the picture is misplaced" % (below, above))
for shown, size, hot, name in ((cursor_right, "40x40", "20,20", "sizing"), (cursor_left, "40x40", "1,1", "arrow")):
    m = re.match(r"(\d+x\d+) hot (\d+,\d+) visible (\d+)", shown)
    if not m or m.group(1) != size or m.group(2) != hot or int(m.group(3)) < 20:
        failures.append("%s pointer shown as '%s', expected %s with hot spot %s" % (name, shown, size, hot))
if failures:
    print("FAIL:\n" + "\n".join(failures))
    sys.exit(1)
print("xvfb_probe: input, positions, frames, pointers (%s; %s) and close all right" % (cursor_right, cursor_left))
PY
