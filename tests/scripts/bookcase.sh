#!/usr/bin/env bash
# bookcase used as a person uses it: clicks on a title sort its 32,000
# books (numbers as numbers, letters without case, stable), a second click
# reverses, a third gives the first order back; a Shift+click adds a key;
# the column menu hides a column; a title dragged to the left moves its
# column; a double click on a separator fits a column; a row dragged with
# button 2 moves. The layout is saved when the dialog goes and comes back
# at the next start; a damaged or unreadable file is said in one line and
# the program starts with its first layout.
set -euo pipefail
export VIREO_BACKEND=headless
python3 - "$1" "$(dirname "$0")" <<'PY'
import os, re, subprocess, sys, tempfile

build = sys.argv[1]
work = os.environ.get("KEEP_WORK") or tempfile.mkdtemp()
sys.path.insert(0, sys.argv[2])
from scriptcheck import check, errors, grid_state  # noqa: E402

config = os.path.join(work, "config")
layout_file = os.path.join(config, "vireo", "bookcase.layout")


def run(name, lines, env=None):
    """Runs bookcase with the script LINES and the configuration folder
    CONFIG (or ENV); answers what it wrote on standard error."""
    script = os.path.join(work, f"bookcase-{name}.vs")
    with open(script, "w") as f:
        f.write("\n".join(lines) + "\n")
    environment = dict(os.environ, VIREO_SCRIPT=script, VIREO_BACKEND="headless", XDG_CONFIG_HOME=config)
    environment.update(env or {})
    result = subprocess.run([os.path.join(os.path.abspath(build), "bin", "bookcase")], env=environment, cwd=work,
                            capture_output=True, text=True, timeout=300)
    check(result.returncode == 0, f"bookcase ended with status {result.returncode} in {name}: {result.stderr}")
    return result.stderr


def dump(name):
    return f"dump {os.path.join(work, name + '.json')}"


def load(name):
    """The dump's control, lists and status, and its rows as tuples of
    fields in creation order."""
    state = grid_state(os.path.join(work, name + ".json"))
    state["rows"] = list(zip(*(state["lists"][k]["items"] for k in range(1, 6))))
    return state


def natural(text):
    """Letters without case, numbers as numbers."""
    return [(0, part) if i % 2 == 0 else (1, int(part)) for i, part in enumerate(re.split(r"(\d+)", text.lower()))]


def sorted_by(rows, keys, first):
    """True when ROWS are in the order of KEYS ((column, descending) from
    1), rows equal in every key in their order in FIRST."""
    place = {row: i for i, row in reversed(list(enumerate(first)))}
    for a, b in zip(rows, rows[1:]):
        for c, descending in keys:
            ka, kb = natural(a[c - 1]), natural(b[c - 1])
            if ka != kb:
                if (ka > kb) != descending:
                    return False
                break
        else:
            if place[a] > place[b]:
                return False
    return True


# The layout of the control as it starts, for the places of titles and
# separators.
os.makedirs(config, exist_ok=True)
run("start", [dump("start")])
start = load("start")
control = start["control"]
left, bottom, right, top = control["rect"]
height = top - bottom
strip_y = height - (top - start["lists"][1]["rect"][3]) // 2
first = start["rows"]
check(len(first) == 32000, f"{len(first)} rows at start")
check(control["features"] == 15 and control["sortKeys"] == [] and control["order"] == [1, 2, 3, 4, 5],
      f"features, keys and order at start {control}")
check(len(set(first)) > 31000 and any(re.search(r" \d\d$", r[0]) for r in first), "rows of many titles and volumes")


def title(number, state=start):
    return f"500 {state['lists'][number]['rect'][0] - left + 20} {strip_y}"


# One click, a second, a third on the Title title.
run("clicks", [f"click 1 {title(1)}", "wait 500", dump("asc"), f"click 1 {title(1)}", "wait 500", dump("desc"),
               f"click 1 {title(1)}", "wait 500", dump("back")])
asc, desc, back = load("asc"), load("desc"), load("back")
check(asc["control"]["sortKeys"] == [{"column": 1, "descending": False}], f"keys after a click {asc['control']}")
check(sorted_by(asc["rows"], [(1, False)], first), "rows sorted by title, ascending")
check(asc["status"] == "Sorted by Title", f"status {asc['status']!r}")
check(sorted_by(desc["rows"], [(1, True)], first), "rows sorted by title, descending")
check(desc["status"] == "Sorted by Title (descending)", f"status {desc['status']!r}")
check(back["rows"] == first and back["control"]["sortKeys"] == [], "the third click gives the first order back")
check(back["status"] == "Books in the order they were shelved", f"status {back['status']!r}")
check(sorted(asc["rows"]) == sorted(first), "sorting kept every row whole")

# Title, then Year with Shift; Publisher hidden from the column menu (the
# third item); Shelf dragged to the left end; Title fitted by a double
# click on the separator right of it; a row dragged down two places with
# button 2; the screenshot; the dialog closed with OK.
run("arrange", [f"click 1 {title(1)}", "wait 500", f"click 1 {title(4)} shift", "wait 500", dump("two"),
                f"click 2 {title(3)}", "key Down", "key Down", "key Down", "key Enter", dump("hidden"),
                f"drag 1 {title(5)} to 500 10 {strip_y}", dump("moved")])
