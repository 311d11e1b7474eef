// A test-only program for the real-display test: a modal dialog with a
// list, an entry field and OK/Cancel, run like the demonstration programs
// run their main dialog. The status line names the selected row; the
// dialog's result is printed when it ends.
#include <cstdio>
#include <iterator>
#include <string>

#include <vireo.h>

namespace {

using namespace vireo;

constexpr std::uint16_t DLG_MAIN = 100;
constexpr std::uint16_t ID_LIST = 10;
constexpr std::uint16_t ID_ENTRY = 20;
constexpr std::uint16_t ID_STATUS = 30;
constexpr std::int32_t kRowHeight = 20;  // pixels, so the test knows where rows are

constexpr std::uint32_t kButton = STYLE_VISIBLE | STYLE_TABSTOP;
const DialogItem items[] = {
    {DialogItemKind::ListBox, ID_LIST, "", 6, 30, 120, 70, STYLE_VISIBLE | STYLE_TABSTOP | STYLE_GROUP},
    {DialogItemKind::EntryField, ID_ENTRY, "", 134, 86, 100, 10,
     STYLE_VISIBLE | STYLE_TABSTOP | STYLE_GROUP | ENTRYSTYLE_MARGIN | ENTRYSTYLE_AUTOSCROLL},
    {DialogItemKind::StaticText, ID_STATUS, "", 134, 60, 100, 8, STYLE_VISIBLE | STYLE_GROUP | TEXT_LEFT},
    {DialogItemKind::PushButton, ID_OK, "~OK", 6, 8, 40, 14, kButton | STYLE_GROUP | BUTTONSTYLE_DEFAULT},
    {DialogItemKind::PushButton, ID_CANCEL, "~Cancel", 50, 8, 40, 14, kButton},
};
const DialogTemplate dialogs[] = {
    {DLG_MAIN, 437, "Display dialog", 20, 20, 240, 130, STYLE_VISIBLE,
     FRAME_TITLEBAR | FRAME_SYSMENU | FRAME_DLGBORDER, items, static_cast<std::int32_t>(std::size(items))},
};
const ResourceTable table{dialogs, static_cast<std::int32_t>(std::size(dialogs))};
const ResourceRegistration registration(table);

const char* const rows[] = {"Apple", "Banana", "Cherry", "Damson", "Elder", "Fig", "Grape"};

MResult dialogProc(Window dialog, Message message, MParam param1, MParam param2) {
    switch (message) {
    case MSG_INITDIALOG:
        sendDialogItemMessage(dialog, ID_LIST, LIST_SETITEMHEIGHT, kRowHeight, 0);
        for (const char* row : rows)
            sendDialogItemMessage(dialog, ID_LIST, LIST_INSERTITEM, makeParam(LIST_END, 0), paramFromPtr(row));
        return 0;
    case MSG_CONTROL:
        if (loUShort(param1) == ID_LIST && hiUShort(param1) == LISTN_SELECT) {
            auto row = static_cast<std::int16_t>(
                sendDialogItemMessage(dialog, ID_LIST, LIST_QUERYSELECTION, makeParam(LIST_FIRST, 0), 0));
            setDialogItemText(dialog, ID_STATUS, ("row " + std::to_string(row)).c_str());
        }
        return 0;
    default:
        return defaultDialogProc(dialog, message, param1, param2);
    }
}

}  // namespace

int main() {
    AppHandle app = initialize(0);
    MsgQueue queue = createMsgQueue(app, 0);
    std::uint32_t result = runDialog(WINDOW_DESKTOP, WINDOW_DESKTOP, dialogProc, Module{}, DLG_MAIN, nullptr);
    std::printf("result %u\n", result);
    destroyMsgQueue(queue);
    terminate(app);
    return 0;
}
