// The one recorder of what a test's windows receive: every message with its
// receiver and parameters, read back whole, by message, or as the
// notifications (MSG_CONTROL) an owner got; the accessibility events
// announced, recorded the same way. EXPECT_RECORDED compares a
// recorded sequence with the expected table and, when they differ, prints
// both side by side, row by row, with the differing rows marked.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "vireo.h"

namespace vireo::test {

// One message as a window received it.
struct Received {
    Window window;        // receiver
    Message message = 0;  // the message
    MParam param1 = 0;    // first parameter
    MParam param2 = 0;    // second parameter
    WindowPos pos;        // copy of MSG_POSCHANGED's record, which lives only during the send
    std::string who;      // the test's name for the receiver; empty when it gave none

    // The halves of param1: the sender's id (MSG_CONTROL, MSG_COMMAND, the
    // scroll and owner-drawing messages) and the code of MSG_CONTROL.
    std::uint16_t id() const { return loUShort(param1); }
    std::uint16_t code() const { return hiUShort(param1); }
};

// One notification as an owner receives it in MSG_CONTROL: id and code from
// param1, and param2 as it came (a window, an index, a value).
struct Notification {
    std::uint16_t id = 0;    // low half of param1
    std::uint16_t code = 0;  // high half of param1
    MParam param2 = 0;       // as received
    bool operator==(const Notification& other) const = default;
};

class Recorder {
public:
    // Records one message; `who` names the receiver in printed tables.
    void record(Window window, Message message, MParam param1, MParam param2, std::string who = {}) {
        Received r{window, message, param1, param2, {}, std::move(who)};
        if (message == MSG_POSCHANGED && param1) r.pos = *ptrFromParam<const WindowPos>(param1);
        list_.push_back(std::move(r));
    }
    void clear() { list_.clear(); }
    // Forgets the messages of one kind and keeps the others.
    void clear(Message message) {
        list_.erase(std::remove_if(list_.begin(), list_.end(), [&](const Received& r) { return r.message == message; }),
                    list_.end());
    }

    bool empty() const { return list_.empty(); }
    std::size_t size() const { return list_.size(); }
    const Received& operator[](std::size_t i) const { return list_[i]; }
    const Received& front() const { return list_.front(); }
    const Received& back() const { return list_.back(); }
    std::vector<Received>::const_iterator begin() const { return list_.begin(); }
    std::vector<Received>::const_iterator end() const { return list_.end(); }

    // The messages of one kind, in order.
    std::vector<Received> of(Message message) const {
        std::vector<Received> out;
        for (const Received& r : list_)
            if (r.message == message) out.push_back(r);
        return out;
    }
    // The MSG_CONTROL notifications, in order; only those of `code` when given.
    std::vector<Notification> notifications(int code = -1) const {
        std::vector<Notification> out;
        for (const Received& r : list_)
            if (r.message == MSG_CONTROL && (code < 0 || r.code() == code)) out.push_back({r.id(), r.code(), r.param2});
        return out;
    }

    // Every message as one printable line ("who: MESSAGE param1 param2").
    std::vector<std::string> lines() const;

private:
    std::vector<Received> list_;  // in the order received
};

// Names of the messages tests look at; others by number.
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
    case MSG_COMMAND: return "COMMAND";
    case MSG_CONTROL: return "CONTROL";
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
    case MSG_DRAWITEM: return "DRAWITEM";
    case MSG_MEASUREITEM: return "MEASUREITEM";
    case MSG_QUERYACCESS: return "QUERYACCESS";
    case MSG_QUERYTOOLTIP: return "QUERYTOOLTIP";
    case ACCEVENT_FOCUS: return "ACC_FOCUS";
    case ACCEVENT_SELECTION: return "ACC_SELECTION";
    case ACCEVENT_NAMECHANGE: return "ACC_NAMECHANGE";
    case ACCEVENT_VALUECHANGE: return "ACC_VALUECHANGE";
    case ACCEVENT_STATECHANGE: return "ACC_STATECHANGE";
    case ACCEVENT_ROWSINSERTED: return "ACC_ROWSINSERTED";
    case ACCEVENT_ROWSDELETED: return "ACC_ROWSDELETED";
    case ACCEVENT_SCROLLED: return "ACC_SCROLLED";
    case ACCEVENT_STRUCTURE: return "ACC_STRUCTURE";
    case ACCEVENT_ANNOUNCE: return "ACC_ANNOUNCE";
    default: return m >= MSG_USER ? "USER+" + std::to_string(m - MSG_USER) : std::to_string(m);
    }
}

