#!/usr/bin/env bash
# The gallery on the SDL backend under Xvfb: a click into the entry field,
# End, typed text, then button 2 (the right button) on the dialog opens the
# pop-up menu and its mnemonic U chooses "Upper case"; the window is closed.
# gallery must end with status 0 and its dump on exit show the upper-cased
# field and the menu's report in the status line. A second run closes the
# window while the menu is open; a third opens the menu with button 2 over
# the list box and over the entry field. Where to click comes from a
# headless run.
# Usage: xvfb_gallery.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
here="$(dirname "${BASH_SOURCE[0]}")"
source "$here/xvfb_lib.bash"
xvfb_begin "$1" "$2" gallery
json_find="$XVFB_JSON_FIND"

echo "dump $work/layout.json" >"$work/layout.script"
VIREO_BACKEND=headless VIREO_SCRIPT="$work/layout.script" timeout -k 5 60 "$exe" >/dev/null
eval "$(python3 -c "$json_find"'
dump = json.load(open(sys.argv[1]))
l, b, r, t = find(dump, "EntryFld", 108)["rect"]
print("entry_x=%d entry_y=%d" % ((l + r) // 2, (b + t) // 2))
l, b, r, t = find(dump, "ListBox", 109)["rect"]
print("list_x=%d list_y=%d" % ((l + r) // 2, (b + t) // 2))
# Empty dialog space: between the status line and the group box above it.
status, group = find(dump, "Static", 111)["rect"], find(dump, "Static", 101)["rect"]
print("empty_x=%d empty_y=%d" % ((group[0] + group[2]) // 2, (status[3] + group[1]) // 2))
' "$work/layout.json")"

xvfb_start "$work"
xvfb_launch "$work" "$exe"
win="$(xvfb_window gallery)"
sleep 0.5
at() { echo "$1" "$(xvfb_sdl_y $H "$2")"; }
xdotool mousemove --window "$win" $(at "$entry_x" "$entry_y") click 1
xdotool key End
xdotool type --delay 40 ' now'
xdotool mousemove --window "$win" $(at "$empty_x" "$empty_y") click 3
sleep 0.5
xdotool key u
sleep 0.5
xvfb_close_and_wait "$work" "$win"
mv "$work/dump.json" "$work/chosen.json"

# Run 2: the window is closed while the pop-up menu is open: the menu ends
# without a choice and the dialog closes, with one close.
xvfb_launch "$work" "$exe"
win="$(xvfb_window gallery)"
sleep 0.5
xdotool mousemove --window "$win" $(at "$empty_x" "$empty_y") click 3
sleep 0.5
xvfb_close_and_wait "$work" "$win"

mv "$work/dump.json" "$work/closed.json"

# Run 3: button 2 over the list box and over the entry field opens the menu
# too: Upper case from over the list, typing, Upper case from over the field.
xvfb_launch "$work" "$exe"
win="$(xvfb_window gallery)"
sleep 0.5
xdotool mousemove --window "$win" $(at "$list_x" "$list_y") click 3
sleep 0.5
xdotool key u
sleep 0.3
xdotool mousemove --window "$win" $(at "$entry_x" "$entry_y") click 1
xdotool key End
xdotool type --delay 40 ' a'
xdotool mousemove --window "$win" $(at "$entry_x" "$entry_y") click 3
sleep 0.5
xdotool key u
sleep 0.3
xvfb_close_and_wait "$work" "$win"

python3 -c "$json_find"'
dump = json.load(open(sys.argv[1]))
failures = []
closed = json.load(open(sys.argv[2]))
over = json.load(open(sys.argv[3]))
if find(over, "EntryFld", 108)["text"] != "EDIT ME A":
    failures.append("menus from over the list box and the entry field: entry field %r, expected %r"
                    % (find(over, "EntryFld", 108)["text"], "EDIT ME A"))
if find(closed, "EntryFld", 108)["text"] != "Edit me":
    failures.append("closing with the menu open changed the entry field to %r" % find(closed, "EntryFld", 108)["text"])
for what, got, expected in (("entry field", find(dump, "EntryFld", 108)["text"], "EDIT ME NOW"),
                            ("status line", find(dump, "Static", 111)["text"], "Upper case chosen.")):
    if got != expected:
        failures.append("%s %r, expected %r" % (what, got, expected))
if failures:
    print("FAIL:\n" + "\n".join(failures))
    sys.exit(1)
print("xvfb_gallery: typed, context menu by button 2 (also over the list box and the field), choice by mnemonic, closed with status 0, also with the menu open")
' "$work/chosen.json" "$work/closed.json" "$work/dump.json"
