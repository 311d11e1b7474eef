// dragbooks' dialog template and values: the book list with the drag-and-drop
// extension on the control itself, every drop accepted as a move.
#include "dragbooks.h"

#include "book_rows.h"
#include "ferry.h"

using namespace vireo;

namespace {

const DialogTemplate kDialogs[] = {mainDialogTemplate("Tabula Multi-Column Drag/Drop List Box", true)};
const ResourceTable kResources{kDialogs, 1};
ResourceRegistration registration(kResources);

// The extension goes on the control as soon as it exists, before the rows.
void attachFerry(Window, Window control) { FerryInitialize(control, Module{}); }

// The control is the dialog's only list: every drop on it is a reorder.
bool acceptDrops(Window, Message message, MParam param1, MParam, MResult* result) {
    if (message != MSG_CONTROL || loUShort(param1) != ID_TABULA || hiUShort(param1) != FERRYN_QUERYDROP)
        return false;
    *result = makeParam(std::uint16_t{1}, FERRYMODE_MOVE);
    return true;
}

}  // namespace

const GridProgram& dragbooks() {
    static const GridProgram program = [] {
        GridProgram values = bookListProgram();
        values.afterCreate = attachFerry;
        values.extraMessage = acceptDrops;
        return values;
    }();
    return program;
}
