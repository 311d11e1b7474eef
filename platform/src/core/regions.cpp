// Update regions, visible regions and suspended drawing.
#include "core/state.h"

namespace vireo::detail {

// Collects what each window must repaint in its update region, in desktop coordinates, and works
// out which part of a window can be seen. Invalidation adds to these regions, and findPaint picks
// the next window with something pending, for both the message loop and updateWindow. Suspended
// windows still gather updates, but neither they nor their children are painted or have a visible
// region until drawing is enabled again.
static bool clipsChildren(const WindowRec* w) {
    return (w->style & STYLE_CLIPCHILDREN) || (w->cls->style & CLASSSTYLE_CLIPCHILDREN);
}

// Y grows upwards in a Rect, so bottom is the smaller value and serves as pixman's y: left 10,
// bottom 20, right 30, top 25 becomes a box at 10,20 that is 20 wide and 5 high.
static void addRect(pixman_region32_t* region, const Rect& r) {
    if (r.right > r.left && r.top > r.bottom)
        pixman_region32_union_rect(region, region, r.left, r.bottom, r.right - r.left, r.top - r.bottom);
}

// Keeps the part of `region` inside `r`. An empty `r` leaves nothing:
// pixman would otherwise keep a zero-width box that later operations on the
// region trip over.
static void intersectRect(pixman_region32_t* region, const Rect& r) {
    if (r.right <= r.left || r.top <= r.bottom) {
        pixman_region32_clear(region);
        return;
    }
    pixman_region32_intersect_rect(region, region, r.left, r.bottom, static_cast<unsigned>(r.right - r.left),
                                   static_cast<unsigned>(r.top - r.bottom));
}

static void subtractRect(pixman_region32_t* region, const Rect& r) {
    if (r.right <= r.left || r.top <= r.bottom) return;
    pixman_region32_t tmp;
    pixman_region32_init_rect(&tmp, r.left, r.bottom, r.right - r.left, r.top - r.bottom);
    pixman_region32_subtract(region, region, &tmp);
    pixman_region32_fini(&tmp);
}

// Adds the part of `desktopRect` inside `w` to w's update region, and to the
// children it reaches when they must repaint too.
static void invalidateIn(WindowRec* w, const Rect& desktopRect, bool includeChildren) {
    // Returning here skips the children too, since nothing inside a hidden window shows.
    if (!(w->style & STYLE_VISIBLE) || w->dead) return;
    Rect wr = rectOnDesktop(w);
    // Children receive this clipped part, not the original rectangle, so nothing is marked outside
    // an ancestor.
    Rect r{std::max(wr.left, desktopRect.left), std::max(wr.bottom, desktopRect.bottom),
           std::min(wr.right, desktopRect.right), std::min(wr.top, desktopRect.top)};
    if (r.right <= r.left || r.top <= r.bottom) return;
    addRect(&w->update, r);
    // Without clipping, the window's own painting covers its children, so
    // they must paint again on top of it.
    if (includeChildren || !clipsChildren(w))
        for (WindowRec* c : w->children) invalidateIn(c, r, includeChildren);
}

void invalidateDesktopRect(WindowRec* w, const Rect& desktopRect, bool includeChildren) {
    invalidateIn(w, desktopRect, includeChildren);
}

void invalidateWhole(WindowRec* w) { invalidateIn(w, rectOnDesktop(w), true); }

// A suspended ancestor counts as well, whereas isWindowUpdateEnabled looks only at the window's
// own count.
bool drawingSuspended(Window window) {
    for (WindowRec* w = lookupOrDesktop(window); w; w = w->parent)
        if (w->updateSuspended) return true;
    return false;
}

// The caller must have initialised the region, as its old contents are released first. It stays
// empty for a window that is unknown, hidden or suspended.
void visibleRegion(Window window, bool excludeChildren, pixman_region32_t* region) {
    pixman_region32_clear(region);
    WindowRec* w = lookupOrDesktop(window);
    if (!w || !visibleChain(w) || drawingSuspended(window)) return;
    addRect(region, rectOnDesktop(w));
    // At each level up, the region is cut to the parent and loses the visible siblings listed
    // before cur. Children are listed topmost first, so those are the ones that cover it.
    for (WindowRec* cur = w; cur->parent; cur = cur->parent) {
        intersectRect(region, rectOnDesktop(cur->parent));
        for (WindowRec* sib : cur->parent->children) {
            if (sib == cur) break;
            if (sib->style & STYLE_VISIBLE) subtractRect(region, rectOnDesktop(sib));
        }
    }
    if (excludeChildren)
        for (WindowRec* c : w->children)
            if (c->style & STYLE_VISIBLE) subtractRect(region, rectOnDesktop(c));
}

// A null region just discards the pending update.
void takeUpdateRegion(Window window, pixman_region32_t* region) {
    WindowRec* w = lookupOrDesktop(window);
    if (region) pixman_region32_clear(region);
    if (!w) return;
    if (region) pixman_region32_copy(region, &w->update);
    pixman_region32_clear(&w->update);
}

// Depth-first, parents before children, lower siblings before higher ones.
static WindowRec* findPaint(WindowRec* w) {
    if (!(w->style & STYLE_VISIBLE) || w->updateSuspended) return nullptr;
    if (pixman_region32_not_empty(&w->update)) return w;
    // Going backwards starts with the lowest sibling, so higher ones paint later, on top.
    for (auto it = w->children.rbegin(); it != w->children.rend(); ++it)
        if (WindowRec* found = findPaint(*it)) return found;
    return nullptr;
}

bool nextPaintWindow(Window* window) {
    DesktopState& s = state();
    if (!s.desktop) return false;
    WindowRec* w = findPaint(s.desktop);
    if (!w) return false;
    *window = (w == s.desktop) ? WINDOW_DESKTOP : w->handle;
    return true;
}

static void walk(WindowRec* w, int depth, void (*callback)(Window, int, void*), void* context) {
    callback(w == state().desktop ? WINDOW_DESKTOP : w->handle, depth, context);
    // Walks a copy, so a callback may change the list of children.
    std::vector<WindowRec*> children = w->children;
    for (WindowRec* c : children)
        if (!c->dead) walk(c, depth + 1, callback, context);
}

void forEachWindow(void (*callback)(Window window, int depth, void* context), void* context) {
    DesktopState& s = state();
    if (s.desktop) walk(s.desktop, 0, callback, context);
}

}  // namespace vireo::detail

