// Window positions and sizes, coordinate mapping and hit testing.
#include <algorithm>

#include "core/state.h"

namespace vireo::detail {

// Adds up the offsets of the window and its ancestors. The loop stops at the record without a
// parent, so the desktop's own position is not counted. A button at (10, 5) in a dialog at (100,
// 50) gives (110, 55).
Point originOnDesktop(const WindowRec* w) {
    Point p;
    for (; w && w->parent; w = w->parent) {
        p.x += w->x;
        p.y += w->y;
    }
    return p;
}

// A negative width or height gives an empty rectangle, not an inverted one.
Rect rectOnDesktop(const WindowRec* w) {
    Point o = originOnDesktop(w);
    return Rect{o.x, o.y, o.x + std::max(0, w->cx), o.y + std::max(0, w->cy)};
}

bool desktopRect(Window window, Rect* rect) {
    WindowRec* w = lookupOrDesktop(window);
    if (!w || !rect) return false;
    *rect = rectOnDesktop(w);
    return true;
}

// Answers 0 for an unknown window, the same as for a class without style bits.
std::uint32_t classStyle(Window window) {
    WindowRec* w = lookupOrDesktop(window);
    return w ? w->cls->style : 0;
}

// `p` is in the coordinates of w's parent. The right and top edges are outside: x = 10 with cx = 5
// covers 10 to 14, so adjacent windows do not both claim a point.
static bool contains(const WindowRec* w, Point p) {
    return p.x >= w->x && p.x < w->x + w->cx && p.y >= w->y && p.y < w->y + w->cy;
}

// The innermost visible descendant of `w` at `p` (in w's coordinates), or w.
static WindowRec* hitTest(WindowRec* w, Point p) {
    // Each pass goes one level down, taking the frontmost child hit and moving `p` into its
    // coordinates. A child is tried only once its parent was hit, so parts sticking out of the
    // parent are not found. Disabled windows are found too; pointerTarget filters them.
    for (;;) {
        WindowRec* found = nullptr;
        for (WindowRec* c : w->children) {
            if ((c->style & STYLE_VISIBLE) && !c->dead && contains(c, p) && !isTooltipWindow(c)) {
                found = c;
                break;
            }
        }
        if (!found) return w;
        p.x -= found->x;
        p.y -= found->y;
        w = found;
    }
}

// Answers the desktop itself where no window lies, and null only without a desktop.
WindowRec* windowAtDesktopPoint(Point p) {
    DesktopState& s = state();
    if (!s.desktop) return nullptr;
    return hitTest(s.desktop, p);
}

// A top-level window that is shown or restored stays reachable: its
// rectangle is kept on the desktop, title bar included, and made smaller
// where it is larger than the desktop (unless the display window grows to
// frame it, before it is painted). Adjusts the requested position and
// size (and the flags that apply them) in place. Pop-up menus place
// themselves (their options say whether they are kept on the screen).
static void keepOnDesktop(const WindowRec* w, std::int32_t* x, std::int32_t* y, std::int32_t* cx,
                          std::int32_t* cy, std::uint32_t* flags) {
    const WindowRec* desktop = state().desktop;
    if (!desktop || w->parent != desktop || w->cls->name == CLASS_MENU || isTooltipWindow(w)) return;
    // Moving or sizing a window that is already visible is left alone, unless it is being
    // restored.
    const bool showing = (*flags & POS_SHOW) && !(w->style & STYLE_VISIBLE);
    if (!showing && !(*flags & POS_RESTORE)) return;
    // A value whose flag is missing was not asked for, so the window's current one stands in for
    // it.
    std::int32_t nx = (*flags & POS_MOVE) ? *x : w->x, ny = (*flags & POS_MOVE) ? *y : w->y;
    std::int32_t ncx = (*flags & POS_SIZE) ? *cx : w->cx, ncy = (*flags & POS_SIZE) ? *cy : w->cy;
    if (!state().growth.enabled) {
        ncx = std::min(ncx, desktop->cx);
        ncy = std::min(ncy, desktop->cy);
    }
    // On a desktop 640 wide, a window 300 wide asked for at x = 500 goes to 340. One 800 wide
    // would give a negative upper bound; the max makes it 0, as std::clamp needs bounds in order,
    // and the window starts at x = 0.
    nx = std::clamp(nx, 0, std::max(0, desktop->cx - ncx));
    ny = std::clamp(ny, 0, std::max(0, desktop->cy - ncy));
    // The flag is added even if the caller only asked to show the window; without it setWindowPos
    // would ignore the corrected position.
    if (nx != w->x || ny != w->y || (*flags & POS_MOVE)) {
        *x = nx;
        *y = ny;
        *flags |= POS_MOVE;
    }
    if (ncx != w->cx || ncy != w->cy || (*flags & POS_SIZE)) {
        *cx = ncx;
        *cy = ncy;
        *flags |= POS_SIZE;
    }
}

}  // namespace vireo::detail

