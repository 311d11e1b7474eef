#!/usr/bin/env bash
# bookgrid on the SDL backend under Xvfb: its window is closed once while a
# modal loop runs (keyboard column resizing after Ctrl+Right, a separator
# drag with button 1 held, the dialog's keyboard Move and Size from its
# system menu). Each time bookgrid must end with status 0 after that one
# close, and its dump on exit show the columns and the dialog unchanged.
# Then the pointer: a click beside a separator, where a column's hidden
# scroll bar lies, selects a row and scrolls nothing.
# Usage: xvfb_close_in_loops.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
here="$(dirname "${BASH_SOURCE[0]}")"
source "$here/xvfb_lib.bash"
xvfb_begin "$1" "$2" bookgrid
json_find="$XVFB_JSON_FIND"'
def kids(node, cls):
    found = [node] if node.get("class") == cls else []
    for child in node.get("children", []):
        found += kids(child, cls)
    return found
def layout(dump):
    return sorted(w["rect"] for cls in ("ListBox", "TabulaSep") for w in kids(dump, cls)), find(dump, "Frame")["rect"]
'

echo "dump $work/layout.json" >"$work/layout.script"
VIREO_BACKEND=headless VIREO_SCRIPT="$work/layout.script" timeout -k 5 60 "$exe" >/dev/null
eval "$(python3 -c "$json_find"'
dump = json.load(open(sys.argv[1]))
l, b, r, t = sorted(w["rect"] for w in kids(dump, "TabulaSep"))[0]
print("sep_x=%d sep_y=%d sep_left=%d" % ((l + r) // 2, (b + t) // 2, l))
' "$work/layout.json")"

xvfb_start "$work"
at() { echo "$1" "$(xvfb_sdl_y $H "$2")"; }
failures=()
check_unchanged() {  # what
  local out
  out="$(python3 -c "$json_find"'
before, after = (json.load(open(p)) for p in sys.argv[1:3])
print("ok" if layout(before) == layout(after) else "changed: %s -> %s" % (layout(before), layout(after)))
' "$work/layout.json" "$work/dump.json")"
  [ "$out" = "ok" ] || failures+=("$1: $out")
}

# 1. Keyboard column resizing: the focus starts in column 1.
xvfb_launch "$work" "$exe"
win="$(xvfb_window bookgrid)"
sleep 0.5
xdotool key ctrl+Right Right Right
sleep 0.3
xvfb_close_and_wait "$work" "$win"
check_unchanged "closed during keyboard column resizing"

# 2. A separator drag, button 1 still held when the window is closed.
xvfb_launch "$work" "$exe"
win="$(xvfb_window bookgrid)"
sleep 0.5
xdotool mousemove --window "$win" $(at "$sep_x" "$sep_y") mousedown 1 \
  mousemove --window "$win" $(at $((sep_x + 15)) "$sep_y") sleep 0.1 mousemove --window "$win" $(at $((sep_x + 30)) "$sep_y")
sleep 0.3
xvfb_close_and_wait "$work" "$win"
xdotool mouseup 1
check_unchanged "closed during a separator drag"

# 3. and 4. The dialog's keyboard Move and Size (Alt+Space, then M or S).
for letter in m s; do
  xvfb_launch "$work" "$exe"
  win="$(xvfb_window bookgrid)"
  sleep 0.5
  xdotool key alt+space
  sleep 0.3
  xdotool key "$letter" Right Right Up
  sleep 0.3
  xvfb_close_and_wait "$work" "$win"
  check_unchanged "closed during the keyboard $([ $letter = m ] && echo Move || echo Size)"
done

# 5. The list scrolled to its end, then clicks just left of the first
#    separator, where column 1's scroll bar used to show: rows are selected,
#    every column keeps its top row.
xvfb_launch "$work" "$exe"
win="$(xvfb_window bookgrid)"
sleep 0.5
xdotool key End
sleep 0.2
for dx in 1 2 3; do
  xdotool mousemove --window "$win" $(at $((sep_left - dx)) "$sep_y") click 1
  sleep 0.6  # apart in time: single clicks
done
xvfb_close_and_wait "$work" "$win"
out="$(python3 -c "$json_find"'
dump = json.load(open(sys.argv[1]))
tops = [find(dump, "ListBox", k)["top"] for k in (1, 2, 3)]
print("ok" if len(set(tops)) == 1 and tops[0] > 0 else "top rows %s after clicks beside the separator" % tops)
' "$work/dump.json")"
[ "$out" = "ok" ] || failures+=("$out")

if [ ${#failures[@]} -gt 0 ]; then
  printf 'FAIL:\n'
  printf '%s\n' "${failures[@]}"
  exit 1
fi
echo "xvfb_close_in_loops: one close ends bookgrid in every loop with status 0; no hidden scroll bar takes a click"
