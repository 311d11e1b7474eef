// trackRect: a modal loop that moves (or sizes) a rectangle outline with the
// pointer or the arrow keys. The outline is drawn straight into the
// framebuffer over the window and its children; the pixels under it are
// saved and put back before anything else may paint, so the screen is left
// exactly as it was. Button 1 released or Enter (or the caller's own accept
// key) accepts, Esc cancels.
#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "controls/controls_internal.h"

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
        pixman_region32_t units, clip;
        pixman_region32_init(&units);
        pixman_region32_init(&clip);
        visibleRegion(window_, false, &units);
        regionToDevice(&units, &clip);
        pixman_region32_fini(&units);
        cx = std::max(cx, 1);
        cy = std::max(cy, 1);
        // The strips in device pixels (y up).
        const Rect strips[4] = {
            toDevice(Rect{rect.left, rect.top - cy, rect.right, rect.top}),
            toDevice(Rect{rect.left, rect.bottom, rect.right, rect.bottom + cy}),
            toDevice(Rect{rect.left, rect.bottom + cy, rect.left + cx, rect.top - cy}),
            toDevice(Rect{rect.right - cx, rect.bottom + cy, rect.right, rect.top - cy}),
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
        drawnOn_ = fb.pixels;
        drawn_ = true;
        markDirty(bounds_);
        presentDirty();
    }

    // Puts back the pixels under the outline.
    void erase() {
        if (!drawn_) return;
        Framebuffer& fb = framebuffer();
        // A pixel that no longer shows the outline was painted over since:
        // it is left as it is now. A framebuffer made since (the desktop
        // resized, another display scale) never held the outline.
        if (fb.pixels && fb.pixels == drawnOn_)
            for (auto it = saved_.rbegin(); it != saved_.rend(); ++it)
                if (fb.pixels[it->first] == contrast(it->second)) fb.pixels[it->first] = it->second;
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
    const std::uint32_t* drawnOn_ = nullptr;  // the framebuffer the outline was drawn into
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

// The request with every rectangle, size and step brought within window
// coordinates, so that moving and limiting the edges cannot overflow.
TrackInfo withinCoordinates(TrackInfo info) {
    for (Rect* r : {&info.rclTrack, &info.rclBoundary}) {
        r->left = clampCoord(r->left);
        r->bottom = clampCoord(r->bottom);
        r->right = clampCoord(r->right);
        r->top = clampCoord(r->top);
    }
    for (Point* p : {&info.ptlMinTrackSize, &info.ptlMaxTrackSize}) {
        p->x = clampCoord(p->x);
        p->y = clampCoord(p->y);
    }
    info.cxBorder = clampCoord(info.cxBorder);
    info.cyBorder = clampCoord(info.cyBorder);
    info.cxGrid = clampCoord(info.cxGrid);
    info.cyGrid = clampCoord(info.cyGrid);
    info.cxKeyboard = clampCoord(info.cxKeyboard);
    info.cyKeyboard = clampCoord(info.cyKeyboard);
    return info;
}

struct Tracker {
    Window window;          // coordinates of the rectangles
    TrackInfo info;         // the caller's request
    Rect start;             // the rectangle at the start (window coordinates)
    Rect current;           // where it is now
    Point pointerStart;     // pointer at the start (desktop)
    Point pointer;          // pointer now (desktop), moved by keys too
    int outcome = 0;        // 1 accepted, -1 cancelled, 0 still tracking
    int endKey = 0;         // the key that ended the tracking, 0 for the mouse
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

void trackKey(void* context, MParam param1, MParam param2) {
    auto& t = *static_cast<Tracker*>(context);
    const std::uint16_t flags = loUShort(param1);
    if (flags & CHAR_KEYUP || !(flags & CHAR_VIRTUALKEY) || t.outcome) return;
    const std::int32_t stepX = std::max(t.info.cxKeyboard, 1), stepY = std::max(t.info.cyKeyboard, 1);
    Point p = t.pointer;
    const int key = hiUShort(param2);
    if (key != 0 && (key == KEY_ENTER || key == t.info.acceptKey)) {
        t.outcome = 1;
        t.endKey = key;
        return;
    }
    switch (key) {
    case KEY_ESC: t.outcome = -1; return;
    case KEY_F1 + 3:
        // Alt+F4 closes the window being worked in: the tracking ends first.
        if (flags & CHAR_ALT) {
            t.outcome = -1;
            if (Window active = queryActiveWindow()) postMessage(active, MSG_CLOSE, 0, 0);
        }
        return;
    case KEY_LEFT: p.x -= stepX; break;
    case KEY_RIGHT: p.x += stepX; break;
    case KEY_UP: p.y += stepY; break;
    case KEY_DOWN: p.y -= stepY; break;
    default: return;
    }
    setPointerPos(p);
    t.pointerAt(p);
}

// The hidden window that holds the pointer capture while tracking. It sits
// at the desktop's origin, so its coordinates are desktop coordinates.
constexpr const char* TRACKER_CLASS = "VireoTracker";

MResult trackerProc(Window window, Message message, MParam param1, MParam param2) {
    auto* t = static_cast<Tracker*>(queryWindowPtr(window, 0));
    switch (message) {
    case MSG_CREATE:
        setWindowPtr(window, 0, ptrFromParam<void>(param1));
        return 0;
    case MSG_MOUSEMOVE:
    case MSG_BUTTON1UP:
        if (t && !t->outcome) {
            t->pointerAt(Point{loShort(param1), hiShort(param1)});
            if (message == MSG_BUTTON1UP) t->outcome = 1;
        }
        return 1;
    case MSG_CAPTURELOST:
        // Another window took the pointer: the tracking is cancelled.
        if (t && !t->outcome) t->outcome = -1;
        return 0;
    default:
        // Other buttons, the wheel and gestures mean nothing while tracking.
        if ((message >= MSG_MOUSEFIRST && message <= MSG_MOUSELAST) ||
            (message >= MSG_BEGINDRAG && message <= MSG_ENDSELECT))
            return 1;
        return defaultWindowProc(window, message, param1, param2);
    }
}

}  // namespace

void registerTrackerClass(AppHandle app) { registerClass(app, TRACKER_CLASS, trackerProc, 0, 4); }

}  // namespace vireo::detail

