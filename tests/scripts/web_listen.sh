#!/usr/bin/env bash
# Where the web backend listens, read from the kernel's socket tables
# (/proc/net/tcp and /proc/net/tcp6, the program's own sockets found
# through /proc/PID/fd): by default 127.0.0.1:8700 and nothing else; an
# IPv4 literal is that address only, an IPv6 literal in brackets that
# address only, a host name every address it resolves to. A name that
# resolves to nothing, an address not on this machine, an IPv6 literal
# without brackets and other bad values end the program at start with one
# line and status 2. Nothing is contacted: the tables say it all.
set -euo pipefail
python3 - "$1" "$(dirname "$0")" <<'PY'
import ipaddress, os, socket, struct, subprocess, sys, time

build = sys.argv[1]
sys.path.insert(0, sys.argv[2])
from scriptcheck import check, errors  # noqa: E402

exe = os.path.join(build, "bin", "bookgrid")


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def listening(pid):
    """(address, port) of every listening TCP socket the process holds."""
    inodes = set()
    for fd in os.listdir(f"/proc/{pid}/fd"):
        try:
            link = os.readlink(f"/proc/{pid}/fd/{fd}")
        except OSError:
            continue
        if link.startswith("socket:["):
            inodes.add(link[8:-1])
    found = set()
    for table, size in (("tcp", 4), ("tcp6", 16)):
        with open(f"/proc/net/{table}") as f:
            next(f)
            for line in f:
                fields = line.split()
                local, state, inode = fields[1], fields[3], fields[9]
                if state != "0A" or inode not in inodes:
                    continue
                hex_address, hex_port = local.split(":")
                raw = bytes.fromhex(hex_address)
                # The kernel prints each 32-bit word in host byte order.
                raw = b"".join(struct.pack("<I", int.from_bytes(raw[i:i + 4], "big")) for i in range(0, size, 4))
                found.add((str(ipaddress.ip_address(raw)), int(hex_port, 16)))
    return found


def start(web):
    env = dict(os.environ, VIREO_BACKEND="web", VIREO_DESKTOP="1024x768")
    env.pop("VIREO_SCRIPT", None)
    if web is None:
        env.pop("VIREO_WEB", None)
    else:
        env["VIREO_WEB"] = web
    return subprocess.Popen([exe], env=env, stderr=subprocess.PIPE, stdin=subprocess.DEVNULL, text=True)


def listens_on(web, expected, url_host):
    """Starts bookgrid with VIREO_WEB=web and compares what it listens on."""
    program = start(web)
    line = program.stderr.readline()
    try:
        if web is None and "Address already in use" in line:
            # Another program holds the default port: the refusal still
            # names the default address, and nothing else was tried.
            check(line.strip() == "vireo: web: cannot listen on 127.0.0.1:8700: Address already in use",
                  f"default address, port in use: {line!r}")
            return
        check(f"open http://{url_host}/?token=" in line, f"VIREO_WEB={web}: printed {line!r}")
        got = listening(program.pid)
        check(got == expected, f"VIREO_WEB={web}: listens on {sorted(got)}, expected {sorted(expected)}")
    finally:
        program.kill()
        program.wait(timeout=30)


port = free_port()
listens_on(None, {("127.0.0.1", 8700)}, "127.0.0.1:8700")
listens_on(f"127.0.0.1:{port}", {("127.0.0.1", port)}, f"127.0.0.1:{port}")
try:
    with socket.socket(socket.AF_INET6) as s:
        s.bind(("::1", 0))
    have_ipv6 = True
except OSError:
    have_ipv6 = False
if have_ipv6:
    listens_on(f"[::1]:{port}", {("::1", port)}, f"[::1]:{port}")
else:
    print("web_listen: no IPv6 loopback on this machine; [::1] not tried")
resolved = {(info[4][0], port) for info in socket.getaddrinfo("localhost", port, type=socket.SOCK_STREAM)
            if info[0] in (socket.AF_INET, socket.AF_INET6)}
listens_on(f"localhost:{port}", resolved, f"localhost:{port}")

# Refused at start: one line, status 2, nothing listening.
for web, said in ((f"nosuch.invalid:{port}", f"vireo: web: cannot listen on nosuch.invalid:{port}: cannot resolve"),
                  (f"192.0.2.1:{port}", f"vireo: web: cannot listen on 192.0.2.1:{port}: "),
                  (f"::1:{port}", "vireo: VIREO_WEB must be HOST:PORT or [IPV6]:PORT"),
                  (f"[127.0.0.1]:{port}", f"vireo: web: cannot listen on [127.0.0.1]:{port}: '127.0.0.1' is no IPv6"),
                  ("[::1]", "vireo: VIREO_WEB must be"), (f":{port}", "vireo: VIREO_WEB must be"),
                  ("127.0.0.1:0", "vireo: VIREO_WEB must be"), ("127.0.0.1:65536", "vireo: VIREO_WEB must be"),
                  ("127.0.0.1:+80", "vireo: VIREO_WEB must be"), ("127.0.0.1", "vireo: VIREO_WEB must be")):
    program = start(web)
    try:
        _, err = program.communicate(timeout=20)
    except subprocess.TimeoutExpired:  # it went on instead of refusing
        program.kill()
        _, err = program.communicate()
    lines = err.strip().splitlines()
    check(program.returncode == 2 and len(lines) == 1 and lines[0].startswith(said),
          f"VIREO_WEB={web}: status {program.returncode}, said {err!r}")

if errors:
    print("FAIL:\n" + "\n".join(errors))
    sys.exit(1)
print("web_listen: the web backend listens on exactly the addresses VIREO_WEB names, loopback by default")
PY
