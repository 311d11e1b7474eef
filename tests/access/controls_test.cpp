// Every standard control as a screen reader reads it: role, name (its own
// text, or the label left of it or above it), value, states and place in
// its set; the tree as a whole (what is left out); the message a window
// procedure answers for itself; the dump's "access" member.
#include <cstring>

#include "access_fixture.h"

namespace vireo::test {
namespace {

using automation::accessStateNames;

struct ControlCase {
    const char* what;        // the case, as printed
    std::uint16_t id;        // the dialog item, or 0 for the dialog itself
    std::int32_t item;       // ACCESS_SELF or an item
    std::uint16_t role;      // ROLE_
    const char* name;
    const char* value;
    const char* states;      // as accessStateNames writes them
    std::int32_t position;   // place in the set, 0 for none
    std::int32_t setSize;
};

TEST_F(AccessTest, EveryStandardControlAnswersRoleNameStatesAndPlace) {
    sendMessage(item(ID_BOOKS), LIST_SELECTITEM, lowParam(2), 1);
    automation::processUntilIdle();
    const ControlCase cases[] = {
        {"the dialog, by its title", 0, ACCESS_SELF, ROLE_DIALOG, "Access test", "", "", 0, 0},
        {"entry field named by the label on its left", ID_NAME, ACCESS_SELF, ROLE_ENTRYFIELD, "Name:", "Ada",
         "focused focusable", 0, 0},
        {"read-only entry field", ID_FIXED, ACCESS_SELF, ROLE_ENTRYFIELD, "Read only:", "fixed", "focusable readonly", 0,
         0},
        {"static text without its mnemonic mark", ID_NAMELABEL, ACCESS_SELF, ROLE_STATICTEXT, "Name:", "", "", 0, 0},
        {"list named by the label above it", ID_BOOKS, ACCESS_SELF, ROLE_LIST, "Books", "", "focusable", 0, 0},
        {"first item", ID_BOOKS, 0, ROLE_LISTITEM, "Item 0", "", "selectable", 1, 16},
        {"selected item", ID_BOOKS, 2, ROLE_LISTITEM, "Item 2", "", "selected selectable", 3, 16},
        {"item scrolled out of view", ID_BOOKS, 15, ROLE_LISTITEM, "Item 15", "", "offscreen selectable", 16, 16},
        {"group box", ID_OPTIONS, ACCESS_SELF, ROLE_GROUP, "Options", "", "", 0, 0},
        {"plain static text", ID_PLAIN, ACCESS_SELF, ROLE_STATICTEXT, "Plain text", "", "", 0, 0},
        {"scroll bar with its position", ID_ZOOM, ACCESS_SELF, ROLE_SCROLLBAR, "Zoom", "3", "horizontal", 0, 0},
        {"default push button", ID_OK, ACCESS_SELF, ROLE_PUSHBUTTON, "OK", "", "focusable default", 0, 0},
        {"disabled push button", ID_CANCEL, ACCESS_SELF, ROLE_PUSHBUTTON, "Cancel", "", "disabled focusable", 0, 0},
        {"push button without text or label", ID_UNNAMED, ACCESS_SELF, ROLE_PUSHBUTTON, "", "", "focusable", 0, 0},
    };
    for (const ControlCase& c : cases) {
        SCOPED_TRACE(c.what);
        const AccessNode n = node(c.id ? item(c.id) : dialog, c.item);
        EXPECT_EQ(automation::accessRoleName(n.role), std::string(automation::accessRoleName(c.role)));
        EXPECT_EQ(n.name, c.name);
        EXPECT_EQ(n.value, c.value);
        EXPECT_EQ(accessStateNames(n.states), c.states);
        EXPECT_EQ(n.position, c.position);
        EXPECT_EQ(n.setSize, c.setSize);
    }
}

TEST_F(AccessTest, TheListSaysWhichItemsShowAndWhichHasTheFocus) {
    Window list = item(ID_BOOKS);
    setFocus(list);
    sendMessage(list, LIST_SETTOPINDEX, lowParam(7), 0);
    sendMessage(list, LIST_SELECTITEM, lowParam(12), 1);
    automation::processUntilIdle();
    const AccessNode self = node(list);
    EXPECT_EQ(self.items, 16);
    EXPECT_GT(self.shownCount, 0);
    EXPECT_LT(self.shownCount, 16);
    EXPECT_LE(self.firstShown, 12);
    EXPECT_GT(self.firstShown + self.shownCount, 12);
    EXPECT_EQ(self.focusItem, 12);
    EXPECT_EQ(accessStateNames(self.states), "focused focusable");
    EXPECT_EQ(accessStateNames(node(list, 12).states), "focused selected selectable");
    EXPECT_EQ(accessStateNames(node(list, 0).states), "offscreen selectable");
    // Elements a window does not have are refused, with an empty node.
    for (std::int32_t bad : {-5, 16, 40000}) {
        AccessNode n;
        EXPECT_FALSE(queryAccessNode(list, bad, ACCESS_SELF, &n)) << bad;
        EXPECT_EQ(n.role, ROLE_NONE);
        EXPECT_TRUE(n.name.empty());
    }
    AccessNode n;
    EXPECT_FALSE(queryAccessNode(list, 3, 0, &n)) << "a list item has no cells";
    EXPECT_FALSE(queryAccessNode(Window{0x12345678}, ACCESS_SELF, ACCESS_SELF, &n)) << "no window";
    EXPECT_FALSE(queryAccessNode(list, ACCESS_SELF, ACCESS_SELF, nullptr));
}

TEST_F(AccessTest, AnOpenMenuIsExpandedWithItsHighlightedItemFocused) {
    Window menu = loadMenu(dialog, Module{}, kAccessMenu);
    ASSERT_TRUE(menu);
    std::vector<AccessNode> seen;
    AccessNode shown;
    automation::setIdleHook([&] {
        if (!seen.empty()) return false;
        shown = node(menu);
        for (std::int32_t i = 0; i < 3; ++i) seen.push_back(node(menu, i));
        automation::key(KEY_ESC);
        return true;
    });
    popupMenu(WINDOW_DESKTOP, dialog, menu, 100, 100, CMD_OPEN, POPUP_KEYBOARD | POPUP_SELECTITEM);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(shown.role, ROLE_MENU);
    EXPECT_EQ(accessStateNames(shown.states), "expanded");
    EXPECT_EQ(shown.focusItem, 0);
    const struct {
        const char* name;
        const char* states;
    } expected[] = {{"Open", "focused selected"}, {"Delete", "disabled"}, {"Wrap", "checked"}};
    for (std::int32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(seen[i].role, ROLE_MENUITEM);
        EXPECT_EQ(seen[i].name, expected[i].name);
        EXPECT_EQ(accessStateNames(seen[i].states), expected[i].states);
        EXPECT_EQ(seen[i].position, i + 1);
        EXPECT_EQ(seen[i].setSize, 3);
    }
    // Closed, it is hidden: out of the tree, no longer expanded.
    EXPECT_EQ(accessStateNames(node(menu).states), "offscreen");
    EXPECT_EQ(findNode(automation::accessTree(), ROLE_MENU), nullptr);
    destroyWindow(menu);
}

TEST_F(AccessTest, TheTreeHoldsWhatShowsAndLeavesOutWhatIsPartOfAControl) {
    const automation::AccessTreeNode tree = automation::accessTree();
    ASSERT_EQ(tree.node.role, ROLE_DESKTOP) << automation::accessTreeText(tree);
    const auto* dialogNode = findNode(tree, ROLE_DIALOG, "Access test");
    ASSERT_NE(dialogNode, nullptr) << automation::accessTreeText(tree);
    // The list box's scroll bar is part of the list, not a child of it; the
    // list's children are its 16 items.
    const auto* list = findNode(*dialogNode, ROLE_LIST, "Books");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->children.size(), 16u);
    for (const auto& child : list->children) EXPECT_EQ(child.node.role, ROLE_LISTITEM);
    std::size_t scrollBars = 0;
    for (const auto& child : dialogNode->children) scrollBars += child.node.role == ROLE_SCROLLBAR;
    EXPECT_EQ(scrollBars, 1u) << "only the standalone scroll bar";
    EXPECT_EQ(queryAccessWindow(windowFromId(list->window, 0x7FF1)), list->window)
        << "the list stands for its scroll bar";
    // Read with only what shows, the list gives its rows on the screen.
    const auto shown = automation::accessTree(list->window, true);
    EXPECT_EQ(static_cast<std::int32_t>(shown.children.size()), shown.node.shownCount);
    // A hidden window is not in the tree.
    showWindow(item(ID_PLAIN), false);
    EXPECT_EQ(findNode(automation::accessTree(), ROLE_STATICTEXT, "Plain text"), nullptr);
}

// A window procedure answers for itself, here on top of the push button's
// own answer, and its answer is completed by the window system.
WindowProc buttonProc = nullptr;
MResult CheckBoxProc(Window window, Message message, MParam param1, MParam param2) {
    if (message == MSG_QUERYACCESS) {
        auto* n = ptrFromParam<AccessNode>(param1);
        buttonProc(window, message, param1, param2);
        n->role = ROLE_CHECKBOX;
        n->states |= ACCSTATE_CHECKED;
        return 1;
    }
    return buttonProc(window, message, param1, param2);
}

TEST_F(AccessTest, AWindowProcedureAnswersForItself) {
    Window unnamed = item(ID_UNNAMED);
    setWindowText(unnamed, "~Wrap lines");
    buttonProc = subclassWindow(unnamed, CheckBoxProc);
    setFocus(unnamed);
    const AccessNode n = node(unnamed);
    EXPECT_EQ(n.role, ROLE_CHECKBOX);
    EXPECT_EQ(n.name, "Wrap lines");
    EXPECT_EQ(accessStateNames(n.states), "focused checked focusable");
    // A window of a class that does not answer is described by its text.
    registerClass(app, "Plain", defaultWindowProc, 0, 4);
    Window plain = createWindow(dialog, "Plain", "Just a window", STYLE_VISIBLE, 300, 10, 50, 20, dialog,
                                WINDOW_TOP, 99, nullptr, nullptr);
    const AccessNode p = node(plain);
    EXPECT_EQ(p.role, ROLE_WINDOW);
    EXPECT_EQ(p.name, "Just a window");
}

TEST_F(AccessTest, TheDumpCarriesEachWindowsNodeUnderAccess) {
    sendMessage(item(ID_BOOKS), LIST_SELECTITEM, lowParam(1), 1);
    const std::string dump = automation::dumpWindowTree();
    for (const char* part : {
             R"("access":{"role":"dialog","name":"Access test")",
             R"("access":{"role":"list","name":"Books","states":["focusable"],"items":16)",
             R"({"item":1,"role":"listitem","name":"Item 1","states":["selected","selectable"],"position":2,"setSize":16})",
             R"("access":{"role":"scrollbar","name":"Zoom","value":"3","states":["horizontal"],"min":0,"max":10,"now":3)",
             R"("access":{"role":"entryfield","name":"Name:","value":"Ada")",
         })
        EXPECT_NE(dump.find(part), std::string::npos) << part;
    // The list's own members stay as they were.
    EXPECT_NE(dump.find(R"("selected":[1])"), std::string::npos);
}

}  // namespace
}  // namespace vireo::test
