// A window class that records the messages it receives, for checking the
// order of messages against an expected table.
#pragma once

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "vireo.h"
#include "vireo_automation.h"

namespace vireo::test {

// One recorded message. The name is resolved when the message arrives and stored as text, so an
// entry stays readable after its window is gone.
struct Event {
    std::string who;       // the name given to the window
    Message message = 0;   // what it received
    MParam param1 = 0;
    MParam param2 = 0;
};

// A static in an inline function gives the whole test program one log. It outlives each test, so
// SetUp has to empty it.
inline std::vector<Event>& log() {
    static std::vector<Event> events;
    return events;
}
inline std::map<std::uint32_t, std::string>& names() {
    static std::map<std::uint32_t, std::string> n;
    return n;
}
// Optional per-window reaction, run after recording.
inline std::map<std::uint32_t, std::function<MResult(Window, Message, MParam, MParam)>>& reactions() {
    static std::map<std::uint32_t, std::function<MResult(Window, Message, MParam, MParam)>> r;
    return r;
}
// Messages that are not recorded unless a test asks for them.
inline bool& recordPaint() {
    static bool on = false;
    return on;
}

// Name for the window being created. Its first messages arrive before createWindow returns, when
// the caller cannot yet enter the handle in names().
inline std::string& pendingName() {
    static std::string n;
    return n;
}

// An unknown handle claims the pending name once; clearing it keeps a second new window from
// taking it too. With make("a"), MSG_CREATE arrives under an unknown handle, which becomes "a".
// Without a pending name the answer is "?".
inline std::string nameOf(Window w) {
    auto it = names().find(w.value);
    if (it == names().end() && !pendingName().empty()) {
        names()[w.value] = pendingName();
        pendingName().clear();
        it = names().find(w.value);
    }
    return it == names().end() ? "?" : it->second;
}

inline MResult RecorderProc(Window w, Message m, MParam p1, MParam p2) {
    bool quiet = (m == MSG_PAINT && !recordPaint()) || m == MSG_QUERYWINDOWTEXT || m == MSG_QUERYTEXTLENGTH;
    if (!quiet) log().push_back({nameOf(w), m, p1, p2});
    auto it = reactions().find(w.value);
    // An entry may hold an empty function, and calling one would throw std::bad_function_call.
    if (it != reactions().end() && it->second) {
        auto f = it->second;  // copy: the reaction may erase itself
        MResult r = f(w, m, p1, p2);
        // For these messages the reaction's result is discarded and the default procedure still
        // runs; for others the reaction replaces it.
        if (m != MSG_PAINT && m != MSG_QUERYWINDOWTEXT && m != MSG_QUERYTEXTLENGTH && m != MSG_SETWINDOWTEXT)
            return r;
    }
    return defaultWindowProc(w, m, p1, p2);
}

inline std::string messageName(Message m) {
    switch (m) {
    case MSG_CREATE: return "CREATE";
    case MSG_DESTROY: return "DESTROY";
    case MSG_SIZE: return "SIZE";
    case MSG_POSCHANGED: return "POSCHANGED";
    case MSG_FOCUSCHANGE: return "FOCUSCHANGE";
    case MSG_ACTIVATE: return "ACTIVATE";
    case MSG_PAINT: return "PAINT";
    case MSG_TIMER: return "TIMER";
    case MSG_MOUSEMOVE: return "MOUSEMOVE";
    case MSG_BUTTON1DOWN: return "BUTTON1DOWN";
    case MSG_BUTTON1UP: return "BUTTON1UP";
    case MSG_BUTTON1DBLCLK: return "BUTTON1DBLCLK";
    case MSG_BUTTON2DOWN: return "BUTTON2DOWN";
    case MSG_BUTTON2UP: return "BUTTON2UP";
    case MSG_BUTTON3DOWN: return "BUTTON3DOWN";
    case MSG_BUTTON3UP: return "BUTTON3UP";
    case MSG_BEGINDRAG: return "BEGINDRAG";
    case MSG_ENDDRAG: return "ENDDRAG";
    case MSG_CONTEXTMENU: return "CONTEXTMENU";
    case MSG_BEGINSELECT: return "BEGINSELECT";
    case MSG_ENDSELECT: return "ENDSELECT";
    case MSG_CHAR: return "CHAR";
    case MSG_PRESPARAMCHANGED: return "PRESPARAMCHANGED";
    case MSG_SETWINDOWTEXT: return "SETWINDOWTEXT";
    case MSG_ENABLE: return "ENABLE";
    case MSG_MOUSEWHEEL: return "MOUSEWHEEL";
    // A message without a name still gets a readable label: MSG_USER + 2 gives "USER+2", a lower
    // one its plain number.
    default: return m >= MSG_USER ? "USER+" + std::to_string(m - MSG_USER) : std::to_string(m);
    }
}

// Compares the recorded "who:MESSAGE" lines with the expected ones and
// prints both when they differ.
inline void expectLog(const std::vector<std::string>& expected, const std::vector<Message>& only = {}) {
    std::vector<std::string> actual;
    for (const Event& e : log()) {
        // The filter drops entries from the recorded side alone, so expected must list just the
        // kinds named in only.
        if (!only.empty() && std::find(only.begin(), only.end(), e.message) == only.end()) continue;
        actual.push_back(e.who + ":" + messageName(e.message));
    }
    if (actual != expected) {
        std::ostringstream os;
        os << "expected:\n";
        for (const auto& s : expected) os << "  " << s << "\n";
        os << "actual:\n";
        for (const auto& s : actual) os << "  " << s << "\n";
        // Non-fatal, so the test goes on. The log is not cleared either; a later call compares
        // these entries again.
        ADD_FAILURE() << os.str();
    }
}

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        automation::useHeadless(800, 600);
        app = initialize(0);
        queue = createMsgQueue(app, 0);
        ASSERT_TRUE(registerClass(app, "Recorder", RecorderProc, 0, 8));
        log().clear();
        names().clear();
        reactions().clear();
        recordPaint() = false;
    }
    void TearDown() override {
        // Removed first, so that messages raised by the teardown below run no lambda of the
        // finished test.
        reactions().clear();
        destroyMsgQueue(queue);
        terminate(app);
    }
    Window make(const std::string& name, Window parent, std::int32_t x, std::int32_t y, std::int32_t cx,
                std::int32_t cy, std::uint32_t style = STYLE_VISIBLE, std::uint16_t id = 0, Window owner = Window{}) {
        pendingName() = name;
        Window w = createWindow(parent, "Recorder", name.c_str(), style, x, y, cx, cy, owner, WINDOW_TOP, id,
                                nullptr, nullptr);
        // Needed when no recorded message claimed the pending name; a refused creation gives a
        // null handle and is not entered.
        if (w) names()[w.value] = name;
        pendingName().clear();
        return w;
    }
    AppHandle app;
    MsgQueue queue;
};

}  // namespace vireo::test
