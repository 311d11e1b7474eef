#!/usr/bin/env bash
# A program's display window destroyed by another client (xdotool
# windowclose, as a window manager's kill does) on the SDL backend under
# Xvfb: the program takes it as the window closed, ends through its normal
# path with status 0 and writes its dump; the X errors that SDL meets while
# tidying up after the vanished window end nothing. Tried with bookgrid at
# rest, and with gallery while its pop-up menu is open (a modal loop).
# Usage: xvfb_window_destroyed.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
here="$(dirname "${BASH_SOURCE[0]}")"
source "$here/xvfb_lib.bash"
xvfb_begin "$1" "$2" bookgrid
xvfb_start "$work"
failures=()

# Destroys the program's window from outside and checks how it ended.
destroy_and_check() {  # what
  local what="$1" status=0 n
  xdotool windowclose "$win"
  for n in $(seq 300); do
    kill -0 "$PROGRAM_PID" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$PROGRAM_PID" 2>/dev/null; then
    failures+=("$what: the program still runs after its window was destroyed")
    kill "$PROGRAM_PID"
  fi
  wait "$PROGRAM_PID" || status=$?
  PROGRAM_PID=""
  [ "$status" -eq 0 ] || failures+=("$what: status $status: $(tr '\n' ' ' <"$work/program.err")")
  [ -s "$work/dump.json" ] || failures+=("$what: no dump was written on exit")
  rm -f "$work/dump.json"
}

xvfb_launch "$work" "$exe"
win="$(xvfb_window bookgrid)"
sleep 0.5
destroy_and_check "bookgrid at rest"

xvfb_launch "$work" "$build/bin/gallery"
win="$(xvfb_window gallery)"
sleep 0.5
xdotool key shift+F10
sleep 0.5
destroy_and_check "gallery with its pop-up menu open"

xvfb_finish "xvfb_window_destroyed: a window destroyed from outside ends the program with status 0 and its dump"