namespace vireo {

bool trackRect(Window window, PresSpace, TrackInfo* track) {
    using namespace detail;
    if (!track) return false;
    if (!window) window = WINDOW_DESKTOP;
    if (!isWindow(window)) return false;
    Tracker t(window, withinCoordinates(*track));

    if (track->fs & TRACK_SETPOINTERPOS) {
        Point centre{(t.start.left + t.start.right) / 2, (t.start.bottom + t.start.top) / 2};
        mapWindowPoints(window, WINDOW_DESKTOP, &centre, 1);
        setPointerPos(centre);
    }
    queryPointerPos(&t.pointerStart);
    t.pointer = t.pointerStart;
    // The tracking belongs to the window the user works in: when that is
    // closed meanwhile (hidden or destroyed), the tracking ends with it.
    const Window workedIn = queryActiveWindow();
    const Window holder = createWindow(WINDOW_DESKTOP, TRACKER_CLASS, "", 0, 0, 0, 0, 0, WINDOW_NULL, WINDOW_BOTTOM,
                                       0, &t, nullptr);
    if (!holder) return false;
    setCapture(holder);
    t.show();
    {
        KeyRedirect keys(trackKey, &t, holder);
        while (t.outcome == 0 && isWindow(window) && isWindow(holder) && (!workedIn || isWindowVisible(workedIn))) {
            QueueMessage m;
            if (!getMessage(&m)) {
                postQuitMessage(static_cast<std::int32_t>(m.param1));  // the loops outside end too
                t.outcome = -1;
                break;
            }
            if (m.message == MSG_PAINT) {
                // Windows paint under a clean screen; the outline comes back after.
                t.outline.erase();
                dispatchMessage(m);
                if (isWindow(window)) t.show();
            } else {
                dispatchMessage(m);
            }
        }
    }
    t.outline.erase();
    // The window that held the capture before was told it lost it and has
    // ended its gesture: it does not get it back.
    destroyWindow(holder);
    if (t.outcome != 1 || !isWindow(window)) return false;
    track->rclTrack = t.current;
    track->endKey = t.endKey;
    return true;
}

}  // namespace vireo
