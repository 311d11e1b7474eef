// A headless desktop with a window class whose windows record what they
// receive (into the shared recorder), each under the name the test gave
// it, and may react to it; for checking the order of messages against an
// expected table.
#pragma once

#include <functional>
#include <map>
#include <source_location>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/recorder.h"
#include "vireo.h"
#include "vireo_automation.h"

namespace vireo::test {

// What the windows of the class received.
inline Recorder& log() {
    static Recorder recorder;
    return recorder;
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

inline std::string& pendingName() {
    static std::string n;
    return n;
}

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
    if (!quiet) log().record(w, m, p1, p2, nameOf(w));
    auto it = reactions().find(w.value);
    if (it != reactions().end() && it->second) {
        auto f = it->second;  // copy: the reaction may erase itself
        MResult r = f(w, m, p1, p2);
        if (m != MSG_PAINT && m != MSG_QUERYWINDOWTEXT && m != MSG_QUERYTEXTLENGTH && m != MSG_SETWINDOWTEXT)
            return r;
    }
    return defaultWindowProc(w, m, p1, p2);
}

// Compares the recorded "who:MESSAGE" lines (only the messages in `only`
// when it is not empty) with the expected ones; a mismatch is reported at
// the caller's line with both side by side.
inline void expectLog(const std::vector<std::string>& expected, const std::vector<Message>& only = {},
                      std::source_location where = std::source_location::current()) {
    std::vector<std::string> actual;
    for (const Received& e : log()) {
        if (!only.empty() && std::find(only.begin(), only.end(), e.message) == only.end()) continue;
        actual.push_back(e.who + ":" + messageName(e.message));
    }
    const ::testing::AssertionResult same = sameRecords("expected", "recorded", expected, actual);
    if (!same) ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line())) << same.message();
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
        reactions().clear();
        destroyMsgQueue(queue);
        terminate(app);
    }
    Window make(const std::string& name, Window parent, std::int32_t x, std::int32_t y, std::int32_t cx,
                std::int32_t cy, std::uint32_t style = STYLE_VISIBLE, std::uint16_t id = 0, Window owner = Window{}) {
        pendingName() = name;
        Window w = createWindow(parent, "Recorder", name.c_str(), style, x, y, cx, cy, owner, WINDOW_TOP, id,
                                nullptr, nullptr);
        if (w) names()[w.value] = name;
        pendingName().clear();
        return w;
    }
    AppHandle app;
    MsgQueue queue;
};

}  // namespace vireo::test
