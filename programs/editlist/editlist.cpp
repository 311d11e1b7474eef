// editlist's templates and dialog procedures: the main dialog with its list,
// the pop-up menu that edits it, and the item dialog that takes a text.
#include "editlist.h"

#include <cstdio>
#include <iterator>

#include "ferry.h"
#include "main_dialog.h"

using namespace vireo;

namespace {

constexpr std::uint32_t kDialogStyle = STYLE_VISIBLE | STYLE_CLIPSIBLINGS | STYLE_SAVEBITS;
constexpr std::uint32_t kDialogFrame = FRAME_DLGBORDER | FRAME_TITLEBAR | FRAME_SYSMENU;
constexpr std::uint32_t kTabStop = STYLE_VISIBLE | STYLE_TABSTOP;

// Positions count from the bottom: the button covers 5 to 19 and the list 26 to 106, which leaves
// 5 of the 111 units the template gives the items.
const DialogItem kMainItems[] = {
    {DialogItemKind::ListBox, ID_ITEMLIST, "", 10, 26, 150, 80, kTabStop | LISTSTYLE_HORZSCROLL},
    {DialogItemKind::PushButton, ID_OK, "~OK", 10, 5, 40, 14, kTabStop | BUTTONSTYLE_DEFAULT},
};

const DialogItem kItemItems[] = {
    {DialogItemKind::EntryField, ID_ITEMTEXT, "", 6, 29, 218, 8,
     kTabStop | ENTRYSTYLE_LEFT | ENTRYSTYLE_MARGIN | ENTRYSTYLE_AUTOSCROLL},
    {DialogItemKind::PushButton, ID_OK, "~OK", 6, 6, 40, 14, kTabStop | BUTTONSTYLE_DEFAULT},
    {DialogItemKind::PushButton, ID_CANCEL, "~Cancel", 53, 6, 51, 14, kTabStop},
};

// The title bar's room is added to the height the items need: 111 + 14 = 125 units for the main
// dialog and 44 + 14 = 58 for the item dialog.
const DialogTemplate kDialogs[] = {
    {ID_MAINDLG, 437, "Simple Drag/Drop Listbox", 18, 8, 172, 111 + kTitleBarRoom, kDialogStyle, kDialogFrame, kMainItems,
     static_cast<std::int32_t>(std::size(kMainItems))},
    {ID_ITEMDLG, 437, "Listbox Item", 11, 49, 230, 44 + kTitleBarRoom, kDialogStyle, kDialogFrame, kItemItems,
     static_cast<std::int32_t>(std::size(kItemItems))},
};

// The ids come back to DLG_MAIN_Proc as MSG_COMMAND. contextMenu switches Edit and Delete on and
// off; Insert is usable with or without an item.
const MenuItemTemplate kPopupItems[] = {
    {CMD_EDIT, "~Edit", 0},
    {CMD_DELETE, "~Delete", 0},
    {CMD_INSERT, "~Insert", 0},
};

const MenuTemplate kMenus[] = {
    {ID_POPUPMENU, kPopupItems, static_cast<std::int32_t>(std::size(kPopupItems))},
};

const ResourceTable kResources{kDialogs, static_cast<std::int32_t>(std::size(kDialogs)), kMenus,
                               static_cast<std::int32_t>(std::size(kMenus))};
// Stands after the tables and kResources because objects in one file are initialised in the order
// of their definitions.
const ResourceRegistration registration(kResources);

constexpr int kInitialRows = 16;

// The pop-up menu, loaded while the main dialog initialises.
Window menuWindow;
// The item the last context menu was opened on, or LIST_NONE; every
// command acts on it.
std::int16_t menuItem = 0;

// Fills the list with "Listbox item 0" to "Listbox item 15", then attaches the drag extension,
// whose notifications listNotification answers.
MResult initMainDialog(Window window) {
    for (int i = 0; i < kInitialRows; ++i) {
        char text[32];
        std::snprintf(text, sizeof text, "Listbox item %d", i);
        sendDialogItemMessage(window, ID_ITEMLIST, LIST_INSERTITEM, lowParam(LIST_END), paramFromPtr(text));
    }
    FerryInitialize(windowFromId(window, ID_ITEMLIST), Module{});
    // Loaded once and reused for every context menu; DLG_MAIN_Proc destroys it on MSG_DESTROY.
    menuWindow = loadMenu(window, Module{}, ID_POPUPMENU);
    return 0;
}

// The message takes a mask and a value, and the mask limits the change to the disabled bit.
// Enabling sends the complement, in which that bit is 0: were the bit 0x4000, the value would be
// 0xBFFF.
void enableCommand(std::uint16_t command, bool enable) {
    std::uint16_t value = enable ? static_cast<std::uint16_t>(~MENUATTR_DISABLED) : MENUATTR_DISABLED;
    sendMessage(menuWindow, MENU_SETITEMATTR, makeParam(command, std::uint16_t{0}),
                makeParam(MENUATTR_DISABLED, value));
}

// The menu opens where the request points: under the pointer for button 2,
// beside the list's cursor row for the keyboard.
MResult contextMenu(Window window, MParam param2) {
    // Stored before the menu opens, because the chosen command arrives later as a message that
    // does not carry the item.
    menuItem = loShort(param2);
    bool onItem = menuItem != LIST_NONE;
    // Without an item there is nothing to edit or delete. Disabling both keeps LIST_NONE from
    // reaching their handlers through the menu.
    enableCommand(CMD_EDIT, onItem);
    enableCommand(CMD_DELETE, onItem);
    sendDialogItemMessage(window, ID_ITEMLIST, LIST_SELECTITEM, lowParam(menuItem), 1);
    Point at;
    queryMsgPos(&at);
    popupMenu(WINDOW_DESKTOP, window, menuWindow, at.x, at.y, 0,
              POPUP_HCONSTRAIN | POPUP_VCONSTRAIN | POPUP_KEYBOARD | POPUP_MOUSEBUTTON1 | POPUP_MOUSEBUTTON2 |
                  POPUP_MOUSEBUTTON3);
    return 1;
}

MResult listNotification(Window window, Message message, MParam param1, MParam param2) {
    switch (hiUShort(param1)) {
    case LISTN_SELECT:
    case LISTN_ENTER: return 0;
    // The answer has two halves, 1 to accept and the mode. Each drop is taken as a move, without a
    // look at where it came from.
    case FERRYN_QUERYDROP: return makeParam(std::uint16_t{1}, FERRYMODE_MOVE);
    case FERRYN_CONTEXTMENU: return contextMenu(window, param2);
    default: return defaultDialogProc(window, message, param1, param2);
    }
}

// The call returns only when the dialog has closed, so the caller's local buffer outlives its use
// in DLG_EDIT_Proc. The buffer must hold kItemTextSize bytes. Only OK gives true; on Cancel the
// text in it is unchanged.
bool runItemDialog(Window window, char* buffer) {
    return runDialog(WINDOW_DESKTOP, window, DLG_EDIT_Proc, Module{}, ID_ITEMDLG, buffer) == ID_OK;
}

void editItem(Window window) {
    char buffer[kItemTextSize] = {};
    // The index and the room in the buffer share one parameter, low half and high half.
    sendDialogItemMessage(window, ID_ITEMLIST, LIST_QUERYITEMTEXT,
                          makeParam(static_cast<std::uint16_t>(menuItem), static_cast<std::uint16_t>(kItemTextSize)),
                          paramFromPtr(buffer));
    // The list is written only after OK, so Cancel leaves the item as it was.
    if (runItemDialog(window, buffer))
        sendDialogItemMessage(window, ID_ITEMLIST, LIST_SETITEMTEXT, lowParam(menuItem), paramFromPtr(buffer));
}

void insertItem(Window window) {
    char buffer[kItemTextSize] = {};
    if (!runItemDialog(window, buffer)) return;
    // The new row goes right behind the item of the menu: opened on item 3, it becomes item 4.
    // Opened on no item, the row is appended. menuItem itself is changed here, and the next
    // context menu sets it again.
    menuItem = menuItem == LIST_NONE ? LIST_END : static_cast<std::int16_t>(menuItem + 1);
    sendDialogItemMessage(window, ID_ITEMLIST, LIST_INSERTITEM, lowParam(menuItem), paramFromPtr(buffer));
}

}  // namespace

