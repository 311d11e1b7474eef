// editlist: one list box of sixteen items, reordered by dragging (button 2
// held and moved) and edited through a pop-up menu (button 2 clicked, or
// Shift+F10 and the menu key) with an item dialog.
#pragma once

#include <cstdint>

#include "vireo.h"

inline constexpr std::uint16_t ID_ITEMLIST = 101;   // the list box of the main dialog
inline constexpr std::uint16_t ID_ITEMDLG = 200;    // the item dialog template
inline constexpr std::uint16_t ID_ITEMTEXT = 201;   // its entry field
inline constexpr std::uint16_t ID_POPUPMENU = 100;  // the pop-up menu template
inline constexpr std::uint16_t CMD_EDIT = 101;      // "~Edit": change the item's text
inline constexpr std::uint16_t CMD_DELETE = 102;    // "~Delete": remove the item
inline constexpr std::uint16_t CMD_INSERT = 103;    // "~Insert": add an item after it, or at the end

// Bytes of every buffer an item text passes through: 249 characters and
// the terminating zero.
inline constexpr std::int32_t kItemTextSize = 250;

// Procedure of the main dialog (template ID_MAINDLG).
vireo::MResult DLG_MAIN_Proc(vireo::Window window, vireo::Message message, vireo::MParam param1,
                             vireo::MParam param2);
// Procedure of the item dialog (template ID_ITEMDLG); its creation
// parameter is the kItemTextSize-byte buffer it shows and, on OK, fills.
vireo::MResult DLG_EDIT_Proc(vireo::Window window, vireo::Message message, vireo::MParam param1,
                             vireo::MParam param2);
