#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz harnesses (fuzz/corpus/<harness>/):
the scenarios of the script tests (bookgrid's clicks, keys, separator drags
and keyboard resizing, its resizes, fontgrid's colours and widths,
icongrid's owner-drawn rows, dragbooks' and fieldpick's drags with button
2, editlist's keys, bookcase's sorting clicks and keys, column menu, title
drags, fits and layouts) spelt in the bytes the harnesses read, and for the
drag-and-drop harness the drags of dragbooks, fieldpick and editlist and
the drags that owners, menus, dialogs, keys and other buttons break into.
The Input class mirrors fuzz/support/fuzz_input.h and the step functions
mirror fuzz/support/actions.cpp (fuzz_ferry.cpp, support/drag_scene.cpp
and support/drag_owner.cpp for the drag-and-drop harness) choice by
choice; a seed out of step with them is still a valid input, only another
scenario. Run it after changing either:
    python3 fuzz/corpus/make_corpus.py"""
import hashlib
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


class Input:
    def __init__(self):
        self.b = bytearray()

    def u8(self, v):
        self.b.append(v & 0xFF)

    def u16(self, v):
        self.b += struct.pack("<H", v & 0xFFFF)

    def u32(self, v):
        self.b += struct.pack("<I", v & 0xFFFFFFFF)

    def flag(self, v):
        self.u8(1 if v else 0)

    def pick(self, n, v):
        if n > 1:
            self.u8(v)

    def range(self, lo, hi, v):
        self.u16(v - lo)

    def text(self, max_length, s):
        self.pick(max_length + 1, len(s))
        self.b += s.encode()


# Choices as actions.cpp numbers them.
KEYS = ["up", "down", "home", "end", "pageup", "pagedown", "space", "enter", "left", "right", "esc", "tab", "menu",
        "f10"]
MODS = {None: 0, "shift": 3, "ctrl": 4, "ctrl+shift": 5, "alt": 6}
FONTS = ["8.Helv", "1.Helv", "40.Helv", "", "9.Courier", "bogus", "0.Helv", "-5.Helv", "2147483647.Helv",
         "12.Helvetica Bold Italic", "10.Times New Roman Bold Italic Wide"]
DELIMS = "!|; ,"


class Scenario:
    """Writes the steps of one harness input; `tabula` and `columns` say
    what the target is, `count` follows its rows for pickIndex."""

    def __init__(self, tabula, columns=1, delimiter="!"):
        self.i = Input()
        self.tabula, self.columns, self.delimiter, self.count = tabula, columns, delimiter, 0

    def step(self, kind):  # 0/1 list message, 2 user input, 3 resize or dress, 4 own message
        self.i.pick(5 if self.tabula else 4, kind)

    def some_list(self, column=1):
        if self.tabula:
            self.i.pick(self.columns, column - 1)

    def index(self, v):  # pickIndex: a row
        if self.count > 0:
            self.i.pick(8, 4)
            self.i.range(0, self.count - 1, v)
        else:
            self.i.pick(8, 2)

    def row(self, fields):
        if not self.tabula:
            self.i.flag(True)
            self.i.text(12, fields[0][:12])
            return
        self.i.range(0, self.columns + 1, len(fields))
        for f in fields:
            self.i.pick(4, 1 if f else 0)
            if f:
                self.i.text(10, f[:10])

    # list messages
    def fill(self, n):
        self.step(0)
        self.i.pick(13, 10)
        self.i.range(1, 60, n)
        self.count += n
        return self

    def insert(self, fields):
        self.step(0)
        self.i.pick(13, 0)
        self.row(fields)
        self.i.flag(True)  # LIST_END
        if self.tabula:
            self.i.pick(self.columns + 2, 0)
        self.count += 1

    def delete(self, v):
        self.step(0)
        self.i.pick(13, 1)
        self.index(v)
        self.count = max(0, self.count - 1)

    def select(self, v, on=True):
        self.step(0)
        self.i.pick(13, 3)
        self.index(v)
        self.i.flag(on)

    def top(self, v):
        self.step(0)
        self.i.pick(13, 4)
        self.index(v)

    def query_text(self, v, size):
        self.step(0)
        self.i.pick(13, 6)
        self.index(v)
        self.i.pick(4, 1)
        self.i.range(-2, 80, size)
        if self.tabula:
            self.i.pick(self.columns, 0)

    def item_height(self, h):
        self.step(0)
        self.i.pick(13, 9)
        self.i.pick(4, 1)
        self.i.range(0, 40, h)

    # user input
    def keys(self, *keys, column=1):
        self.step(2)
        self.some_list(column)
        self.i.pick(8, 0)
        self.i.range(1, 4, len(keys))
        for k in keys:
            mod, _, name = k.rpartition("+")
            self.i.pick(14, KEYS.index(name))
            self.i.pick(7, MODS[mod or None])

    def click(self, x, y, button=1, double=False, column=1, on_list=True):
        """x, y: pixels from the lower-left corner of the list (or control)."""
        self.step(2)
        self.some_list(column)
        self.i.pick(8, 3)
        self.i.pick(3, 1 if on_list else 0)
        self.i.range(0, 10000, x + 8)
        self.i.range(0, 10000, y + 8)
        self.i.pick(4, 1 if button == 1 else 0)
        if button != 1:
            self.i.pick(3, button - 1)
        self.i.flag(double)

    def drag(self, x0, y0, x1, y1, button=1, column=1):
        self.step(2)
        self.some_list(column)
        self.i.pick(8, 4)
        for v in (x0, y0, x1, y1):
            self.i.range(0, 10000, v + 8)
        self.i.pick(2, button - 1)
        self.i.range(1, 6, 4)

    def wheel(self, notches, column=1):
        self.step(2)
        self.some_list(column)
        self.i.pick(8, 5)
        self.i.range(0, 10000, 30)
        self.i.range(0, 10000, 30)
        self.i.range(-6, 6, notches)

    def hold(self, x, y, dy, ms, column=1):
        self.step(2)
        self.some_list(column)
        self.i.pick(8, 6)
        self.i.range(0, 10000, x + 8)
        self.i.range(0, 10000, y + 8)
        self.i.range(0, 10000, x + 8)
        self.i.range(0, 10000, y + 8)
        self.i.range(-60, 60, dy)
        self.i.range(0, 1500, ms)

    def wait(self, ms):
        self.step(2)
        self.some_list()
        self.i.pick(8, 7)
        self.i.range(0, 1000, ms)

    # resize, fonts and colours
    def resize(self, cx, cy, x=10, y=10):
        self.step(3)
        self.i.pick(3, 0)
        for v in (cx, cy):
            if v < 0:
                self.i.pick(6, 1)
                self.i.range(1, 400, -v)
            elif v <= 12:
                self.i.pick(6, 0)
                self.i.range(0, 12, v)
            elif v < 60:
                self.i.pick(6, 2)
                self.i.range(13, 60, v)
            else:
                self.i.pick(6, 3)
                self.i.range(60, 600, v)
        self.i.range(-20, 200, x)
        self.i.range(-20, 200, y)

    def list_font(self, font, column=1):
        self.step(3)
        self.i.pick(3, 1)
        self.i.pick(len(FONTS), FONTS.index(font))
        self.some_list(column)

    # the control's own messages
    def own(self, n):
        self.step(4)
        self.i.pick(10, n)

    # the title strip's features (featureStep)
    def feature(self, n):
        self.own(9)
        self.i.pick(14, n)

    def set_features(self, bits):
        self.feature(0)
        self.i.u8(bits)

    def sort(self, keys):
        """keys: (column, descending) pairs; none for the unsorted order."""
        self.feature(1)
        self.i.range(0, self.columns + 1, len(keys))
        for column, descending in keys:
            self.i.pick(self.columns + 2, column)
            self.i.pick(8, 1)
            self.i.pick(2, 1 if descending else 0)
        self.i.pick(16, 1)
        if not keys:
            self.i.flag(False)

    def query_keys(self, room):
        self.feature(2)
        self.i.range(0, self.columns + 1, room)
        self.i.pick(8, 1)

    def fit(self, column):
        self.feature(3)
        self.i.pick(8, 1)
        self.i.pick(self.columns + 2, column)

    def show(self, column, on):
        self.feature(4)
        self.i.pick(8, 1)
        self.i.pick(self.columns + 2, column)
        self.i.pick(4, 1)
        self.i.pick(2, 1 if on else 0)

    def move(self, column, place):
        self.feature(5)
        self.i.pick(self.columns + 2, column)
        self.i.pick(8, 1)
        self.i.pick(self.columns + 2, place)

    def reset(self):
        self.feature(6)

    def layout_roundtrip(self, size, apply):
        self.feature(7)
        if size == 4096:
            self.i.pick(4, 0)
        else:
            self.i.pick(4, 1)
            self.i.range(0, 200, size)
        if size > 0:
            self.i.flag(apply)
            if apply:
                self.i.flag(False)  # applied as it came

    def layout_text(self, columns, keys):
        """columns: (column number, width, hidden), by the control's titles;
        keys: (place in the text, 'a' or 'd')."""
        self.feature(8)
        self.i.pick(8, 1)
        self.i.pick(8, 1)  # "v1"
        self.i.range(0, self.columns + 1, len(columns))
        for column, width, hidden in columns:
            self.i.pick(self.columns, column - 1)
            self.i.pick(4, 1)  # its title
            self.i.pick(8, 1)
            self.i.range(0, 40000, width)
            self.i.pick(3, 0 if hidden else 1)
        self.i.pick(8, 1)  # ";sort="
        self.i.range(0, 3, len(keys))
        for place, direction in keys:
            self.i.range(0, len(columns) + 1, place)
            self.i.pick(3, "adx".index(direction))
        self.i.pick(6, 2)  # whole
        self.i.pick(16, 1)

    def title_click(self, x, shift=False, double=False, y=5):
        """x from the left edge of the title strip."""
        self.feature(9)
        self.i.range(0, 600, x)
        self.i.range(0, 12, y)
        self.i.flag(shift)
        self.i.pick(4, 0 if double else 1)

    def title_drag(self, x, moves, esc=False, y=5, column=1):
        self.feature(10)
        self.i.range(0, 600, x)
        self.i.range(0, 12, y)
        self.i.range(1, 5, len(moves))
        for dx in moves:
            self.i.range(-300, 300, dx)
            self.i.range(-20, 20, 0)
        self.i.pick(4, 0 if esc else 1)
        if esc:
            self.some_list(column)

    def title_menu(self, x, downs, enter=True, y=5):
        self.feature(11)
        self.i.range(0, 600, x)
        self.i.range(0, 12, y)
        self.i.range(0, 8, downs)
        for _ in range(downs):
            self.i.pick(4, 1)
        self.i.pick(4, 1 if enter else 0)

    def column_keys(self, kind, column=1, left=False, downs=0, enter=True, menu_key=True):
        """kind 0 Ctrl+S, 1 Ctrl+Shift+S, 2 Alt+Shift+arrow, 3 the column menu."""
        self.feature(12)
        self.some_list(column)
        self.i.pick(4, kind)
        if kind == 2:
            self.i.flag(left)
        elif kind == 3:
            self.i.range(0, 8, downs)
            self.i.pick(4, 1 if enter else 0)
            self.i.flag(menu_key)

    def user_fit(self, separator=True, which=0, column=1, left=False):
        self.feature(13)
        self.i.flag(separator)
        if separator:
            self.i.pick(self.columns - 1, which)  # only with separators
        else:
            self.i.flag(left)
            self.some_list(column)
            self.i.flag(left)

    def titles(self, fields):
        self.own(0)
        self.row(fields)
        self.i.pick(8, 1)

    def title_font(self, font):
        self.own(1)
        self.i.pick(8, 1)
        self.i.pick(len(FONTS), FONTS.index(font))

    def font(self, font):
        self.own(2)
        self.i.pick(8, 1)
        self.i.pick(len(FONTS), FONTS.index(font))

    def colors(self, fore, back, title=False):
        self.own(3 if title else 4)
        for c in (fore, back):
            self.i.flag(False)
            self.i.u32(c)

    def widths(self, values):
        self.own(5)
        for v in values:
            self.i.pick(8, 6)
            self.i.range(0, 400, v)

    def separator_drag(self, which, dx):
        self.own(6)
        self.i.pick(self.columns - 1, which)  # only with separators
        self.i.range(-400, 400, dx)
        self.i.range(-40, 40, 0)
        self.i.range(1, 6, 4)

    def keyboard_resize(self, moves, keep=True, column=1, right=True):
        self.own(7)
        self.i.range(0, 8, len(moves))
        for m in moves:
            self.i.pick(5, ["left", "right", "up", "home", "down"].index(m))
            self.i.pick(4, 1)
        self.i.flag(keep)
        self.some_list(column)
        self.i.flag(not right)

    def column_focus(self, right=True, column=1):
        self.own(8)
        self.some_list(column)
        self.i.flag(True)
        self.i.flag(not right)


def tabula_scenario(columns=3, titles=("Title", "Author", "Publisher"), style=0, widths=None, cx=400, cy=200,
                    measured=14, list_colors=None, title_colors=None, font=None, delimiter="!", features=0):
    """features: 0 none, 1 all, 2 sorting, 3 moving and the column menu."""
    s = Scenario(True, columns, delimiter)
    i = s.i
    i.pick(16, 1)
    i.pick(4, columns - 1)
    i.pick(6, 1)
    i.pick(5, DELIMS.index(delimiter))
    s.row(list(titles))
    i.pick(32, 1)  # the record's size
    i.pick(32, 1)  # titles given
    i.flag(font is not None)
    if font is not None:
        i.pick(len(FONTS), FONTS.index(font))
    i.flag(False)  # list font
    for colors in (title_colors, list_colors):
        i.flag(colors is not None)
        if colors is not None:
            for c in colors:
                i.flag(False)
                i.u32(c)
    i.flag(widths is not None)
    if widths is not None:
        for v in list(widths) + [0]:
            i.pick(8, 6)
            i.range(0, 400, v)
    i.u16(style)
    i.range(0, 40, measured)
    i.range(0, 100, 10)
    i.range(0, 100, 10)
    for v in (cx, cy):
        i.pick(6, 3)
        i.range(60, 600, v)
    i.pick(4, features)
    return s


def listbox_scenario(selection=0, ownerdraw=False, horz=False, noadjust=False, cx=200, cy=150, measured=14):
    s = Scenario(False)
    i = s.i
    i.pick(3, selection)
    for f in (ownerdraw, horz, noadjust):
        i.flag(f)
    i.range(0, 40, measured)
    i.range(0, 100, 10)
    i.range(0, 100, 10)
    for v in (cx, cy):
        i.pick(6, 3)
        i.range(60, 600, v)
    return s


def owner_prefix(target_tabula, reactions):
    """The fuzz_owner header: the target kind and the reactions, each
    (kind 0-7 a notification code index / 8 measure / 9 draw, column, act,
    a, b, fires); a and b of Resize and Widths are sizes 60..600."""
    i = Input()
    i.pick(3, 1 if target_tabula else 0)
    i.pick(4, len(reactions) - 1)
    for kind, code, column, act, a, b, fires, *armed in reactions:
        i.pick(10, kind)
        i.pick(13, code)
        i.pick(5, column)
        i.pick(16, act)
        if act in (5, 10):
            for v in (a, b):
                i.pick(6, 3)
                i.range(60, 600, v)
        else:
            i.u16(a)
            i.u8(b)
        i.pick(3, fires - 1)
        if armed:  # armed from that step on
            i.pick(4, 0)
            i.range(1, 12, armed[0])
        else:  # armed from the creation on
            i.pick(4, 1)
    return bytes(i.b)


def bookgrid(s):
    s.fill(20)
    s.click(40, 100)
    s.keys("down", "down", "end", "home")
    s.keyboard_resize(["right", "right", "right"], keep=True)
    s.separator_drag(0, 40)
    s.wheel(-3)
    s.select(5)
    s.query_text(5, 80)
    return s


def layout(s):
    s.fill(12)
    s.resize(600, 300)
    s.resize(5, 5)
    s.resize(-30, 100)
    s.resize(400, 200)
    s.title_font("40.Helv")
    s.font("1.Helv")
    s.keyboard_resize(["left", "left"], keep=False)
    return s


TABULA = {
    "bookgrid_interact": lambda: bookgrid(tabula_scenario()),
    "bookgrid_layout": lambda: layout(tabula_scenario(style=0x1000)),
    "fontgrid": lambda: tabula_scenario(columns=2, titles=("Name", "Size"), style=0x0800, widths=[3, 1],
                                        list_colors=(0x000000, 0xC0FFFF), title_colors=(0x000000, 0xFFFF00))
    .fill(9),
    "icongrid": lambda: tabula_scenario(columns=2, titles=("Setting", "Value"), style=0x0002, measured=34)
    .fill(7),
    "dragbooks": lambda: tabula_scenario(style=0x0001).fill(20),
    "close_in_loops": lambda: tabula_scenario().fill(20),
    "four_columns": lambda: tabula_scenario(columns=4, titles=("A", "", "C", "D"), delimiter="|", style=0x3000)
    .fill(30),
    "bookcase_sort": lambda: tabula_scenario(columns=4, titles=("Title", "Author", "Publisher", "Year"), cx=500,
                                             features=1).fill(40),
    "bookcase_columns": lambda: tabula_scenario(columns=4, titles=("Title", "Author", "Publisher", "Year"), cx=500,
                                                style=0x1000, features=1).fill(30),
    "bookcase_layout": lambda: tabula_scenario(columns=4, titles=("Title", "Author", "Publisher", "Year"), cx=500,
                                               features=1).fill(20),
    "fit_owner_drawn": lambda: tabula_scenario(style=0x0002 | 0x0001, measured=20, features=1).fill(15),
}


def tabula_more(name, s):
    if name == "fontgrid":
        s.click(20, 60)
        s.colors(0xFF0000, 0xFFFFFF)
        s.colors(0x000000, 0x00FF00, title=True)
        s.widths([150, 50])
    elif name == "icongrid":
        s.keys("pagedown", "pageup", "end")
        s.click(20, 40, double=True)
    elif name == "dragbooks":
        s.drag(30, 150, 30, 60, button=2)
        s.drag(30, 60, 30, -40, button=2)
        s.keys("space", "down", "space")
    elif name == "close_in_loops":
        s.keyboard_resize(["right", "right"], keep=False)
        s.hold(30, 100, -50, 800)
        s.column_focus(True)
        s.column_focus(False, column=2)
    elif name == "four_columns":
        s.insert(["x", "", "z", ""])
        s.insert(["", "", "", "", "extra"])
        s.delete(0)
        s.titles(["one", "two"])
        s.resize(3, 3)
        s.resize(500, 250)
        s.separator_drag(2, -300)
        s.keys("end", "shift+up")
    elif name == "bookcase_sort":
        s.title_click(20)
        s.title_click(20)
        s.title_click(20)
        s.title_click(20)
        s.title_click(300, shift=True)
        s.title_click(300, shift=True)
        s.sort([(2, False), (1, True)])
        s.query_keys(4)
        s.column_keys(0, column=2)
        s.column_keys(1, column=3)
        s.insert(["new", "row", "at", "end"])
        s.delete(0)
        s.select(3)
        s.sort([])
    elif name == "bookcase_columns":
        s.title_menu(200, 2)
        s.show(2, True)
        s.move(4, 1)
        s.title_drag(20, [30, 300])
        s.title_drag(300, [20, -250], esc=True)
        s.column_keys(2, column=1)
        s.column_keys(3, column=2, downs=5)
        s.reset()
        s.fit(0)
        s.fit(2)
        s.user_fit(True, 0)
        s.user_fit(False, column=1)
    elif name == "bookcase_layout":
        s.move(3, 1)
        s.show(2, False)
        s.sort([(1, False)])
        s.layout_roundtrip(4096, True)
        s.layout_roundtrip(10, False)
        s.layout_text([(1, 2000, False), (3, 1200, True), (2, 900, False)], [(1, "d"), (3, "a")])
        s.layout_text([(4, 100, True)], [(2, "x")])
    elif name == "fit_owner_drawn":
        s.fit(1)
        s.user_fit(True, 1)
        s.insert(["a much wider row than the others", "x", "y"])
        s.fit(0)
    return s


LISTBOX = {
    "fieldpick_single": lambda: listbox_scenario(0),
    "editlist_keys": lambda: listbox_scenario(0, noadjust=True),
    "multiple": lambda: listbox_scenario(1),
    "extended": lambda: listbox_scenario(2),
    "ownerdraw_horz": lambda: listbox_scenario(0, ownerdraw=True, horz=True, measured=24),
}


def listbox_more(name, s):
    s.fill(30)
    if name == "fieldpick_single":
        s.click(20, 100)
        s.keys("down", "end", "pageup", "home")
        s.drag(20, 100, 20, 20, button=2)
        s.query_text(3, 4)
    elif name == "editlist_keys":
        s.keys("end", "up", "pagedown")
        s.insert(["new item"])
        s.delete(0)
        s.list_font("40.Helv")
        s.top(25)
    elif name == "multiple":
        s.keys("down", "space", "down", "ctrl+space")
        s.click(20, 60)
        s.select(4)
    elif name == "extended":
        s.keys("shift+end", "home", "shift+down")
        s.drag(20, 120, 20, 10)
        s.hold(20, 100, -60, 1200)
    elif name == "ownerdraw_horz":
        s.item_height(30)
        s.wheel(-4)
        s.resize(7, 200)
        s.resize(200, -20)
        s.resize(200, 150)
    return s


# Owner reactions of the repro-like scenarios: (kind, code index, column,
# act, a, b, fires). Code indexes: 0 select, 1 setfocus, 2 killfocus,
# 3 scroll, 4 enter, 5 columnsresized, 6 sizecolumns, 7 presparamchanged.
# Acts: 0 destroy, 1 delete rows, 2 delete all, 3 select, 4 deselect,
# 5 resize, 6 set top, 7 insert, 8 font, 9 titles, 10 widths.
OWNER = {
    "delete_on_scroll_list": (False, [(0, 3, 0, 2, 0, 0, 1)], "list"),
    "delete_rows_on_scroll_list": (False, [(0, 3, 0, 1, 0, 14, 1)], "list"),
    "destroy_on_scroll_grid": (True, [(0, 3, 0, 0, 0, 0, 1)], "grid"),
    "destroy_on_presparam_grid": (True, [(0, 7, 0, 0, 0, 0, 1)], "colors"),
    "delete_on_scroll_grid": (True, [(0, 3, 0, 1, 1, 0, 1)], "grid"),
    "reselect_on_select_grid": (True, [(0, 0, 0, 3, 3, 1, 2)], "grid"),
    "resize_on_sizecolumns": (True, [(0, 6, 0, 5, 129, 150, 1), (0, 6, 0, 10, 100, 200, 2)], "owner_sized"),
    "destroy_on_measure": (True, [(8, 0, 2, 0, 0, 0, 1)], "ownerdraw"),
    "destroy_on_draw": (True, [(9, 0, 2, 0, 0, 0, 1)], "ownerdraw"),
    "resize_on_columnsresized": (True, [(0, 5, 0, 5, 200, 100, 1)], "grid"),
    # Armed once the rows are in: the owner deletes the row one past the
    # end (as it counts the rows on the way, the last row) when a
    # column scrolls on the way of a deletion; resizes the control while it
    # is asked to share out the widths.
    "delete_on_scroll_midwalk": (True, [(0, 3, 0, 1, 2, 0, 1, 3)], "midwalk"),
    "resize_inside_sizecolumns": (True, [(0, 6, 0, 5, 150, 150, 1, 3)], "nested"),
    # Code indexes of the title strip: 8 sorting, 9 sorted, 10 column
    # shown, 11 column moved, 12 columns reset. Acts: 11 refuse, 12 sort
    # again, 13 hide or show, 14 move, 15 layout or reset.
    "refuse_sorting": (True, [(0, 8, 0, 11, 1, 0, 3)], "sorting"),
    "delete_on_sorted": (True, [(0, 9, 0, 1, 0, 3, 2)], "sorting"),
    "insert_on_sorted": (True, [(0, 9, 0, 7, 0, 3, 1)], "sorting"),
    "sort_inside_sorting": (True, [(0, 8, 0, 12, 1, 3, 2), (0, 9, 0, 12, 2, 2, 1)], "sorting"),
    "destroy_on_sorting": (True, [(0, 8, 0, 0, 0, 0, 1, 2)], "sorting"),
    "destroy_on_moved": (True, [(0, 11, 0, 0, 0, 0, 1)], "columns"),
    "hide_on_shown": (True, [(0, 10, 0, 13, 1, 0, 2)], "columns"),
    "layout_on_reset": (True, [(0, 12, 0, 15, 1, 1, 1), (0, 11, 0, 14, 2, 1, 2)], "columns"),
    # The owner moves column 2 to the end while the columns are still being
    # made (asked for row heights): the columns made later show after it.
    "move_on_measure": (True, [(8, 0, 3, 14, 1, 2, 1)], "ownerdraw_coloured"),
}


def owner_target(kind):
    if kind == "list":
        s = listbox_scenario(2)
        s.fill(20)
        s.keys("end", "shift+end", "space")
        return s
    if kind == "midwalk":
        s = tabula_scenario(cx=300, cy=120)
        s.fill(20)
        s.top(19)
        s.delete(0)
        return s
    if kind == "sorting":
        s = tabula_scenario(features=1)
        s.fill(30)
        s.title_click(20)
        s.title_click(300, shift=True)
        s.column_keys(0, column=2)
        s.sort([(2, True)])
        return s
    if kind == "columns":
        s = tabula_scenario(features=1)
        s.fill(10)
        s.title_menu(20, 2)
        s.title_drag(20, [30, 300])
        s.column_keys(2, column=1)
        s.title_menu(20, 6)
        return s
    if kind == "ownerdraw_coloured":
        # Four owner-drawn columns with list colours: each asks for its row
        # height as it is made.
        s = tabula_scenario(columns=4, titles=("Title", "Author", "Publisher", "Year"), style=0x0002 | 0x0001,
                            list_colors=(0x000000, 0xFFFFFF))
        s.fill(10)
        s.resize(300, 150)
        return s
    if kind == "nested":
        s = tabula_scenario(columns=2, titles=("A", "B"), style=0x3000, cx=300, cy=120)
        s.fill(5)
        s.resize(300, 120)
        s.resize(200, 120)
        return s
    style = {"owner_sized": 0x3000, "ownerdraw": 0x0002 | 0x0001}.get(kind, 0)
    s = tabula_scenario(style=style)
    s.fill(40)
    s.top(39)
    if kind == "colors":
        s.colors(0, 0xFFFFFF)
    elif kind == "owner_sized":
        s.resize(-10, 150)
        s.title_font("40.Helv")
    elif kind == "ownerdraw":
        s.insert(["new", "row"])
        s.select(39)
    else:
        s.font("1.Helv")
        s.delete(0)
        s.click(30, 60)
        s.keys("end", "home")
        s.separator_drag(0, 30)
    return s


# --- the drag-and-drop harness (fuzz_ferry) ---------------------------------

# Answers to FERRYN_QUERYDROP as drag_owner.cpp reads them.
REFUSE, MOVE, COPY, REMOVE = 0, 1, 2, 3
# Notifications and acts of the owner's reactions.
DRAG_CODES = ["querydrop", "movedout", "movedin", "reordered", "copied", "removed", "contextmenu", "select"]
DRAG_ACTS = ["deselect", "select", "insert", "delete", "menu", "dialog", "destroy", "focus", "hide", "disable"]
DRAG_STEPS = ["press2", "move", "release2", "click", "key", "wait", "drag", "change", "focus", "visibility",
              "keyboard", "options", "several"]
# Keys that move the insertion point of a keyboard drag, and how one ends.
KEYBOARD_MOVES = ["up", "down", "pageup", "pagedown", "tab", "shift+tab"]
KEYBOARD_ENDS = ["enter", "esc", "none"]
# FERRYOPT_ bits.
SEVERAL, LINE, FASTSCROLL = 1, 2, 4
DRAG_KEYS = ["esc", "alt+f4", "shift+f10", "menu", "alt+space", "up", "down", "end", "home", "pagedown", "space",
             "enter", "tab", "shift+down", "alt+right", "ctrl+right"]
POINT_KINDS = ["row", "upper", "lower", "above", "below", "scrollbar", "beside", "anywhere"]


class DragScenario:
    """An input of fuzz_ferry: the lists (`rows` of each, the first a
    multi-column control of `columns` when `columns` is given), the answers
    (same, other) for each list, the reactions, then steps."""

    def __init__(self, rows, answers, reactions=(), columns=None):
        self.i = Input()
        self.n = len(rows)
        i = self.i
        i.pick(3, 0 if columns else 1)
        if columns:
            i.pick(3, columns - 1)
        i.pick(2, self.n - 2)
        for r in rows:
            i.range(0, 40, r)
        answers = list(answers) + [(REFUSE, REFUSE)] * (3 - len(answers))
        for same, other in answers:
            for a in (same, other):
                i.pick(6, a)
        i.pick(4, len(reactions))
        for code, about, act, subject, a, b, fires in reactions:
            i.pick(8, DRAG_CODES.index(code))
            i.pick(4, about + 1)  # -1: about any list
            i.pick(10, DRAG_ACTS.index(act))
            i.pick(5, subject)  # 0 the list notified about, 1 the other list named, 2.. that list
            i.u8(a)
            i.u8(b)
            i.pick(3, fires - 1)
            i.pick(4, 1)  # from the first step on

    def step(self, name):
        self.i.pick(len(DRAG_STEPS), DRAG_STEPS.index(name))
        return self

    def point(self, lst, kind="row", row=0, dx=15, d=3):
        i = self.i
        i.pick(self.n, lst)
        i.pick(8, POINT_KINDS.index(kind))
        if kind == "anywhere":
            i.range(0, 639, 630)
            i.range(0, 479, 5)
            return
        i.range(0, 40, dx)
        if kind in ("row", "upper", "lower"):
            i.range(0, 24, row)
        elif kind in ("above", "below"):
            i.range(1, 30, d)
        elif kind == "scrollbar":
            i.range(0, 10, d)
        else:
            i.flag(True)
            i.range(1, 15, d)

    def press(self, *at, **kw):
        self.step("press2").point(*at, **kw)
        return self

    def move(self, *at, **kw):
        self.step("move").point(*at, **kw)
        return self

    def release(self):
        return self.step("release2")

    def click(self, *at, button=1, **kw):
        self.step("click").point(*at, **kw)
        self.i.flag(button == 3)
        self.i.pick(4, 1)
        return self

    def key(self, name):
        self.step("key")
        self.i.pick(len(DRAG_KEYS), DRAG_KEYS.index(name))
        self.i.pick(4, 1)
        return self

    def wait(self, ms):
        self.step("wait")
        self.i.range(0, 1500, ms)
        return self

    def drag(self, start, to):
        self.step("drag").point(*start)
        self.point(*to)
        return self

    def focus(self, lst):
        self.step("focus")
        self.i.pick(self.n + 1, lst)
        return self

    def keyboard(self, lst, moves=(), end="enter", focus=True):
        """Ctrl+D in list LST (focused first), the MOVES, then END."""
        self.step("keyboard")
        self.i.pick(self.n, lst)
        self.i.flag(focus)
        self.i.pick(6, len(moves))
        for m in moves:
            self.i.pick(6, KEYBOARD_MOVES.index(m))
        self.i.pick(3, KEYBOARD_ENDS.index(end))
        return self

    def options(self, lst, bits):
        self.step("options")
        self.i.pick(self.n, lst)
        self.i.pick(8, bits)
        return self

    def several(self, lst, first, gap, count):
        """Rows FIRST, FIRST + GAP, ... (COUNT of them) of list LST selected."""
        self.step("several")
        self.i.pick(self.n, lst)
        self.i.range(0, 40, first)
        self.i.pick(4, gap - 1)
        self.i.pick(6, count - 1)
        return self


ALL_MOVE = [(MOVE, MOVE)] * 3


def drag_seeds():
    seeds = {}
    # Button 1 (or 3) clicked over the other list during a drag, button 2
    # released there; with a list box or a multi-column control as source.
    for name, columns, button in (("other_button_click", None, 1), ("other_button_click_grid", 2, 1),
                                  ("button3_click", None, 3)):
        s = DragScenario([10, 5], ALL_MOVE, columns=columns)
        s.press(0, "row", 0).move(1, "row", 2).click(1, "row", 2, button=button).move(1, "row", 3).release()
        seeds[name] = s
    # The owner deselects the source, or selects another item, inside
    # FERRYN_MOVEDOUT: the drop still takes the item it carried.
    for name, act, a in (("deselect_in_movedout", "deselect", 0), ("select_other_in_movedout", "select", 5)):
        s = DragScenario([10, 5], ALL_MOVE, [("movedout", 0, act, 0, a, 0, 1)])
        seeds[name] = s.drag((0, "row", 0), (1, "row", 2))
    s = DragScenario([10, 5], [(MOVE, REMOVE), (MOVE, REMOVE)], [("removed", 1, "delete", 0, 1, 0, 1)])
    seeds["delete_rows_in_removed"] = s.drag((1, "row", 3), (0, "row", 2))
    # A pop-up menu in the selection of a button-1 click, no drag; then a
    # click on the other list.
    s = DragScenario([10, 5], ALL_MOVE, [("select", 0, "menu", 0, 0, 0, 1)])
    seeds["menu_in_click_selection"] = s.click(0, "row", 3).click(1, "row", 2)
    # A pop-up menu in the first query of a drag (the idle hook releases
    # button 2 and presses Esc in it), then a click on the other list.
    for name, columns in (("menu_in_query", None), ("menu_in_query_grid", 2)):
        s = DragScenario([10, 5], ALL_MOVE, [("querydrop", -1, "menu", 0, 0, 0, 1)], columns=columns)
        seeds[name] = s.press(0, "row", 0).move(1, "row", 2).move(1, "row", 3).release().click(1, "row", 2)
    # A modal dialog without a tab stop in every query, at most twice or once.
    for name, fires in (("dialog_in_query_twice", 2), ("dialog_in_query", 1)):
        s = DragScenario([10, 5], ALL_MOVE, [("querydrop", -1, "dialog", 0, 0, 0, fires)])
        seeds[name] = s.focus(0).press(0, "row", 0).move(1, "row", 2).release()
    # Button 1 clicked in the scroll zone below the other list, button 2
    # released there, then waiting with no button held.
    s = DragScenario([10, 40], ALL_MOVE)
    s.press(0, "row", 0).move(1, "row", 2).move(1, "below", d=3).click(1, "below", d=3).release()
    seeds["click_in_scroll_zone"] = s.move(1, "anywhere").wait(1500).wait(1500)
    # dragbooks: a row into the gap above row 3, onto its own place, outside.
    s = DragScenario([9, 0], [(MOVE, REFUSE)], columns=3)
    s.drag((0, "row", 0), (0, "upper", 3)).drag((0, "row", 2), (0, "upper", 2)).drag((0, "row", 4), (1, "anywhere"))
    seeds["dragbooks"] = s
    # fieldpick: fields copied into the export list, the export list
    # reordered, a field taken out again, a field refused on its own list.
    s = DragScenario([14, 0], [(REFUSE, REMOVE), (MOVE, COPY)])
    for row in (12, 0, 1, 4):
        s.drag((0, "row", row), (1, "row", 0))
    s.drag((1, "row", 0), (1, "lower", 2)).drag((1, "row", 1), (0, "row", 3)).drag((0, "row", 5), (0, "row", 2))
    seeds["fieldpick"] = s
    # editlist: reordering, its own place, outside, the pop-up menu by
    # button 2 and from the keyboard.
    s = DragScenario([16, 0], [(MOVE, REFUSE)], [("contextmenu", 0, "menu", 0, 0, 0, 3)])
    s.drag((0, "row", 1), (0, "upper", 4)).drag((0, "row", 3), (0, "upper", 3)).drag((0, "row", 2), (1, "anywhere"))
    s.press(0, "row", 3).release().focus(0).key("menu")
    seeds["editlist"] = s
    # Menus asked for, Esc and Alt+F4 pressed, keys that move the cursor,
    # all during a drag.
    s = DragScenario([16, 0], [(MOVE, REFUSE)], [("contextmenu", 0, "menu", 0, 0, 0, 3)])
    for key in ("shift+f10", "menu", "alt+space", "esc", "alt+f4"):
        s.focus(0).press(0, "row", 1).move(0, "row", 3).key(key).release().drag((0, "row", 1), (0, "upper", 4))
    seeds["keys_that_end_a_drag"] = s
    s = DragScenario([9, 3], ALL_MOVE, columns=3)
    s.press(0, "row", 0).move(0, "row", 1).key("end").key("down").key("down").move(0, "upper", 3).release()
    seeds["keys_during_a_drag"] = s
    # Keyboard drags: a row to the other list (Tab, Down, Enter), within its
    # list, cancelled by Esc, and by the focus going elsewhere.
    for name, columns in (("keyboard_drag", None), ("keyboard_drag_grid", 2)):
        s = DragScenario([10, 5], ALL_MOVE, columns=columns)
        s.click(0, "row", 2).keyboard(0, ["tab", "down"]).keyboard(1, ["down", "down", "shift+tab", "up"])
        seeds[name] = s.keyboard(0, ["pagedown", "up"]).keyboard(0, ["down"], "esc")
    s = DragScenario([10, 5, 3], [(MOVE, COPY), (MOVE, REMOVE), (MOVE, MOVE)])
    s.click(0, "row", 1).keyboard(0, ["tab", "tab"], "none").focus(1).key("enter")
    seeds["keyboard_drag_focus_lost"] = s.keyboard(0, ["tab"], "none").click(1, "row", 0).key("enter")
    # Several rows carried at once, with the line and faster scrolling: to
    # the other list, within the list, from the keyboard; an owner that
    # destroys the target in the first notification.
    for name, columns in (("several", None), ("several_grid", 3)):
        s = DragScenario([12, 30], [(MOVE, COPY), (MOVE, MOVE)], columns=columns)
        s.options(0, SEVERAL | LINE | FASTSCROLL).options(1, LINE | FASTSCROLL).several(0, 1, 2, 3)
        s.drag((0, "row", 3), (1, "upper", 2)).several(0, 0, 1, 2).drag((0, "row", 0), (0, "lower", 5))
        s.several(0, 4, 3, 3).press(0, "row", 4).move(1, "below", d=18).wait(300).move(1, "lower", 3).release()
        seeds[name] = s.several(0, 2, 1, 2).keyboard(0, ["tab", "down", "down"])
    s = DragScenario([12, 5], ALL_MOVE, [("movedin", 1, "destroy", 0, 0, 0, 1)])
    seeds["several_target_destroyed"] = s.options(0, SEVERAL).several(0, 1, 2, 3).drag((0, "row", 1), (1, "row", 1))
    return seeds


def write(harness, name, data):
    folder = os.path.join(HERE, harness)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def main():
    for name, make in TABULA.items():
        write("fuzz_tabula", name, bytes(tabula_more(name, make()).i.b))
    for name, make in LISTBOX.items():
        write("fuzz_listbox", name, bytes(listbox_more(name, make()).i.b))
    for name, (tabula, reactions, kind) in OWNER.items():
        write("fuzz_owner", name, owner_prefix(tabula, reactions) + bytes(owner_target(kind).i.b))
    for name, scenario in drag_seeds().items():
        write("fuzz_ferry", name, bytes(scenario.i.b))


if __name__ == "__main__":
    main()
