// A drag that does not end with its own release: whatever takes the mouse
// or the keyboard from the dragging list (a menu, a dialog, another
// window's capture, the list hidden or disabled, a click of another
// button, Esc) cancels it: nothing is dropped, the owners hear nothing
// more, and the capture, the scroll timer and the drag pointer go at once.
// While it lasts, keys do not move the list's cursor or selection; the
// pointer takes its drag shape when the drag begins and gives it up when
// it ends.
#include <functional>

#include "core/state.h"
#include "ferry_fixture.h"

using namespace vireo;
using namespace ferrytest;

namespace {

constexpr std::uint16_t kMenuId = 950;
constexpr std::uint16_t kDialogId = 951;
const MenuItemTemplate kMenuItems[] = {{1, "~One", 0}, {2, "~Two", 0}};
const MenuTemplate kMenus[] = {{kMenuId, kMenuItems, 2}};
// A dialog without a tab stop: nothing in it takes the focus by itself.
const DialogItem kDialogItems[] = {{DialogItemKind::PushButton, ID_CANCEL, "~Cancel", 4, 4, 40, 14, STYLE_VISIBLE}};
const DialogTemplate kDialogs[] = {
    {kDialogId, 437, "Asked", 40, 40, 80, 40, STYLE_VISIBLE, FRAME_DLGBORDER | FRAME_TITLEBAR, kDialogItems, 1}};
const ResourceTable kResources{kDialogs, 1, kMenus, 1};
const ResourceRegistration registration(kResources);

bool hasScrollTimer(Window list) {
    for (const detail::TimerRec& t : detail::state().timers)
        if (t.window == list && t.id == FERRYTIMER_SCROLL) return true;
    return false;
}

// Shows the pop-up menu of the tests, owned by `owner`, and waits for it.
void showMenu(Window owner) {
    Window menu = loadMenu(owner, Module{}, kMenuId);
    popupMenu(WINDOW_DESKTOP, owner, menu, 300, 300, 0, POPUP_KEYBOARD);
    destroyWindow(menu);
}

class InterruptTest : public FerryTest {
protected:
    void SetUp() override {
        FerryTest::SetUp();
        fill(left, {"a0", "a1", "a2", "a3", "a4", "a5"});
        fill(right, {"b0", "b1", "b2"});
        answers[kLeftId] = accept(FERRYMODE_MOVE);
        answers[kRightId] = accept(FERRYMODE_MOVE);
        other = createWindow(WINDOW_DESKTOP, "FerryTestDlg", "other", STYLE_VISIBLE, 800, 600, 100, 100,
                             WINDOW_NULL, WINDOW_BOTTOM, 2, nullptr, nullptr);
        // A modal loop waiting for input gets the buttons released and Esc,
        // as a user gives up.
        previousHook = automation::setIdleHook([this] {
            if (++idleCalls > 10) {
                // Esc went unheard: the dialog is ended from outside, so the
                // test can tell.
                if (Window active = queryActiveWindow()) dismissDialog(active, ID_CANCEL);
                return true;
            }
            for (int b = 1; b <= 3; ++b)
                if (getKeyState(KEY_BUTTON1 + b - 1) < 0) automation::releaseButton(b);
            automation::key(KEY_ESC);
            return true;
        });
    }
    void TearDown() override {
        if (ownerProc) subclassWindow(dialog, ownerProc);
        automation::setIdleHook(previousHook);
        FerryTest::TearDown();
    }

    // The owner shows the test menu the first time the left list reports a
    // selection, as an owner reacting to a click may; `menuShown` tells
    // whether it did.
    void showMenuOnFirstLeftSelection() {
        static InterruptTest* test;
        static WindowProc previous;
        test = this;
        previous = ownerProc = subclassWindow(dialog, [](Window w, Message m, MParam p1, MParam p2) -> MResult {
            if (m == MSG_CONTROL && hiUShort(p1) == LISTN_SELECT && loUShort(p1) == FerryTest::kLeftId &&
                !test->menuShown) {
                test->menuShown = true;
                showMenu(w);
            }
            return previous(w, m, p1, p2);
        });
    }

