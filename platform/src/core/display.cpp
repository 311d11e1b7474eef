// The display window as the user sees it: the desktop follows its size,
// it opens at a size that frames the program's dialog, and it carries the
// title of the dialog at work.
#include <algorithm>
#include <vector>

#include "core/state.h"

namespace vireo::detail {

bool isTopLevelDialog(const WindowRec* w) {
    return w && !w->dead && !w->destroying && w->cls && w->cls->name != CLASS_MENU && !isTooltipWindow(w);
}

namespace {

// Where a top-level window goes when the desktop height changes by `dh`:
// it keeps its distance from the top edge and stays on the desktop; one
// larger than the desktop keeps its top-left corner (title bar) in view.
void placeAfterResize(WindowRec* w, std::int32_t dh, std::int32_t width, std::int32_t height) {
    const std::int32_t x = w->cx <= width ? std::clamp(w->x, 0, width - w->cx) : 0;
    const std::int64_t wantY = static_cast<std::int64_t>(w->y) + dh;
    const std::int32_t y = w->cy <= height ? static_cast<std::int32_t>(std::clamp<std::int64_t>(wantY, 0, height - w->cy))
                                           : height - w->cy;
    if (x != w->x || y != w->y) setWindowPos(w->handle, WINDOW_NULL, x, y, 0, 0, POS_MOVE);
}

}  // namespace

void remakeFramebuffer() {
    DesktopState& s = state();
    const std::int32_t width = toDevice(s.width), height = toDevice(s.height);
    // A drawing surface may still be open on the old pixels (a tracking
    // outline held across a modal loop): they stay alive until the next
    // time, so such drawing lands nowhere instead of in freed memory.
    s.retiredPixels = std::move(s.pixels);
    s.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                    0xFF000000u | querySysColor(SYSCOLOR_BACKGROUND));
    s.fb = Framebuffer{s.pixels.data(), width, height, width * 4};
    pixman_region32_clear(&s.dirty);
    markDirtyDevice(Rect{0, 0, width, height});
}

void resizeDesktop(std::int32_t width, std::int32_t height) {
    DesktopState& s = state();
    if (!s.initialized || !s.desktop) return;
    width = std::clamp(width, kDesktopMinSide, longestDesktopSide());
    height = std::clamp(height, kDesktopMinSide, longestDesktopSide());
    if (width == s.width && height == s.height) return;
    const std::int32_t dh = height - s.height;

    s.width = width;
    s.height = height;
    remakeFramebuffer();
    s.desktop->cx = width;
    s.desktop->cy = height;
    s.pointer.x = std::clamp(s.pointer.x, 0, width - 1);
    s.pointer.y = std::clamp(s.pointer.y, 0, height - 1);

    // Moving windows sends messages that may destroy others: work on handles.
    std::vector<Window> tops;
    for (WindowRec* c : s.desktop->children)
        if (isTopLevelDialog(c)) tops.push_back(c->handle);
    for (Window t : tops) {
        WindowRec* w = lookup(t);
        if (!w) continue;
        if (w->style & STYLE_MAXIMIZED)
            setWindowPos(t, WINDOW_NULL, 0, 0, width, height, POS_MOVE | POS_SIZE);
        else
            placeAfterResize(w, dh, width, height);
    }
    // The new framebuffer holds nothing yet: every window paints again.
    invalidateRect(WINDOW_DESKTOP, nullptr, true);
}

void fitDisplayToFirstWindow() {
    DesktopState& s = state();
    if (!s.fitDisplay || !s.backend) return;
    WindowRec* top = topmostVisibleTopLevel(nullptr);
    if (!isTopLevelDialog(top)) return;
    s.fitDisplay = false;
    // From now on the display window also grows for a larger dialog.
    s.growth.enabled = true;
    const Window handle = top->handle;
    // The display window is asked for device pixels, the desktop sized in units.
    std::int32_t width = toDevice(std::clamp(top->cx + 2 * kFitMargin, kDesktopMinSide, longestDesktopSide()));
    std::int32_t height = toDevice(std::clamp(top->cy + 2 * kFitMargin, kDesktopMinSide, longestDesktopSide()));
    if (!s.backend->resizeDisplay(&width, &height)) return;
    resizeDesktop(fromDevice(width), fromDevice(height));
    WindowRec* w = lookup(handle);
    if (!w || (w->style & STYLE_MAXIMIZED)) return;
    const std::int32_t x = std::max(0, (s.width - w->cx) / 2);
    const std::int32_t y = w->cy <= s.height ? (s.height - w->cy) / 2 : s.height - w->cy;
    setWindowPos(handle, WINDOW_NULL, x, y, 0, 0, POS_MOVE);
}

void updateDisplayTitle() {
    DesktopState& s = state();
    if (!s.backend || s.backend->isVirtual()) return;
    WindowRec* w = lookup(s.active);
    if (!w || !(w->style & STYLE_VISIBLE) || w->parent != s.desktop || !isTopLevelDialog(w))
        w = topmostVisibleTopLevel(nullptr);
    if (!isTopLevelDialog(w) || w->text.empty() || w->text == s.displayTitle) return;
    s.displayTitle = w->text;
    s.backend->setTitle(s.displayTitle);
}

}  // namespace vireo::detail
