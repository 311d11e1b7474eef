// The books of bookcase: rows made up by the program itself, the same on
// every run, in the book columns and two more.
#pragma once

#include <string>
#include <vector>

// Columns of a generated row, divided by '!'.
inline constexpr const char* kShelfTitles = "Title!Author!Publisher!Year!Shelf";
inline constexpr int kShelfColumns = 5;
inline constexpr int kShelfRowCount = 32000;

// `count` rows "Title!Author!Publisher!Year!Shelf": titles of a few words,
// some of them volumes of a series ("... 2", "... 10"), one or two
// authors, a publisher from a short list (so many rows share one), a year
// from 1950 to 2026 and a shelf from "Shelf 1" to "Shelf 400". The same
// `count` gives the same rows on every run.
std::vector<std::string> shelfRows(int count = kShelfRowCount);
