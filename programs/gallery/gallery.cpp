// gallery: every standard control of the window system in one dialog, for a
// quick look at how they draw and behave. Button 2 (or Shift+F10) opens a
// pop-up menu; its choices and the buttons report in the status line.
#include <cstdio>
#include <iterator>

#include "gallery.h"

using namespace vireo;

namespace {

constexpr std::uint16_t ID_POPUP = 100;

constexpr std::uint16_t ID_GROUP = 101;
constexpr std::uint16_t ID_LEFTTEXT = 102;
constexpr std::uint16_t ID_CENTRETEXT = 103;
constexpr std::uint16_t ID_RIGHTTEXT = 104;
constexpr std::uint16_t ID_WRAPTEXT = 105;
constexpr std::uint16_t ID_SAMPLE = 106;
constexpr std::uint16_t ID_ENTRYLABEL = 107;
constexpr std::uint16_t ID_ENTRY = 108;
constexpr std::uint16_t ID_LIST = 109;
constexpr std::uint16_t ID_MENUBUTTON = 110;
constexpr std::uint16_t ID_STATUS = 111;

// Menu choices and push buttons both arrive as MSG_COMMAND and are told apart by number alone, so
// these values must not meet the control ids above.
constexpr std::uint16_t CMD_UPPER = 201;
constexpr std::uint16_t CMD_LOWER = 202;
constexpr std::uint16_t CMD_CLEAR = 203;
constexpr std::uint16_t CMD_DISABLED = 204;

constexpr std::uint32_t VISIBLE = STYLE_VISIBLE;
constexpr std::uint32_t TABSTOP = STYLE_VISIBLE | STYLE_TABSTOP;

const PresParamInit samplePresParams[] = {
    {PRES_FOREGROUNDCOLOR, 0x000000, nullptr},
    {PRES_BACKGROUNDCOLOR, 0xFFFF00, nullptr},
    {PRES_FONTNAMESIZE, 0, "8.Helv"},
    {0, 0, nullptr},
};

// Positions count upward from the dialog's bottom edge. The group box spans 62 to 144 and so
// encloses the five texts lying between 66 and 130.
const DialogItem items[] = {
    {DialogItemKind::EntryField, ID_ENTRY, "Edit me", 60, 150, 120, 8,
     TABSTOP | STYLE_GROUP | ENTRYSTYLE_MARGIN | ENTRYSTYLE_AUTOSCROLL},
    {DialogItemKind::ListBox, ID_LIST, "", 190, 62, 90, 96, TABSTOP | STYLE_GROUP},
    {DialogItemKind::PushButton, ID_OK, "~OK", 8, 6, 40, 14, TABSTOP | STYLE_GROUP | BUTTONSTYLE_DEFAULT},
    {DialogItemKind::PushButton, ID_CANCEL, "~Cancel", 52, 6, 40, 14, TABSTOP},
    {DialogItemKind::PushButton, ID_MENUBUTTON, "~Menu...", 96, 6, 40, 14, TABSTOP},
    {DialogItemKind::StaticText, ID_ENTRYLABEL, "~Entry field:", 8, 150, 50, 8, VISIBLE | STYLE_GROUP | TEXT_LEFT | TEXT_VCENTER},
    {DialogItemKind::GroupBox, ID_GROUP, "Static texts", 8, 62, 176, 82, VISIBLE | STYLE_GROUP},
    {DialogItemKind::StaticText, ID_LEFTTEXT, "Left aligned", 14, 122, 164, 8, VISIBLE | TEXT_LEFT},
    {DialogItemKind::StaticText, ID_CENTRETEXT, "Centred", 14, 112, 164, 8, VISIBLE | TEXT_CENTER},
    {DialogItemKind::StaticText, ID_RIGHTTEXT, "Right aligned", 14, 102, 164, 8, VISIBLE | TEXT_RIGHT},
    {DialogItemKind::StaticText, ID_WRAPTEXT,
     "A longer text that is wrapped at word boundaries to fit its box.", 14, 82, 164, 18,
     VISIBLE | TEXT_LEFT | TEXT_WORDBREAK},
    {DialogItemKind::StaticText, ID_SAMPLE, "Sample line in its own colours", 14, 66, 164, 12,
     VISIBLE | TEXT_LEFT | TEXT_VCENTER | TEXT_WORDBREAK, samplePresParams},
    {DialogItemKind::StaticText, ID_STATUS, "Button 2 opens a pop-up menu.", 8, 30, 272, 8,
     VISIBLE | STYLE_GROUP | TEXT_LEFT | TEXT_VCENTER},
};

const DialogTemplate dialogs[] = {
    {ID_MAINDLG, 437, "Vireo control gallery", 20, 20, 290, 178, STYLE_VISIBLE,
     FRAME_TITLEBAR | FRAME_SYSMENU | FRAME_SIZEBORDER | FRAME_MAXBUTTON, items,
     static_cast<std::int32_t>(std::size(items))},
};

// The disabled item has no case in command; its id would go on to the default procedure.
const MenuItemTemplate popupItems[] = {
    {CMD_UPPER, "~Upper case", 0},
    {CMD_LOWER, "~Lower case", 0},
    {CMD_CLEAR, "Cl~ear the entry field", 0},
    {CMD_DISABLED, "~Disabled item", MENUATTR_DISABLED},
};

const MenuTemplate menus[] = {
    {ID_POPUP, popupItems, static_cast<std::int32_t>(std::size(popupItems))},
};

const ResourceTable resources{dialogs, static_cast<std::int32_t>(std::size(dialogs)), menus,
                              static_cast<std::int32_t>(std::size(menus))};
const ResourceRegistration registration(resources);

const char* const listItems[] = {"Apple", "Banana", "Cherry", "Damson", "Elderberry", "Fig", "Grape", "Honeydew",
                                 "Kiwi", "Lemon", "Mango", "Nectarine"};

// Loaded at MSG_INITDIALOG, used by showMenu and destroyed at MSG_DESTROY. Being a single
// variable, it serves one dialog at a time.
Window menuWindow;

void status(Window dialog, const char* text) { setDialogItemText(dialog, ID_STATUS, text); }

// Reads the entry field, converts the text in place and writes it back. Just the ASCII letters
// change; digits, spaces and accented characters stay as they are.
void changeCase(Window dialog, bool upper) {
    char text[256] = {};
    queryDialogItemText(dialog, ID_ENTRY, sizeof text, text);
    // The offset within one alphabet is carried to the other: 'd' is 100, less 97 plus 65 gives
    // 68, 'D'. "Edit me" becomes "EDIT ME".
    for (char* p = text; *p; ++p)
        if (upper && *p >= 'a' && *p <= 'z') *p = static_cast<char>(*p - 'a' + 'A');
        else if (!upper && *p >= 'A' && *p <= 'Z') *p = static_cast<char>(*p - 'A' + 'a');
    setDialogItemText(dialog, ID_ENTRY, text);
}

// Expects desktop coordinates, so callers map their point first. The dialog is the menu's owner
// and gets the choice as MSG_COMMAND. A keyboard start also asks for CMD_UPPER to be selected,
// giving the arrow keys a place to begin.
void showMenu(Window dialog, Point at, bool byKeyboard) {
    popupMenu(WINDOW_DESKTOP, dialog, menuWindow, at.x, at.y, CMD_UPPER,
              POPUP_HCONSTRAIN | POPUP_VCONSTRAIN | POPUP_KEYBOARD | POPUP_MOUSEBUTTON1 | POPUP_MOUSEBUTTON2 |
                  POPUP_MOUSEBUTTON3 | (byKeyboard ? POPUP_SELECTITEM : 0));
}

// Runs a menu choice or the menu button and reports menu choices in the status line. Unknown ids
// go on to the default procedure with a zero second parameter.
MResult command(Window dialog, std::uint16_t id) {
    switch (id) {
    case CMD_UPPER: changeCase(dialog, true); status(dialog, "Upper case chosen."); return 0;
    case CMD_LOWER: changeCase(dialog, false); status(dialog, "Lower case chosen."); return 0;
    case CMD_CLEAR: setDialogItemText(dialog, ID_ENTRY, ""); status(dialog, "Entry field cleared."); return 0;
    case ID_MENUBUTTON: {
        Rect r;
        queryWindowRect(windowFromId(dialog, ID_MENUBUTTON), &r);
        // The rectangle is in the button's own coordinates until this call turns it into desktop
        // ones; without it the menu would open near the corner of the screen.
        mapWindowRect(windowFromId(dialog, ID_MENUBUTTON), WINDOW_DESKTOP, &r);
        // The button counts as a keyboard start however it was pressed, so the first item comes up
        // selected.
        showMenu(dialog, Point{r.left, r.top}, true);
        return 0;
    }
    default: return defaultDialogProc(dialog, MSG_COMMAND, id, 0);
    }
}

void listSelection(Window dialog) {
    // The answer's low 16 bits are a signed index. The cast turns 0xFFFF into -1, which the test
    // below catches when nothing is selected.
    const auto index = static_cast<std::int16_t>(sendDialogItemMessage(dialog, ID_LIST, LIST_QUERYSELECTION,
                                                                       lowParam(LIST_FIRST), 0));
    if (index < 0) return;
    char text[64] = {}, line[100] = {};
    sendDialogItemMessage(dialog, ID_LIST, LIST_QUERYITEMTEXT, makeParam(index, std::int32_t(sizeof text)),
                          paramFromPtr(text));
    // Indexes count from 0, so Cherry reads "List item 2 selected: Cherry". A text of 63
    // characters with a five-digit index makes 89 characters, within the 100 bytes.
    std::snprintf(line, sizeof line, "List item %d selected: %s", index, text);
    status(dialog, line);
}

}  // namespace

