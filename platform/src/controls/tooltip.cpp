// The tooltip (CLASS_TOOLTIP): one line of text in a small bordered box,
// placed beside what it explains, in the tooltip system colours and the
// font of its owner. The pointer passes through it and it never takes the
// focus. The window system's own tooltip (core/hover.cpp) also keeps its
// hover timer here.
#include <algorithm>
#include <string>

#include "controls/controls_internal.h"

namespace vireo::detail {
namespace {

constexpr std::int32_t kPadX = 4;  // room left and right of the text, inside the border
constexpr std::int32_t kPadY = 2;  // room above and below it

// The tooltip's own colour when a presentation parameter of its own sets it,
// else the system colour: its owner's colours (a list's) are not its own.
Color ownColor(PresSpace ps, Window tip, std::uint32_t type, int sysColor) {
    return presColor(ps, tip, type, sysColor, QPF_NOINHERIT);
}

void paintTooltip(Window tip) {
    PresSpace ps = beginPaint(tip, nullptr);
    if (!ps) return;
    applyPresFont(ps, tip);
    WindowPos pos;
    queryWindowPos(tip, &pos);
    const Color back = ownColor(ps, tip, PRES_BACKGROUNDCOLOR, SYSCOLOR_TOOLTIP);
    const Color text = ownColor(ps, tip, PRES_FOREGROUNDCOLOR, SYSCOLOR_TOOLTIPTEXT);
    drawBorder(ps, Rect{0, 0, pos.cx, pos.cy}, 1, 1, text, back, BORDER_INTERIOR);
    const std::string shown = windowText(tip);
    Rect textRect{1 + kPadX, 1, pos.cx - 1, pos.cy - 1};
    drawText(ps, static_cast<std::int32_t>(shown.size()), shown.c_str(), &textRect, text, back,
             TEXT_LEFT | TEXT_VCENTER);
    endPaint(ps);
}

// The size that holds the text in the tooltip's font.
Point sizeForText(Window tip) {
    PresSpace ps = getPS(tip);
    applyPresFont(ps, tip);
    const std::string text = windowText(tip);
    const Point size{textWidth(ps, text.c_str(), static_cast<std::int32_t>(text.size())) + 2 * kPadX + 2,
                     textHeight(ps) + 2 * kPadY + 2};
    releasePS(ps);
    return size;
}

MResult showAt(Window tip, const Rect* beside) {
    if (!beside) return 0;
    const Point size = sizeForText(tip);
    const std::int32_t width = std::min(size.x, querySysValue(SYS_CXSCREEN));
    const std::int32_t screenHeight = querySysValue(SYS_CYSCREEN);
    std::int32_t y = beside->bottom - size.y;
    if (y < 0) y = beside->top;  // no room below: above it
    y = std::clamp(y, 0, std::max(0, screenHeight - size.y));
    const std::int32_t x = std::clamp(beside->left, 0, std::max(0, querySysValue(SYS_CXSCREEN) - width));
    setWindowPos(tip, WINDOW_TOP, x, y, width, size.y, POS_MOVE | POS_SIZE | POS_ZORDER | POS_SHOW);
    return 1;
}

MResult describeTooltip(Window tip, AccessNode* node) {
    if (node->item != ACCESS_SELF) return 0;
    node->role = ROLE_TOOLTIP;
    node->name = windowText(tip);
    return 1;
}

MResult tooltipProc(Window tip, Message message, MParam param1, MParam param2) {
    switch (message) {
    case MSG_PAINT:
        paintTooltip(tip);
        return 0;
    case TOOLTIP_SHOWAT:
        return showAt(tip, ptrFromParam<const Rect>(param1));
    case TOOLTIP_HIDE:
        setWindowPos(tip, WINDOW_BOTTOM, 0, 0, 0, 0, POS_HIDE | POS_ZORDER);
        return 1;
    case MSG_TIMER:
        if (param1 == kHoverTimer) hoverTimerFired();
        return 0;
    case MSG_SETWINDOWTEXT: {
        const MResult r = defaultWindowProc(tip, message, param1, param2);
        invalidateRect(tip, nullptr, false);
        return r;
    }
    case MSG_PRESPARAMCHANGED:
        invalidateRect(tip, nullptr, false);
        return 0;
    case MSG_QUERYACCESS:
        return describeTooltip(tip, ptrFromParam<AccessNode>(param1));
    default:
        return defaultWindowProc(tip, message, param1, param2);
    }
}

}  // namespace

void registerTooltipClass(AppHandle app) { registerClass(app, CLASS_TOOLTIP, tooltipProc, 0, 8); }

}  // namespace vireo::detail
