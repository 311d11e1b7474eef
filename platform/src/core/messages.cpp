// Sent and posted messages, the message loop and timers.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "core/state.h"

namespace vireo::detail {

// Delivers messages to window procedures, either directly through callProc or by way of the queues
// in the shared desktop state. Posted messages and due timer ticks wait in s.posted and input
// events in s.input; takeOne empties them in that order and makes up a paint message once both
// have run dry. nextMessage repeats takeOne and turns to the backend or the idle hook when it
// finds nothing, and getMessage and peekMessage wrap it. The loop hands each message to
// dispatchMessage, which keeps it as the current one while the procedure runs, so queryMsgPos and
// queryMsgTime can answer for it.
MResult callProc(WindowRec* w, Message message, MParam param1, MParam param2) {
    if (!w || w->dead || !w->proc) return 0;
    Window handle = (w == state().desktop) ? WINDOW_DESKTOP : w->handle;
    ProcedureScope running;
    return w->proc(handle, message, param1, param2);
}

void enqueue(Window window, Message message, MParam param1, MParam param2) {
    DesktopState& s = state();
    QueueMessage m;
    m.window = window;
    m.message = message;
    m.param1 = param1;
    m.param2 = param2;
    // Only the low 32 bits are kept, so message times in milliseconds wrap after about 49.7 days.
    m.time = static_cast<std::uint32_t>(clockNow());
    m.pointer = s.pointer;
    s.posted.push_back(m);
}

// Without a backend, or on a virtual one, time stands still until virtualClock is changed, so
// timers come due only then.
std::uint64_t clockNow() {
    DesktopState& s = state();
    if (!s.backend || s.backend->isVirtual()) return s.virtualClock;
    return s.backend->now();
}

std::uint64_t nextTimerDue() {
    // The maximum stands for no timer to wait for. Pending timers are left out because their tick
    // is already queued.
    std::uint64_t due = std::numeric_limits<std::uint64_t>::max();
    for (const TimerRec& t : state().timers)
        if (!t.pending) due = std::min(due, t.due);
    return due;
}

void fireDueTimers() {
    DesktopState& s = state();
    // Read once, so every timer is judged against the same moment.
    std::uint64_t now = clockNow();
    // Fire in order of due time; each timer has at most one tick queued.
    for (;;) {
        TimerRec* next = nullptr;
        // The strict comparison lets the timer listed first win when two are due together.
        for (TimerRec& t : s.timers)
            if (!t.pending && t.due <= now && (!next || t.due < next->due)) next = &t;
        if (!next) return;
        next->pending = true;
        QueueMessage m;
        m.window = next->window;
        m.message = MSG_TIMER;
        m.param1 = next->id;
        // The tick carries the time it was due, not the time it was noticed: due at 100 and found
        // at 130, it says 100.
        m.time = static_cast<std::uint32_t>(next->due);
        m.pointer = s.pointer;
        s.posted.push_back(m);
    }
}

static void timerTaken(const QueueMessage& m) {
    for (TimerRec& t : state().timers)
        if (t.window == m.window && t.id == m.param1 && t.pending) {
            t.pending = false;
            std::uint64_t now = clockNow();
            // Counting from the old due time keeps the beat steady. With interval 50 and due 100,
            // a tick taken at 120 is next due at 150; taken at 170, 150 has already passed and the
            // next is 220.
            t.due += t.interval;
            if (t.due <= now) t.due = now + t.interval;  // skip ticks missed while busy
        }
}

static bool takeOne(QueueMessage* message) {
    DesktopState& s = state();
    for (;;) {
        if (!s.posted.empty()) {
            *message = s.posted.front();
            s.posted.pop_front();
            // Only now may the timer queue another tick, so a slow loop cannot pile them up.
            if (message->message == MSG_TIMER) timerTaken(*message);
            return true;
        }
        if (!s.input.empty()) {
            InputEvent e = s.input.front();
            s.input.pop_front();
            // One event is translated at a time, and only when s.posted is empty, so the messages
            // it causes are taken before the next event is looked at.
            translateInput(e);
            continue;
        }
        // Reached only with both queues empty, so steady posting or input holds timer ticks back.
        fireDueTimers();
        if (!s.posted.empty()) continue;
        if (s.fitDisplay) {
            fitDisplayToFirstWindow();
            if (!s.posted.empty()) continue;
        }
        if (s.growth.enabled) {
            growDisplayForTopLevels();
            if (!s.posted.empty()) continue;
        }
        Window w;
        // Painting comes last and is read from the update regions, not queued, so many
        // invalidations of a window end in a single MSG_PAINT.
        if (nextPaintWindow(&w)) {
            *message = QueueMessage{};
            message->window = w;
            message->message = MSG_PAINT;
            message->time = static_cast<std::uint32_t>(clockNow());
            message->pointer = s.pointer;
            return true;
        }
        return false;
    }
}

bool nextMessage(QueueMessage* message, bool wait) {
    DesktopState& s = state();
    for (;;) {
        if (takeOne(message)) return true;
        presentDirty();
        // Tested after takeOne, so queued messages and pending paints are still delivered before
        // the loop ends.
        if (s.quit) return false;
        if (!s.backend) return false;
        if (!s.backend->isVirtual()) {
            // Poll the real display; wait only when asked to.
            InputEvent e;
            std::uint64_t deadline = wait ? nextTimerDue() : 0;
            if (s.backend->waitInput(deadline, e)) {
                // s.input holds desktop units, so device events are converted before they are
                // queued.
                s.input.push_back(inputFromDevice(e));
                while (s.backend->waitInput(0, e)) s.input.push_back(inputFromDevice(e));
                continue;
            }
            if (!wait) return false;
            // The wait ended without input, perhaps because a timer came due; going round again
            // lets takeOne queue its tick.
            continue;
        }
        if (!wait) return false;
        // Headless: nothing will come by itself. Let the idle hook drive.
        if (s.idleHook) {
            // Calls a copy, so the hook may replace s.idleHook while it runs.
            automation::IdleHook hook = s.idleHook;
            if (hook()) {
                *message = QueueMessage{};  // MSG_NULL: lets the loop re-check its end condition
                return true;
            }
        }
        std::fprintf(stderr,
                     "vireo: a message loop is waiting for input on the headless backend, and no idle hook "
                     "supplies any; stopping instead of hanging\n");
        std::fflush(stderr);
        std::abort();
    }
}

}  // namespace vireo::detail

