// Pop-up menus: loading, placement, choosing by keyboard and by mouse,
// disabled items, closing without a choice.
#include "dialog_support.h"

namespace vireo::test {
namespace {

using namespace automation;

// Opens pop-up menus and checks which command reaches the owner. popup hands its steps to a Script
// and calls popupMenu, which runs them before it returns; pending messages are then processed, so
// that a chosen command has passed through OwnerProc into the static list answered here. The tests
// compare that list with pairs of command id and source. It outlives a test, so SetUp clears it,
// and some tests clear it again between two menus.
std::vector<std::pair<std::uint16_t, std::uint16_t>>& ownerCommands() {
    static std::vector<std::pair<std::uint16_t, std::uint16_t>> list;
    return list;
}

// Records the low halves of both parameters, the command id and its source, then hands the message
// on like any other.
MResult OwnerProc(Window w, Message m, MParam p1, MParam p2) {
    if (m == MSG_COMMAND) ownerCommands().emplace_back(loUShort(p1), loUShort(p2));
    return defaultWindowProc(w, m, p1, p2);
}

constexpr std::uint32_t ALL_OPTIONS = POPUP_HCONSTRAIN | POPUP_VCONSTRAIN | POPUP_KEYBOARD | POPUP_MOUSEBUTTON1 |
                                      POPUP_MOUSEBUTTON2 | POPUP_MOUSEBUTTON3;

// owner is a visible 600 by 500 window at (50, 50) that holds the focus; menu is loaded hidden,
// with Edit, Delete and Insert from the top down.
class MenuTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        ownerCommands().clear();
        registerClass(app, "Owner", OwnerProc, 0, 0);
        owner = createWindow(WINDOW_DESKTOP, "Owner", "", STYLE_VISIBLE, 50, 50, 600, 500, Window{}, WINDOW_TOP, 0,
                             nullptr, nullptr);
        setFocus(owner);
        menu = loadMenu(owner, Module{}, MENU_EDIT);
        ASSERT_TRUE(menu);
        processUntilIdle();
    }
    // Pops the menu up at (x, y) and runs the steps while it is open.
    bool popup(std::vector<std::function<void()>> steps, std::int32_t x = 200, std::int32_t y = 300,
               std::uint32_t options = ALL_OPTIONS) {
        // The script has to exist before popupMenu, which returns when the menu has closed. The
        // steps must therefore close it themselves, by a choice, Esc, a click outside or
        // MSG_CLOSE.
        Script script(std::move(steps));
        const bool shown = popupMenu(WINDOW_DESKTOP, owner, menu, x, y, 0, options);
        EXPECT_TRUE(script.finished());
        processUntilIdle();
        return shown;
    }
    // Centre of item `index` on the desktop (items are SYS_CYMENU high, top down, in a 1-pixel border).
    Point itemPoint(int index) const {
        // Holds while the menu is open where popup put it. With a top of 400, item 0 is at y 389
        // and item 1 at 369.
        const Rect r = desktopRectOf(menu);
        return Point{(r.left + r.right) / 2, r.top - 1 - index * 20 - 10};
    }
    void disable(std::uint16_t id, bool disabled) {
        // The first half names the attribute to change, the second its new state, where 0 enables
        // the item again.
        sendMessage(menu, MENU_SETITEMATTR, id,
                    makeParam(MENUATTR_DISABLED, static_cast<std::uint16_t>(disabled ? MENUATTR_DISABLED : 0)));
    }
    Window owner, menu;
};

using Commands = std::vector<std::pair<std::uint16_t, std::uint16_t>>;

TEST_F(MenuTest, LoadedMenuIsHiddenWithItsItems) {
    EXPECT_FALSE(isWindowVisible(menu));
    EXPECT_EQ(sendMessage(menu, MENU_QUERYITEMCOUNT, 0, 0), 3u);
    // An id without a menu answers a null window, and a window that is no menu is refused instead
    // of opened.
    EXPECT_FALSE(loadMenu(owner, Module{}, 4711));
    EXPECT_FALSE(popupMenu(WINDOW_DESKTOP, owner, owner, 0, 0, 0, ALL_OPTIONS)) << "not a menu";
}

