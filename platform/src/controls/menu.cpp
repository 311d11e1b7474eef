// The pop-up menu window: a column of text items, built from a menu
// template by loadMenu and kept hidden until popupMenu shows it. Items can
// be disabled (greyed, never chosen) and checked with MENU_SETITEMATTR.
#include <algorithm>

#include "controls/menu_data.h"
#include "vireo_automation.h"

namespace vireo::detail {
namespace {

// Keeps a menu's items and state in one MenuData record per window, and paints, measures,
// hit-tests and describes the menu from it. MSG_CREATE makes the record, then createMenuWindow
// fills it and sizes the window. While popupMenu has set `open`, menuProc passes pointer and key
// messages to menuMouse and menuKey, which answer through `chosen` and `done` for the loop to
// read. Painting, sizing and hit-testing share border() and itemHeight(), so a change to either
// moves all three together.
constexpr std::int32_t kTextPad = 10;  // room left and right of the item texts

std::int32_t itemHeight() {
    const std::int32_t h = querySysValue(SYS_CYMENU);
    // A height of zero or less would leave rows that can't be drawn or hit, so 18 stands in.
    return h > 0 ? h : 18;
}

std::int32_t border() {
    const std::int32_t b = querySysValue(SYS_CXBORDER);
    return b > 0 ? b : 1;
}

// Handed to releaseWithWindow as the record's deleter; the cast must match the type allocated in
// MSG_CREATE.
void releaseMenuData(void* data) { delete static_cast<MenuData*>(data); }

// When several items share an id, the topmost one is found.
std::int32_t findItem(const MenuData& data, std::uint16_t id) {
    for (std::size_t i = 0; i < data.items.size(); ++i)
        if (data.items[i].id == id) return static_cast<std::int32_t>(i);
    return -1;
}

Rect itemRect(Window menu, std::int32_t index) {
    WindowPos pos;
    queryWindowPos(menu, &pos);
    const std::int32_t b = border(), h = itemHeight();
    // The y axis points up, so item 0 lies just below the top border. With height 56, border 1 and
    // rows of 18, item 0 spans 37 to 55 and item 1 spans 19 to 37.
    const std::int32_t top = pos.cy - b - index * h;
    return Rect{b, top - h, pos.cx - b, top};
}

void paintMenu(Window menu) {
    MenuData* data = menuData(menu);
    PresSpace ps = beginPaint(menu, nullptr);
    if (!ps) return;
    applyPresFont(ps, menu);
    WindowPos pos;
    queryWindowPos(menu, &pos);
    drawBorder(ps, Rect{0, 0, pos.cx, pos.cy}, border(), border(), SYSCOLOR_WINDOWFRAME, SYSCOLOR_MENU,
               BORDER_INTERIOR);
    // Without a record only the frame and the interior are painted.
    for (std::int32_t i = 0; data && i < static_cast<std::int32_t>(data->items.size()); ++i) {
        const MenuItem& item = data->items[static_cast<std::size_t>(i)];
        const Rect r = itemRect(menu, i);
        const bool enabled = !(item.attributes & MENUATTR_DISABLED);
        // A selected item that is disabled is drawn grey, without the highlight.
        const bool hilite = i == data->selected && enabled;
        const Color bg = hilite ? SYSCOLOR_MENUHILITEBGND : SYSCOLOR_MENU;
        const Color fg = !enabled ? SYSCOLOR_MENUDISABLEDTEXT : hilite ? SYSCOLOR_MENUHILITE : SYSCOLOR_MENUTEXT;
        fillRect(ps, r, bg);
        if (item.attributes & MENUATTR_CHECKED) {
            // The mark is a 4 by 4 square 3 units in from the row's left edge, clear of the text
            // that starts at 10. In a row from 37 to 55, `mid` is 46 and the square spans 44 to
            // 48.
            const std::int32_t mid = (r.bottom + r.top) / 2;
            fillRect(ps, Rect{r.left + 3, mid - 2, r.left + 7, mid + 2}, fg);
        }
        Rect textRect{r.left + kTextPad, r.bottom, r.right - 2, r.top};
        drawText(ps, -1, item.text.c_str(), &textRect, fg, bg, TEXT_LEFT | TEXT_VCENTER | TEXT_MNEMONIC);
    }
    endPaint(ps);
}

MResult setItemAttr(Window menu, MenuData& data, MParam param1, MParam param2) {
    const std::int32_t index = findItem(data, loUShort(param1));
    if (index < 0) return 0;
    MenuItem& item = data.items[static_cast<std::size_t>(index)];
    const std::uint16_t mask = loUShort(param2), value = hiUShort(param2);
    // Only bits in the mask change: attributes 0110 with mask 0011 and value 0001 become 0101.
    const std::uint16_t attrs = static_cast<std::uint16_t>((item.attributes & ~mask) | (value & mask));
    if (attrs != item.attributes) {
        item.attributes = attrs;
        // A disabled item may not stay highlighted, so the selection is dropped before the
        // repaint.
        if ((attrs & MENUATTR_DISABLED) && data.selected == index) data.selected = -1;
        invalidateRect(menu, nullptr, false);
        announce(menu, ACCEVENT_STATECHANGE, index, ACCESS_SELF);
    }
    // A known id answers 1 even when its attributes were already as asked; 0 means that no item
    // has the id.
    return 1;
}

// The menu, open (expanded) or not, and its items in their order; the
// highlighted item of an open menu has the keyboard.
MResult describeMenu(const MenuData* data, AccessNode* node) {
    if (!data) return 0;
    const auto count = static_cast<std::int32_t>(data->items.size());
    if (node->item == ACCESS_SELF) {
        node->role = ROLE_MENU;
        node->items = count;
        node->shownCount = count;
        if (data->open) {
            node->states |= ACCSTATE_EXPANDED;
            if (data->selected >= 0) node->focusItem = data->selected;
        }
        return 1;
    }
    // Items have no cells of their own, so a request for one is refused, as is an index out of
    // range.
    if (node->cell != ACCESS_SELF || node->item < 0 || node->item >= count) return 0;
    const MenuItem& item = data->items[static_cast<std::size_t>(node->item)];
    node->role = ROLE_MENUITEM;
    node->name = stripMnemonic(item.text.c_str(), nullptr);
    // Positions count from 1: index 0 in a menu of 5 is reported as 1 of 5.
    node->position = node->item + 1;
    node->setSize = count;
    if (item.attributes & MENUATTR_DISABLED) node->states |= ACCSTATE_DISABLED;
    if (item.attributes & MENUATTR_CHECKED) node->states |= ACCSTATE_CHECKED;
    if (data->open && data->selected == node->item) node->states |= ACCSTATE_SELECTED | ACCSTATE_FOCUSED;
    return 1;
}

MResult menuProc(Window menu, Message message, MParam param1, MParam param2) {
    // Null until MSG_CREATE has stored the record and again after MSG_DESTROY has cleared the
    // slot, so the cases below test it before use.
    MenuData* data = menuData(menu);
    switch (message) {
    case MSG_CREATE: {
        auto* fresh = new MenuData;
        // The window takes over the record before the slot points to it. If that fails, the record
        // is deleted here and the slot never holds a dangling pointer.
        if (!releaseWithWindow(menu, fresh, releaseMenuData)) {
            delete fresh;
            return 1;
        }
        setWindowPtr(menu, kMenuDataSlot, fresh);
        return 0;
    }
    case MSG_DESTROY:
        // The record goes with the window. Destroyed while popped up: the
        // loop notices the handle is gone.
        setWindowPtr(menu, kMenuDataSlot, nullptr);
        if (data && data->open) data->done = true;
        return 0;
    case MSG_PAINT:
        paintMenu(menu);
        return 0;
    case MENU_SETITEMATTR:
        return data ? setItemAttr(menu, *data, param1, param2) : 0;
    case MENU_QUERYITEMATTR: {
        const std::int32_t index = data ? findItem(*data, loUShort(param1)) : -1;
        // An unknown id answers 0, just like an item with none of the asked bits set.
        return index < 0 ? 0 : data->items[static_cast<std::size_t>(index)].attributes & loUShort(param2);
    }
    case MENU_QUERYITEMCOUNT:
        return data ? data->items.size() : 0;
    case MSG_QUERYACCESS:
        return describeMenu(data, ptrFromParam<AccessNode>(param1));
    case MSG_MOUSEMOVE:
    case MSG_BUTTON1DOWN: case MSG_BUTTON1UP: case MSG_BUTTON1DBLCLK:
    case MSG_BUTTON2DOWN: case MSG_BUTTON2UP: case MSG_BUTTON2DBLCLK:
    case MSG_BUTTON3DOWN: case MSG_BUTTON3UP: case MSG_BUTTON3DBLCLK:
        // The coordinates are read as signed: while the menu holds the capture, the pointer may be
        // left of it or below it, and menuMouse must see those negative values as outside.
        if (data && data->open) menuMouse(menu, *data, message, Point{loShort(param1), hiShort(param1)});
        return 1;
    case MSG_CHAR:
        if (data && data->open) menuKey(menu, *data, param1, param2);
        return 1;
    case MSG_QUERYDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case MSG_CLOSE:
    case MSG_CAPTURELOST:
        // Closing an open menu ends it without a choice, and so does another
        // window taking the pointer from it; a choice already made stays.
        // The window stays for the program, which loaded it and destroys it.
        if (data && data->open && !data->done) {
            data->chosen = -1;
            data->done = true;
        }
        return 0;
    case MSG_MOUSEWHEEL:
    case MSG_BEGINDRAG:
    case MSG_ENDDRAG:
    case MSG_CONTEXTMENU:
    case MSG_BEGINSELECT:
    case MSG_ENDSELECT:
        return 1;  // gestures mean nothing to an open menu
    default:
        return defaultWindowProc(menu, message, param1, param2);
    }
}

std::string escapeJson(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        // Control characters are dropped, not escaped. The cast keeps bytes above 0x7F, which
        // would compare as negative, and so be lost, where char is signed.
        if (static_cast<unsigned char>(c) < 0x20) continue;
        out += c;
    }
    return out;
}

// Dump members: the items with their ids, texts and states, and the
// highlighted item.
std::string dumpMenu(Window menu) {
    MenuData* data = menuData(menu);
    if (!data) return {};
    std::string out = "\"items\":[";
    for (std::size_t i = 0; i < data->items.size(); ++i) {
        const MenuItem& item = data->items[i];
        if (i) out += ',';
        out += "{\"id\":" + std::to_string(item.id) + ",\"text\":\"" + escapeJson(item.text) + "\",\"disabled\":" +
               ((item.attributes & MENUATTR_DISABLED) ? "true" : "false") + ",\"checked\":" +
               ((item.attributes & MENUATTR_CHECKED) ? "true" : "false") + "}";
    }
    out += "],\"selected\":" + std::to_string(data->selected);
    return out;
}

}  // namespace

