// Start and end of the window system: backend choice, the framebuffer, the
// desktop window, and releasing everything again.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/state.h"

namespace vireo::detail {

DesktopState g_desktop;

Framebuffer& framebuffer() { return state().fb; }
Backend* backend() { return state().backend.get(); }

void markDirtyDevice(const Rect& r) {
    DesktopState& s = state();
    if (r.right <= r.left || r.top <= r.bottom) return;
    pixman_region32_union_rect(&s.dirty, &s.dirty, r.left, r.bottom, static_cast<unsigned>(r.right - r.left),
                               static_cast<unsigned>(r.top - r.bottom));
}

void markDirty(const Rect& r) { markDirtyDevice(toDevice(r)); }

Rect rectAround(const Rect* rects, std::int32_t count) {
    Rect around = rects[0];
    for (std::int32_t i = 1; i < count; ++i) {
        around.left = std::min(around.left, rects[i].left);
        around.bottom = std::min(around.bottom, rects[i].bottom);
        around.right = std::max(around.right, rects[i].right);
        around.top = std::max(around.top, rects[i].top);
    }
    return around;
}

void presentDirty() {
    DesktopState& s = state();
    if (!s.backend) return;
    updateDisplayTitle();
    if (pixman_region32_not_empty(&s.dirty)) {
        int n = 0;
        const pixman_box32_t* boxes = pixman_region32_rectangles(&s.dirty, &n);
        std::vector<Rect> rects;
        rects.reserve(n);
        for (int i = 0; i < n; ++i) rects.push_back({boxes[i].x1, boxes[i].y1, boxes[i].x2, boxes[i].y2});
        pixman_region32_clear(&s.dirty);
        s.backend->present(s.fb.pixels, s.fb.width, s.fb.height, s.fb.stride, rects.data(),
                           static_cast<std::int32_t>(rects.size()));
    }
    s.backend->settled();
}

// Desktop sizes VIREO_DESKTOP may ask for, each side.
constexpr std::int32_t kMinDesktopSide = 64;
constexpr std::int32_t kMaxDesktopSide = 8192;

// One side of VIREO_DESKTOP: decimal digits only, within the sides allowed.
// Digits are counted before they are added up, so no length of text wraps.
static bool parseSide(const char* begin, const char* end, std::int32_t* side) {
    if (begin == end || end - begin > 5) return false;
    std::int32_t value = 0;
    for (const char* p = begin; p != end; ++p) {
        if (*p < '0' || *p > '9') return false;
        value = value * 10 + (*p - '0');
    }
    if (value < kMinDesktopSide || value > kMaxDesktopSide) return false;
    *side = value;
    return true;
}

// Reads VIREO_DESKTOP, exactly WIDTHxHEIGHT. Unset or empty keeps the size
// chosen so far; anything else is refused with a line naming the value and
// answers false, rather than running on a size nobody asked for.
static bool readDesktopSize(std::int32_t* w, std::int32_t* h) {
    const char* text = std::getenv("VIREO_DESKTOP");
    if (!text || !*text) return true;
    const char* x = std::strchr(text, 'x');
    std::int32_t width = 0, height = 0;
    if (!x || !parseSide(text, x, &width) || !parseSide(x + 1, text + std::strlen(text), &height)) {
        std::fprintf(stderr, "vireo: VIREO_DESKTOP=\"%s\" is not WIDTHxHEIGHT with each side %d to %d\n", text,
                     kMinDesktopSide, kMaxDesktopSide);
        std::fflush(stderr);
        return false;
    }
    *w = width;
    *h = height;
    return true;
}

// Back to scale 1 and the light scheme, nothing chosen.
static void forgetDisplaySettings(DesktopState& s) {
    resetScale();
    s.askedScale = 0;
    s.scaleFixed = false;
    s.askedScheme = -1;
    s.schemeFixed = false;
    s.darkScheme = false;
}

// The display window takes the desktop's size in device pixels; where the
// screen keeps it smaller, the desktop takes what fits.
static void sizeDisplayToDesktop(DesktopState& s) {
    if (scaleQuarters() == kUnitScale) return;
    std::int32_t width = toDevice(s.width), height = toDevice(s.height);
    if (!s.backend->resizeDisplay(&width, &height)) return;
    s.width = std::clamp(fromDevice(width), kDesktopMinSide, longestDesktopSide());
    s.height = std::clamp(fromDevice(height), kDesktopMinSide, longestDesktopSide());
}

static std::unique_ptr<Backend> chooseBackend(DesktopState& s) {
    const char* choice = std::getenv("VIREO_BACKEND");
    bool scripted = std::getenv("VIREO_SCRIPT") != nullptr && *std::getenv("VIREO_SCRIPT");
    if (s.forceHeadless || scripted || (choice && std::strcmp(choice, "headless") == 0))
        return makeHeadlessBackend();
    // A browser was asked for: no other backend stands in for it (a program
    // nobody can see would run on unseen), so a failure ends initialisation.
    if (choice && std::strcmp(choice, "web") == 0) return makeWebBackend(std::getenv("VIREO_WEB"), s.width, s.height);
    bool wantSdl = choice && std::strcmp(choice, "sdl") == 0;
    bool haveDisplay = (std::getenv("DISPLAY") && *std::getenv("DISPLAY")) ||
                       (std::getenv("WAYLAND_DISPLAY") && *std::getenv("WAYLAND_DISPLAY"));
    if (wantSdl || haveDisplay) {
        if (auto sdl = makeSdlBackend(s.width, s.height)) return sdl;
        if (wantSdl) std::fprintf(stderr, "vireo: the SDL backend could not open a window; running headless\n");
    }
    return makeHeadlessBackend();
}

static void createDesktop(DesktopState& s) {
    auto cls = std::make_unique<ClassRec>();
    cls->name = CLASS_DESKTOP;
    cls->proc = desktopProc;
    cls->style = CLASSSTYLE_CLIPCHILDREN;
    cls->dataBytes = 4;
    ClassRec* c = cls.get();
    s.classes[cls->name] = std::move(cls);

    auto* w = new WindowRec;
    w->handle = Window{s.windows.addFixed(WINDOW_DESKTOP.value, w)};
    w->cls = c;
    w->proc = c->proc;
    w->style = STYLE_VISIBLE | STYLE_CLIPCHILDREN;
    w->cx = s.width;
    w->cy = s.height;
    w->slots.assign(1, nullptr);
    w->created = true;
    s.desktop = w;
    invalidateWhole(w);
}

}  // namespace vireo::detail

