// The predefined scroll bar: two arrow buttons, a track and a thumb whose
// size shows the visible part of the range. It tells its owner what the user
// does with MSG_VSCROLL or MSG_HSCROLL (p1 low: its id; p2 low: position,
// high: SB_ command); the owner moves it with SCROLL_SETPOS. Arrow and page
// presses repeat after SYS_FIRSTSCROLLRATE every SYS_SCROLLRATE ms.
#include <algorithm>
#include <new>
#include <string>

#include "internal.h"
#include "scrollbar.h"
#include "scrollbar_parts.h"

namespace vireo::detail::scrollbar {

int shownPos(const ScrollBar& sb) { return sb.pressed == Part::Thumb ? sb.trackPos : sb.pos; }

Geometry geometry(const ScrollBar& sb) {
    Geometry g;
    g.arrow = std::min(sb.thickness, sb.length / 2);
    g.trackStart = g.arrow;
    g.trackLength = std::max(0, sb.length - 2 * g.arrow);
    int range = sb.last - sb.first;
    if (range <= 0 || g.trackLength < 4) return g;
    // Pixels and the visible count stay below 2^15, so that product fits 32
    // bits; a range may span 2^16 positions, so the last one is 64-bit.
    std::int32_t track = std::min(g.trackLength, 0x7FFF);
    std::int32_t minimum = std::min(track, std::max<std::int32_t>(6, sb.thickness / 2));
    std::int32_t proportional = sb.visible > 0 ? track * std::min(sb.visible, 0x7FFF) / (range + sb.visible) : minimum;
    g.thumbLength = std::clamp(proportional, minimum, track);
    std::int32_t travel = track - g.thumbLength;
    g.thumbStart = g.trackStart + static_cast<std::int32_t>(static_cast<std::int64_t>(travel) * (shownPos(sb) - sb.first) / range);
    return g;
}

// A rectangle along the bar, from `start` pixels for `len` pixels.
Rect along(const ScrollBar& sb, std::int32_t start, std::int32_t len) {
    if (sb.vertical) return Rect{0, sb.length - start - len, sb.thickness, sb.length - start};
    return Rect{start, 0, start + len, sb.thickness};
}

namespace {

constexpr int kRecordSlot = 4;           // window data slot of the record; slot 0 is WORD_USER
constexpr std::uint32_t kRepeatTimer = 1; // auto-repeat of arrow and page presses

ScrollBar* fromWindow(Window window) { return static_cast<ScrollBar*>(queryWindowPtr(window, kRecordSlot)); }

// Distance of a window point from the bar's start (top or left edge).
std::int32_t axisOf(const ScrollBar& sb, MParam p1) {
    return sb.vertical ? sb.length - 1 - hiShort(p1) : loShort(p1);
}

Part hit(const ScrollBar& sb, std::int32_t a) {
    Geometry g = geometry(sb);
    if (a < 0 || a >= sb.length) return Part::None;
    if (a < g.arrow) return Part::LineUp;
    if (a >= sb.length - g.arrow) return Part::LineDown;
    if (g.thumbLength == 0) return Part::None;
    if (a < g.thumbStart) return Part::PageUp;
    if (a >= g.thumbStart + g.thumbLength) return Part::PageDown;
    return Part::Thumb;
}

void notifyOwner(ScrollBar& sb, std::uint16_t command, int position) {
    Window owner = queryWindow(sb.window, REL_OWNER);
    sendMessage(owner, sb.vertical ? MSG_VSCROLL : MSG_HSCROLL, queryWindowUShort(sb.window, WORD_ID),
                makeParam(static_cast<std::uint16_t>(position), command));
}

void sendPart(ScrollBar& sb, Part part) {
    switch (part) {
    case Part::LineUp: notifyOwner(sb, SB_LINEUP, sb.pos); break;
    case Part::LineDown: notifyOwner(sb, SB_LINEDOWN, sb.pos); break;
    case Part::PageUp: notifyOwner(sb, SB_PAGEUP, sb.pos); break;
    case Part::PageDown: notifyOwner(sb, SB_PAGEDOWN, sb.pos); break;
    default: break;
    }
}

// Repaints when the thumb's place or size differs from what was shown.
void changed(ScrollBar& sb) {
    Geometry after = geometry(sb);
    if (after.thumbStart != sb.shownStart || after.thumbLength != sb.shownLength) {
        sb.shownStart = after.thumbStart;
        sb.shownLength = after.thumbLength;
        invalidateRect(sb.window, nullptr, false);
    }
}

// --- input ---

MResult onButton1Down(ScrollBar& sb, MParam p1) {
    sb.lastAxis = axisOf(sb, p1);
    Part part = hit(sb, sb.lastAxis);
    if (part == Part::None) return 1;
    setCapture(sb.window);
    sb.pressed = part;
    if (part == Part::Thumb) {
        sb.grab = sb.lastAxis - geometry(sb).thumbStart;
        sb.trackPos = sb.pos;
    } else {
        sendPart(sb, part);
        if (!isWindow(sb.window)) return 1;
        startTimer(sb.window, kRepeatTimer, static_cast<std::uint32_t>(querySysValue(SYS_FIRSTSCROLLRATE)));
    }
    invalidateRect(sb.window, nullptr, false);
    return 1;
}

MResult onMouseMove(ScrollBar& sb, MParam p1, MParam p2) {
    if (sb.pressed == Part::None) return defaultWindowProc(sb.window, MSG_MOUSEMOVE, p1, p2);
    sb.lastAxis = axisOf(sb, p1);
    if (sb.pressed == Part::Thumb) {
        Geometry g = geometry(sb);
        std::int32_t travel = g.trackLength - g.thumbLength;
        int range = sb.last - sb.first;
        int position = sb.first;
        if (travel > 0) {
            std::int64_t offset = std::clamp<std::int64_t>(sb.lastAxis - sb.grab - g.trackStart, 0, travel);
            position = sb.first + static_cast<int>((offset * range + travel / 2) / travel);
        }
        if (position != sb.trackPos) {
            sb.trackPos = position;
            invalidateRect(sb.window, nullptr, false);
            notifyOwner(sb, SB_SLIDERTRACK, position);
        }
    }
    return defaultWindowProc(sb.window, MSG_MOUSEMOVE, p1, p2);
}

MResult onButton1Up(ScrollBar& sb) {
    if (sb.pressed == Part::None) return 1;
    Part part = sb.pressed;
    sb.pressed = Part::None;
    stopTimer(sb.window, kRepeatTimer);
    if (queryCapture() == sb.window) setCapture(WINDOW_NULL);
    invalidateRect(sb.window, nullptr, false);
    if (part == Part::Thumb) {
        sb.pos = std::clamp(sb.trackPos, sb.first, sb.last);
        notifyOwner(sb, SB_SLIDERPOSITION, sb.trackPos);
        if (!isWindow(sb.window)) return 1;
    }
    notifyOwner(sb, SB_ENDSCROLL, sb.pos);
    return 1;
}

MResult onTimer(ScrollBar& sb, MParam p1) {
    if (p1 != kRepeatTimer) return 0;
    if (sb.pressed == Part::None || sb.pressed == Part::Thumb) {
        stopTimer(sb.window, kRepeatTimer);
        return 0;
    }
    // Repeat while the pointer stays on the pressed part (a page press stops
    // once the thumb has reached the pointer).
    if (hit(sb, sb.lastAxis) == sb.pressed) {
        sendPart(sb, sb.pressed);
        if (!isWindow(sb.window)) return 0;
    }
    startTimer(sb.window, kRepeatTimer, static_cast<std::uint32_t>(querySysValue(SYS_SCROLLRATE)));
    return 0;
}

MResult setRange(ScrollBar& sb, MParam p1, MParam p2) {
    sb.first = loShort(p1);
    sb.last = std::max<int>(sb.first, hiShort(p1));
    sb.visible = std::max<int>(0, loShort(p2));
    sb.pos = std::clamp(sb.pos, sb.first, sb.last);
    changed(sb);
    return 1;
}

MResult setPos(ScrollBar& sb, MParam p1) {
    const int before = sb.pos;
    sb.pos = std::clamp<int>(loShort(p1), sb.first, sb.last);
    changed(sb);
    if (sb.pos != before) announce(sb.window, ACCEVENT_VALUECHANGE, ACCESS_SELF, ACCESS_SELF);
    return 1;
}

// The position in its range, as a number and as the value said.
MResult describeScrollBar(const ScrollBar& sb, AccessNode* node) {
    if (node->item != ACCESS_SELF) return 0;
    node->role = ROLE_SCROLLBAR;
    node->rangeMin = sb.first;
    node->rangeMax = sb.last;
    node->rangeNow = sb.pos;
    node->value = std::to_string(sb.pos);
    if (!sb.vertical) node->states |= ACCSTATE_HORIZONTAL;
    return 1;
}

void resize(ScrollBar& sb, std::int32_t cx, std::int32_t cy) {
    sb.length = sb.vertical ? cy : cx;
    sb.thickness = sb.vertical ? cx : cy;
}

void releaseRecord(void* record) { delete static_cast<ScrollBar*>(record); }

MResult onCreate(Window window) {
    auto* sb = new (std::nothrow) ScrollBar;
    if (!sb) return 1;
    if (!releaseWithWindow(window, sb, releaseRecord)) {
        delete sb;
        return 1;
    }
    sb->window = window;
    sb->vertical = (queryWindowULong(window, WORD_STYLE) & SCROLLSTYLE_HORZ) == 0;
    WindowPos pos;
    queryWindowPos(window, &pos);
    resize(*sb, pos.cx, pos.cy);
    setWindowPtr(window, kRecordSlot, sb);
    return 0;
}

MResult dispatch(ScrollBar& sb, Message message, MParam p1, MParam p2) {
    switch (message) {
    case SCROLL_SETRANGE: return setRange(sb, p1, p2);
    case SCROLL_SETPOS: return setPos(sb, p1);
    case SCROLL_QUERYPOS: return static_cast<std::uint16_t>(sb.pos);
    case SCROLL_QUERYRANGE: return makeParam(sb.first, sb.last);
    case MSG_QUERYDLGCODE: return DLGC_SCROLLBAR;
    case MSG_QUERYACCESS: return describeScrollBar(sb, ptrFromParam<AccessNode>(p1));
    case MSG_PAINT: paint(sb); return 0;
    case MSG_SIZE:
        resize(sb, loUShort(p2), hiUShort(p2));
        sb.shownStart = sb.shownLength = -1;
        invalidateRect(sb.window, nullptr, false);
        return 0;
    case MSG_BUTTON1DOWN:
    case MSG_BUTTON1DBLCLK: return onButton1Down(sb, p1);
    case MSG_BUTTON1UP: return onButton1Up(sb);
    case MSG_CAPTURELOST: onButton1Up(sb); return 0;  // the press ends where it is
    case MSG_MOUSEMOVE: return onMouseMove(sb, p1, p2);
    case MSG_TIMER: return onTimer(sb, p1);
    case MSG_ENABLE: invalidateRect(sb.window, nullptr, false); return 0;
    case MSG_DESTROY:
        // The record goes with the window; later messages find no record.
        stopTimer(sb.window, kRepeatTimer);
        if (queryCapture() == sb.window) setCapture(WINDOW_NULL);
        setWindowPtr(sb.window, kRecordSlot, nullptr);
        return 0;
    default: return defaultWindowProc(sb.window, message, p1, p2);
    }
}

MResult scrollBarProc(Window window, Message message, MParam p1, MParam p2) {
    if (message == MSG_CREATE) return onCreate(window);
    ScrollBar* sb = fromWindow(window);
    if (!sb) return defaultWindowProc(window, message, p1, p2);
    return dispatch(*sb, message, p1, p2);
}

}  // namespace

}  // namespace vireo::detail::scrollbar

namespace vireo::detail {

void registerScrollBarClass(AppHandle app) { registerClass(app, CLASS_SCROLLBAR, scrollbar::scrollBarProc, 0, 8); }

}  // namespace vireo::detail
