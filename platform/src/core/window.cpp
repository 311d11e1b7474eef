// Window classes, creation and destruction, relations and window data.
#include <algorithm>
#include <cstring>

#include "core/state.h"

namespace vireo::detail {

// Keeps the window tree: it registers classes, creates, links and destroys windows, and answers
// questions about their relations, data, style and text. Public calls turn a handle into a record
// through lookup or lookupOrDesktop and fail quietly when there is none. Creation links the record
// into its parent before MSG_CREATE runs; destruction marks records dead and queues them, and they
// are freed once the running count in the desktop state is back to 0. Since a window procedure may
// destroy windows, code that goes on after a call into one looks the handle up again or holds a
// ProcedureScope. Here, the walk gives null for the desktop itself and for null.
WindowRec* topLevelOf(WindowRec* w) {
    WindowRec* d = state().desktop;
    while (w && w->parent && w->parent != d) w = w->parent;
    return (w && w != d) ? w : nullptr;
}

// The walk includes the desktop, so its own style counts too. One hidden ancestor is enough for
// false, even when the window's own STYLE_VISIBLE bit is set.
bool visibleChain(const WindowRec* w) {
    for (; w; w = w->parent)
        if (!(w->style & STYLE_VISIBLE)) return false;
    return true;
}

bool enabledChain(const WindowRec* w) {
    for (; w; w = w->parent)
        if (w->style & STYLE_DISABLED) return false;
    return true;
}

// Index 0 is the topmost child. A sibling handle that is not found among the children falls
// through to the top, as WINDOW_TOP does.
static void linkChild(WindowRec* parent, WindowRec* child, Window insertBehind) {
    auto& c = parent->children;
    if (insertBehind == WINDOW_BOTTOM) {
        c.push_back(child);
        return;
    }
    if (insertBehind != WINDOW_TOP) {
        auto it = std::find_if(c.begin(), c.end(), [&](WindowRec* r) { return r->handle == insertBehind; });
        if (it != c.end()) {
            // Behind means the next higher index: with children A, B, C, inserting behind A gives
            // A, new, B, C.
            c.insert(it + 1, child);
            return;
        }
    }
    c.insert(c.begin(), child);
}

static void unlinkChild(WindowRec* parent, WindowRec* child) {
    auto& c = parent->children;
    c.erase(std::remove(c.begin(), c.end(), child), c.end());
}

void relink(WindowRec* w, Window insertBehind) {
    // A window placed behind itself must stop here: once unlinked it would no longer be found
    // among its siblings and would jump to the top.
    if (!w->parent || insertBehind == w->handle) return;
    unlinkChild(w->parent, w);
    linkChild(w->parent, w, insertBehind);
}

void releaseDestroyedWindows() {
    DesktopState& s = state();
    // A release that destroys windows adds them to the list; they go in the
    // next round instead of re-entering here.
    ++s.running;
    while (!s.destroyed.empty()) {
        std::vector<WindowRec*> batch;
        // The batch is taken out first because a release function run by delete may append to the
        // list being walked. With the count raised, a ProcedureScope inside such a function goes
        // from 2 back to 1 and not to 0, so it starts no nested release.
        batch.swap(s.destroyed);
        for (WindowRec* w : batch) delete w;
    }
    --s.running;
}

// Destroys a window and its subtree, parent notified first but children unregistered first. The
// caller must keep the running count above 0, since records are still read after handlers have
// run.
static void destroyTree(WindowRec* w) {
    DesktopState& s = state();
    w->destroying = true;
    Window handle = w->handle;
    callProc(w, MSG_DESTROY, 0, 0);
    // Children go after the window has heard MSG_DESTROY; a handler may have
    // destroyed some of them already.
    while (!w->children.empty()) {
        WindowRec* child = w->children.front();
        // This child's destruction is already under way further up the stack, for example when its
        // MSG_DESTROY handler destroyed the parent. It is only unlinked here, so that the loop can
        // end; the outer call finishes the rest.
        if (child->destroying) {
            unlinkChild(w, child);
            continue;
        }
        destroyTree(child);
    }
    forgetWindow(w);
    windowDestroyed(handle);
    s.timers.erase(std::remove_if(s.timers.begin(), s.timers.end(),
                                  [&](const TimerRec& t) { return t.window == handle; }),
                   s.timers.end());
    if (w->parent) unlinkChild(w->parent, w);
    // From here on the handle finds nothing, while pointers to the record stay readable and show
    // `dead`.
    s.windows.remove(handle.value);
    w->dead = true;
    noteProcChange();
    s.destroyed.push_back(w);  // freed when nothing runs any more
}

// Does by hand what a ProcedureScope does for a block: destroyed records stay allocated until the
// matching endKeepRecords. The calls must be paired, or the count never returns to 0 and nothing
// is freed.
void keepRecords() { ++state().running; }

void endKeepRecords() {
    DesktopState& s = state();
    if (--s.running == 0 && !s.destroyed.empty()) releaseDestroyedWindows();
}

}  // namespace vireo::detail

