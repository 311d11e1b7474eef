// The frame window of a dialog: moving by the title bar, sizing by the
// border, maximising to the parent (the desktop) and restoring, and the
// system menu. Every change goes through setWindowPos, so the dialog sees
// MSG_POSCHANGED (and MSG_SIZE when sizing).
#include <algorithm>
#include <cstring>
#include <iterator>

#include "controls/controls_internal.h"

namespace vireo::detail {
namespace {

// Smallest frame the user can size to: the title-bar buttons and a little.
Point minimumSize(Window frame, const FrameData& data) {
    const FrameLayout l = frameLayout(frame, data);
    // The title-bar height also stands for the width of a button. With a height of 20 and borders
    // of 4 the minimum is 8 + 80 = 88 wide and 8 + 20 + 8 = 36 high.
    const std::int32_t t = std::max<std::int32_t>(querySysValue(SYS_CYTITLEBAR), 10);
    return Point{2 * l.borderX + 4 * t, 2 * l.borderY + t + 8};
}

// The pointer position of the current message in the frame's parent.
Point pointerInParent(Window frame) {
    Point p;
    queryPointerPos(&p);
    // The parent stays put while the frame moves, so the difference of two readings is the real
    // pointer travel. In the frame's own coordinates each move would shift the origin being
    // measured against.
    mapWindowPoints(WINDOW_DESKTOP, queryWindow(frame, REL_PARENT), &p, 1);
    return p;
}

// Two adjoining edges make a corner: left with top, or right with bottom, gives the NWSE arrow,
// the other two corners NESW. Without a horizontal edge the answer is the vertical arrow, even for
// no edges at all, so callers test for that first.
int sizePointer(std::uint32_t edges) {
    const bool horizontal = edges & (TRACK_LEFT | TRACK_RIGHT), vertical = edges & (TRACK_TOP | TRACK_BOTTOM);
    if (horizontal && vertical) {
        const bool nwse = ((edges & TRACK_LEFT) && (edges & TRACK_TOP)) || ((edges & TRACK_RIGHT) && (edges & TRACK_BOTTOM));
        return nwse ? POINTER_SIZENWSE : POINTER_SIZENESW;
    }
    return horizontal ? POINTER_SIZEWE : POINTER_SIZENS;
}

// Records where the pointer and the frame were at the press; followPointer works out each later
// position from these two. The capture keeps mouse messages coming when the pointer leaves the
// frame, until buttonUp gives it back or captureLost reports it gone.
void startDrag(Window frame, FrameData& data, FrameDrag drag, std::uint32_t edges) {
    data.drag = drag;
    data.dragEdges = edges;
    data.dragStart = pointerInParent(frame);
    WindowPos pos;
    queryWindowPos(frame, &pos);
    data.dragRect = Rect{pos.x, pos.y, pos.x + pos.cx, pos.y + pos.cy};
    data.buttonDown = true;
    setCapture(frame);
    if (drag == FrameDrag::SysButton || drag == FrameDrag::MaxButton) invalidateRect(frame, nullptr, false);
}

void followPointer(Window frame, FrameData& data) {
    const Point p = pointerInParent(frame);
    const std::int32_t dx = p.x - data.dragStart.x, dy = p.y - data.dragStart.y;
    // Starts from the rectangle at the press, not the current one, so a limited step leaves no
    // error behind: after overshooting the minimum, the edge moves again only when the pointer is
    // back at it.
    Rect r = data.dragRect;
    if (data.drag == FrameDrag::Move) {
        setWindowPos(frame, WINDOW_NULL, r.left + dx, r.bottom + dy, 0, 0, POS_MOVE);
        return;
    }
    const Point min = minimumSize(frame, data);
    // Each dragged edge is held off the opposite one, which stays fixed. With left 100, right 300
    // and a minimum of 88, dx = 150 gives min(250, 212) = 212. y grows upwards, so bottom is
    // limited from above and top from below.
    if (data.dragEdges & TRACK_LEFT) r.left = std::min(r.left + dx, r.right - min.x);
    if (data.dragEdges & TRACK_RIGHT) r.right = std::max(r.right + dx, r.left + min.x);
    if (data.dragEdges & TRACK_BOTTOM) r.bottom = std::min(r.bottom + dy, r.top - min.y);
    if (data.dragEdges & TRACK_TOP) r.top = std::max(r.top + dy, r.bottom + min.y);
    WindowPos pos;
    queryWindowPos(frame, &pos);
    // While the pointer moves beyond the minimum size the rectangle stays the same, and the dialog
    // is spared position and size messages that change nothing.
    if (pos.x == r.left && pos.y == r.bottom && pos.cx == r.right - r.left && pos.cy == r.top - r.bottom) return;
    setWindowPos(frame, WINDOW_NULL, r.left, r.bottom, r.right - r.left, r.top - r.bottom, POS_MOVE | POS_SIZE);
}

// Left and bottom belong to the rectangle, right and top do not: with left 0 and right 10, x = 9
// is inside and x = 10 is outside.
bool insideRect(const Rect& r, Point p) { return p.x >= r.left && p.x < r.right && p.y >= r.bottom && p.y < r.top; }

MResult buttonDown(Window frame, FrameData& data, Point pos, bool doubleClick) {
    std::uint32_t edges = 0;
    switch (frameHitTest(frame, data, pos, &edges)) {
    case FramePart::TitleBar:
        // Without a maximise button a double click goes on below and starts a move like a single
        // press.
        if (doubleClick && (data.flags & FRAME_MAXBUTTON)) {
            frameMaximize(frame, !data.maximized);
            return 1;
        }
        // A maximised frame is not dragged; it leaves that state through frameMaximize, which puts
        // back the stored rectangle.
        if (!data.maximized) startDrag(frame, data, FrameDrag::Move, 0);
        return 1;
    case FramePart::Border:
        startDrag(frame, data, FrameDrag::Size, edges);
        return 1;
    case FramePart::SysMenuButton:
        frameShowSysMenu(frame, false);
        return 1;
    case FramePart::MaxButton:
        // The press only arms the button. buttonUp acts, and only if the pointer is still over it.
        startDrag(frame, data, FrameDrag::MaxButton, 0);
        return 1;
    case FramePart::Client:
        break;
    }
    return 1;
}

MResult buttonUp(Window frame, FrameData& data, Point pos) {
    const FrameDrag drag = data.drag;
    // Cleared before the capture is released, so a MSG_CAPTURELOST that follows from the release
    // finds no drag to end.
    data.drag = FrameDrag::None;
    data.buttonDown = false;
    if (drag == FrameDrag::None) return 1;
    if (queryCapture() == frame) setCapture(WINDOW_NULL);
    if (drag == FrameDrag::MaxButton) {
        invalidateRect(frame, nullptr, false);
        // The position of the release decides, so sliding off the button before letting go cancels
        // the click.
        if (insideRect(frameLayout(frame, data).maxButton, pos)) frameMaximize(frame, !data.maximized);
    }
    return 1;
}

// Another window took the pointer: a move or resize stops where it is, a
// pressed title-bar button springs back without acting.
MResult captureLost(Window frame, FrameData& data) {
    const FrameDrag drag = data.drag;
    data.drag = FrameDrag::None;
    data.buttonDown = false;
    if (drag == FrameDrag::SysButton || drag == FrameDrag::MaxButton) invalidateRect(frame, nullptr, false);
    return 0;
}

MResult mouseMove(Window frame, FrameData& data, Point pos) {
    if (data.drag == FrameDrag::Move || data.drag == FrameDrag::Size) {
        if (data.drag == FrameDrag::Size) setPointer(querySysPointer(sizePointer(data.dragEdges)));
        followPointer(frame, data);
        return data.drag == FrameDrag::Size ? 1 : 0;
    }
    if (data.drag == FrameDrag::MaxButton) {
        const bool down = insideRect(frameLayout(frame, data).maxButton, pos);
        // Repaints only when the pointer crosses the button's edge, not on each move within or
        // outside it.
        if (down != data.buttonDown) {
            data.buttonDown = down;
            invalidateRect(frame, nullptr, false);
        }
        return 0;
    }
    std::uint32_t edges = 0;
    // A border hit that names no edge is skipped, as sizePointer would show a vertical arrow for
    // it.
    if (frameHitTest(frame, data, pos, &edges) == FramePart::Border && edges) {
        setPointer(querySysPointer(sizePointer(edges)));
        return 1;
    }
    return 0;
}

// Tracks the frame's outline with the keyboard (system menu Move and Size).
void keyboardTrack(Window frame, FrameData& data, bool size) {
    if (data.maximized) return;
    WindowPos pos;
    queryWindowPos(frame, &pos);
    const Window parent = queryWindow(frame, REL_PARENT);
    WindowPos parentPos;
    queryWindowPos(parent, &parentPos);
    TrackInfo info;
    info.cxBorder = info.cyBorder = std::max<std::int32_t>(querySysValue(SYS_CXSIZEBORDER), 2);
    info.cxKeyboard = info.cyKeyboard = 8;
    // Tracking runs in the parent's coordinates, as the frame's position does. The boundary
    // therefore starts at 0,0 and takes only the parent's size.
    info.rclTrack = Rect{pos.x, pos.y, pos.x + pos.cx, pos.y + pos.cy};
    info.rclBoundary = Rect{0, 0, parentPos.cx, parentPos.cy};
    info.ptlMinTrackSize = minimumSize(frame, data);
    // Sizing moves the right and bottom edges together, so the top left corner stays where it is.
    info.fs = (size ? (TRACK_RIGHT | TRACK_BOTTOM) : TRACK_MOVE) | TRACK_SETPOINTERPOS;
    // The frame can be destroyed while trackRect runs, so it is checked before the result is
    // applied. A tracking that fails leaves the frame as it was.
    if (!trackRect(parent, PresSpace{}, &info) || !isWindow(frame)) return;
    const Rect& r = info.rclTrack;
    setWindowPos(frame, WINDOW_NULL, r.left, r.bottom, r.right - r.left, r.top - r.bottom,
                 size ? (POS_MOVE | POS_SIZE) : POS_MOVE);
}

}  // namespace

FrameData* frameData(Window frame) {
    char name[16] = {};
    // The class is checked first because the slot of another window class need not hold a
    // FrameData, and the cast could not tell.
    if (queryClassName(frame, sizeof name, name) <= 0 || std::strcmp(name, CLASS_FRAME) != 0) return nullptr;
    return static_cast<FrameData*>(queryWindowPtr(frame, kFrameDataSlot));
}

MResult frameMouse(Window frame, Message message, MParam param1, MParam param2) {
    FrameData* data = frameData(frame);
    if (!data) return defaultWindowProc(frame, message, param1, param2);
    const Point pos{loShort(param1), hiShort(param1)};
    switch (message) {
    case MSG_BUTTON1DOWN: return buttonDown(frame, *data, pos, false);
    case MSG_BUTTON1DBLCLK: return buttonDown(frame, *data, pos, true);
    case MSG_BUTTON1UP: return buttonUp(frame, *data, pos);
    case MSG_MOUSEMOVE: return mouseMove(frame, *data, pos);
    case MSG_CAPTURELOST: return captureLost(frame, *data);
    default: return defaultWindowProc(frame, message, param1, param2);
    }
}

void frameMaximize(Window frame, bool maximize) {
    FrameData* data = frameData(frame);
    // Asking for the present state does nothing. A second maximise would otherwise store the
    // maximised rectangle in restoreRect and lose the size to go back to.
    if (!data || data->maximized == maximize) return;
    const std::uint32_t style = queryWindowULong(frame, WORD_STYLE);
    if (maximize) {
        WindowPos pos, parent;
        queryWindowPos(frame, &pos);
        queryWindowPos(queryWindow(frame, REL_PARENT), &parent);
        data->restoreRect = Rect{pos.x, pos.y, pos.x + pos.cx, pos.y + pos.cy};
        // The flag and the style change before setWindowPos, so code that runs on its messages
        // already sees the new state. Restoring keeps the same order.
        data->maximized = true;
        setWindowULong(frame, WORD_STYLE, style | STYLE_MAXIMIZED);
        setWindowPos(frame, WINDOW_NULL, 0, 0, parent.cx, parent.cy, POS_MOVE | POS_SIZE | POS_MAXIMIZE);
    } else {
        const Rect r = data->restoreRect;
        data->maximized = false;
        setWindowULong(frame, WORD_STYLE, style & ~STYLE_MAXIMIZED);
        setWindowPos(frame, WINDOW_NULL, r.left, r.bottom, r.right - r.left, r.top - r.bottom,
                     POS_MOVE | POS_SIZE | POS_RESTORE);
    }
    if (!isWindow(frame)) return;  // the dialog procedure ended the dialog on the way
    invalidateRect(frame, nullptr, false);
}

void frameSysCommand(Window frame, std::uint16_t command) {
    FrameData* data = frameData(frame);
    if (!data) return;
    switch (command) {
    case SC_CLOSE:
        // Closing is posted as a cancel command, so the dialog deals with it after the current
        // message and not inside this call.
        postMessage(frame, MSG_COMMAND, ID_CANCEL, makeParam(CMDSRC_OTHER, std::uint16_t(0)));
        break;
    case SC_MAXIMIZE:
        // The flags are tested here as well as in the menu, so a command that arrives by another
        // way meets the same limits. SC_RESTORE needs no test: frameMaximize ignores it when the
        // frame is not maximised.
        if (data->flags & FRAME_MAXBUTTON) frameMaximize(frame, true);
        break;
    case SC_RESTORE:
        frameMaximize(frame, false);
        break;
    case SC_MOVE:
        keyboardTrack(frame, *data, false);
        break;
    case SC_SIZE:
        if (data->flags & FRAME_SIZEBORDER) keyboardTrack(frame, *data, true);
        break;
    default:
        break;
    }
}

void frameShowSysMenu(Window frame, bool byKeyboard) {
    FrameData* data = frameData(frame);
    if (!data || !(data->flags & FRAME_SYSMENU)) return;
    // The menu is created at the first use and kept in the record; it is made again if its window
    // has gone.
    if (!isWindow(data->sysMenu)) {
        static const MenuItemTemplate items[] = {
            {SC_RESTORE, "~Restore", 0}, {SC_MOVE, "~Move", 0},  {SC_SIZE, "~Size", 0},
            {SC_MAXIMIZE, "Ma~ximize", 0}, {SC_CLOSE, "~Close", 0},
        };
        data->sysMenu = createMenuWindow(frame, items, static_cast<std::int32_t>(std::size(items)), true);
        if (!data->sysMenu) return;
    }
    const Window menu = data->sysMenu;
    auto able = [menu](std::uint16_t id, bool enabled) {
        sendMessage(menu, MENU_SETITEMATTR, id, makeParam(MENUATTR_DISABLED, std::uint16_t(enabled ? 0 : MENUATTR_DISABLED)));
    };
    // Set anew at each opening, since the state may have changed in between. A maximised frame
    // offers only Restore and Close.
    able(SC_RESTORE, data->maximized);
    able(SC_MOVE, !data->maximized);
    able(SC_SIZE, !data->maximized && (data->flags & FRAME_SIZEBORDER));
    able(SC_MAXIMIZE, !data->maximized && (data->flags & FRAME_MAXBUTTON));
    able(SC_CLOSE, true);

    // The menu hangs below the system-menu button.
    const FrameLayout layout = frameLayout(frame, *data);
    WindowPos menuPos;
    queryWindowPos(menu, &menuPos);
    // A window is placed by its lower left corner, so the menu's height is taken off below to
    // bring its top to the button's bottom edge. With that edge at 500 and a menu 120 high, it
    // goes to y = 380.
    Point at{layout.sysButton.left, layout.sysButton.bottom};
    mapWindowPoints(frame, WINDOW_DESKTOP, &at, 1);
    data->drag = FrameDrag::SysButton;  // the button shows pressed while its menu is open
    data->buttonDown = true;
    invalidateRect(frame, &layout.sysButton, false);
    popupMenu(WINDOW_DESKTOP, frame, menu, at.x, at.y - menuPos.cy, SC_CLOSE,
              POPUP_KEYBOARD | POPUP_MOUSEBUTTON1 | POPUP_HCONSTRAIN | POPUP_VCONSTRAIN |
                  (byKeyboard ? POPUP_SELECTITEM : 0));
    // The dialog may have ended while the menu was up, so the record is looked up again before it
    // is used. A drag of another kind begun meanwhile is left alone.
    if ((data = frameData(frame)) && data->drag == FrameDrag::SysButton) {
        data->drag = FrameDrag::None;
        data->buttonDown = false;
        invalidateRect(frame, &layout.sysButton, false);
    }
}

}  // namespace vireo::detail