MResult DLG_MAIN_Proc(Window window, Message message, MParam param1, MParam param2) {
    switch (message) {
    case MSG_INITDIALOG: return initMainDialog(window);
    case MSG_CONTROL:
        // Notifications of other controls go on to the default procedure.
        if (loUShort(param1) == ID_ITEMLIST) return listNotification(window, message, param1, param2);
        break;
    case MSG_COMMAND:
        // The menu's commands act on menuItem as contextMenu left it. OK is not handled here and
        // reaches the default procedure.
        switch (loUShort(param1)) {
        case CMD_EDIT: editItem(window); return 0;
        case CMD_DELETE: sendDialogItemMessage(window, ID_ITEMLIST, LIST_DELETEITEM, lowParam(menuItem), 0); return 0;
        case CMD_INSERT: insertItem(window); return 0;
        default: break;
        }
        break;
    case MSG_DESTROY:
        destroyWindow(menuWindow);
        // Clears the handle so that it does not name a destroyed window. The break still lets the
        // default procedure see the message.
        menuWindow = Window{};
        break;
    default: break;
    }
    return defaultDialogProc(window, message, param1, param2);
}

MResult DLG_EDIT_Proc(Window window, Message message, MParam param1, MParam param2) {
    switch (message) {
    case MSG_INITDIALOG: {
        auto* buffer = ptrFromParam<char>(param2);
        // The buffer's address arrives only with this message, so it is kept in the window's own
        // storage for the OK command. It still belongs to the caller of runItemDialog.
        setWindowPtr(window, WORD_USER, buffer);
        sendDialogItemMessage(window, ID_ITEMTEXT, ENTRY_SETTEXTLIMIT, lowParam(kItemTextSize), 0);
        // A null buffer gives an empty field, and OK then copies nothing.
        setWindowText(windowFromId(window, ID_ITEMTEXT), buffer ? buffer : "");
        return 0;
    }
    case MSG_COMMAND:
        if (loUShort(param1) == ID_OK) {
            // The text must be fetched before the default procedure gets the command and closes
            // the dialog, as the entry field is gone afterwards. Cancel skips the copy and closes
            // the same way.
            if (auto* buffer = static_cast<char*>(queryWindowPtr(window, WORD_USER)))
                queryWindowText(windowFromId(window, ID_ITEMTEXT), kItemTextSize, buffer);
        }
        break;
    default: break;
    }
    return defaultDialogProc(window, message, param1, param2);
}
