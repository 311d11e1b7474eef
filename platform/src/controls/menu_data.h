// The pop-up menu's record, shared by the menu window (menu.cpp) and its
// modal loop (menu_popup.cpp).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "controls/controls_internal.h"

namespace vireo::detail {

struct MenuItem {
    std::uint16_t id = 0;          // command id
    std::string text;              // text with "~" mnemonic marks
    std::uint16_t attributes = 0;  // MENUATTR_ flags
};

struct MenuData {
    std::vector<MenuItem> items;   // top to bottom
    std::int32_t selected = -1;    // highlighted item, -1 for none
    bool systemMenu = false;       // sends MSG_SYSCOMMAND instead of MSG_COMMAND
    // State of a running popupMenu loop.
    bool open = false;             // the loop is running
    bool done = false;             // the loop should end
    std::int32_t chosen = -1;      // item chosen, -1 when closed without a choice
    bool chosenByPointer = false;  // chosen with the mouse
    std::uint32_t options = 0;     // POPUP_ options of the running loop
    bool pointerMoved = false;     // the pointer moved since the menu opened
    bool pressed[4] = {};          // button n went down while the menu was open
};

inline constexpr int kMenuDataSlot = 4;
MenuData* menuData(Window menu);

// Geometry: the menu's size for its items, and the item at a point in the
// menu's coordinates (-1 for none).
Point menuSize(Window menu, const MenuData& data);
std::int32_t menuItemAt(Window menu, const MenuData& data, Point pos);
bool menuItemEnabled(const MenuData& data, std::int32_t index);

// Input while the menu is open (positions in the menu's coordinates).
void menuMouse(Window menu, MenuData& data, Message message, Point pos);
void menuKey(Window menu, MenuData& data, MParam param1, MParam param2);
void menuSelect(Window menu, MenuData& data, std::int32_t index);

}  // namespace vireo::detail
