#!/usr/bin/env bash
# Programs on the web backend used from headless Chromium as a person uses
# them in a browser: in bookgrid a click on a row selects it (the status
# line says so in the dump written on exit, and the page shows the same
# status line, pixel for pixel, as a headless run doing the same) after a
# separator was dragged (the column widens); in the gallery text is typed
# into the entry field and OK ends the program with status 0. Chromium
# (Debian's package) and playwright-core (npm, pinned in tests/web) come
# from the bootstrap. Only 127.0.0.1 is contacted.
# Usage: web_browser.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build="$(cd "$1" && pwd)"
src="$(cd "$2" && pwd)"
source "$(dirname "${BASH_SOURCE[0]}")/web_lib.bash"
web_require_tools "$src"
python3 - "$build" "$src/tests/scripts" <<'PY'
import json, os, subprocess, sys, tempfile

build = sys.argv[1]
sys.path.insert(0, sys.argv[2])
from scriptcheck import check, errors, expect_end, png_rows, run_program, start_web, walk  # noqa: E402

work = tempfile.mkdtemp()
node = os.environ["VIREO_WEB_NODE"]


def find(tree, cls=None, wid=None):
    return next(w for w in walk(tree) if (cls is None or w["class"] == cls) and (wid is None or w.get("id") == wid))


def start(program):
    return start_web(build, program, dump=f"{work}/{program}-web.json")


def drive(url, steps):
    r = subprocess.run(["node", os.path.join(node, "drive.mjs"), url, json.dumps(steps)], capture_output=True,
                       text=True, timeout=180)
    check(r.returncode == 0, f"the browser run failed: {r.stderr.strip()}")
    return r


# bookgrid: where things are, and the picture a headless run shows after
# the same drag and click.
run_program(build, work, "bookgrid", [f"dump {work}/layout.json"], "layout", fatal=True)
layout = json.load(open(f"{work}/layout.json"))
H = layout["rect"][3]
control = next(w for w in walk(layout) if w.get("id") == 500 and w["class"] != "ListBox")
lists = {c["id"]: c for c in control["children"] if c["class"] == "ListBox"}
sep = sorted((c for c in control["children"] if c["class"] == "TabulaSep"), key=lambda c: c["rect"][0])[0]
l, b, r, t = lists[1]["rect"]
click = (l + 20, t - 30)  # desktop, y up: a row near the top of column 1
sx, sy = (sep["rect"][0] + sep["rect"][2]) // 2, (sep["rect"][1] + sep["rect"][3]) // 2
run_program(build, work, "bookgrid", [f"drag 1 {sx} {sy} to {sx + 40} {sy}", f"click 1 {click[0]} {click[1]}",
                                      f"shot {work}/reference.png", f"dump {work}/reference.json"], "reference",
            fatal=True)
canvas = lambda x, y: [x, H - 1 - y]  # noqa: E731

p, url = start("bookgrid")
title = find(layout, cls="Frame")["text"]
drive(url, [{"title": title}, {"drag": canvas(sx, sy) + canvas(sx + 40, sy)}, {"click": canvas(*click)},
            {"shot": f"{work}/page.png"}, {"key": "Escape"}])
expect_end(p, "bookgrid")

status = find(json.load(open(f"{work}/reference.json")), wid=102)
dump = json.load(open(f"{work}/bookgrid-web.json"))
check(find(dump, wid=102)["text"] == status["text"] and "selected" in status["text"],
      f"status line after the click: {find(dump, wid=102)['text']!r}, headless: {status['text']!r}")
web_control = next(w for w in walk(dump) if w.get("id") == 500 and w["class"] != "ListBox")
web_lists = {c["id"]: c for c in web_control["children"] if c["class"] == "ListBox"}
width = lambda w: w["rect"][2] - w["rect"][0]  # noqa: E731
check(width(web_lists[1]) == width(lists[1]) + 40, f"column 1 is {width(web_lists[1])} wide after a 40-pixel drag, "
      f"was {width(lists[1])}")
if os.path.exists(f"{work}/page.png"):
    page_rows, page_bpp = png_rows(f"{work}/page.png")
    ref_rows, ref_bpp = png_rows(f"{work}/reference.png")
    sl, sb, sr, st = status["rect"]
    differ = [(x, y) for y in range(H - st, H - sb) for x in range(sl, sr)
              if page_rows[y][x * page_bpp:x * page_bpp + 3] != ref_rows[y][x * ref_bpp:x * ref_bpp + 3]]
    check(not differ, f"the page's status line differs from the program's own in {len(differ)} pixels, "
          f"first at {differ[:1]}")
else:
    check(False, "no screenshot of the page")

# The gallery: text typed into the entry field; OK ends it.
run_program(build, work, "gallery", [f"dump {work}/gallery.json"], "layout", fatal=True)
gallery = json.load(open(f"{work}/gallery.json"))
entry = find(gallery, cls="EntryFld")
ok = next(w for w in walk(gallery) if w["class"] == "Button" and w["text"].replace("~", "") == "OK")
ex, ey = entry["rect"][2] - 4, (entry["rect"][1] + entry["rect"][3]) // 2
ox, oy = (ok["rect"][0] + ok["rect"][2]) // 2, (ok["rect"][1] + ok["rect"][3]) // 2
p, url = start("gallery")
drive(url, [{"click": canvas(ex, ey)}, {"key": "End"}, {"type": " from a browser"}, {"click": canvas(ox, oy)}])
expect_end(p, "gallery")
text = find(json.load(open(f"{work}/gallery-web.json")), cls="EntryFld")["text"]
check(text.endswith(" from a browser"), f"the entry field holds {text!r}")

if errors:
    print("FAIL:\n" + "\n".join(errors))
    sys.exit(1)
print("web_browser: a click, a separator drag and typing from Chromium reach the programs; the page shows "
      "what the program drew")
PY
