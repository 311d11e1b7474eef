// The script player: with VIREO_SCRIPT=<file>, a program plays the file's
// steps as a person would, one step each time its message loop runs out
// of work (the automation idle hook), then closes its windows.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "internal.h"
#include "script/script_line.h"
#include "vireo_automation.h"

namespace vireo::detail {
namespace {

// Closing after the script: at most this many MSG_CLOSE rounds.
constexpr int kMaxCloseRounds = 50;

struct Player;
// The script being played, for terminate() to see whether it was played
// through; the idle hook owns it.
std::weak_ptr<Player> g_playing;

struct Player {
    std::vector<ScriptStep> steps;  // the parsed script
    std::vector<int> lines;         // line number of every step
    std::size_t next = 0;           // the step to play next
    int closeRounds = 0;            // MSG_CLOSE rounds sent after the last step
};

[[noreturn]] void fail(int line, const std::string& reason) {
    std::fprintf(stderr, "script:%d: %s\n", line, reason.c_str());
    std::fflush(stderr);
    std::exit(2);
}

// The desktop point of a script position; fails the line when its window
// path does not lead to a window.
Point resolve(const ScriptPos& pos, int line) {
    if (pos.path.empty()) return Point{pos.x, pos.y};
    Window window = queryActiveWindow();
    if (!window) fail(line, "no active window for the path");
    std::string walked;
    for (std::uint16_t id : pos.path) {
        walked += (walked.empty() ? "" : "/") + std::to_string(id);
        window = windowFromId(window, id);
        if (!window) fail(line, "no window " + walked + " in the active window");
    }
    Rect rect;
    if (!desktopRect(window, &rect)) fail(line, "window " + walked + " has no position");
    return Point{rect.left + pos.x, rect.bottom + pos.y};
}

// Paints the screen anew with every text traced, and writes the texts as a
// JSON array: each text's screen box (pixels at the display scale, from the
// top-left: [left, top, right, bottom], right and bottom excluded), its
// colour as "#RRGGBB", whether halftoned, and its characters.
bool writeDrawnTexts(const std::string& path) {
    automation::traceTexts(true);
    automation::repaintAll();
    automation::traceTexts(false);
    std::string out = "[";
    for (const automation::DrawnText& t : automation::drawnTexts()) {
        if (out.size() > 1) out += ",\n";
        char colour[8];
        std::snprintf(colour, sizeof colour, "#%06X", static_cast<unsigned>(t.rgb & 0xFFFFFFu));
        out += "{\"box\":[" + std::to_string(t.left) + "," + std::to_string(t.top) + "," + std::to_string(t.right) +
               "," + std::to_string(t.bottom) + "],\"color\":\"" + colour +
               "\",\"halftone\":" + (t.halftone ? "true" : "false") + ",\"text\":";
        appendJsonString(out, t.text);
        out += "}";
    }
    out += "]\n";
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << out;
    return static_cast<bool>(file);
}

Point currentPointer() {
    Point p;
    queryPointerPos(&p);
    return p;
}

void play(const ScriptStep& step, int line) {
    namespace am = automation;
    switch (step.verb) {
    case ScriptVerb::None: break;
    case ScriptVerb::Move: {
        Point p = resolve(step.pos, line);
        am::movePointer(p.x, p.y);
        break;
    }
    case ScriptVerb::Down:
    case ScriptVerb::Up: {
        if (step.pos.given) {
            Point p = resolve(step.pos, line);
            am::movePointer(p.x, p.y);
        }
        if (step.verb == ScriptVerb::Down) am::pressButton(step.button);
        else am::releaseButton(step.button);
        break;
    }
    case ScriptVerb::Click:
    case ScriptVerb::DblClick: {
        Point p = step.pos.given ? resolve(step.pos, line) : currentPointer();
        // The modifiers are held down around the click, as a person holds them.
        const std::pair<std::uint16_t, int> modifierKeys[] = {
            {CHAR_CTRL, KEY_CTRL}, {CHAR_ALT, KEY_ALT}, {CHAR_SHIFT, KEY_SHIFT}};
        for (auto [bit, key] : modifierKeys)
            if (step.modifiers & bit) am::pressKey(key);
        if (step.verb == ScriptVerb::Click) am::click(step.button, p.x, p.y);
        else am::doubleClick(step.button, p.x, p.y);
        for (auto [bit, key] : modifierKeys)
            if (step.modifiers & bit) am::releaseKey(key);
        break;
    }
    case ScriptVerb::Drag: {
        Point from = resolve(step.pos, line);
        Point to = resolve(step.to, line);
        am::drag(step.button, from, to);
        break;
    }
    case ScriptVerb::Key:
        if (step.virtualKey) am::key(step.virtualKey, step.modifiers);
        else am::typeChar(step.character, step.modifiers);
        break;
    case ScriptVerb::Type: am::typeText(step.text); break;
    case ScriptVerb::Wheel: am::wheel(static_cast<std::int32_t>(step.number)); break;
    case ScriptVerb::Wait: am::advanceClock(static_cast<std::uint32_t>(step.number)); break;
    case ScriptVerb::Dump:
        if (!am::writeDump(step.text)) fail(line, "cannot write " + step.text);
        break;
    case ScriptVerb::Shot:
        if (!am::saveScreenshot(step.text, step.withPointer)) fail(line, "cannot write " + step.text);
        break;
    case ScriptVerb::Repaint: am::repaintAll(); break;
    case ScriptVerb::Texts:
        if (!writeDrawnTexts(step.text)) fail(line, "cannot write " + step.text);
        break;
    case ScriptVerb::CloseDisplay: am::closeDisplay(); break;
    case ScriptVerb::ResizeDisplay: am::resizeDisplay(step.width, step.height); break;
    case ScriptVerb::Close: {
        Window active = queryActiveWindow();
        if (!active) fail(line, "no active window to close");
        postMessage(active, MSG_CLOSE, 0, 0);
        break;
    }
    }
    am::processUntilIdle();
}

// The window a user would close next: the active top-level window, else
// the topmost visible one; null when no top-level window is visible.
Window windowToClose() {
    Window active = queryActiveWindow();
    if (active && queryWindow(active, REL_PARENT) == WINDOW_DESKTOP && isWindowVisible(active)) return active;
    for (Window w = queryWindow(WINDOW_DESKTOP, REL_TOP); w; w = queryWindow(w, REL_NEXT))
        if (isWindowVisible(w)) return w;
    return Window{};
}

// After the script: closes the windows as a user would, one a round; with
// none left on the screen, ends the message loop.
bool closeWindows(Player& player) {
    if (++player.closeRounds > kMaxCloseRounds) {
        std::fprintf(stderr, "script: the program did not end after its windows were asked to close\n");
        std::fflush(stderr);
        std::exit(2);
    }
    if (Window target = windowToClose()) postMessage(target, MSG_CLOSE, 0, 0);
    else postQuitMessage(0);
    return true;
}

// Plays the next step. A step may open a modal loop (a dialog, a menu)
// whose own waiting calls back in here: the next step is then played in
// that loop, as a person would go on in the window that opened.
bool step(Player& player) {
    if (player.next < player.steps.size()) {
        std::size_t index = player.next++;
        play(player.steps[index], player.lines[index]);
        return true;
    }
    return closeWindows(player);
}

}  // namespace

void startScriptPlayerIfRequested() {
    const char* path = std::getenv("VIREO_SCRIPT");
    if (!path || !*path) return;
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        std::fprintf(stderr, "script:0: cannot read %s: it is a folder\n", path);
        std::exit(2);
    }
    std::ifstream file(path);
    if (!file) {
        std::fprintf(stderr, "script:0: cannot read %s\n", path);
        std::exit(2);
    }
    auto player = std::make_shared<Player>();
    std::string text;
    for (int number = 1; std::getline(file, text); ++number) {
        ScriptStep parsed;
        std::string error;
        if (!parseScriptLine(text, &parsed, &error)) fail(number, error);
        if (parsed.verb == ScriptVerb::None) continue;
        player->steps.push_back(std::move(parsed));
        player->lines.push_back(number);
    }
    if (file.bad()) {
        std::fprintf(stderr, "script:0: cannot read %s\n", path);
        std::exit(2);
    }
    g_playing = player;
    automation::setIdleHook([player] { return step(*player); });
}

bool scriptPlayedToTheEnd() {
    std::shared_ptr<Player> player = g_playing.lock();
    g_playing.reset();
    if (!player || player->next >= player->steps.size()) return true;
    std::fprintf(stderr, "script:%d: not played: the program ended before this step\n",
                 player->lines[player->next]);
    std::fflush(stderr);
    return false;
}

}  // namespace vireo::detail
