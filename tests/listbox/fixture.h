// A headless desktop with an owner window that records the notifications of
// the list boxes it owns (into the shared recorder), for the list box tests.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/recorder.h"
#include "vireo.h"
#include "vireo_automation.h"

namespace vireo::test {

inline std::string codeName(std::uint16_t code) {
    switch (code) {
    case LISTN_SELECT: return "SELECT";
    case LISTN_SETFOCUS: return "SETFOCUS";
    case LISTN_KILLFOCUS: return "KILLFOCUS";
    case LISTN_SCROLL: return "SCROLL";
    case LISTN_ENTER: return "ENTER";
    default: return "code" + std::to_string(code);
    }
}

struct OwnerState {
    Recorder notes;                                            // notifications (MSG_CONTROL) received
    std::vector<std::string> chars;                            // keys (but modifiers) that reached the owner: "key:N" / "char:c"
    std::function<MResult(Window, Message, MParam, MParam)> react; // optional reaction, run after recording
};

inline OwnerState& owner() {
    static OwnerState s;
    return s;
}

inline MResult OwnerProc(Window w, Message m, MParam p1, MParam p2) {
    if (m == MSG_CONTROL) owner().notes.record(w, m, p1, p2);
    bool modifierKey = hiUShort(p2) == KEY_SHIFT || hiUShort(p2) == KEY_CTRL || hiUShort(p2) == KEY_ALT;
    if (m == MSG_CHAR && !(loUShort(p1) & CHAR_KEYUP) && !modifierKey)
        owner().chars.push_back(hiUShort(p2) ? "key:" + std::to_string(hiUShort(p2))
                                             : std::string("char:") + static_cast<char>(loUShort(p2)));
    if (owner().react) {
        auto react = owner().react;  // copy: the reaction may replace itself
        if (m == MSG_CONTROL || m == MSG_DRAWITEM || m == MSG_MEASUREITEM) return react(w, m, p1, p2);
    }
    return defaultWindowProc(w, m, p1, p2);
}

class ListBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        automation::useHeadless(800, 600);
        app = initialize(0);
        ASSERT_TRUE(app);
        owner() = OwnerState{};
        registerClass(app, "LbOwner", OwnerProc, 0, 8);
        frame = createWindow(WINDOW_DESKTOP, "LbOwner", "", STYLE_VISIBLE, 50, 50, 600, 500, WINDOW_NULL,
                             WINDOW_TOP, 1, nullptr, nullptr);
        ASSERT_TRUE(frame);
    }
    void TearDown() override {
        owner() = OwnerState{};
        terminate(app);
    }

    // A list box child of the owner window at (x, y) in it.
    Window makeList(std::uint32_t style, std::int32_t x = 10, std::int32_t y = 10, std::int32_t cx = 200,
                    std::int32_t cy = 162, std::uint16_t id = 7, const PresParamInit* pres = nullptr) {
        return createWindow(frame, CLASS_LISTBOX, "", STYLE_VISIBLE | style, x, y, cx, cy, frame, WINDOW_TOP, id,
                            nullptr, pres);
    }
    static MResult send(Window w, Message m, MParam p1 = 0, MParam p2 = 0) { return sendMessage(w, m, p1, p2); }
    static void fill(Window list, int n, const char* prefix = "Item ") {
        for (int i = 0; i < n; ++i) {
            std::string text = prefix + std::to_string(i);
            send(list, LIST_INSERTITEM, static_cast<std::uint16_t>(LIST_END), paramFromPtr(text.c_str()));
        }
    }
    static std::vector<int> selection(Window list) {
        std::vector<int> out;
        for (int i = LIST_FIRST;;) {
            i = static_cast<std::int16_t>(send(list, LIST_QUERYSELECTION, static_cast<std::uint16_t>(i)));
            if (i == LIST_NONE) break;
            out.push_back(i);
        }
        return out;
    }
    static std::string text(Window list, int index) {
        char buffer[512];
        send(list, LIST_QUERYITEMTEXT, makeParam(index, 512), paramFromPtr(buffer));
        return buffer;
    }
    static int top(Window list) { return static_cast<std::int16_t>(send(list, LIST_QUERYTOPINDEX)); }
    // Codes of the notifications received since the last call, by name.
    static std::vector<std::string> takeNotes() {
        std::vector<std::string> out;
        for (const Received& n : owner().notes) out.push_back(codeName(n.code()));
        owner().notes.clear();
        return out;
    }
    // The row height by the callers' formula: the text box of a space.
    static int fontRowHeight(Window list) {
        PresSpace ps = getPS(list);
        Point box[TXTBOX_COUNT];
        bool ok = queryTextBox(ps, 1, " ", TXTBOX_COUNT, box);
        releasePS(ps);
        return ok ? box[TXTBOX_TOPLEFT].y - box[TXTBOX_BOTTOMLEFT].y : 0;
    }
    // Desktop point of a list box point.
    Point onDesktop(Window list, std::int32_t x, std::int32_t y) {
        Point p{x, y};
        mapWindowPoints(list, WINDOW_DESKTOP, &p, 1);
        return p;
    }
    void clickAt(Window list, std::int32_t x, std::int32_t y, std::uint16_t modifiers = 0) {
        Point p = onDesktop(list, x, y);
        if (modifiers) {
            if (modifiers & CHAR_SHIFT) automation::pressKey(KEY_SHIFT);
            if (modifiers & CHAR_CTRL) automation::pressKey(KEY_CTRL);
        }
        automation::click(1, p.x, p.y);
        if (modifiers & CHAR_CTRL) automation::releaseKey(KEY_CTRL);
        if (modifiers & CHAR_SHIFT) automation::releaseKey(KEY_SHIFT);
        automation::advanceClock(1000);  // no double clicks between test clicks
    }

    AppHandle app;
    Window frame;
};

// Joins a list for messages.
template <class T>
std::string join(const std::vector<T>& v) {
    std::string out = "[";
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (i) out += ",";
        if constexpr (std::is_same_v<T, std::string>) out += v[i];
        else out += std::to_string(v[i]);
    }
    return out + "]";
}

}  // namespace vireo::test
