// The frame's decorations: where the border, title bar and its buttons lie,
// which part a point hits, and how they are painted. The frame draws them
// itself, so they are no windows: they take no window ids and no tab stops.
#include <algorithm>
#include <string>

#include "controls/controls_internal.h"

namespace vireo::detail {
namespace {

// A zero or negative system value also yields the fallback, so with the positive fallbacks used
// here no border or title height becomes zero.
std::int32_t sysValue(int id, std::int32_t fallback) {
    const std::int32_t v = querySysValue(id);
    return v > 0 ? v : fallback;
}

bool empty(const Rect& r) { return r.right <= r.left || r.top <= r.bottom; }
// Left and bottom edges belong to the rectangle, right and top do not, so rectangles that share an
// edge never both claim a point. An empty rectangle contains no point and cannot be hit.
bool contains(const Rect& r, Point p) { return p.x >= r.left && p.x < r.right && p.y >= r.bottom && p.y < r.top; }

// The light row on top and the dark row at the bottom make the box look raised; swapping them
// makes it look sunk. Both lie inside the one-pixel frame, hence the second check for boxes too
// small to have an inside.
void paintButtonBox(PresSpace ps, const Rect& r, bool pressed) {
    if (empty(r)) return;
    drawBorder(ps, r, 1, 1, SYSCOLOR_WINDOWFRAME, SYSCOLOR_BUTTONMIDDLE, BORDER_INTERIOR);
    const Rect inner{r.left + 1, r.bottom + 1, r.right - 1, r.top - 1};
    if (empty(inner)) return;
    fillRect(ps, Rect{inner.left, inner.top - 1, inner.right, inner.top}, pressed ? SYSCOLOR_BUTTONDARK : SYSCOLOR_BUTTONLIGHT);
    fillRect(ps, Rect{inner.left, inner.bottom, inner.right, inner.bottom + 1}, pressed ? SYSCOLOR_BUTTONLIGHT : SYSCOLOR_BUTTONDARK);
}

// The system-menu button shows a short bar; the maximise button a window
// outline, the restore button two overlapping ones.
void paintSysButton(PresSpace ps, const Rect& r, bool pressed) {
    paintButtonBox(ps, r, pressed);
    const std::int32_t w = r.right - r.left, h = r.top - r.bottom;
    const std::int32_t mid = r.bottom + h / 2;
    // The bar is two pixels high and about half the button wide: 20 by 20 pixels give x from 5 to
    // 15 and y from 9 to 11.
    fillRect(ps, Rect{r.left + w / 4, mid - 1, r.right - w / 4, mid + 1}, SYSCOLOR_WINDOWTEXT);
}

void paintMaxButton(PresSpace ps, const Rect& r, bool pressed, bool maximized) {
    paintButtonBox(ps, r, pressed);
    const std::int32_t w = r.right - r.left, h = r.top - r.bottom;
    // The outline is inset by a quarter of the shorter side, but at least 3 pixels to stay clear
    // of the box's own edges. An empty r turns inside out under this inset, so the checks below
    // draw nothing for it.
    const std::int32_t m = std::max<std::int32_t>(3, std::min(w, h) / 4);
    if (!maximized) {
        const Rect box{r.left + m, r.bottom + m, r.right - m, r.top - m};
        if (!empty(box)) drawBorder(ps, box, 1, 2, SYSCOLOR_WINDOWTEXT, SYSCOLOR_BUTTONMIDDLE, BORDER_DEFAULT);
        return;
    }
    // In a 20 by 20 button m is 5: the back outline spans 7 to 15 both ways, the front one 5 to
    // 13. The front must come second, as its filled interior hides the part of the back one behind
    // it.
    const Rect back{r.left + m + 2, r.bottom + m + 2, r.right - m, r.top - m};
    const Rect front{r.left + m, r.bottom + m, r.right - m - 2, r.top - m - 2};
    if (!empty(back)) drawBorder(ps, back, 1, 1, SYSCOLOR_WINDOWTEXT, SYSCOLOR_BUTTONMIDDLE, BORDER_DEFAULT);
    if (!empty(front)) drawBorder(ps, front, 1, 1, SYSCOLOR_WINDOWTEXT, SYSCOLOR_BUTTONMIDDLE, BORDER_INTERIOR);
}

}  // namespace

// Works in window coordinates with the origin at the bottom left, afresh from the current size on
// each call. Hit testing and painting both use it, so a change here moves what is drawn and what
// reacts together. A sizing border wins when both border flags are set.
FrameLayout frameLayout(Window frame, const FrameData& data) {
    FrameLayout layout;
    WindowPos pos;
    queryWindowPos(frame, &pos);
    if (data.flags & FRAME_SIZEBORDER) {
        layout.borderX = sysValue(SYS_CXSIZEBORDER, 4);
        layout.borderY = sysValue(SYS_CYSIZEBORDER, 4);
    } else if (data.flags & FRAME_DLGBORDER) {
        layout.borderX = sysValue(SYS_CXDLGFRAME, 3);
        layout.borderY = sysValue(SYS_CYDLGFRAME, 3);
    } else {
        layout.borderX = sysValue(SYS_CXBORDER, 1);
        layout.borderY = sysValue(SYS_CYBORDER, 1);
    }
    // Any one of the three flags is enough to reserve the whole title strip, since the buttons are
    // placed inside it.
    if (!(data.flags & (FRAME_TITLEBAR | FRAME_SYSMENU | FRAME_MAXBUTTON))) return layout;
    const std::int32_t t = sysValue(SYS_CYTITLEBAR, 20);
    // A 300 by 200 frame with borders of 4 and a title height of 20 gets a title from (4, 176) to
    // (296, 196). The system-menu button is then the square from x 4 to 24, and a maximise button
    // 20 wide runs from 276 to 296.
    layout.title = Rect{layout.borderX, pos.cy - layout.borderY - t, pos.cx - layout.borderX, pos.cy - layout.borderY};
    if (data.flags & FRAME_SYSMENU)
        layout.sysButton = Rect{layout.title.left, layout.title.bottom, layout.title.left + t, layout.title.top};
    if (data.flags & FRAME_MAXBUTTON) {
        const std::int32_t w = sysValue(SYS_CXMINMAXBUTTON, t);
        layout.maxButton = Rect{layout.title.right - w, layout.title.bottom, layout.title.right, layout.title.top};
    }
    return layout;
}

// The edges pointer may be null. Otherwise it is cleared first and gets TRACK_ bits only with a
// Border result, which needs a sizing border on a frame that is not maximised.
FramePart frameHitTest(Window frame, const FrameData& data, Point pos, std::uint32_t* edges) {
    const FrameLayout layout = frameLayout(frame, data);
    WindowPos wp;
    queryWindowPos(frame, &wp);
    if (edges) *edges = 0;
    const bool inBorder = pos.x < layout.borderX || pos.x >= wp.cx - layout.borderX || pos.y < layout.borderY ||
                          pos.y >= wp.cy - layout.borderY;
    if (inBorder && (data.flags & FRAME_SIZEBORDER) && !data.maximized) {
        // Corners reach a title-bar height along each edge, so they are easy to grab.
        const std::int32_t corner = sysValue(SYS_CYTITLEBAR, 20);
        std::uint32_t e = 0;
        // The horizontal and vertical tests are independent, so a corner sets two bits. In a 300
        // by 200 frame with borders of 4 and a corner of 20, (2, 10) gives left and bottom, (2,
        // 100) only left and (100, 2) only bottom.
        if (pos.x < layout.borderX + corner) e |= TRACK_LEFT;
        if (pos.x >= wp.cx - layout.borderX - corner) e |= TRACK_RIGHT;
        if (pos.y < layout.borderY + corner) e |= TRACK_BOTTOM;
        if (pos.y >= wp.cy - layout.borderY - corner) e |= TRACK_TOP;
        // Along an edge's middle only that edge moves.
        if (pos.x < layout.borderX || pos.x >= wp.cx - layout.borderX) {
            if (!(e & (TRACK_BOTTOM | TRACK_TOP))) e &= TRACK_LEFT | TRACK_RIGHT;
        } else if (!(e & (TRACK_LEFT | TRACK_RIGHT))) {
            e &= TRACK_BOTTOM | TRACK_TOP;
        }
        if (edges) *edges = e;
        return FramePart::Border;
    }
    if (inBorder) return FramePart::Client;  // a fixed border does nothing
    // The buttons lie inside the title rectangle, so they must be tested before it or it would
    // take their hits.
    if (contains(layout.sysButton, pos)) return FramePart::SysMenuButton;
    if (contains(layout.maxButton, pos)) return FramePart::MaxButton;
    if (contains(layout.title, pos)) return FramePart::TitleBar;
    return FramePart::Client;
}

// Paints from back to front: background, border, title strip, text and then the buttons, each over
// what came before.
void paintFrame(Window frame, const FrameData& data) {
    PresSpace ps = beginPaint(frame, nullptr);
    if (!ps) return;
    WindowPos pos;
    queryWindowPos(frame, &pos);
    const FrameLayout layout = frameLayout(frame, data);
    const Rect all{0, 0, pos.cx, pos.cy};
    const Color background = presColor(ps, frame, PRES_BACKGROUNDCOLOR, SYSCOLOR_DIALOGBACKGROUND);
    fillRect(ps, all, background);
    // Border: a dark outer line, then the band in the button colour.
    drawBorder(ps, all, layout.borderX, layout.borderY, SYSCOLOR_BUTTONMIDDLE, background, BORDER_DEFAULT);
    // Both borders start at the window's edge, so this line has to follow the band, which would
    // otherwise cover it.
    drawBorder(ps, all, 1, 1, SYSCOLOR_WINDOWFRAME, background, BORDER_DEFAULT);

    if (!empty(layout.title)) {
        const bool active = queryActiveWindow() == frame;
        fillRect(ps, layout.title, active ? SYSCOLOR_ACTIVETITLE : SYSCOLOR_INACTIVETITLE);
        // One extra character leaves room for the terminating null, which drawText relies on when
        // given a length of -1.
        std::string title(static_cast<std::size_t>(queryWindowTextLength(frame)) + 1, '\0');
        queryWindowText(frame, static_cast<std::int32_t>(title.size()), title.data());
        Rect textRect = layout.title;
        // The text is centred in the space the buttons leave, with a gap of 2 pixels, not in the
        // whole bar. With a title from 4 to 296 and two buttons 20 wide, it gets 26 to 274.
        if (!empty(layout.sysButton)) textRect.left = layout.sysButton.right + 2;
        if (!empty(layout.maxButton)) textRect.right = layout.maxButton.left - 2;
        if (!empty(textRect))
            drawText(ps, -1, title.c_str(), &textRect, active ? SYSCOLOR_ACTIVETITLETEXT : SYSCOLOR_INACTIVETITLETEXT,
                     active ? SYSCOLOR_ACTIVETITLE : SYSCOLOR_INACTIVETITLE, TEXT_CENTER | TEXT_VCENTER);
        // A button looks pressed only while the drag belongs to it and buttonDown is set, so it
        // can look released with the drag still going on. As drag holds one value, the two are
        // never both down.
        const bool sysDown = data.drag == FrameDrag::SysButton && data.buttonDown;
        const bool maxDown = data.drag == FrameDrag::MaxButton && data.buttonDown;
        paintSysButton(ps, layout.sysButton, sysDown);
        paintMaxButton(ps, layout.maxButton, maxDown, data.maximized);
    }
    endPaint(ps);
}

}  // namespace vireo::detail
