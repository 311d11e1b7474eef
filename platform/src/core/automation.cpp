// Driving the window system from tests and scripts: injected input, the
// virtual clock, idle hooks and system-value overrides.
#include <algorithm>

#include "core/state.h"

namespace vireo::automation {

using namespace detail;

// Takes effect only before initialize(); on a running desktop the call does nothing. forceHeadless
// makes chooseBackend pick the headless backend ahead of VIREO_BACKEND and keeps initialize from
// reading VIREO_DESKTOP, so the size given here stands. terminate resets both flag and size, so a
// later initialize needs this call again.
void useHeadless(std::int32_t width, std::int32_t height) {
    DesktopState& s = state();
    if (s.initialized) return;
    s.forceHeadless = true;
    s.width = std::clamp(width, 64, 8192);
    s.height = std::clamp(height, 64, 8192);
}

void useScale(double scale) {
    DesktopState& s = state();
    if (s.initialized) return;
    s.askedScale = scaleForDensity(scale);
}

double displayScale() { return scaleFactor(); }

// askedScheme has three states: -1 while nothing is chosen, 0 for light, 1 for dark. A finished or
// failed initialize cycle puts it back to -1.
void useColorScheme(ColorScheme scheme) {
    DesktopState& s = state();
    if (s.initialized) return;
    s.askedScheme = scheme == ColorScheme::Dark ? 1 : 0;
}

ColorScheme colorScheme() { return state().darkScheme ? ColorScheme::Dark : ColorScheme::Light; }

// Queues input; while `batch` is set, the queued events wait so that a
// gesture (press, moves, release) goes in as a whole. A modal loop started
// by its first event then finds the rest already waiting, as it would with
// a person's hand on the mouse.
static int batch = 0;

// Outside a batch the queue is drained before this returns, so the handlers have already run when
// the caller goes on. Before initialize the event is dropped.
static void inject(const InputEvent& e) {
    DesktopState& s = state();
    if (!s.initialized) return;
    s.input.push_back(e);
    if (batch == 0) processUntilIdle();
}

namespace {
// Counting lets batches nest: only the outermost one to end, bringing the count back to 0, drains
// the queue.
struct Batch {
    Batch() { ++batch; }
    ~Batch() {
        if (--batch == 0) processUntilIdle();
    }
};
}  // namespace

void movePointer(std::int32_t x, std::int32_t y) {
    state().pointer = Point{x, y};  // later events of a batch start here
    InputEvent e;
    e.kind = InputEvent::Kind::PointerMove;
    e.x = x;
    e.y = y;
    inject(e);
}

// The event takes its place from the stored pointer at the time it is queued, so a move has to
// come first.
static void button(int b, bool down) {
    InputEvent e;
    e.kind = down ? InputEvent::Kind::ButtonDown : InputEvent::Kind::ButtonUp;
    e.button = b;
    e.x = state().pointer.x;
    e.y = state().pointer.y;
    inject(e);
}

void pressButton(int b) { button(b, true); }
void releaseButton(int b) { button(b, false); }

void click(int b, std::int32_t x, std::int32_t y) {
    Batch whole;
    movePointer(x, y);
    pressButton(b);
    releaseButton(b);
}

void clickAtPixel(int b, std::int32_t x, std::int32_t y) {
    DesktopState& s = state();
    if (!s.initialized) return;
    // What a display delivers: its own pixels, y up from the bottom row.
    InputEvent e;
    e.x = x;
    // Flips a row counted from the top: with a height of 600, y 0 becomes 599 and y 599 becomes 0.
    e.y = s.fb.height - 1 - y;
    Batch whole;
    for (InputEvent::Kind kind : {InputEvent::Kind::PointerMove, InputEvent::Kind::ButtonDown, InputEvent::Kind::ButtonUp}) {
        e.kind = kind;
        e.button = kind == InputEvent::Kind::PointerMove ? 0 : b;
        const InputEvent units = inputFromDevice(e);
        // The stored pointer is in desktop units, not device pixels, because button() and wheel()
        // copy it straight into their events.
        if (kind == InputEvent::Kind::PointerMove) s.pointer = Point{units.x, units.y};
        inject(units);
    }
}

// Each click is a batch of its own, so the first is fully handled before the second is queued.
void doubleClick(int b, std::int32_t x, std::int32_t y) {
    click(b, x, y);
    click(b, x, y);
}

void drag(int b, Point from, Point to, int steps) {
    Batch whole;
    movePointer(from.x, from.y);
    pressButton(b);
    // Zero or negative steps become 1, which also keeps the division below from dividing by zero.
    steps = std::max(1, steps);
    // Each point is worked out from the start, so rounding does not add up and the last one is
    // exactly `to`: x from 0 to 10 in 4 steps gives 2, 5, 7, 10.
    for (int i = 1; i <= steps; ++i)
        movePointer(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
    releaseButton(b);
}

void wheel(std::int32_t notches) {
    InputEvent e;
    e.kind = InputEvent::Kind::Wheel;
    e.wheel = notches;
    e.x = state().pointer.x;
    e.y = state().pointer.y;
    inject(e);
}

static void sendKey(int vk, std::uint32_t ch, std::uint16_t modifiers, bool down) {
    InputEvent e;
    e.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
    e.key = vk;
    e.ch = ch;
    e.modifiers = modifiers;
    inject(e);
}

// Each event carries the modifiers as they stand after its own key changed. For Ctrl+Shift, the
// presses carry Ctrl, then Ctrl+Shift; the releases carry Shift, then nothing.
static void modifierKeys(std::uint16_t modifiers, bool down) {
    static const std::pair<std::uint16_t, int> keys[] = {{CHAR_CTRL, KEY_CTRL}, {CHAR_ALT, KEY_ALT}, {CHAR_SHIFT, KEY_SHIFT}};
    std::uint16_t held = down ? 0 : modifiers;
    for (const auto& [bit, vk] : keys) {
        if (!(modifiers & bit)) continue;
        if (down)
            held |= bit;
        else
            held &= static_cast<std::uint16_t>(~bit);
        sendKey(vk, 0, held, down);
    }
}

// The character a key produces, if any.
static std::uint32_t keyChar(int vk) {
    switch (vk) {
    case KEY_SPACE: return ' ';
    case KEY_ENTER: return '\r';
    case KEY_TAB: return '\t';
    case KEY_BACKSPACE: return '\b';
    case KEY_ESC: return 0x1B;
    default: return 0;
    }
}

void pressKey(int vk, std::uint16_t modifiers) {
    modifierKeys(modifiers, true);
    sendKey(vk, keyChar(vk), modifiers, true);
}

void releaseKey(int vk, std::uint16_t modifiers) {
    sendKey(vk, keyChar(vk), modifiers, false);
    modifierKeys(modifiers, false);
}

void key(int vk, std::uint16_t modifiers) {
    pressKey(vk, modifiers);
    releaseKey(vk, modifiers);
}

void typeChar(char c, std::uint16_t modifiers) {
    // Going through unsigned char keeps bytes above 0x7F from being sign-extended: 0xE9 stays 0xE9
    // instead of becoming 0xFFFFFFE9.
    std::uint32_t ch = static_cast<unsigned char>(c);
    bool shifted = (c >= 'A' && c <= 'Z');
    std::uint16_t mods = static_cast<std::uint16_t>(modifiers | (shifted ? CHAR_SHIFT : 0));
    int vk = c == ' ' ? KEY_SPACE : 0;
    modifierKeys(mods, true);
    sendKey(vk, ch, mods, true);
    sendKey(vk, ch, mods, false);
    modifierKeys(mods, false);
}

void typeText(const std::string& text) {
    for (char c : text) typeChar(c);
}

void closeDisplay() {
    InputEvent e;
    e.kind = InputEvent::Kind::Close;
    inject(e);
}

void resizeDisplay(std::int32_t width, std::int32_t height) {
    InputEvent e;
    e.kind = InputEvent::Kind::Resize;
    e.x = width;
    e.y = height;
    inject(e);
}

void repaintAll() {
    DesktopState& s = state();
    if (!s.initialized) return;
    Framebuffer& fb = framebuffer();
    if (fb.pixels) {
        // One solid colour wipes the old picture, so a spot that no window paints again shows up
        // instead of keeping its earlier, correct-looking pixels.
        for (std::int32_t y = 0; y < fb.height; ++y) {
            // The stride counts bytes, so the row is found through a byte pointer; the widened
            // product cannot overflow 32 bits.
            auto* row = reinterpret_cast<std::uint32_t*>(reinterpret_cast<unsigned char*>(fb.pixels) +
                                                         static_cast<std::ptrdiff_t>(y) * fb.stride);
            std::fill(row, row + fb.width, 0xFFFF00FFu);
        }
        markDirtyDevice(Rect{0, 0, fb.width, fb.height});
    }
    invalidateRect(WINDOW_DESKTOP, nullptr, true);
    processUntilIdle();
}

void processUntilIdle() {
    DesktopState& s = state();
    if (!s.initialized) return;
    QueueMessage m;
    // The bound ends the loop even if handlers keep posting messages to each other without end.
    for (int guard = 0; guard < 10000000; ++guard) {
        if (!nextMessage(&m, false)) return;
        if (m.message == MSG_QUIT) return;
        dispatchMessage(m);
    }
}

// Moves time from one due timer to the next rather than in one jump. At 100, advancing by 50 with
// a timer due at 120, the clock stops at 120, handles what is due, then goes on to 150. A timer
// set along the way and due by 150 still gets its turn.
void advanceClock(std::uint32_t milliseconds) {
    DesktopState& s = state();
    if (!s.initialized) return;
    std::uint64_t target = s.virtualClock + milliseconds;
    processUntilIdle();
    for (;;) {
        std::uint64_t due = nextTimerDue();
        if (due > target) break;
        // An overdue timer has a due time in the past; the maximum keeps the clock from running
        // backwards.
        s.virtualClock = std::max(s.virtualClock, due);
        processUntilIdle();
    }
    s.virtualClock = target;
    processUntilIdle();
}

std::uint64_t now() { return clockNow(); }

// The override wins over defaultSysValue in querySysValue until terminate clears it. Setting it
// repaints nothing by itself.
void setSysValue(int id, std::int32_t value) { state().sysValueOverrides[id] = value; }
void setSysColor(int id, std::uint32_t rgb) { state().sysColorOverrides[id] = rgb; }

// Hands back the previous hook so the caller can put it back later; terminate drops whichever is
// set.
IdleHook setIdleHook(IdleHook hook) {
    IdleHook old = std::move(state().idleHook);
    state().idleHook = std::move(hook);
    return old;
}

void registerDumpExtension(const char* className, DumpExtension extension) {
    if (className) state().dumpExtensions[className] = extension;
}

}  // namespace vireo::automation
