// Attaching the extension to a list, its window procedure, the context-menu
// hand-over and the clean-up when the list is destroyed.
#include <cstdlib>
#include <cstring>

#include "ferry_internal.h"

using namespace vireo;
using namespace ferry::detail;

namespace ferry::detail {

MResult notifyOwner(Window list, std::uint16_t code, MParam param2) {
    Window owner = queryWindow(list, REL_OWNER);
    return sendMessage(owner, MSG_CONTROL, makeParam(queryWindowUShort(list, WORD_ID), code), param2);
}

void selectOnly(Window list, std::int16_t index) {
    sendMessage(list, LIST_SELECTITEM, lowParam(LIST_NONE), 0);
    if (!isWindow(list)) return;
    sendMessage(list, LIST_SELECTITEM, lowParam(index), 1);
}

void refusedTone() { beep(FERRY_REFUSED_HZ, FERRY_TONE_MS); }

bool isClass(Window window, const char* className) {
    char name[10] = {};
    if (queryClassName(window, sizeof name, name) <= 0) return false;
    return std::strcmp(name, className) == 0;
}

void endTracking(Window list, FerryState* state) {
    state->dragging = 0;
    state->byKeyboard = 0;
    state->carrying = 0;
    eraseLine(state);
    if (queryCapture() == list) setCapture(Window{});
    stopTimer(list, FERRYTIMER_SCROLL);
    // The pointer changes with the drag's end, not with the next movement.
    hidePointer(state);
}

}  // namespace ferry::detail

namespace {

// The owner is told which item the pointer is over; its answer is the
// result. A menu asked for during a drag (Shift+F10, the menu key) ends it.
MResult contextMenu(Window list, FerryState* state, std::int16_t y) {
    cancelDrag(list, state);
    std::int16_t count = ask16(list, LIST_QUERYITEMCOUNT);
    if (!isWindow(list)) return 0;
    std::int16_t index = FerryLocateListboxItem(list, list, y, FERRYFIND_ITEM);
    if (!isWindow(list)) return 0;
    if (count <= 0 || index < 0 || index >= count) index = LIST_NONE;
    return notifyOwner(list, FERRYN_CONTEXTMENU, lowParam(index));
}

// The list goes: its capture, timer and pointers go with it (a shown drag
// pointer gives way to the arrow), then the list procedure hears
// MSG_DESTROY. The record itself is released by the window system once no
// procedure runs any more, so a drop still on the stack may read it.
MResult destroyList(Window list, FerryState* state, MParam param1, MParam param2) {
    if (state->dragging) endTracking(list, state);
    destroyPointers(state);
    WindowProc previous = state->previousProc;
    setWindowPtr(list, WORD_USER, nullptr);
    return previous ? previous(list, MSG_DESTROY, param1, param2) : 0;
}

void releaseState(void* record) { std::free(record); }

}  // namespace

bool FerryInitialize(Window list, Module resourceModule) {
    if (!isWindow(list)) return false;
    registerPointerImages();
    auto* state = static_cast<FerryState*>(std::calloc(1, sizeof(FerryState)));
    if (!state) return false;
    state->savedUserPtr = queryWindowPtr(list, WORD_USER);
    state->target = list;
    state->dropMode = FERRYMODE_MOVE;
    state->resourceModule = resourceModule;
    setWindowPtr(list, WORD_USER, state);
    state->previousProc = subclassWindow(list, FerrySubclassListboxProc);
    if (state->previousProc == FerrySubclassListboxProc) {
        // Attached already (the procedure stays ours): a second layer would
        // hand every message to itself for ever. The first one stays.
        state->previousProc = nullptr;
    } else if (state->previousProc && !releaseWithWindow(list, state, releaseState)) {
        subclassWindow(list, state->previousProc);
        state->previousProc = nullptr;
    }
    if (!state->previousProc) {
        setWindowPtr(list, WORD_USER, state->savedUserPtr);
        std::free(state);
        return false;
    }
    return true;
}

MResult FerrySubclassListboxProc(Window list, Message message, MParam param1, MParam param2) {
    FerryState* state = stateOf(list);
    if (!state) return defaultWindowProc(list, message, param1, param2);
    switch (message) {
    case MSG_BEGINDRAG:
        return beginDrag(list, state, hiShort(param1));
    case MSG_MOUSEMOVE:
        // The keys place a keyboard drag; the mouse leaves it where they put it.
        if (state->dragging && state->byKeyboard) return 1;
        if (state->dragging) return trackPointer(list, state, loShort(param1), hiShort(param1));
        break;
    case MSG_TIMER:
        if (state->dragging && param1 == FERRYTIMER_SCROLL) return scrollTick(list, state);
        break;
    case MSG_ENDDRAG:
        if (state->dragging) return drop(list, state, loShort(param1), hiShort(param1));
        // No drag of ours: the list may use the gesture, the answer stays 0.
        state->previousProc(list, message, param1, param2);
        return 0;
    case MSG_CONTEXTMENU:
        return contextMenu(list, state, hiShort(param1));
    case MSG_CHAR:
        if (state->dragging && state->byKeyboard) return keyboardKey(list, state, param1, param2);
        if (state->dragging) return dragKey(list, state, param1, param2);
        if ((state->options & FERRYOPT_KEYBOARD) && isPickUpKey(param1, param2)) return pickUp(list, state);
        break;
    case MSG_FOCUSCHANGE:
        // The keys that drive a drag go elsewhere: it ends with nothing
        // dropped. A multi-column control hears it from its column.
        if (state->dragging && state->byKeyboard && loUShort(param2) == 0) {
            cancelDrag(list, state);
            if (!isWindow(list)) return 0;
        }
        break;
    case MSG_CONTROL:
        if (state->dragging && state->byKeyboard && hiUShort(param1) == LISTN_KILLFOCUS) {
            cancelDrag(list, state);
            if (!isWindow(list)) return 0;
        }
        break;
    case MSG_CAPTURELOST:
        // Whatever took the mouse (a menu, a dialog, the list hidden or
        // disabled) ends the drag; the list hears of it too.
        cancelDrag(list, state);
        if (!isWindow(list)) return 0;
        break;
    case MSG_DESTROY:
        return destroyList(list, state, param1, param2);
    default:
        if (state->dragging && isOtherButton(message)) return otherButton(list, state, message);
        break;
    }
    return state->previousProc(list, message, param1, param2);
}
