// A drag from its start to the last movement: picking the item up and the
// pointer following the location.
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
    state->carrying = static_cast<std::int16_t>(carriedRows(list, state->options & FERRYOPT_SEVERAL).size());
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
    placeLine(list, state, y);
    // Consumed: the list's own pointer and selection tracking stay out of a drag.
    return 1;
}

}  // namespace ferry::detail
