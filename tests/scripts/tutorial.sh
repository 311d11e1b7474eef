#!/usr/bin/env bash
# docs/tutorial.md as a reader follows it: the build is installed where the
# tutorial installs Vireo (~/vireo, HOME being a scratch folder), every file
# block is written into an empty project folder, every shell block is run
# there in order, and each time the program runs it plays a short script
# whose window-tree dump is checked against what that step of the tutorial
# promises. A block the test does not know fails it, so none goes unrun.
# Usage: tutorial.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
python3 - "$1" "$2" "$(dirname "$0")" <<'PY'
import json, os, re, subprocess, sys, tempfile

build, src = (os.path.abspath(a) for a in sys.argv[1:3])
sys.path.insert(0, sys.argv[3])
from scriptcheck import check, errors, find  # noqa: E402

work = os.environ.get("KEEP_WORK") or tempfile.mkdtemp()
home = os.path.join(work, "home")
project = os.path.join(work, "books")
os.makedirs(home, exist_ok=True)
os.makedirs(project, exist_ok=True)

# What the tutorial's install step leaves in ~/vireo.
subprocess.run(["cmake", "--install", build, "--prefix", os.path.join(home, "vireo")], check=True,
               stdout=subprocess.DEVNULL)

env = dict(os.environ, HOME=home, VIREO_BACKEND="headless")
for name in ("VIREO_SCRIPT", "VIREO_DUMP_ON_EXIT", "CXXFLAGS", "LDFLAGS", "PKG_CONFIG_PATH"):
    env.pop(name, None)
# The libraries of a sanitized build need the sanitizer runtime in the program.
if "VIREO_SANITIZE:BOOL=ON" in open(os.path.join(build, "CMakeCache.txt")).read():
    env["CXXFLAGS"] = "-fsanitize=address,undefined"


def dump_path(section):
    return os.path.join(work, f"step{section}.json")


# The steps the program plays when a section runs it, and the checks of
# the dump each section's program writes.
BOOK_LIST = "500/1 20 190"      # the first row of the book list's column 1
READING_LIST = "501/1 20 190"   # the top of the reading list's column 1
SCRIPTS = {
    1: [],
    2: [],
    3: [f"click 1 {BOOK_LIST}", "key down"],
    4: [f"click 1 {BOOK_LIST}", "key down", f"drag 2 {BOOK_LIST} to {READING_LIST}"],
    5: [f"click 1 {BOOK_LIST}", "key down", f"drag 2 {BOOK_LIST} to {READING_LIST}"],
}


def rows():
    with open(os.path.join(project, "books.txt")) as f:
        return [line.split("!") for line in f.read().splitlines() if line]


def columns(tree, control):
    grid = find(tree, "TabulaCls", control)
    return {c["id"]: c for c in grid["children"] if c["class"] == "ListBox"}


def status(tree):
    return find(tree, "Static", 101)["text"]


def check_section(section, tree):
    check(find(tree, "Frame", 100)["text"] == "Books", f"step {section}: the dialog's title")
    if section == 1:
        check(status(tree) == "Hello", f"step 1: status {status(tree)!r}")
        return
    books = columns(tree, 500)
    for k in (1, 2, 3):
        check(books[k]["items"] == [r[k - 1] for r in rows()], f"step {section}: column {k} {books[k]['items']}")
    if section == 2:
        check(status(tree) == f"{len(rows())} books", f"step 2: status {status(tree)!r}")
    if section == 3:
        second = rows()[1]
        check(status(tree) == f"{second[0]} by {second[1]}", f"step 3: status {status(tree)!r}")
        check(all(books[k]["selected"] == [1] for k in (1, 2, 3)), "step 3: the second row is selected")
    if section >= 4:
        reading = columns(tree, 501)
        for k in (1, 2, 3):
            check(reading[k]["items"] == [rows()[0][k - 1]], f"step {section}: reading list column {k} "
                                                              f"{reading[k]['items']}")
        check(status(tree) == "Added to the reading list", f"step {section}: status {status(tree)!r}")


text = open(os.path.join(src, "docs", "tutorial.md")).read()
section = 0
ran = set()
for piece in re.split(r"(^## .*$)", text, flags=re.M):
    heading = re.match(r"^## (\d+)\.", piece)
    if heading:
        section = int(heading.group(1))
        continue
    for info, body in re.findall(r"^```([^\n]*)\n(.*?)^```", piece, flags=re.M | re.S):
        words = info.split()
        if words == ["sh", "install"]:
            continue  # done above with the build under test
        if len(words) == 2 and words[0] in ("cpp", "cmake", "text", "make"):
            with open(os.path.join(project, words[1]), "w") as f:
                f.write(body)
            continue
        if words != ["sh"]:
            errors.append(f"step {section}: a code block the test does not know: ```{info}")
            continue
        run_env = dict(env)
        if section in SCRIPTS:
            script = os.path.join(work, f"step{section}.vs")
            with open(script, "w") as f:
                f.write("\n".join(SCRIPTS[section] + [f"dump {dump_path(section)}"]) + "\n")
            run_env["VIREO_SCRIPT"] = script
            if os.path.exists(dump_path(section)):
                os.remove(dump_path(section))
        result = subprocess.run(["bash", "-euo", "pipefail", "-c", body], cwd=project, env=run_env,
                                capture_output=True, text=True, timeout=600)
        if result.returncode != 0:
            print(f"FAIL: step {section}: the commands\n{body}ended with status {result.returncode}\n"
                  f"{result.stdout[-3000:]}{result.stderr[-3000:]}")
            sys.exit(1)
        if section in SCRIPTS:
            if not os.path.exists(dump_path(section)):
                errors.append(f"step {section}: the program wrote no dump (did it run?)")
                continue
            check_section(section, json.load(open(dump_path(section))))
            ran.add(section)

# The reader's own script of the last step left its dump in the project.
final = os.path.join(project, "books.json")
check(os.path.exists(final), "step 6: the script's dump books.json was not written")
if os.path.exists(final):
    check_section(6, json.load(open(final)))
check(ran == set(SCRIPTS), f"steps whose program ran: {sorted(ran)}")

if errors:
    print("\n".join(errors))
    sys.exit(1)
print(f"tutorial ok: steps {sorted(ran)} and the reader's script")
PY
