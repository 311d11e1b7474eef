// Selection by clicks, Ctrl and Shift, the keyboard and the program, for the
// three selection styles; and the notifications the owner receives for each
// list message and input.
#include "fixture.h"

namespace vireo::test {
namespace {

// One user or program action on a list of ten items.
struct Step {
    // Program and Deselect send LIST_SELECTITEM to the list; the other kinds go in as simulated
    // pointer or keyboard input.
    enum Kind { Click, CtrlClick, ShiftClick, CtrlShiftClick, Key, Program, Deselect, Drag } kind;
    // Drag takes its starting row here, and Deselect takes LIST_NONE here to clear the whole
    // selection.
    int arg;                 // row, key, or item index
    // Drag has no modifier and reuses this field as the row where it ends, so {Drag, 1, 4} goes
    // from row 1 to row 4.
    std::uint16_t mods = 0;  // CHAR_ flags held with a key
};

struct Case {
    const char* name;
    // Style 0 gives a single-selection list.
    std::uint32_t style;
    std::vector<Step> steps;
    // Compared as joined text, so the indexes must stand in the order the list reports them, which
    // is ascending.
    std::vector<int> selected;        // selection afterwards
    // The anchor outlives the selection: after selecting item 3 and deselecting everything it is
    // still 3.
    int anchor;                       // anchor afterwards
    std::vector<std::string> notes;   // notifications, in order
};

class SelectionTest : public ListBoxTest {
protected:
    // Reads the anchor from the text of the window tree dump. The key with its quotes and colon is
    // 9 characters long, so the number starts at at + 9. The first match wins, so just one list
    // box may exist when this is called. A dump without the key gives -100, which no expected
    // value equals.
    int anchorOf() {
        std::string dump = automation::dumpWindowTree();
        auto at = dump.find("\"anchor\":");
        return at == std::string::npos ? -100 : std::stoi(dump.substr(at + 9));
    }
    // Gives the middle of a row in window coordinates, where y grows upwards from the bottom edge.
    // With a height of 162 and rows of 16, row 2 is at 162 - 2 - 32 - 8 = 120. Rows count from the
    // top of the view, so the result matches an item index just while the list is not scrolled;
    // ten items keep it so here.
    std::int32_t rowY(Window list, int row) {
        WindowPos pos;
        queryWindowPos(list, &pos);
        int h = fontRowHeight(list);
        return pos.cy - 2 - row * h - h / 2;
    }
    // Keys go to whichever window has the focus, not to the list passed in, so the caller must
    // focus the list first.
    void run(Window list, const Step& s) {
        switch (s.kind) {
        case Step::Click: clickAt(list, 20, rowY(list, s.arg)); break;
        case Step::CtrlClick: clickAt(list, 20, rowY(list, s.arg), CHAR_CTRL); break;
        case Step::ShiftClick: clickAt(list, 20, rowY(list, s.arg), CHAR_SHIFT); break;
        case Step::CtrlShiftClick: clickAt(list, 20, rowY(list, s.arg), CHAR_CTRL | CHAR_SHIFT); break;
        case Step::Key: automation::key(s.arg, s.mods); break;
        case Step::Program: send(list, LIST_SELECTITEM, static_cast<std::uint16_t>(s.arg), 1); break;
        case Step::Deselect: send(list, LIST_SELECTITEM, static_cast<std::uint16_t>(s.arg), 0); break;
        case Step::Drag: {
            Point from = onDesktop(list, 20, rowY(list, s.arg));
            Point to = onDesktop(list, 20, rowY(list, s.mods));
            // The pointer has to touch each row on the way: the single-selection drag from row 1
            // to row 4 expects four SELECT notes, one for each of the rows 1, 2, 3 and 4.
            automation::drag(1, from, to, 6);
            automation::advanceClock(1000);
            break;
        }
        }
    }
};

using S = Step;
constexpr std::uint32_t kMulti = LISTSTYLE_MULTIPLESEL;
constexpr std::uint32_t kExt = LISTSTYLE_EXTENDEDSEL;

// The steps of a case build on each other. In the case where Shift+click replaces the range, the
// click leaves {2} with anchor 2, Ctrl+click on 5 makes it {2, 5} with anchor 5, and Shift+click
// on 7 selects from the anchor and drops 2, giving {5, 6, 7}. With Ctrl+Shift the last step keeps
// 2. A step that changes no selection adds no note: in the multiple-selection arrow case the three
// Downs are silent and the two Spaces notify.
const Case kCases[] = {
    {"single: click", 0, {{S::Click, 2}}, {2}, 2, {"SELECT"}},
    {"single: click moves the selection", 0, {{S::Click, 2}, {S::Click, 5}}, {5}, 5, {"SELECT", "SELECT"}},
    {"single: click on the selected item changes nothing", 0, {{S::Click, 2}, {S::Click, 2}}, {2}, 2, {"SELECT"}},
    {"single: Ctrl+click selects one", 0, {{S::Click, 2}, {S::CtrlClick, 5}}, {5}, 5, {"SELECT", "SELECT"}},
    {"single: Down selects the next", 0, {{S::Click, 2}, {S::Key, KEY_DOWN}}, {3}, 3, {"SELECT", "SELECT"}},
    {"single: End and Home", 0, {{S::Key, KEY_END}, {S::Key, KEY_HOME}}, {0}, 0, {"SELECT", "SELECT"}},
    {"single: program select and deselect all", 0, {{S::Program, 3}, {S::Program, 3}, {S::Deselect, LIST_NONE}}, {}, 3,
     {"SELECT", "SELECT"}},
    {"single: deselect one that is not selected", 0, {{S::Program, 3}, {S::Deselect, 4}}, {3}, 3, {"SELECT"}},
    {"single: drag moves the selection", 0, {{S::Drag, 1, 4}}, {4}, 4, {"SELECT", "SELECT", "SELECT", "SELECT"}},

    {"multiple: clicks toggle", kMulti, {{S::Click, 2}, {S::Click, 5}, {S::Click, 2}}, {5}, 2,
     {"SELECT", "SELECT", "SELECT"}},
    {"multiple: Shift+click toggles too", kMulti, {{S::Click, 1}, {S::ShiftClick, 4}}, {1, 4}, 4, {"SELECT", "SELECT"}},
    {"multiple: arrows move, Space toggles", kMulti,
     {{S::Key, KEY_DOWN}, {S::Key, KEY_DOWN}, {S::Key, KEY_SPACE}, {S::Key, KEY_DOWN}, {S::Key, KEY_SPACE}}, {2, 3}, 3,
     {"SELECT", "SELECT"}},
    {"multiple: program selections add up", kMulti, {{S::Program, 1}, {S::Program, 7}, {S::Deselect, 1}}, {7}, 7,
     {"SELECT", "SELECT", "SELECT"}},
    {"multiple: drag toggles only the first", kMulti, {{S::Drag, 1, 4}}, {1}, 1, {"SELECT"}},

    {"extended: click selects one", kExt, {{S::Click, 2}, {S::Click, 5}}, {5}, 5, {"SELECT", "SELECT"}},
    {"extended: Ctrl+click toggles and moves the anchor", kExt, {{S::Click, 2}, {S::CtrlClick, 5}}, {2, 5}, 5,
     {"SELECT", "SELECT"}},
    {"extended: Ctrl+click deselects", kExt, {{S::Click, 2}, {S::CtrlClick, 5}, {S::CtrlClick, 2}}, {5}, 2,
     {"SELECT", "SELECT", "SELECT"}},
    {"extended: Shift+click extends from the anchor", kExt, {{S::Click, 2}, {S::ShiftClick, 5}}, {2, 3, 4, 5}, 2,
     {"SELECT", "SELECT"}},
    {"extended: Shift+click upwards", kExt, {{S::Click, 6}, {S::ShiftClick, 3}}, {3, 4, 5, 6}, 6,
     {"SELECT", "SELECT"}},
    {"extended: Shift+click replaces the range", kExt, {{S::Click, 2}, {S::CtrlClick, 5}, {S::ShiftClick, 7}},
     {5, 6, 7}, 5, {"SELECT", "SELECT", "SELECT"}},
    {"extended: Ctrl+Shift+click adds the range", kExt, {{S::Click, 2}, {S::CtrlClick, 5}, {S::CtrlShiftClick, 7}},
     {2, 5, 6, 7}, 5, {"SELECT", "SELECT", "SELECT"}},
    {"extended: Shift+arrows extend", kExt,
     {{S::Click, 2}, {S::Key, KEY_DOWN, CHAR_SHIFT}, {S::Key, KEY_DOWN, CHAR_SHIFT}}, {2, 3, 4}, 2,
     {"SELECT", "SELECT", "SELECT"}},
    {"extended: Shift+Up shrinks", kExt,
     {{S::Click, 2}, {S::Key, KEY_DOWN, CHAR_SHIFT}, {S::Key, KEY_DOWN, CHAR_SHIFT}, {S::Key, KEY_UP, CHAR_SHIFT}},
     {2, 3}, 2, {"SELECT", "SELECT", "SELECT", "SELECT"}},
    {"extended: Ctrl+arrows move, Ctrl+Space toggles", kExt,
     {{S::Click, 2}, {S::Key, KEY_DOWN, CHAR_CTRL}, {S::Key, KEY_DOWN, CHAR_CTRL}, {S::Key, KEY_SPACE, CHAR_CTRL}},
     {2, 4}, 4, {"SELECT", "SELECT"}},
    {"extended: plain arrow selects one", kExt, {{S::Click, 2}, {S::CtrlClick, 5}, {S::Key, KEY_DOWN}}, {6}, 6,
     {"SELECT", "SELECT", "SELECT"}},
    {"extended: program selections add up", kExt, {{S::Program, 1}, {S::Program, 3}, {S::Deselect, 1}}, {3}, 3,
     {"SELECT", "SELECT", "SELECT"}},
    {"extended: deselect all", kExt, {{S::Program, 1}, {S::Program, 3}, {S::Deselect, LIST_NONE}}, {}, 3,
     {"SELECT", "SELECT", "SELECT"}},
    {"extended: button-1 drag extends", kExt, {{S::Drag, 1, 4}}, {1, 2, 3, 4}, 1,
     {"SELECT", "SELECT", "SELECT", "SELECT"}},
    {"extended: drag back shrinks", kExt, {{S::Drag, 5, 2}}, {2, 3, 4, 5}, 5, {"SELECT", "SELECT", "SELECT", "SELECT"}},

    {"both bits: behaves as extended", kMulti | kExt, {{S::Click, 2}, {S::Click, 5}, {S::ShiftClick, 7}}, {5, 6, 7}, 5,
     {"SELECT", "SELECT", "SELECT"}},
    {"both bits: Ctrl+click toggles", kMulti | kExt, {{S::Click, 2}, {S::CtrlClick, 5}}, {2, 5}, 5,
     {"SELECT", "SELECT"}},
};

// Each case gets a fresh list, so no selection, anchor or cursor carries over from the case
// before.
TEST_F(SelectionTest, TableOfSelectionCases) {
    for (const Case& c : kCases) {
        Window list = makeList(c.style);
        fill(list, 10);
        setFocus(list);
        // Taking the focus notifies the owner too. The queue is emptied and the notes are cleared
        // before the first step, so that the expected notes hold just what the steps cause.
        automation::processUntilIdle();
        owner().notes.clear();
        for (const Step& s : c.steps) run(list, s);
        std::vector<std::string> notes = takeNotes();
        EXPECT_EQ(join(selection(list)), join(c.selected)) << c.name;
        EXPECT_EQ(anchorOf(), c.anchor) << c.name;
        EXPECT_RECORDED(c.notes, notes) << c.name;
        // The list must go before the next case, because anchorOf reads the first anchor it finds
        // in the dump.
        destroyWindow(list);
        owner().notes.clear();
    }
}

// An owner that deletes rows while the list box is in the middle of a key:
// told of the scroll the key causes, it deletes rows from the top, or all
// of them. The list box then works on the rows that are left: nothing it
// selects or points its cursor at lies past the end.
struct ShrinkCase {
    const char* name;
    std::uint32_t style;
    int deleted;                    // rows deleted from the top; -1: LIST_DELETEALL
    std::function<void(Window)> prepare;  // before the owner is armed
    std::function<void(Window)> act;      // the key
    // Every case starts with 20 rows, so 15 deleted leaves 5.
    int count;                      // rows afterwards
    std::vector<int> selected;      // selection afterwards
};

class ShrinkingOwner : public SelectionTest {
protected:
    // Works like anchorOf, with the same need for a single list box and the same -100 when the key
    // is missing.
    int cursorOf() {
        std::string dump = automation::dumpWindowTree();
        auto at = dump.find("\"cursor\":");
        return at == std::string::npos ? -100 : std::stoi(dump.substr(at + 9));
    }
};

// Each case depends on its key making the list scroll: the deletion runs inside that SCROLL
// notification, while the list is still handling the key.
TEST_F(ShrinkingOwner, KeysWorkOnTheRowsLeft) {
    // The returned function runs after this call has ended, so it holds copies of the key and
    // modifiers.
    auto key = [](int k, std::uint16_t mods = 0) { return [=](Window) { automation::key(k, mods); }; };
    auto focus = [](Window l) {
        setFocus(l);
        automation::processUntilIdle();
    };
    // Nineteen Downs take the cursor from row 0 to row 19, the last of 20. With the top set back
    // to 0, the key under test has to scroll to bring the cursor into view, and that scroll
    // triggers the deletion.
    auto cursorToLastThenTop = [](Window l) {
        setFocus(l);
        for (int i = 0; i < 19; ++i) automation::key(KEY_DOWN);
        send(l, LIST_SETTOPINDEX, 0);  // the cursor row out of view
        automation::processUntilIdle();
    };
    // End aims at row 19, but when 15 rows go during the scroll the last one left is row 4, so a
    // single selection lands there. Shift+End likewise extends from row 0 to row 4 and not to 19.
    const ShrinkCase cases[] = {
        {"single: End, all deleted", 0, -1, focus, key(KEY_END), 0, {}},
        {"single: End, 15 deleted", 0, 15, focus, key(KEY_END), 5, {4}},
        {"extended: Shift+End, 15 deleted", kExt, 15, focus, key(KEY_END, CHAR_SHIFT), 5,
         {0, 1, 2, 3, 4}},
        {"extended: Shift+End, all deleted", kExt, -1, focus, key(KEY_END, CHAR_SHIFT), 0, {}},
        {"multiple: Space on a row out of view, all deleted", kMulti, -1, cursorToLastThenTop,
         key(KEY_SPACE), 0, {}},
        {"extended: Ctrl+Space on a row out of view, all deleted", kExt, -1, cursorToLastThenTop,
         key(KEY_SPACE, CHAR_CTRL), 0, {}},
    };
    for (const ShrinkCase& c : cases) {
        Window list = makeList(c.style);
        fill(list, 20);
        c.prepare(list);
        bool fired = false;
        owner().react = [&, list](Window w, Message m, MParam p1, MParam p2) -> MResult {
            if (!fired && m == MSG_CONTROL && hiUShort(p1) == LISTN_SCROLL) {
                // Set before deleting, because a deletion can move the top and send SCROLL again
                // from inside this handler; a second pass would delete more rows than the case
                // asks for.
                fired = true;
                if (c.deleted < 0) send(list, LIST_DELETEALL);
                // Does nothing for -1, so the case that empties the list deletes no row twice.
                for (int i = 0; i < c.deleted; ++i) send(list, LIST_DELETEITEM, 0);
            }
            return defaultWindowProc(w, m, p1, p2);
        };
        c.act(list);
        automation::processUntilIdle();
        // The handler refers to fired and c of this pass of the loop, so it must be gone before
        // they are.
        owner().react = nullptr;
        EXPECT_TRUE(fired) << c.name << ": the owner was never asked";
        const int count = static_cast<int>(send(list, LIST_QUERYITEMCOUNT));
        EXPECT_EQ(count, c.count) << c.name;
        EXPECT_EQ(join(selection(list)), join(c.selected)) << c.name;
        const int cursor = cursorOf();
        // With 5 rows the cursor may be 0 to 4; an empty list allows just 0. The -100 of a missing
        // cursor fails as well.
        EXPECT_TRUE(cursor >= 0 && cursor <= std::max(0, count - 1)) << c.name << ": cursor " << cursor;
        destroyWindow(list);
        owner().notes.clear();
    }
}

// One list message or input and the notifications it causes, in order.
struct NoteCase {
    const char* what;
    std::function<void(Window)> act;
    std::vector<std::string> notes;
};

// All cases share one list and run in table order, each starting from the state the one before
// left. Moving or removing a case can change what later ones should expect.
TEST_F(ListBoxTest, NotificationsForEachMessage) {
    Window list = makeList(0);  // about ten rows visible
    fill(list, 30);
    automation::processUntilIdle();
    owner().notes.clear();
    // The index is passed as a 16-bit value, which holds for LIST_NONE as well as for item
    // numbers.
    auto selectItem = [](int i, int on) { return [=](Window l) { send(l, LIST_SELECTITEM, static_cast<std::uint16_t>(i), on); }; };
    auto setTop = [](int i) { return [=](Window l) { send(l, LIST_SETTOPINDEX, static_cast<std::uint16_t>(i)); }; };
    // A note stands for a real change, so repeating a message gives none. Tops 1000 and 2000 are
    // both clamped to the last page, and just the first moves the list. Deleting the last item
    // there shortens the range by one row, so the top moves back and SCROLL follows.
    // LIST_DELETEALL scrolls because the top returns to 0; nothing is selected by then.
    const NoteCase cases[] = {
        {"LIST_SELECTITEM 3", selectItem(3, 1), {"SELECT"}},
        {"LIST_SELECTITEM 3 again", selectItem(3, 1), {}},
        {"LIST_SELECTITEM 4 off", selectItem(4, 0), {}},
        {"LIST_SELECTITEM 5 (moves the single selection)", selectItem(5, 1), {"SELECT"}},
        {"LIST_SELECTITEM 99 (bad index)", selectItem(99, 1), {}},
        {"LIST_SELECTITEM LIST_NONE", selectItem(LIST_NONE, 0), {"SELECT"}},
        {"LIST_SELECTITEM LIST_NONE again", selectItem(LIST_NONE, 0), {}},
        {"LIST_SETTOPINDEX 5", setTop(5), {"SCROLL"}},
        {"LIST_SETTOPINDEX 5 again", setTop(5), {}},
        {"LIST_SETTOPINDEX 1000 (kept in range)", setTop(1000), {"SCROLL"}},
        {"LIST_SETTOPINDEX 2000 (same clamped top)", setTop(2000), {}},
        {"LIST_DELETEITEM at the end pulls the top back", [](Window l) {
             send(l, LIST_DELETEITEM, static_cast<std::uint16_t>(send(l, LIST_QUERYITEMCOUNT) - 1));
         }, {"SCROLL"}},
        {"LIST_INSERTITEM", [](Window l) { send(l, LIST_INSERTITEM, 0, paramFromPtr("new")); }, {}},
        {"LIST_SETITEMTEXT", [](Window l) { send(l, LIST_SETITEMTEXT, 1, paramFromPtr("changed")); }, {}},
        {"LIST_SETITEMHANDLE", [](Window l) { send(l, LIST_SETITEMHANDLE, 1, 5); }, {}},
        {"LIST_QUERY messages", [](Window l) {
             char b[8];
             send(l, LIST_QUERYITEMCOUNT);
             send(l, LIST_QUERYSELECTION, static_cast<std::uint16_t>(LIST_FIRST));
             // The 8 repeats the size of b; change the two together.
             send(l, LIST_QUERYITEMTEXT, makeParam(0, 8), paramFromPtr(b));
             send(l, LIST_QUERYTOPINDEX);
             send(l, LIST_SEARCHSTRING, makeParam(LIST_SEARCH_PREFIX, LIST_FIRST), paramFromPtr("I"));
         }, {}},
        {"LIST_DELETEALL", [](Window l) { send(l, LIST_DELETEALL); }, {"SCROLL"}},
        {"LIST_DELETEALL on an empty list", [](Window l) { send(l, LIST_DELETEALL); }, {}},
        {"setFocus to the list", [](Window l) { setFocus(l); }, {"SETFOCUS"}},
        {"setFocus away", [this](Window) { setFocus(frame); }, {"KILLFOCUS"}},
    };
    for (const NoteCase& c : cases) {
        c.act(list);
        // Runs before the notes are read, so that anything still queued counts under the case that
        // caused it.
        automation::processUntilIdle();
        std::vector<std::string> notes;
        for (const Received& n : owner().notes) {
            // An owner tells its controls apart by id and window, so both are checked on each
            // note.
            EXPECT_EQ(n.id(), 7) << c.what;
            EXPECT_EQ(windowFromParam(n.param2), list) << c.what;
            notes.push_back(codeName(n.code()));
        }
        owner().notes.clear();
        EXPECT_RECORDED(c.notes, notes) << c.what;
    }
}

TEST_F(ListBoxTest, EnterAndDoubleClickReportEnterAndKeysItDoesNotUsePassOn) {
    Window list = makeList(0);
    fill(list, 5);
    setFocus(list);
    automation::processUntilIdle();
    owner().notes.clear();
    automation::key(KEY_ENTER);
    EXPECT_RECORDED((std::vector<std::string>{"ENTER"}), takeNotes());
    EXPECT_TRUE(owner().chars.empty()) << "Enter is consumed: " << join(owner().chars);
    // These three are not the list's keys and must reach the owner, in the order typed.
    automation::key(KEY_LEFT, CHAR_ALT);
    automation::key(KEY_RIGHT, CHAR_CTRL);
    automation::key(KEY_TAB);
    EXPECT_EQ(owner().chars, (std::vector<std::string>{"key:" + std::to_string(KEY_LEFT), "key:" + std::to_string(KEY_RIGHT),
                                                       "key:" + std::to_string(KEY_TAB)}));
    owner().chars.clear();
    automation::key(KEY_DOWN);
    automation::key(KEY_PAGEDOWN);
    // Without a horizontal scroll bar Left and Right do nothing, but they are
    // the list's keys: a dialog would otherwise move the focus away with them.
    automation::key(KEY_LEFT);
    automation::key(KEY_RIGHT);
    EXPECT_TRUE(owner().chars.empty()) << join(owner().chars);
    owner().notes.clear();
    // The middle of the first row. The keys above have moved the selection further down, so the
    // first click changes it and gives SELECT; the second finds the row already selected and adds
    // just ENTER.
    Point p = onDesktop(list, 20, 162 - 2 - fontRowHeight(list) / 2);
    automation::advanceClock(1000);
    automation::doubleClick(1, p.x, p.y);
    EXPECT_RECORDED((std::vector<std::string>{"SELECT", "ENTER"}), takeNotes());
}

TEST_F(ListBoxTest, TypeAheadFindsItemsByLeadingLetters) {
    Window list = makeList(0);
    for (const char* s : {"apple", "Banana", "blueberry", "cherry", "bread"}) send(list, LIST_INSERTITEM, static_cast<std::uint16_t>(LIST_END), paramFromPtr(s));
    setFocus(list);
    // Case is ignored: the lower-case b finds Banana, the first match.
    automation::typeChar('b');
    EXPECT_EQ(selection(list), std::vector<int>{1});
    automation::typeChar('r');
    EXPECT_EQ(selection(list), std::vector<int>{4}) << "\"br\" goes on to bread";
    // The pause ends the prefix "br"; without it the next b would make "brb", which no item starts
    // with. The cursor is on the last item, so the search wraps to the start and finds Banana
    // again.
    automation::advanceClock(2000);
    automation::typeChar('b');
    EXPECT_EQ(selection(list), std::vector<int>{1}) << "after a pause a new prefix, from after the cursor (wrapping)";
    // No item starts with "bb", so the repeated letter moves to the next item with b after Banana,
    // which is blueberry.
    automation::typeChar('b');
    EXPECT_EQ(selection(list), std::vector<int>{2}) << "the same letter again steps on";
    automation::advanceClock(2000);
    automation::typeChar('C');
    EXPECT_EQ(selection(list), std::vector<int>{3});
    // The typed letters are used up by the list and do not reach the owner.
    EXPECT_TRUE(owner().chars.empty()) << join(owner().chars);
}

}  // namespace
}  // namespace vireo::test
