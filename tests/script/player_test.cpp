// The script player end to end, inside this process: a small program with
// a window and a modal window, driven by VIREO_SCRIPT through its own
// message loops, ending normally when the script is done.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "vireo.h"
#include "vireo_automation.h"

namespace vireo::test {
namespace {

namespace fs = std::filesystem;

// These ids serve twice: the scripts address windows by them, and each recorded event starts with
// the id of its receiver, as in "500:close".
constexpr std::uint16_t kMainId = 500;
constexpr std::uint16_t kButtonId = 2;
constexpr std::uint16_t kModalId = 600;

// One list for the whole process, shared by the window procedure and the tests. SetUp has to clear
// it, or the events of an earlier test would stay in front.
std::vector<std::string>& events() {
    static std::vector<std::string> list;
    return list;
}

bool g_refuseClose = false;  // the main window ignores MSG_CLOSE

std::string idOf(Window w) { return std::to_string(queryWindowUShort(w, WORD_ID)); }

// Declared early because recorderProc calls runModal, whose window in turn uses recorderProc.
void runModal(Window owner);

// Records clicks (in the receiver's coordinates) and characters; the button
// opens the modal window; the main window ends the program when destroyed.
MResult recorderProc(Window w, Message m, MParam p1, MParam p2) {
    switch (m) {
    case MSG_BUTTON1DOWN:
        events().push_back(idOf(w) + ":click " + std::to_string(loShort(p1)) + "," + std::to_string(hiShort(p1)));
        // The click is recorded first, since runModal returns only after its own loop has ended.
        // Events of the modal window therefore follow it in the list while this call is still
        // running.
        if (queryWindowUShort(w, WORD_ID) == kButtonId) runModal(w);
        return 1;
    case MSG_CHAR:
        // Key releases and keys without a character are left out, so each typed letter is recorded
        // once.
        if ((loUShort(p1) & CHAR_CHAR) && !(loUShort(p1) & CHAR_KEYUP))
            events().push_back(idOf(w) + ":char " + std::string(1, static_cast<char>(loUShort(p2))));
        return 1;
    case MSG_CLOSE:
        events().push_back(idOf(w) + ":close");
        // Returning here keeps the message from defaultWindowProc, so the window stays open.
        if (g_refuseClose) return 0;
        break;
    case MSG_DESTROY:
        // Only the main window may post the quit message; from the modal one it would end the
        // program's outer loop as well.
        if (queryWindowUShort(w, WORD_ID) == kMainId) postQuitMessage(0);
        return 0;
    }
    return defaultWindowProc(w, m, p1, p2);
}

// A modal window: its own message loop runs until it is destroyed.
void runModal(Window owner) {
    Window modal = createWindow(WINDOW_DESKTOP, "Recorder", "modal", STYLE_VISIBLE, 300, 300, 100, 100, owner,
                                WINDOW_TOP, kModalId, nullptr, nullptr);
    // Typed characters go to the window with the focus; this is what brings "m" to window 600.
    setFocus(modal);
    // The loop asks isWindow before getMessage, so it does not wait for another message once the
    // window is gone.
    QueueMessage msg;
    while (isWindow(modal) && getMessage(&msg)) dispatchMessage(msg);
}

// Runs the "program": a main window at (100, 100) with a button child at
// (10, 10) inside it, until its message loop ends.
int runProgram(const std::string& script) {
    // Must be set before initialize and is removed right after it, so the script does not leak
    // into a later run in this process.
    setenv("VIREO_SCRIPT", script.c_str(), 1);
    automation::useHeadless(800, 600);
    AppHandle app = initialize(0);
    unsetenv("VIREO_SCRIPT");
    registerClass(app, "Recorder", recorderProc, 0, 8);
    Window main = createWindow(WINDOW_DESKTOP, "Recorder", "main", STYLE_VISIBLE, 100, 100, 200, 150, Window{},
                               WINDOW_TOP, kMainId, nullptr, nullptr);
    createWindow(main, "Recorder", "button", STYLE_VISIBLE, 10, 10, 50, 20, main, WINDOW_TOP, kButtonId, nullptr,
                 nullptr);
    setFocus(main);
    QueueMessage msg;
    while (getMessage(&msg)) dispatchMessage(msg);
    terminate(app);
    return 0;
}

class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's files.
        dir = fs::temp_directory_path() /
              ("vireo_script_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        events().clear();
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string write(const std::string& text) {
        std::string path = (dir / "test.script").string();
        // The temporary stream closes at the end of this statement, so the script is completely
        // written before its path is handed out.
        std::ofstream(path) << text;
        return path;
    }
    std::string read(const std::string& name) {
        // A file that cannot be opened reads as an empty string.
        std::ifstream in(dir / name);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path dir;
};

TEST_F(PlayerTest, ClicksTypesDumpsAndClosesTheWindows) {
    std::string script = write(
        "# click into the main window, then type\n"
        "click 1 120 130\n"
        "type \"hi\"\n"
        "dump " + (dir / "first.json").string() + "\n"
        "\n"
        "click 1 2 5 5      # the button opens the modal window\n"
        "type \"m\"\n"
        "dump " + (dir / "modal.json").string() + "\n"
        "shot " + (dir / "modal.png").string() + "\n");
    EXPECT_EQ(runProgram(script), 0);
    // The main window stands at (100, 100), so the click at (120, 130) arrives as 20,30. The
    // script has no close step: the two close events come from the player at its end, the modal
    // window before the main one.
    std::vector<std::string> expected = {
        "500:click 20,30", "500:char h", "500:char i", "2:click 5,5", "600:char m", "600:close", "500:close",
    };
    EXPECT_EQ(events(), expected);
    std::string first = read("first.json");
    EXPECT_NE(first.find("\"id\":500"), std::string::npos) << first;
    // An empty dump would pass this too; the search for 500 above rules that out.
    EXPECT_EQ(first.find("\"id\":600"), std::string::npos) << first;
    EXPECT_NE(read("modal.json").find("\"id\":600"), std::string::npos);
    // A PNG file starts with one non-text byte followed by these three letters.
    EXPECT_EQ(read("modal.png").substr(1, 3), "PNG");
}

TEST_F(PlayerTest, KeysWaitAndPathsRelativeToTheActiveWindow) {
    std::string script = write(
        "key a shift\n"
        "wait 100\n"
        "move 2 1 1\n"
        "down 1\n"
        "up 1\n");
    runProgram(script);
    // The path 2 is looked up inside the active window. The recorder ignores moves and button
    // releases, so "down" alone gives the click.
    std::vector<std::string> expected = {"500:char a", "2:click 1,1", "600:close", "500:close"};
    EXPECT_EQ(events(), expected);
}

TEST(PlayerDeathTest, ABadLineIsReportedByNumber) {
    // In this style the child process runs the test body again from the start. It has its own
    // process id, so it writes its own script file before it reaches the statement under test.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::string path = (fs::temp_directory_path() / ("vireo_bad_" + std::to_string(::getpid()))).string();
    std::ofstream(path) << "move 10 10\n# fine so far\njump 3 4\n";
    EXPECT_EXIT(runProgram(path), ::testing::ExitedWithCode(2), "script:3: unknown step 'jump'");
    std::ofstream(path) << "move 10 10\nclick 1 2/77 1 1\n";
    EXPECT_EXIT(runProgram(path), ::testing::ExitedWithCode(2), "script:2: no window 2/77 in the active window");
    std::ofstream(path) << "move 10 10\n";
    // The script itself is valid here; the failure comes from the main window ignoring the request
    // to close. The flag is set before EXPECT_EXIT, so it holds in the child process as well.
    g_refuseClose = true;
    EXPECT_EXIT(runProgram(path), ::testing::ExitedWithCode(2), "did not end after its windows were asked to close");
    g_refuseClose = false;
    EXPECT_EXIT(runProgram(path + ".missing"), ::testing::ExitedWithCode(2), "cannot read");
    fs::remove(path);
}

}  // namespace
}  // namespace vireo::test