namespace vireo {

using namespace detail;

AppHandle initialize(std::uint32_t) {
    DesktopState& s = state();
    if (s.initialized) {
        ++s.appCount;
        return AppHandle{1};
    }
    // automation::useHeadless chose the size already, whatever the environment says.
    if (!s.forceHeadless && !readDesktopSize(&s.width, &s.height)) return AppHandle{};
    if (!readScaleSetting() || !readSchemeSetting()) {
        forgetDisplaySettings(s);
        return AppHandle{};
    }
    s.backend = chooseBackend(s);
    if (!s.backend) {  // the reason is printed
        forgetDisplaySettings(s);
        return AppHandle{};
    }
    chooseStartScale(*s.backend);
    // On a real display with no desktop size asked for, the display window
    // is sized to frame the first dialog the program shows; a size asked
    // for is the display window's at the scale.
    const char* asked = std::getenv("VIREO_DESKTOP");
    s.fitDisplay = !s.backend->isVirtual() && (asked == nullptr || *asked == 0);
    if (!s.backend->isVirtual() && !s.fitDisplay) sizeDisplayToDesktop(s);
    remakeFramebuffer();
    s.retiredPixels.clear();
    s.initialized = true;
    s.appCount = 1;
    s.pointer = Point{s.width / 2, s.height / 2};
    createDesktop(s);
    paintStartup();
    AppHandle app{1};
    registerListBoxClasses(app);
    registerDialogClasses(app);
    startScriptPlayerIfRequested();
    return app;
}

bool terminate(AppHandle) {
    DesktopState& s = state();
    if (!s.initialized) return false;
    if (--s.appCount > 0) return true;
    beforeTerminate();
    if (!scriptPlayedToTheEnd()) s.failedStatus = 2;
    // Destroy the top-level windows, then the desktop record itself.
    while (!s.desktop->children.empty()) destroyWindow(s.desktop->children.front()->handle);
    releaseDestroyedWindows();  // even when called from inside a handler
    paintShutdown();
    delete s.desktop;
    s.desktop = nullptr;
    s.windows.reset();
    s.classes.clear();
    s.posted.clear();
    s.input.clear();
    s.timers.clear();
    s.quit = false;
    s.focus = s.active = s.capture = Window{};
    for (auto& b : s.buttons) b = ButtonState{};
    std::memset(s.keyState, 0, sizeof s.keyState);
    s.modifiers = 0;
    s.sysValueOverrides.clear();
    s.sysColorOverrides.clear();
    s.idleHook = nullptr;
    s.dumpExtensions.clear();
    s.hover = HoverState{};
    g_tooltipOwner = Window{};
    pixman_region32_clear(&s.dirty);
    s.backend.reset();
    s.pixels.clear();
    s.retiredPixels.clear();
    s.fitDisplay = false;
    s.growth = DisplayGrowth{};
    s.displayTitle.clear();
    s.fb = Framebuffer{};
    s.forceHeadless = false;
    forgetDisplaySettings(s);
    s.width = 1024;
    s.height = 768;
    s.virtualClock = 0;
    s.current = QueueMessage{};
    s.initialized = false;
    const int failedStatus = s.failedStatus;
    s.failedStatus = 0;
    s.dumpOnExitFailed = false;
    if (failedStatus != 0) {
        // Everything is released; the program's own end would report success.
        std::fflush(nullptr);
        std::exit(failedStatus);
    }
    return true;
}

MsgQueue createMsgQueue(AppHandle app, std::int32_t) { return app ? MsgQueue{1} : MsgQueue{}; }
bool destroyMsgQueue(MsgQueue queue) { return static_cast<bool>(queue); }
AppHandle queryAppHandle(Window window) {
    return (state().initialized && (window == WINDOW_DESKTOP || lookup(window) || !window)) ? AppHandle{1}
                                                                                             : AppHandle{};
}

std::int32_t querySysValue(int id) {
    DesktopState& s = state();
    auto it = s.sysValueOverrides.find(id);
    if (it != s.sysValueOverrides.end()) return it->second;
    return defaultSysValue(id);
}

std::int32_t querySysValue(Window, int id) { return querySysValue(id); }

std::uint32_t querySysColor(int id) {
    DesktopState& s = state();
    auto it = s.sysColorOverrides.find(id);
    if (it != s.sysColorOverrides.end()) return it->second;
    return defaultSysColor(id);
}

}  // namespace vireo
