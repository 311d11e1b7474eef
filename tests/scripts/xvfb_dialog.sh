#!/usr/bin/env bash
# A modal dialog with real controls on the SDL backend under Xvfb: xdotool
# clicks a list row and types into the entry field, then the window is
# closed as a window manager closes it (the dialog ends as if cancelled, the
# program with status 0); a second run ends with Enter on the default
# button. Where to click comes from a headless run of the same program,
# whose own dump on exit is checked as well.
# Usage: xvfb_dialog.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
here="$(dirname "${BASH_SOURCE[0]}")"
source "$here/xvfb_lib.bash"
xvfb_begin "$1" "$2" display_dialog

# The layout, from a headless run: desktop points to click (y up). The same
# run types into the field, and its dump on exit must show that too.
printf 'dump %s\nclick 1 20 5 5\ntype "headless"\n' "$work/layout.json" >"$work/layout.script"
VIREO_BACKEND=headless VIREO_SCRIPT="$work/layout.script" VIREO_DUMP_ON_EXIT="$work/headless.json" \
  timeout -k 5 60 "$exe" >/dev/null
python3 - "$work/headless.json" <<'PY'
import json, sys
def texts(node):
    yield node.get("class"), node.get("id"), node.get("text")
    for child in node.get("children", []):
        yield from texts(child)
if ("EntryFld", 20, "headless") not in list(texts(json.load(open(sys.argv[1])))):
    sys.exit("FAIL: the headless dump on exit does not show the typed text")
PY
eval "$(python3 - "$work/layout.json" <<'PY'
import json, sys
dump = json.load(open(sys.argv[1]))
def find(node, cls, wid):
    if node.get("class") == cls and node.get("id") == wid:
        return node
    for child in node.get("children", []):
        hit = find(child, cls, wid)
        if hit:
            return hit
    if node is dump:
        raise SystemExit("no %s %d in the layout" % (cls, wid))
l, b, r, t = find(dump, "ListBox", 10)["rect"]
print("row3_x=%d row3_y=%d" % (l + 30, t - 2 - 3 * 20 - 10))  # rows are 20 pixels high
l, b, r, t = find(dump, "EntryFld", 20)["rect"]
print("entry_x=%d entry_y=%d" % ((l + r) // 2, (b + t) // 2))
PY
)"

xvfb_start "$work"
click() { xdotool mousemove --window "$win" "$1" "$(xvfb_sdl_y $H "$2")" click 1; }

# Run 1: select a row, type into the field, close the window.
xvfb_launch "$work" "$exe"
win="$(xvfb_window display_dialog)"
sleep 0.3
click "$row3_x" "$row3_y"
click "$entry_x" "$entry_y"
xdotool type --delay 40 'Hello, World'
sleep 0.3
xvfb_close_and_wait "$work" "$win"
mv "$work/dump.json" "$work/closed.json"
closed_result="$(cat "$work/program.out")"

# Run 2: type into the field and press Enter: the default button (OK).
xvfb_launch "$work" "$exe"
win="$(xvfb_window display_dialog)"
sleep 0.3
click "$entry_x" "$entry_y"
xdotool type --delay 40 'ok'
xdotool key Return
for n in $(seq 300); do kill -0 "$PROGRAM_PID" 2>/dev/null || break; sleep 0.1; done
status=0; wait "$PROGRAM_PID" || status=$?; PROGRAM_PID=""
entered_result="$(cat "$work/program.out")"

python3 - "$work/closed.json" "$closed_result" "$work/dump.json" "$entered_result" "$status" <<'PY'
import json, sys
closed_path, closed_result, entered_path, entered_result, status = sys.argv[1:]
failures = []
def find(node, cls, wid):
    if node.get("class") == cls and node.get("id") == wid:
        return node
    for child in node.get("children", []):
        hit = find(child, cls, wid)
        if hit:
            return hit
closed = json.load(open(closed_path))
checks = [
    ("selected row", find(closed, "ListBox", 10).get("selected"), [3]),
    ("status line", find(closed, "Static", 30).get("text"), "row 3"),
    ("entry text", find(closed, "EntryFld", 20).get("text"), "Hello, World"),
    ("result after closing the window", closed_result.strip(), "result 2"),
    ("exit status after Enter", status, "0"),
    ("result after Enter", entered_result.strip(), "result 1"),
]
try:
    entered = json.load(open(entered_path))
    checks.append(("entry text before Enter", find(entered, "EntryFld", 20).get("text"), "ok"))
except (OSError, ValueError) as error:
    failures.append("no dump after Enter: %s" % error)
for what, got, expected in checks:
    if got != expected:
        failures.append("%s: got %r, expected %r" % (what, got, expected))
if failures:
    print("FAIL:\n" + "\n".join(failures))
    sys.exit(1)
print("xvfb_dialog: row clicked, text typed, closed as Cancel, Enter as OK")
PY
