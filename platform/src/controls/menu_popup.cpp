// popupMenu: shows a menu at a point, kept on the screen when asked, and
// runs a modal loop until the user chooses an item (mouse or keyboard) or
// closes the menu (Esc, a click outside). The choice is posted to the owner
// as MSG_COMMAND (MSG_SYSCOMMAND for a system menu) after the menu is hidden.
#include <algorithm>
#include <cctype>

#include "controls/menu_data.h"

namespace vireo::detail {
namespace {

int buttonOf(Message m) {
    switch (m) {
    case MSG_BUTTON1DOWN: case MSG_BUTTON1UP: case MSG_BUTTON1DBLCLK: return 1;
    case MSG_BUTTON2DOWN: case MSG_BUTTON2UP: case MSG_BUTTON2DBLCLK: return 2;
    case MSG_BUTTON3DOWN: case MSG_BUTTON3UP: case MSG_BUTTON3DBLCLK: return 3;
    default: return 0;
    }
}
bool isButtonUp(Message m) { return m == MSG_BUTTON1UP || m == MSG_BUTTON2UP || m == MSG_BUTTON3UP; }

// Buttons that may choose an item; button 1 when the options name none.
bool buttonAllowed(std::uint32_t options, int button) {
    const std::uint32_t any = POPUP_MOUSEBUTTON1 | POPUP_MOUSEBUTTON2 | POPUP_MOUSEBUTTON3;
    if (!(options & any)) return button == 1;
    return (button == 1 && (options & POPUP_MOUSEBUTTON1)) || (button == 2 && (options & POPUP_MOUSEBUTTON2)) ||
           (button == 3 && (options & POPUP_MOUSEBUTTON3));
}

void finish(MenuData& data, std::int32_t chosen, bool byPointer) {
    data.chosen = chosen;
    data.chosenByPointer = byPointer;
    data.done = true;
}

// The next enabled item from `from` in direction `step`, wrapping; -1 if none.
std::int32_t nextEnabled(const MenuData& data, std::int32_t from, std::int32_t step) {
    const auto count = static_cast<std::int32_t>(data.items.size());
    for (std::int32_t i = 1; i <= count; ++i) {
        const std::int32_t index = ((from + step * i) % count + count) % count;
        if (menuItemEnabled(data, index)) return index;
    }
    return -1;
}

std::int32_t mnemonicItem(const MenuData& data, char ch) {
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(data.items.size()); ++i) {
        char mnemonic = 0;
        stripMnemonic(data.items[static_cast<std::size_t>(i)].text.c_str(), &mnemonic);
        if (mnemonic && std::tolower(static_cast<unsigned char>(mnemonic)) == std::tolower(static_cast<unsigned char>(ch)))
            return i;
    }
    return -1;
}

// Desktop position of the menu's lower-left corner for a requested point.
Point placeMenu(Point at, Point size, std::uint32_t options) {
    const std::int32_t screenX = querySysValue(SYS_CXSCREEN), screenY = querySysValue(SYS_CYSCREEN);
    if (options & POPUP_HCONSTRAIN) at.x = std::max(0, std::min(at.x, screenX - size.x));
    if (options & POPUP_VCONSTRAIN) at.y = std::max(0, std::min(at.y, screenY - size.y));
    return at;
}

// Keys taken from the keyboard target while the menu is open.
void menuKeyHandler(void* context, MParam param1, MParam param2) {
    const Window menu{static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(context))};
    if (MenuData* data = menuData(menu); data && data->open) menuKey(menu, *data, param1, param2);
}

}  // namespace

void menuMouse(Window menu, MenuData& data, Message message, Point pos) {
    WindowPos wp;
    queryWindowPos(menu, &wp);
    const bool inside = pos.x >= 0 && pos.y >= 0 && pos.x < wp.cx && pos.y < wp.cy;
    const std::int32_t item = inside ? menuItemAt(menu, data, pos) : -1;
    const int button = buttonOf(message);
    if (message == MSG_MOUSEMOVE) {
        data.pointerMoved = true;
        if (inside) menuSelect(menu, data, item);
        return;
    }
    if (!isButtonUp(message)) {
        // A press: outside closes the menu, inside highlights the item.
        if (!inside) {
            finish(data, -1, true);
            return;
        }
        data.pressed[button] = true;
        menuSelect(menu, data, item);
        return;
    }
    // A release chooses, unless it merely ends the press that opened the menu.
    if (!inside || !buttonAllowed(data.options, button)) return;
    if (!data.pressed[button] && !data.pointerMoved) return;
    if (menuItemEnabled(data, item)) finish(data, item, true);
}

