#!/usr/bin/env bash
# The display window as a newcomer sees it: bookgrid on the SDL backend
# under Xvfb with no desktop size asked for opens a window that frames its
# dialog (16 pixels around it) and carries the dialog's title; resizing the
# window makes the desktop follow (the new area is painted, the dialog
# keeps its place below the top edge); closing it ends bookgrid with
# status 0.
# Usage: xvfb_display_window.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
here="$(dirname "${BASH_SOURCE[0]}")"
source "$here/xvfb_lib.bash"
xvfb_begin "$1" "$2" bookgrid
json_find="$XVFB_JSON_FIND"

# The dialog's size and title, from a headless run.
echo "dump $work/layout.json" >"$work/layout.script"
VIREO_BACKEND=headless VIREO_SCRIPT="$work/layout.script" timeout -k 5 60 "$exe" >/dev/null
eval "$(python3 -c "$json_find"'
frame = find(json.load(open(sys.argv[1])), "Frame")
l, b, r, t = frame["rect"]
print("dialog_w=%d dialog_h=%d" % (r - l, t - b))
print("title=%s" % json.dumps(frame["text"]))
' "$work/layout.json")"

unset VIREO_DESKTOP
xvfb_start "$work"
xvfb_launch "$work" "$exe"
win="$(xvfb_window bookgrid)"
sleep 0.5
failures=()
eval "$(xdotool getwindowgeometry --shell "$win")"
want_w=$((dialog_w + 32)) want_h=$((dialog_h + 32))
[ "$WIDTH" -eq "$want_w" ] && [ "$HEIGHT" -eq "$want_h" ] ||
  failures+=("the window is ${WIDTH}x${HEIGHT}, expected ${want_w}x${want_h} around a ${dialog_w}x${dialog_h} dialog")
name="$(xdotool getwindowname "$win")"
[ "$name" = "$title" ] || failures+=("the window's title is '$name', expected '$title'")
# The corner outside the dialog shows the desktop, not black.
corner="$(python3 "$here/x11_tool.py" pixel "$win" 2 2)"
[ "$corner" != "000000" ] || failures+=("the desktop around the dialog is black")

# Larger: the new area is painted with the desktop's colour.
xdotool windowsize "$win" $((want_w + 200)) $((want_h + 150))
far="$(xvfb_poll "$corner" python3 "$here/x11_tool.py" pixel "$win" $((want_w + 190)) $((want_h + 140)))"
[ "$far" = "$corner" ] || failures+=("after growing the window its new corner shows $far, not the desktop's $corner")
sleep 0.3
xvfb_close_and_wait "$work" "$win"

python3 -c "$json_find"'
dump = json.load(open(sys.argv[1]))
want_w, want_h, dialog_w, dialog_h = (int(a) for a in sys.argv[2:6])
failures = []
if dump["rect"] != [0, 0, want_w + 200, want_h + 150]:
    failures.append("the desktop is %s after the window grew to %dx%d" % (dump["rect"], want_w + 200, want_h + 150))
l, b, r, t = find(dump, "Frame")["rect"]
if (r - l, t - b) != (dialog_w, dialog_h):
    failures.append("the dialog changed size: %dx%d" % (r - l, t - b))
if dump["rect"][3] - t != 16:
    failures.append("the dialog is %d pixels below the top edge, expected 16 as before" % (dump["rect"][3] - t))
if failures:
    print("FAIL:\n" + "\n".join(failures))
    sys.exit(1)
' "$work/dump.json" "$want_w" "$want_h" "$dialog_w" "$dialog_h" || failures+=("see above")

if [ ${#failures[@]} -gt 0 ]; then
  printf 'FAIL: %s\n' "${failures[@]}"
  exit 1
fi
echo "xvfb_display_window: a ${want_w}x${want_h} window titled '$title' frames the dialog and follows a resize"
