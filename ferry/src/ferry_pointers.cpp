// The six drag pointers of a list: loaded on the first movement of its
// first drag, chosen by the pointer's location, destroyed with the list.
#include "ferry_internal.h"

using namespace vireo;

namespace {

struct PointerSlot {
    Pointer FerryState::*field;  // where the loaded pointer is kept
    std::uint16_t id;            // its resource id
};

constexpr PointerSlot kSlots[] = {
    {&FerryState::ptrMove, FERRYPTR_MOVE},         {&FerryState::ptrCopy, FERRYPTR_COPY},
    {&FerryState::ptrNoDrop, FERRYPTR_NODROP},     {&FerryState::ptrRemove, FERRYPTR_REMOVE},
    {&FerryState::ptrScrollUp, FERRYPTR_SCROLLUP}, {&FerryState::ptrScrollDown, FERRYPTR_SCROLLDOWN},
};

Pointer chosen(const FerryState* state) {
    switch (state->location) {
    case FERRYLOC_TARGET:
        switch (state->dropMode) {
        case FERRYMODE_MOVE: return state->ptrMove;
        case FERRYMODE_COPY: return state->ptrCopy;
        case FERRYMODE_REMOVE: return state->ptrRemove;
        default: return state->ptrNoDrop;
        }
    case FERRYLOC_SCROLLUP: return state->ptrScrollUp;
    case FERRYLOC_SCROLLDOWN: return state->ptrScrollDown;
    default: return state->ptrNoDrop;
    }
}

}  // namespace

namespace ferry::detail {

void loadPointers(FerryState* state) {
    // A loaded move pointer stands for all six; a pointer that cannot be
    // loaded stays null and shows as the arrow.
    if (state->ptrMove) return;
    for (const PointerSlot& slot : kSlots) {
        if (!(state->*slot.field)) state->*slot.field = loadPointer(state->resourceModule, slot.id);
    }
}

void showPointer(const FerryState* state) {
    Pointer pointer = chosen(state);
    setPointer(pointer ? pointer : querySysPointer(POINTER_ARROW));
}

void hidePointer(const FerryState* state) {
    Pointer shown = queryPointer();
    if (!shown) return;
    for (const PointerSlot& slot : kSlots)
        if (state->*slot.field == shown) {
            setPointer(querySysPointer(POINTER_ARROW));
            return;
        }
}

void destroyPointers(FerryState* state) {
    for (const PointerSlot& slot : kSlots) {
        if (state->*slot.field) destroyPointer(state->*slot.field);
        state->*slot.field = Pointer{};
    }
}

}  // namespace ferry::detail
