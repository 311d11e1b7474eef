// dragbooks: the book list in a multi-column control whose rows the user
// reorders by dragging them with button 2.
#pragma once

#include "grid_dialog.h"

// dragbooks' values and hooks for the multi-column dialog; its resources
// come along.
const GridProgram& dragbooks();
