// The book list of bookgrid and dragbooks: nine rows of title, authors and
// publisher, and the control values both programs show them with.
#pragma once

#include "grid_dialog.h"

inline constexpr int kBookRowCount = 9;
// Row 5 is the longest (82 characters); row 8 has no authors.
extern const char* const kBookRows[kBookRowCount];

// Three columns "Title!Author!Publisher" weighted 2, 1, 1, with a
// horizontal scroll bar and the rows above; no hooks.
GridProgram bookListProgram();

// The creation record of those three columns for a control made directly:
// titles "Title!Author!Publisher", `widths` (three; the weights above when
// null), delimiter '!', fonts and colours left to the defaults.
TabulaInfo bookColumnsInfo(const std::int32_t* widths = nullptr);
