// bookgrid's dialog template and values: the shared book list as it is.
#include "bookgrid.h"

#include "book_rows.h"

using namespace vireo;

namespace {

const DialogTemplate kDialogs[] = {mainDialogTemplate("Tabula Multi-Column List Box", true)};
const ResourceTable kResources{kDialogs, 1};
ResourceRegistration registration(kResources);

}  // namespace

const GridProgram& bookgrid() {
    static const GridProgram program = bookListProgram();
    return program;
}
