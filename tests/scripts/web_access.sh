#!/usr/bin/env bash
# Programs on the web backend read as a screen reader reads them, through
# headless Chromium's own accessibility tree (the DevTools protocol, not
# the page's DOM): bookgrid's control is a grid with its three column
# headers and the rows on the screen, the row clicked is selected and the focus
# (aria-activedescendant of the canvas) is on its cell; after Down the
# focused row is the next one. In editlist a drag with button 2 is said in
# the page's live region ("Listbox item 1 moved to position 4"). Only
# 127.0.0.1 is contacted.
# Usage: web_access.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build="$(cd "$1" && pwd)"
src="$(cd "$2" && pwd)"
source "$(dirname "${BASH_SOURCE[0]}")/web_lib.bash"
web_require_tools "$src"
python3 - "$build" "$src/tests/scripts" <<'PY'
import json, os, subprocess, sys, tempfile

build = sys.argv[1]
sys.path.insert(0, sys.argv[2])
from scriptcheck import check, errors, expect_end, row_height, run_program, start_web, walk  # noqa: E402

work = os.environ.get("KEEP_WORK") or tempfile.mkdtemp()
node = os.environ["VIREO_WEB_NODE"]


def read(url, steps):
    r = subprocess.run(["node", os.path.join(node, "access.mjs"), url, json.dumps(steps)], capture_output=True,
                       text=True, timeout=180)
    check(r.returncode == 0, f"the browser run failed: {r.stderr.strip()}")


class Tree:
    """The browser's accessibility tree as access.mjs wrote it."""

    def __init__(self, path):
        self.nodes = {n["id"]: n for n in json.load(open(path))}

    def all(self, role, under=None):
        nodes = self.below(under) if under else self.nodes.values()
        return [n for n in nodes if n["role"] == role and not n["ignored"]]

    def below(self, n):
        for c in n["children"]:
            child = self.nodes.get(c)
            if child:
                yield child
                yield from self.below(child)

    def up(self, n, role):
        while n and n["role"] != role:
            n = self.nodes.get(n["parent"])
        return n

    def active(self):
        """The node the focused element points at with aria-activedescendant."""
        focused = [n for n in self.nodes.values() if n["properties"].get("focused") and
                   n["properties"].get("activedescendant")]
        if not focused:
            return None
        dom = focused[-1]["properties"]["activedescendant"][0]
        return next((n for n in self.nodes.values() if n["dom"] == dom and not n["ignored"]), None)

    def texts(self, n):
        return [c["name"] for c in self.below(n) if c["role"] == "StaticText"]


canvas = lambda H, x, y: [x, H - 1 - y]  # noqa: E731  desktop (y up) to canvas pixels (y down)

# bookgrid: click a row of column 1, read; Down, read again.
run_program(build, work, "bookgrid", [f"dump {work}/layout.json"], "layout", fatal=True)
layout = json.load(open(f"{work}/layout.json"))
H = layout["rect"][3]
control = next(w for w in walk(layout) if w.get("id") == 500 and w["class"] != "ListBox")
first = next(c for c in control["children"] if c["class"] == "ListBox" and c["id"] == 1)
l, b, r, t = first["rect"]
p, url = start_web(build, "bookgrid")
read(url, [{"click": canvas(H, l + 20, t - 30)}, {"tree": f"{work}/clicked.json"}, {"key": "ArrowDown"},
           {"tree": f"{work}/down.json"}, {"key": "Escape"}])
expect_end(p, "bookgrid")
if os.path.exists(f"{work}/clicked.json") and os.path.exists(f"{work}/down.json"):
    clicked, down = Tree(f"{work}/clicked.json"), Tree(f"{work}/down.json")
    grids = clicked.all("grid")
    check(len(grids) == 1, f"{len(grids)} grids in the page's accessibility tree")
    grid = grids[0] if grids else {"children": [], "properties": {}}
    headers = [h["name"] for h in clicked.all("columnheader", grid)]
    check(headers == ["Title", "Author", "Publisher"], f"column headers {headers}")
    rows = clicked.all("row", grid)
    # The rows on the screen (the dialog shows about five of the nine), after the header row.
    check(3 <= len(rows) <= 10 and rows[0]["name"] == "Title Author Publisher",
          f"{len(rows)} rows in the grid: {[row['name'] for row in rows]}")
    check(clicked.all("listbox") == [], "a column shows as a list box of its own")
    check(all(len(clicked.all("gridcell", row)) == 3 for row in rows[1:]), "a row without its three cells")
    selected = [row["name"] for row in rows if row["properties"].get("selected")]
    cell = clicked.active()
    check(cell is not None and cell["role"] == "gridcell", f"the focus points at {cell and cell['role']}")
    focusedRow = clicked.up(cell, "row") if cell else None
    check(len(selected) == 1 and focusedRow and selected[0] == focusedRow["name"],
          f"selected rows {selected}, the focus in {focusedRow and focusedRow['name']!r}")
    after = down.active()
    afterRow = down.up(after, "row") if after else None
    names = [row["name"] for row in rows]
    check(afterRow is not None and focusedRow is not None and afterRow["name"] != focusedRow["name"] and
          focusedRow["name"] in names and names.index(afterRow["name"]) == names.index(focusedRow["name"]) + 1,
          f"after Down the focus is in {afterRow and afterRow['name']!r}, was in {focusedRow and focusedRow['name']!r}")
    check([row["name"] for row in down.all("row") if row["properties"].get("selected")] == [afterRow and afterRow["name"]],
          "after Down the focused row is the selected one")
else:
    check(False, "no accessibility tree of bookgrid's page")

# editlist: row 1 dragged with button 2 into the gap above row 4.
run_program(build, work, "editlist", [f"dump {work}/editlist.json"], "layout", fatal=True)
tree = json.load(open(f"{work}/editlist.json"))
H = tree["rect"][3]
lst = next(w for w in walk(tree) if w.get("class") == "ListBox" and w.get("id") == 101)
rect = lst["rect"]
h = row_height(build, work, "editlist", "101", rect)
x = rect[0] + 20
row_mid = lambda i: rect[3] - 2 - i * h - h // 2  # noqa: E731
row_upper = lambda i: rect[3] - 2 - i * h - h // 4 - 1  # noqa: E731
p, url = start_web(build, "editlist")
read(url, [{"drag": canvas(H, x, row_mid(1)) + canvas(H, x, row_upper(4)), "button": "right"},
           {"tree": f"{work}/dragged.json"}, {"key": "Escape"}])
expect_end(p, "editlist")
if os.path.exists(f"{work}/dragged.json"):
    dragged = Tree(f"{work}/dragged.json")
    logs = dragged.all("log")
    said = [text for log in logs for text in dragged.texts(log)]
    check(said == ["Listbox item 1 moved to position 4"], f"the live region says {said}")
    options = [o["name"] for o in dragged.all("option")]
    check(options[:5] == ["Listbox item 0", "Listbox item 2", "Listbox item 3", "Listbox item 1", "Listbox item 4"],
          f"the list reads {options[:5]}")
else:
    check(False, "no accessibility tree of editlist's page")

if errors:
    print("FAIL:\n" + "\n".join(errors))
    sys.exit(1)
print("web_access: the page's accessibility tree shows bookgrid's grid, its selection and focus, and editlist's "
      "drop announcement")
PY
