// The entry field: typing, caret movement, selection, clipboard, limit and
// horizontal scrolling, driven by real keys and the pointer.
#include <cstring>

#include "dialog_support.h"

namespace vireo::test {
namespace {

using namespace automation;

// Drives the entry field with typed keys, the clipboard and the pointer, then reads back its text,
// selection and first visible character. SetUp puts a field with id 201 into a plain top window
// and gives it the focus, which the typed keys depend on. Tests that need another owner or style
// create a second field and move the focus to it. The last test puts a field in a dialog, where a
// reaction fills it and reads it back on OK.
class EntryTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        registerClass(app, "Plain", defaultWindowProc, 0, 0);
        top = createWindow(WINDOW_DESKTOP, "Plain", "", STYLE_VISIBLE, 100, 100, 400, 100, Window{}, WINDOW_TOP, 0,
                           nullptr, nullptr);
        entry = createWindow(top, CLASS_ENTRYFIELD, "", STYLE_VISIBLE | ENTRYSTYLE_MARGIN | ENTRYSTYLE_AUTOSCROLL, 10,
                             40, 200, 24, top, WINDOW_TOP, 201, nullptr, nullptr);
        setFocus(entry);
        processUntilIdle();
    }
    std::string text() const { return textOf(entry); }
    // Answers {anchor, caret}, not {start, end}: two Shift+Left from 6 give {6, 4}. Both travel in
    // one result, 16 bits each.
    std::pair<int, int> selection() const {
        const MResult sel = sendMessage(entry, ENTRY_QUERYSEL, 0, 0);
        return {loUShort(sel), hiUShort(sel)};
    }
    Window top, entry;
};

TEST_F(EntryTest, TypingAndEditingKeys) {
    typeText("hello");
    EXPECT_EQ(text(), "hello");
    key(KEY_HOME);
    key(KEY_RIGHT);
    key(KEY_END, CHAR_SHIFT);
    EXPECT_EQ(selection(), std::make_pair(1, 5));
    key(KEY_DELETE);
    EXPECT_EQ(text(), "h");
    // "h" becomes "hey you"; Backspace gives "hey yo", two Lefts put the caret after the space,
    // and the next Backspace takes that space.
    typeText("ey you");
    key(KEY_BACKSPACE);
    key(KEY_LEFT);
    key(KEY_LEFT);
    key(KEY_BACKSPACE);
    EXPECT_EQ(text(), "heyyo");
    key(KEY_HOME);
    key(KEY_DELETE);
    EXPECT_EQ(text(), "eyyo");
    key(KEY_END);
    key(KEY_DELETE);  // nothing after the caret
    EXPECT_EQ(text(), "eyyo");
}

TEST_F(EntryTest, ShiftArrowsExtendAndTypingReplacesTheSelection) {
    typeText("abcdef");
    key(KEY_LEFT, CHAR_SHIFT);
    key(KEY_LEFT, CHAR_SHIFT);
    EXPECT_EQ(selection(), std::make_pair(6, 4));
    typeChar('X');
    EXPECT_EQ(text(), "abcdX");
}

TEST_F(EntryTest, CutCopyPasteWithinTheProgram) {
    typeText("one two");
    key(KEY_HOME);
    for (int i = 0; i < 3; ++i) key(KEY_RIGHT, CHAR_SHIFT);
    typeChar('c', CHAR_CTRL);  // copy "one"
    // End drops the selection first; a space typed over it would replace "one".
    key(KEY_END);
    typeChar(' ');
    typeChar('v', CHAR_CTRL);
    EXPECT_EQ(text(), "one two one");
    key(KEY_HOME);
    key(KEY_RIGHT, CHAR_SHIFT);
    key(KEY_RIGHT, CHAR_SHIFT);
    key(KEY_RIGHT, CHAR_SHIFT);
    key(KEY_RIGHT, CHAR_SHIFT);
    key(KEY_DELETE, CHAR_SHIFT);  // cut "one "
    EXPECT_EQ(text(), "two one");
    key(KEY_END);
    // The pasted trailing space shows that the cut replaced the earlier copy of "one".
    key(KEY_INSERT, CHAR_SHIFT);  // paste
    EXPECT_EQ(text(), "two oneone ");
}

TEST_F(EntryTest, LimitKeepsTheFieldAndQueryBufferAgree) {
    sendMessage(entry, ENTRY_SETTEXTLIMIT, 250, 0);
    const std::string typed(260, 'x');
    typeText(typed);
    EXPECT_EQ(queryWindowTextLength(entry), 250) << "typing stops at the limit";
    // A 250-byte buffer takes 249 characters and the terminator.
    char buffer[250];
    // With the buffer full of '#', a length of 249 needs a terminator written by the query at
    // index 249.
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(queryWindowText(entry, sizeof buffer, buffer), 249);
    EXPECT_EQ(std::strlen(buffer), 249u);
    // A full field loses nothing when more is pasted or typed over nothing.
    typeChar('y');
    EXPECT_EQ(text(), std::string(250, 'x'));
}

TEST_F(EntryTest, SetWindowTextIsCutToTheLimitAndQueryable) {
    sendMessage(entry, ENTRY_SETTEXTLIMIT, 5, 0);
    EXPECT_TRUE(setWindowText(entry, "abcdefgh"));
    EXPECT_EQ(text(), "abcde");
    // Lowering the limit cuts text already in the field, not just later input.
    sendMessage(entry, ENTRY_SETTEXTLIMIT, 3, 0);
    EXPECT_EQ(text(), "abc");
    EXPECT_NE(dumpWindowTree().find("\"text\":\"abc\""), std::string::npos);
}

