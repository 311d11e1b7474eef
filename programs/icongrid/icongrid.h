// icongrid: a two-column settings list whose first column shows pictures
// drawn by the program.
#pragma once

#include <cstdint>

#include "grid_dialog.h"
#include "vireo.h"

// icongrid's values and hooks for the multi-column dialog; its resources
// come along.
const GridProgram& icongrid();

// Bitmap resources 1000 to 1006, one per row.
extern const vireo::BitmapResource kIconPictures[7];

// Size of a picture cell: bitmap 1000's size plus 4 each way.
extern std::int32_t BmpHSize;
extern std::int32_t BmpVSize;