MenuData* menuData(Window menu) { return static_cast<MenuData*>(queryWindowPtr(menu, kMenuDataSlot)); }

bool menuItemEnabled(const MenuData& data, std::int32_t index) {
    // The range is tested before the item is read, so callers may pass -1 for no item.
    return index >= 0 && index < static_cast<std::int32_t>(data.items.size()) &&
           !(data.items[static_cast<std::size_t>(index)].attributes & MENUATTR_DISABLED);
}

Point menuSize(Window menu, const MenuData& data) {
    PresSpace ps = getPS(menu);
    applyPresFont(ps, menu);
    // Short or missing texts still give a menu 40 wide inside its padding.
    std::int32_t widest = 40;
    for (const MenuItem& item : data.items) {
        // Measured without the mnemonic marks, which take no room on the screen.
        const std::string shown = stripMnemonic(item.text.c_str(), nullptr);
        widest = std::max(widest, textWidth(ps, shown.c_str(), static_cast<std::int32_t>(shown.size())));
    }
    releasePS(ps);
    const std::int32_t b = border();
    // A widest text of 60, border 1 and three rows of 18 give 60 + 20 + 2 = 82 by 54 + 2 = 56.
    return Point{widest + 2 * kTextPad + 2 * b, static_cast<std::int32_t>(data.items.size()) * itemHeight() + 2 * b};
}

