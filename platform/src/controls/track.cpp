// trackRect: a modal loop that moves (or sizes) a rectangle outline with the
// pointer or the arrow keys. The outline is drawn straight into the
// framebuffer over the window and its children; the pixels under it are
// saved and put back before anything else may paint, so the screen is left
// exactly as it was. Button 1 released or Enter accepts, Esc cancels.
#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "controls/dialog_shared.h"

namespace vireo::detail {
namespace {

// The outline on the screen and the pixels it covers.
class Outline {
public:
    explicit Outline(Window window) : window_(window) {}
    ~Outline() { erase(); }
    Outline(const Outline&) = delete;
    Outline& operator=(const Outline&) = delete;

    // Draws the outline of `rect` (desktop coordinates), cx/cy thick.
    void draw(const Rect& rect, std::int32_t cx, std::int32_t cy) {
        erase();
        Framebuffer& fb = framebuffer();
        if (!fb.pixels) return;
        pixman_region32_t clip;
        pixman_region32_init(&clip);
        visibleRegion(window_, false, &clip);
        cx = std::max(cx, 1);
        cy = std::max(cy, 1);
        const Rect strips[4] = {
            {rect.left, rect.top - cy, rect.right, rect.top},
            {rect.left, rect.bottom, rect.right, rect.bottom + cy},
            {rect.left, rect.bottom + cy, rect.left + cx, rect.top - cy},
            {rect.right - cx, rect.bottom + cy, rect.right, rect.top - cy},
        };
        const std::int32_t rowWords = fb.stride / 4;
        for (const Rect& s : strips) {
            for (std::int32_t y = std::max(s.bottom, 0); y < std::min(s.top, fb.height); ++y) {
                for (std::int32_t x = std::max(s.left, 0); x < std::min(s.right, fb.width); ++x) {
                    if (!pixman_region32_contains_point(&clip, x, y, nullptr)) continue;
                    const std::size_t index = static_cast<std::size_t>(fb.height - 1 - y) * rowWords + x;
                    const std::uint32_t old = fb.pixels[index];
                    saved_.emplace_back(index, old);
                    fb.pixels[index] = contrast(old);
                }
            }
        }
        pixman_region32_fini(&clip);
        bounds_ = rect;
        drawn_ = true;
        markDirty(bounds_);
        presentDirty();
    }

    // Puts back the pixels under the outline.
    void erase() {
        if (!drawn_) return;
        Framebuffer& fb = framebuffer();
        if (fb.pixels)
            for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) fb.pixels[it->first] = it->second;
        saved_.clear();
        drawn_ = false;
        markDirty(bounds_);
        presentDirty();
    }

private:
    // Black over light pixels, white over dark ones: visible on anything.
    static std::uint32_t contrast(std::uint32_t pixel) {
        const std::uint32_t r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
        return (r + g + b) / 3 >= 128 ? 0xFF000000u : 0xFFFFFFFFu;
    }

    Window window_;
    std::vector<std::pair<std::size_t, std::uint32_t>> saved_;  // framebuffer index, old pixel
    Rect bounds_;
    bool drawn_ = false;
};

// Applies a pointer movement to the tracked edges and enforces the size
// limits and the boundary.
Rect moved(const TrackInfo& info, const Rect& start, Point delta) {
    if (info.cxGrid > 0) delta.x = delta.x / info.cxGrid * info.cxGrid;
    if (info.cyGrid > 0) delta.y = delta.y / info.cyGrid * info.cyGrid;
    Rect r = start;
    const std::uint32_t fs = info.fs;
    if (fs & TRACK_LEFT) r.left += delta.x;
    if (fs & TRACK_RIGHT) r.right += delta.x;
    if (fs & TRACK_BOTTOM) r.bottom += delta.y;
    if (fs & TRACK_TOP) r.top += delta.y;

    // Size limits: the edge being dragged gives way.
    auto limit = [](std::int32_t& low, std::int32_t& high, bool lowMoves, std::int32_t min, std::int32_t max) {
        std::int32_t size = high - low;
        if (max > 0 && size > max) size = max;
        if (size < min) size = min;
        if (high - low == size) return;
        if (lowMoves) low = high - size; else high = low + size;
    };
    const bool moveX = (fs & TRACK_LEFT) && (fs & TRACK_RIGHT);
    const bool moveY = (fs & TRACK_BOTTOM) && (fs & TRACK_TOP);
    if (!moveX) limit(r.left, r.right, (fs & TRACK_LEFT) != 0, info.ptlMinTrackSize.x, info.ptlMaxTrackSize.x);
    if (!moveY) limit(r.bottom, r.top, (fs & TRACK_BOTTOM) != 0, info.ptlMinTrackSize.y, info.ptlMaxTrackSize.y);

    if (fs & TRACK_ALLINBOUNDARY) {
        const Rect& b = info.rclBoundary;
        auto keep = [](std::int32_t& low, std::int32_t& high, std::int32_t bLow, std::int32_t bHigh, bool both) {
            if (both) {
                if (high > bHigh) { low -= high - bHigh; high = bHigh; }
                if (low < bLow) { high += bLow - low; low = bLow; }
            } else {
                low = std::max(low, bLow);
                high = std::min(high, bHigh);
            }
        };
        keep(r.left, r.right, b.left, b.right, moveX);
        keep(r.bottom, r.top, b.bottom, b.top, moveY);
    }
    return r;
}

bool isGesture(Message m) { return m >= MSG_BEGINDRAG && m <= MSG_ENDSELECT; }

struct Tracker {
    Window window;          // coordinates of the rectangles
    TrackInfo info;         // the caller's request
    Rect start;             // the rectangle at the start (window coordinates)
    Rect current;           // where it is now
    Point pointerStart;     // pointer at the start (desktop)
    Point pointer;          // pointer now (desktop), moved by keys too
    Outline outline;        // on the screen

