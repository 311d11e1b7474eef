// The six drag pointers of a list: loaded on the first movement of its
// first drag, chosen by the pointer's location, destroyed with the list.
#include <algorithm>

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

// The pointer `plain` of a drag that carries several items, with their
// count: made once for each picture and count, and kept until another is
// needed (set first, then the old one destroyed) or the list goes.
Pointer withCount(FerryState* state, Pointer plain) {
    std::uint16_t id = 0;
    if (plain == state->ptrMove) id = FERRYPTR_MOVE;
    if (plain == state->ptrCopy) id = FERRYPTR_COPY;
    if (plain == state->ptrRemove) id = FERRYPTR_REMOVE;
    if (id == 0) return plain;
    const std::uint32_t key = (std::uint32_t{id} << 16) | static_cast<std::uint16_t>(std::min<int>(state->carrying, 100));
    if (state->ptrCount && state->ptrCountKey == key) return state->ptrCount;
    Pointer made = ferry::detail::loadCountPointer(id, state->carrying);
    if (!made) return plain;
    Pointer old = state->ptrCount;
    state->ptrCount = made;
    state->ptrCountKey = key;
    if (old) {
        setPointer(made);
        destroyPointer(old);
    }
    return made;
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

void showPointer(FerryState* state) {
    Pointer pointer = chosen(state);
    if (pointer && state->carrying > 1) pointer = withCount(state, pointer);
    setPointer(pointer ? pointer : querySysPointer(POINTER_ARROW));
}

void hidePointer(const FerryState* state) {
    Pointer shown = queryPointer();
    if (!shown) return;
    if (state->ptrCount && shown == state->ptrCount) {
        setPointer(querySysPointer(POINTER_ARROW));
        return;
    }
    for (const PointerSlot& slot : kSlots)
        if (state->*slot.field == shown) {
            setPointer(querySysPointer(POINTER_ARROW));
            return;
        }
}

void destroyPointers(FerryState* state) {
    if (state->ptrCount) destroyPointer(state->ptrCount);
    state->ptrCount = Pointer{};
    state->ptrCountKey = 0;
    for (const PointerSlot& slot : kSlots) {
        if (state->*slot.field) destroyPointer(state->*slot.field);
        state->*slot.field = Pointer{};
    }
}

}  // namespace ferry::detail
