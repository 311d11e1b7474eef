// The mouse capture: which window takes every mouse message, whether it
// takes the keyboard too, and telling the window that held it when it goes
// (MSG_CAPTURELOST), so a gesture it was following (a pressed button, a
// selection, a drag) ends there and then instead of living on unseen.
#include "core/state.h"

namespace vireo::detail {

void moveCapture(Window to) {
    DesktopState& s = state();
    const Window from = lookup(s.capture) ? s.capture : Window{};
    if (from == to && to) return;
    s.capture = to;
    s.captureKeys = false;
    // A window on its way out is not told: its gestures end with it.
    WindowRec* old = lookup(from);
    if (!old || old->destroying) return;
    callProc(old, MSG_CAPTURELOST, paramFromWindow(to), 0);
}

void releaseCaptureWithin(WindowRec* w) {
    for (WindowRec* c = lookup(state().capture); c; c = c->parent)
        if (c == w) {
            moveCapture(Window{});
            return;
        }
}

}  // namespace vireo::detail

namespace vireo {

using namespace detail;

bool setCapture(Window window) {
    DesktopState& s = state();
    if (!s.initialized) return false;
    if (window && !lookup(window)) return false;
    moveCapture(window);
    return true;
}

Window queryCapture() {
    DesktopState& s = state();
    return lookup(s.capture) ? s.capture : Window{};
}

bool captureKeyboard(Window window) {
    DesktopState& s = state();
    if (!window || !lookup(window) || s.capture != window) return false;
    s.captureKeys = true;
    return true;
}

}  // namespace vireo
