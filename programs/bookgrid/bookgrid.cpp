// bookgrid: a three-column book list (title, authors, publisher).
#include "gridprogram.h"

using namespace vireo;

namespace {

const DialogTemplate kDialogs[] = {mainDialogTemplate("Tabula Multi-Column List Box", true)};
const ResourceTable kResources{kDialogs, 1};
ResourceRegistration registration(kResources);

const std::int32_t kWidths[] = {2, 1, 1};

// Row 5 is the longest (82 characters); row 8 has no authors.
const char* const kRows[] = {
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

GridProgram makeProgram() {
    GridProgram program;
    program.style = STYLE_VISIBLE | STYLE_TABSTOP | LISTSTYLE_HORZSCROLL;
    program.columnCount = 3;
    program.titles = "Title!Author!Publisher";
    program.widths = kWidths;
    program.rows = kRows;
    program.rowCount = 9;
    return program;
}

}  // namespace

const GridProgram& gridProgram() {
    static const GridProgram program = makeProgram();
    return program;
}
