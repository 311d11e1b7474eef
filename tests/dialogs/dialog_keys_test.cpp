// The dialog keyboard: tab order, groups, mnemonics, Enter and Esc.
#include "dialog_support.h"

namespace vireo::test {
namespace {

using namespace automation;

std::uint16_t focusId() { return idOf(queryFocus()); }

TEST_F(DialogTest, TabAndShiftTabWalkTheTabStopsInTemplateOrder) {
    std::vector<std::uint16_t> order;
    run({[&] {
        order.push_back(focusId());
        for (int i = 0; i < 4; ++i) {
            key(KEY_TAB);
            order.push_back(focusId());
        }
        key(KEY_TAB, CHAR_SHIFT);
        order.push_back(focusId());
        key(KEY_BACKTAB);
        order.push_back(focusId());
        key(KEY_ESC);
    }});
    // Static texts are no tab stops; the walk wraps around both ways.
    const std::vector<std::uint16_t> expected{ID_NAME, ID_OK, ID_CANCEL, ID_APPLY, ID_NAME, ID_APPLY, ID_CANCEL};
    EXPECT_EQ(order, expected);
}

TEST_F(DialogTest, TabSkipsDisabledAndHiddenItems) {
    std::vector<std::uint16_t> order;
    run({[&] {
        enableWindow(item(ID_CANCEL), false);
        showWindow(item(ID_APPLY), false);
        key(KEY_TAB);
        order.push_back(focusId());
        key(KEY_TAB);
        order.push_back(focusId());
        key(KEY_ESC);
    }});
    EXPECT_EQ(order, (std::vector<std::uint16_t>{ID_OK, ID_NAME}));
}

TEST_F(DialogTest, ArrowsMoveWithinTheGroupOnly) {
    std::vector<std::uint16_t> order;
    run({[&] {
        key(KEY_TAB);  // OK, first of the button group
        for (int k : {KEY_RIGHT, KEY_DOWN, KEY_RIGHT, KEY_LEFT, KEY_UP}) {
            key(k);
            order.push_back(focusId());
        }
        key(KEY_ESC);
    }});
    // OK -> Cancel -> Apply -> (wraps within the group) OK -> Apply -> Cancel;
    // the status text starting the next group is never reached.
    EXPECT_EQ(order, (std::vector<std::uint16_t>{ID_CANCEL, ID_APPLY, ID_OK, ID_APPLY, ID_CANCEL}));
}

TEST_F(DialogTest, EnterPressesTheDefaultButtonFromAnEntryField) {
    EXPECT_EQ(run({[] { key(KEY_ENTER); }}), ID_OK);
    EXPECT_RECORDED((std::vector<std::uint16_t>{ID_OK}), commands());
    const auto cmd = receivedOf(MSG_COMMAND);
    EXPECT_EQ(loUShort(cmd[0].param2), CMDSRC_PUSHBUTTON);
}

TEST_F(DialogTest, EnterPressesTheFocusedPushButton) {
    EXPECT_EQ(run({[] {
                  key(KEY_TAB);
                  key(KEY_TAB);  // Cancel
                  key(KEY_ENTER);
              }}),
              ID_CANCEL);
}

TEST_F(DialogTest, SpacePressesTheFocusedButtonOnRelease) {
    bool pressedBeforeRelease = false;
    const std::uint32_t result = run({[&] {
        key(KEY_TAB);
        key(KEY_TAB);
        key(KEY_TAB);  // Apply
        pressKey(KEY_SPACE);
        pressedBeforeRelease = !commands().empty();
        releaseKey(KEY_SPACE);
        key(KEY_ESC);
    }});
    EXPECT_FALSE(pressedBeforeRelease);
    EXPECT_RECORDED((std::vector<std::uint16_t>{ID_APPLY, ID_CANCEL}), commands());
    EXPECT_EQ(result, ID_CANCEL);
}

TEST_F(DialogTest, EscCancelsAndTheProcedureSeesTheCommand) {
    EXPECT_EQ(run({[] { key(KEY_ESC); }}), ID_CANCEL);
    EXPECT_RECORDED((std::vector<std::uint16_t>{ID_CANCEL}), commands());
}

TEST_F(DialogTest, MnemonicsNeedAltInAnEntryFieldButNotOnAButton) {
    std::string typed;
    std::uint16_t afterLabel = 0;
    run({[&] {
        typeChar('a');  // typed into the entry field, not Apply
        typed = textOf(item(ID_NAME));
        EXPECT_TRUE(commands().empty());
        typeChar('a', CHAR_ALT);  // Apply
        EXPECT_RECORDED((std::vector<std::uint16_t>{ID_APPLY}), commands());
        EXPECT_EQ(focusId(), ID_APPLY);
        typeChar('N');  // the label's mnemonic: focus to the next tab stop after it
        afterLabel = focusId();
        key(KEY_TAB);   // on OK now
        typeChar('c');  // a button takes no letters: Cancel's mnemonic works alone
    }});
    EXPECT_EQ(typed, "a");
    EXPECT_EQ(afterLabel, ID_NAME);
    EXPECT_RECORDED((std::vector<std::uint16_t>{ID_APPLY, ID_CANCEL}), commands());
}

TEST_F(DialogTest, CloseFromTheSystemMenuIsCancel) {
    EXPECT_EQ(run({[] { key(KEY_F1 + 3, CHAR_ALT); }}), ID_CANCEL);
    EXPECT_RECORDED((std::vector<std::uint16_t>{ID_CANCEL}), commands());
}

}  // namespace
}  // namespace vireo::test

namespace vireo::test {
namespace {

using namespace automation;

// A control made of child windows (as the multi-column list is) is one tab
// stop: Tab from inside it goes to the next item, not to its children.
TEST_F(DialogTest, AControlWithChildrenCountsOnceInTheTabOrder) {
    registerClass(app, "Composite", defaultWindowProc, 0, 0);
    Window inner;
    reaction() = [&](Window w, Message m, MParam, MParam, bool& handled) -> MResult {
        if (m != MSG_INITDIALOG) return 0;
        const Window outer = createWindow(w, "Composite", "", STYLE_VISIBLE | STYLE_TABSTOP, 10, 60, 100, 40, w,
                                          WINDOW_TOP, 500, nullptr, nullptr);
        for (int i = 0; i < 2; ++i)
            inner = createWindow(outer, CLASS_ENTRYFIELD, "", STYLE_VISIBLE | STYLE_TABSTOP, 0, i * 20, 100, 20, outer,
                                 WINDOW_BOTTOM, static_cast<std::uint16_t>(600 + i), nullptr, nullptr);
        setFocus(inner);
        handled = true;
        return 1;  // the procedure placed the focus itself
    };
    std::vector<std::uint16_t> order;
    run({[&] {
        order.push_back(idOf(queryFocus()));
        key(KEY_TAB);
        order.push_back(idOf(queryFocus()));
        key(KEY_TAB, CHAR_SHIFT);
        order.push_back(idOf(queryFocus()));
        key(KEY_ESC);
    }});
    // Shift+Tab from the first template item lands on the composite itself.
    EXPECT_EQ(order, (std::vector<std::uint16_t>{601, ID_NAME, 500}));
}

}  // namespace
}  // namespace vireo::test