void menuKey(Window menu, MenuData& data, MParam param1, MParam param2) {
    const std::uint16_t flags = loUShort(param1);
    if (flags & CHAR_KEYUP) return;
    const int key = (flags & CHAR_VIRTUALKEY) ? hiUShort(param2) : 0;
    if (key == KEY_ESC) {
        finish(data, -1, false);
        return;
    }
    if (key == KEY_F1 + 3 && (flags & CHAR_ALT)) {
        // Alt+F4 closes the window being worked in; the menu ends first.
        finish(data, -1, false);
        if (Window active = queryActiveWindow(); active && active != menu) postMessage(active, MSG_CLOSE, 0, 0);
        return;
    }
    if (!(data.options & POPUP_KEYBOARD)) return;
    const auto count = static_cast<std::int32_t>(data.items.size());
    switch (key) {
    case KEY_UP: menuSelect(menu, data, nextEnabled(data, data.selected < 0 ? count : data.selected, -1)); return;
    case KEY_DOWN: menuSelect(menu, data, nextEnabled(data, data.selected < 0 ? -1 : data.selected, 1)); return;
    case KEY_HOME: menuSelect(menu, data, nextEnabled(data, -1, 1)); return;
    case KEY_END: menuSelect(menu, data, nextEnabled(data, count, -1)); return;
    case KEY_ENTER:
        if (menuItemEnabled(data, data.selected)) finish(data, data.selected, false);
        return;
    default: break;
    }
    if ((flags & CHAR_CHAR) && !(flags & CHAR_CTRL)) {
        const std::int32_t item = mnemonicItem(data, static_cast<char>(loUShort(param2)));
        if (menuItemEnabled(data, item)) {
            menuSelect(menu, data, item);
            finish(data, item, false);
        }
    }
}

}  // namespace vireo::detail

namespace vireo {

bool popupMenu(Window parent, Window owner, Window menu, std::int32_t x, std::int32_t y, std::uint16_t preselected,
               std::uint32_t options) {
    using namespace detail;
    MenuData* data = menuData(menu);
    if (!data || data->open || data->items.empty()) return false;
    const Window target = owner ? owner : queryWindow(menu, REL_OWNER);

    data->open = true;
    data->done = false;
    data->chosen = -1;
    data->options = options;
    data->pointerMoved = false;
    std::fill(std::begin(data->pressed), std::end(data->pressed), false);
    data->selected = -1;
    if (options & POPUP_SELECTITEM)
        for (std::size_t i = 0; i < data->items.size(); ++i)
            if (data->items[i].id == preselected && menuItemEnabled(*data, static_cast<std::int32_t>(i)))
                data->selected = static_cast<std::int32_t>(i);

    const Point size = menuSize(menu, *data);
    Point at{x, y};
    mapWindowPoints(parent ? parent : WINDOW_DESKTOP, WINDOW_DESKTOP, &at, 1);
    at = placeMenu(at, size, options);
    setWindowPos(menu, WINDOW_TOP, at.x, at.y, size.x, size.y, POS_MOVE | POS_SIZE | POS_ZORDER | POS_SHOW);
    if (MenuData* shown = menuData(menu); shown && shown->selected >= 0)
        announce(menu, ACCEVENT_FOCUS, shown->selected, ACCESS_SELF);
    // The menu belongs to its owner's top-level window: when that is closed
    // meanwhile (hidden or destroyed), the menu ends without a choice.
    Window ownerTop = target;
    while (ownerTop && queryWindow(ownerTop, REL_PARENT) != WINDOW_DESKTOP) ownerTop = queryWindow(ownerTop, REL_PARENT);
    bool quit = false;
    std::int32_t quitCode = 0;
    {
        setCapture(menu);  // the pointer's messages come to the menu window
        KeyRedirect keys(menuKeyHandler, reinterpret_cast<void*>(static_cast<std::uintptr_t>(menu.value)), menu);
        while (true) {
            data = menuData(menu);
            if (!data || data->done) break;
            if (ownerTop && !isWindowVisible(ownerTop)) {
                data->chosen = -1;
                break;
            }
            QueueMessage message;
            if (!getMessage(&message)) {
                quit = true;
                quitCode = static_cast<std::int32_t>(message.param1);
                break;
            }
            dispatchMessage(message);
        }
    }

    data = menuData(menu);
    std::int32_t chosen = -1;
    bool byPointer = false;
    bool systemMenu = false;
    std::uint16_t id = 0;
    if (data) {
        chosen = data->chosen;
        byPointer = data->chosenByPointer;
        systemMenu = data->systemMenu;
        if (chosen >= 0) id = data->items[static_cast<std::size_t>(chosen)].id;
        data->open = false;
        data->selected = -1;
        setWindowPos(menu, WINDOW_NULL, 0, 0, 0, 0, POS_HIDE);
    }
    // The window that held the capture before the menu was told it lost it
    // and has ended its gesture: it does not get it back.
    if (queryCapture() == menu) setCapture(WINDOW_NULL);
    // The keyboard is back where it was before the menu took it.
    announceFocus(queryFocus());
    if (quit) postQuitMessage(quitCode);  // the loops outside end too
    sendMessage(target, MSG_MENUEND, 0, paramFromWindow(menu));
    if (chosen >= 0)
        postMessage(target, systemMenu ? MSG_SYSCOMMAND : MSG_COMMAND, id, makeParam(CMDSRC_MENU, std::uint16_t(byPointer ? 1 : 0)));
    return true;
}

}  // namespace vireo
