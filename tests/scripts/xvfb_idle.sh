#!/usr/bin/env bash
# A program at rest on the SDL backend under Xvfb sleeps in the kernel
# until something happens: bookgrid, shown and left alone, is woken fewer
# than 5 times a second (counted by the kernel over all its threads, from
# /proc/PID/task/*/schedstat) and uses no processor time worth a clock
# tick; a key pressed after the rest is still answered (End selects the
# last row, which the dump on exit shows).
# Usage: xvfb_idle.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
here="$(dirname "${BASH_SOURCE[0]}")"
source "$here/xvfb_lib.bash"
xvfb_begin "$1" "$2" bookgrid
xvfb_start "$work"
failures=()

# Times the threads of the program were put on a processor, all together,
# and the clock ticks of processor time it used.
wakeups() { cat /proc/"$PROGRAM_PID"/task/*/schedstat 2>/dev/null | awk '{n += $3} END {print n + 0}'; }
ticks() { awk '{print $14 + $15}' /proc/"$PROGRAM_PID"/stat; }

xvfb_launch "$work" "$exe"
win="$(xvfb_window bookgrid)"
sleep 1.5  # shown and painted: from here on nothing happens
seconds=4
w0=$(wakeups) t0=$(ticks)
sleep "$seconds"
w1=$(wakeups) t1=$(ticks)
woken=$((w1 - w0)) used=$((t1 - t0))
[ "$woken" -lt $((5 * seconds)) ] || failures+=("woken $woken times in $seconds s at rest (5 a second at most)")
[ "$used" -le 1 ] || failures+=("$used clock ticks of processor time in $seconds s at rest")

xdotool key End
sleep 0.5
xvfb_close_and_wait "$work" "$win"
out="$(python3 -c "$XVFB_JSON_FIND"'
dump = json.load(open(sys.argv[1]))
column = find(dump, "ListBox", 1)
print("ok" if column["selected"] == [len(column["items"]) - 1] else "selection %s after End" % column["selected"])
' "$work/dump.json")"
[ "$out" = "ok" ] || failures+=("$out")

xvfb_finish "xvfb_idle: at rest bookgrid was woken $woken times in $seconds s ($used ticks of processor time) and answered End after it"
