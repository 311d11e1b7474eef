// A drag from its start to the last movement: picking the item up, the
// pointer following the location, and the auto-scroll of the target.
#include <algorithm>

#include "ferry_internal.h"

using namespace vireo;

namespace {

// A list that carries several items keeps its selection when the drag
// begins on one of the selected items: all of them travel.
bool keepsSelection(Window list, const FerryState* state, std::int16_t index) {
    if (!(state->options & FERRYOPT_SEVERAL)) return false;
    return sendMessage(list, LIST_QUERYSELECTION, lowParam(static_cast<std::int16_t>(index - 1)), 0) ==
           static_cast<MResult>(static_cast<std::uint16_t>(index));
}

}  // namespace

namespace ferry::detail {

MResult beginDrag(Window list, FerryState* state, std::int16_t y) {
    std::int16_t count = ask16(list, LIST_QUERYITEMCOUNT);
    if (!isWindow(list)) return 0;
    if (state->dragging) {
        // A second begin-drag gesture cancels the drag in progress.
        endTracking(list, state);
        return 0;
    }
    std::int16_t index = FerryLocateListboxItem(list, list, y, FERRYFIND_ITEM);
    if (!isWindow(list)) return 0;
    if (count <= 0 || index < 0 || index >= count) {
        refusedTone();
        return 0;
    }
    state->dragging = 1;
    setCapture(list);
    // The keys are the drag's while it lasts, wherever the focus is: Esc
    // cancels it, and no key moves the cursor or the selection under it.
    captureKeyboard(list);
    state->location = FERRYLOC_TARGET;
    startTimer(list, FERRYTIMER_SCROLL, static_cast<std::uint32_t>(querySysValue(SYS_SCROLLRATE)));
    // The dragged item is the one selected item: the drop takes the
    // selection. The drag runs already while the owner hears of it, so
    // whatever the owner does then (a menu or a dialog taking the mouse, a
    // loop of its own that lets the button go) ends the drag as it would
    // any other.
    if (!keepsSelection(list, state, index)) selectOnly(list, index);
    if (!isWindow(list) || !state->dragging) return 0;
    // The pointer takes its drag shape at once, for where it is now: the
    // movement that began the drag has carried it past the press.
    Point at;
    if (queryPointerPos(&at) && mapWindowPoints(WINDOW_DESKTOP, list, &at, 1)) {
        trackPointer(list, state, static_cast<std::int16_t>(std::clamp(at.x, -32768, 32767)),
                     static_cast<std::int16_t>(std::clamp(at.y, -32768, 32767)));
    }
    return 1;
}

MResult trackPointer(Window list, FerryState* state, std::int16_t x, std::int16_t y) {
    FerryCheckTargetLocation(list, state, x, y);
    // An owner may have destroyed the list, or ended the drag, while it was asked.
    if (!isWindow(list) || !state->dragging) return 1;
    loadPointers(state);
    showPointer(state);
    // Consumed: the list's own pointer and selection tracking stay out of a drag.
    return 1;
}

MResult scrollTick(Window list, FerryState* state) {
    Window target = state->target;
    std::int16_t location = state->location;
    if (location != FERRYLOC_SCROLLUP && location != FERRYLOC_SCROLLDOWN) return 0;
    // A target destroyed since it accepted is not addressed again.
    if (!isWindow(target)) return 0;
    std::int16_t top = ask16(target, LIST_QUERYTOPINDEX);
    if (top == LIST_NONE) return 0;
    if (location == FERRYLOC_SCROLLUP && top != 0) {
        postMessage(target, LIST_SETTOPINDEX, lowParam(top - 1), 0);
    } else if (location == FERRYLOC_SCROLLDOWN) {
        // The list keeps its top index within its own range.
        postMessage(target, LIST_SETTOPINDEX, lowParam(top + 1), 0);
    }
    return 0;
}

}  // namespace ferry::detail