namespace vireo {

using namespace detail;

bool registerClass(AppHandle, const char* className, WindowProc proc, std::uint32_t classStyle,
                   std::uint32_t dataBytes) {
    DesktopState& s = state();
    if (!s.initialized || !className || !*className || !proc) return false;
    auto& slot = s.classes[className];
    // Registering a name again updates the same ClassRec, so the class pointers of existing
    // windows stay valid. Those windows keep the procedure and the number of data slots they were
    // created with.
    if (!slot) slot = std::make_unique<ClassRec>();
    slot->name = className;
    slot->proc = proc;
    slot->style = classStyle;
    slot->dataBytes = dataBytes;
    return true;
}

Window createWindow(Window parent, const char* className, const char* text, std::uint32_t style,
                    std::int32_t x, std::int32_t y, std::int32_t cx, std::int32_t cy, Window owner,
                    Window insertBehind, std::uint16_t id, void* createData, const PresParamInit* presParams) {
    DesktopState& s = state();
    if (!s.initialized || !className) return Window{};
    WindowRec* p = lookupOrDesktop(parent);
    // A parent being destroyed takes no new children; otherwise a handler could keep refilling the
    // list that destroyTree is emptying.
    if (!p || p->destroying) return Window{};
    auto it = s.classes.find(className);
    if (it == s.classes.end()) return Window{};
    ClassRec* cls = it->second.get();

    auto* w = new WindowRec;
    std::uint32_t h = s.windows.add(w);
    if (!h) {
        delete w;
        return Window{};
    }
    w->handle = Window{h};
    w->cls = cls;
    w->proc = cls->proc;
    noteProcChange();
    w->parent = p;
    w->owner = (owner == WINDOW_DESKTOP) ? Window{} : owner;
    w->text = text ? text : "";
    w->style = style;
    w->id = id;
    w->x = clampCoord(x);
    w->y = clampCoord(y);
    w->cx = clampCoord(cx);
    w->cy = clampCoord(cy);
    // Rounds up to whole slots: 8 data bytes give 2 slots, 9 give 3. Each slot holds a full
    // pointer, whatever the pointer size.
    w->slots.assign((cls->dataBytes + 3) / 4, nullptr);
    // The array ends at an entry whose type is 0. If a type occurs twice, the later entry replaces
    // the earlier one.
    for (const PresParamInit* pp = presParams; pp && pp->type; ++pp) {
        std::vector<unsigned char> bytes;
        if (pp->type == PRES_FONTNAMESIZE) {
            const char* t = pp->text ? pp->text : "";
            // The terminating zero is stored too, so the bytes can be read back as a C string.
            bytes.assign(t, t + std::strlen(t) + 1);
        } else {
            bytes.resize(4);
            std::memcpy(bytes.data(), &pp->color, 4);
        }
        w->presParams[pp->type] = std::move(bytes);
    }
    linkChild(p, w, insertBehind);

    Window handle = w->handle;
    MResult refused = callProc(w, MSG_CREATE, paramFromPtr(createData), 0);
    // Only the handle may be used until this check, as the record may already have been freed.
    if (!lookup(handle)) return Window{};  // destroyed during its own creation
    w->created = true;
    // A non-zero answer to MSG_CREATE refuses the window. It is then destroyed in the normal way,
    // so its procedure still gets MSG_DESTROY.
    if (refused) {
        destroyWindow(handle);
        return Window{};
    }
    if (visibleChain(w)) {
        invalidateWhole(w);
        announce(parent ? parent : WINDOW_DESKTOP, ACCEVENT_STRUCTURE, ACCESS_SELF, ACCESS_SELF);
    }
    return handle;
}

bool destroyWindow(Window window) {
    WindowRec* w = lookup(window);
    if (!w || w == state().desktop) return false;
    // A repeated call, such as one from the window's own MSG_DESTROY handler, succeeds without
    // starting a second destruction.
    if (w->destroying) return true;
    // Outside any handler, what this destroys is freed when it returns.
    ProcedureScope destroying;
    if (w->parent == state().desktop && (w->style & STYLE_VISIBLE) && !isTooltipWindow(w)) dumpOnExitIfRequested();
    // Visibility and rectangle are taken now, because handlers run by destroyTree could change
    // them.
    bool wasVisible = visibleChain(w);
    Rect r = rectOnDesktop(w);
    WindowRec* parent = w->parent;
    destroyTree(w);
    // A handler may have destroyed the parent as well; its record is still readable because the
    // scope above holds back the freeing.
    if (wasVisible && parent && !parent->dead) {
        invalidateDesktopRect(parent, r, true);
        announce(parent == state().desktop ? WINDOW_DESKTOP : parent->handle, ACCEVENT_STRUCTURE, ACCESS_SELF,
                 ACCESS_SELF);
    }
    return true;
}

// The null test is needed because lookupOrDesktop turns a null handle into the desktop.
bool isWindow(Window window) { return window && lookupOrDesktop(window) != nullptr; }

bool releaseWithWindow(Window window, void* record, void (*release)(void* record)) {
    WindowRec* w = lookup(window);
    if (!w || !record || !release) return false;
    for (const RecordRelease& r : w->records)
        if (r.record == record) return r.release == release;
    w->records.push_back(RecordRelease{record, release});
    return true;
}

WindowProc subclassWindow(Window window, WindowProc proc) {
    WindowRec* w = lookup(window);
    if (!w || !proc) return nullptr;
    WindowProc old = w->proc;
    w->proc = proc;
    noteProcChange();
    return old;
}

std::uint64_t queryWindowProcChanges() { return procChanges(); }

WindowProc queryWindowProc(Window window) {
    WindowRec* w = lookup(window);
    return w ? w->proc : nullptr;
}

// Looks at direct children only, topmost first, so among equal ids the topmost window wins.
Window windowFromId(Window parent, std::uint16_t id) {
    WindowRec* p = lookupOrDesktop(parent);
    if (!p) return Window{};
    for (WindowRec* c : p->children)
        if (c->id == id && !c->dead) return c->handle;
    return Window{};
}

Window queryWindow(Window window, int relation) {
    WindowRec* w = lookupOrDesktop(window);
    if (!w) return Window{};
    auto sibling = [&](int delta) -> Window {
        if (!w->parent) return Window{};
        auto& c = w->parent->children;
        auto it = std::find(c.begin(), c.end(), w);
        if (it == c.end()) return Window{};
        // Children are stored topmost first, so REL_NEXT is the sibling just below and REL_PREV
        // the one just above. Past either end the answer is null.
        long i = (it - c.begin()) + delta;
        if (i < 0 || i >= static_cast<long>(c.size())) return Window{};
        return c[static_cast<std::size_t>(i)]->handle;
    };
    switch (relation) {
    case REL_NEXT: return sibling(1);
    case REL_PREV: return sibling(-1);
    case REL_TOP: return w->children.empty() ? Window{} : w->children.front()->handle;
    case REL_BOTTOM: return w->children.empty() ? Window{} : w->children.back()->handle;
    // The stored owner may have been destroyed since, so it is checked before it is handed out.
    case REL_OWNER: return lookup(w->owner) ? w->owner : Window{};
    case REL_PARENT:
        if (!w->parent) return Window{};
        return w->parent == state().desktop ? WINDOW_DESKTOP : w->parent->handle;
    default: return Window{};
    }
}

std::int32_t queryClassName(Window window, std::int32_t size, char* buffer) {
    WindowRec* w = lookupOrDesktop(window);
    if (!w || !buffer || size <= 0) return 0;
    // One byte is kept for the terminator: with size 4, the name "Button" gives "But" and the
    // answer 3.
    std::size_t n = std::min<std::size_t>(w->cls->name.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, w->cls->name.data(), n);
    buffer[n] = '\0';
    return static_cast<std::int32_t>(n);
}

void* queryWindowPtr(Window window, int offset) {
    WindowRec* w = lookupOrDesktop(window);
    if (!w || offset < 0 || offset % 4 != 0) return nullptr;
    // Offsets count 4 bytes per slot, so offset 8 is slot 2; negative, unaligned or too large
    // offsets give null.
    std::size_t i = static_cast<std::size_t>(offset / 4);
    return i < w->slots.size() ? w->slots[i] : nullptr;
}

bool setWindowPtr(Window window, int offset, void* value) {
    WindowRec* w = lookupOrDesktop(window);
    if (!w || offset < 0 || offset % 4 != 0) return false;
    std::size_t i = static_cast<std::size_t>(offset / 4);
    if (i >= w->slots.size()) return false;
    w->slots[i] = value;
    return true;
}

std::uint32_t queryWindowULong(Window window, int index) {
    WindowRec* w = lookupOrDesktop(window);
    if (!w) return 0;
    if (index == WORD_STYLE) return w->style;
    if (index == WORD_ID) return w->id;
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(queryWindowPtr(window, index)));
}

