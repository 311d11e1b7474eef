// The accessibility tree's nodes as the window system completes them, the
// label a control without a name of its own is called by, and the
// listeners that hear of changes.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/state.h"

namespace vireo::detail {

int g_accessListeners = 0;

namespace {

struct Listener {
    AccessListener function = nullptr;  // called for every change
    void* context = nullptr;            // handed to it
};

std::vector<Listener>& listeners() {
    static std::vector<Listener> list;
    return list;
}

// Deliveries under way: a listener removed meanwhile is only cleared (its
// function set to null), and the list is compacted once none is.
int delivering = 0;

void countListeners() {
    const auto& list = listeners();
    g_accessListeners = static_cast<int>(std::count_if(list.begin(), list.end(), [](const Listener& l) {
        return l.function != nullptr;
    }));
}

// The focus announced last, so that the same element is not announced again.
struct AnnouncedFocus {
    bool any = false;                 // something was announced since the focus was last lost
    Window window;                    // the window
    std::int32_t item = ACCESS_SELF;  // its element
    std::int32_t cell = ACCESS_SELF;
};
AnnouncedFocus announcedFocus;

Window handleOf(const WindowRec* w) { return w == state().desktop ? WINDOW_DESKTOP : w->handle; }

// Whether a window's child windows are its own presentation. The answer is
// kept once the window has been created; during its creation it is asked
// again each time (its record may not be there yet).
bool ownsChildren(WindowRec* w) {
    if (w->ownsChildren >= 0) return w->ownsChildren != 0;
    const Window handle = handleOf(w);
    AccessNode node;
    const bool answered = sendMessage(handle, MSG_QUERYACCESS, paramFromPtr(&node), 0) != 0;
    const bool owns = answered && (node.flags & ACCFLAG_OWNSCHILDREN) != 0;
    WindowRec* again = lookupOrDesktop(handle);
    if (again && again->created) again->ownsChildren = owns ? 1 : 0;
    return owns;
}

// True when an ancestor of `w` owns its child windows.
bool ownedByAncestor(WindowRec* w) {
    for (WindowRec* a = w->parent; a; a = a->parent)
        if (ownsChildren(a)) return true;
    return false;
}

bool intersects(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

// How far the static text `c` lies before the control `w` in reading
// order: to its left on its first line, or just above it (parent
// coordinates); -1 when it is no label of it.
std::int32_t labelDistance(const WindowRec* c, const WindowRec* w) {
    constexpr std::int32_t kMostLeft = 120;  // pixels between a label and the control it names
    constexpr std::int32_t kMostAbove = 40;
    const std::int32_t cTop = c->y + c->cy, wTop = w->y + w->cy;
    const bool firstLine = std::abs(cTop - wTop) <= std::max(c->cy, 4) && c->y < wTop && cTop > w->y;
    if (firstLine && c->x + c->cx <= w->x + 2) {
        const std::int32_t distance = w->x - (c->x + c->cx);
        return distance <= kMostLeft ? std::max(distance, 0) : -1;
    }
    const bool across = c->x < w->x + w->cx && c->x + c->cx > w->x;
    if (across && c->y >= wTop - 2) {
        const std::int32_t distance = c->y - wTop;
        return distance <= kMostAbove ? std::max(distance, 0) : -1;
    }
    return -1;
}

// The name of the label before a control in its dialog, or empty.
std::string labelOf(WindowRec* w) {
    WindowRec* parent = w->parent;
    if (!parent || parent == state().desktop) return {};
    std::vector<std::pair<std::int32_t, Window>> candidates;
    for (WindowRec* c : parent->children) {
        if (c == w || c->dead || !(c->style & STYLE_VISIBLE) || c->text.empty()) continue;
        const std::int32_t distance = labelDistance(c, w);
        if (distance >= 0) candidates.emplace_back(distance, c->handle);
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [distance, label] : candidates) {
        AccessNode node;
        if (queryAccessNode(label, ACCESS_SELF, ACCESS_SELF, &node) && node.role == ROLE_STATICTEXT && !node.name.empty())
            return node.name;
    }
    return {};
}

bool namedByLabel(std::uint16_t role) {
    switch (role) {
    case ROLE_PUSHBUTTON:
    case ROLE_CHECKBOX:
    case ROLE_RADIOBUTTON:
    case ROLE_ENTRYFIELD:
    case ROLE_LIST:
    case ROLE_TABLE:
    case ROLE_SCROLLBAR:
        return true;
    default:
        return false;
    }
}

bool focusInside(WindowRec* w) {
    for (WindowRec* f = lookup(state().focus); f; f = f->parent)
        if (f == w) return true;
    return false;
}

// The window's own states and name, which the window system knows best.
void completeWindow(WindowRec* w, AccessNode* node) {
    DesktopState& s = state();
    if (w->handle == s.focus || (w != s.desktop && ownsChildren(w) && focusInside(w)))
        node->states |= ACCSTATE_FOCUSED;
    if (!enabledChain(w)) node->states |= ACCSTATE_DISABLED;
    const Rect desktop{0, 0, s.width, s.height};
    if (!visibleChain(w) || !intersects(rectOnDesktop(w), desktop)) node->states |= ACCSTATE_OFFSCREEN;
    if (node->name.empty() && namedByLabel(node->role)) node->name = labelOf(w);
}

// A window whose procedure gave no answer: described by its text.
void describeGeneric(WindowRec* w, AccessNode* node) {
    node->role = w == state().desktop ? ROLE_DESKTOP : ROLE_WINDOW;
    node->name = w->text;
}

}  // namespace

void announceFocus(Window window) {
    if (g_accessListeners == 0 || !window) return;
    const Window shown = queryAccessWindow(window);
    AccessNode node;
    if (!queryAccessNode(shown, ACCESS_SELF, ACCESS_SELF, &node)) return;
    announceAccessEvent(shown, ACCEVENT_FOCUS, node.focusItem, node.focusCell);
}

void forgetAnnouncedFocus() { announcedFocus = AnnouncedFocus{}; }

}  // namespace vireo::detail

namespace vireo {

using namespace detail;

bool queryAccessNode(Window window, std::int32_t item, std::int32_t cell, AccessNode* node) {
    if (!node) return false;
    *node = AccessNode{};
    node->item = item;
    node->cell = cell;
    if (!window || !lookupOrDesktop(window)) return false;
    const bool answered = sendMessage(window, MSG_QUERYACCESS, paramFromPtr(node), 0) != 0;
    WindowRec* w = lookupOrDesktop(window);
    node->item = item;
    node->cell = cell;
    if (!w) {
        *node = AccessNode{};
        return false;
    }
    if (item == ACCESS_SELF) {
        if (!answered) describeGeneric(w, node);
        completeWindow(w, node);
        return true;
    }
    if (!answered || node->role == ROLE_NONE) {
        *node = AccessNode{};
        return false;
    }
    if (!enabledChain(w)) node->states |= ACCSTATE_DISABLED;
    if (!visibleChain(w)) node->states |= ACCSTATE_OFFSCREEN;
    return true;
}

Window queryAccessWindow(Window window) {
    WindowRec* w = lookupOrDesktop(window);
    if (!w || !window) return Window{};
    WindowRec* shown = w;
    for (WindowRec* a = w->parent; a; a = a->parent)
        if (ownsChildren(a)) shown = a;
    return handleOf(shown);
}

bool addAccessListener(AccessListener listener, void* context) {
    if (!listener) return false;
    auto& list = listeners();
    for (const Listener& l : list)
        if (l.function == listener && l.context == context) return false;
    list.push_back(Listener{listener, context});
    countListeners();
    return true;
}

bool removeAccessListener(AccessListener listener, void* context) {
    if (!listener) return false;
    auto& list = listeners();
    bool removed = false;
    for (Listener& l : list)
        if (l.function == listener && l.context == context) {
            l.function = nullptr;
            removed = true;
        }
    if (delivering == 0) std::erase_if(list, [](const Listener& l) { return l.function == nullptr; });
    countListeners();
    return removed;
}

bool accessListening() { return g_accessListeners != 0; }

namespace {

// A listener may add or remove listeners (itself too) while it hears the
// change: those added hear the next change, those removed hear no more.
void deliver(const AccessEvent& event) {
    ++delivering;
    const std::size_t count = listeners().size();
    for (std::size_t i = 0; i < count; ++i) {
        const Listener l = listeners()[i];
        if (l.function) l.function(l.context, event);
    }
    if (--delivering == 0) std::erase_if(listeners(), [](const Listener& l) { return l.function == nullptr; });
}

}  // namespace

void announceAccessEvent(Window window, std::uint32_t event, std::int32_t item, std::int32_t cell) {
    if (g_accessListeners == 0) return;
    WindowRec* w = lookupOrDesktop(window);
    if (!w || !window || ownedByAncestor(w)) return;
    if (event == ACCEVENT_FOCUS) {
        if (announcedFocus.any && announcedFocus.window == window && announcedFocus.item == item &&
            announcedFocus.cell == cell)
            return;
        announcedFocus = AnnouncedFocus{true, window, item, cell};
    }
    AccessEvent e;
    e.event = event;
    e.window = window;
    e.item = item;
    e.cell = cell;
    deliver(e);
}

void announceAccessText(Window window, const char* text) {
    if (g_accessListeners == 0 || !text) return;
    WindowRec* w = lookupOrDesktop(window);
    if (!w || !window) return;
    AccessEvent e;
    e.event = ACCEVENT_ANNOUNCE;
    e.window = queryAccessWindow(window);
    e.text = text;
    deliver(e);
}

}  // namespace vireo
