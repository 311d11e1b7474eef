// The lists of the drag-and-drop harness, points on them, their texts and
// the invariants of a drag.
#include "support/drag_scene.h"

#include <cstring>

#include "ferry.h"
#include "support/desktop.h"
#include "support/invariants.h"
#include "tabula.h"
#include "vireo_automation.h"

using namespace vireo;

namespace fuzz {
namespace {

// Lists stand at x 10, 220 and 430 in the owner's coordinates. The step exceeds the width by 20
// pixels, so pickPoint's points 1 to 15 pixels beside a plain list land in the gap and not on its
// neighbour.
constexpr std::int32_t kListX = 10;       // left edge of the first list
constexpr std::int32_t kListStep = 210;   // from one list's left edge to the next
constexpr std::int32_t kListY = 80;       // bottom edge of every list
constexpr std::int32_t kListWidth = 190;
constexpr std::int32_t kListHeight = 300;

// The list box whose rows a list shows: itself, or a control's first column.
Window rowsOf(const DragList& list) { return list.tabula ? windowFromId(list.window, 1) : list.window; }

// The height comes from the text box of a blank in the list's own presentation space. When that
// can't be measured, or gives nothing above zero, 16 stands in, since a height of 0 would put
// every row at the same point.
std::int32_t rowHeight(Window listBox) {
    PresSpace ps = getPS(listBox);
    Point box[TXTBOX_COUNT];
    std::int32_t height = 16;
    if (ps && queryTextBox(ps, 1, " ", TXTBOX_COUNT, box)) height = box[TXTBOX_TOPLEFT].y - box[TXTBOX_BOTTOMLEFT].y;
    releasePS(ps);
    return height > 0 ? height : 16;
}

// The rectangle starts in the window's own coordinates and is mapped to the desktop's, which is
// where pickPoint and rowPoint give their points.
Rect desktopRect(Window window) {
    Rect r;
    queryWindowRect(window, &r);
    mapWindowRect(window, WINDOW_DESKTOP, &r);
    return r;
}

// Ids run from 101 in list order, and listIndex turns an id back into an index by the same offset.
Window makeList(Window owner, int index, bool tabula, int columns) {
    std::int32_t x = kListX + index * kListStep;
    std::uint16_t id = static_cast<std::uint16_t>(kFirstListId + index);
    if (!tabula)
        return createWindow(owner, CLASS_LISTBOX, "", STYLE_VISIBLE | LISTSTYLE_EXTENDEDSEL, x, kListY, kListWidth,
                            kListHeight, owner, WINDOW_TOP, id, nullptr, nullptr);
    TabulaInfo info;
    std::memset(&info, 0, sizeof info);
    info.size = TABULAINFO_SIZE;
    info.titles = "A!B!C";
    info.columnCount = static_cast<std::uint16_t>(columns);
    // rowFor joins fields with this character and normalized strips it from the end, so the three
    // must change together.
    info.delimiter = '!';
    return TabulaCreateWindow(owner, owner, STYLE_VISIBLE | LISTSTYLE_EXTENDEDSEL, x, kListY, kListWidth, kListHeight,
                              WINDOW_TOP, id, &info);
}

}  // namespace

// The size of `rows` sets the number of lists and each entry the rows of one: {3, 2} gives a0, a1,
// a2 in the first and b0, b1 in the second. Only the first can be a multi-column control.
DragScene makeDragScene(Window owner, bool tabula, int columns, const std::vector<int>& rows) {
    DragScene scene;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        DragList list;
        list.tabula = tabula && i == 0;
        list.columns = list.tabula ? columns : 1;
        list.name = static_cast<char>('a' + i);
        list.window = makeList(owner, static_cast<int>(i), list.tabula, list.columns);
        for (int k = 0; k < rows[i]; ++k) {
            std::string row = rowFor(list, std::string(1, list.name) + std::to_string(k));
            sendMessage(list.window, LIST_INSERTITEM, makeParam(LIST_END, std::int16_t{0}), paramFromPtr(row.c_str()));
            // The row was just appended, so its index is k. Row 2 of the second list gets 2002;
            // the handles stay unique as long as no list starts with more than 1000 rows, because
            // row 1000 of the first would share 2000 with row 0 of the second.
            sendMessage(list.window, LIST_SETITEMHANDLE, makeParam(static_cast<std::int16_t>(k), std::int16_t{0}),
                        static_cast<MParam>(1000 * (i + 1) + static_cast<std::size_t>(k)));
        }
        // Every list gets the extension, because checkDrag fails on a live list that has no drag
        // record.
        FerryInitialize(list.window, Module{});
        FerrySetOptions(list.window, FERRYOPT_KEYBOARD);
        scene.lists.push_back(list);
    }
    // Messages left over from creating and filling the lists are handled here, so that the first
    // step starts from settled lists.
    automation::processUntilIdle();
    return scene;
}

