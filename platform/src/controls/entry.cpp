// The entry field: one line of editable text with a caret, a selection made
// with the pointer or Shift and the cursor keys, cut/copy/paste through the
// program's clipboard, a character limit, and horizontal scrolling that keeps
// the caret in view. The field keeps its text in its own record and stores
// every change in the window text too, so queryWindowText and the window
// tree agree with what is shown.
#include <algorithm>
#include <cstring>

#include "controls/controls_internal.h"
#include "controls/entry_model.h"

namespace vireo::detail {
namespace {

// Runs a one-line text field as a window procedure over an EntryData record, held in the window's
// pointer slot from MSG_CREATE to MSG_DESTROY. Keys, pointer and ENTRY_ messages reach entryProc
// and alter the record. An edit of the text then goes through changed(), which mirrors it to the
// window text, scrolls, repaints and tells the owner; a mere caret or selection move goes through
// selectionMoved(), which scrolls and repaints. Painting and hit-testing both count from
// firstChar, so scrollToCursor has to follow a change before they run.
constexpr int kEntrySlot = 4;

void releaseEntryData(void* data) { delete static_cast<EntryData*>(data); }

// Null before MSG_CREATE has stored the record and again after MSG_DESTROY, so handlers test the
// result before using it.
EntryData* entryData(Window window) { return static_cast<EntryData*>(queryWindowPtr(window, kEntrySlot)); }

bool hasStyle(Window window, std::uint32_t style) { return (queryWindowULong(window, WORD_STYLE) & style) != 0; }

// The rectangle the text is drawn in.
Rect textArea(Window window) {
    WindowPos pos;
    queryWindowPos(window, &pos);
    // The wider inset clears the one-pixel border that paintEntry draws for the margin style. In a
    // field 4 pixels wide with inset 3, the right edge is max(3, 1) = 3, so the area is empty
    // rather than inverted.
    const std::int32_t inset = hasStyle(window, ENTRYSTYLE_MARGIN) ? 3 : 1;
    return Rect{inset, 0, std::max(inset, pos.cx - inset), pos.cy};
}

// A surface for measuring, with the field's font.
struct MeasureSurface {
    // The same font is applied as in paintEntry; otherwise measured positions would not match the
    // drawn characters.
    explicit MeasureSurface(Window window) : ps(getPS(window)) { applyPresFont(ps, window); }
    ~MeasureSurface() { releasePS(ps); }
    // A copy would release the same surface twice.
    MeasureSurface(const MeasureSurface&) = delete;
    MeasureSurface& operator=(const MeasureSurface&) = delete;
    PresSpace ps;
};

std::int32_t widthBetween(PresSpace ps, const EntryData& data, std::int32_t from, std::int32_t to) {
    // Reversed ranges count as empty, so scrollToCursor can ask for the width up to a caret that
    // lies left of firstChar.
    if (to <= from) return 0;
    return textWidth(ps, data.text.c_str() + from, to - from);
}

// Scrolls so the caret is inside the text area.
void scrollToCursor(Window window, EntryData& data) {
    MeasureSurface m(window);
    const Rect area = textArea(window);
    // Two pixels are held back so that the caret still shows after the last character. The minimum
    // of 1 keeps a very narrow field from having no or negative room.
    const std::int32_t room = std::max<std::int32_t>(area.right - area.left - 2, 1);
    // Covers a caret that moved left out of view, and also text that shrank below the old
    // firstChar, as long as the caret lies within the text.
    if (data.cursor < data.firstChar) data.firstChar = data.cursor;
    if (widthBetween(m.ps, data, data.firstChar, data.cursor) > room) {
        // Walk back from the caret over as many characters as fit: the cost
        // follows the visible text, not the whole content.
        std::int32_t first = data.cursor, used = 0;
        // With 10-pixel characters, room 35 and the caret at 8, three characters fit (30) and a
        // fourth would make 40, so first stops at 5.
        while (first > 0) {
            const std::int32_t w = widthBetween(m.ps, data, first - 1, first);
            if (used + w > room) break;
            used += w;
            --first;
        }
        // If even one character is wider than the room, this is the caret position itself.
        data.firstChar = first;
    }
    // Use free room on the right to show more of the text's start.
    while (data.firstChar > 0 &&
           widthBetween(m.ps, data, data.firstChar - 1, static_cast<std::int32_t>(data.text.size())) <= room)
        --data.firstChar;
}

// One past the last character that shows, from firstChar on.
std::int32_t visibleEnd(PresSpace ps, const EntryData& data, std::int32_t width) {
    const auto count = static_cast<std::int32_t>(data.text.size());
    // Unused room is not reported: the result stops at the text's end.
    std::int32_t end = data.firstChar, used = 0;
    while (end < count && used <= width) used += widthBetween(ps, data, end, end + 1), ++end;
    // The character that crosses the right edge is included, so it is drawn cut off rather than
    // left out. With width 35 and 10-pixel characters the sum runs 10, 20, 30, 40, which gives
    // four characters.
    return end;
}

// Character position nearest to x (field coordinates).
std::int32_t positionFromX(Window window, const EntryData& data, std::int32_t x) {
    MeasureSurface m(window);
    const Rect area = textArea(window);
    std::int32_t left = area.left;
    const auto count = static_cast<std::int32_t>(data.text.size());
    // A point left of the area yields the character before firstChar. During a drag selectionMoved
    // then scrolls to it, so each further move message brings in one more character.
    if (x <= left) return data.firstChar > 0 && x < left ? data.firstChar - 1 : data.firstChar;
    for (std::int32_t i = data.firstChar; i < count; ++i) {
        const std::int32_t w = widthBetween(m.ps, data, i, i + 1);
        // The split lies at half the character's width, rounded up: for w = 7, offsets 0 to 3 pick
        // the position before it and 4 to 6 the one after.
        if (x < left + w / 2 + (w % 2)) return i;
        left += w;
    }
    // The loop does not stop at the area's right edge, so dragging past it reaches hidden
    // characters and scrolls them into view.
    return count;
}

// Stores the text in the window text and repaints; tells the owner.
void changed(Window window, EntryData& data) {
    // setWindowText comes back to this field as MSG_SETWINDOWTEXT. The flag makes setText pass it
    // on to the default procedure for storing; without it setText would call changed() again
    // without end.
    data.syncing = true;
    setWindowText(window, data.text.c_str());
    data.syncing = false;
    if (!isWindow(window)) return;  // a subclass destroyed the field on the way
    scrollToCursor(window, data);
    invalidateRect(window, nullptr, false);
    announce(window, ACCEVENT_VALUECHANGE, ACCESS_SELF, ACCESS_SELF);
    // The owner hears last, when text and scroll position agree again: its handler may query,
    // alter or destroy the field, and nothing here uses the record afterwards.
    notifyOwner(window, ENTRYN_CHANGE, paramFromWindow(window));
}

void selectionMoved(Window window, EntryData& data) {
    // The text is the same, so neither the window text nor the owner is involved.
    scrollToCursor(window, data);
    invalidateRect(window, nullptr, false);
}

void paintEntry(Window window) {
    EntryData* data = entryData(window);
    PresSpace ps = beginPaint(window, nullptr);
    if (!ps) return;
    applyPresFont(ps, window);
    WindowPos pos;
    queryWindowPos(window, &pos);
    const Color bg = presColor(ps, window, PRES_BACKGROUNDCOLOR, SYSCOLOR_ENTRYFIELD);
    // A disabled field ignores its own foreground colour.
    const Color fg = isWindowEnabled(window) ? presColor(ps, window, PRES_FOREGROUNDCOLOR, SYSCOLOR_WINDOWTEXT)
                                             : static_cast<Color>(SYSCOLOR_DISABLEDTEXT);
    const Rect all{0, 0, pos.cx, pos.cy};
    if (hasStyle(window, ENTRYSTYLE_MARGIN))
        drawBorder(ps, all, 1, 1, SYSCOLOR_WINDOWFRAME, bg, BORDER_INTERIOR);
    else
        fillRect(ps, all, bg);
    // Without a record the background is still painted, and the paint begun above must be ended on
    // this path too.
    if (!data) { endPaint(ps); return; }

    const Rect area = textArea(window);
    const bool focused = queryFocus() == window;
    const std::int32_t count = visibleEnd(ps, *data, area.right - area.left);
    // The selection is shown while the field has the focus. Clamping to the visible range is valid
    // because visibleEnd never returns less than firstChar.
    const std::int32_t selStart = focused ? std::clamp(selectionStart(*data), data->firstChar, count) : 0;
    const std::int32_t selEnd = focused ? std::clamp(selectionEnd(*data), data->firstChar, count) : 0;
    const std::int32_t lineHeight = textHeight(ps);
    const std::int32_t bottom = (area.bottom + area.top - lineHeight) / 2;

    // Three runs: before, inside and after the selection, clipped to the area.
    std::int32_t x = area.left;
    // Without focus both selection bounds are 0. With firstChar 5 and count 20 the bounds are 5,
    // 0, 0, 20; the max() calls below make the first two runs empty and the third 5 to 20, so all
    // visible text is drawn plainly.
    const std::int32_t bounds[4] = {data->firstChar, selStart, selEnd, count};
    for (int run = 0; run < 3 && x < area.right; ++run) {
        const std::int32_t from = std::max(bounds[run], data->firstChar);
        const std::int32_t to = std::max(bounds[run + 1], from);
        if (to <= from) continue;
        const std::int32_t w = widthBetween(ps, *data, from, to);
        Rect r{x, bottom, std::min(x + w, area.right), bottom + lineHeight};
        const bool selected = run == 1;
        if (selected) fillRect(ps, r, SYSCOLOR_HILITEBACKGROUND);
        drawText(ps, to - from, data->text.c_str() + from, &r, selected ? SYSCOLOR_HILITEFOREGROUND : fg,
                 selected ? SYSCOLOR_HILITEBACKGROUND : bg, TEXT_LEFT | TEXT_BOTTOM);
        // The full width is added, not the clipped one, so a run that passes the right edge ends
        // the loop.
        x += w;
    }
    if (focused && data->cursor >= data->firstChar) {
        const std::int32_t cx = area.left + widthBetween(ps, *data, data->firstChar, data->cursor);
        // The extra pixel lets the caret stand exactly on the area's right edge.
        if (cx < area.right + 1) fillRect(ps, Rect{cx, bottom, cx + 1, bottom + lineHeight}, SYSCOLOR_WINDOWTEXT);
    }
    endPaint(ps);
}

// Ctrl+letter shortcuts and the Insert/Delete clipboard keys.
bool clipboardKey(Window window, EntryData& data, std::uint16_t flags, int key, char letter) {
    const bool ctrl = flags & CHAR_CTRL, shift = flags & CHAR_SHIFT;
    // The shortcuts are sent as messages rather than carried out here, so a subclass procedure can
    // see them and the read-only test stays in entryMessage.
    if ((ctrl && letter == 'c') || (ctrl && key == KEY_INSERT)) {
        sendMessage(window, ENTRY_COPY, 0, 0);
        return true;
    }
    if ((ctrl && letter == 'x') || (shift && key == KEY_DELETE)) {
        sendMessage(window, ENTRY_CUT, 0, 0);
        return true;
    }
    if ((ctrl && letter == 'v') || (shift && key == KEY_INSERT)) {
        sendMessage(window, ENTRY_PASTE, 0, 0);
        return true;
    }
    if (ctrl && letter == 'a') {
        // The caret goes to the end, so scrolling shows the end of a long text.
        data.anchor = 0;
        data.cursor = static_cast<std::int32_t>(data.text.size());
        selectionMoved(window, data);
        return true;
    }
    return false;
}

MResult keyPress(Window window, EntryData& data, MParam param1, MParam param2) {
    const std::uint16_t flags = loUShort(param1);
    const int key = (flags & CHAR_VIRTUALKEY) ? hiUShort(param2) : 0;
    const unsigned ch = (flags & CHAR_CHAR) ? loUShort(param2) : 0;
    const bool readOnly = hasStyle(window, ENTRYSTYLE_READONLY);
    if (flags & CHAR_KEYUP) {
        // Releases of keys the field uses are claimed as well, so they do not travel on to the
        // parent. Others, such as Tab, go to the default procedure like their presses.
        const bool ours = (ch >= 32 && !(flags & (CHAR_ALT | CHAR_CTRL))) || key == KEY_LEFT || key == KEY_RIGHT ||
                          key == KEY_HOME || key == KEY_END || key == KEY_BACKSPACE || key == KEY_DELETE;
        return ours ? 1 : defaultWindowProc(window, MSG_CHAR, param1, param2);
    }
    const bool shift = flags & CHAR_SHIFT;
    char letter = 0;
    if (flags & CHAR_CTRL) {
        // Ctrl+C may arrive as control code 3, giving 'a' + 2 = 'c', or as the character 'C' or
        // 'c', which bit 0x20 turns into 'c'.
        if (ch >= 1 && ch <= 26) letter = static_cast<char>('a' + ch - 1);
        else if (ch < 128) letter = static_cast<char>(ch | 0x20);
    }
    // This must come before the switch, or Shift+Delete would be taken as a plain Delete and
    // nothing would reach the clipboard.
    if (clipboardKey(window, data, flags, key, letter)) return 1;
    switch (key) {
    case KEY_LEFT: moveCursor(data, data.cursor - 1, shift); selectionMoved(window, data); return 1;
    case KEY_RIGHT: moveCursor(data, data.cursor + 1, shift); selectionMoved(window, data); return 1;
    case KEY_HOME: moveCursor(data, 0, shift); selectionMoved(window, data); return 1;
    case KEY_END:
        moveCursor(data, static_cast<std::int32_t>(data.text.size()), shift);
        selectionMoved(window, data);
        return 1;
    case KEY_BACKSPACE:
        // A read-only field still uses up the key. The owner is told just when something was
        // really deleted.
        if (!readOnly && deleteBackward(data)) changed(window, data);
        return 1;
    case KEY_DELETE:
        if (!readOnly && deleteForward(data)) changed(window, data);
        return 1;
    default: break;
    }
    // Accepts single-byte printable characters. Alt combinations fall through, which leaves them
    // to the dialog as mnemonics.
    if (ch >= 32 && ch != 127 && ch < 256 && !(flags & (CHAR_ALT | CHAR_CTRL))) {
        if (!readOnly && insertText(data, std::string(1, static_cast<char>(ch)))) changed(window, data);
        return 1;
    }
    return defaultWindowProc(window, MSG_CHAR, param1, param2);
}

MResult buttonDown(Window window, EntryData* data, MParam param1, MParam param2, bool selectAll) {
    // The flag is up during setFocus so that focusChange does not select the whole text, which
    // would upset the anchor a Shift+click extends from.
    if (data) data->mouseFocus = true;
    setFocus(window);
    if (!data) return 1;
    data->mouseFocus = false;
    if (!isWindow(window)) return 1;  // the focus change may have led to our destruction
    if (selectAll) {
        // A double click does not start tracking, so pointer moves after it leave the full
        // selection alone.
        data->anchor = 0;
        data->cursor = static_cast<std::int32_t>(data->text.size());
    } else {
        const bool extend = (hiUShort(param2) & KC_SHIFT) != 0;
        moveCursor(*data, positionFromX(window, *data, loShort(param1)), extend);
        data->tracking = true;
        // With the capture, moves and the button release still arrive when the pointer has left
        // the field.
        setCapture(window);
    }
    selectionMoved(window, *data);
    return 1;
}

MResult mouseMove(Window window, EntryData* data, MParam param1) {
    if (data && data->tracking) {
        // Extending keeps the anchor where the drag began.
        moveCursor(*data, positionFromX(window, *data, loShort(param1)), true);
        selectionMoved(window, *data);
    }
    setPointer(querySysPointer(POINTER_TEXT));
    return 1;
}

MResult focusChange(Window window, EntryData* data, MParam param2) {
    const bool receiving = loUShort(param2) != 0;
    if (data && receiving && !data->mouseFocus) {
        // Arriving by the keyboard (or from the dialog) selects everything.
        data->anchor = 0;
        data->cursor = static_cast<std::int32_t>(data->text.size());
        scrollToCursor(window, *data);
    }
    if (data && !receiving && data->tracking) {
        // Cleared before the capture is given up, so the drag is already over for any message that
        // the release causes.
        data->tracking = false;
        if (queryCapture() == window) setCapture(WINDOW_NULL);
    }
    invalidateRect(window, nullptr, false);
    notifyOwner(window, receiving ? ENTRYN_SETFOCUS : ENTRYN_KILLFOCUS, paramFromWindow(window));
    return 0;
}

// The field's text is its value; its name comes from the label before it.
MResult describeEntry(Window window, const EntryData* data, AccessNode* node) {
    // The field has no inner items to describe.
    if (node->item != ACCESS_SELF) return 0;
    node->role = ROLE_ENTRYFIELD;
    node->value = data ? data->text : std::string();
    node->states |= ACCSTATE_FOCUSABLE | (hasStyle(window, ENTRYSTYLE_READONLY) ? ACCSTATE_READONLY : 0);
    return 1;
}

MResult setText(Window window, EntryData* data, MParam param1, MParam param2) {
    // Two cases belong to the default procedure: no record yet, and the store made by changed().
    if (!data || data->syncing) return defaultWindowProc(window, MSG_SETWINDOWTEXT, param1, param2);
    const char* text = ptrFromParam<const char>(param2);
    // Null text empties the field. The read-only style is not consulted, since it limits the
    // user's edits and not the program's; the owner gets ENTRYN_CHANGE here too.
    replaceText(*data, text ? text : "");
    changed(window, *data);
    return 1;
}

MResult queryText(EntryData* data, MParam param1, MParam param2) {
    char* buffer = ptrFromParam<char>(param2);
    const auto size = static_cast<std::int32_t>(param1);
    if (!buffer || size <= 0) return 0;
    // One byte is kept for the terminator: size 5 with "abcdefg" copies "abcd" and returns 4. Size
    // 1 gives an empty string.
    const std::int32_t n = std::min<std::int32_t>(size - 1, static_cast<std::int32_t>(data->text.size()));
    std::memcpy(buffer, data->text.data(), static_cast<std::size_t>(n));
    buffer[n] = '\0';
    return static_cast<MResult>(n);
}

// The ENTRY_ messages; answers 0 for other messages through `handled`.
MResult entryMessage(Window window, EntryData& data, Message message, MParam param1, bool& handled) {
    handled = true;
    const bool readOnly = hasStyle(window, ENTRYSTYLE_READONLY);
    switch (message) {
    case ENTRY_SETTEXTLIMIT: {
        const auto before = data.text.size();
        setLimit(data, loUShort(param1));
        // A lower limit may shorten the text, and just then is it a change to report.
        if (data.text.size() != before) changed(window, data);
        return 1;
    }
    case ENTRY_QUERYSEL:
        // Anchor and cursor are not sorted, so the second may be the smaller. ENTRY_SETSEL takes
        // the same halves in the same order, so this answer can be used to restore a selection.
        return makeParam(static_cast<std::uint16_t>(data.anchor), static_cast<std::uint16_t>(data.cursor));
    case ENTRY_SETSEL:
        // Positions past the end are pulled back: 0 and 65535 on an 8-character text select 0 to
        // 8.
        data.anchor = std::clamp<std::int32_t>(loUShort(param1), 0, static_cast<std::int32_t>(data.text.size()));
        data.cursor = std::clamp<std::int32_t>(hiUShort(param1), 0, static_cast<std::int32_t>(data.text.size()));
        selectionMoved(window, data);
        return 1;
    case ENTRY_COPY:
        // Without a selection the clipboard keeps what it had.
        if (hasSelection(data)) entryClipboard() = selectedText(data);
        return 1;
    case ENTRY_CUT:
        if (!hasSelection(data)) return 1;
        // In a read-only field the cut still copies; the deletion below is what gets refused.
        entryClipboard() = selectedText(data);
        [[fallthrough]];
    case ENTRY_CLEAR:
        if (!readOnly && deleteSelection(data)) changed(window, data);
        return 1;
    case ENTRY_PASTE:
        if (!readOnly && insertText(data, entryClipboard())) changed(window, data);
        return 1;
    case ENTRY_QUERYFIRSTCHAR:
        return static_cast<MResult>(data.firstChar);
    default:
        handled = false;
        return 0;
    }
}

MResult entryProc(Window window, Message message, MParam param1, MParam param2) {
    EntryData* data = entryData(window);
    switch (message) {
    case MSG_CREATE: {
        auto* fresh = new EntryData;
        // On success the window owns the record and frees it through releaseEntryData, so
        // MSG_DESTROY merely clears the slot. On failure it is still ours to delete, and 1 reports
        // that creation failed.
        if (!releaseWithWindow(window, fresh, releaseEntryData)) {
            delete fresh;
            return 1;
        }
        // The slot is still empty, so these queries reach the default procedure, which holds the
        // creation text. Storing the record first would make the field answer from its own empty
        // text.
        const std::int32_t length = queryWindowTextLength(window);
        std::string text(static_cast<std::size_t>(std::max(length, 0)) + 1, '\0');
        queryWindowText(window, length + 1, text.data());
        fresh->text = text.c_str();
        // Initial text longer than the default limit raises the limit instead of being cut.
        fresh->limit = std::max<std::int32_t>(fresh->limit, static_cast<std::int32_t>(fresh->text.size()));
        setWindowPtr(window, kEntrySlot, fresh);
        return 0;
    }
    case MSG_DESTROY:
        // The record goes with the window; later messages find none.
        setWindowPtr(window, kEntrySlot, nullptr);
        return 0;
    case MSG_PAINT:
        paintEntry(window);
        return 0;
    case MSG_SIZE:
        // A new width changes how many characters fit, so firstChar is worked out again.
        if (data) scrollToCursor(window, *data);
        return defaultWindowProc(window, message, param1, param2);
    case MSG_QUERYDLGCODE:
        return DLGC_ENTRYFIELD;
    case MSG_QUERYACCESS:
        return describeEntry(window, data, ptrFromParam<AccessNode>(param1));
    case MSG_ENABLE:
    case MSG_PRESPARAMCHANGED:
        invalidateRect(window, nullptr, false);
        return 0;
    case MSG_FOCUSCHANGE:
        return focusChange(window, data, param2);
    case MSG_BUTTON1DOWN:
        return buttonDown(window, data, param1, param2, false);
    case MSG_BUTTON1DBLCLK:
        return buttonDown(window, data, param1, param2, true);
    case MSG_BUTTON1UP:
        if (data && data->tracking) {
            data->tracking = false;
            if (queryCapture() == window) setCapture(WINDOW_NULL);
        }
        return 1;
    case MSG_CAPTURELOST:
        if (data) data->tracking = false;  // the selection stays as it was
        return 0;
    case MSG_MOUSEMOVE:
        return mouseMove(window, data, param1);
    case MSG_CHAR:
        return data ? keyPress(window, *data, param1, param2) : defaultWindowProc(window, message, param1, param2);
    case MSG_SETWINDOWTEXT:
        return setText(window, data, param1, param2);
    case MSG_QUERYWINDOWTEXT:
        return data ? queryText(data, param1, param2) : defaultWindowProc(window, message, param1, param2);
    case MSG_QUERYTEXTLENGTH:
        return data ? static_cast<MResult>(data->text.size()) : defaultWindowProc(window, message, param1, param2);
    default:
        if (data) {
            bool handled = false;
            // Messages that entryMessage does not know leave handled false and go on to the
            // default procedure.
            const MResult r = entryMessage(window, *data, message, param1, handled);
            if (handled) return r;
        }
        return defaultWindowProc(window, message, param1, param2);
    }
}

}  // namespace

// Has to run before the first CLASS_ENTRYFIELD window is created, including those built from
// dialog templates.
void registerEntryClass(AppHandle app) {
    registerClass(app, CLASS_ENTRYFIELD, entryProc, CLASSSTYLE_SIZEREDRAW, 8);
}

}  // namespace vireo::detail