TEST_F(MenuTest, KeyboardChoiceSkipsDisabledItems) {
    disable(CMD_DELETE, true);
    EXPECT_EQ(sendMessage(menu, MENU_QUERYITEMATTR, CMD_DELETE, MENUATTR_DISABLED), MENUATTR_DISABLED);
    bool visibleWhileOpen = false;
    EXPECT_TRUE(popup({[&] {
        visibleWhileOpen = isWindowVisible(menu);
        key(KEY_DOWN);  // Edit
        key(KEY_DOWN);  // Delete is disabled: Insert
        key(KEY_ENTER);
    }}));
    EXPECT_TRUE(visibleWhileOpen);
    EXPECT_FALSE(isWindowVisible(menu));
    EXPECT_EQ(ownerCommands(), (Commands{{CMD_INSERT, CMDSRC_MENU}}));
    EXPECT_EQ(queryFocus(), owner) << "the focus never moved";
}

TEST_F(MenuTest, UpWrapsAndMnemonicsChooseEnabledItemsOnly) {
    disable(CMD_DELETE, true);
    popup({[&] {
        key(KEY_UP);  // from nothing: the last item, Insert
        key(KEY_UP);  // skips Delete: Edit
        key(KEY_UP);  // wraps: Insert
        // The mnemonic of a disabled item neither chooses nor closes: the Enter after it still
        // finds Insert selected.
        typeChar('d');  // disabled: nothing
        EXPECT_TRUE(ownerCommands().empty());
        key(KEY_ENTER);
    }});
    EXPECT_EQ(ownerCommands(), (Commands{{CMD_INSERT, CMDSRC_MENU}}));
    ownerCommands().clear();
    disable(CMD_DELETE, false);
    popup({[&] { typeChar('D'); }});
    EXPECT_EQ(ownerCommands(), (Commands{{CMD_DELETE, CMDSRC_MENU}}));
}

TEST_F(MenuTest, EscAndClickOutsideCloseWithoutACommand) {
    popup({[&] { key(KEY_ESC); }});
    popup({[&] { click(1, 900, 700); }});
    EXPECT_TRUE(ownerCommands().empty());
    EXPECT_FALSE(isWindowVisible(menu));
}

