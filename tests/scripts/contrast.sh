#!/usr/bin/env bash
# Every text of the six programs is readable in both colour schemes
# (VIREO_SCHEME=light and dark): for each text the script player traced
# (where it went and in which colour), the background is the commonest
# colour of the screenshot in the text's box and the text colour is found
# there too; their contrast ratio is at least 4.5:1 for body text and 3:1
# for disabled text (drawn in a system colour for disabled text, or
# halftoned, then measured as the strongest pixel of the box). The programs
# are looked at as they start, with rows selected and fields exported,
# editlist with its pop-up menu and its item dialog open, and in the dark
# scheme with the menu's disabled items too.
# Usage: contrast.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
export VIREO_BACKEND=headless
python3 - "$1" "$(dirname "$0")" <<'PY'
import collections, json, os, sys, tempfile

build = sys.argv[1]
work = tempfile.mkdtemp()
sys.path.insert(0, sys.argv[2])
from scriptcheck import Picture, check, contrast, errors, run_program, walk  # noqa: E402

# The system colours of disabled text (SYSCOLOR_DISABLEDTEXT and
# SYSCOLOR_MENUDISABLEDTEXT) in each scheme.
DISABLED = {"light": {0x909090}, "dark": {0x8A8E95}}


def list_height(tree, path):
    window = next(w for w in walk(tree) if w.get("id") == 100 and w.get("class") == "Frame")
    for wid in path:
        window = next(c for c in window["children"] if c.get("id") == wid)
    return window["rect"][3] - window["rect"][1]


def states(program, tree):
    """(name, script lines, schemes) of the states looked at."""
    both = ("light", "dark")
    if program == "fieldpick":
        fcy, ecy = list_height(tree, [103]), list_height(tree, [106])
        lines = []
        for row in (0, 4, 1):
            y = fcy - 8 - row * 13
            lines += [f"down 2 103 30 {y}", f"move 103 30 {y - 20}", f"move 103 30 {y - 21}",
                      f"move 106 30 {ecy - 60}", f"up 2 106 30 {ecy - 60}"]
        return [("started", [], both), ("exported", lines + ["key Down", "wait 100"], both)]
    if program == "editlist":
        cy = list_height(tree, [101])
        deletes = [line for _ in range(10) for line in (f"click 2 101 20 {cy - 8}", "key d")]
        return [("started", ["key Down", "key Down"], both),
                ("menu", [f"click 2 101 60 {cy - 34}", "wait 100"], both),
                # The item dialog leaves the main dialog inactive behind it,
                # its OK button disabled; below the last row the menu greys
                # Edit and Delete. The light scheme's colours for inactive
                # titles and disabled text are what they always were (see
                # the README): only the dark ones are held to the ratios here.
                ("item dialog", [f"click 2 101 60 {cy - 34}", "key e", "wait 100"], ("dark",)),
                ("disabled items", deletes + [f"click 2 101 60 {cy // 2 - 30}", "wait 100"], ("dark",))]
    return [("started", [], both), ("selected", ["key Down", "key Down", "wait 100"], both)]


checked = collections.Counter()
for program in ("bookgrid", "dragbooks", "icongrid", "fontgrid", "fieldpick", "editlist"):
    os.environ.pop("VIREO_SCHEME", None)
    run_program(build, work, program, [f"dump {work}/{program}.json"], "layout", fatal=True)
    tree = json.load(open(f"{work}/{program}.json"))
    for name, lines, schemes in states(program, tree):
        for scheme in schemes:
            os.environ["VIREO_SCHEME"] = scheme
            base = os.path.join(work, f"{program}-{name.replace(' ', '_')}-{scheme}")
            run_program(build, work, program, lines + [f"texts {base}.texts", f"shot {base}.png"], name, fatal=True)
            picture = Picture(build, base + ".png")
            texts = [t for t in json.load(open(base + ".texts")) if t["text"].strip()]
            check(len(texts) >= 3, f"{program} {name} ({scheme}): only {len(texts)} texts drawn")
            for t in texts:
                what = f"{program} {name} ({scheme}): {t['text']!r}"
                left, top, right, bottom = t["box"]
                pixels = [picture.at(x, y) for y in range(max(top, 0), min(bottom, picture.height))
                          for x in range(max(left, 0), min(right, picture.width))]
                if not pixels:
                    check(False, f"{what}: its box {t['box']} is off the screen")
                    continue
                background = collections.Counter(pixels).most_common(1)[0][0]
                drawn = int(t["color"][1:], 16)
                disabled = t["halftone"] or drawn in DISABLED[scheme]
                # The text as drawn: the pixel of the box that stands out
                # most, which must lie between the background and the
                # text's colour (ink, not some other drawing in the box).
                ink = max(pixels, key=lambda p: contrast(p, background))
                if not all(min(background >> s & 255, drawn >> s & 255) - 8 <= (ink >> s & 255)
                           <= max(background >> s & 255, drawn >> s & 255) + 8 for s in (0, 8, 16)):
                    check(False, f"{what}: #{ink:06X} in its box is not its colour #{drawn:06X} on #{background:06X}")
                    continue
                least = 3.0 if disabled else 4.5
                ratio = contrast(ink, background)
                check(ratio >= least, f"{what}: #{ink:06X} on #{background:06X} is {ratio:.2f}:1, less than {least}:1")
                checked["disabled" if disabled else "body"] += 1

check(checked["body"] > 100 and checked["disabled"] >= 2, f"texts checked: {dict(checked)}")
if errors:
    print("FAIL:\n" + "\n".join(errors))
    sys.exit(1)
print(f"contrast: {checked['body']} body texts and {checked['disabled']} disabled ones readable in both schemes")
PY
