// Fuzzes the multi-column control: 1 to 4 columns from random creation
// records and style words (delimiters, empty and missing fields, fonts,
// colours, widths to the extremes), then list messages routed to the
// columns, the control's own messages, separator drags, keyboard resizing,
// resizes to tiny and negative sizes, keys, clicks and the wheel. After
// every step all columns must hold the same rows, selection and top row.
#include <cstddef>
#include <cstdint>

#include "support/actions.h"
#include "support/desktop.h"
#include "support/invariants.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput in{data, size};
    vireo::Window owner = fuzz::desktopOwner();
    fuzz::Target target = fuzz::createTabula(in, owner);
    if (target.window) {
        fuzz::checkTabula(target.window);
        fuzz::playSteps(in, target, 200);
    }
    fuzz::finishInput(target.window);
    return 0;
}