std::uint16_t queryWindowUShort(Window window, int index) {
    WindowRec* w = lookupOrDesktop(window);
    if (!w) return 0;
    if (index == WORD_ID) return w->id;
    if (index == WORD_STYLE) return static_cast<std::uint16_t>(w->style);
    return static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(queryWindowPtr(window, index)));
}

bool setWindowULong(Window window, int index, std::uint32_t value) {
    WindowRec* w = lookup(window);
    if (!w) return false;
    if (index == WORD_STYLE) {
        bool wasVisible = w->style & STYLE_VISIBLE;
        w->style = value;
        if (wasVisible != static_cast<bool>(value & STYLE_VISIBLE)) showWindow(window, !wasVisible);
        return true;
    }
    if (index == WORD_ID) {
        w->id = static_cast<std::uint16_t>(value);
        return true;
    }
    return setWindowPtr(window, index, reinterpret_cast<void*>(static_cast<std::uintptr_t>(value)));
}

bool setWindowUShort(Window window, int index, std::uint16_t value) {
    WindowRec* w = lookup(window);
    if (!w) return false;
    if (index == WORD_ID) {
        w->id = value;
        return true;
    }
    return setWindowULong(window, index, value);
}

bool isWindowVisible(Window window) {
    WindowRec* w = lookupOrDesktop(window);
    return w && visibleChain(w);
}

