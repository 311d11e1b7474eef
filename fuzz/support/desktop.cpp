// The shared desktop of a harness, its owner window and the end of an input.
#include "support/desktop.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "core/state.h"
#include "vireo_automation.h"

using namespace vireo;

namespace fuzz {
namespace {

// Modal loops that wait this often within one step are stuck.
constexpr int kMaxIdleCalls = 200;

Window g_owner;                     // the owner window, made once
OwnerHook g_hook = nullptr;         // the harness's reaction, or null
std::int32_t g_measured = 14;       // answer to MSG_MEASUREITEM
std::vector<ModalKey> g_modalKeys;  // keys for the next waiting modal loop
std::size_t g_nextModalKey = 0;     // the next of them
int g_idleCalls = 0;                // idle calls since the step began

MResult ownerProc(Window window, Message message, MParam param1, MParam param2) {
    MResult result = 0;
    if (g_hook && g_hook(window, message, param1, param2, &result)) return result;
    switch (message) {
    case MSG_MEASUREITEM: return static_cast<MResult>(g_measured);
    case MSG_DRAWITEM: return 0;  // the list draws the row itself
    case MSG_CLOSE: return 0;     // the desktop's owner stays
    }
    return defaultWindowProc(window, message, param1, param2);
}

// A modal loop waits for input: it gets the keys set for it, then Esc and
// released buttons, which end every loop a harness opens.
bool feedModalLoop() {
    if (++g_idleCalls > kMaxIdleCalls) fail("a modal loop does not end", g_idleCalls);
    if (g_nextModalKey < g_modalKeys.size()) {
        const ModalKey& k = g_modalKeys[g_nextModalKey++];
        automation::key(k.virtualKey, k.modifiers);
        return true;
    }
    for (int button = 1; button <= 3; ++button)
        if (getKeyState(button == 1 ? KEY_BUTTON1 : button == 2 ? KEY_BUTTON2 : KEY_BUTTON3) < 0)
            automation::releaseButton(button);
    automation::key(KEY_ESC);
    return true;
}

}  // namespace

Window desktopOwner() {
    if (!g_owner) {
        automation::useHeadless(kDesktopWidth, kDesktopHeight);
        AppHandle app = initialize(0);
        registerClass(app, "FuzzOwner", ownerProc, CLASSSTYLE_CLIPCHILDREN, 8);
        g_owner = createWindow(WINDOW_DESKTOP, "FuzzOwner", "owner", STYLE_VISIBLE, 0, 0, kDesktopWidth,
                               kDesktopHeight, Window{}, WINDOW_TOP, 1, nullptr, nullptr);
        automation::setIdleHook(feedModalLoop);
        automation::processUntilIdle();
    }
    g_idleCalls = 0;
    return g_owner;
}

void resetModalWatch() { g_idleCalls = 0; }

void setOwnerHook(OwnerHook hook) { g_hook = hook; }
bool ownerReacts() { return g_hook != nullptr; }
void setMeasuredHeight(std::int32_t height) { g_measured = height; }

void setModalKeys(std::vector<ModalKey> keys) {
    g_modalKeys = std::move(keys);
    g_nextModalKey = 0;
}

bool tracing() {
    static const bool on = std::getenv("FUZZ_TRACE") != nullptr;
    return on;
}

void trace(const char* format, ...) {
    if (!tracing()) return;
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fputc('\n', stderr);
}

void fail(const char* what, long a, long b) {
    std::fprintf(stderr, "fuzz invariant broken: %s (%ld, %ld)\n", what, a, b);
    std::fflush(stderr);
    std::abort();
}

void checkNothingDangles() {
    Window capture = queryCapture();
    if (capture && !isWindow(capture)) fail("the capture belongs to a destroyed window", capture.value);
    Window focus = queryFocus();
    if (focus && !isWindow(focus)) fail("the focus belongs to a destroyed window", focus.value);
    for (const detail::TimerRec& timer : detail::state().timers)
        if (!isWindow(timer.window)) fail("a timer of a destroyed window runs", timer.window.value, timer.id);
}

bool timerRuns(Window window, std::uint32_t id) {
    for (const detail::TimerRec& timer : detail::state().timers)
        if (timer.window == window && timer.id == id) return true;
    return false;
}

void finishInput(Window control) {
    setOwnerHook(nullptr);
    setModalKeys({});
    for (int button = 1; button <= 3; ++button)
        if (getKeyState(button == 1 ? KEY_BUTTON1 : button == 2 ? KEY_BUTTON2 : KEY_BUTTON3) < 0)
            automation::releaseButton(button);
    if (isWindow(control)) destroyWindow(control);
    automation::processUntilIdle();
    checkNothingDangles();
    // Whatever the input left on the owner (children of its own) goes too.
    while (Window child = queryWindow(g_owner, REL_TOP)) destroyWindow(child);
    setFocus(g_owner);
    automation::processUntilIdle();
    setMeasuredHeight(14);
}

}  // namespace fuzz