TEST_F(EntryTest, TheFieldScrollsToKeepTheCaretVisible) {
    sendMessage(entry, ENTRY_SETTEXTLIMIT, 200, 0);
    typeText(std::string(80, 'w'));
    EXPECT_GT(sendMessage(entry, ENTRY_QUERYFIRSTCHAR, 0, 0), 0u);
    key(KEY_HOME);
    EXPECT_EQ(sendMessage(entry, ENTRY_QUERYFIRSTCHAR, 0, 0), 0u);
}

TEST_F(EntryTest, LongContentShowsItsEndAfterEnd) {
    // Raised before the text is set, because setWindowText is cut to the limit in force.
    sendMessage(entry, ENTRY_SETTEXTLIMIT, 20000, 0);
    setWindowText(entry, std::string(10000, 'm').c_str());
    key(KEY_END);
    // The end must be in view: a first character between 9901 and 9999 leaves 1 to 99 of the 10000
    // to show.
    const auto first = static_cast<std::int32_t>(sendMessage(entry, ENTRY_QUERYFIRSTCHAR, 0, 0));
    EXPECT_GT(first, 9900);
    EXPECT_LT(first, 10000);
    typeText("end");
    EXPECT_EQ(queryWindowTextLength(entry), 10003);
    key(KEY_HOME, CHAR_SHIFT);
    key(KEY_DELETE);
    EXPECT_EQ(text(), "");
    EXPECT_EQ(sendMessage(entry, ENTRY_QUERYFIRSTCHAR, 0, 0), 0u);
}

TEST_F(EntryTest, PointerPlacesTheCaretAndDragSelects) {
    typeText("pointer text");
    const Rect r = desktopRectOf(entry);
    const std::int32_t y = (r.bottom + r.top) / 2;
    click(1, r.left + 1, y);
    EXPECT_EQ(selection(), std::make_pair(0, 0));
    // Time passes so that the next press does not count as the second half of a double click.
    advanceClock(1000);
    // The drag ends near the field's right edge, but the caret stops at 12, the length of "pointer
    // text".
    drag(1, Point{r.left + 1, y}, Point{r.right - 2, y});
    EXPECT_EQ(selection(), std::make_pair(0, 12));
    advanceClock(1000);
    click(1, r.right - 2, y);
    EXPECT_EQ(selection(), std::make_pair(12, 12));
    // Shift+click extends from the anchor.
    advanceClock(1000);
    movePointer(r.left + 1, y);
    // Shift goes down before the button and up after it, so the press sees it. The anchor stays at
    // 12 and the caret goes to 0.
    pressKey(KEY_SHIFT);
    pressButton(1);
    releaseButton(1);
    releaseKey(KEY_SHIFT);
    EXPECT_EQ(selection(), std::make_pair(12, 0));
}

TEST_F(EntryTest, ChangesAreNotifiedToTheOwner) {
    std::vector<std::uint16_t> codes;
    // The lambda captures nothing, so it cannot use codes directly; a static pointer leads it to
    // the list.
    static std::vector<std::uint16_t>* sink = nullptr;
    sink = &codes;
    registerClass(app, "Owner", [](Window w, Message m, MParam p1, MParam p2) -> MResult {
        if (m == MSG_CONTROL && loUShort(p1) == 201) sink->push_back(hiUShort(p1));
        return defaultWindowProc(w, m, p1, p2);
    }, 0, 0);
    const Window owner = createWindow(WINDOW_DESKTOP, "Owner", "", 0, 0, 0, 1, 1, Window{}, WINDOW_TOP, 0, nullptr,
                                      nullptr);
    // The field lies in top but belongs to owner, which gets its notifications. entry has the same
    // id 201 but another owner, so its own focus changes are not recorded.
    const Window field = createWindow(top, CLASS_ENTRYFIELD, "", STYLE_VISIBLE, 10, 10, 100, 20, owner, WINDOW_TOP,
                                      201, nullptr, nullptr);
    setFocus(field);
    typeChar('q');
    setFocus(entry);
    EXPECT_EQ(codes, (std::vector<std::uint16_t>{ENTRYN_SETFOCUS, ENTRYN_CHANGE, ENTRYN_KILLFOCUS}));
    sink = nullptr;
}

TEST_F(EntryTest, ReadOnlyFieldTakesNoEdits) {
    const Window field = createWindow(top, CLASS_ENTRYFIELD, "fixed", STYLE_VISIBLE | ENTRYSTYLE_READONLY, 10, 10,
                                      100, 20, top, WINDOW_TOP, 202, nullptr, nullptr);
    setFocus(field);
    typeText("zz");
    key(KEY_BACKSPACE);
    EXPECT_EQ(textOf(field), "fixed");
}

// The entry field inside a dialog, as an item dialog uses it.
TEST_F(DialogTest, EntryFieldInADialogTakesTextAndOkReadsIt) {
    std::string read;
    // The limit is set before the text, and the text is read while MSG_COMMAND is being handled,
    // when the field still exists.
    reaction() = [&](Window w, Message m, MParam p1, MParam, bool&) -> MResult {
        if (m == MSG_INITDIALOG) {
            sendDialogItemMessage(w, ID_NAME, ENTRY_SETTEXTLIMIT, 250, 0);
            setDialogItemText(w, ID_NAME, "Listbox item 3");
        }
        if (m == MSG_COMMAND && loUShort(p1) == ID_OK) {
            char buffer[250];
            queryWindowText(windowFromId(w, ID_NAME), sizeof buffer, buffer);
            read = buffer;
        }
        return 0;
    };
    // The field has the focus with everything selected: typing replaces it.
    EXPECT_EQ(run({[] {
                  typeText("changed");
                  key(KEY_ENTER);
              }}),
              ID_OK);
    EXPECT_EQ(read, "changed");
}

}  // namespace
}  // namespace vireo::test
