// bookcase: 32,000 generated books in a multi-column control with every
// feature of the title strip on (sorting by titles, fitting, the column
// menu, moving columns), rows reordered by dragging with button 2, and the
// columns' layout kept between runs in a file of the user's.
#pragma once

#include "grid_dialog.h"

// bookcase's values and hooks for the multi-column dialog; its resources
// come along.
const GridProgram& bookcase();
