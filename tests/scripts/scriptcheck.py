"""Helpers shared by the script tests of the programs: running a program
with a script, collected failures, walking a window-tree dump, reading
pixels of a screenshot (PNG) with the standard library only, or many of
them through the build's png_pixels, and the contrast of two colours."""
import os
import struct
import subprocess
import sys
import zlib

errors = []


def check(ok, what):
    if not ok:
        errors.append(what)


def run_program(build, work, program, lines, name, fatal=False):
    """Runs BUILD/bin/PROGRAM headless with the script LINES (kept as
    WORK/PROGRAM-NAME.vs). A program that does not end with status 0 is a
    failure; with FATAL the test stops there."""
    script = os.path.join(work, f"{program}-{name}.vs")
    with open(script, "w") as f:
        f.write("\n".join(lines) + "\n")
    env = dict(os.environ, VIREO_SCRIPT=script, VIREO_BACKEND="headless")
    result = subprocess.run([os.path.join(build, "bin", program)], env=env, capture_output=True, text=True,
                            timeout=300)
    if result.returncode != 0 and fatal:
        print(result.stdout, result.stderr)
        sys.exit(f"{program} ended with status {result.returncode} in {name}")
    check(result.returncode == 0, f"{program} ended with status {result.returncode} in {name}: {result.stderr}")
    return result


def expect_end(process, program, seconds=30):
    """Waits (bounded) for a program started with Popen, stderr piped, to
    end; anything but status 0 is a failure, with what it printed."""
    try:
        status = process.wait(timeout=seconds)
    except subprocess.TimeoutExpired:
        process.kill()
        status = "still running"
    check(status == 0, f"{program} ended with {status}: {process.stderr.read()}")


def start_web(build, program, dump=None, desktop="1024x768"):
    """Starts BUILD/bin/PROGRAM on the web backend on a free loopback port
    with a desktop of DESKTOP (stderr piped; the program's dump on exit goes
    to DUMP when given; scale and colour scheme left to the page) and answers
    the process and the address it prints, token included."""
    import re
    import socket
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        port = s.getsockname()[1]
    env = dict(os.environ, VIREO_BACKEND="web", VIREO_DESKTOP=desktop, VIREO_WEB=f"127.0.0.1:{port}")
    for name in ("VIREO_SCALE", "VIREO_SCHEME", "VIREO_SCRIPT"):  # the page's display decides
        env.pop(name, None)
    env.pop("VIREO_DUMP_ON_EXIT", None)
    if dump:
        env["VIREO_DUMP_ON_EXIT"] = dump
    p = subprocess.Popen([os.path.join(build, "bin", program)], env=env, stderr=subprocess.PIPE, text=True)
    line = p.stderr.readline()
    url = re.search(r"http://127\.0\.0\.1:\d+/\?token=[0-9a-f]{32}", line)
    if not url:
        p.kill()
        sys.exit(f"FAIL: {program} printed no URL: {line!r}")
    return p, url.group(0)


def walk(w):
    yield w
    for c in w.get("children", []):
        yield from walk(c)


PNG_ROWS = {}


def png_rows(path):
    if path in PNG_ROWS:
        return PNG_ROWS[path]
    data = open(path, "rb").read()
    pos, chunks = 8, []
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        chunks.append((kind, data[pos + 8:pos + 8 + length]))
        pos += 12 + length
    w, h, depth, ctype = struct.unpack(">IIBB", chunks[0][1][:10])
    raw = zlib.decompress(b"".join(c for k, c in chunks if k == b"IDAT"))
    bpp = {2: 3, 6: 4}[ctype]
    stride = w * bpp
    rows, prev = [], bytearray(stride)
    for r in range(h):
        f, line = raw[r * (stride + 1)], bytearray(raw[r * (stride + 1) + 1:(r + 1) * (stride + 1)])
        for i in (range(stride) if f else ()):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], (prev[i - bpp] if i >= bpp else 0)
            if f == 1: line[i] = (line[i] + a) & 255
            elif f == 2: line[i] = (line[i] + b) & 255
            elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    PNG_ROWS[path] = (rows, bpp)
    return PNG_ROWS[path]


def png_pixel(path, x, y_from_top):
    rows, bpp = png_rows(path)
    px = rows[y_from_top][x * bpp:x * bpp + 3]
    return (px[0] << 16) | (px[1] << 8) | px[2]


def find(tree, cls, wid=None):
    """The first window of class `cls` (and id `wid`, when given) in a dump."""
    return next((w for w in walk(tree) if w.get("class") == cls and (wid is None or w.get("id") == wid)), None)


def grid_state(path):
    """A multi-column program's dump at PATH: the tree, the control (id
    500), its column list boxes by id and the status text (id 102)."""
    import json
    tree = json.load(open(path))
    control = find(tree, "TabulaCls", 500)
    lists = {c["id"]: c for c in control["children"] if c["class"] == "ListBox"}
    return {"tree": tree, "control": control, "lists": lists, "status": find(tree, "Static", 102)["text"]}


def row_height(build, work, program, list_path, list_rect):
    """The row height of a list box of PROGRAM, found by clicking down its
    first rows: the first offset below the inner top edge that selects row
    1, less 1. LIST_PATH is the list's window path for the script (e.g.
    "101"), LIST_RECT its rectangle in a dump."""
    import json
    lines = []
    for k in range(40):
        lines += [f"click 1 {list_path} 10 {list_rect[3] - list_rect[1] - 3 - k}",
                  f"dump {os.path.join(work, f'rowcal{k}.json')}", "wait 1000"]
    run_program(build, work, program, lines, "rowcal", fatal=True)
    for k in range(40):
        tree = json.load(open(os.path.join(work, f"rowcal{k}.json")))
        lb = next(w for w in walk(tree) if w.get("class") == "ListBox" and w["rect"] == list_rect)
        if lb["selected"] == [1]:
            return k + 1
    sys.exit("row height not found")


class Picture:
    """A screenshot's pixels, read through BUILD/bin/png_pixels (fast for
    large pictures): width, height, and RGB bytes row by row from the top."""

    def __init__(self, build, path):
        raw = subprocess.run([os.path.join(build, "bin", "png_pixels"), path], capture_output=True, check=True).stdout
        header, self.data = raw.split(b"\n", 1)
        _, w, h, _ = header.split()
        self.width, self.height = int(w), int(h)

    def row(self, y):
        return self.data[y * self.width * 3:(y + 1) * self.width * 3]

    def at(self, x, y):
        i = (y * self.width + x) * 3
        return (self.data[i] << 16) | (self.data[i + 1] << 8) | self.data[i + 2]


def png_text(path, keyword):
    """The value of a PNG text chunk (tEXt) with the keyword, or None."""
    data = open(path, "rb").read()
    pos = 8
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"tEXt" and body.split(b"\0", 1)[0] == keyword.encode():
            return body.split(b"\0", 1)[1].decode("latin-1")
        pos += 12 + length
    return None


def contrast(a, b):
    """The contrast ratio of two RGB colours (1 to 21), as accessibility
    guidelines define it."""
    def luminance(rgb):
        def channel(c):
            v = c / 255
            return v / 12.92 if v <= 0.03928 else ((v + 0.055) / 1.055) ** 2.4
        return 0.2126 * channel(rgb >> 16 & 255) + 0.7152 * channel(rgb >> 8 & 255) + 0.0722 * channel(rgb & 255)
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)
