// Fuzzes drag and drop between two or three lists with the extension
// attached (the first a plain list box or a multi-column control): any
// gestures (button 2 pressed, moved and released anywhere, clicks of the
// other buttons, keys with Esc, Alt+F4, Shift+F10, the menu key and
// Alt+Space among them), drags from the keyboard (Ctrl+D, the keys that
// move the insertion point, Enter or Esc), several rows selected and carried
// at once, the options of a list turned on or off, while an owner answers
// every drop query as the input says and acts inside the notifications
// (support/drag_owner.h). The lists allow several selected rows.
// After every step the rows add up (a move conserves them, a copy adds the
// ones carried, a removal takes them away, a refused or cancelled drop
// changes nothing), the columns of a multi-column list are in step, and no capture,
// scroll timer or drag pointer outlives its drag (support/drag_scene.h).
//
// Input: the first list's kind, the lists' rows, the owner's answers and
// reactions, then steps, each picked from the table below by one byte. New
// steps go at the end of the table, so the seeds keep their meaning.
#include <cstddef>
#include <cstdint>

#include "ferry.h"
#include "support/desktop.h"
#include "support/drag_owner.h"
#include "support/drag_scene.h"
#include "vireo_automation.h"

using namespace vireo;
namespace am = vireo::automation;

namespace {

using fuzz::DragScene;
using fuzz::FuzzInput;

// --- steps ----------------------------------------------------------------

void pressButton2(FuzzInput& in, DragScene& scene) {
    Point p = fuzz::pickPoint(in, scene);
    if (getKeyState(KEY_BUTTON2) < 0) return;
    am::movePointer(p.x, p.y);
    am::pressButton(2);
}

void movePointer(FuzzInput& in, DragScene& scene) {
    Point p = fuzz::pickPoint(in, scene);
    am::movePointer(p.x, p.y);
}

void releaseButton2(FuzzInput&, DragScene&) {
    fuzz::beginRelease();
    am::releaseButton(2);
    fuzz::endRelease();
}

// A click of button 1 or 3, or a double click, anywhere.
void clickOtherButton(FuzzInput& in, DragScene& scene) {
    Point p = fuzz::pickPoint(in, scene);
    int button = in.flag() ? 3 : 1;
    if (in.pick(4) == 0) am::doubleClick(button, p.x, p.y);
    else am::click(button, p.x, p.y);
}

void pressKey(FuzzInput& in, DragScene&) {
    struct Key {
        int key;
        std::uint16_t modifiers;
    };
    static const Key kKeys[] = {
        {KEY_ESC, 0},      {KEY_F1 + 3, CHAR_ALT}, {KEY_F10, CHAR_SHIFT}, {KEY_MENU, 0},  {KEY_SPACE, CHAR_ALT},
        {KEY_UP, 0},       {KEY_DOWN, 0},          {KEY_END, 0},          {KEY_HOME, 0},  {KEY_PAGEDOWN, 0},
        {KEY_SPACE, 0},    {KEY_ENTER, 0},         {KEY_TAB, 0},          {KEY_DOWN, CHAR_SHIFT},
        {KEY_RIGHT, CHAR_ALT}, {KEY_RIGHT, CHAR_CTRL},
    };
    const Key& k = kKeys[in.pick(static_cast<int>(sizeof kKeys / sizeof kKeys[0]))];
    if (in.pick(4) == 0) {
        am::typeChar(static_cast<char>('a' + in.pick(3)));
    } else if (k.key == KEY_ENTER) {
        // Enter drops a drag of the keys.
        fuzz::beginRelease();
        am::key(k.key, k.modifiers);
        fuzz::endRelease();
    } else {
        am::key(k.key, k.modifiers);
    }
}

void wait(FuzzInput& in, DragScene&) { am::advanceClock(static_cast<std::uint32_t>(in.range(0, 1500))); }

// A whole drag: pressed on a point, moved past the threshold, moved to
// another point, released there.
void dragAndDrop(FuzzInput& in, DragScene& scene) {
    Point from = fuzz::pickPoint(in, scene);
    Point to = fuzz::pickPoint(in, scene);
    if (getKeyState(KEY_BUTTON2) < 0) return;
    am::movePointer(from.x, from.y);
    am::pressButton(2);
    am::movePointer(from.x + 8, from.y - 2);
    am::movePointer(to.x, to.y);
    fuzz::beginRelease();
    am::releaseButton(2);
    fuzz::endRelease();
}

// The program changes a list on its own, between the gestures.
void changeList(FuzzInput& in, DragScene& scene) {
    int index = in.pick(static_cast<int>(scene.lists.size()));
    Window list = scene.lists[static_cast<std::size_t>(index)].window;
    int what = in.pick(4);
    std::int16_t row = static_cast<std::int16_t>(in.range(0, 40));
    if (!isWindow(list)) return;
    switch (what) {
    case 0: fuzz::insertRowBooked(scene, index, row); break;
    case 1: fuzz::deleteRowBooked(list, row); break;
    case 2: sendMessage(list, LIST_SELECTITEM, makeParam(row, std::int16_t{0}), 1); break;
    default: sendMessage(list, LIST_SETTOPINDEX, makeParam(row, std::int16_t{0}), 0); break;
    }
}

void moveFocus(FuzzInput& in, DragScene& scene) {
    int index = in.pick(static_cast<int>(scene.lists.size()) + 1);
    setFocus(index < static_cast<int>(scene.lists.size()) ? scene.lists[static_cast<std::size_t>(index)].window
                                                           : fuzz::desktopOwner());
}

// A list hidden, shown, disabled or enabled.
void changeVisibility(FuzzInput& in, DragScene& scene) {
    Window list = scene.lists[static_cast<std::size_t>(in.pick(static_cast<int>(scene.lists.size())))].window;
    switch (in.pick(4)) {
    case 0: showWindow(list, false); break;
    case 1: showWindow(list, true); break;
    case 2: enableWindow(list, false); break;
    default: enableWindow(list, true); break;
    }
}

// A drag from the keyboard: the focus into a list, Ctrl+D, keys that move
// the insertion point (Up, Down, PageUp, PageDown, Tab, Shift+Tab), then
// Enter, Esc, or nothing (the drag goes on into the next steps).
void keyboardDrag(FuzzInput& in, DragScene& scene) {
    const fuzz::DragList& list = scene.lists[static_cast<std::size_t>(in.pick(static_cast<int>(scene.lists.size())))];
    if (in.flag() && isWindow(list.window)) setFocus(list.tabula ? windowFromId(list.window, 1) : list.window);
    am::typeChar('d', CHAR_CTRL);
    static const int kMoves[] = {KEY_UP, KEY_DOWN, KEY_PAGEUP, KEY_PAGEDOWN, KEY_TAB, KEY_BACKTAB};
    for (int n = in.pick(6); n > 0; --n) am::key(kMoves[in.pick(6)]);
    switch (in.pick(3)) {
    case 0:
        fuzz::beginRelease();
        am::key(KEY_ENTER);
        fuzz::endRelease();
        break;
    case 1: am::key(KEY_ESC); break;
    default: break;
    }
}

// A list's owner turns options on or off: several items, the line, faster
// scrolling; drags from the keyboard stay on.
void setOptions(FuzzInput& in, DragScene& scene) {
    Window list = scene.lists[static_cast<std::size_t>(in.pick(static_cast<int>(scene.lists.size())))].window;
    std::uint32_t options = static_cast<std::uint32_t>(in.pick(8)) | FERRYOPT_KEYBOARD;
    if (isWindow(list)) FerrySetOptions(list, options);
}

// Several rows selected at once (as Ctrl+click would), from one row on,
// every `gap`th.
void selectSeveral(FuzzInput& in, DragScene& scene) {
    Window list = scene.lists[static_cast<std::size_t>(in.pick(static_cast<int>(scene.lists.size())))].window;
    int first = in.range(0, 40);
    int gap = 1 + in.pick(4);
    int count = 1 + in.pick(6);
    for (int k = 0; k < count && isWindow(list); ++k)
        sendMessage(list, LIST_SELECTITEM, makeParam(static_cast<std::int16_t>(first + k * gap), std::int16_t{0}), 1);
}

struct Step {
    const char* name;                        // for the trace
    void (*play)(FuzzInput& in, DragScene& scene);
};

const Step kSteps[] = {
    {"press button 2", pressButton2},
    {"move the pointer", movePointer},
    {"release button 2", releaseButton2},
    {"click another button", clickOtherButton},
    {"press a key", pressKey},
    {"wait", wait},
    {"drag and drop", dragAndDrop},
    {"change a list", changeList},
    {"move the focus", moveFocus},
    {"hide, show, disable or enable a list", changeVisibility},
    {"drag from the keyboard", keyboardDrag},
    {"turn options on", setOptions},
    {"select several rows", selectSeveral},
};
constexpr int kStepCount = static_cast<int>(sizeof kSteps / sizeof kSteps[0]);
constexpr int kMaxSteps = 120;

void traceLists(const DragScene& scene) {
    if (!fuzz::tracing()) return;
    for (const fuzz::DragList& list : scene.lists) {
        if (!isWindow(list.window)) {
            fuzz::trace("  list %c: destroyed", list.name);
            continue;
        }
        std::string rows;
        for (const std::string& text : fuzz::listTexts(list.window)) rows += " " + text;
        fuzz::trace("  list %c:%s (selected %s)", list.name, rows.c_str(), fuzz::firstSelectedText(list.window).c_str());
    }
    fuzz::trace("  capture %u, pointer %s", queryCapture().value, am::pointerName().c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in{data, size};
    Window owner = fuzz::desktopOwner();
    bool tabula = in.pick(3) == 0;
    int columns = tabula ? 1 + in.pick(3) : 1;
    int count = 2 + in.pick(2);
    std::vector<int> rows;
    for (int i = 0; i < count; ++i) rows.push_back(in.range(0, 40));
    DragScene scene = fuzz::makeDragScene(owner, tabula, columns, rows);
    fuzz::readDragOwner(in, &scene);
    // What the lists hold before a step: what they held after the last one.
    std::multiset<std::string> before = fuzz::sceneTexts(scene);
    for (int step = 1; step <= kMaxSteps && !in.empty(); ++step) {
        const Step& s = kSteps[in.pick(kStepCount)];
        fuzz::trace("step %d: %s", step, s.name);
        fuzz::setDragStep(step);
        fuzz::resetModalWatch();
        fuzz::beginStepBooks();
        s.play(in, scene);
        am::processUntilIdle();
        traceLists(scene);
        before = fuzz::checkStepBooks(before);
        fuzz::checkDrag(scene);
    }
    fuzz::finishInput(Window{});
    return 0;
}
