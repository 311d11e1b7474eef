// Mouse, keyboard, wheel and focus input of the list box.
#include <algorithm>

#include "listbox.h"

namespace vireo::detail::listbox {

namespace {

constexpr std::uint64_t kTypeAheadPause = 1000;  // ms after which type-ahead starts a new prefix
constexpr int kWheelRows = 3;                     // rows per wheel notch

bool isNavigationKey(int key) {
    return key == KEY_UP || key == KEY_DOWN || key == KEY_PAGEUP || key == KEY_PAGEDOWN || key == KEY_HOME ||
           key == KEY_END;
}

// The key the list box acts on, whether pressed or released now.
bool actsOn(const ListBox& lb, std::uint16_t flags, int key, std::uint16_t ch) {
    if (flags & CHAR_ALT) return false;
    bool virtualKey = (flags & CHAR_VIRTUALKEY) != 0;
    if (flags & CHAR_CTRL) {
        // Ctrl moves the cursor without selecting, and Ctrl+Space toggles,
        // in extended selection only.
        return lb.mode == SelectMode::Extended && virtualKey && (isNavigationKey(key) || key == KEY_SPACE);
    }
    if (virtualKey) {
        if (isNavigationKey(key) || key == KEY_ENTER || key == KEY_SPACE) return true;
        // Left and Right scroll sideways; without a horizontal scroll bar
        // they do nothing, but are still the list's: the focus stays.
        if (key == KEY_LEFT || key == KEY_RIGHT) return true;
        if (key != 0) return false;
    }
    return (flags & CHAR_CHAR) && ch > ' ' && ch != 0x7F;
}

void typeAhead(ListBox& lb, char c) {
    std::uint64_t now = queryTime();
    if (now - lb.typedTime > kTypeAheadPause) lb.typed.clear();
    lb.typedTime = now;
    // Repeating one letter steps through the items starting with it.
    if (lb.typed.size() == 1 && lb.typed[0] == c) lb.typed.clear();
    lb.typed += c;
    int count = lb.items.count();
    if (count == 0) return;
    // A new prefix searches after the cursor; a longer one from the cursor on.
    int start = lb.typed.size() == 1 ? lb.cursor + 1 : lb.cursor;
    std::string_view prefix(lb.typed);
    for (int step = 0; step < count; ++step) {
        int index = (start + step) % count;
        std::string_view text = lb.items.text(index);
        if (text.size() >= prefix.size() && compareFolded(text.substr(0, prefix.size()), prefix) == 0) {
            keyboardMove(lb, index, 0);
            return;
        }
    }
}

std::int32_t pointerY(MParam p1) { return hiShort(p1); }

// Ends a button-1 selection: the auto-scroll stops; the selection stays.
void endTracking(ListBox& lb) {
    lb.tracking = false;
    lb.trackDirection = 0;
    stopTimer(lb.window, kAutoScrollTimer);
}

}  // namespace

MResult onButton1Down(ListBox& lb, MParam p1, MParam p2) {
    if (queryFocus() != lb.window) {
        setFocus(lb.window);
        if (!isWindow(lb.window)) return 1;
    }
    rowHeight(lb);
    if (!isWindow(lb.window)) return 1;
    setCapture(lb.window);
    lb.tracking = true;
    lb.trackDirection = 0;
    lb.trackFlags = hiUShort(p2);
    int index = rowFromY(lb, pointerY(p1));
    if (validIndex(lb, index) && rowVisible(lb, index)) clickSelect(lb, index, lb.trackFlags);
    return 1;
}

MResult onButton1Up(ListBox& lb, MParam, MParam) {
    if (!lb.tracking) return 1;
    endTracking(lb);
    if (queryCapture() == lb.window) setCapture(WINDOW_NULL);
    return 1;
}

MResult onCaptureLost(ListBox& lb) {
    // Something else took the mouse (a menu or dialog opened by the owner,
    // say): the press no longer belongs to the list, and its release will
    // not come here.
    if (lb.tracking) endTracking(lb);
    return 0;
}

MResult onButton1DoubleClick(ListBox& lb, MParam p1, MParam) {
    int index = rowFromY(lb, pointerY(p1));
    if (validIndex(lb, index) && rowVisible(lb, index)) notify(lb, LISTN_ENTER);
    return 1;
}

MResult onMouseMove(ListBox& lb, MParam p1, MParam p2) {
    if (!lb.tracking) return defaultWindowProc(lb.window, MSG_MOUSEMOVE, p1, p2);
    Layout l = layout(lb);
    std::int32_t y = pointerY(p1);
    int direction = y >= l.cy ? -1 : (y < l.rows.bottom ? 1 : 0);
    if (direction != lb.trackDirection) {
        lb.trackDirection = direction;
        if (direction) startTimer(lb.window, kAutoScrollTimer, static_cast<std::uint32_t>(querySysValue(SYS_SCROLLRATE)));
        else stopTimer(lb.window, kAutoScrollTimer);
    }
    if (direction == 0) {
        int index = std::min(rowFromY(lb, y), lb.top + std::max(1, shownRows(lb)) - 1);
        dragSelect(lb, index);
    }
    return defaultWindowProc(lb.window, MSG_MOUSEMOVE, p1, p2);
}

MResult onTimer(ListBox& lb, MParam p1, MParam p2) {
    if (p1 != kAutoScrollTimer) return defaultWindowProc(lb.window, MSG_TIMER, p1, p2);
    if (!lb.tracking || lb.trackDirection == 0) {
        stopTimer(lb.window, kAutoScrollTimer);
        return 0;
    }
    if (!setTop(lb, lb.top + lb.trackDirection)) return 0;
    int edge = lb.trackDirection < 0 ? lb.top : lb.top + std::max(1, wholeRows(lb)) - 1;
    dragSelect(lb, edge);
    return 0;
}

MResult onChar(ListBox& lb, MParam p1, MParam p2) {
    std::uint16_t flags = loUShort(p1);
    std::uint16_t ch = loUShort(p2);
    int key = hiUShort(p2);
    if (!actsOn(lb, flags, key, ch)) return defaultWindowProc(lb.window, MSG_CHAR, p1, p2);
    if (flags & CHAR_KEYUP) return 1;  // the press was ours, so is the release
    rowHeight(lb);
    if (!isWindow(lb.window)) return 1;
    int page = std::max(1, wholeRows(lb) - 1);
    if (flags & CHAR_VIRTUALKEY) {
        switch (key) {
        case KEY_UP: keyboardMove(lb, lb.cursor - 1, flags); return 1;
        case KEY_DOWN: keyboardMove(lb, lb.cursor + 1, flags); return 1;
        case KEY_PAGEUP: keyboardMove(lb, lb.cursor - page, flags); return 1;
        case KEY_PAGEDOWN: keyboardMove(lb, lb.cursor + page, flags); return 1;
        case KEY_HOME: keyboardMove(lb, 0, flags); return 1;
        case KEY_END: keyboardMove(lb, lb.items.count() - 1, flags); return 1;
        case KEY_SPACE: spaceSelect(lb, flags); return 1;
        case KEY_ENTER: notify(lb, LISTN_ENTER); return 1;
        case KEY_LEFT: onHScroll(lb, SB_LINELEFT, 0); return 1;
        case KEY_RIGHT: onHScroll(lb, SB_LINERIGHT, 0); return 1;
        default: break;
        }
    }
    typeAhead(lb, static_cast<char>(ch));
    return 1;
}

MResult onWheel(ListBox& lb, MParam, MParam p2) {
    int notches = loShort(p2);
    setTop(lb, lb.top - notches * kWheelRows);
    return 1;
}

MResult onFocusChange(ListBox& lb, MParam, MParam p2) {
    bool receiving = loUShort(p2) != 0;
    if (receiving && !lb.focused) {
        lb.focused = true;
        toggleCursor(lb);
    } else if (!receiving && lb.focused) {
        toggleCursor(lb);
        lb.focused = false;
    }
    notify(lb, receiving ? LISTN_SETFOCUS : LISTN_KILLFOCUS);
    return 0;
}

}  // namespace vireo::detail::listbox
