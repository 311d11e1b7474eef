// The main dialog of the multi-column programs: creates and fills the
// control, lays it out on every position change, writes the status line.
#include "grid_dialog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

using namespace vireo;

AppHandle hab;
MsgQueue MyQ;
Window TabulaHwnd;
char Buff[100];
std::int16_t Item;

namespace {

// The program being served, not owned: it must outlive the dialog. While it is null,
// ID_MAINDLG_Proc leaves initialising to the default procedure.
const GridProgram* gProgram = nullptr;

// The position and the size of 100 by 100 are only a start; layOut gives the real ones on a
// position change.
void createControl(Window window, const GridProgram& program) {
    TabulaInfo info;
    std::memset(&info, 0, sizeof info);
    info.size = TABULAINFO_SIZE;
    info.titles = program.titles;
    info.widths = program.widths;
    info.columnCount = program.columnCount;
    info.delimiter = '!';
    // Copies into the record's fixed array, cutting a name that is too long and ending it with a
    // zero. A null font counts as an empty one.
    std::snprintf(info.titleFont, sizeof info.titleFont, "%s", program.titleFont ? program.titleFont : "");
    std::snprintf(info.listFont, sizeof info.listFont, "%s", program.listFont ? program.listFont : "");
    info.titleBackColor = program.titleBackColor;
    info.titleForeColor = program.titleForeColor;
    info.listBackColor = program.listBackColor;
    info.listForeColor = program.listForeColor;
    TabulaHwnd = TabulaCreateWindow(window, window, program.style, 0, 0, 100, 100, WINDOW_TOP, ID_TABULA, &info);
}

MResult initDialog(Window window) {
    const GridProgram& program = *gProgram;
    if (program.beforeCreate) program.beforeCreate(window);
    createControl(window, program);
    // TabulaHwnd is set by now, so the hook can send messages to the control. Rows that the hook
    // inserts stand before those of the loop below, which appends.
    if (program.afterCreate) program.afterCreate(window, TabulaHwnd);
    for (int i = 0; i < program.rowCount; ++i)
        sendMessage(TabulaHwnd, LIST_INSERTITEM, lowParam(LIST_END), paramFromPtr(program.rows[i]));
    return 0;
}

// The control fills the space above the OK button with the button's left
// margin on both sides; the status text reaches near the right edge.
MResult layOut(Window window, Message message, MParam param1, MParam param2) {
    // The default handling runs first, and its result is dropped; the positions below are read
    // after it.
    defaultDialogProc(window, message, param1, param2);
    WindowPos b, d;
    queryWindowPos(windowFromId(window, ID_OK), &b);
    queryWindowPos(window, &d);
    std::int32_t T = querySysValue(WINDOW_DESKTOP, SYS_CYTITLEBAR);
    std::int32_t S = querySysValue(WINDOW_DESKTOP, SYS_CYSIZEBORDER);
    // Coordinates count from the bottom edge, so y is the top of the button plus a gap of 5. With
    // a button at x 14, y 4, height 28, a dialog of 600 by 300, a title bar of 20 and a border of
    // 4, x is 14, y 37, cx 572 and cy 233. The upper edge is then at 270, which is the dialog's
    // height less title bar, border, the button's bottom margin and 2.
    std::int32_t x = b.x, y = b.y + b.cy + 5, cx = d.cx - 2 * b.x, cy = (d.cy - T - S) - 2 * b.y - b.cy - 7;
    if (gProgram && gProgram->placeLists)
        gProgram->placeLists(window, TabulaHwnd, Rect{x, y, x + cx, y + cy});
    else
        setWindowPos(TabulaHwnd, WINDOW_TOP, x, y, cx, cy, POS_MOVE | POS_SIZE);

    Window status = windowFromId(window, ID_STATUSTEXT);
    WindowPos s;
    queryWindowPos(status, &s);
    queryWindowPos(window, &d);
    S = querySysValue(WINDOW_DESKTOP, SYS_CYSIZEBORDER);
    // With POS_SIZE alone the two zeros for the position are ignored and the text stays where it
    // is. A dialog 600 wide with the text at 140 and a border of 4 gives a width of 449.
    setWindowPos(status, WINDOW_TOP, 0, 0, d.cx - s.x - 2 * S - 3, s.cy, POS_SIZE);
    return 0;
}

// Asks the control for the selection instead of reading it from the notification. The format must
// take exactly one int.
void reportSelection(Window window, const char* format) {
    // The row is kept as a signed 16-bit number, enough for rows up to 32,767; a negative one is
    // reported as a failed query.
    Item = loShort(sendMessage(TabulaHwnd, LIST_QUERYSELECTION, lowParam(LIST_FIRST), 0));
    if (Item < 0) {
        std::snprintf(Buff, sizeof Buff, "%s", "Unable to query selection.");
    } else {
        std::snprintf(Buff, sizeof Buff, format, static_cast<int>(Item));
    }
    setDialogItemText(window, ID_STATUSTEXT, Buff);
}

// The first three widths; a control of two columns shows 0 for the third.
// The array has room for every column the control has.
void reportWidths(Window window) {
    std::vector<std::int32_t> widths(std::max<std::size_t>(3, gProgram ? gProgram->columnCount : 0), 0);
    sendMessage(TabulaHwnd, TABULA_QUERYCOLUMNWIDTHS, paramFromPtr(widths.data()), 0);
    std::snprintf(Buff, sizeof Buff, "Columns resized to (%li, %li, %li)", static_cast<long>(widths[0]),
                  static_cast<long>(widths[1]), static_cast<long>(widths[2]));
    setDialogItemText(window, ID_STATUSTEXT, Buff);
}

// The low half of param1 is the control's id, the high half the notification. True ends the
// message in ID_MAINDLG_Proc; false passes it to the default procedure.
bool statusLine(Window window, MParam param1) {
    if (loUShort(param1) != ID_TABULA) return false;
    switch (hiUShort(param1)) {
    case LISTN_SELECT: reportSelection(window, "Item %i selected"); return true;
    case LISTN_ENTER: reportSelection(window, "Item %i entered"); return true;
    case TABULAN_COLUMNSRESIZED: reportWidths(window); return true;
    default: return false;
    }
}

}  // namespace

void useGridProgram(const GridProgram* program) {
    gProgram = program;
}

int runGridProgram(const GridProgram& program) {
    // Must come before the dialog runs, because MSG_INITDIALOG arrives inside runMainDialog and
    // needs the program.
    useGridProgram(&program);
    return runMainDialog(ID_MAINDLG_Proc, &hab, &MyQ);
}

MResult ID_MAINDLG_Proc(Window window, Message message, MParam param1, MParam param2) {
    // The hook sees every message first, MSG_INITDIALOG included. If it answers true, neither the
    // switch nor the default procedure runs, and the result is 0 unless the hook sets it.
    if (gProgram && gProgram->extraMessage) {
        MResult result = 0;
        if (gProgram->extraMessage(window, message, param1, param2, &result)) return result;
    }
    switch (message) {
    case MSG_INITDIALOG:
        if (gProgram) return initDialog(window);
        break;
    case MSG_CONTROL:
        if (statusLine(window, param1)) return 0;
        break;
    case MSG_COMMAND:
        if (loUShort(param1) == ID_OK) {
            destroyWindow(window);
            return 0;
        }
        break;
    case MSG_POSCHANGED:
        // Returns directly because layOut has already called the default procedure; a break would
        // run it twice for one message.
        return layOut(window, message, param1, param2);
    default:
        break;
    }
    return defaultDialogProc(window, message, param1, param2);
}