namespace vireo {

using namespace detail;

// The position is relative to the parent, and of the flags only the visible and maximized states
// are reported.
bool queryWindowPos(Window window, WindowPos* pos) {
    WindowRec* w = lookupOrDesktop(window);
    if (!w || !pos) return false;
    *pos = WindowPos{};
    pos->x = w->x;
    pos->y = w->y;
    pos->cx = w->cx;
    pos->cy = w->cy;
    pos->window = window;
    if (w->style & STYLE_VISIBLE) pos->flags |= POS_SHOW;
    if (w->style & STYLE_MAXIMIZED) pos->flags |= POS_MAXIMIZE;
    return true;
}

// In the window's own coordinates, so the lower-left corner is (0, 0); desktopRect gives the place
// on the desktop.
bool queryWindowRect(Window window, Rect* rect) {
    WindowRec* w = lookupOrDesktop(window);
    if (!w || !rect) return false;
    *rect = Rect{0, 0, w->cx, w->cy};
    return true;
}

// Changes the record first, then marks areas for repainting, and sends the size, activation and
// position messages last, so their handlers see the new state. Answers true also when nothing
// changed or a handler destroyed the window; the desktop itself is refused.
bool setWindowPos(Window window, Window insertBehind, std::int32_t x, std::int32_t y, std::int32_t cx,
                  std::int32_t cy, std::uint32_t flags) {
    WindowRec* w = lookup(window);
    if (!w || w == state().desktop) return false;
    x = clampCoord(x);
    y = clampCoord(y);
    cx = clampCoord(cx);
    cy = clampCoord(cy);
    keepOnDesktop(w, &x, &y, &cx, &cy, &flags);
    ProcedureScope running;  // `w` stays readable whatever the messages below do
    // Visibility and rectangle are taken before the changes: they tell which area the window
    // uncovers.
    bool wasVisible = visibleChain(w);
    Rect before = rectOnDesktop(w);
    std::int32_t oldCx = w->cx, oldCy = w->cy;
    bool moved = false, sized = false, zordered = false, shown = false;

    if ((flags & POS_MOVE) && (x != w->x || y != w->y)) {
        w->x = x;
        w->y = y;
        moved = true;
    }
    if ((flags & POS_SIZE) && (cx != w->cx || cy != w->cy)) {
        w->cx = cx;
        w->cy = cy;
        sized = true;
    }
    if ((flags & POS_ZORDER) && w->parent) {
        auto& c = w->parent->children;
        auto pos = std::find(c.begin(), c.end(), w) - c.begin();
        relink(w, insertBehind);
        // Being put back at the same place is no change, and by itself causes no repaint and no
        // MSG_POSCHANGED.
        zordered = (std::find(c.begin(), c.end(), w) - c.begin()) != pos;
    }
    if ((flags & POS_SHOW) && !(w->style & STYLE_VISIBLE)) {
        w->style |= STYLE_VISIBLE;
        shown = true;
    }
    if ((flags & POS_HIDE) && (w->style & STYLE_VISIBLE)) {
        // A dismissed dialog is hidden before it is destroyed: record the
        // last state the user saw (VIREO_DUMP_ON_EXIT).
        if (w->parent == state().desktop && !isTooltipWindow(w)) dumpOnExitIfRequested();
        // Cleared after the dump, which reads this bit for "visible".
        w->style &= ~STYLE_VISIBLE;
        // `shown` means that the visibility changed, in either direction.
        shown = true;
    }
    bool changed = moved || sized || zordered || shown;

    if (changed) {
        // The parent repaints the old rectangle; the new one is covered by invalidating the window
        // below.
        if (wasVisible && w->parent) invalidateDesktopRect(w->parent, before, true);
        if (visibleChain(w)) {
            pixman_region32_clear(&w->update);
            invalidateWhole(w);
        }
        if (shown && !(w->style & STYLE_VISIBLE)) {
            hoverWindowHidden(w);
            // A hidden window cannot keep the focus or the capture.
            DesktopState& s = state();
            // Walks up from the focus window, so hiding a dialog also takes the focus from a
            // control inside it.
            for (WindowRec* f = lookup(s.focus); f; f = f->parent)
                if (f == w) {
                    setFocus(Window{});
                    break;
                }
            releaseCaptureWithin(w);
        }
    }
    // Kept apart from `w`, which is looked up again after a handler has run and may then be null.
    Window handle = w->handle;
    if (shown && w->parent)
        announce(w->parent == state().desktop ? WINDOW_DESKTOP : w->parent->handle, ACCEVENT_STRUCTURE, ACCESS_SELF,
                 ACCESS_SELF);
    // The first parameter carries the old size, the second the new one.
    if (sized) {
        callProc(w, MSG_SIZE, makeParam(static_cast<std::uint16_t>(oldCx), static_cast<std::uint16_t>(oldCy)),
                 makeParam(static_cast<std::uint16_t>(cx), static_cast<std::uint16_t>(cy)));
        w = lookup(handle);
        if (!w) return true;
    }
    // Done even if nothing changed, but not for hidden or child windows.
    if ((flags & POS_ACTIVATE) && (w->style & STYLE_VISIBLE) && w->parent == state().desktop) activate(w);
    if (changed) {
        WindowPos pos;
        // Read afresh, since the handlers of MSG_SIZE and MSG_ACTIVATE may have moved the window
        // again. The flags are then replaced by those of this call, including any keepOnDesktop
        // added. The structure is a local, so the receiver may use the pointer only during the
        // message.
        queryWindowPos(handle, &pos);
        pos.flags = flags;
        pos.insertBehind = insertBehind;
        if (WindowRec* again = lookup(handle)) callProc(again, MSG_POSCHANGED, paramFromPtr(&pos), flags);
    }
    return true;
}

// Shifts the points by the difference of the two origins. From a window at (100, 50) to one at
// (120, 40) the shift is (-20, 10), so (30, 5) becomes (10, 15). Null points are accepted when
// count is 0.
bool mapWindowPoints(Window from, Window to, Point* points, std::int32_t count) {
    WindowRec* f = lookupOrDesktop(from);
    WindowRec* t = lookupOrDesktop(to);
    if (!f || !t || (!points && count > 0)) return false;
    Point a = originOnDesktop(f), b = originOnDesktop(t);
    for (std::int32_t i = 0; i < count; ++i) {
        points[i].x += a.x - b.x;
        points[i].y += a.y - b.y;
    }
    return true;
}

bool mapWindowRect(Window from, Window to, Rect* rect) {
    if (!rect) return false;
    // Mapping is a plain shift, so two opposite corners are enough and the size stays the same.
    Point p[2] = {{rect->left, rect->bottom}, {rect->right, rect->top}};
    if (!mapWindowPoints(from, to, p, 2)) return false;
    *rect = Rect{p[0].x, p[0].y, p[1].x, p[1].y};
    return true;
}

Window windowFromPoint(Window parent, Point point, bool children) {
    WindowRec* p = lookupOrDesktop(parent);
    if (!p) return Window{};
    // `point` is in the parent's coordinates; outside the parent the answer is null, not the
    // parent.
    if (point.x < 0 || point.y < 0 || point.x >= p->cx || point.y >= p->cy) return Window{};
    WindowRec* found = p;
    if (children) {
        found = hitTest(p, point);
    } else {
        // Without `children`, only direct children are looked at, front to back; the parent is the
        // answer if none is hit.
        for (WindowRec* c : p->children)
            if ((c->style & STYLE_VISIBLE) && contains(c, point)) {
                found = c;
                break;
            }
    }
    return found == state().desktop ? WINDOW_DESKTOP : found->handle;
}

}  // namespace vireo
