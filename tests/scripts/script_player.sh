#!/usr/bin/env bash
# The script player in a real program: a demonstration program runs its
# modal dialog from a script, writes a dump and a screenshot, and ends with
# status 0 once the script has closed its window; a bad line stops it with
# status 2 and names the line.
# Usage: script_player.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build="$(cd "$1" && pwd)"

program=""
for name in fontgrid bookgrid icongrid gallery; do
  if [ -x "$build/bin/$name" ]; then program="$build/bin/$name"; break; fi
done
if [ -z "$program" ]; then
  echo "script_player: no demonstration program is built; nothing to run"
  exit 0
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export VIREO_BACKEND=headless VIREO_DESKTOP=800x600
unset VIREO_DUMP_ON_EXIT

fail() { echo "script_player: $*" >&2; exit 1; }

# A good script: keys, a click on the desktop, a dump and a screenshot.
cat > "$work/good.script" <<SCRIPT
# comment lines and blank lines are skipped

wait 100
key Down
click 1 5 5
dump $work/tree.json
shot $work/shot.png
SCRIPT
VIREO_SCRIPT="$work/good.script" "$program" > "$work/good.out" 2>&1 || fail "$(basename "$program") ended with status $? ($(cat "$work/good.out"))"
grep -q '"pointer":' "$work/tree.json" || fail "the dump has no pointer: $(head -c 300 "$work/tree.json")"
grep -q '"beeps":' "$work/tree.json" || fail "the dump has no beeps"
grep -q '"visible":true' "$work/tree.json" || fail "the dump shows no visible window"
head -c 4 "$work/shot.png" | grep -q 'PNG' || fail "the screenshot is not a PNG"

# A bad line stops the program with status 2 and its number.
printf 'wait 10\n\njump 3 4\n' > "$work/bad.script"
status=0
VIREO_SCRIPT="$work/bad.script" "$program" > "$work/bad.out" 2>&1 || status=$?
[ "$status" -eq 2 ] || fail "a bad line ended the program with status $status, not 2"
grep -q "script:3: unknown step 'jump'" "$work/bad.out" || fail "no line number in: $(cat "$work/bad.out")"

# A path to a window that is not there is caught while playing.
printf 'wait 10\nclick 1 9999 1 1\n' > "$work/path.script"
status=0
VIREO_SCRIPT="$work/path.script" "$program" > "$work/path.out" 2>&1 || status=$?
[ "$status" -eq 2 ] || fail "a missing window ended the program with status $status, not 2"
grep -q "script:2: no window 9999" "$work/path.out" || fail "no reason in: $(cat "$work/path.out")"

echo "script_player: $(basename "$program") played its scripts"
