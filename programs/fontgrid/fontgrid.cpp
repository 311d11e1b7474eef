// fontgrid's dialog template (no status text) and values: a two-column
// component list with its own title and list fonts and colours, and no
// separators.
#include "fontgrid.h"

using namespace vireo;

namespace {

const DialogTemplate kDialogs[] = {mainDialogTemplate("Tabula Multi-Column List Box", false)};
const ResourceTable kResources{kDialogs, 1};
ResourceRegistration registration(kResources);

const std::int32_t kWidths[] = {3, 1};

const char* const kRows[] = {
    "Comm Subsystem!Yes", "User Interface!Yes", "Utilites!No",      "Import/Export!No", "XIO Support!Yes",
    "System Links!No",    "Online Help!Yes",    "Publications!Yes", "Tutorial!No",
};

GridProgram makeProgram() {
    GridProgram program;
    program.style = STYLE_VISIBLE | STYLE_TABSTOP | TABULAS_NOSEPARATORS;
    program.columnCount = 2;
    program.titles = "Component!Installed";
    program.widths = kWidths;
    program.rows = kRows;
    program.rowCount = 9;
    program.titleFont = "10.Helvetica Bold Italic";
    program.listFont = "8.Helv";
    program.titleBackColor = 0xFFFF00;  // yellow strip
    program.titleForeColor = 0x000000;  // black titles
    program.listBackColor = 0x80FFFF;   // pale cyan lists
    program.listForeColor = 0x000000;   // black rows
    return program;
}

}  // namespace

const GridProgram& fontgrid() {
    static const GridProgram program = makeProgram();
    return program;
}