std::int32_t menuItemAt(Window menu, const MenuData& data, Point pos) {
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(data.items.size()); ++i) {
        const Rect r = itemRect(menu, i);
        // Left and bottom edges belong to the row, right and top don't, so a y shared by two rows
        // hits only the upper one. Disabled items are returned too; callers check them with
        // menuItemEnabled.
        if (pos.x >= r.left && pos.x < r.right && pos.y >= r.bottom && pos.y < r.top) return i;
    }
    return -1;
}

void menuSelect(Window menu, MenuData& data, std::int32_t index) {
    // A disabled or out-of-range index removes the highlight instead of leaving the old one.
    if (index != -1 && !menuItemEnabled(data, index)) index = -1;
    // Pointer moves within one item end here, without a repaint or another message to the owner.
    if (data.selected == index) return;
    data.selected = index;
    invalidateRect(menu, nullptr, false);
    if (data.open && index >= 0) announce(menu, ACCEVENT_FOCUS, index, ACCESS_SELF);
    // The owner is told last, when the record already holds the new selection, because its handler
    // runs before sendMessage returns. Removing the highlight sends nothing.
    if (index >= 0)
        sendMessage(queryWindow(menu, REL_OWNER), MSG_MENUSELECT, data.items[static_cast<std::size_t>(index)].id,
                    paramFromWindow(menu));
}