namespace vireo {

using namespace detail;

bool invalidateRect(Window window, const Rect* rect, bool includeChildren) {
    WindowRec* w = lookupOrDesktop(window);
    if (!w) return false;
    if (!rect) {
        invalidateIn(w, rectOnDesktop(w), includeChildren);
        return true;
    }
    // The caller's rectangle is relative to the window: with the origin at 100,50, a rectangle
    // from 0,0 to 20,10 becomes 100,50 to 120,60.
    Point o = originOnDesktop(w);
    invalidateIn(w, Rect{rect->left + o.x, rect->bottom + o.y, rect->right + o.x, rect->top + o.y},
                 includeChildren);
    return true;
}

bool enableWindowUpdate(Window window, bool enable) {
    WindowRec* w = lookupOrDesktop(window);
    if (!w) return false;
    if (!enable) {
        ++w->updateSuspended;
        return true;
    }
    // Calls nest: after two disables, only the second enable repaints. An enable without a
    // matching disable changes nothing.
    if (w->updateSuspended > 0 && --w->updateSuspended == 0) invalidateWhole(w);
    return true;
}

bool isWindowUpdateEnabled(Window window) {
    WindowRec* w = lookupOrDesktop(window);
    return w && !w->updateSuspended;
}

bool updateWindow(Window window) {
    WindowRec* root = lookupOrDesktop(window);
    if (!root) return false;
    ProcedureScope running;  // `root` stays readable whatever the painting does
    // Paint every pending window inside `root`.
    for (int guard = 0; guard < 100000; ++guard) {
        WindowRec* w = findPaint(root);
        if (!w) break;
        Window h = (w == state().desktop) ? WINDOW_DESKTOP : w->handle;
        // Called directly, not through dispatchMessage, so the current message stays as it was.
        callProc(w, MSG_PAINT, 0, 0);
        // Clearing the region here lets findPaint move on even when the procedure painted nothing.
        if (WindowRec* again = lookupOrDesktop(h)) pixman_region32_clear(&again->update);
    }
    presentDirty();
    return true;
}

}  // namespace vireo