inline std::string hex(MParam value) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(value));
    return text;
}

// One row of a printed table.
inline std::string describe(const std::string& text) { return text; }
inline std::string describe(const Notification& n) {
    return "id " + std::to_string(n.id) + ", code " + std::to_string(n.code) + ", param2 " + hex(n.param2);
}
inline std::string describe(const Received& r) {
    return (r.who.empty() ? hex(r.window.value) : r.who) + ": " + messageName(r.message) + " " + hex(r.param1) + " " +
           hex(r.param2);
}
template <class T>
std::string describe(const T& value) {
    return std::to_string(value);
}

inline std::vector<std::string> Recorder::lines() const {
    std::vector<std::string> out;
    for (const Received& r : list_) out.push_back(describe(r));
    return out;
}

// Expected and actual side by side; "*" marks the rows that differ.
template <class T>
std::string sideBySide(const std::vector<T>& expected, const std::vector<T>& actual) {
    std::vector<std::string> left{"expected"}, right{"actual"};
    for (const T& e : expected) left.push_back(describe(e));
    for (const T& a : actual) right.push_back(describe(a));
    std::size_t width = 0;
    for (const std::string& s : left) width = std::max(width, s.size());
    std::ostringstream out;
    for (std::size_t i = 0; i < std::max(left.size(), right.size()); ++i) {
        const bool differs = i > 0 && (i > expected.size() || i > actual.size() || !(expected[i - 1] == actual[i - 1]));
        const std::string l = i < left.size() ? left[i] : "(none)";
        const std::string r = i < right.size() ? right[i] : "(none)";
        out << (differs ? "* " : "  ") << l << std::string(width - std::min(width, l.size()) + 2, ' ') << "| " << r
            << "\n";
    }
    return out.str();
}

template <class T>
::testing::AssertionResult sameRecords(const char* expectedText, const char* actualText, const std::vector<T>& expected,
                                       const std::vector<T>& actual) {
    if (expected == actual) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actualText << " differs from " << expectedText << ":\n"
                                         << sideBySide(expected, actual);
}

// Accessibility events announced while it lives, recorded like messages:
// the event (ACCEVENT_) as the message, item and cell as the parameters
// (ACCESS_SELF as -1), the receiver named by `name` when it gives a name;
// announcement texts in `said`, in order.
class AccessEventRecorder {
public:
    explicit AccessEventRecorder(std::function<std::string(Window)> name = {}) : name_(std::move(name)) {
        addAccessListener(heard, this);
    }
    ~AccessEventRecorder() { removeAccessListener(heard, this); }
    AccessEventRecorder(const AccessEventRecorder&) = delete;
    AccessEventRecorder& operator=(const AccessEventRecorder&) = delete;

    Recorder events;                // in the order announced
    std::vector<std::string> said;  // ACCEVENT_ANNOUNCE texts

    // The events as rows "ACC_FOCUS list 3 -1", those of `event` only when given.
    std::vector<std::string> lines(Message event = 0) const {
        std::vector<std::string> out;
        for (const Received& r : events)
            if (event == 0 || r.message == event)
                out.push_back(messageName(r.message) + " " + r.who + " " +
                              std::to_string(static_cast<std::int32_t>(r.param1)) + " " +
                              std::to_string(static_cast<std::int32_t>(r.param2)));
        return out;
    }

private:
    static void heard(void* context, const AccessEvent& e) {
        auto* self = static_cast<AccessEventRecorder*>(context);
        self->events.record(e.window, e.event, static_cast<MParam>(static_cast<std::uint32_t>(e.item)),
                            static_cast<MParam>(static_cast<std::uint32_t>(e.cell)),
                            self->name_ ? self->name_(e.window) : std::string());
        if (e.event == ACCEVENT_ANNOUNCE && e.text) self->said.emplace_back(e.text);
    }
    std::function<std::string(Window)> name_;  // names windows in the rows
};

}  // namespace vireo::test

// EXPECT_RECORDED(expected, actual): two vectors of the same row type
// (Notification, std::string, numbers); on a mismatch both are printed side
// by side.
#define EXPECT_RECORDED(expected, actual) EXPECT_PRED_FORMAT2(::vireo::test::sameRecords, expected, actual)
