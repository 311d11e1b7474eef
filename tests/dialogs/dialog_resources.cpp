// The dialog and menu templates the dialog tests run.
#include <iterator>

#include "dialog_support.h"

namespace vireo::test {
namespace {

// STYLE_GROUP is left out because only the first button of a group carries it.
constexpr std::uint32_t BUTTON = STYLE_VISIBLE | STYLE_TABSTOP;

// The order of the entries is the tab order, and STYLE_GROUP starts a group that lasts until the
// next entry with that style. OK, Cancel and Apply thus form one group, and the status text ends
// it. Reordering entries changes what the keyboard tests expect.
const DialogItem mainItems[] = {
    {DialogItemKind::StaticText, ID_NAMELABEL, "~Name", 6, 80, 40, 8, STYLE_VISIBLE | STYLE_GROUP | TEXT_LEFT},
    {DialogItemKind::EntryField, ID_NAME, "", 50, 78, 100, 10,
     STYLE_VISIBLE | STYLE_TABSTOP | STYLE_GROUP | ENTRYSTYLE_MARGIN | ENTRYSTYLE_AUTOSCROLL},
    {DialogItemKind::PushButton, ID_OK, "~OK", 6, 5, 40, 14, BUTTON | STYLE_GROUP | BUTTONSTYLE_DEFAULT},
    {DialogItemKind::PushButton, ID_CANCEL, "~Cancel", 50, 5, 40, 14, BUTTON},
    {DialogItemKind::PushButton, ID_APPLY, "~Apply", 94, 5, 40, 14, BUTTON},
    {DialogItemKind::StaticText, ID_STATUS, "", 6, 30, 120, 8, STYLE_VISIBLE | STYLE_GROUP | TEXT_RIGHT | TEXT_VCENTER},
};

// The ids repeat those of the main dialog, so tests with both open tell them apart by window, not
// by item id.
const DialogItem innerItems[] = {
    {DialogItemKind::PushButton, ID_OK, "~OK", 6, 5, 40, 14, BUTTON | STYLE_GROUP | BUTTONSTYLE_DEFAULT},
    {DialogItemKind::PushButton, ID_CANCEL, "~Cancel", 50, 5, 40, 14, BUTTON},
};

// No count is passed along with this list; the zero entry ends it.
const PresParamInit yellowLine[] = {
    {PRES_FOREGROUNDCOLOR, 0x000000, nullptr},
    {PRES_BACKGROUNDCOLOR, 0xFFFF00, nullptr},
    {PRES_FONTNAMESIZE, 0, "8.Helv"},
    {0, 0, nullptr},
};

// A group box listed before the line it frames, as a sample area is.
const DialogItem groupedItems[] = {
    {DialogItemKind::PushButton, ID_OK, "~OK", 6, 5, 40, 14, BUTTON | STYLE_GROUP | BUTTONSTYLE_DEFAULT},
    {DialogItemKind::GroupBox, 102, "Sample", 6, 25, 150, 30, STYLE_VISIBLE | STYLE_GROUP},
    {DialogItemKind::PushButton, ID_CANCEL, "~Cancel", 50, 5, 40, 14, BUTTON},
    {DialogItemKind::StaticText, 109, "", 10, 27, 140, 15,
     STYLE_VISIBLE | STYLE_GROUP | TEXT_LEFT | TEXT_TOP | TEXT_WORDBREAK, yellowLine},
};

// Positions and sizes are in dialog units, not pixels; the geometry test repeats the main dialog's
// 20, 20, 200 and 110, so change both together.
const DialogTemplate dialogs[] = {
    {DLG_MAIN, 437, "Test dialog", 20, 20, 200, 110, STYLE_VISIBLE,
     FRAME_TITLEBAR | FRAME_SYSMENU | FRAME_SIZEBORDER | FRAME_MAXBUTTON, mainItems,
     static_cast<std::int32_t>(std::size(mainItems))},
    {DLG_INNER, 437, "Inner dialog", 60, 60, 100, 50, STYLE_VISIBLE, FRAME_TITLEBAR | FRAME_SYSMENU | FRAME_DLGBORDER,
     innerItems, static_cast<std::int32_t>(std::size(innerItems))},
    {DLG_GROUPED, 437, "Grouped", 30, 30, 170, 80, STYLE_VISIBLE, FRAME_TITLEBAR | FRAME_SYSMENU | FRAME_DLGBORDER,
     groupedItems, static_cast<std::int32_t>(std::size(groupedItems))},
};

const MenuItemTemplate editItems[] = {
    {CMD_EDIT, "~Edit", 0},
    {CMD_DELETE, "~Delete", 0},
    {CMD_INSERT, "~Insert", 0},
};

// MENU_EDIT and DLG_MAIN are both 100, which does not clash because menus and dialogs are listed
// in separate tables.
const MenuTemplate menus[] = {
    {MENU_EDIT, editItems, static_cast<std::int32_t>(std::size(editItems))},
};

const ResourceTable table{dialogs, static_cast<std::int32_t>(std::size(dialogs)), menus,
                          static_cast<std::int32_t>(std::size(menus))};
// Constructed during static initialisation, before any test runs. It must stay below `table`,
// since objects in one source file are initialised in order of definition.
const ResourceRegistration registration(table);

}  // namespace
}  // namespace vireo::test
