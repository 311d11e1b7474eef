#!/usr/bin/env bash
# Closing the display window while a modal loop runs ends the program at
# once, with one close (the script's step behind it is left unplayed):
# bookgrid in keyboard column resizing (Ctrl+Right), in a separator drag
# with button 1 held, in the dialog's keyboard Move and Size and with its
# system menu open; gallery with its pop-up menu open.
# Nothing the loop was doing takes effect: the dump written on exit shows
# the columns and the dialog as they were.
set -euo pipefail
export VIREO_BACKEND=headless
python3 - "$1" "$(dirname "$0")" <<'PY'
import json, os, subprocess, sys, tempfile

build = sys.argv[1]
work = tempfile.mkdtemp()
sys.path.insert(0, sys.argv[2])
from scriptcheck import check, errors, walk  # noqa: E402


def run(program, lines, name):
    script = os.path.join(work, f"{name}.vs")
    # A step after the close: it is played only if the program goes on,
    # waiting for input, instead of ending.
    after = os.path.join(work, f"{name}-after-close.json")
    with open(script, "w") as f:
        f.write("\n".join(lines + [f"dump {after}"]) + "\n")
    dump = os.path.join(work, f"{name}.json")
    env = dict(os.environ, VIREO_SCRIPT=script, VIREO_DUMP_ON_EXIT=dump)
    try:
        result = subprocess.run([os.path.join(build, "bin", program)], env=env, capture_output=True, text=True,
                                timeout=120)
    except subprocess.TimeoutExpired:
        check(False, f"{name}: {program} did not end")
        return None
    if any(line == "closedisplay" for line in lines):
        # The program ended at the close: the step behind it is named as not
        # played, and that alone gives status 2.
        check(result.returncode == 2, f"{name}: {program} ended with status {result.returncode}: {result.stderr}")
        unplayed = f"script:{len(lines) + 1}: not played"
        said = [line for line in result.stderr.splitlines() if line.startswith("script")]
        check(said == [unplayed + ": the program ended before this step"],
              f"{name}: not only the step after the close left: {result.stderr}")
        check(not os.path.exists(after), f"{name}: {program} went on after the display window was closed")
    else:
        check(result.returncode == 0, f"{name}: {program} ended with status {result.returncode}: {result.stderr}")
        check("script:" not in result.stderr, f"{name}: the script failed: {result.stderr}")
    return json.load(open(dump)) if os.path.exists(dump) else None


def dialog_of(tree):
    return next(w for w in walk(tree) if w.get("class") == "Frame")


def columns(tree):
    control = next(w for w in walk(tree) if w.get("class") == "TabulaCls")
    return sorted(c["rect"] for c in control["children"] if c["class"] in ("ListBox", "TabulaSep"))


start = run("bookgrid", [f"dump {work}/bookgrid.json"], "bookgrid-start")
tree = json.load(open(f"{work}/bookgrid.json"))
frame = dialog_of(tree)
sep = next(w for w in walk(tree) if w.get("class") == "TabulaSep")
sx, sy = (sep["rect"][0] + sep["rect"][2]) // 2, (sep["rect"][1] + sep["rect"][3]) // 2

cases = {
    "keyboard column resizing": ["key Right ctrl", "key Right", "key Right"],
    "separator drag": [f"down 1 {sx} {sy}", f"move {sx + 20} {sy}", f"move {sx + 40} {sy}"],
    "keyboard move": ["key Space alt", "key m", "key Right", "key Up"],
    "keyboard size": ["key Space alt", "key s", "key Right", "key Down"],
    "system menu": ["key Space alt"],
}
for what, steps in cases.items():
    dump = run("bookgrid", steps + ["closedisplay"], "bookgrid-" + what.replace(" ", "-"))
    if dump is None:
        check(False, f"{what}: no dump on exit")
        continue
    d = dialog_of(dump)
    check(d["rect"] == frame["rect"], f"{what}: the dialog moved or changed size: {d['rect']} from {frame['rect']}")
    check(columns(dump) == columns(tree), f"{what}: the columns changed")
    status = next(w for w in walk(dump) if w.get("id") == 102)
    check(status["text"] == "", f"{what}: status {status['text']!r}")

run("gallery", [f"dump {work}/gallery.json"], "gallery-start")
g = json.load(open(f"{work}/gallery.json"))
status, group = (next(w for w in walk(g) if w.get("id") == i)["rect"] for i in (111, 101))
ex, ey = (group[0] + group[2]) // 2, (status[3] + group[1]) // 2
for what, steps in {"pop-up menu": [f"click 2 {ex} {ey}"], "menu from its button": ["key m alt"]}.items():
    dump = run("gallery", steps + ["closedisplay"], "gallery-" + what.replace(" ", "-"))
    entry = next(w for w in walk(dump) if w.get("id") == 108) if dump else {"text": None}
    check(entry["text"] == "Edit me", f"gallery, {what}: entry field {entry['text']!r}")

if errors:
    print("FAIL:\n" + "\n".join(errors))
    sys.exit(1)
print("close_in_loops: every modal loop ends with one close of the display, nothing applied")
PY