// The subtraction is done in int, so an id below 101 turns negative and answers -1 instead of
// wrapping to a large index.
int listIndex(const DragScene& scene, std::uint16_t id) {
    int index = id - kFirstListId;
    return index >= 0 && index < static_cast<int>(scene.lists.size()) ? index : -1;
}

// This also finds a list already destroyed: its handle stays in the scene and is never given to
// another window.
int listIndex(const DragScene& scene, Window window) {
    for (std::size_t i = 0; i < scene.lists.size(); ++i)
        if (scene.lists[i].window == window) return static_cast<int>(i);
    return -1;
}

// With three columns "a0" becomes "a0!f1!f2"; with one column it stays "a0".
std::string rowFor(const DragList& list, const std::string& text) {
    std::string row = text;
    for (int k = 1; k < list.columns; ++k) row += "!f" + std::to_string(k);
    return row;
}

// "a0!!" becomes "a0", while delimiters between fields stay, as in "a0!f1". A text made of
// delimiters alone becomes empty.
std::string normalized(const std::string& text) {
    std::string out = text;
    while (!out.empty() && out.back() == '!') out.pop_back();
    return out;
}

std::vector<std::string> listTexts(Window list) {
    std::vector<std::string> texts;
    std::int32_t count = static_cast<std::int32_t>(sendMessage(list, LIST_QUERYITEMCOUNT, 0, 0));
    texts.reserve(static_cast<std::size_t>(count));
    std::string_view view;
    for (std::int32_t i = 0; i < count; ++i) {
        // A list box's text is read in place; a control's row joined.
        if (queryListItemView(list, i, &view)) {
            // The view points at text the list owns, so it is copied into a string before the next
            // row is asked for.
            texts.push_back(normalized(std::string(view)));
            continue;
        }
        char buffer[256];
        // If the query writes nothing, the row reads as empty and not as leftover stack bytes. The
        // buffer holds 255 characters and the terminator.
        buffer[0] = '\0';
        sendMessage(list, LIST_QUERYITEMTEXT, makeParam(static_cast<std::uint16_t>(i), std::uint16_t{sizeof buffer}),
                    paramFromPtr(buffer));
        texts.push_back(normalized(buffer));
    }
    return texts;
}

// A multiset ignores which list holds a text but counts repeats: moving a row between lists leaves
// it equal, and copying one adds a second entry. Destroyed lists contribute nothing.
std::multiset<std::string> sceneTexts(const DragScene& scene) {
    std::multiset<std::string> texts;
    for (const DragList& list : scene.lists) {
        if (!isWindow(list.window)) continue;
        for (std::string& text : listTexts(list.window)) texts.insert(std::move(text));
    }
    return texts;
}

// A selected row whose text is empty, or only delimiters, gives the same answer as no selection.
std::string firstSelectedText(Window list) {
    std::int16_t first = loShort(sendMessage(list, LIST_QUERYSELECTION, makeParam(LIST_FIRST, std::int16_t{0}), 0));
    if (first < 0) return {};
    char buffer[256] = {};
    sendMessage(list, LIST_QUERYITEMTEXT, makeParam(static_cast<std::uint16_t>(first), std::uint16_t{sizeof buffer}),
                paramFromPtr(buffer));
    return normalized(buffer);
}

std::vector<std::string> selectedTexts(Window list) {
    std::vector<std::string> texts;
    std::int16_t at = LIST_FIRST;
    for (;;) {
        std::int16_t next = loShort(sendMessage(list, LIST_QUERYSELECTION, makeParam(at, std::int16_t{0}), 0));
        // Each answer is the start of the next query, so it must lie further down. After row 4, an
        // answer of 4 or 2 ends the walk, which could otherwise go round forever.
        if (next < 0 || (at >= 0 && next <= at)) break;
        char buffer[256] = {};
        sendMessage(list, LIST_QUERYITEMTEXT, makeParam(static_cast<std::uint16_t>(next), std::uint16_t{sizeof buffer}),
                    paramFromPtr(buffer));
        texts.push_back(normalized(buffer));
        at = next;
    }
    return texts;
}