two, hidden, moved = load("two"), load("hidden"), load("moved")
check(two["control"]["sortKeys"] == [{"column": 1, "descending": False}, {"column": 4, "descending": False}],
      f"keys after a Shift+click {two['control']['sortKeys']}")
check(sorted_by(two["rows"], [(1, False), (4, False)], first), "rows sorted by title and year")
check(two["status"] == "Sorted by Title, Year", f"status {two['status']!r}")
check(hidden["control"]["hidden"] == [3] and not hidden["lists"][3]["visible"], f"hidden {hidden['control']}")
check(hidden["status"] == "Column Publisher hidden", f"status {hidden['status']!r}")
check(hidden["rows"] == two["rows"], "hiding a column changed the rows")
check(moved["control"]["order"] == [5, 1, 2, 3, 4], f"order after the drag {moved['control']['order']}")
check(moved["lists"][5]["rect"][0] < moved["lists"][1]["rect"][0], "Shelf is left of Title on the screen")
check(moved["status"] == "Column Shelf moved to place 1", f"status {moved['status']!r}")
check(moved["rows"] == two["rows"], "moving a column changed the rows")
saved = open(layout_file).read()
check(re.fullmatch(r"v1;Shelf=\d+;Title=\d+;Author=\d+;Publisher=\d+h;Year=\d+;sort=2a,5a\n", saved) is not None,
      f"saved layout {saved!r}")

# The separator right of Title, now the second column shown.
seps = sorted(c["rect"] for c in moved["control"]["children"] if c["class"] == "TabulaSep" and c["visible"])
sep_x = (seps[1][0] + seps[1][2]) // 2 - left
row_top = moved["lists"][1]["rect"][3] - moved["lists"][1]["rect"][1] - 2
run("fit", [f"dblclick 1 500 {sep_x} {height // 2}", dump("fitted"),
            f"down 2 500/1 20 {row_top - 6}", f"move 500/1 20 {row_top - 26}", f"move 500/1 20 {row_top - 27}",
            f"move 500/1 20 {row_top - 3 * 13 - 4}", dump("dragging"), f"up 2 500/1 20 {row_top - 3 * 13 - 4}",
            dump("dragged"), f"shot {os.path.join(work, 'arranged.png')}"])
fitted, dragged = load("fitted"), load("dragged")
restored_rows = fitted["rows"]
check(fitted["control"]["order"] == [5, 1, 2, 3, 4] and fitted["control"]["hidden"] == [3]
      and fitted["control"]["sortKeys"] == two["control"]["sortKeys"], f"layout restored {fitted['control']}")
check(restored_rows == two["rows"], "the restored sort gives the rows of the same sort in the last run")
width = fitted["lists"][1]["rect"][2] - fitted["lists"][1]["rect"][0]
status = re.fullmatch(r"Column Title is (\d+) pixels wide", fitted["status"])
check(status is not None and 0 < int(status.group(1)) < 300, f"status after the fit {fitted['status']!r}")
check(sorted(dragged["rows"]) == sorted(first), "the drag kept every row whole")
# The cursor row of the first order stays in view at start: the drag
# starts on the top row shown.
top_row = fitted["lists"][1]["top"]
moved_row = fitted["rows"][top_row]
check(dragged["rows"][top_row] != moved_row and moved_row in dragged["rows"][top_row + 1:top_row + 4],
      f"the top row shown ({top_row}) dragged down")
check(dragged["lists"][1]["selected"] == [dragged["rows"].index(moved_row)], "the dragged row is selected")

# A damaged file is said in one line and ignored; the first layout is saved
# over it when the dialog goes.
with open(layout_file, "w") as f:
    f.write("v1;Title=lots;sort=\n")
said = run("damaged", [dump("damaged")])
damaged = load("damaged")
check(said.count("\n") == 1 and "damaged" in said and layout_file in said, f"said about a damaged file {said!r}")
check(damaged["control"]["order"] == [1, 2, 3, 4, 5] and damaged["control"]["sortKeys"] == [] and
      damaged["rows"] == first, "a damaged layout changed the control")
check(open(layout_file).read().startswith("v1;Title="), "the first layout saved over the damaged one")

# A folder where the file should be: said, and the program runs on.
os.remove(layout_file)
os.makedirs(layout_file)
said = run("unreadable", [dump("unreadable")])
check(said.startswith(f"bookcase: cannot read the saved layout {layout_file}") and load("unreadable")["rows"] == first,
      f"said about an unreadable file {said!r}")
os.rmdir(layout_file)

# Without XDG_CONFIG_HOME, or with a relative one, the file is under
# $HOME/.config; Esc closes the dialog and the layout is saved too.
home = os.path.join(work, "home")
for xdg in ("", "relative/config"):
    run(f"home{len(xdg)}", [f"click 1 {title(2)}", "wait 500", "key Esc"], {"XDG_CONFIG_HOME": xdg, "HOME": home})
    in_home = os.path.join(home, ".config", "vireo", "bookcase.layout")
    check(os.path.exists(in_home) and open(in_home).read().rstrip("\n").endswith("sort=2a"),
          f"layout under HOME with XDG_CONFIG_HOME={xdg!r}")
    os.remove(in_home)
check(not os.path.exists(os.path.join(work, "relative")), "a relative XDG_CONFIG_HOME was used")

if errors:
    print("\n".join(errors))
    sys.exit(1)
print("bookcase ok")
PY