Window createMenuWindow(Window owner, const MenuItemTemplate* items, std::int32_t count, bool systemMenu) {
    // Created with no size because menuSize needs both the window's font and the items; the real
    // size is set at the end.
    Window menu = createWindow(WINDOW_DESKTOP, CLASS_MENU, "", STYLE_SAVEBITS, 0, 0, 0, 0, owner, WINDOW_TOP, 0,
                               nullptr, nullptr);
    MenuData* data = menuData(menu);
    if (!data) return WINDOW_NULL;
    data->systemMenu = systemMenu;
    // A null text becomes an empty one, since a std::string can't be built from null. Null `items`
    // leave the menu empty, and popupMenu refuses to show an empty menu.
    for (std::int32_t i = 0; items && i < count; ++i)
        data->items.push_back(MenuItem{items[i].id, items[i].text ? items[i].text : "", items[i].attributes});
    const Point size = menuSize(menu, *data);
    setWindowPos(menu, WINDOW_NULL, 0, 0, size.x, size.y, POS_SIZE);
    return menu;
}

// Must run before the first createMenuWindow, which creates its window from this class.
void registerMenuClass(AppHandle app) {
    registerClass(app, CLASS_MENU, menuProc, CLASSSTYLE_SAVEBITS, 8);
    automation::registerDumpExtension(CLASS_MENU, dumpMenu);
}

}  // namespace vireo::detail

namespace vireo {

Window loadMenu(Window owner, Module module, std::uint16_t id) {
    const MenuTemplate* menu = detail::findMenuTemplate(module, id);
    if (!menu) return WINDOW_NULL;
    // The false makes this an ordinary menu, whose choice is posted as MSG_COMMAND.
    return detail::createMenuWindow(owner, menu->items, menu->itemCount, false);
}

Window createMenu(Window owner, const MenuItemTemplate* items, std::int32_t count) {
    if (!items || count <= 0) return WINDOW_NULL;
    return detail::createMenuWindow(owner, items, count, false);
}

}  // namespace vireo
