#!/usr/bin/env bash
# What a program is told through the environment is taken exactly or
# refused: a VIREO_DESKTOP that is not WIDTHxHEIGHT within 64..8192, a
# VIREO_SCALE other than 1, 1.25, 1.5, 1.75 and 2, a VIREO_SCHEME other
# than light and dark, a
# VIREO_SCRIPT that is a folder or cannot be read, script steps left over
# when the program has ended, a VIREO_DUMP_ON_EXIT that cannot be written.
# A refusal is one line on stderr naming the value, and status 2.
# Usage: strict_inputs.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
python3 - "$1" <<'PY'
import json, os, shutil, subprocess, sys, tempfile

build = sys.argv[1]
program = os.path.join(build, "bin", "fontgrid")
if not os.path.exists(program):
    print("strict_inputs: fontgrid is not built; nothing to run")
    sys.exit(0)
work = tempfile.mkdtemp()
errors = []

closing = os.path.join(work, "closing.vs")
with open(closing, "w") as f:
    f.write("wait 10\n")


def run(env_changes, script=closing):
    env = dict(os.environ, VIREO_BACKEND="headless", VIREO_SCRIPT=script)
    for name in ("VIREO_DESKTOP", "VIREO_DUMP_ON_EXIT", "VIREO_SCALE", "VIREO_SCHEME"):
        env.pop(name, None)
    env.update(env_changes)
    return subprocess.run([program], env=env, capture_output=True, text=True, timeout=120)


def own_lines(stderr):
    """The program's own lines: the leak checker of a sanitizer build adds
    its table of suppressions, under a line of dashes, at the end."""
    lines = []
    for line in stderr.splitlines():
        if line.startswith("-----"):
            break
        if line.strip():
            lines.append(line)
    return lines


def refused(what, result, *needles):
    lines = own_lines(result.stderr)
    if result.returncode != 2:
        errors.append(f"{what}: status {result.returncode}, not 2 ({result.stderr!r})")
    elif len(lines) != 1:
        errors.append(f"{what}: not one line: {result.stderr!r}")
    else:
        for needle in needles:
            if needle not in lines[0]:
                errors.append(f"{what}: {needle!r} not in {lines[0]!r}")


# Desktop sizes refused, and the value named in the refusal.
for value in ["0x0", "1x1", "garbage", "800x", "x600", "-5x-5", "800x600x3", "4294967360x600", "800x4294967360",
              "63x600", "800x8193", "800X600", " 800x600", "800x600 ", "+800x600", "800x+600", "0800x0600x",
              "8e2x600", "800,600"]:
    refused(f"VIREO_DESKTOP={value!r}", run({"VIREO_DESKTOP": value}), "VIREO_DESKTOP", f'"{value}"', "64", "8192")

# Sizes accepted, the desktop taking them exactly (the range's ends included).
for value, size in [("64x64", [0, 0, 64, 64]), ("8192x100", [0, 0, 8192, 100]), ("800x600", [0, 0, 800, 600]),
                    ("", [0, 0, 1024, 768])]:
    dump = os.path.join(work, "size.json")
    with open(os.path.join(work, "size.vs"), "w") as f:
        f.write(f"dump {dump}\n")
    result = run({"VIREO_DESKTOP": value}, os.path.join(work, "size.vs"))
    if result.returncode != 0:
        errors.append(f"VIREO_DESKTOP={value!r}: status {result.returncode} ({result.stderr!r})")
        continue
    rect = json.load(open(dump))["rect"]
    if rect != size:
        errors.append(f"VIREO_DESKTOP={value!r}: desktop {rect}, not {size}")

# Scales and schemes refused, and the value named in the refusal.
for value in ["0", "3", "0.5", "1.0", "2.0", "1.3", "1.250", " 2", "2 ", "+2", "200%", "two", "1,5", "-1", "1e0"]:
    refused(f"VIREO_SCALE={value!r}", run({"VIREO_SCALE": value}), "VIREO_SCALE", f'"{value}"', "1.75")
for value in ["Dark", "LIGHT", "night", "dark ", " light", "1", "default"]:
    refused(f"VIREO_SCHEME={value!r}", run({"VIREO_SCHEME": value}), "VIREO_SCHEME", f'"{value}"', "dark")

# Scales and schemes taken: the dump says them, the desktop keeps its size
# in units, the framebuffer takes it at the scale.
for scale, scheme, said, pixels in [("1", "light", 1, 800), ("1.25", "dark", 1.25, 1000), ("1.5", "", 1.5, 1200),
                                    ("1.75", "light", 1.75, 1400), ("2", "dark", 2, 1600), ("", "", 1, 800)]:
    dump = os.path.join(work, "scale.json")
    with open(os.path.join(work, "scale.vs"), "w") as f:
        f.write(f"dump {dump}\n")
    result = run({"VIREO_DESKTOP": "800x600", "VIREO_SCALE": scale, "VIREO_SCHEME": scheme},
                 os.path.join(work, "scale.vs"))
    if result.returncode != 0:
        errors.append(f"VIREO_SCALE={scale!r} VIREO_SCHEME={scheme!r}: status {result.returncode} ({result.stderr!r})")
        continue
    tree = json.load(open(dump))
    got = (tree.get("scale"), tree.get("scheme"), tree["rect"], tree["device"][2])
    want = (said, scheme or "light", [0, 0, 800, 600], pixels)
    if got != want:
        errors.append(f"VIREO_SCALE={scale!r} VIREO_SCHEME={scheme!r}: {got}, expected {want}")

# A folder is not a script.
refused("VIREO_SCRIPT naming a folder", run({}, work), "script:0:", work, "folder")
refused("VIREO_SCRIPT naming a missing file", run({}, os.path.join(work, "missing.vs")), "script:0:", "missing.vs")
if os.geteuid() != 0:  # permissions do not stop root
    locked = os.path.join(work, "locked.vs")
    with open(locked, "w") as f:
        f.write("wait 10\n")
    os.chmod(locked, 0)
    refused("VIREO_SCRIPT naming an unreadable file", run({}, locked), "script:0:", "locked.vs")

# Steps after the close that ended the program: the first one is named.
for name, lines, first in [("after close", ["wait 10", "close", "key Down", "wait 10"], 3),
                           ("after Esc", ["key Esc", "", "# gone", "click 1 5 5"], 4)]:
    script = os.path.join(work, name.replace(" ", "_") + ".vs")
    with open(script, "w") as f:
        f.write("\n".join(lines) + "\n")
    refused(f"steps {name}", run({}, script), f"script:{first}:", "not played")

# A dump on exit that cannot be written: the path is named.
for target in [os.path.join(work, "no", "such", "folder", "exit.json"), work]:
    refused(f"VIREO_DUMP_ON_EXIT={target}", run({"VIREO_DUMP_ON_EXIT": target}), target, "VIREO_DUMP_ON_EXIT")
# ... and one that can, with status 0.
written = os.path.join(work, "exit.json")
result = run({"VIREO_DUMP_ON_EXIT": written})
if result.returncode != 0 or '"children"' not in open(written).read():
    errors.append(f"a writable VIREO_DUMP_ON_EXIT: status {result.returncode} ({result.stderr!r})")

shutil.rmtree(work, ignore_errors=True)
if errors:
    print("\n".join(errors))
    sys.exit(1)
print("strict_inputs: every input taken exactly or refused")
PY
