// The steps a harness plays on a list box or a multi-column control, each
// read from the fuzzer's bytes: list messages, keys, clicks, drags, wheel,
// resizes, fonts and colours; for the control also its own messages,
// separator drags and keyboard resizing.
#pragma once

#include <cstdint>
#include <string>

#include "support/fuzz_input.h"
#include "vireo.h"

namespace fuzz {

// The window played on and what the steps need to know of it.
struct Target {
    vireo::Window window;     // the list box or the control
    bool tabula = false;      // a multi-column control
    char delimiter = '!';     // its field delimiter
    int columns = 1;          // its number of columns
};

// A plain list box of the owner in one of the selection styles (single,
// multiple, extended), with the other list styles at random.
Target createListBox(FuzzInput& in, vireo::Window owner);

// A multi-column control of 1 to 4 columns from a random creation record
// and style word; its window is null when the record was refused.
Target createTabula(FuzzInput& in, vireo::Window owner);

// A row's text: for a control, fields divided by its delimiter, some
// empty, fewer or more than it has columns.
std::string rowText(FuzzInput& in, const Target& target);

// An index as an owner might send it: a row, one past the end, a special
// value or any 16-bit value.
std::int16_t pickIndex(FuzzInput& in, vireo::Window list);

// A size for a resize, sometimes tiny or negative.
std::int32_t pickSize(FuzzInput& in);

// Plays one step on the target.
void playStep(FuzzInput& in, const Target& target);

// Plays steps until the bytes are used up (at most `maxSteps`), checking the
// invariants after each once pending messages are processed. Stops early
// when the target has gone (an owner destroyed it). `beforeStep`, when
// given, is told the number of every step before it is played.
void playSteps(FuzzInput& in, const Target& target, int maxSteps, void (*beforeStep)(int step) = nullptr);

}  // namespace fuzz
