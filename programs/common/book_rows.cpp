// The nine book rows and the book list's control values.
#include "book_rows.h"

#include <cstring>

using namespace vireo;

namespace {

// Has static lifetime because bookColumnsInfo and bookListProgram hand out pointers to it.
const std::int32_t kBookWidths[] = {2, 1, 1};

}  // namespace

// Each row needs both dividers even when a field is empty: "!!" in the eighth keeps the publisher
// in the third column. Several authors are separated by commas within their one field.
const char* const kBookRows[kBookRowCount] = {
    "Practical C++ Design!Anna Kessler!Harbour Press",
    "Window Systems from Scratch!Tom Reyes, Mia Lund!WSP",
    "Getting Started with Your Desktop!Paul Grant!Lakeside Books",
    "Message Queues in Practice!Ida Marsh, Leo Park, Kai Stone, Eva Holm!Bluefield Publishing",
    "Writing Graphical Programs: Step by Step!Ada Brand, Ben Chau, Cleo Dorn!Keel Press",
    "Everyday Keyboard Shortcuts!Rosa Vint!QPL",
    "Debugging Event-Driven Programs!Marek Olsen!Harbour Press",
    "The Desktop User's Handbook!!Lakeside Books",
    "Fonts and Colours on Screen!Nora Quist!Bluefield Publishing",
};

TabulaInfo bookColumnsInfo(const std::int32_t* widths) {
    TabulaInfo info;
    // Zeroes whatever is not set below, fonts and colours included.
    std::memset(&info, 0, sizeof info);
    info.size = TABULAINFO_SIZE;
    info.titles = "Title!Author!Publisher";
    // Only the pointer is stored, so a caller's array must live as long as the record is in use.
    info.widths = widths ? widths : kBookWidths;
    info.columnCount = 3;
    info.delimiter = '!';
    return info;
}

GridProgram bookListProgram() {
    // Members not set here keep the defaults of GridProgram. All pointers set below lead to static
    // data, so the returned copy may be kept and altered, as a program does to add hooks.
    GridProgram program;
    program.style = STYLE_VISIBLE | STYLE_TABSTOP | LISTSTYLE_HORZSCROLL;
    program.columnCount = 3;
    program.titles = "Title!Author!Publisher";
    program.widths = kBookWidths;
    program.rows = kBookRows;
    program.rowCount = kBookRowCount;
    return program;
}
