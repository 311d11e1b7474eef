// bookgrid: the book list (title, authors, publisher) in a multi-column
// control, with the status line.
#pragma once

#include "grid_dialog.h"

// bookgrid's values for the multi-column dialog; its resources come along.
const GridProgram& bookgrid();
