// Taking the keyboard for a modal loop: the keyboard target is subclassed
// for the loop's lifetime and its MSG_CHAR goes to the loop's handler;
// every other message passes on to the procedure it had before.
#include <vector>

#include "controls/controls_internal.h"

namespace vireo::detail {
namespace {

struct Redirect {
    Window window;          // subclassed window
    WindowProc previous;    // its procedure before
    KeyHandler handler;     // where its keys go
    void* context;          // handler's argument
};

std::vector<Redirect>& redirects() {
    static std::vector<Redirect> list;
    return list;
}

MResult redirectProc(Window window, Message message, MParam param1, MParam param2) {
    const std::vector<Redirect>& list = redirects();
    // Keys go to the innermost loop; everything else to the first procedure
    // that is not this one (nested loops on one window stack up here).
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (it->window != window) continue;
        if (message == MSG_CHAR) {
            it->handler(it->context, param1, param2);
            return 1;
        }
        if (it->previous != redirectProc) return it->previous(window, message, param1, param2);
    }
    return defaultWindowProc(window, message, param1, param2);
}

}  // namespace

KeyRedirect::KeyRedirect(KeyHandler handler, void* context, Window fallback) {
    window_ = queryFocus();
    if (!window_) window_ = queryActiveWindow();
    // A disabled window hears no keys (say the owner disabled the focused
    // list before it opened a menu): the loop could not be ended from the
    // keyboard. Its own window takes the focus meanwhile.
    if (window_ && fallback && !isWindowEnabled(window_)) {
        previousFocus_ = queryFocus();
        window_ = WINDOW_NULL;
    }
    if (!window_ && fallback && setFocus(fallback)) {
        window_ = fallback;
        focusedFallback_ = true;
    }
    if (!window_) return;
    const WindowProc previous = subclassWindow(window_, redirectProc);
    if (!previous) {
        window_ = WINDOW_NULL;
        return;
    }
    redirects().push_back(Redirect{window_, previous, handler, context});
}

KeyRedirect::~KeyRedirect() {
    if (!window_) return;
    std::vector<Redirect>& list = redirects();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (it->window != window_) continue;
        if (isWindow(window_)) subclassWindow(window_, it->previous);
        list.erase(std::next(it).base());
        break;
    }
    if (focusedFallback_ && queryFocus() == window_) setFocus(isWindow(previousFocus_) ? previousFocus_ : WINDOW_NULL);
}

}  // namespace vireo::detail
