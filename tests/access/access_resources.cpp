// The dialog and menu the accessibility tests read: one of each standard
// control, labels left of and above the controls they name.
#include <iterator>

#include "access_fixture.h"

namespace vireo::test {
namespace {

constexpr std::uint32_t VISIBLE = STYLE_VISIBLE;
// Already contains the visible bit, so an item takes this or VISIBLE, not both.
constexpr std::uint32_t TABSTOP = STYLE_VISIBLE | STYLE_TABSTOP;

// Positions matter as much as text, because the tests expect names taken from nearby labels. Here
// y grows upwards: the list's top edge is 40 + 78 = 118, so its label at 120 lies just above. The
// last button has no text because a test expects an empty name.
const DialogItem items[] = {
    {DialogItemKind::StaticText, ID_NAMELABEL, "~Name:", 6, 150, 40, 8, VISIBLE | TEXT_LEFT | TEXT_VCENTER},
    {DialogItemKind::EntryField, ID_NAME, "Ada", 50, 150, 100, 8, TABSTOP | ENTRYSTYLE_MARGIN},
    {DialogItemKind::StaticText, ID_FIXEDLABEL, "Read only:", 6, 135, 40, 8, VISIBLE | TEXT_LEFT | TEXT_VCENTER},
    {DialogItemKind::EntryField, ID_FIXED, "fixed", 50, 135, 100, 8, TABSTOP | ENTRYSTYLE_MARGIN | ENTRYSTYLE_READONLY},
    {DialogItemKind::StaticText, ID_BOOKSLABEL, "~Books", 6, 120, 60, 8, VISIBLE | TEXT_LEFT},
    {DialogItemKind::ListBox, ID_BOOKS, "", 6, 40, 100, 78, TABSTOP},
    {DialogItemKind::GroupBox, ID_OPTIONS, "Options", 115, 90, 120, 40, VISIBLE},
    {DialogItemKind::StaticText, ID_PLAIN, "Plain text", 120, 100, 100, 8, VISIBLE | TEXT_LEFT},
    {DialogItemKind::StaticText, ID_ZOOMLABEL, "Zoom", 115, 60, 30, 8, VISIBLE | TEXT_LEFT},
    {DialogItemKind::Custom, ID_ZOOM, "", 150, 60, 80, 8, VISIBLE | SCROLLSTYLE_HORZ, nullptr, CLASS_SCROLLBAR},
    {DialogItemKind::PushButton, ID_OK, "~OK", 6, 5, 40, 14, TABSTOP | BUTTONSTYLE_DEFAULT},
    {DialogItemKind::PushButton, ID_CANCEL, "~Cancel", 50, 5, 40, 14, TABSTOP | STYLE_DISABLED},
    {DialogItemKind::PushButton, ID_UNNAMED, "", 94, 5, 40, 14, TABSTOP},
};

// The count comes from the array, so a new control needs no change here.
const DialogTemplate dialogs[] = {
    {kAccessDialog, 437, "Access test", 20, 20, 250, 175, STYLE_VISIBLE,
     FRAME_TITLEBAR | FRAME_SYSMENU | FRAME_DLGBORDER, items, static_cast<std::int32_t>(std::size(items))},
};

// Order matters: tests read these by index, and Down from Open must skip disabled Delete and land
// on Wrap, index 2.
const MenuItemTemplate menuItems[] = {
    {CMD_OPEN, "~Open", 0},
    {CMD_DELETE, "~Delete", MENUATTR_DISABLED},
    {CMD_WRAP, "~Wrap", MENUATTR_CHECKED},
};

const MenuTemplate menus[] = {
    {kAccessMenu, menuItems, static_cast<std::int32_t>(std::size(menuItems))},
};

const ResourceTable table{dialogs, static_cast<std::int32_t>(std::size(dialogs)), menus,
                          static_cast<std::int32_t>(std::size(menus))};
// Nothing refers to this object again; constructing it during static initialization hands over the
// table, so it must stay below it.
const ResourceRegistration registration(table);

}  // namespace
}  // namespace vireo::test
