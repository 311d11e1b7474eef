#!/usr/bin/env bash
# bookgrid, fontgrid and icongrid leave nothing stale on the screen: after
# moving a separator, resizing the dialog by its border, maximising and
# restoring it, the screen equals the same screen painted anew from
# scratch (the script player's "repaint"). Each screenshot taken after an
# operation must be identical to the one taken after the repaint. So at
# every display scale (VIREO_SCALE), the script the same in desktop units.
set -euo pipefail
export VIREO_BACKEND=headless
python3 - "$1" "$(dirname "$0")" <<'PY'
import filecmp, json, os, sys, tempfile

build = sys.argv[1]
work = tempfile.mkdtemp()
sys.path.insert(0, sys.argv[2])
from scriptcheck import check, errors, png_rows, run_program, walk  # noqa: E402


def run(program, lines, name):
    run_program(build, work, program, lines, name)


def first_difference(a, b):
    rows_a, bpp = png_rows(a)
    rows_b, _ = png_rows(b)
    for y, (ra, rb) in enumerate(zip(rows_a, rows_b)):
        if ra != rb:
            x = next(i for i in range(len(ra)) if ra[i] != rb[i]) // bpp
            return x, y
    return None


for scale, program in [(scale, program) for scale in ("1", "1.25", "1.5", "1.75", "2")
                       for program in ("bookgrid", "fontgrid", "icongrid")]:
    os.environ["VIREO_SCALE"] = scale
    run(program, [f"dump {work}/{program}.json"], "layout")
    tree = json.load(open(f"{work}/{program}.json"))
    height = tree["rect"][3]
    dialog = next(w for w in walk(tree) if any(c.get("id") == 500 for c in w.get("children", [])))
    l, b, r, t = dialog["rect"]
    control = next(c for c in dialog["children"] if c.get("id") == 500)
    seps = sorted((c["rect"] for c in control["children"] if c["class"] == "TabulaSep"), key=lambda s: s[0])

    steps = [("as started", [])]   # (what, script lines)
    if seps:
        sl, sb, sr, st = seps[0]
        x, y = (sl + sr) // 2, (sb + st) // 2
        steps.append(("separator dragged right", [f"drag 1 {x} {y} to {x + 60} {y}"]))
        steps.append(("separator dragged back left", [f"drag 1 {x + 60} {y} to {x - 20} {y}"]))
    steps.append(("dialog widened by its border", [f"drag 1 {r - 2} {(b + t) // 2} to {r + 150} {(b + t) // 2}"]))
    steps.append(("dialog made higher by its top border", [f"drag 1 {(l + r) // 2} {t - 1} to {(l + r) // 2} {t + 90}"]))
    steps.append(("dialog made narrower", [f"drag 1 {r + 148} {(b + t) // 2} to {r - 60} {(b + t) // 2}"]))
    # The maximise button lies in the title bar's top-right corner; once
    # maximised the dialog covers the desktop and the button is at its corner.
    steps.append(("maximised", [f"click 1 {r - 60 - 8} {t + 90 - 8}"]))
    # The user resizes the display window: a maximised dialog fills the new
    # desktop, a restored one keeps its place below the top edge.
    steps.append(("display resized while maximised", ["resizedisplay 900 600"]))
    steps.append(("restored", ["click 1 892 592"]))
    steps.append(("display made smaller", ["resizedisplay 640 420"]))
    steps.append(("display made larger again", [f"resizedisplay {tree['rect'][2]} {height}"]))

    lines, shots = [], []
    for n, (what, actions) in enumerate(steps):
        lines += actions
        after, repainted = f"{work}/{program}-{scale}-{n}-after.png", f"{work}/{program}-{scale}-{n}-repainted.png"
        lines += [f"shot {after}", "repaint", f"shot {repainted}", f"dump {work}/{program}-{n}.json"]
        shots.append((what, after, repainted))
    run(program, lines, "changes")
    for n, (what, after, repainted) in enumerate(shots):
        if not os.path.exists(repainted):
            check(False, f"{program} at scale {scale}: no screenshot after '{what}'")
            continue
        if not filecmp.cmp(after, repainted, shallow=False):
            x, y = first_difference(after, repainted) or (-1, -1)
            check(False, f"{program} at scale {scale}: stale pixels after '{what}', first at screen pixel ({x}, {y})")

    # The operations really happened: the dialog changed size and came back.
    sizes = []
    for n in range(len(steps)):
        d = next(w for w in walk(json.load(open(f"{work}/{program}-{n}.json")))
                 if any(c.get("id") == 500 for c in w.get("children", [])))
        sizes.append((d["rect"][2] - d["rect"][0], d["rect"][3] - d["rect"][1]))
    size = dict(zip((what for what, _ in steps), sizes))
    widened, higher, narrower = (size["dialog widened by its border"], size["dialog made higher by its top border"],
                                 size["dialog made narrower"])
    check(widened[0] > r - l and higher[1] > t - b and narrower[0] < widened[0], f"{program}: sizes {sizes}")
    check(size["maximised"] == (tree["rect"][2], tree["rect"][3]), f"{program}: maximised to {size['maximised']}")
    check(size["display resized while maximised"] == (900, 600),
          f"{program}: maximised in a 900x600 display: {size['display resized while maximised']}")
    check(size["restored"] == narrower, f"{program}: restored to {size['restored']}, expected {narrower}")
    check(size["display made larger again"] == narrower, f"{program}: {size['display made larger again']}")

if errors:
    print("FAIL:\n" + "\n".join(errors))
    sys.exit(1)
print("repaint: bookgrid, fontgrid and icongrid show nothing stale after separator drags, resizes, maximise, "
      "restore and display resizes, at every display scale")
PY
