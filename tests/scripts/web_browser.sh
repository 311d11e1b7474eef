#!/usr/bin/env bash
# Programs on the web backend used from headless Chromium as a person uses
# them in a browser: in bookgrid a click on a row selects it (the status
# line says so in the dump written on exit, and the page shows the same
# status line, pixel for pixel, as a headless run doing the same) after a
# separator was dragged (the column widens); in the gallery text is typed
# into the entry field and OK ends the program with status 0; in bookcase a
# row goes onto the reading list by Ctrl+D, Tab and Enter. In a page of
# device pixel ratio 2 that prefers a dark scheme, bookgrid draws at scale
# 2 in the dark colours, one canvas pixel on one screen pixel, and a click
# on a row's pixels selects that row. Chromium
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


def start(program, desktop="1024x768"):
    return start_web(build, program, dump=f"{work}/{program}-web.json", desktop=desktop)


def drive(url, steps, page_scale=1, page_scheme="light"):
    env = dict(os.environ, VIREO_PAGE_SCALE=str(page_scale), VIREO_PAGE_SCHEME=page_scheme)
    r = subprocess.run(["node", os.path.join(node, "drive.mjs"), url, json.dumps(steps)], capture_output=True,
                       text=True, timeout=180, env=env)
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

# bookcase: a row picked up with Ctrl+D, taken to the reading list with Tab
# and dropped with Enter, all from the browser's keyboard; the page's run
# ends as a headless run of the same keys does, with the row copied.
os.environ["XDG_CONFIG_HOME"] = f"{work}/config"
run_program(build, work, "bookcase", [f"dump {work}/bookcase.json"], "layout", fatal=True)
shelf = json.load(open(f"{work}/bookcase.json"))
l, b, r, t = next(w for w in walk(shelf) if w["class"] == "ListBox" and w.get("id") == 1)["rect"]
row = (l + 20, t - 30)
keys = ["key d ctrl", "key tab", "key enter"]
run_program(build, work, "bookcase", [f"click 1 {row[0]} {row[1]}"] + keys + [f"dump {work}/bookcase-ref.json"],
            "keyboard drag", fatal=True)
reference = json.load(open(f"{work}/bookcase-ref.json"))
p, url = start("bookcase")
drive(url, [{"click": canvas(*row)}, {"key": "Control+d"}, {"key": "Tab"}, {"key": "Enter"}, {"key": "Escape"}])
expect_end(p, "bookcase")
dump = json.load(open(f"{work}/bookcase-web.json"))
reading = find(dump, cls="ListBox", wid=501)["items"]
wanted = find(reference, cls="ListBox", wid=501)["items"]
check(reading == wanted and len(wanted) == 1, f"the reading list holds {reading}, headless {wanted}")
check(find(dump, wid=102)["text"] == "1 book put on the reading list",
      f"bookcase's status line {find(dump, wid=102)['text']!r}")
del os.environ["XDG_CONFIG_HOME"]

# bookgrid in a page of device pixel ratio 2 that prefers the dark scheme:
# the canvas has twice the desktop's pixels, shown one on one; a click on
# the pixels of a row selects it, as a click on its units does headless.
desktop = (700, 400)
os.environ["VIREO_DESKTOP"] = "%dx%d" % desktop
run_program(build, work, "bookgrid", [f"dump {work}/small.json"], "small layout", fatal=True)
small = json.load(open(f"{work}/small.json"))
row_list = next(w for w in walk(small) if w["class"] == "ListBox" and w.get("id") == 2)
l, b, r, t = row_list["rect"]
row_click = (l + 20, t - 20)
run_program(build, work, "bookgrid", [f"click 1 {row_click[0]} {row_click[1]}", f"dump {work}/small-ref.json"],
            "small reference", fatal=True)
del os.environ["VIREO_DESKTOP"]
p, url = start("bookgrid", "%dx%d" % desktop)
pixel = [2 * row_click[0] + 1, 2 * (desktop[1] - 1 - row_click[1])]
drive(url, [{"click": pixel}, {"shot": f"{work}/dark.png"}, {"key": "Escape"}], page_scale=2, page_scheme="dark")
expect_end(p, "bookgrid")
dump = json.load(open(f"{work}/bookgrid-web.json"))
check(dump.get("scale") == 2 and dump.get("scheme") == "dark", f"the page's display: scale {dump.get('scale')}, "
      f"scheme {dump.get('scheme')}")
check(dump["rect"] == [0, 0, desktop[0], desktop[1]], f"desktop {dump['rect']} in units")
status = find(dump, wid=102)["text"]
wanted = find(json.load(open(f"{work}/small-ref.json")), wid=102)["text"]
check(status == wanted and "selected" in wanted, f"status line {status!r} after a click on the row's pixels, "
      f"headless {wanted!r}")
if os.path.exists(f"{work}/dark.png"):
    rows, bpp = png_rows(f"{work}/dark.png")
    check((len(rows[0]) // bpp, len(rows)) == (2 * desktop[0], 2 * desktop[1]),
          f"the canvas shot is {len(rows[0]) // bpp}x{len(rows)}, twice {desktop}")
    sl, sb, sr, st = find(dump, wid=102)["device"]
    x, y = sl + 4, 2 * desktop[1] - (sb + st) // 2  # the status line's left end: the dialog's background
    colour = tuple(rows[y][x * bpp:x * bpp + 3])
    check(colour == (0x2B, 0x2D, 0x31), f"the dialog's background in the dark page is {colour}")
else:
    check(False, "no screenshot of the dark page")

if errors:
    print("FAIL:\n" + "\n".join(errors))
    sys.exit(1)
print("web_browser: a click, a separator drag and typing from Chromium reach the programs; the page shows "
      "what the program drew, at the page's pixel ratio and in its colour scheme")
PY