// Row 0 is the topmost row on view, so in a scrolled list it is not item 0. `index` must name a
// list of the scene, but that list may be destroyed.
Point rowPoint(const DragScene& scene, int index, int row) {
    Window rows = rowsOf(scene.lists[static_cast<std::size_t>(index)]);
    // A destroyed list has no rectangle to ask for, so the point comes from the layout: list 1
    // gives x 240, y 230.
    if (!isWindow(rows)) return Point{kListX + index * kListStep + 20, kListY + kListHeight / 2};
    Rect r = desktopRect(rows);
    std::int32_t h = rowHeight(rows);
    // y grows upward, so rows are counted down from the top edge. With the top at 380 and rows 16
    // high, row 2 has its middle at 380 - 2 - 32 - 8 = 338.
    return Point{r.left + 20, r.top - 2 - row * h - h / 2};
}

// The scene needs at least one list. The order of the reads is part of what an input means: list,
// kind, then the offsets. Moving a read makes existing inputs play differently.
Point pickPoint(FuzzInput& in, const DragScene& scene) {
    int index = in.pick(static_cast<int>(scene.lists.size()));
    int kind = in.pick(8);
    Window rows = rowsOf(scene.lists[static_cast<std::size_t>(index)]);
    if (kind == 7 || !isWindow(rows)) return Point{in.range(0, kDesktopWidth - 1), in.range(0, kDesktopHeight - 1)};
    Rect r = desktopRect(rows);
    std::int32_t h = rowHeight(rows);
    std::int32_t top = r.top - 2;
    // This is read for kinds 5 and 6 too, which don't use it, so they consume its two bytes all
    // the same.
    std::int32_t x = r.left + 5 + in.range(0, 40);
    switch (kind) {
    // Up to 25 rows are aimed at, but a plain list 300 pixels high shows about 18 of 16 pixels, so
    // the higher numbers fall below the list.
    case 0: return Point{x, top - in.range(0, 24) * h - h / 2};                          // a row's middle
    case 1: return Point{x, top - in.range(0, 24) * h - 1};                              // a row's upper half
    case 2: return Point{x, top - in.range(0, 24) * h - h + 2};                          // a row's lower half
    case 3: return Point{x, r.top + in.range(1, 30)};                                    // above: a scroll zone
    case 4: return Point{x, r.bottom - in.range(1, 30)};                                 // below: a scroll zone
    case 5: return Point{r.right - 1 - in.range(0, 10), (r.top + r.bottom) / 2};         // its scroll bar
    default: return Point{in.flag() ? r.left - in.range(1, 15) : r.right + in.range(1, 15), (r.top + r.bottom) / 2};
    }
}

// Destroyed lists are skipped in the loop, so what a drag in one of them left behind shows only in
// the checks of capture and pointer after it.
void checkDrag(const DragScene& scene) {
    int dragging = 0;
    bool byKeyboard = false;
    for (const DragList& list : scene.lists) {
        if (!isWindow(list.window)) continue;
        auto* state = static_cast<FerryState*>(queryWindowPtr(list.window, WORD_USER));
        if (!state) fail("a list lost its drag record", list.name);
        if (state->dragging) {
            ++dragging;
            byKeyboard = byKeyboard || state->byKeyboard;
            if (queryCapture() != list.window) fail("a drag runs without the capture", list.name);
            // The keys place a keyboard drag: it never scrolls on a timer.
            if (!state->byKeyboard && !timerRuns(list.window, FERRYTIMER_SCROLL))
                fail("a drag runs without its scroll timer", list.name);
        } else {
            if (timerRuns(list.window, FERRYTIMER_SCROLL)) fail("the scroll timer outlives the drag", list.name);
            if (state->lineList) fail("the insertion line outlives the drag", list.name);
            if (state->byKeyboard) fail("a keyboard drag is marked after its end", list.name);
        }
        if (list.tabula) checkTabula(list.window);
        else checkListBox(list.window);
    }
    if (dragging > 1) fail("several drags at once", dragging);
    bool buttonDown = false;
    // A negative key state means the key is down.
    for (int key : {KEY_BUTTON1, KEY_BUTTON2, KEY_BUTTON3}) buttonDown = buttonDown || getKeyState(key) < 0;
    if (dragging && !byKeyboard && getKeyState(KEY_BUTTON2) >= 0) fail("a drag outlives the release of button 2");
    // This holds for any window and not just the lists: with no button down and no keyboard drag,
    // nobody may have the capture.
    if (!buttonDown && !byKeyboard && queryCapture()) fail("the capture outlives every button", queryCapture().value);
    // Every drag pointer is a resource: the six, and those with a count.
    if (!dragging && automation::pointerName().rfind("resource:", 0) == 0) fail("the drag pointer outlives the drag");
}

}  // namespace fuzz
