// bookcase's dialog: the generated books in a five-column control with all
// title-strip features on and the drag-and-drop extension attached, a
// reading list beside it, the status line telling what the user did, and
// the layout restored from the user's file at start and saved to it when
// the dialog goes.
//
// Rows dragged within the control reorder it; dragged onto the reading list
// they are copied there, and dragged from the reading list back onto the
// control they leave it. Both lists allow several selected rows, carry them
// all, draw the insertion line and scroll faster toward the zone's edge.
#include "bookcase.h"

#include <algorithm>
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
    dialog.cx = 550;
    dialog.cy = 240;
    return dialog;
}
const DialogTemplate kDialogs[] = {dialogTemplate()};

constexpr std::uint16_t ID_READINGLIST = 501;   // the reading list
constexpr std::uint16_t ID_READINGTITLE = 502;  // its title
constexpr std::int32_t kReadingWidth = 200;     // pixels the reading list takes beside the control
constexpr std::int32_t kGap = 8;                // pixels between the control and the reading list
constexpr std::int32_t kTitleHeight = 18;       // pixels of the reading list's title
constexpr std::uint32_t kDragOptions = FERRYOPT_SEVERAL | FERRYOPT_LINE | FERRYOPT_FASTSCROLL | FERRYOPT_KEYBOARD;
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
void fillShelf(Window dialog, Window control) {
    FerryInitialize(control, Module{});
    FerrySetOptions(control, kDragOptions);
    // The reading list comes after the control in the dialog's order, so Tab
    // (and Tab during a drag from the keyboard) goes from one to the other.
    Window title = createWindow(dialog, CLASS_STATIC, "Reading list", STYLE_VISIBLE | STATICSTYLE_TEXT | TEXT_VCENTER, 0,
                                0, 0, 0, dialog, control, ID_READINGTITLE, nullptr, nullptr);
    Window reading = createWindow(dialog, CLASS_LISTBOX, "", STYLE_VISIBLE | STYLE_TABSTOP | LISTSTYLE_EXTENDEDSEL, 0, 0,
                                  0, 0, dialog, title, ID_READINGLIST, nullptr, nullptr);
    FerryInitialize(reading, Module{});
    FerrySetOptions(reading, kDragOptions);
    sendMessage(control, TABULA_SETFEATURES, TABULAF_ALL, 0);
    for (const std::string& row : books())
        sendMessage(control, LIST_INSERTITEM, lowParam(LIST_END), paramFromPtr(row.c_str()));
    restoreLayout(control);
}

// The control takes the area but a strip on the right, where the reading
// list stands under its title.
void placeShelf(Window dialog, Window control, const Rect& area) {
    std::int32_t height = area.top - area.bottom;
    std::int32_t readingLeft = std::max(area.left, area.right - kReadingWidth);
    std::int32_t controlWidth = std::max(0, readingLeft - kGap - area.left);
    setWindowPos(control, WINDOW_TOP, area.left, area.bottom, controlWidth, height, POS_MOVE | POS_SIZE);
    setWindowPos(windowFromId(dialog, ID_READINGTITLE), WINDOW_TOP, readingLeft, area.top - kTitleHeight,
                 area.right - readingLeft, kTitleHeight, POS_MOVE | POS_SIZE);
    setWindowPos(windowFromId(dialog, ID_READINGLIST), WINDOW_TOP, readingLeft, area.bottom, area.right - readingLeft,
                 std::max(0, height - kTitleHeight), POS_MOVE | POS_SIZE);
}

// How a list takes rows dragged over it: the control reorders its own and
// takes the reading list's back as removals; the reading list copies the
// control's and reorders its own.
std::uint16_t dropMode(std::uint16_t targetId, Window source) {
    bool fromControl = source == TabulaHwnd;
    if (targetId == ID_TABULA) return fromControl ? FERRYMODE_MOVE : FERRYMODE_REMOVE;
    return fromControl ? FERRYMODE_COPY : FERRYMODE_MOVE;
}

// A book copied onto the reading list arrives as the control's whole row
// (its fields divided by '!'); the list shows its title and author. It is
// the last selected row of the list: the rows of a drop go in one after
// the other, each selected.
void nameArrivedBook(Window reading) {
    std::int16_t last = LIST_NONE;
    for (std::int16_t at = LIST_FIRST;;) {
        std::int16_t next = loShort(sendMessage(reading, LIST_QUERYSELECTION, lowParam(at), 0));
        if (next == LIST_NONE || next <= at) break;
        last = at = next;
    }
    if (last == LIST_NONE) return;
    std::string row(static_cast<std::size_t>(sendMessage(reading, LIST_QUERYITEMTEXTLENGTH, lowParam(last), 0)) + 1,
                    '\0');
    row.resize(static_cast<std::size_t>(
        sendMessage(reading, LIST_QUERYITEMTEXT, makeParam(static_cast<std::uint16_t>(last), row.size()),
                    paramFromPtr(row.data()))));
    std::size_t title = row.find('!');
    if (title == std::string::npos) return;
    std::size_t author = row.find('!', title + 1);
    std::string name = row.substr(0, title) + " (" + row.substr(title + 1, author - title - 1) + ")";
    sendMessage(reading, LIST_SETITEMTEXT, lowParam(last), paramFromPtr(name.c_str()));
}

// Once the last of the rows of a drop has arrived (or left), the status
// line says how many.
void reportDrop(Window dialog, std::uint16_t code, Window source) {
    std::int16_t index = 0;
    std::int16_t count = 0;
    if (!FerryQueryCarry(source, &index, &count) || index != count - 1) return;
    std::string books = count == 1 ? "1 book" : std::to_string(count) + " books";
    if (code == FERRYN_COPIED) say(dialog, books + " put on the reading list");
    if (code == FERRYN_REMOVED) say(dialog, books + " taken off the reading list");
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
    case MSG_CONTROL: {
        std::uint16_t id = loUShort(param1);
        std::uint16_t code = hiUShort(param1);
        if (id != ID_TABULA && id != ID_READINGLIST) return false;
        if (code == FERRYN_QUERYDROP) {
            *result = makeParam(std::uint16_t{1}, dropMode(id, windowFromParam(param2)));
            return true;
        }
        if (code == FERRYN_COPIED) {
            if (id == ID_READINGLIST) nameArrivedBook(windowFromId(dialog, ID_READINGLIST));
            reportDrop(dialog, code, windowFromParam(param2));
        }
        if (code == FERRYN_REMOVED) reportDrop(dialog, code, windowFromId(dialog, ID_READINGLIST));
        *result = 0;
        return id == ID_TABULA ? report(dialog, code, param2) : true;
    }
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
        values.style = STYLE_VISIBLE | STYLE_TABSTOP | TABULAS_SIZELASTCOLUMN | LISTSTYLE_EXTENDEDSEL;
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
