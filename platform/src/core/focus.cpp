// Keyboard focus and the active top-level window.
#include "core/state.h"

namespace vireo::detail {

// Raises a top-level window and makes it active. Null, dead and child windows are ignored. A
// window that is already active is still raised, but gets no MSG_ACTIVATE.
void activate(WindowRec* topLevel) {
    DesktopState& s = state();
    if (!topLevel || topLevel->dead || topLevel->parent != s.desktop) return;
    ProcedureScope running;  // `topLevel` stays readable whatever the messages below do
    if (s.desktop->children.empty() || s.desktop->children.front() != topLevel) {
        relink(topLevel, WINDOW_TOP);
        invalidateWhole(topLevel);
    }
    if (s.active == topLevel->handle) return;
    Window old = s.active;
    // Set before either message goes out, so a handler that asks for the active window gets the
    // new one.
    s.active = topLevel->handle;
    // The window the user worked in no longer takes the pointer.
    if (WindowRec* o = lookup(old)) releaseCaptureWithin(o);
    if (WindowRec* o = lookup(old)) callProc(o, MSG_ACTIVATE, 0, paramFromWindow(topLevel->handle));
    // Looked up again by handle: the loser's handler may have destroyed the window being
    // activated.
    if (WindowRec* n = lookup(topLevel->handle)) callProc(n, MSG_ACTIVATE, 1, paramFromWindow(old));
}

WindowRec* topmostVisibleTopLevel(const WindowRec* except) {
    DesktopState& s = state();
    if (!s.desktop) return nullptr;
    // The desktop's children run from front to back, so the first match is the topmost.
    for (WindowRec* c : s.desktop->children)
        if (c != except && !c->dead && !c->destroying && (c->style & STYLE_VISIBLE) && !isTooltipWindow(c)) return c;
    return nullptr;
}

// Drops the references to a window that is going away. They are reset directly: neither it nor the
// next active window gets MSG_FOCUSCHANGE or MSG_ACTIVATE from here.
void forgetWindow(WindowRec* w) {
    DesktopState& s = state();
    hoverWindowGone(w);
    if (s.focus == w->handle) s.focus = Window{};
    if (s.capture == w->handle) {
        s.capture = Window{};
        s.captureKeys = false;
    }
    if (s.active == w->handle) {
        // The next visible top-level window becomes active.
        WindowRec* next = topmostVisibleTopLevel(w);
        s.active = next ? next->handle : Window{};
    }
    // With its press window cleared, a button still held queues no MSG_BEGINDRAG or
    // MSG_BEGINSELECT.
    for (auto& b : s.buttons)
        if (b.downWindow == w->handle) b.downWindow = Window{};
}

}  // namespace vireo::detail

namespace vireo {

using namespace detail;

// A null window takes the focus away; an unknown one, or one being destroyed, is refused.
bool setFocus(Window window) {
    DesktopState& s = state();
    if (!s.initialized) return false;
    WindowRec* target = nullptr;
    if (window) {
        target = lookup(window);
        if (!target || target->destroying) return false;
    }
    // A stale focus handle counts as no focus.
    Window old = lookup(s.focus) ? s.focus : Window{};
    if (old == window) return true;
    ProcedureScope running;  // the records below stay readable whatever the handlers do
    // Stored before the messages, so a nested setFocus from a handler shows up in the comparisons
    // below.
    s.focus = window;
    if (WindowRec* o = lookup(old)) {
        callProc(o, MSG_FOCUSCHANGE, paramFromWindow(window), makeParam(static_cast<std::uint16_t>(0), static_cast<std::uint16_t>(0)));
        if (s.focus != window) return true;  // the losing window moved the focus itself
    }
    if (WindowRec* n = lookup(window)) {
        // Activation sends messages too and can move the focus, hence the checks after it.
        if (WindowRec* top = topLevelOf(n)) activate(top);
        if (s.focus == window)
            callProc(n, MSG_FOCUSCHANGE, paramFromWindow(old), makeParam(static_cast<std::uint16_t>(1), static_cast<std::uint16_t>(0)));
        if (s.focus == window) announceFocus(window);
    } else if (!window) {
        forgetAnnouncedFocus();
    }
    return true;
}

Window queryFocus() {
    DesktopState& s = state();
    return lookup(s.focus) ? s.focus : Window{};
}

Window queryActiveWindow() {
    DesktopState& s = state();
    return lookup(s.active) ? s.active : Window{};
}

// Accepts a child window as well: its top-level window is the one activated.
bool setActiveWindow(Window window) {
    WindowRec* w = lookup(window);
    if (!w) return false;
    ProcedureScope running;  // the top-level record stays readable through MSG_ACTIVATE
    activate(topLevelOf(w));
    return true;
}

}  // namespace vireo
