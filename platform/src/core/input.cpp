// Turning raw input into messages: mouse routing, double clicks,
// gestures (drag, context menu, selection) and the keyboard.
#include <cstdlib>

#include "core/state.h"

namespace vireo::detail {

static void queue(Window window, Message message, MParam p1, MParam p2) { enqueue(window, message, p1, p2); }

static std::uint16_t keyboardFlags() {
    DesktopState& s = state();
    std::uint16_t kc = 0;
    if (s.modifiers & CHAR_SHIFT) kc |= KC_SHIFT;
    if (s.modifiers & CHAR_CTRL) kc |= KC_CTRL;
    if (s.modifiers & CHAR_ALT) kc |= KC_ALT;
    return kc;
}

static MParam positionIn(WindowRec* w, Point desktop) {
    Point o = originOnDesktop(w);
    return makeParam(static_cast<std::int32_t>(desktop.x - o.x), static_cast<std::int32_t>(desktop.y - o.y));
}

// The window that receives pointer input at `p`: the capture holder, else the
// innermost window under the pointer if it and its ancestors are enabled.
static WindowRec* pointerTarget(Point p) {
    DesktopState& s = state();
    if (WindowRec* c = lookup(s.capture)) return c;
    WindowRec* w = windowAtDesktopPoint(p);
    if (!w || w == s.desktop) return w;
    if (!enabledChain(w)) return nullptr;
    return w;
}

static void queueMouse(WindowRec* w, Message message, Point p) {
    if (!w) return;
    queue(w == state().desktop ? WINDOW_DESKTOP : w->handle, message, positionIn(w, p),
          makeParam(static_cast<std::uint16_t>(0), keyboardFlags()));
}

static Message buttonMessage(int button, int kind) {  // kind 0 down, 1 up, 2 double
    return MSG_BUTTON1DOWN + static_cast<Message>((button - 1) * 3 + kind);
}

static bool beyondThreshold(Point a, Point b) {
    return std::abs(a.x - b.x) > querySysValue(SYS_CXDRAGTHRESHOLD) ||
           std::abs(a.y - b.y) > querySysValue(SYS_CYDRAGTHRESHOLD);
}

static void onButtonDown(const InputEvent& e) {
    DesktopState& s = state();
    if (e.button < 1 || e.button > 3) return;
    Point p{e.x, e.y};
    s.pointer = p;
    ButtonState& b = s.buttons[e.button];
    std::uint64_t now = clockNow();
    bool isDouble = !b.lastWasDouble && b.hasLastDown &&
                    now - b.lastDownTime <= static_cast<std::uint64_t>(querySysValue(SYS_DBLCLKTIME)) &&
                    std::abs(p.x - b.lastDownPos.x) <= querySysValue(SYS_CXDBLCLK) &&
                    std::abs(p.y - b.lastDownPos.y) <= querySysValue(SYS_CYDBLCLK);
    b.lastWasDouble = isDouble;
    b.lastDownTime = now;
    b.hasLastDown = true;
    b.lastDownPos = p;
    b.down = true;
    b.downPos = p;
    b.gestureStarted = false;
    s.keyState[KEY_BUTTON1 + e.button - 1] = KEYSTATE_DOWN;
    WindowRec* w = pointerTarget(p);
    b.downWindow = w ? (w == s.desktop ? WINDOW_DESKTOP : w->handle) : Window{};
    if (!w) return;
    if (!lookup(s.capture)) {
        if (WindowRec* top = topLevelOf(w)) activate(top);
    }
    queueMouse(w, buttonMessage(e.button, isDouble ? 2 : 0), p);
}

static void onButtonUp(const InputEvent& e) {
    DesktopState& s = state();
    if (e.button < 1 || e.button > 3) return;
    Point p{e.x, e.y};
    s.pointer = p;
    ButtonState& b = s.buttons[e.button];
    bool wasDown = b.down;
    b.down = false;
    s.keyState[KEY_BUTTON1 + e.button - 1] = 0;
    WindowRec* w = pointerTarget(p);
    queueMouse(w, buttonMessage(e.button, 1), p);
    if (!wasDown) return;
    if (e.button == 2) {
        if (b.gestureStarted) {
            queueMouse(w, MSG_ENDDRAG, p);
        } else {
            WindowRec* under = pointerTarget(p);
            queueMouse(under, MSG_CONTEXTMENU, p);
        }
    } else if (e.button == 1 && b.gestureStarted) {
        queueMouse(w, MSG_ENDSELECT, p);
    }
    b.gestureStarted = false;
}

static void onPointerMove(const InputEvent& e) {
    DesktopState& s = state();
    Point p{e.x, e.y};
    s.pointer = p;
    queueMouse(pointerTarget(p), MSG_MOUSEMOVE, p);
    for (int button : {2, 1}) {
        ButtonState& b = s.buttons[button];
        if (!b.down || b.gestureStarted || !beyondThreshold(p, b.downPos)) continue;
        b.gestureStarted = true;
        WindowRec* origin = lookupOrDesktop(b.downWindow);
        if (!origin || !b.downWindow) continue;
        queueMouse(origin, button == 2 ? MSG_BEGINDRAG : MSG_BEGINSELECT, b.downPos);
    }
}

static void onWheel(const InputEvent& e) {
    DesktopState& s = state();
    Point p{e.x, e.y};
    s.pointer = p;
    WindowRec* w = pointerTarget(p);
    if (!w) return;
    queue(w == s.desktop ? WINDOW_DESKTOP : w->handle, MSG_MOUSEWHEEL, positionIn(w, p),
          makeParam(static_cast<std::int32_t>(e.wheel), static_cast<std::int32_t>(keyboardFlags())));
}

static void setModifierState(int key, bool down) {
    DesktopState& s = state();
    std::uint16_t bit = key == KEY_SHIFT ? CHAR_SHIFT : key == KEY_CTRL ? CHAR_CTRL : key == KEY_ALT ? CHAR_ALT : 0;
    if (!bit) return;
    if (down)
        s.modifiers |= bit;
    else
        s.modifiers &= static_cast<std::uint16_t>(~bit);
}

// Keys go to the focus window, unless the capture holder took the keyboard.
static Window keyTarget() {
    DesktopState& s = state();
    if (s.captureKeys && lookup(s.capture)) return s.capture;
    if (lookup(s.focus)) return s.focus;
    if (lookup(s.active)) return s.active;
    return Window{};
}

// A context menu asked for from the keyboard points where the focus window
// says (a list box: beside its cursor row), else at its lower-left corner.
// The message carries that point as its position, so queryMsgPos answers it
// rather than wherever the mouse happens to be.
static void queueKeyboardContextMenu(Window target) {
    Point at;
    if (!sendMessage(target, MSG_QUERYCONTEXTPOS, paramFromPtr(&at), 0)) at = Point{};
    WindowRec* t = lookup(target);
    if (!t) return;
    enqueue(target, MSG_CONTEXTMENU, makeParam(at.x, at.y), 1);
    Point origin = originOnDesktop(t);
    state().posted.back().pointer = Point{origin.x + at.x, origin.y + at.y};
}

static void onKey(const InputEvent& e, bool down) {
    DesktopState& s = state();
    if (e.key > 0 && e.key < 256) s.keyState[e.key] = down ? KEYSTATE_DOWN : 0;
    setModifierState(e.key, down);
    // Modifiers reported with the event win over the tracked ones.
    if (e.modifiers || e.key == 0) {
        s.modifiers = e.modifiers;
        s.keyState[KEY_SHIFT] = (e.modifiers & CHAR_SHIFT) ? KEYSTATE_DOWN : 0;
        s.keyState[KEY_CTRL] = (e.modifiers & CHAR_CTRL) ? KEYSTATE_DOWN : 0;
        s.keyState[KEY_ALT] = (e.modifiers & CHAR_ALT) ? KEYSTATE_DOWN : 0;
    }
    Window target = keyTarget();
    if (!target) return;
    if (WindowRec* t = lookup(target); t && !enabledChain(t)) return;
    std::uint16_t mods = s.modifiers;
    // Shift+F10 and the menu key ask for a context menu.
    if (down && (e.key == KEY_MENU || (e.key == KEY_F10 && (mods & CHAR_SHIFT)))) {
        queueKeyboardContextMenu(target);
        return;
    }
    std::uint16_t flags = mods;
    if (e.key) flags |= CHAR_VIRTUALKEY;
    if (e.ch) flags |= CHAR_CHAR;
    if (!down) flags |= CHAR_KEYUP;
    if (e.repeat) flags |= CHAR_REPEAT;
    queue(target, MSG_CHAR, makeParam(flags, static_cast<std::uint16_t>(1)),
          makeParam(static_cast<std::uint16_t>(e.ch & 0xFFFF), static_cast<std::uint16_t>(e.key)));
}

static void onText(const InputEvent& e) {
    Window target = keyTarget();
    if (!target || !e.ch) return;
    queue(target, MSG_CHAR, makeParam(static_cast<std::uint16_t>(CHAR_CHAR), static_cast<std::uint16_t>(1)),
          makeParam(static_cast<std::uint16_t>(e.ch & 0xFFFF), static_cast<std::uint16_t>(0)));
}

// The display window was closed: the program is to end. The window the
// user sees is asked to close first, as its own close would (a dialog
// cancels), then every message loop ends: the quit comes out of the queue
// once the messages before it are handled, and each modal loop (dialogs,
// menus, rectangle tracking) hands it on to the loop outside it.
static void onClose() {
    DesktopState& s = state();
    // An open pop-up menu holds the capture: it is ended first (it takes
    // MSG_CLOSE as a cancel), so the dialog's close is seen by its own loop.
    if (WindowRec* c = lookup(s.capture); c && c->cls && c->cls->name == CLASS_MENU)
        queue(s.capture, MSG_CLOSE, 0, 0);
    // A dialog dismissed but still inside a nested loop is hidden: the close
    // goes to a window the user can see.
    WindowRec* active = lookup(s.active);
    Window target = active && (active->style & STYLE_VISIBLE) ? s.active : Window{};
    if (!target)
        if (WindowRec* top = topmostVisibleTopLevel(nullptr)) target = top->handle;
    if (target) queue(target, MSG_CLOSE, 0, 0);
    postQuitMessage(0);
}

void translateInput(const InputEvent& e) {
    hoverInput(e);
    switch (e.kind) {
    case InputEvent::Kind::PointerMove: onPointerMove(e); break;
    case InputEvent::Kind::ButtonDown: onButtonDown(e); break;
    case InputEvent::Kind::ButtonUp: onButtonUp(e); break;
    case InputEvent::Kind::Wheel: onWheel(e); break;
    case InputEvent::Kind::KeyDown: onKey(e, true); break;
    case InputEvent::Kind::KeyUp: onKey(e, false); break;
    case InputEvent::Kind::Text: onText(e); break;
    case InputEvent::Kind::Close: onClose(); break;
    case InputEvent::Kind::Resize: displayResizedByUser(e.x, e.y); break;
    case InputEvent::Kind::Density: displayAskedForScale(scaleForDensity(e.x / 100.0)); break;
    case InputEvent::Kind::Scheme: displayAskedForScheme(e.x != 0); break;
    case InputEvent::Kind::None: break;
    }
}

}  // namespace vireo::detail

namespace vireo {

using namespace detail;

std::int16_t getKeyState(int virtualKey) {
    if (virtualKey <= 0 || virtualKey >= 256) return 0;
    return state().keyState[virtualKey];
}

}  // namespace vireo