TEST_F(MenuTest, MouseChoosesWithTheButtonsTheOptionsAllow) {
    struct Case {
        int button;
        std::uint32_t options;
        bool chooses;
    };
    // The last two rows leave out the option for the very button they click, so the click must
    // choose nothing.
    const Case cases[] = {
        {1, ALL_OPTIONS, true},
        {2, ALL_OPTIONS, true},
        {3, ALL_OPTIONS, true},
        {2, POPUP_MOUSEBUTTON1 | POPUP_KEYBOARD, false},
        {3, POPUP_MOUSEBUTTON1 | POPUP_MOUSEBUTTON2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("button " + std::to_string(c.button) + " options " + std::to_string(c.options));
        ownerCommands().clear();
        popup(
            {[&] {
                const Point p = itemPoint(0);
                click(c.button, p.x, p.y);
                // A refused click leaves the menu open; without Esc popupMenu would not return.
                if (!c.chooses) key(KEY_ESC);
            }},
            200, 300, c.options);
        const Commands expected = c.chooses ? Commands{{CMD_EDIT, CMDSRC_MENU}} : Commands{};
        EXPECT_EQ(ownerCommands(), expected);
        advanceClock(1000);
    }
}

TEST_F(MenuTest, ClickOnADisabledItemDoesNothing) {
    disable(CMD_EDIT, true);
    popup({[&] {
        const Point p = itemPoint(0);
        click(1, p.x, p.y);
        // The menu has to survive the first click, or the second could not choose Delete.
        EXPECT_TRUE(isWindowVisible(menu));
        advanceClock(1000);
        const Point q = itemPoint(1);
        click(1, q.x, q.y);
    }});
    EXPECT_EQ(ownerCommands(), (Commands{{CMD_DELETE, CMDSRC_MENU}}));
}

TEST_F(MenuTest, MenuIsKeptOnTheScreen) {
    Rect r;
    popup({[&] {
              r = desktopRectOf(menu);
              key(KEY_ESC);
          }},
          1020, 760);
    // At (1020, 760) 4 columns and 8 rows are left, so a larger menu has to move left and down.
    EXPECT_LE(r.right, 1024);
    EXPECT_LE(r.top, 768);
    // A menu squeezed to fit would pass the two checks above; the width shows that it moved
    // instead.
    EXPECT_GT(r.right - r.left, 20);
    // Without the constraints the menu goes where it is asked to.
    popup({[&] {
              r = desktopRectOf(menu);
              key(KEY_ESC);
          }},
          1000, 100, POPUP_KEYBOARD);
    EXPECT_EQ(r.left, 1000);
    EXPECT_EQ(r.bottom, 100);
}

TEST_F(MenuTest, DestroyingTheMenu) {
    EXPECT_TRUE(destroyWindow(menu));
    EXPECT_FALSE(isWindow(menu));
    EXPECT_FALSE(popupMenu(WINDOW_DESKTOP, owner, menu, 10, 10, 0, ALL_OPTIONS));
}

// The context-menu use of a dialog: the menu opens where the button-2
// click happened and its command reaches the dialog.
TEST_F(DialogTest, ContextMenuInADialog) {
    Window menu;
    // The dialog loads the menu when it is initialised, opens it at the message's position and
    // destroys it along with itself. popupMenu runs nested inside this reaction, so the second
    // step below is executed before the reaction returns 1.
    reaction() = [&](Window w, Message m, MParam, MParam, bool& handled) -> MResult {
        if (m == MSG_INITDIALOG) menu = loadMenu(w, Module{}, MENU_EDIT);
        if (m == MSG_CONTEXTMENU) {
            Point at;
            queryMsgPos(&at);
            handled = true;
            popupMenu(WINDOW_DESKTOP, w, menu, at.x, at.y, 0, ALL_OPTIONS);
            return 1;
        }
        if (m == MSG_DESTROY) destroyWindow(menu);
        return 0;
    };
    Rect menuRect;
    Point clickedAt;
    run({
        [&] {
            const Rect r = desktopRectOf(lastDialog());
            clickedAt = Point{r.left + 150, r.bottom + 100};
            click(2, clickedAt.x, clickedAt.y);  // the context-menu gesture on the dialog
        },
        [&] {
            menuRect = desktopRectOf(menu);
            key(KEY_DOWN);
            key(KEY_ENTER);
        },
        [&] { key(KEY_ESC); },
    });
    EXPECT_EQ(menuRect.left, clickedAt.x);
    EXPECT_EQ(menuRect.bottom, clickedAt.y);
    // The menu's command arrives first, then Cancel from the Esc that ends the dialog.
    EXPECT_RECORDED((std::vector<std::uint16_t>{CMD_EDIT, ID_CANCEL}), commands());
}

}  // namespace
}  // namespace vireo::test

namespace vireo::test {
namespace {

TEST_F(MenuTest, CloseRequestEndsTheOpenMenuButKeepsIt) {
    // MSG_CLOSE sent from a step ends the pop-up as Esc does: popup returns, the window survives
    // hidden and no command is sent.
    popup({[&] { sendMessage(menu, MSG_CLOSE, 0, 0); }});
    EXPECT_TRUE(isWindow(menu));
    EXPECT_FALSE(isWindowVisible(menu));
    EXPECT_TRUE(ownerCommands().empty());
}

}  // namespace
}  // namespace vireo::test

namespace vireo::test {
namespace {

// The owner disabled the window with the focus before it opened the menu
// (a list it greys while it asks): the menu takes the keys all the same,
// and the focus goes back where it was.
TEST_F(MenuTest, TheKeysReachAMenuOpenedWhileTheFocusIsOnADisabledWindow) {
    Window child = createWindow(owner, "Owner", "", STYLE_VISIBLE, 10, 10, 100, 100, owner, WINDOW_TOP, 5, nullptr,
                                nullptr);
    setFocus(child);
    // Disabled after it got the focus: the order matters, since the case needs a disabled window
    // that holds the focus.
    enableWindow(child, false);
    popup({[] { key(KEY_DOWN); }, [] { key(KEY_ENTER); }});
    EXPECT_FALSE(isWindowVisible(menu));
    EXPECT_EQ(ownerCommands().size(), 1u) << "the keys did not reach the menu";
    EXPECT_EQ(queryFocus(), child);
    ownerCommands().clear();
    // A second opening shows that the keys still arrive after the focus went back to the disabled
    // child.
    popup({[] { key(KEY_ESC); }});
    EXPECT_FALSE(isWindowVisible(menu));
    EXPECT_TRUE(ownerCommands().empty());
}

}  // namespace
}  // namespace vireo::test
