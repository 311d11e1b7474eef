// The column menu: one check item per column, in the order shown, to hide
// or show it (the last column shown cannot be hidden: its item is
// disabled), then "Fit column" (the column the menu was opened for),
// "Fit all columns" and "Reset columns". It opens from button 2 on the
// title strip, or Shift+F10 and the menu key in a column, with
// TABULAF_COLUMNMENU. The menu is made for each opening and goes with it;
// its choice comes back to the control as MSG_COMMAND.
#include <string>

#include "tabula_internal.h"

using namespace vireo;

namespace tabula::detail {
namespace {

// Command ids: a column's check item has its column number; the others
// lie above every column number the menu lists.
constexpr std::uint16_t kFitColumn = 0xFF01;
constexpr std::uint16_t kFitAll = 0xFF02;
constexpr std::uint16_t kReset = 0xFF03;
constexpr std::uint16_t kLastColumnItem = 0xFF00;

// The text of a column's item: its title, or "Column n" for an empty one.
// A '~' would mark a mnemonic; it is left out.
std::string itemText(const TabulaColumn* column) {
    std::string text;
    for (const char* p = column->title ? column->title : ""; *p; ++p)
        if (*p != '~') text += *p;
    if (text.empty()) text = "Column " + std::to_string(column->number);
    return text;
}

}  // namespace

void openColumnMenu(TabulaInstance* instance, TabulaColumn* column, Point at) {
    TabulaView* view = instance->view;
    Window control = instance->controlWindow;
    cancelTitleGesture(instance);
    std::vector<std::string> texts;
    std::vector<MenuItemTemplate> items;
    bool lastOne = shownCount(instance) <= 1;
    for (TabulaColumn* c = displayFirst(instance); c; c = c->displayNext) {
        if (c->number >= kLastColumnItem) continue;
        texts.push_back(itemText(c));
    }
    std::size_t t = 0;
    for (TabulaColumn* c = displayFirst(instance); c; c = c->displayNext) {
        if (c->number >= kLastColumnItem) continue;
        std::uint16_t attributes = c->hidden ? 0 : MENUATTR_CHECKED;
        if (!c->hidden && lastOne) attributes |= MENUATTR_DISABLED;
        items.push_back(MenuItemTemplate{c->number, texts[t++].c_str(), attributes});
    }
    items.push_back(MenuItemTemplate{kFitColumn, "~Fit column", column ? std::uint16_t{0} : MENUATTR_DISABLED});
    items.push_back(MenuItemTemplate{kFitAll, "Fit ~all columns", 0});
    items.push_back(MenuItemTemplate{kReset, "~Reset columns", 0});
    Window menu = createMenu(control, items.data(), static_cast<std::int32_t>(items.size()));
    if (!menu) return;
    view->menuColumn = column;
    view->menuPending = true;
    popupMenu(WINDOW_DESKTOP, control, menu, at.x, at.y, 0,
              POPUP_HCONSTRAIN | POPUP_VCONSTRAIN | POPUP_KEYBOARD | POPUP_MOUSEBUTTON1 | POPUP_MOUSEBUTTON2);
    // The choice, if any, is posted to the control and comes after this.
    destroyWindow(menu);
}

bool columnMenuCommand(TabulaInstance* instance, std::uint16_t id) {
    TabulaView* view = instance->view;
    if (!view->menuPending) return false;
    view->menuPending = false;
    TabulaColumn* column = view->menuColumn;
    view->menuColumn = nullptr;
    Window control = instance->controlWindow;
    switch (id) {
    case kFitColumn:
        if (column && !column->hidden && fitColumns(instance, column) && isWindow(control))
            notifyOwner(instance, TABULAN_COLUMNSRESIZED, makeParam(column->number, std::uint16_t{0}));
        return true;
    case kFitAll:
        if (fitColumns(instance, nullptr) && isWindow(control)) notifyOwner(instance, TABULAN_COLUMNSRESIZED, 0);
        return true;
    case kReset:
        resetColumns(instance);
        if (isWindow(control)) notifyOwner(instance, TABULAN_COLUMNSRESET, 0);
        return true;
    default: {
        TabulaColumn* chosen = columnByNumber(instance, id);
        if (!chosen || !setShown(instance, chosen, chosen->hidden != 0)) return true;
        relayout(instance);
        if (isWindow(control))
            notifyOwner(instance, TABULAN_COLUMNSHOWN, makeParam(chosen->number, static_cast<std::uint16_t>(chosen->hidden ? 0 : 1)));
        return true;
    }
    }
}

}  // namespace tabula::detail
