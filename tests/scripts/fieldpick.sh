#!/usr/bin/env bash
# fieldpick used as a person uses it: fields dragged with button 2 into the
# export list (once, twice, three of them, forty times), the export list
# reordered, a field dragged back onto the field list, a field dropped on
# its own list; the pointer over each list mid-drag; the sample line in
# black on yellow. Checked from dumps and screenshots.
set -euo pipefail
python3 - "$1" "$(dirname "$0")" <<'PY'
import json, os, sys, tempfile

build = sys.argv[1]
work = os.environ.get("KEEP_WORK") or tempfile.mkdtemp()
sys.path.insert(0, sys.argv[2])
from scriptcheck import check, errors, find, png_pixel, row_height, run_program  # noqa: E402

NAMES = ["Last name", "First name", "Middle initial", "Street", "City", "State", "Zip code", "Customer number",
         "Date of entry", "License ID", "Contact method", "E-mail", "Version", "Last upgrade"]
MOVE, COPY, NODROP, REMOVE = "resource:9000", "resource:9001", "resource:9002", "resource:9005"


def run(name, lines):
    run_program(build, work, "fieldpick", lines, name)


def dump(name):
    return f"dump {os.path.join(work, name + '.json')}"


def load(name):
    tree = json.load(open(os.path.join(work, name + ".json")))
    return {"tree": tree, "fields": find(tree, "ListBox", 103), "export": find(tree, "ListBox", 106),
            "sample": find(tree, "Static", 109)["text"], "pointer": tree["pointer"], "beeps": tree["beeps"]}


run("start", [dump("start"), f"shot {os.path.join(work, 'start.png')}"])
start = load("start")
check(find(start["tree"], "Frame", 100)["text"] == "Export Database Fields", "dialog title")
check(start["fields"]["items"] == NAMES, f"fields {start['fields']['items']}")
check(start["export"]["items"] == [] and start["sample"] == "", f"start: {start['export']['items']} {start['sample']!r}")
labels = {i: find(start["tree"], "Static", i)["text"] for i in (104, 105, 107)}
check(labels == {104: "Fields", 105: "Export List", 107: "<-->"}, f"labels {labels}")
fr, er = start["fields"]["rect"], start["export"]["rect"]
fcy, ecy = fr[3] - fr[1], er[3] - er[1]
h = row_height(build, work, "fieldpick", "103", fr)


def field(i, top=0):
    return f"103 20 {fcy - 2 - (i - top) * h - h // 2}"


def export(i, part=None):
    top = ecy - 2 - i * h
    return f"106 20 {({'upper': top - h // 4 - 1, 'lower': top - h + h // 4 + 1}.get(part, top - h // 2))}"


def drag(start_pos, to, mid=None):
    """Button 2 pressed at `start_pos`, moved two rows down (the drag
    starts), then to `to` (dumped there as `mid`), released there."""
    path, x, y = start_pos.split()
    # The drag begins with the first movement past the threshold; the
    # pointer shape follows the movements after it.
    lines = [f"down 2 {start_pos}", f"move {path} {x} {int(y) - 2 * h}", f"move {path} {x} {int(y) - 2 * h - 1}"]
    if mid:
        lines += [dump(mid + "-source")]
    lines += [f"move {to}"]
    if mid:
        lines += [dump(mid)]
    return lines + [f"up 2 {to}"]


# "Version" (row 12) scrolled into view, then dragged into the export list,
# twice.
scroll = [f"click 1 {field(0)}", "key End"]
run("scroll", scroll + [dump("scrolled")])
top = load("scrolled")["fields"]["top"]
run("version", scroll + drag(field(12, top), export(0), "overexport") + [dump("version")] +
    drag(field(12, top), export(1)) + [dump("twice")])
v = load("version")
check(v["export"]["items"] == ["Version"] and v["export"]["selected"] == [0], f"export {v['export']}")
check(v["fields"]["items"] == NAMES, "the field list changed on a copy")
check(v["sample"] == "1.4.1 ", f"sample {v['sample']!r}")
check(load("overexport-source")["pointer"] == NODROP, f"field over its own list: {load('overexport-source')['pointer']}")
check(load("overexport")["pointer"] == COPY, f"field over the export list: {load('overexport')['pointer']}")
t = load("twice")
check(t["export"]["items"] == ["Version", "Version"] and t["sample"] == "1.4.1 ,1.4.1 ", f"twice: {t['sample']!r}")

# Three fields; the export list reordered; one field dragged back out.
three = drag(field(0), export(0)) + drag(field(1), export(1)) + drag(field(4), export(2))
run("three", three + [dump("three"), f"shot {os.path.join(work, 'three.png')}"] +
    drag(export(0), export(2, "lower"), "reorder") + [dump("reordered")] +
    drag(export(1), field(3), "remove") + [dump("removed")] +
    drag(field(5), field(2)) + [dump("ownlist")])
th = load("three")
check(th["export"]["items"] == ["Last name", "First name", "City"], f"three: {th['export']['items']}")
check(th["sample"] == "Lindqvist ,Marta ,Millbrook ", f"three: sample {th['sample']!r}")
r = load("reordered")
check(r["export"]["items"] == ["First name", "City", "Last name"], f"reordered: {r['export']['items']}")
check(r["sample"] == "Marta ,Millbrook ,Lindqvist ", f"reordered: sample {r['sample']!r}")
check(load("reorder")["pointer"] == MOVE, f"export item over the export list: {load('reorder')['pointer']}")
check(load("remove")["pointer"] == REMOVE, f"export item over the field list: {load('remove')['pointer']}")
rm = load("removed")
check(rm["export"]["items"] == ["First name", "Last name"], f"removed: {rm['export']['items']}")
check(rm["sample"] == "Marta ,Lindqvist ", f"removed: sample {rm['sample']!r}")
check(rm["fields"]["items"] == NAMES and rm["fields"]["selected"] == r["fields"]["selected"],
      f"the field list after a removal: {rm['fields']['selected']} (was {r['fields']['selected']})")
own = load("ownlist")
check(own["export"]["items"] == rm["export"]["items"] and own["fields"]["items"] == NAMES,
      "a field released on the field list changed something")

# The sample line: black text on yellow, under the "Sample" frame.
desk_top = th["tree"]["rect"][3]
sl, sb, sr, st = find(th["tree"], "Static", 109)["rect"]
shot = os.path.join(work, "three.png")
pixels = {png_pixel(shot, x, desk_top - 1 - y) for x in range(sl, sr) for y in range(sb, st)}
check(0xFFFF00 in pixels and 0x000000 in pixels, f"sample line colours {sorted(pixels)[:6]}")

# One field forty times: the line ends at the last whole value that fits
# its 400 bytes (36 values of 11 bytes each with " ,"), never cut inside one.
forty = []
for _ in range(40):
    forty += drag(field(7), export(0))
run("forty", forty + [dump("forty"), f"shot {os.path.join(work, 'forty.png')}"])
f40 = load("forty")
check(len(f40["export"]["items"]) == 40, f"forty: {len(f40['export']['items'])} exported")
check(f40["sample"] == ("QX7B-2048 ," * 36)[:-1], f"forty: sample of {len(f40['sample'])} {f40['sample'][-24:]!r}")
# It wraps: the lower half of the line shows text too.
lower = {png_pixel(os.path.join(work, "forty.png"), x, desk_top - 1 - y)
         for x in range(sl, sr) for y in range(sb, (sb + st) // 2)}
check(0x000000 in lower, "the long sample line is not wrapped onto a second line")

if errors:
    print("\n".join(errors))
    sys.exit(1)
print(f"fieldpick ok (row height {h})")
PY
