"""A plain WebSocket client for the web backend's tests: it opens the
connection as the page does (token, origin, the "vireo" protocol), sends
frames masked as a browser sends them, or broken on purpose, and reads the
server's frames. It talks to the host and port it is given (127.0.0.1 in
the tests)."""
import base64
import json
import os
import socket
import struct
import time


def frame(payload, opcode=1, fin=True, masked=True):
    """The bytes of one client frame."""
    payload = payload.encode() if isinstance(payload, str) else payload
    header = bytes([(0x80 if fin else 0) | opcode])
    n = len(payload)
    mask_bit = 0x80 if masked else 0
    if n < 126:
        header += bytes([mask_bit | n])
    elif n < 65536:
        header += bytes([mask_bit | 126]) + struct.pack(">H", n)
    else:
        header += bytes([mask_bit | 127]) + struct.pack(">Q", n)
    if not masked:
        return header + payload
    mask = os.urandom(4)
    return header + mask + bytes(c ^ mask[i % 4] for i, c in enumerate(payload))


class Socket:
    """One connection to the server; `status` is the HTTP status of the
    handshake's answer (101 when it became a WebSocket)."""

    def __init__(self, host, port, origin_header, token_value):
        self.s = socket.create_connection((host, port), timeout=10)
        key = base64.b64encode(os.urandom(16)).decode()
        self.s.sendall((f"GET /?token={token_value} HTTP/1.1\r\nHost: {host}:{port}\r\nUpgrade: websocket\r\n"
                        f"Connection: Upgrade\r\nSec-WebSocket-Key: {key}\r\nSec-WebSocket-Version: 13\r\n"
                        f"Sec-WebSocket-Protocol: vireo\r\nOrigin: {origin_header}\r\n\r\n").encode())
        self.buffer = b""
        while b"\r\n\r\n" not in self.buffer:
            try:
                chunk = self.s.recv(4096)
            except (ConnectionResetError, socket.timeout):
                chunk = b""
            if not chunk:
                break
            self.buffer += chunk
        head, _, self.buffer = self.buffer.partition(b"\r\n\r\n")
        self.status = int(head.split(b" ")[1]) if head.startswith(b"HTTP/1.1 ") else 0

    def raw(self, data):
        """Sends bytes as they are; a connection the server closed already
        shows in what is read next, not here."""
        try:
            self.s.sendall(data)
        except (BrokenPipeError, ConnectionResetError):
            pass

    def send(self, text, opcode=1, fin=True, masked=True):
        self.raw(frame(text, opcode, fin, masked))

    def _read(self, n):
        while len(self.buffer) < n:
            chunk = self.s.recv(65536)
            if not chunk:
                raise EOFError
            self.buffer += chunk
        data, self.buffer = self.buffer[:n], self.buffer[n:]
        return data

    def receive(self):
        """(opcode, payload) of the next frame; (None, b"") at the end of
        the connection, (-1, b"") when nothing came in time."""
        start = self.buffer
        try:
            first, second = self._read(2)
            n = second & 0x7F
            if n == 126:
                n = struct.unpack(">H", self._read(2))[0]
            elif n == 127:
                n = struct.unpack(">Q", self._read(8))[0]
            return first & 0x0F, self._read(n)
        except socket.timeout:
            self.buffer = start + self.buffer  # a frame begun stays for the next call
            return -1, b""
        except (EOFError, OSError):
            return None, b""

    def until(self, predicate, seconds=10):
        """Reads frames until one satisfies `predicate(opcode, payload)`
        (returned), the connection ends ((8, b"") for the end) or nothing
        more comes in time ((None, b""))."""
        end = time.time() + seconds
        self.s.settimeout(seconds)
        while time.time() < end:
            opcode, payload = self.receive()
            if opcode == -1:
                break
            if opcode is None:
                return 8, b""
            if predicate(opcode, payload):
                return opcode, payload
            if opcode == 8:
                return opcode, payload
        return None, b""

    def rest(self, seconds=10):
        """Every frame up to the end of the connection, as (opcode,
        payload); the last item is (None, b"") when the server closed it
        (it is missing when nothing came for `seconds`)."""
        self.s.settimeout(seconds)
        frames = []
        end = time.time() + seconds
        while time.time() < end:
            opcode, payload = self.receive()
            if opcode == -1:
                break
            frames.append((opcode, payload))
            if opcode is None:
                break
        return frames

    def close(self):
        self.s.close()


def is_text(kind):
    """A predicate for `until`: a text frame with JSON {"t": kind}."""
    return lambda op, p: op == 1 and json.loads(p).get("t") == kind


def start_program(build, program, extra_env=None, host="127.0.0.1"):
    """Starts BUILD/bin/PROGRAM on the web backend on a free port of
    `host` (EXTRA_ENV added to its environment, a None value removing a
    variable), its stderr piped, and reads the address it prints:
    (process, port, token). Exits the test when no address comes."""
    import re
    import subprocess
    import sys
    with socket.socket() as s:
        s.bind((host, 0))
        port = s.getsockname()[1]
    env = dict(os.environ, VIREO_BACKEND="web", VIREO_DESKTOP="1024x768", VIREO_WEB=f"{host}:{port}")
    env.pop("VIREO_SCRIPT", None)
    for name, value in (extra_env or {}).items():
        if value is None:
            env.pop(name, None)
        else:
            env[name] = value
    process = subprocess.Popen([os.path.join(build, "bin", program)], env=env, stderr=subprocess.PIPE,
                               stdin=subprocess.DEVNULL, text=True)
    line = process.stderr.readline()
    match = re.search(r"http://[^/]+:(\d+)/\?token=([0-9a-f]{32})", line)
    if not match:
        process.kill()
        sys.exit(f"FAIL: {program} printed no address at start-up: {line!r}")
    return process, port, match.group(2)