namespace vireo {

using namespace detail;

// Runs the procedure before returning and bypasses the queue. A result of 0 may also mean that
// there was no such window.
MResult sendMessage(Window window, Message message, MParam param1, MParam param2) {
    WindowRec* w = lookupOrDesktop(window);
    if (!w || !window) return 0;
    return callProc(w, message, param1, param2);
}

bool postMessage(Window window, Message message, MParam param1, MParam param2) {
    if (!state().initialized) return false;
    // A null window is accepted, but dispatchMessage drops such a message, so the loop has to
    // handle it itself.
    if (window && !lookupOrDesktop(window)) return false;
    enqueue(window, message, param1, param2);
    return true;
}

bool getMessage(QueueMessage* message) {
    if (!message || !state().initialized) return false;
    if (!nextMessage(message, true)) {
        *message = QueueMessage{};
        message->message = MSG_QUIT;
        // Cleared so that a later message loop can run after this one has ended.
        state().quit = false;
        return false;
    }
    return true;
}

bool peekMessage(QueueMessage* message, bool remove) {
    DesktopState& s = state();
    if (!message || !s.initialized) return false;
    if (!nextMessage(message, false)) return false;
    // The message really was taken, so it goes back to the front to be the next one out.
    if (!remove) s.posted.push_front(*message);
    return true;
}

MResult dispatchMessage(const QueueMessage& message) {
    DesktopState& s = state();
    if (message.message == MSG_NULL || !message.window) return 0;
    WindowRec* w = lookupOrDesktop(message.window);
    if (!w) return 0;
    // A procedure may run a loop of its own; restoring the saved message afterwards gives the
    // outer procedure its own position and time back.
    QueueMessage saved = s.current;
    s.current = message;
    MResult r = callProc(w, message.message, message.param1, message.param2);
    if (message.message == MSG_PAINT) {
        // A window that did not paint is validated, so it is not asked again.
        if (WindowRec* again = lookupOrDesktop(message.window)) pixman_region32_clear(&again->update);
    } else if (message.message == MSG_MOUSEMOVE && r == 0) {
        // A result of 0 means that the procedure did not set a pointer itself.
        showDefaultPointer();
    }
    s.current = saved;
    return r;
}

void postQuitMessage(std::int32_t) { state().quit = true; }

// Gives the position recorded with the current message; queryPointerPos gives the latest one.
bool queryMsgPos(Point* point) {
    if (!point) return false;
    *point = state().current.pointer;
    return true;
}

std::uint32_t queryMsgTime() { return state().current.time; }

bool queryPointerPos(Point* point) {
    if (!point) return false;
    *point = state().pointer;
    return true;
}

bool setPointerPos(Point point) {
    DesktopState& s = state();
    if (!s.initialized) return false;
    InputEvent e;
    e.kind = InputEvent::Kind::PointerMove;
    e.x = point.x;
    e.y = point.y;
    s.input.push_back(e);
    // Set at once, so queryPointerPos is right even before the queued move is translated.
    s.pointer = point;
    return true;
}

std::uint32_t startTimer(Window window, std::uint32_t id, std::uint32_t milliseconds) {
    DesktopState& s = state();
    if (!s.initialized || (window && !lookup(window))) return 0;
    // An interval of 0 would make a tick due on every pass, and takeOne would never get as far as
    // painting.
    std::uint32_t interval = std::max<std::uint32_t>(milliseconds, 1);
    for (TimerRec& t : s.timers)
        if (t.window == window && t.id == id) {
            t.interval = interval;
            t.due = clockNow() + interval;
            // Since 0 reports failure, id 0 is answered with 1, though the timer is stored under
            // 0.
            return id ? id : 1;
        }
    s.timers.push_back(TimerRec{window, id, interval, clockNow() + interval, false});
    return id ? id : 1;
}

bool stopTimer(Window window, std::uint32_t id) {
    DesktopState& s = state();
    auto before = s.timers.size();
    s.timers.erase(std::remove_if(s.timers.begin(), s.timers.end(),
                                  [&](const TimerRec& t) { return t.window == window && t.id == id; }),
                   s.timers.end());
    // Drop a tick already queued for it.
    s.posted.erase(std::remove_if(s.posted.begin(), s.posted.end(),
                                  [&](const QueueMessage& m) {
                                      return m.message == MSG_TIMER && m.window == window && m.param1 == id;
                                  }),
                   s.posted.end());
    return s.timers.size() != before;
}

std::uint64_t queryTime() { return clockNow(); }

}  // namespace vireo