// Sets up list and menu at the start, then turns each input into a call of showMenu, command or
// listSelection, which report through status. Both the menu button and MSG_CONTEXTMENU lead to
// showMenu.
MResult GalleryProc(Window dialog, Message message, MParam param1, MParam param2) {
    switch (message) {
    case MSG_INITDIALOG:
        for (const char* item : listItems)
            sendDialogItemMessage(dialog, ID_LIST, LIST_INSERTITEM, static_cast<std::uint16_t>(LIST_END),
                                  paramFromPtr(item));
        // Selects Cherry, index 2; the items must be in the list before this.
        sendDialogItemMessage(dialog, ID_LIST, LIST_SELECTITEM, 2, 1);
        menuWindow = loadMenu(dialog, Module{}, ID_POPUP);
        return 0;
    case MSG_CONTEXTMENU: {
        Point at;
        if (param2 == 1) {  // from the keyboard: under the focus window
            Rect r;
            queryWindowRect(dialog, &r);
            // A keyboard request has no useful pointer position, so the point is taken from the
            // dialog's rectangle, 40 right of its left edge and 60 below its top. Heights grow
            // upward, hence the minus.
            at = Point{r.left + 40, r.top - 60};
            mapWindowPoints(dialog, WINDOW_DESKTOP, &at, 1);
        } else {
            // The pointer position is already in desktop coordinates and needs no mapping.
            queryMsgPos(&at);
        }
        showMenu(dialog, at, param2 == 1);
        return 1;
    }
    case MSG_COMMAND:
        // OK and Cancel go to the default procedure with both parameters intact, whereas command
        // would pass on a zero for the second.
        if (loUShort(param1) == ID_OK || loUShort(param1) == ID_CANCEL)
            return defaultDialogProc(dialog, message, param1, param2);
        return command(dialog, loUShort(param1));
    case MSG_CONTROL:
        // Other notifications, from the list or any other control, are answered 0 without action.
        if (loUShort(param1) == ID_LIST && hiUShort(param1) == LISTN_SELECT) listSelection(dialog);
        return 0;
    case MSG_DESTROY:
        // The menu is released along with the dialog that loaded it.
        destroyWindow(menuWindow);
        return defaultDialogProc(dialog, message, param1, param2);
    default:
        return defaultDialogProc(dialog, message, param1, param2);
    }
}

