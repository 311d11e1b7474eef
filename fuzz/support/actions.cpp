// Steps on a list box or a multi-column control, read from fuzzer bytes.
// Every choice is read in the order written (one read a statement where
// the order matters), so fuzz/corpus/make_corpus.py can write inputs that
// play given scenarios.
#include "support/actions.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "support/desktop.h"
#include "support/invariants.h"
#include "tabula.h"
#include "vireo_automation.h"

using namespace vireo;
namespace am = vireo::automation;

namespace fuzz {
namespace {

// Font texts: usual, tiny, huge, malformed, empty, the longest allowed.
const char* const kFonts[] = {"8.Helv",  "1.Helv",    "40.Helv",       "",        "9.Courier", "bogus",
                              "0.Helv",  "-5.Helv",   "2147483647.Helv", "12.Helvetica Bold Italic",
                              "10.Times New Roman Bold Italic Wide"};

// Widths as an owner or a record might give them, the extremes included.
std::int32_t pickWidth(FuzzInput& in) {
    switch (in.pick(8)) {
    case 0: return INT32_MAX;
    case 1: return INT32_MIN;
    case 2: return INT32_MIN + 3;
    case 3: return 1 << 30;
    case 4: return in.range(-5, 5);
    case 5: return in.i32();
    default: return in.range(0, 400);
    }
}

std::uint32_t pickColor(FuzzInput& in) {
    static const std::uint32_t kColors[] = {0x000000, 0xFFFFFF, 0xFF0000, 0x00FFFF, 0x808080};
    return in.flag() ? kColors[in.pick(5)] : (in.u32() & 0x00FFFFFFu);
}

const char* pickFont(FuzzInput& in) { return kFonts[in.pick(sizeof kFonts / sizeof kFonts[0])]; }

int pickKey(FuzzInput& in) {
    static const int kKeys[] = {KEY_UP,  KEY_DOWN, KEY_HOME,  KEY_END,   KEY_PAGEUP, KEY_PAGEDOWN, KEY_SPACE,
                                KEY_ENTER, KEY_LEFT, KEY_RIGHT, KEY_ESC, KEY_TAB, KEY_MENU, KEY_F10};
    return kKeys[in.pick(sizeof kKeys / sizeof kKeys[0])];
}

std::uint16_t pickModifiers(FuzzInput& in) {
    static const std::uint16_t kModifiers[] = {0, 0, 0, CHAR_SHIFT, CHAR_CTRL, CHAR_CTRL | CHAR_SHIFT, CHAR_ALT};
    return kModifiers[in.pick(7)];
}

// A desktop point on or around the window.
Point pointAround(FuzzInput& in, Window window) {
    Rect r;
    queryWindowRect(window, &r);
    mapWindowRect(window, WINDOW_DESKTOP, &r);
    std::int32_t w = r.right - r.left, h = r.top - r.bottom;
    return Point{r.left - 8 + in.range(0, (w > 0 ? w : 0) + 16), r.bottom - 8 + in.range(0, (h > 0 ? h : 0) + 16)};
}

// A column list box of the control, or the list itself.
Window someList(FuzzInput& in, const Target& t) {
    if (!t.tabula) return t.window;
    Window list = windowFromId(t.window, static_cast<std::uint16_t>(1 + in.pick(t.columns)));
    return list ? list : t.window;
}

std::vector<Window> separators(Window control) {
    std::vector<Window> found;
    for (Window child = queryWindow(control, REL_TOP); child; child = queryWindow(child, REL_NEXT)) {
        char name[16] = {};
        queryClassName(child, sizeof name, name);
        if (std::strcmp(name, "TabulaSep") == 0) found.push_back(child);
    }
    return found;
}

void insertRows(FuzzInput& in, const Target& t, int rows) {
    for (int i = 0; i < rows && isWindow(t.window); ++i) {
        std::string row = t.tabula ? "r" + std::to_string(i) + std::string(1, t.delimiter) + "f" : "item " + std::to_string(i);
        sendMessage(t.window, LIST_INSERTITEM, makeParam(LIST_END, std::int16_t{0}), paramFromPtr(row.c_str()));
    }
}

// The list messages every list answers, sent to the target as its owner would.
void listMessage(FuzzInput& in, const Target& t) {
    Window w = t.window;
    int choice = in.pick(13);
    trace("  list message %d", choice);
    switch (choice) {
    case 0: {
        std::string row = rowText(in, t);
        std::int16_t index = in.flag() ? LIST_END : in.flag() ? static_cast<std::int16_t>(-1 - in.pick(3)) : pickIndex(in, w);
        std::uint16_t sortColumn = t.tabula ? static_cast<std::uint16_t>(in.pick(t.columns + 2)) : 0;
        sendMessage(w, LIST_INSERTITEM, makeParam(static_cast<std::uint16_t>(index), sortColumn), paramFromPtr(row.c_str()));
        break;
    }
    case 1: sendMessage(w, LIST_DELETEITEM, makeParam(pickIndex(in, w), std::int16_t{0}), 0); break;
    case 2:
        if (in.pick(4) == 0) sendMessage(w, LIST_DELETEALL, 0, 0);
        break;
    case 3: {
        std::int16_t index = pickIndex(in, w);
        sendMessage(w, LIST_SELECTITEM, makeParam(index, std::int16_t{0}), in.flag() ? 1 : 0);
        break;
    }
    case 4: sendMessage(w, LIST_SETTOPINDEX, makeParam(pickIndex(in, w), std::int16_t{0}), 0); break;
    case 5: {
        std::string row = rowText(in, t);
        std::int16_t index = pickIndex(in, w);
        sendMessage(w, LIST_SETITEMTEXT, makeParam(index, std::int16_t{0}), in.pick(8) ? paramFromPtr(row.c_str()) : 0);
        break;
    }
    case 6: {
        std::int16_t index = pickIndex(in, w);
        std::int32_t size = in.pick(4) == 0 ? static_cast<std::int16_t>(in.u16()) : in.range(-2, 80);
        checkTextQuery(w, index, size, t.tabula && t.delimiter == '\0');
        if (t.tabula) checkTextQuery(someList(in, t), index, size);
        break;
    }
    case 7: {
        std::int16_t index = pickIndex(in, w);
        sendMessage(w, LIST_SETITEMHANDLE, makeParam(index, std::int16_t{0}), in.u32());
        sendMessage(w, LIST_QUERYITEMHANDLE, makeParam(index, std::int16_t{0}), 0);
        break;
    }
    case 8: {
        std::string text = in.text(6);
        std::uint16_t flags = static_cast<std::uint16_t>(in.u8() & 0x0F);
        std::int16_t start = pickIndex(in, w);
        sendMessage(w, LIST_SEARCHSTRING, makeParam(flags, static_cast<std::uint16_t>(start)), paramFromPtr(text.c_str()));
        break;
    }
    case 9: sendMessage(w, LIST_SETITEMHEIGHT, static_cast<MParam>(in.pick(4) ? in.range(0, 40) : in.u32()), 0); break;
    case 10: insertRows(in, t, in.range(1, 60)); break;
    case 11: sendMessage(w, LIST_QUERYITEMTEXTLENGTH, makeParam(pickIndex(in, w), std::int16_t{0}), 0); break;
    default: sendMessage(w, LIST_SELECTITEM, makeParam(LIST_NONE, std::int16_t{0}), 0); break;
    }
}

// What a person does: keys, clicks, drags, the wheel, a held button with
// the clock running (auto-scroll), focus changes.
void userInput(FuzzInput& in, const Target& t) {
    Window list = someList(in, t);
    int choice = in.pick(8);
    if (tracing()) trace("  user input %d on list %u", choice, static_cast<unsigned>(queryWindowUShort(list, WORD_ID)));
    switch (choice) {
    case 0: case 1: {
        setFocus(list);
        int count = in.range(1, 4);
        for (int i = 0; i < count; ++i) {
            int key = pickKey(in);
            am::key(key, pickModifiers(in));
        }
        break;
    }
    case 2: {
        setFocus(list);
        char c = static_cast<char>('a' + in.pick(26));
        am::typeChar(c, in.pick(4) == 0 ? CHAR_ALT : 0);
        break;
    }
    case 3: {
        Point p = pointAround(in, in.pick(3) ? list : t.window);
        int button = 1 + in.pick(in.pick(4) ? 1 : 3);
        if (in.flag()) am::doubleClick(button, p.x, p.y);
        else am::click(button, p.x, p.y);
        break;
    }
    case 4: {
        Point from = pointAround(in, list), to = pointAround(in, list);
        int button = 1 + in.pick(2);
        am::drag(button, from, to, in.range(1, 6));
        break;
    }
    case 5: {
        Point p = pointAround(in, list);
        am::movePointer(p.x, p.y);
        am::wheel(in.range(-6, 6));
        break;
    }
    case 6: {
        // Held button outside the list with the clock running.
        Point p = pointAround(in, list);
        am::movePointer(p.x, p.y);
        am::pressButton(1);
        Point q = pointAround(in, list);
        am::movePointer(q.x, q.y + in.range(-60, 60));
        am::advanceClock(static_cast<std::uint32_t>(in.range(0, 1500)));
        am::releaseButton(1);
        break;
    }
    default: am::advanceClock(static_cast<std::uint32_t>(in.range(0, 1000))); break;
    }
}

// A resize of the target to any size, tiny and negative ones among them,
// or a font or colour of the list itself.
void resizeOrDress(FuzzInput& in, const Target& t) {
    int choice = in.pick(3);
    trace("  resize or dress %d", choice);
    switch (choice) {
    case 0: {
        std::int32_t cx = pickSize(in), cy = pickSize(in);
        std::int32_t x = in.range(-20, 200), y = in.range(-20, 200);
        setWindowPos(t.window, WINDOW_TOP, x, y, cx, cy, POS_SIZE | POS_MOVE);
        break;
    }
    case 1: {
        const char* font = pickFont(in);
        setPresParam(someList(in, t), PRES_FONTNAMESIZE, static_cast<std::uint32_t>(std::strlen(font) + 1), font);
        break;
    }
    default: {
        static const std::uint32_t kTypes[] = {PRES_FOREGROUNDCOLOR, PRES_BACKGROUNDCOLOR, PRES_HILITEFOREGROUNDCOLOR,
                                               PRES_HILITEBACKGROUNDCOLOR};
        std::uint32_t color = pickColor(in);
        setPresParam(someList(in, t), kTypes[in.pick(4)], sizeof color, &color);
        break;
    }
    }
}

// Every row as the owner reads it, in order.
std::vector<std::string> rowsOf(Window control) {
    std::vector<std::string> out;
    std::int32_t count = static_cast<std::int32_t>(sendMessage(control, LIST_QUERYITEMCOUNT, 0, 0));
    for (std::int32_t i = 0; i < count; ++i) {
        std::int32_t length = static_cast<std::int32_t>(
            sendMessage(control, LIST_QUERYITEMTEXTLENGTH, makeParam(static_cast<std::uint16_t>(i), std::uint16_t{0}), 0));
        std::string text(static_cast<std::size_t>(length > 0 && length < 0x7FFF ? length : 0) + 1, '\0');
        MResult copied = sendMessage(control, LIST_QUERYITEMTEXT,
                                     makeParam(static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(text.size())),
                                     paramFromPtr(text.data()));
        text.resize(copied < text.size() ? copied : 0);
        out.push_back(text);
    }
    return out;
}

// A layout text as an owner might apply one: pieces of the format put
// together at random (titles of the control and others, widths, 'h',
// keys), cut or with a byte changed, or plain bytes.
std::string layoutText(FuzzInput& in, const Target& t) {
    if (in.pick(8) == 0) return in.text(40);
    std::string text = in.pick(8) ? "v1" : in.text(3);
    int columns = in.range(0, t.columns + 1);
    for (int k = 0; k < columns; ++k) {
        text += ';';
        char title[32];
        Window list = windowFromId(t.window, static_cast<std::uint16_t>(1 + in.pick(t.columns)));
        if (in.pick(4)) {
            TabulaInfo info;
            std::memset(&info, 0, sizeof info);
            sendMessage(t.window, TABULA_QUERYINFO, paramFromPtr(&info), 0);
            // Field k of the titles, as the control has it.
            std::string all = info.titles ? info.titles : "";
            std::free(const_cast<char*>(info.titles));
            std::free(const_cast<std::int32_t*>(info.widths));
            std::size_t from = 0;
            int want = static_cast<int>(queryWindowUShort(list, WORD_ID));
            for (int f = 1; f < want && from != std::string::npos; ++f) {
                from = all.find(t.delimiter, from);
                if (from != std::string::npos) ++from;
            }
            std::string field = from == std::string::npos ? "" : all.substr(from, all.find(t.delimiter, from) - from);
            std::snprintf(title, sizeof title, "%.20s", field.c_str());
        } else {
            std::snprintf(title, sizeof title, "%s", in.text(6).c_str());
        }
        text += title;
        text += '=';
        text += std::to_string(in.pick(8) ? in.range(0, 40000) : static_cast<int>(in.u32() % 100000000));
        if (in.pick(3) == 0) text += 'h';
    }
    text += in.pick(8) ? ";sort=" : ";";
    int keys = in.range(0, 3);
    for (int k = 0; k < keys; ++k) {
        if (k) text += ',';
        text += std::to_string(in.range(0, columns + 1));
        text += "adx"[in.pick(3)];
    }
    switch (in.pick(6)) {
    case 0: text.resize(static_cast<std::size_t>(in.range(0, static_cast<int>(text.size())))); break;
    case 1:
        if (!text.empty()) {
            std::size_t at = static_cast<std::size_t>(in.pick(static_cast<int>(text.size())));
            text[at] = static_cast<char>(in.u8() | 1);
        }
        break;
    default: break;
    }
    return text;
}

// The title strip's features: turning them on and off, the messages
// behind them (sorting, fitting, showing, hiding, moving, resetting, the
// layout) with good and bad arguments, and the user's gestures (clicks and
// Shift+clicks on titles, title drags with and without Esc, the column
// menu from button 2 and from the keyboard, Ctrl+S, Alt+Shift+arrows,
// double clicks on separators, Space while resizing by keyboard). Without
// an owner that acts, sorting, hiding, moving and layouts keep every row.
void featureStep(FuzzInput& in, const Target& t) {
    Window w = t.window;
    int choice = in.pick(14);
    trace("  feature step %d", choice);
    bool keepsRows = !ownerReacts() && (choice == 1 || choice == 4 || choice == 5 || choice == 6 || choice == 8);
    std::vector<std::string> before;
    if (keepsRows) before = rowsOf(w);
    switch (choice) {
    case 0: sendMessage(w, TABULA_SETFEATURES, in.u8() & 0x1F, 0); break;
    case 1: {
        std::vector<TabulaSortKey> keys(static_cast<std::size_t>(in.range(0, t.columns + 1)));
        for (TabulaSortKey& key : keys) {
            key.column = static_cast<std::uint16_t>(in.pick(t.columns + 2));
            key.descending = static_cast<std::uint16_t>(in.pick(8) ? in.pick(2) : in.u16());
        }
        // The count is the keys' or one no list of keys can have.
        MParam count = in.pick(16) ? keys.size() : 0x10000 + in.u16();
        sendMessage(w, TABULA_SORT, keys.empty() && in.flag() ? 0 : paramFromPtr(keys.data()), count);
        break;
    }
    case 2: {
        // Into a guarded array of `room` keys.
        int room = in.range(0, t.columns + 1);
        std::vector<TabulaSortKey> keys(static_cast<std::size_t>(room) + 4, TabulaSortKey{0xA5A5, 0xA5A5});
        MResult count = sendMessage(w, TABULA_QUERYSORTKEYS, in.pick(8) ? paramFromPtr(keys.data()) : 0, room);
        if (count > static_cast<MResult>(t.columns)) fail("more sort keys than columns", static_cast<long>(count));
        for (std::size_t i = static_cast<std::size_t>(room); i < keys.size(); ++i)
            if (keys[i].column != 0xA5A5 || keys[i].descending != 0xA5A5) fail("the key query wrote past its room", room);
        break;
    }
    case 3: sendMessage(w, TABULA_FITCOLUMNS, in.pick(8) ? in.pick(t.columns + 2) : in.u32(), 0); break;
    case 4: {
        MParam column = in.pick(8) ? in.pick(t.columns + 2) : in.u32();
        MParam show = in.pick(4) ? in.pick(2) : in.u32();
        sendMessage(w, TABULA_SHOWCOLUMN, column, show);
        break;
    }
    case 5: {
        MParam column = in.pick(t.columns + 2);
        MParam place = in.pick(8) ? in.pick(t.columns + 2) : in.u32();
        sendMessage(w, TABULA_MOVECOLUMN, column, place);
        break;
    }
    case 6: sendMessage(w, TABULA_RESETCOLUMNS, 0, 0); break;
    case 7: {
        // The layout into a buffer of any size with guard bytes behind,
        // then applied again, maybe damaged.
        MParam size = static_cast<MParam>(in.pick(4) ? in.range(0, 200) : 4096);
        std::vector<char> buffer(static_cast<std::size_t>(size) + 16, '\x5A');
        MResult length = sendMessage(w, TABULA_QUERYLAYOUT, paramFromPtr(buffer.data()), size);
        for (std::size_t i = static_cast<std::size_t>(size); i < buffer.size(); ++i)
            if (buffer[i] != '\x5A') fail("the layout query wrote past its buffer", static_cast<long>(size));
        if (size > 0 && std::strlen(buffer.data()) != (length < size ? length : size - 1))
            fail("the layout query cut its text wrongly", static_cast<long>(length), static_cast<long>(size));
        if (size > 0 && in.flag()) {
            if (in.flag() && buffer[0]) {
                std::size_t at = static_cast<std::size_t>(in.pick(static_cast<int>(std::strlen(buffer.data()))));
                buffer[at] = static_cast<char>(in.u8() | 1);
            }
            sendMessage(w, TABULA_APPLYLAYOUT, paramFromPtr(buffer.data()), 0);
        }
        break;
    }
    case 8: {
        std::string text = layoutText(in, t);
        sendMessage(w, TABULA_APPLYLAYOUT, in.pick(16) ? paramFromPtr(text.c_str()) : 0, 0);
        break;
    }
    case 9: case 10: case 11: {
        // On the title strip: a click (with Shift), a drag (Esc on the
        // way), button 2 with the menu's keys.
        Window frame = windowFromId(w, TABULA_FRAMEID);
        if (!frame) break;
        Rect r;
        queryWindowRect(frame, &r);
        mapWindowRect(frame, WINDOW_DESKTOP, &r);
        std::int32_t x = in.range(0, 600) % (r.right - r.left > 0 ? r.right - r.left : 1);
        std::int32_t y = in.range(0, 12);
        Point p{r.left + x, r.top - 1 - y};
        if (choice == 9) {
            bool shift = in.flag();
            if (shift) am::pressKey(KEY_SHIFT);
            if (in.pick(4)) am::click(1, p.x, p.y);
            else am::doubleClick(1, p.x, p.y);
            if (shift) am::releaseKey(KEY_SHIFT);
        } else if (choice == 10) {
            am::movePointer(p.x, p.y);
            am::pressButton(1);
            int moves = in.range(1, 5);
            for (int i = 0; i < moves; ++i) {
                std::int32_t dx = in.range(-300, 300);
                std::int32_t dy = in.range(-20, 20);
                am::movePointer(p.x + dx, p.y + dy);
            }
            if (in.pick(4) == 0) {
                setFocus(someList(in, t));
                am::key(KEY_ESC);
            }
            am::releaseButton(1);
        } else {
            std::vector<ModalKey> keys;
            int downs = in.range(0, 8);
            for (int i = 0; i < downs; ++i) keys.push_back({in.pick(4) ? KEY_DOWN : KEY_UP, 0});
            keys.push_back({in.pick(4) ? KEY_ENTER : KEY_ESC, 0});
            setModalKeys(keys);
            am::click(2, p.x, p.y);
            am::processUntilIdle();
            setModalKeys({});
        }
        am::advanceClock(500);
        break;
    }
    case 12: {
        // Keys in a column: Ctrl+S, Ctrl+Shift+S, Alt+Shift+arrows, and the
        // column menu from the keyboard.
        setFocus(someList(in, t));
        switch (in.pick(4)) {
        case 0: am::typeChar('s', CHAR_CTRL); break;
        case 1: am::typeChar('S', CHAR_CTRL); break;
        case 2: am::key(in.flag() ? KEY_LEFT : KEY_RIGHT, CHAR_ALT | CHAR_SHIFT); break;
        default: {
            std::vector<ModalKey> keys;
            int downs = in.range(0, 8);
            for (int i = 0; i < downs; ++i) keys.push_back({KEY_DOWN, 0});
            keys.push_back({in.pick(4) ? KEY_ENTER : KEY_ESC, 0});
            setModalKeys(keys);
            am::key(in.flag() ? KEY_MENU : KEY_F10, CHAR_SHIFT);
            am::processUntilIdle();
            setModalKeys({});
            break;
        }
        }
        break;
    }
    default: {
        // Fitting by the user: a double click on a separator, or Space
        // while resizing by keyboard.
        std::vector<Window> seps = separators(w);
        if (in.flag() && !seps.empty()) {
            Window sep = seps[static_cast<std::size_t>(in.pick(static_cast<int>(seps.size())))];
            Rect r;
            queryWindowRect(sep, &r);
            mapWindowRect(sep, WINDOW_DESKTOP, &r);
            am::doubleClick(1, (r.left + r.right) / 2, (r.bottom + r.top) / 2);
            am::advanceClock(500);
        } else {
            int move = in.flag() ? KEY_LEFT : KEY_RIGHT;
            setModalKeys({{move, 0}, {KEY_SPACE, 0}});
            setFocus(someList(in, t));
            am::key(in.flag() ? KEY_LEFT : KEY_RIGHT, CHAR_CTRL);
            setModalKeys({});
        }
        break;
    }
    }
    am::processUntilIdle();
    if (keepsRows && isWindow(w)) {
        std::vector<std::string> after = rowsOf(w);
        std::sort(before.begin(), before.end());
        std::sort(after.begin(), after.end());
        if (before != after) fail("sorting, showing, moving or a layout changed the rows", static_cast<long>(choice));
    }
}

// A program changing the columns' list boxes itself: a text set on one
// item of one column, or a row inserted, deleted, every row deleted, or
// the rows put in another order, by a message to each column in turn (so
// the columns are out of step in between, and hold the same rows again
// once every column has it); or, past the columns' window procedures, a
// row inserted into each column in turn or an item made to own its text.
// Deletes the last items of the longer columns until every column holds
// as many as the shortest: an owner reacting inside one column's change
// (to a question about an item's width, say) may have emptied the control
// before the step reached the next column.
void evenColumns(Window control, const std::vector<Window>& lists) {
    std::int32_t fewest = INT32_MAX;
    for (Window list : lists) fewest = std::min(fewest, static_cast<std::int32_t>(loShort(sendMessage(list, LIST_QUERYITEMCOUNT, 0, 0))));
    for (Window list : lists) {
        for (std::int32_t n = loShort(sendMessage(list, LIST_QUERYITEMCOUNT, 0, 0)); n > fewest && isWindow(control); --n)
            sendMessage(list, LIST_DELETEITEM, makeParam(static_cast<std::int16_t>(n - 1), std::int16_t{0}), 0);
    }
}

void columnStep(FuzzInput& in, const Target& t) {
    Window w = t.window;
    int choice = in.pick(7);
    trace("  column change %d", choice);
    std::vector<Window> lists;
    for (std::uint16_t k = 1; Window list = windowFromId(w, k); ++k) lists.push_back(list);
    if (lists.empty()) return;
    std::int16_t index = pickIndex(in, lists[0]);
    switch (choice) {
    case 0: {
        std::string text = in.text(12);
        sendMessage(lists[static_cast<std::size_t>(in.pick(static_cast<int>(lists.size())))], LIST_SETITEMTEXT,
                    makeParam(index, std::int16_t{0}), paramFromPtr(text.c_str()));
        break;
    }
    case 1: {
        // Every column at the index the first one answers.
        std::string text = in.text(12);
        std::int16_t where = in.flag() ? index : LIST_END;
        for (Window list : lists) {
            if (!isWindow(w)) break;
            std::int16_t at = loShort(sendMessage(list, LIST_INSERTITEM, makeParam(where, std::int16_t{0}),
                                                  paramFromPtr(text.c_str())));
            if (at < 0) break;
            where = at;
        }
        break;
    }
    case 2:
        for (Window list : lists)
            if (isWindow(w)) sendMessage(list, LIST_DELETEITEM, makeParam(index, std::int16_t{0}), 0);
        break;
    case 3:
        for (Window list : lists)
            if (isWindow(w)) sendMessage(list, LIST_DELETEALL, 0, 0);
        break;
    case 4: {
        // As case 1, past the columns' window procedures: the control's
        // subclass sees nothing of it.
        std::string text = in.text(12);
        std::int16_t where = in.flag() ? index : LIST_END;
        for (Window list : lists) {
            if (!isWindow(w)) break;
            std::int16_t at = loShort(insertListItem(list, where, text));
            if (at < 0) break;
            where = at;
        }
        break;
    }
    case 5:
        ownListItem(lists[static_cast<std::size_t>(in.pick(static_cast<int>(lists.size())))], index);
        break;
    default: {
        // The rows reversed, or the first and the last swapped.
        std::int32_t count = loShort(sendMessage(lists[0], LIST_QUERYITEMCOUNT, 0, 0));
        std::vector<std::int32_t> order(static_cast<std::size_t>(count > 0 ? count : 0));
        for (std::int32_t i = 0; i < count; ++i) order[static_cast<std::size_t>(i)] = i;
        if (in.flag()) std::reverse(order.begin(), order.end());
        else if (count > 1) std::swap(order.front(), order.back());
        for (Window list : lists)
            if (isWindow(w)) sendMessage(list, LIST_PERMUTEITEMS, paramFromPtr(order.data()), static_cast<MParam>(count));
        break;
    }
    }
    if (isWindow(w)) evenColumns(w, lists);
    // An owner that selected rows between two columns' changes leaves the
    // columns selecting different rows; the program deselects them all.
    if (isWindow(w)) sendMessage(w, LIST_SELECTITEM, makeParam(LIST_NONE, std::int16_t{0}), 0);
}

// The control's own messages.
void tabulaMessage(FuzzInput& in, const Target& t) {
    Window w = t.window;
    int message = in.pick(11);
    trace("  control message %d", message);
    switch (message) {
    case 0: {
        std::string titles = rowText(in, t);
        sendMessage(w, TABULA_SETTITLES, in.pick(8) ? paramFromPtr(titles.c_str()) : 0, 0);
        break;
    }
    case 1: sendMessage(w, TABULA_SETTITLEFONT, in.pick(8) ? paramFromPtr(pickFont(in)) : 0, 0); break;
    case 2: sendMessage(w, TABULA_SETLISTFONT, in.pick(8) ? paramFromPtr(pickFont(in)) : 0, 0); break;
    case 3:
    case 4: {
        std::uint32_t fore = pickColor(in), back = pickColor(in);
        sendMessage(w, message == 3 ? TABULA_SETTITLECOLORS : TABULA_SETLISTCOLORS, fore, back);
        break;
    }
    case 5: {
        std::vector<std::int32_t> widths(static_cast<std::size_t>(t.columns));
        for (auto& width : widths) width = pickWidth(in);
        sendMessage(w, TABULA_SETCOLUMNWIDTHS, paramFromPtr(widths.data()), 0);
        break;
    }
    case 6: {
        std::vector<Window> seps = separators(w);
        if (seps.empty()) break;
        Window sep = seps[static_cast<std::size_t>(in.pick(static_cast<int>(seps.size())))];
        Rect r;
        queryWindowRect(sep, &r);
        mapWindowRect(sep, WINDOW_DESKTOP, &r);
        Point from{(r.left + r.right) / 2, (r.bottom + r.top) / 2};
        Point to{from.x + in.range(-400, 400), from.y + in.range(-40, 40)};
        int steps = in.range(1, 6);
        am::drag(1, from, to, steps);
        break;
    }
    case 7: {
        // Keyboard resizing: Ctrl+Left or Ctrl+Right in a column starts it,
        // the arrows move the separator, Enter keeps it, Esc puts it back.
        std::vector<ModalKey> keys;
        int count = in.range(0, 8);
        for (int i = 0; i < count; ++i) {
            static const int kMoves[] = {KEY_LEFT, KEY_RIGHT, KEY_UP, KEY_HOME, KEY_DOWN};
            keys.push_back({kMoves[in.pick(5)], in.pick(4) == 0 ? CHAR_CTRL : std::uint16_t{0}});
        }
        keys.push_back({in.flag() ? KEY_ENTER : KEY_ESC, 0});
        setModalKeys(keys);
        setFocus(someList(in, t));
        am::key(in.flag() ? KEY_LEFT : KEY_RIGHT, CHAR_CTRL);
        setModalKeys({});
        break;
    }
    case 9: featureStep(in, t); break;
    case 10: columnStep(in, t); break;
    default: {
        // Alt+Left and Alt+Right move the focus between the columns; a
        // click on the title strip.
        setFocus(someList(in, t));
        if (in.flag()) am::key(in.flag() ? KEY_LEFT : KEY_RIGHT, CHAR_ALT);
        else {
            Window frame = windowFromId(w, TABULA_FRAMEID);
            if (frame) {
                Point p = pointAround(in, frame);
                am::click(1, p.x, p.y);
            }
        }
        break;
    }
    }
}

}  // namespace

std::int32_t pickSize(FuzzInput& in) {
    switch (in.pick(6)) {
    case 0: return in.range(0, 12);
    case 1: return -in.range(1, 400);
    case 2: return in.range(13, 60);
    default: return in.range(60, 600);
    }
}

std::int16_t pickIndex(FuzzInput& in, Window list) {
    std::int32_t count = static_cast<std::int32_t>(sendMessage(list, LIST_QUERYITEMCOUNT, 0, 0));
    switch (in.pick(8)) {
    case 0: return static_cast<std::int16_t>(in.u16());
    case 1: return static_cast<std::int16_t>(count);
    case 2: return LIST_NONE;
    case 3: return static_cast<std::int16_t>(count > 0 ? count - 1 : 0);
    default: return static_cast<std::int16_t>(count > 0 ? in.range(0, count - 1) : 0);
    }
}

std::string rowText(FuzzInput& in, const Target& t) {
    if (!t.tabula) return in.text(in.flag() ? 12 : 300);
    std::string row;
    int fields = in.range(0, t.columns + 1);
    for (int k = 0; k < fields; ++k) {
        if (k > 0) row += t.delimiter;
        if (in.pick(4)) row += in.text(10);
    }
    return row;
}

Target createListBox(FuzzInput& in, Window owner) {
    static const std::uint32_t kSelection[] = {0, LISTSTYLE_MULTIPLESEL, LISTSTYLE_EXTENDEDSEL};
    std::uint32_t style = STYLE_VISIBLE | kSelection[in.pick(3)];
    if (in.flag()) style |= LISTSTYLE_OWNERDRAW;
    if (in.flag()) style |= LISTSTYLE_HORZSCROLL;
    if (in.flag()) style |= LISTSTYLE_NOADJUSTPOS;
    setMeasuredHeight(in.range(0, 40));
    std::int32_t x = in.range(0, 100), y = in.range(0, 100);
    std::int32_t cx = pickSize(in), cy = pickSize(in);
    Target t;
    t.window = createWindow(owner, CLASS_LISTBOX, "", style, x, y, cx, cy, owner, WINDOW_TOP, 7, nullptr, nullptr);
    if (t.window) setFocus(t.window);
    return t;
}

Target createTabula(FuzzInput& in, Window owner) {
    static const char kDelimiters[] = {'!', '|', ';', ' ', ','};
    Target t;
    t.columns = in.pick(16) == 0 ? in.pick(7) : 1 + in.pick(4);
    t.delimiter = in.pick(6) ? kDelimiters[in.pick(5)] : static_cast<char>(in.u8());
    t.tabula = true;
    std::string titles = rowText(in, t);

    TabulaInfo info;
    std::memset(&info, 0, sizeof info);
    info.size = in.pick(32) ? TABULAINFO_SIZE : in.u32();
    info.titles = in.pick(32) ? titles.c_str() : nullptr;
    if (in.flag()) std::strcpy(info.titleFont, pickFont(in));
    if (in.flag()) std::strcpy(info.listFont, pickFont(in));
    if (in.flag()) {
        info.titleBackColor = pickColor(in);
        info.titleForeColor = pickColor(in);
    }
    if (in.flag()) {
        info.listBackColor = pickColor(in);
        info.listForeColor = pickColor(in);
    }
    std::vector<std::int32_t> widths(static_cast<std::size_t>(t.columns) + 1);
    if (in.flag()) {
        for (auto& width : widths) width = pickWidth(in);
        info.widths = widths.data();
    }
    info.columnCount = static_cast<std::uint16_t>(t.columns);
    info.delimiter = t.delimiter;

    std::uint32_t style = STYLE_VISIBLE | (in.u16() & (0x001F | TABULAS_OWNMASK));
    setMeasuredHeight(in.range(0, 40));
    std::int32_t x = in.range(0, 100), y = in.range(0, 100);
    std::int32_t cx = pickSize(in), cy = pickSize(in);
    t.window = TabulaCreateWindow(owner, owner, style, x, y, cx, cy, WINDOW_TOP, 500, &info);
    // The title strip's features: none, all, or some.
    static const std::uint32_t kFeatures[] = {0, TABULAF_ALL, TABULAF_SORT, TABULAF_REORDER | TABULAF_COLUMNMENU};
    std::uint32_t features = kFeatures[in.pick(4)];
    if (isWindow(t.window) && features) sendMessage(t.window, TABULA_SETFEATURES, features, 0);
    am::processUntilIdle();
    if (!isWindow(t.window)) t.window = Window{};
    return t;
}

// Each list's count, top row and selection, one line per list.
static void traceState(const Target& t) {
    for (std::uint16_t k = 1; k <= (t.tabula ? t.columns : 1); ++k) {
        Window list = t.tabula ? windowFromId(t.window, k) : t.window;
        if (!list) continue;
        std::string selection;
        std::int16_t at = LIST_FIRST;
        for (int i = 0; i < 8; ++i) {
            at = loShort(sendMessage(list, LIST_QUERYSELECTION, makeParam(at, std::int16_t{0}), 0));
            if (at == LIST_NONE) break;
            selection += " " + std::to_string(at);
        }
        trace("  list %u: %d rows, top %d, selected%s", k, static_cast<int>(sendMessage(list, LIST_QUERYITEMCOUNT, 0, 0)),
              static_cast<int>(loShort(sendMessage(list, LIST_QUERYTOPINDEX, 0, 0))), selection.c_str());
    }
}


void playStep(FuzzInput& in, const Target& t) {
    switch (in.pick(t.tabula ? 5 : 4)) {
    case 0: case 1: listMessage(in, t); break;
    case 2: userInput(in, t); break;
    case 3: resizeOrDress(in, t); break;
    default: tabulaMessage(in, t); break;
    }
}

void playSteps(FuzzInput& in, const Target& t, int maxSteps, void (*beforeStep)(int step)) {
    for (int step = 0; step < maxSteps && !in.empty() && isWindow(t.window); ++step) {
        if (beforeStep) beforeStep(step);
        trace("step %d", step + 1);
        resetModalWatch();
        playStep(in, t);
        am::processUntilIdle();
        if (!isWindow(t.window)) break;
        if (tracing()) traceState(t);
        if (t.tabula) checkTabula(t.window);
        else checkListBox(t.window);
    }
}

}  // namespace fuzz
