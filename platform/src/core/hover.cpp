// The window system's tooltip: when the pointer rests on a window of a
// class registered with CLASSSTYLE_HOVERTIPS for SYS_TOOLTIPDELAY ms, the
// window is asked with MSG_QUERYTOOLTIP, and an answer shows one tooltip
// window beside the rectangle it names. The tooltip goes when the pointer
// leaves that rectangle, on any button, key or wheel, when the window
// scrolls or changes, hides or goes. Nothing waits while the pointer rests
// anywhere else: the timer runs only for windows that want tooltips.
#include <algorithm>

#include "core/state.h"

namespace vireo::detail {

Window g_tooltipOwner;

namespace {

bool insideArea(const Rect& r, Point p) { return p.x >= r.left && p.x < r.right && p.y >= r.bottom && p.y < r.top; }

bool buttonHeld() {
    const DesktopState& s = state();
    return s.buttons[1].down || s.buttons[2].down || s.buttons[3].down || lookup(s.capture) != nullptr;
}

// The tooltip window, made hidden at the bottom of the desktop's windows the
// first time a tooltip may be wanted.
Window tooltipWindow() {
    HoverState& h = state().hover;
    if (lookup(h.tip)) return h.tip;
    h.tip = createWindow(WINDOW_DESKTOP, CLASS_TOOLTIP, "", 0, 0, 0, 0, 0, WINDOW_NULL, WINDOW_BOTTOM, 0, nullptr,
                         nullptr);
    return h.tip;
}

void hideTooltip() {
    const bool shown = static_cast<bool>(g_tooltipOwner);
    g_tooltipOwner = Window{};
    if (shown && lookup(state().hover.tip)) sendMessage(state().hover.tip, TOOLTIP_HIDE, 0, 0);
}

void stopWaiting() {
    HoverState& h = state().hover;
    if (h.watched && lookup(h.tip)) stopTimer(h.tip, kHoverTimer);
    h.watched = Window{};
}

void cancel() {
    stopWaiting();
    hideTooltip();
}

bool wantsTooltips(const WindowRec* w) {
    return w && w != state().desktop && (w->cls->style & CLASSSTYLE_HOVERTIPS) && enabledChain(w);
}

void pointerMoved(Point p) {
    if (buttonHeld()) {
        cancel();
        return;
    }
    HoverState& h = state().hover;
    WindowRec* under = windowAtDesktopPoint(p);
    if (g_tooltipOwner) {
        // Moving on what the tooltip explains keeps it.
        if (under && under->handle == g_tooltipOwner && insideArea(h.area, p)) return;
        hideTooltip();
    }
    if (!wantsTooltips(under)) {
        stopWaiting();
        return;
    }
    const Window watched = under->handle;
    const Window tip = tooltipWindow();
    if (!tip || !lookup(watched)) return;
    h.watched = watched;
    h.at = p;
    startTimer(tip, kHoverTimer, static_cast<std::uint32_t>(std::max(1, querySysValue(SYS_TOOLTIPDELAY))));
}

// True when `w` is `ancestor` or lies inside it.
bool within(const WindowRec* w, const WindowRec* ancestor) {
    for (; w; w = w->parent)
        if (w == ancestor) return true;
    return false;
}

}  // namespace

bool isTooltipWindow(const WindowRec* w) { return w && w->cls && w->cls->name == CLASS_TOOLTIP; }

void hoverInput(const InputEvent& e) {
    switch (e.kind) {
    case InputEvent::Kind::PointerMove: pointerMoved(Point{e.x, e.y}); break;
    case InputEvent::Kind::ButtonDown:
    case InputEvent::Kind::Wheel:
    case InputEvent::Kind::KeyDown:
    case InputEvent::Kind::Text:
    case InputEvent::Kind::Close:
    case InputEvent::Kind::Resize: cancel(); break;
    default: break;
    }
}

void hoverWindowGone(const WindowRec* w) {
    HoverState& h = state().hover;
    if (w->handle == h.tip) {
        h = HoverState{};
        g_tooltipOwner = Window{};
        return;
    }
    if (w->handle == h.watched) stopWaiting();
    if (w->handle == g_tooltipOwner) hideTooltip();
}

void hoverWindowHidden(const WindowRec* w) {
    HoverState& h = state().hover;
    if (w->handle == h.tip) {
        g_tooltipOwner = Window{};
        return;
    }
    if (WindowRec* watched = lookup(h.watched); watched && within(watched, w)) stopWaiting();
    if (WindowRec* owner = lookup(g_tooltipOwner); owner && within(owner, w)) hideTooltip();
}

void hoverTimerFired() {
    DesktopState& s = state();
    HoverState& h = s.hover;
    const Window watched = h.watched;
    stopWaiting();
    WindowRec* w = lookup(watched);
    if (!w || s.pointer.x != h.at.x || s.pointer.y != h.at.y || buttonHeld() || windowAtDesktopPoint(h.at) != w)
        return;
    const Point origin = originOnDesktop(w);
    TooltipInfo info;
    const MResult wanted = sendMessage(watched, MSG_QUERYTOOLTIP,
                                       makeParam(h.at.x - origin.x, h.at.y - origin.y), paramFromPtr(&info));
    w = lookup(watched);
    WindowRec* tip = lookup(h.tip);
    if (!wanted || info.text.empty() || !w || !tip) return;
    const Point now = originOnDesktop(w);
    const Rect area{info.rect.left + now.x, info.rect.bottom + now.y, info.rect.right + now.x, info.rect.top + now.y};
    if (!insideArea(area, s.pointer)) return;  // an answer for somewhere else than where the pointer rests
    tip->owner = watched;  // the tooltip writes in the font of what it explains
    setWindowText(h.tip, info.text.c_str());
    g_tooltipOwner = watched;
    h.area = area;
    sendMessage(h.tip, TOOLTIP_SHOWAT, paramFromPtr(&area), 0);
}

void hideHoverTooltip() { hideTooltip(); }

}  // namespace vireo::detail
