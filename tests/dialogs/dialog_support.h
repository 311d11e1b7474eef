// Shared pieces of the dialog tests: the test resources, a recording dialog
// procedure (into the shared recorder), a fixture with a headless desktop,
// and scripts of input steps that drive modal loops through the idle hook.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/recorder.h"
#include "vireo.h"
#include "vireo_automation.h"

namespace vireo::test {

// Resource ids of the test templates (dialog_resources.cpp).
inline constexpr std::uint16_t DLG_MAIN = 100;   // sizable: label, entry field, three buttons, status
inline constexpr std::uint16_t DLG_INNER = 200;  // fixed border: OK and Cancel
inline constexpr std::uint16_t DLG_GROUPED = 300; // a group box around a yellow line
inline constexpr std::uint16_t MENU_EDIT = 100;  // Edit, Delete, Insert

// Item ids of the main dialog.
inline constexpr std::uint16_t ID_NAMELABEL = 20;
inline constexpr std::uint16_t ID_NAME = 10;
inline constexpr std::uint16_t ID_APPLY = 30;
inline constexpr std::uint16_t ID_STATUS = 50;
// Menu commands.
inline constexpr std::uint16_t CMD_EDIT = 101;
inline constexpr std::uint16_t CMD_DELETE = 102;
inline constexpr std::uint16_t CMD_INSERT = 103;

// What the recording dialog procedure received.
inline Recorder& received() {
    static Recorder recorder;
    return recorder;
}

// Per-test reaction of the recording dialog procedure: answer `handled`
// true to keep the message from defaultDialogProc.
using Reaction = std::function<MResult(Window, Message, MParam, MParam, bool& handled)>;
inline Reaction& reaction() {
    static Reaction r;
    return r;
}

// The dialog most recently initialised.
inline Window& lastDialog() {
    static Window w;
    return w;
}

inline MResult RecordingDialogProc(Window w, Message m, MParam p1, MParam p2) {
    if (m != MSG_PAINT && m != MSG_QUERYWINDOWTEXT && m != MSG_QUERYTEXTLENGTH && m != MSG_MOUSEMOVE)
        received().record(w, m, p1, p2);
    if (m == MSG_INITDIALOG) lastDialog() = w;
    if (reaction()) {
        bool handled = false;
        Reaction copy = reaction();
        const MResult result = copy(w, m, p1, p2, handled);
        if (handled) return result;
    }
    return defaultDialogProc(w, m, p1, p2);
}

// Received messages of one kind, in order.
inline std::vector<Received> receivedOf(Message m) { return received().of(m); }

// Command ids received (MSG_COMMAND), in order.
inline std::vector<std::uint16_t> commands() {
    std::vector<std::uint16_t> out;
    for (const Received& r : receivedOf(MSG_COMMAND)) out.push_back(r.id());
    return out;
}

// A list of input steps run one per idle moment of a modal loop. A step
// may itself open a modal loop; that loop's idle moments take the next
// steps. When the steps are used up the hook answers false, which stops the
// program: a test that forgets to end its dialog fails loudly.
class Script {
public:
    explicit Script(std::vector<std::function<void()>> steps) : steps_(std::move(steps)) {
        previous_ = automation::setIdleHook([this] {
            if (next_ >= steps_.size()) return false;
            const std::size_t at = next_++;
            steps_[at]();
            return true;
        });
    }
    ~Script() { automation::setIdleHook(previous_); }
    Script(const Script&) = delete;
    Script& operator=(const Script&) = delete;
    bool finished() const { return next_ == steps_.size(); }

private:
    std::vector<std::function<void()>> steps_;
    std::size_t next_ = 0;
    automation::IdleHook previous_;
};

// A window's rectangle on the desktop.
inline Rect desktopRectOf(Window w) {
    WindowPos pos;
    queryWindowPos(w, &pos);
    Rect r{0, 0, pos.cx, pos.cy};
    mapWindowRect(w, WINDOW_DESKTOP, &r);
    return r;
}

inline Point centreOf(Window w) {
    const Rect r = desktopRectOf(w);
    return Point{(r.left + r.right) / 2, (r.bottom + r.top) / 2};
}

inline std::uint16_t idOf(Window w) { return queryWindowUShort(w, WORD_ID); }

inline std::string textOf(Window w) {
    char buffer[512] = {};
    queryWindowText(w, sizeof buffer, buffer);
    return buffer;
}

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        automation::useHeadless(1024, 768);
        app = initialize(0);
        queue = createMsgQueue(app, 0);
        received().clear();
        reaction() = nullptr;
        lastDialog() = Window{};
    }
    void TearDown() override {
        reaction() = nullptr;
        automation::setIdleHook(nullptr);
        destroyMsgQueue(queue);
        terminate(app);
    }
    // Runs the main dialog with the steps and answers its result.
    std::uint32_t run(std::vector<std::function<void()>> steps, std::uint16_t id = DLG_MAIN,
                      Window owner = WINDOW_DESKTOP, void* params = nullptr) {
        Script script(std::move(steps));
        const std::uint32_t result = runDialog(WINDOW_DESKTOP, owner, RecordingDialogProc, Module{}, id, params);
        EXPECT_TRUE(script.finished()) << "the dialog ended before all steps ran";
        return result;
    }
    Window item(std::uint16_t id) const { return windowFromId(lastDialog(), id); }

    AppHandle app;
    MsgQueue queue;
};

}  // namespace vireo::test
