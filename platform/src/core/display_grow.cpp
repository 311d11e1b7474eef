// The display window following the dialogs: fitted to the program's first
// dialog, it grows when a later top-level window does not fit it (editlist's
// item dialog is wider than its main dialog) and shrinks back once that
// window is hidden or gone.
#include <algorithm>
#include <vector>

#include "core/state.h"

namespace vireo::detail {

namespace {

bool contains(const std::vector<Window>& handles, Window handle) {
    return std::find(handles.begin(), handles.end(), handle) != handles.end();
}

// True when the visible top-level dialogs are those seen at the last look.
bool sameAsLastLook(const DesktopState& s) {
    std::size_t i = 0;
    for (const WindowRec* c : s.desktop->children) {
        if (!isTopLevelDialog(c) || !(c->style & STYLE_VISIBLE)) continue;
        if (i >= s.growth.visibleTops.size() || s.growth.visibleTops[i] != c->handle) return false;
        ++i;
    }
    return i == s.growth.visibleTops.size();
}

// Centres a window grown for along each side it did not fit.
void centreWhereTooLarge(Window handle, bool tooWide, bool tooHigh) {
    const DesktopState& s = state();
    const WindowRec* w = lookup(handle);
    if (!w || (w->style & STYLE_MAXIMIZED)) return;
    const std::int32_t x = tooWide ? std::max(0, (s.width - w->cx) / 2) : w->x;
    const std::int32_t y = !tooHigh ? w->y : w->cy <= s.height ? (s.height - w->cy) / 2 : s.height - w->cy;
    if (x != w->x || y != w->y) setWindowPos(handle, WINDOW_NULL, x, y, 0, 0, POS_MOVE);
}

}  // namespace

void growDisplayForTopLevels() {
    DesktopState& s = state();
    DisplayGrowth& g = s.growth;
    if (!g.enabled || !s.backend || !s.desktop || sameAsLastLook(s)) return;

    std::vector<Window> visible;
    for (const WindowRec* c : s.desktop->children)
        if (isTopLevelDialog(c) && (c->style & STYLE_VISIBLE)) visible.push_back(c->handle);
    const bool wasGrown = !g.grownFor.empty();
    std::erase_if(g.grownFor, [&](Window h) { return !contains(visible, h); });
    // Windows shown since the last look that do not fit the display window.
    struct Newcomer {
        Window handle;
        bool tooWide, tooHigh;
    };
    std::vector<Newcomer> newcomers;
    for (Window h : visible) {
        const WindowRec* w = lookup(h);
        if (contains(g.visibleTops, h) || !w || (w->style & STYLE_MAXIMIZED)) continue;
        const bool tooWide = w->cx > s.width, tooHigh = w->cy > s.height;
        if (tooWide || tooHigh) newcomers.push_back({h, tooWide, tooHigh});
    }
    g.visibleTops = std::move(visible);
    if (!wasGrown && !newcomers.empty()) {
        g.restWidth = s.width;
        g.restHeight = s.height;
    }
    for (const Newcomer& n : newcomers) g.grownFor.push_back(n.handle);
    if (!wasGrown && g.grownFor.empty()) return;

    // The size before growing, and room around every window grown for.
    std::int32_t width = g.restWidth, height = g.restHeight;
    for (Window h : g.grownFor) {
        const WindowRec* w = lookup(h);
        if (!w) continue;
        width = std::max(width, std::min(w->cx + 2 * kFitMargin, kDesktopMaxSide));
        height = std::max(height, std::min(w->cy + 2 * kFitMargin, kDesktopMaxSide));
    }
    if (width == s.width && height == s.height) return;
    if (!s.backend->resizeDisplay(&width, &height)) return;
    resizeDesktop(width, height);
    for (const Newcomer& n : newcomers) centreWhereTooLarge(n.handle, n.tooWide, n.tooHigh);
}

void displayResizedByUser(std::int32_t width, std::int32_t height) {
    DesktopState& s = state();
    s.growth.grownFor.clear();
    resizeDesktop(width, height);
}

}  // namespace vireo::detail
