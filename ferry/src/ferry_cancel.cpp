// What ends a drag without a drop: Esc, a press of another mouse button,
// and whatever takes the mouse from the dragging list (a menu, a dialog,
// another window's capture, the list hidden or disabled). Nothing is
// dropped and the owners hear nothing; the capture, the scroll timer and
// the drag pointer go.
#include "ferry_internal.h"

using namespace vireo;

namespace {

constexpr int kKeyF4 = KEY_F1 + 3;

bool isPress(Message message) { return message != MSG_BUTTON1UP && message != MSG_BUTTON3UP; }

}  // namespace

namespace ferry::detail {

bool isOtherButton(Message message) {
    switch (message) {
    case MSG_BUTTON1DOWN:
    case MSG_BUTTON1UP:
    case MSG_BUTTON1DBLCLK:
    case MSG_BUTTON3DOWN:
    case MSG_BUTTON3UP:
    case MSG_BUTTON3DBLCLK:
        return true;
    default:
        return false;
    }
}

void cancelDrag(Window list, FerryState* state) {
    if (state->dragging) endTracking(list, state);
}

MResult otherButton(Window list, FerryState* state, Message message) {
    // The list's own handling stays out: a click would select under the
    // drag, and its release take the capture away.
    if (isPress(message)) cancelDrag(list, state);
    return 1;
}

MResult dragKey(Window list, FerryState* state, MParam param1, MParam param2) {
    std::uint16_t flags = loUShort(param1);
    int key = (flags & CHAR_VIRTUALKEY) ? hiUShort(param2) : 0;
    if (flags & CHAR_KEYUP) return 1;
    if (key == KEY_ESC || (key == kKeyF4 && (flags & CHAR_ALT))) {
        // Alt+F4 too ends the drag only: the window closes with the next one.
        cancelDrag(list, state);
        return 1;
    }
    if (key == KEY_SPACE && (flags & CHAR_ALT)) {
        // The system menu would take the mouse anyway: the drag ends, the
        // menu opens.
        cancelDrag(list, state);
        if (!isWindow(list)) return 1;
        return state->previousProc(list, MSG_CHAR, param1, param2);
    }
    // Every other key is the drag's and does nothing: none moves the
    // cursor or the selection under it.
    return 1;
}

}  // namespace ferry::detail
