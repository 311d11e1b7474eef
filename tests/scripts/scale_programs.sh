#!/usr/bin/env bash
# The six programs at display scale 2 (VIREO_SCALE=2) against scale 1, the
# same script in desktop units: every window keeps its rectangle in units
# and the dump puts it at twice that on the screen; the screenshot is twice
# as wide and high and says its scale; outside the texts it is the scale 1
# screenshot with every pixel doubled (borders, lines, the icongrid
# pictures and the drag pointer included: whole pixels, nothing blurred);
# every text is drawn at both scales, in its colour, in a box twice as large.
# Usage: scale_programs.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
export VIREO_BACKEND=headless
python3 - "$1" "$(dirname "$0")" <<'PY'
import json, os, sys, tempfile

build = sys.argv[1]
work = tempfile.mkdtemp()
sys.path.insert(0, sys.argv[2])
from scriptcheck import Picture, check, errors, find, png_text, run_program, walk  # noqa: E402


def list_height(tree, path):
    window = next(w for w in walk(tree) if w.get("id") == 100 and w.get("class") == "Frame")
    for wid in path:
        window = next(c for c in window["children"] if c.get("id") == wid)
    return window["rect"][3] - window["rect"][1]


def state(program, tree):
    """Script lines that bring a program to a state worth a look."""
    if program == "dragbooks":
        cy = list_height(tree, [500, 1])
        return [f"down 2 500/1 30 {cy - 8}", f"move 500/1 30 {cy - 28}", f"move 500/1 30 {cy - 29}",
                f"move 500/3 40 {cy - 45}", "wait 100"]
    if program == "fieldpick":
        fcy, ecy = list_height(tree, [103]), list_height(tree, [106])
        lines = []
        for row in (0, 4):
            y = fcy - 8 - row * 13
            lines += [f"down 2 103 30 {y}", f"move 103 30 {y - 20}", f"move 103 30 {y - 21}",
                      f"move 106 30 {ecy - 60}", f"up 2 106 30 {ecy - 60}"]
        return lines + ["wait 100"]
    if program == "editlist":
        return ["key Down", "key Down", f"click 2 101 60 {list_height(tree, [101]) - 34}", "wait 100"]
    return ["key Down", "key Down", "wait 100"]


def run_at(program, scale, desktop, lines):
    os.environ["VIREO_SCALE"] = scale
    os.environ["VIREO_DESKTOP"] = desktop
    base = os.path.join(work, f"{program}-{scale}")
    pointer = " pointer" if program == "dragbooks" else ""
    run_program(build, work, program, lines + [f"texts {base}.texts", f"shot {base}.png{pointer}", f"dump {base}.json"],
                f"scale{scale}", fatal=True)
    return json.load(open(base + ".json")), json.load(open(base + ".texts")), base + ".png"


for program in ("bookgrid", "dragbooks", "icongrid", "fontgrid", "fieldpick", "editlist"):
    os.environ.pop("VIREO_SCALE", None)
    os.environ.pop("VIREO_DESKTOP", None)
    run_program(build, work, program, [f"dump {work}/{program}.json"], "layout", fatal=True)
    tree = json.load(open(f"{work}/{program}.json"))
    frame = next(c for c in tree["children"] if c.get("visible"))
    l, b, r, t = frame["rect"]
    desktop = f"{r + l}x{t + b}"  # just large enough for the dialog
    lines = state(program, tree)
    dump1, texts1, shot1 = run_at(program, "1", desktop, lines)
    dump2, texts2, shot2 = run_at(program, "2", desktop, lines)

    # Windows: the same rectangles in units, twice them on the screen.
    check(dump1.get("scale") == 1 and dump2.get("scale") == 2, f"{program}: scales {dump1.get('scale')}, {dump2.get('scale')}")
    windows1, windows2 = list(walk(dump1)), list(walk(dump2))
    check(len(windows1) == len(windows2) and len(windows2) > 5, f"{program}: {len(windows1)} and {len(windows2)} windows")
    for w1, w2 in zip(windows1, windows2):
        what = f"{program}: {w2['class']} {w2['id']}"
        check(w1["class"] == w2["class"] and w1["rect"] == w2["rect"], f"{what}: {w1['rect']} at scale 1, {w2['rect']} at 2")
        check(w1["device"] == w1["rect"], f"{what}: device rectangle {w1['device']} at scale 1")
        check(w2["device"] == [2 * v for v in w2["rect"]], f"{what}: device rectangle {w2['device']} for {w2['rect']}")

    # The screenshots: twice the size, the scale said.
    p1, p2 = Picture(build, shot1), Picture(build, shot2)
    check((p2.width, p2.height) == (2 * p1.width, 2 * p1.height), f"{program}: {p2.width}x{p2.height} at scale 2")
    check(png_text(shot1, "Scale") == "1" and png_text(shot2, "Scale") == "2", f"{program}: the screenshots' scale")

    # Texts: the same, in the same colours, in boxes twice as large.
    check([(t["text"], t["color"]) for t in texts1] == [(t["text"], t["color"]) for t in texts2] and len(texts2) > 3,
          f"{program}: texts differ between the scales")
    for t1, t2 in zip(texts1, texts2):
        (l1, t1_, r1, b1), (l2, t2_, r2, b2) = t1["box"], t2["box"]
        check(abs(l2 - 2 * l1) <= 2 and abs(t2_ - 2 * t1_) <= 3 and abs((b2 - t2_) - 2 * (b1 - t1_)) <= 3,
              f"{program}: text {t2['text']!r} at {t2['box']}, {t1['box']} at scale 1")

    # Everything else: each pixel of scale 1 as a 2 x 2 block.
    margin = 4
    boxes = [(l - margin, t - margin, r + margin, b + margin) for l, t, r, b in (x["box"] for x in texts2)]
    boxes += [(2 * l - margin, 2 * t - margin, 2 * r + margin, 2 * b + margin) for l, t, r, b in (x["box"] for x in texts1)]
    differing, first = 0, None
    for y in range(p2.height):
        row2, row1 = p2.row(y), p1.row(y // 2)
        doubled = bytes(b for x in range(p1.width) for b in row1[3 * x:3 * x + 3] * 2)
        if row2 == doubled:
            continue
        text_spans = [(bl, br) for bl, bt, br, bb in boxes if bt <= y < bb]
        for x in range(p2.width):
            if row2[3 * x:3 * x + 3] != doubled[3 * x:3 * x + 3] and not any(bl <= x < br for bl, br in text_spans):
                differing += 1
                first = first or (x, y)
    check(differing == 0, f"{program}: {differing} pixels outside texts are not their scale 1 pixel doubled, first at {first}")

if errors:
    print("FAIL:\n" + "\n".join(errors))
    sys.exit(1)
print("scale_programs: the six programs at scale 2 keep their windows in units, twice as large on the screen, "
      "with everything but text their scale 1 picture doubled")
PY