    Tracker(Window w, const TrackInfo& t) : window(w), info(t), start(t.rclTrack), current(t.rclTrack), outline(w) {}

    void show() {
        Rect onScreen = current;
        mapWindowRect(window, WINDOW_DESKTOP, &onScreen);
        outline.draw(onScreen, info.cxBorder, info.cyBorder);
    }
    void pointerAt(Point p) {
        pointer = p;
        const Rect next = moved(info, start, Point{p.x - pointerStart.x, p.y - pointerStart.y});
        if (next.left == current.left && next.right == current.right && next.bottom == current.bottom &&
            next.top == current.top)
            return;
        current = next;
        show();
    }
};

// Handles a key; answers 1 to accept, -1 to cancel, 0 to go on.
int trackKey(Tracker& t, MParam param1, MParam param2) {
    const std::uint16_t flags = loUShort(param1);
    if (flags & CHAR_KEYUP || !(flags & CHAR_VIRTUALKEY)) return 0;
    const std::int32_t stepX = std::max(t.info.cxKeyboard, 1), stepY = std::max(t.info.cyKeyboard, 1);
    Point p = t.pointer;
    switch (hiUShort(param2)) {
    case KEY_ENTER: return 1;
    case KEY_ESC: return -1;
    case KEY_LEFT: p.x -= stepX; break;
    case KEY_RIGHT: p.x += stepX; break;
    case KEY_UP: p.y += stepY; break;
    case KEY_DOWN: p.y -= stepY; break;
    default: return 0;
    }
    setPointerPos(p);
    t.pointerAt(p);
    return 0;
}

}  // namespace
}  // namespace vireo::detail

namespace vireo {

bool trackRect(Window window, PresSpace, TrackInfo* track) {
    using namespace detail;
    if (!track) return false;
    if (!window) window = WINDOW_DESKTOP;
    if (!isWindow(window)) return false;
    Tracker t(window, *track);

    if (track->fs & TRACK_SETPOINTERPOS) {
        Point centre{(t.start.left + t.start.right) / 2, (t.start.bottom + t.start.top) / 2};
        mapWindowPoints(window, WINDOW_DESKTOP, &centre, 1);
        setPointerPos(centre);
    }
    queryPointerPos(&t.pointerStart);
    t.pointer = t.pointerStart;
    const Window previousCapture = queryCapture();
    if (window != WINDOW_DESKTOP) setCapture(window);
    t.show();

    int outcome = 0;  // 1 accepted, -1 cancelled
    while (outcome == 0 && isWindow(window)) {
        QueueMessage m;
        if (!getMessage(&m)) {
            t.outline.erase();
            postQuitMessage(static_cast<std::int32_t>(m.param1));  // the loops outside end too
            outcome = -1;
            break;
        }
        if (m.message == MSG_MOUSEMOVE || m.message == MSG_BUTTON1UP) {
            Point p{loShort(m.param1), hiShort(m.param1)};
            mapWindowPoints(m.window ? m.window : WINDOW_DESKTOP, WINDOW_DESKTOP, &p, 1);
            t.pointerAt(p);
            if (m.message == MSG_BUTTON1UP) outcome = 1;
        } else if (m.message == MSG_CHAR) {
            outcome = trackKey(t, m.param1, m.param2);
        } else if ((m.message >= MSG_MOUSEFIRST && m.message <= MSG_MOUSELAST) || isGesture(m.message)) {
            // Other buttons and gestures mean nothing while tracking.
        } else {
            t.outline.erase();
            dispatchMessage(m);
            if (isWindow(window)) t.show();
        }
    }
    t.outline.erase();
    if (window != WINDOW_DESKTOP && queryCapture() == window)
        setCapture(isWindow(previousCapture) ? previousCapture : WINDOW_NULL);
    if (outcome != 1 || !isWindow(window)) return false;
    track->rclTrack = t.current;
    return true;
}

}  // namespace vireo
