// Fuzzes a plain list box in each selection style (single, multiple,
// extended; owner-drawn, horizontal scroll bar and whole-row styles at
// random): list messages, keys, clicks, drags, the wheel, held buttons with
// the clock running, resizes to tiny and negative sizes, fonts and colours.
// After every step the list's answers must hold together.
#include <cstddef>
#include <cstdint>

#include "support/actions.h"
#include "support/desktop.h"
#include "support/invariants.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput in{data, size};
    vireo::Window owner = fuzz::desktopOwner();
    fuzz::Target target = fuzz::createListBox(in, owner);
    if (target.window) {
        fuzz::checkListBox(target.window);
        fuzz::playSteps(in, target, 200);
    }
    fuzz::finishInput(target.window);
    return 0;
}