bool isWindowEnabled(Window window) {
    WindowRec* w = lookupOrDesktop(window);
    return w && enabledChain(w);
}

bool enableWindow(Window window, bool enable) {
    WindowRec* w = lookup(window);
    if (!w) return false;
    bool was = !(w->style & STYLE_DISABLED);
    // No change means no MSG_ENABLE and no announcement. Otherwise the style is changed first, so
    // the handler already sees the new state.
    if (was == enable) return true;
    if (enable)
        w->style &= ~STYLE_DISABLED;
    else
        w->style |= STYLE_DISABLED;
    Window h = w->handle;
    ProcedureScope running;  // `w` stays readable whatever MSG_ENABLE does
    callProc(w, MSG_ENABLE, enable ? 1 : 0, 0);
    announce(h, ACCEVENT_STATECHANGE, ACCESS_SELF, ACCESS_SELF);
    // A disabled window, and everything in it, takes no pointer input.
    if (!enable && lookup(h)) releaseCaptureWithin(w);
    // Looked up once more, since the calls above may have destroyed the window.
    if (WindowRec* again = lookup(h)) invalidateWhole(again);
    return true;
}

bool showWindow(Window window, bool show) {
    return setWindowPos(window, Window{}, 0, 0, 0, 0, show ? POS_SHOW : POS_HIDE);
}

std::int32_t queryWindowText(Window window, std::int32_t size, char* buffer) {
    if (!buffer || size <= 0) return 0;
    if (!lookupOrDesktop(window)) {
        buffer[0] = '\0';
        return 0;
    }
    // Emptied first, so the caller has a valid string even if the procedure leaves the buffer
    // alone. The text is asked for by message, which lets a subclassed procedure supply its own.
    buffer[0] = '\0';
    return static_cast<std::int32_t>(sendMessage(window, MSG_QUERYWINDOWTEXT, static_cast<MParam>(size),
                                                 paramFromPtr(buffer)));
}

std::int32_t queryWindowTextLength(Window window) {
    return static_cast<std::int32_t>(sendMessage(window, MSG_QUERYTEXTLENGTH, 0, 0));
}

bool setWindowText(Window window, const char* text) {
    if (!lookupOrDesktop(window)) return false;
    return sendMessage(window, MSG_SETWINDOWTEXT, 0, paramFromPtr(text ? text : "")) != 0;
}

}  // namespace vireo
