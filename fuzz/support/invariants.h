// What must hold of a list box and of a multi-column control after every
// step, once pending messages are processed. A broken invariant aborts
// through fuzz::fail.
#pragma once

#include <cstdint>
#include <vector>

#include "vireo.h"

namespace fuzz {

// What a list box answers about itself.
struct ListState {
    std::int32_t count = 0;                // LIST_QUERYITEMCOUNT
    std::int16_t top = 0;                  // LIST_QUERYTOPINDEX
    std::vector<std::int16_t> selection;   // LIST_QUERYSELECTION from LIST_FIRST on
};

// Count within 0..32767, top row LIST_NONE when empty else a row, the
// selection ascending within the rows, one row at most without a
// multiple-selection style.
ListState checkListBox(vireo::Window list);

// LIST_QUERYITEMTEXT of row `index` into a buffer of `size` bytes (negative
// and zero included) with guard bytes behind: nothing is written past the
// size, the text is terminated within it and is the whole text when it fits.
// With `zeroDelimiter` (a control whose delimiter is the zero byte) a joined
// row holds zero bytes of its own, and the answer is not its string length.
void checkTextQuery(vireo::Window list, std::int16_t index, std::int32_t size, bool zeroDelimiter = false);

// Every column list box holds as many rows as the control answers, with
// the same selection and top row; the width query writes one entry a
// column and no more; TABULA_QUERYINFO hands out what the caller frees.
// Answers the number of columns.
int checkTabula(vireo::Window control);

}  // namespace fuzz
