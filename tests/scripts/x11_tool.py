#!/usr/bin/env python3
"""Small X11 helpers for the real-display tests, through libX11 alone.

  x11_tool.py close WINDOW      asks the window to close, as a window
                                manager's close button does (WM_DELETE_WINDOW)
  x11_tool.py pixel WINDOW X Y  prints the window's pixel at X, Y (from its
                                top-left corner) as RRGGBB
  x11_tool.py shot WINDOW FILE  saves the window's picture as a PNG file
  x11_tool.py cursor            prints the pointer shape shown now: its size,
                                hot spot and number of visible pixels
"""
import ctypes
import ctypes.util
import struct
import sys
import zlib

x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
x11.XGetImage.restype = ctypes.c_void_p
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                          ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x11.XFree.argtypes = [ctypes.c_void_p]

CLIENT_MESSAGE = 33
Z_PIXMAP = 2
ALL_PLANES = 0xFFFFFFFF


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class Event(ctypes.Union):
    _fields_ = [("client", ClientMessage), ("pad", ctypes.c_long * 24)]


class Image(ctypes.Structure):
    # The leading members of XImage that this tool reads.
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_uint8)),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


def open_display():
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("x11_tool: cannot open the display")
    return display


def close(window):
    display = open_display()
    event = Event()
    event.client.type = CLIENT_MESSAGE
    event.client.window = window
    event.client.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
    event.client.format = 32
    event.client.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
    event.client.data[1] = 0  # CurrentTime
    x11.XSendEvent(display, window, 0, 0, ctypes.byref(event))
    x11.XSync(display, 0)
    x11.XCloseDisplay(display)


def pixel(window, x, y):
    display = open_display()
    address = x11.XGetImage(display, window, x, y, 1, 1, ALL_PLANES, Z_PIXMAP)
    if not address:
        sys.exit("x11_tool: cannot read the window's pixels")
    image = Image.from_address(address)
    if image.bits_per_pixel != 32:
        sys.exit("x11_tool: expected 32 bits per pixel, got %d" % image.bits_per_pixel)
    raw = bytes(image.data[i] for i in range(4))
    value = int.from_bytes(raw, "little" if image.byte_order == 0 else "big")
    x11.XFree(image.data)
    x11.XFree(address)
    x11.XCloseDisplay(display)
    print("%06X" % (value & 0xFFFFFF))


class WindowAttributes(ctypes.Structure):
    # The leading members of XWindowAttributes that this tool reads.
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("pad", ctypes.c_long * 32)]


def shot(window, path):
    x11.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_void_p]
    display = open_display()
    attributes = WindowAttributes()
    if not x11.XGetWindowAttributes(display, window, ctypes.byref(attributes)):
        sys.exit("x11_tool: no such window")
    w, h = attributes.width, attributes.height
    address = x11.XGetImage(display, window, 0, 0, w, h, ALL_PLANES, Z_PIXMAP)
    if not address:
        sys.exit("x11_tool: cannot read the window's pixels")
    image = Image.from_address(address)
    if image.bits_per_pixel != 32:
        sys.exit("x11_tool: expected 32 bits per pixel, got %d" % image.bits_per_pixel)
    data = ctypes.string_at(image.data, image.bytes_per_line * h)
    rows = bytearray()
    for y in range(h):
        rows.append(0)
        line = data[y * image.bytes_per_line:y * image.bytes_per_line + 4 * w]
        for x in range(w):
            b, g, r = line[4 * x], line[4 * x + 1], line[4 * x + 2]
            rows += bytes((r, g, b))
    x11.XFree(image.data)
    x11.XFree(address)
    x11.XCloseDisplay(display)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(bytes(rows))) + chunk(b"IEND", b""))


class CursorImage(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short), ("width", ctypes.c_ushort),
                ("height", ctypes.c_ushort), ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
                ("cursor_serial", ctypes.c_ulong), ("pixels", ctypes.POINTER(ctypes.c_ulong))]


def cursor():
    xfixes = ctypes.CDLL(ctypes.util.find_library("Xfixes") or "libXfixes.so.3")
    xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(CursorImage)
    xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
    display = open_display()
    image = xfixes.XFixesGetCursorImage(display)
    if not image:
        sys.exit("x11_tool: cannot read the pointer shape")
    c = image.contents
    visible = sum(1 for i in range(c.width * c.height) if (c.pixels[i] >> 24) & 0xFF)
    print("%dx%d hot %d,%d visible %d" % (c.width, c.height, c.xhot, c.yhot, visible))
    x11.XFree(image)
    x11.XCloseDisplay(display)


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "close":
        close(int(sys.argv[2], 0))
    elif len(sys.argv) == 5 and sys.argv[1] == "pixel":
        pixel(int(sys.argv[2], 0), int(sys.argv[3]), int(sys.argv[4]))
    elif len(sys.argv) == 4 and sys.argv[1] == "shot":
        shot(int(sys.argv[2], 0), sys.argv[3])
    elif len(sys.argv) == 2 and sys.argv[1] == "cursor":
        cursor()
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
