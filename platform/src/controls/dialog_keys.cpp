// Keys that reach a dialog (those its focus control did not use): Tab and
// Shift+Tab between tab stops, arrows within a group, Enter for the default
// button, Esc for Cancel, mnemonics, Alt+Space for the system menu and
// Alt+F4 for Close. Tab stops and groups are the dialog's direct children,
// in z-order (the template's order); a control with children of its own
// counts once.
#include <vector>

#include "controls/controls_internal.h"

namespace vireo::detail {
namespace {

std::vector<Window> children(Window dialog) {
    std::vector<Window> list;
    for (Window c = queryWindow(dialog, REL_TOP); c; c = queryWindow(c, REL_NEXT)) list.push_back(c);
    return list;
}

std::uint32_t style(Window w) { return queryWindowULong(w, WORD_STYLE); }
// The item's own state: a dialog that is still hidden has usable items too.
bool usable(Window w) { return (style(w) & STYLE_VISIBLE) && !(style(w) & STYLE_DISABLED); }
bool isTabStop(Window w) { return (style(w) & STYLE_TABSTOP) && usable(w); }

// The dialog's direct child that holds `window` (itself or an ancestor).
Window itemHolding(Window dialog, Window window) {
    for (Window w = window; w && w != WINDOW_DESKTOP; w = queryWindow(w, REL_PARENT))
        if (queryWindow(w, REL_PARENT) == dialog) return w;
    return WINDOW_NULL;
}

std::ptrdiff_t indexOf(const std::vector<Window>& list, Window w) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == w) return static_cast<std::ptrdiff_t>(i);
    return -1;
}

void focusItem(Window item) {
    setFocus(item);
}

bool moveTab(Window dialog, Window current, bool backward) {
    const std::vector<Window> all = children(dialog);
    if (all.empty()) return false;
    const auto n = static_cast<std::ptrdiff_t>(all.size());
    std::ptrdiff_t start = indexOf(all, current);
    if (start < 0) start = backward ? 0 : n - 1;
    for (std::ptrdiff_t i = 1; i <= n; ++i) {
        const std::ptrdiff_t k = ((start + (backward ? -i : i)) % n + n) % n;
        if (isTabStop(all[static_cast<std::size_t>(k)])) {
            focusItem(all[static_cast<std::size_t>(k)]);
            return true;
        }
    }
    return false;
}

// Arrows: the next or previous usable, non-static item of the current
// item's group (a group starts at an item with STYLE_GROUP), wrapping.
bool moveInGroup(Window dialog, Window current, bool backward) {
    const std::vector<Window> all = children(dialog);
    const std::ptrdiff_t at = indexOf(all, current);
    if (at < 0) return false;
    std::ptrdiff_t first = at;
    while (first > 0 && !(style(all[static_cast<std::size_t>(first)]) & STYLE_GROUP)) --first;
    std::ptrdiff_t end = at + 1;
    while (end < static_cast<std::ptrdiff_t>(all.size()) && !(style(all[static_cast<std::size_t>(end)]) & STYLE_GROUP))
        ++end;
    const std::ptrdiff_t n = end - first;
    for (std::ptrdiff_t i = 1; i < n; ++i) {
        const std::ptrdiff_t k = first + (((at - first) + (backward ? -i : i)) % n + n) % n;
        const Window w = all[static_cast<std::size_t>(k)];
        if (usable(w) && !(dialogCode(w) & DLGC_STATIC)) {
            focusItem(w);
            return true;
        }
    }
    return true;  // the arrow is used even when the group has nothing else
}

bool pressButton(Window button) {
    if (!button || !usable(button)) return false;
    sendMessage(button, BUTTON_CLICK, 0, 0);
    return true;
}

Window defaultButton(Window dialog) {
    for (Window w : children(dialog))
        if (usable(w) && (dialogCode(w) & DLGC_DEFAULT)) return w;
    return WINDOW_NULL;
}

// A mnemonic: a button is pressed, a static text (a label) passes the focus
// to the next tab stop after it in the dialog's order, wrapping around,
// anything else takes the focus.
bool mnemonic(Window dialog, Window current, char ch) {
    const std::vector<Window> all = children(dialog);
    const auto n = static_cast<std::ptrdiff_t>(all.size());
    const std::ptrdiff_t start = indexOf(all, current);
    for (std::ptrdiff_t i = 1; i <= n; ++i) {
        const std::size_t k = static_cast<std::size_t>(((start + i) % n + n) % n);
        const Window w = all[k];
        if (!usable(w) || !matchesMnemonic(w, ch)) continue;
        const MResult code = dialogCode(w);
        if (code & DLGC_STATIC) {
            for (std::size_t j = 1; j < all.size(); ++j)
                if (const Window next = all[(k + j) % all.size()]; isTabStop(next)) {
                    focusItem(next);
                    return true;
                }
            return true;
        }
        focusItem(w);
        if (code & DLGC_BUTTON) pressButton(w);
        return true;
    }
    return false;
}

}  // namespace

MResult dialogCode(Window window) { return window ? sendMessage(window, MSG_QUERYDLGCODE, 0, 0) : 0; }

Window firstTabStop(Window dialog) {
    for (Window w : children(dialog))
        if (isTabStop(w)) return w;
    return WINDOW_NULL;
}

bool dialogKey(Window dialog, MParam param1, MParam param2) {
    const std::uint16_t flags = loUShort(param1);
    if (flags & CHAR_KEYUP) return false;
    const int key = (flags & CHAR_VIRTUALKEY) ? hiUShort(param2) : 0;
    const Window focus = queryFocus();
    const Window current = itemHolding(dialog, focus);
    const bool shift = flags & CHAR_SHIFT, alt = flags & CHAR_ALT, ctrl = flags & CHAR_CTRL;

    switch (key) {
    case KEY_TAB: return !alt && !ctrl && moveTab(dialog, current, shift);
    case KEY_BACKTAB: return !alt && !ctrl && moveTab(dialog, current, true);
    case KEY_LEFT:
    case KEY_UP: return !alt && !ctrl && moveInGroup(dialog, current, true);
    case KEY_RIGHT:
    case KEY_DOWN: return !alt && !ctrl && moveInGroup(dialog, current, false);
    case KEY_ENTER:
        if (current && (dialogCode(current) & DLGC_BUTTON)) return pressButton(current);
        return pressButton(defaultButton(dialog));
    case KEY_ESC:
        postMessage(dialog, MSG_COMMAND, ID_CANCEL, makeParam(CMDSRC_OTHER, std::uint16_t(0)));
        return true;
    case KEY_SPACE:
        if (alt) {
            frameShowSysMenu(dialog, true);
            return true;
        }
        break;
    default:
        if (alt && key == KEY_F1 + 3) {  // Alt+F4
            postMessage(dialog, MSG_SYSCOMMAND, SC_CLOSE, makeParam(CMDSRC_OTHER, std::uint16_t(0)));
            return true;
        }
        break;
    }
    if (!(flags & CHAR_CHAR) || ctrl) return false;
    const auto ch = static_cast<char>(loUShort(param2));
    if (static_cast<unsigned char>(ch) <= ' ') return false;
    // Letters belong to a focus control that types or searches with them,
    // unless Alt is held.
    if (!alt && (dialogCode(focus) & (DLGC_ENTRYFIELD | DLGC_WANTCHARS | DLGC_LISTBOX))) return false;
    return mnemonic(dialog, current, ch);
}

}  // namespace vireo::detail