    // Nothing of the drag is left: no capture, timer, flag or drag pointer.
    void expectNoDrag() {
        EXPECT_NE(queryCapture(), left);
        EXPECT_FALSE(hasScrollTimer(left));
        EXPECT_EQ(stateOf(left)->dragging, 0u);
        EXPECT_EQ(automation::pointerName(), "arrow");
    }
    void expectNothingMoved() {
        EXPECT_EQ(items(left), (std::vector<std::string>{"a0", "a1", "a2", "a3", "a4", "a5"}));
        EXPECT_EQ(items(right), (std::vector<std::string>{"b0", "b1", "b2"}));
    }

public:
    Window other;  // another top-level window
    int idleCalls = 0;
    automation::IdleHook previousHook;
    WindowProc ownerProc = nullptr;  // the dialog's procedure before a test subclassed it
    bool menuShown = false;          // the owner's menu was shown
};

struct InterruptCase {
    const char* name;
    std::function<void(InterruptTest&)> interrupt;      // done with the drag over the right list
    std::vector<std::uint16_t> heard;                   // notifications other than queries after it
};

TEST_F(InterruptTest, WhateverTakesTheMouseOrTheKeysCancelsTheDrag) {
    const InterruptCase cases[] = {
        {"Esc", [](InterruptTest&) { automation::key(KEY_ESC); }, {}},
        {"Alt+F4", [](InterruptTest&) { automation::key(KEY_F1 + 3, CHAR_ALT); }, {}},
        {"Shift+F10 asks the owner for its menu",
         [](InterruptTest&) { automation::key(KEY_F10, CHAR_SHIFT); }, {FERRYN_CONTEXTMENU}},
        {"the menu key", [](InterruptTest&) { automation::key(KEY_MENU); }, {FERRYN_CONTEXTMENU}},
        {"a click of button 1 over the target",
         [](InterruptTest& t) {
             Point p = rowMiddle(t.right, 1);
             automation::click(1, p.x, p.y);
         },
         {}},
        {"a click of button 3", [](InterruptTest& t) {
             Point p = rowMiddle(t.right, 1);
             automation::click(3, p.x, p.y);
         }, {}},
        {"a pop-up menu", [](InterruptTest& t) { showMenu(t.dialog); }, {}},
        {"a modal dialog",
         [](InterruptTest& t) { runDialog(WINDOW_DESKTOP, t.dialog, defaultDialogProc, Module{}, kDialogId, nullptr); },
         {}},
        {"another window's capture", [](InterruptTest& t) { setCapture(t.right); }, {}},
        {"the list hidden", [](InterruptTest& t) { showWindow(t.left, false); }, {}},
        {"the list disabled", [](InterruptTest& t) { enableWindow(t.left, false); }, {}},
        {"its window disabled", [](InterruptTest& t) { enableWindow(t.dialog, false); }, {}},
        {"another top-level window activated", [](InterruptTest& t) { setActiveWindow(t.other); }, {}},
    };
    for (const InterruptCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        setFocus(right);  // the keys are the drag's wherever the focus is
        startDrag(rowMiddle(left, 1));
        moveTo(rowMiddle(right, 1));
        ASSERT_EQ(queryCapture(), left);
        ASSERT_EQ(automation::pointerName(), "resource:9000");
        received.clear();
        c.interrupt(*this);
        expectNoDrag();
        // Released over the target afterwards: nothing is dropped.
        setCapture(Window{});
        showWindow(left, true);
        enableWindow(left, true);
        enableWindow(dialog, true);
        moveTo(upperHalf(right, 1));
        release();
        expectNothingMoved();
        EXPECT_EQ(selected(left), std::vector<std::int16_t>{1});
        std::vector<std::uint16_t> codes;
        for (const Notification& n : outcome()) codes.push_back(n.code);
        EXPECT_RECORDED(c.heard, codes);
        expectNoDrag();
        // A new drag works as ever.
        dragAndDrop(rowMiddle(left, 0), upperHalf(right, 0));
        EXPECT_EQ(items(right), (std::vector<std::string>{"a0", "b0", "b1", "b2"}));
        expectNoDrag();
    }
}

TEST_F(InterruptTest, TheDialogHasTheKeysAgainOnceTheDragIsOver) {
    // Esc cancels the drag only; the next Esc is the window's again.
    std::vector<std::string> keysToDialog;
    static std::vector<std::string>* seen;
    seen = &keysToDialog;
    static WindowProc previous;
    previous = subclassWindow(dialog, [](Window w, Message m, MParam p1, MParam p2) -> MResult {
        if (m == MSG_CHAR && !(loUShort(p1) & CHAR_KEYUP)) seen->push_back(std::to_string(hiUShort(p2)));
        return previous(w, m, p1, p2);
    });
    setFocus(left);
    startDrag(rowMiddle(left, 1));
    automation::key(KEY_ESC);
    EXPECT_TRUE(keysToDialog.empty()) << "the window heard the Esc that cancelled the drag";
    release();
    automation::key(KEY_ESC);
    EXPECT_EQ(keysToDialog, std::vector<std::string>{std::to_string(KEY_ESC)});
}

TEST_F(InterruptTest, KeysDuringADragMoveNeitherCursorNorSelection) {
    // Released in the gap above a4 after End, Down, Home, Space, a letter
    // and Enter: still the item picked up moves.
    struct Case {
        const char* name;
        Window FerryTest::*focus;
    } cases[] = {{"the dragging list has the focus", &FerryTest::left},
                 {"the other list has the focus", &FerryTest::right}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        setFocus(this->*c.focus);
        startDrag(rowMiddle(left, 1));
        for (int key : {KEY_END, KEY_DOWN, KEY_HOME, KEY_SPACE, KEY_ENTER, KEY_UP, KEY_PAGEDOWN}) automation::key(key);
        automation::typeChar('a');
        EXPECT_EQ(selected(left), std::vector<std::int16_t>{1});
        EXPECT_EQ(selected(right), std::vector<std::int16_t>{});
        EXPECT_EQ(stateOf(left)->dragging, 1u);
        moveTo(upperHalf(left, 4));
        release();
        EXPECT_EQ(items(left), (std::vector<std::string>{"a0", "a2", "a3", "a1", "a4", "a5"}));
        EXPECT_EQ(items(right), (std::vector<std::string>{"b0", "b1", "b2"}));
        EXPECT_TRUE(newBeeps().empty());
    }
}

TEST_F(InterruptTest, ThePointerChangesWhenTheDragBeginsAndEnds) {
    answers[kLeftId] = kRefuse;
    struct Case {
        const char* name;
        std::function<Point(InterruptTest&)> releaseAt;
    } cases[] = {
        {"dropped on the other list", [](InterruptTest& t) { return upperHalf(t.right, 1); }},
        {"released outside every list", [](InterruptTest&) { return Point{5, 5}; }},
        {"released over its own list, refused", [](InterruptTest& t) { return rowMiddle(t.left, 3); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        automation::movePointer(rowMiddle(left, 2).x, rowMiddle(left, 2).y);
        automation::pressButton(2);
        EXPECT_EQ(automation::pointerName(), "arrow");
        // The movement that begins the drag is the last one: the pointer
        // shows the drag at once, for where it is (the owner refuses here).
        automation::movePointer(rowMiddle(left, 2).x + 6, rowMiddle(left, 2).y);
        EXPECT_EQ(automation::pointerName(), "resource:9002");
        EXPECT_EQ(stateOf(left)->location, FERRYLOC_NONE);
        moveTo(c.releaseAt(*this));
        release();
        EXPECT_EQ(automation::pointerName(), "arrow") << "the drag pointer outlived the drag";
    }
    // Over the accepting list the drag begins with the move pointer.
    startDrag(rowMiddle(right, 0));
    EXPECT_EQ(automation::pointerName(), "resource:9000");
    release();
}

// The faults of an owner that acts inside a notification during a drag.

TEST_F(InterruptTest, APopUpMenuOfTheOwnerInTheQueryEndsTheDragForGood) {
    // Button 2 goes up and Esc is pressed while the menu is up (the idle
    // hook does both): afterwards no drag is left, and a click on the other
    // list is that list's.
    for (bool grid : {false, true}) {
        SCOPED_TRACE(grid ? "multi-column source" : "list box source");
        TearDown();
        SetUp();
        Window source = left;
        if (grid) {
            source = makeGrid(540, 100);
            for (const char* row : {"g0!x!1", "g1!y!2"}) insert(source, row);
            automation::processUntilIdle();
        }
        bool shown = false;
        onNotice = [&](const Notification& n) {
            if (n.code == FERRYN_QUERYDROP && !shown) {
                shown = true;
                showMenu(dialog);
            }
        };
        startDrag(rowMiddle(source, 0));
        moveTo(rowMiddle(right, 1));
        EXPECT_TRUE(shown);
        EXPECT_EQ(queryCapture(), Window{});
        EXPECT_EQ(stateOf(source)->dragging, 0u);
        EXPECT_FALSE(hasScrollTimer(source));
        EXPECT_EQ(automation::pointerName(), "arrow");
        automation::click(1, rowMiddle(right, 2).x, rowMiddle(right, 2).y);
        EXPECT_EQ(selected(right), std::vector<std::int16_t>{2});
        EXPECT_EQ(items(right), (std::vector<std::string>{"b0", "b1", "b2"}));
    }
}

TEST_F(InterruptTest, APopUpMenuInTheSelectionOfAClickLeavesNoCaptureBehind) {
    // No drag at all: the owner shows a menu while button 1 is down on the
    // list; once it is closed every click goes where it is made.
    showMenuOnFirstLeftSelection();
    automation::click(1, rowMiddle(left, 3).x, rowMiddle(left, 3).y);
    EXPECT_TRUE(menuShown);
    EXPECT_EQ(queryCapture(), Window{});
    automation::click(1, rowMiddle(right, 2).x, rowMiddle(right, 2).y);
    EXPECT_EQ(selected(right), std::vector<std::int16_t>{2});
    EXPECT_EQ(selected(left), std::vector<std::int16_t>{3});
}

TEST_F(InterruptTest, APopUpMenuOfTheOwnerAsTheItemIsPickedUpLeavesNoDrag) {
    // The owner hears of the selection the drag makes as it begins and
    // shows a menu; button 2 goes up while the menu is open. No drag may
    // begin after the menu, with no button held.
    showMenuOnFirstLeftSelection();
    startDrag(rowMiddle(left, 2));
    EXPECT_TRUE(menuShown);
    EXPECT_GE(getKeyState(KEY_BUTTON2), 0) << "the menu's loop let the button go";
    expectNoDrag();
    moveTo(rowMiddle(right, 1));
    expectNoDrag();
    expectNothingMoved();
}

TEST_F(InterruptTest, AModalDialogOfTheOwnerInTheQueryHasTheKeys) {
    // The dialog disables the window the lists are in: the drag ends, and
    // the dialog, which has no tab stop, takes the focus itself, so the
    // Esc of the idle hook reaches it and ends it at once.
    int dialogs = 0;
    onNotice = [&](const Notification& n) {
        if (n.code == FERRYN_QUERYDROP && dialogs < 2) {
            ++dialogs;
            runDialog(WINDOW_DESKTOP, dialog, defaultDialogProc, Module{}, kDialogId, nullptr);
        }
    };
    setFocus(left);
    startDrag(rowMiddle(left, 1));
    moveTo(rowMiddle(right, 1));
    EXPECT_EQ(dialogs, 1) << "the release during the dialog reached the list and asked again";
    EXPECT_LE(idleCalls, 2) << "the dialog did not hear the Esc";
    expectNoDrag();
    expectNothingMoved();
}

}  // namespace
