// fontgrid: a component list in a multi-column control with fonts and
// colours of its own, and no separators.
#pragma once

#include "grid_dialog.h"

// fontgrid's values for the multi-column dialog; its resources come along.
const GridProgram& fontgrid();
