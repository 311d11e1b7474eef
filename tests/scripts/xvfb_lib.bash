# Helpers for the real-display tests (sourced by tests/scripts/xvfb_*.sh):
# a private Xvfb server, a program started on the SDL backend, its window,
# and a clean shutdown. Every wait is bounded, so a test never hangs.

# Installs Xvfb and xdotool through the bootstrap when they are missing, and
# fails loudly when they still are: this test must not skip silently.
xvfb_require_tools() {
  local src="$1" missing=()
  for tool in Xvfb xdotool python3; do
    command -v "$tool" >/dev/null || missing+=("$tool")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "xvfb: ${missing[*]} missing; running the bootstrap" >&2
    "$src/scripts/bootstrap" --tests >&2 || true
    for tool in "${missing[@]}"; do
      if ! command -v "$tool" >/dev/null; then
        echo "FAIL: $tool is not installed and the bootstrap could not install it" >&2
        exit 1
      fi
    done
  fi
}

# The common start of a test: BUILD_DIR SOURCE_DIR PROGRAM. Sets build, src,
# exe (which must have been built) and work (a scratch folder removed on
# exit, kept and named when KEEP is set), checks the tools, and fixes the
# desktop at 1024x768 (H is its height, for turning y around).
xvfb_begin() {
  build="$(cd "$1" && pwd)"
  src="$(cd "$2" && pwd)"
  xvfb_require_tools "$src"
  exe="$build/bin/$3"
  if [ ! -x "$exe" ]; then
    echo "FAIL: $exe was not built"
    exit 1
  fi
  work="$(mktemp -d)"
  trap 'xvfb_cleanup; [ -n "${KEEP:-}" ] && echo "$work" || rm -rf "$work"' EXIT
  export VIREO_DESKTOP=1024x768
  H=768
}

# Python that finds a window in a dump by class (and id, when given).
XVFB_JSON_FIND='
import json, sys
def find(node, cls, wid=None):
    if node.get("class") == cls and (wid is None or node.get("id") == wid):
        return node
    for child in node.get("children", []):
        hit = find(child, cls, wid)
        if hit:
            return hit
'

XVFB_PID=""
PROGRAM_PID=""
xvfb_cleanup() {
  [ -n "$PROGRAM_PID" ] && kill "$PROGRAM_PID" 2>/dev/null || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  wait 2>/dev/null || true
}

# Starts Xvfb on a free display (chosen by the server) and exports DISPLAY;
# arguments after the scratch folder go to Xvfb (-dpi 192, say).
xvfb_start() {
  local work="$1" n
  shift
  Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp "$@" >"$work/xvfb.display" 2>"$work/xvfb.log" &
  XVFB_PID=$!
  for n in $(seq 100); do
    if [ -s "$work/xvfb.display" ]; then
      export DISPLAY=":$(head -n1 "$work/xvfb.display")"
      return 0
    fi
    kill -0 "$XVFB_PID" 2>/dev/null || break
    sleep 0.1
  done
  echo "FAIL: Xvfb did not start" >&2
  cat "$work/xvfb.log" >&2
  exit 1
}

# Starts a program on the SDL backend; its dump is written to $work/dump.json.
# In a sanitized build the leak check is off for this one process: the
# display libraries SDL loads (D-Bus, X11 modules unloaded again at SDL_Quit)
# keep memory to the end, beyond any suppression by name; the headless tests
# check Vireo's own code for leaks.
xvfb_launch() {
  local work="$1" exe="$2"
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
  SDL_AUDIODRIVER=dummy VIREO_BACKEND=sdl VIREO_DUMP_ON_EXIT="$work/dump.json" \
    "$exe" >"$work/program.out" 2>"$work/program.err" &
  PROGRAM_PID=$!
}

# Prints the id of the program's window once it is mapped (the program
# started last, found by its process id: the window's title is the title of
# the dialog at work). The search is repeated, bounded, rather than left to
# one long search: a search walks every window of the server, and one that
# vanishes on the way (another program's ending) makes that search fail.
xvfb_window() {
  local name="$1" id="" n
  for n in $(seq 300); do
    id="$(xdotool search --onlyvisible --pid "$PROGRAM_PID" 2>/dev/null | head -n1)" || true
    [ -n "$id" ] && break
    kill -0 "$PROGRAM_PID" 2>/dev/null || break
    sleep 0.2
  done
  if [ -z "$id" ]; then
    echo "FAIL: no window of $name appeared" >&2
    if ! kill -0 "$PROGRAM_PID" 2>/dev/null; then
      echo "$name ended before showing a window; what it wrote:" >&2
      cat "$work/program.out" "$work/program.err" >&2 2>/dev/null || true
    fi
    exit 1
  fi
  echo "$id"
}

# Closes the window as a window manager's close button would, then waits
# (bounded) for the program to end and checks that it ended with status 0.
xvfb_close_and_wait() {
  local work="$1" window="$2" status=0 n
  python3 "$(dirname "${BASH_SOURCE[0]}")/x11_tool.py" close "$window"
  for n in $(seq 300); do
    kill -0 "$PROGRAM_PID" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$PROGRAM_PID" 2>/dev/null; then
    echo "FAIL: the program did not end after its window was closed" >&2
    cat "$work/program.err" >&2
    exit 1
  fi
  wait "$PROGRAM_PID" || status=$?
  PROGRAM_PID=""
  if [ "$status" -ne 0 ]; then
    echo "FAIL: the program ended with status $status" >&2
    cat "$work/program.err" >&2
    exit 1
  fi
  if [ ! -s "$work/dump.json" ]; then
    echo "FAIL: no dump was written on exit" >&2
    exit 1
  fi
  # A close asked for the usual way leaves no X error behind, not even one
  # that the program survives.
  if grep -q "X error" "$work/program.err"; then
    echo "FAIL: the program met an X error on the way:" >&2
    cat "$work/program.err" >&2
    exit 1
  fi
}

# Converts desktop coordinates (y up) into the SDL window's (y down).
xvfb_sdl_y() { echo $(( $1 - 1 - $2 )); }  # desktop height, desktop y

# Runs a command until its output starts with `expected` (at most 10 s: the
# program may still be catching up with the input) and prints the last output.
xvfb_poll() {
  local expected="$1" out="" n
  shift
  for n in $(seq 50); do
    out="$("$@")"
    case "$out" in "$expected"*) break ;; esac
    sleep 0.2
  done
  echo "$out"
}

# Ends a test that collects its failures in the array `failures`: each one
# printed after FAIL and status 1, or else the line given and status 0.
xvfb_finish() {
  if [ ${#failures[@]} -gt 0 ]; then
    printf 'FAIL:\n'
    printf '%s\n' "${failures[@]}"
    exit 1
  fi
  echo "$1"
}
