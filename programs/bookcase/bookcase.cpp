// bookcase's dialog: the generated books in a five-column control with all
// title-strip features on and the drag-and-drop extension attached, the
// status line telling what the user did, and the layout restored from the
// user's file at start and saved to it when the dialog goes.
//
// What fills the area above the OK button is placed by placeShelf, so that
// a further list beside the control takes its share there.
#include "bookcase.h"

#include <cstdio>
#include <string>
#include <vector>

#include "ferry.h"
#include "layout_file.h"
#include "shelf_rows.h"

using namespace vireo;

namespace {

constexpr const char* kProgram = "bookcase";
const char* const kColumnNames[kShelfColumns] = {"Title", "Author", "Publisher", "Year", "Shelf"};
// Pixel widths of all columns but the last, which takes the rest.
const std::int32_t kWidths[kShelfColumns] = {300, 190, 150, 60, 100};

constexpr DialogTemplate dialogTemplate() {
    DialogTemplate dialog = mainDialogTemplate("Bookcase", true);
    dialog.cx = 480;
    dialog.cy = 240;
    return dialog;
}
const DialogTemplate kDialogs[] = {dialogTemplate()};
const ResourceTable kResources{kDialogs, 1};
ResourceRegistration registration(kResources);

// The generated rows, made once.
const std::vector<std::string>& books() {
    static const std::vector<std::string> rows = shelfRows();
    return rows;
}

void say(Window dialog, const std::string& text) { setDialogItemText(dialog, ID_STATUSTEXT, text.c_str()); }

const char* columnName(std::uint32_t number) {
    return number >= 1 && number <= kShelfColumns ? kColumnNames[number - 1] : "?";
}

// The saved layout, when there is one; a damaged one is said in one line
// and the control keeps its first layout.
void restoreLayout(Window control) {
    std::string path = layoutFilePath(kProgram);
    if (path.empty()) return;
    std::string text, error;
    switch (readLayoutFile(path, &text, &error)) {
    case LayoutRead::Missing: return;
    case LayoutRead::Unreadable:
        std::fprintf(stderr, "%s: cannot read the saved layout %s (%s); starting with the first layout\n", kProgram,
                     path.c_str(), error.c_str());
        return;
    case LayoutRead::Read: break;
    }
    if (sendMessage(control, TABULA_APPLYLAYOUT, paramFromPtr(text.c_str()), 0) != 1)
        std::fprintf(stderr, "%s: the saved layout %s is damaged; starting with the first layout\n", kProgram,
                     path.c_str());
}

void saveLayout(Window control) {
    std::string path = layoutFilePath(kProgram);
    if (path.empty()) {
        std::fprintf(stderr, "%s: neither XDG_CONFIG_HOME nor HOME names a folder; the layout is not saved\n",
                     kProgram);
        return;
    }
    std::string text(static_cast<std::size_t>(sendMessage(control, TABULA_QUERYLAYOUT, 0, 0)) + 1, '\0');
    text.resize(static_cast<std::size_t>(
        sendMessage(control, TABULA_QUERYLAYOUT, paramFromPtr(text.data()), text.size())));
    std::string error;
    if (!writeLayoutFile(path, text, &error))
        std::fprintf(stderr, "%s: cannot save the layout to %s (%s)\n", kProgram, path.c_str(), error.c_str());
}

// Everything is on: sorting, fitting, the column menu, moving columns; the
// books go in, then the layout the user left.
void fillShelf(Window, Window control) {
    FerryInitialize(control, Module{});
    sendMessage(control, TABULA_SETFEATURES, TABULAF_ALL, 0);
    for (const std::string& row : books())
        sendMessage(control, LIST_INSERTITEM, lowParam(LIST_END), paramFromPtr(row.c_str()));
    restoreLayout(control);
}

void placeShelf(Window, Window control, const Rect& area) {
    setWindowPos(control, WINDOW_TOP, area.left, area.bottom, area.right - area.left, area.top - area.bottom,
                 POS_MOVE | POS_SIZE);
}

std::string sortText(const TabulaSortInfo& info) {
    if (info.keyCount == 0) return "Books in the order they were shelved";
    std::string text = "Sorted by ";
    for (std::uint16_t k = 0; k < info.keyCount; ++k) {
        if (k) text += ", ";
        text += columnName(info.keys[k].column);
        if (info.keys[k].descending) text += " (descending)";
    }
    return text;
}

// The status line for what only this control tells; true when handled.
bool report(Window dialog, std::uint16_t code, MParam param2) {
    switch (code) {
    case TABULAN_SORTED: say(dialog, sortText(*ptrFromParam<const TabulaSortInfo>(param2))); return true;
    case TABULAN_COLUMNSHOWN:
        say(dialog, std::string("Column ") + columnName(loUShort(param2)) + (hiUShort(param2) ? " shown" : " hidden"));
        return true;
    case TABULAN_COLUMNMOVED:
        say(dialog, std::string("Column ") + columnName(loUShort(param2)) + " moved to place " +
                        std::to_string(hiUShort(param2)));
        return true;
    case TABULAN_COLUMNSRESET: say(dialog, "Columns reset"); return true;
    case TABULAN_COLUMNSRESIZED: {
        std::int32_t widths[kShelfColumns] = {};
        sendMessage(TabulaHwnd, TABULA_QUERYCOLUMNWIDTHS, paramFromPtr(widths), 0);
        std::uint32_t number = static_cast<std::uint32_t>(param2);
        if (number >= 1 && number <= kShelfColumns)
            say(dialog, std::string("Column ") + columnName(number) + " is " + std::to_string(widths[number - 1]) +
                            " pixels wide");
        else
            say(dialog, "Columns fitted");
        return true;
    }
    default: return false;
    }
}

bool shelfMessage(Window dialog, Message message, MParam param1, MParam param2, MResult* result) {
    switch (message) {
    case MSG_CONTROL:
        if (loUShort(param1) != ID_TABULA) return false;
        // Rows dragged within the control are moved; it is the only list.
        if (hiUShort(param1) == FERRYN_QUERYDROP) {
            *result = makeParam(std::uint16_t{1}, FERRYMODE_MOVE);
            return true;
        }
        *result = 0;
        return report(dialog, hiUShort(param1), param2);
    case MSG_DESTROY:
        // The children are still there: the control tells its layout.
        if (isWindow(TabulaHwnd)) saveLayout(TabulaHwnd);
        return false;
    default: return false;
    }
}

}  // namespace

const GridProgram& bookcase() {
    static const GridProgram program = [] {
        GridProgram values;
        values.style = STYLE_VISIBLE | STYLE_TABSTOP | TABULAS_SIZELASTCOLUMN;
        values.columnCount = kShelfColumns;
        values.titles = kShelfTitles;
        values.widths = kWidths;
        values.afterCreate = fillShelf;
        values.extraMessage = shelfMessage;
        values.placeLists = placeShelf;
        return values;
    }();
    return program;
}
