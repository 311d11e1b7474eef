// The options an owner turns on for a list, and what a drop in progress
// tells owners about the items it carries.
#include "ferry_internal.h"

using namespace vireo;

using ferry::detail::attachedState;

namespace ferry::detail {

FerryState* attachedState(Window list) {
    if (!isWindow(list) || queryWindowProc(list) != FerrySubclassListboxProc) return nullptr;
    return stateOf(list);
}

std::uint32_t optionsOf(Window list) {
    const FerryState* state = attachedState(list);
    return state ? state->options : 0;
}

}  // namespace ferry::detail

bool FerrySetOptions(Window list, std::uint32_t options) {
    FerryState* state = attachedState(list);
    if (!state) return false;
    state->options = options;
    return true;
}

bool FerryQueryCarry(Window source, std::int16_t* index, std::int16_t* count) {
    FerryState* state = attachedState(source);
    bool underWay = state && state->carryCount > 0;
    if (index) *index = underWay ? state->carryIndex : 0;
    if (count) *count = underWay ? state->carryCount : 0;
    return underWay;
}
