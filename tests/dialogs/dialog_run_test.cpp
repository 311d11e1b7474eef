// Running dialogs: initialisation, showing, the owner, dismissal, destruction
// and nested modal dialogs.
#include "dialog_support.h"

namespace vireo::test {
namespace {

using namespace automation;

TEST_F(DialogTest, InitDialogGetsFirstTabStopAndParamsThenFocusAndShow) {
    // Only the address matters: the test checks that this very pointer arrives in the second
    // parameter.
    int params = 7;
    std::uint16_t focusAtStart = 0, initFocus = 0;
    reaction() = [&](Window, Message m, MParam p1, MParam, bool&) -> MResult {
        // The id is read at once because the item no longer exists after `run`. `handled` stays
        // false, so the default procedure still gets the message.
        if (m == MSG_INITDIALOG) initFocus = idOf(windowFromParam(p1));
        return 0;
    };
    const std::uint32_t result = run({[&] {
                                          // The first step runs at the loop's first idle moment,
                                          // so this is the focus after initialisation has
                                          // finished.
                                          focusAtStart = idOf(queryFocus());
                                          key(KEY_ESC);
                                      }},
                                     DLG_MAIN, WINDOW_DESKTOP, &params);
    EXPECT_EQ(result, ID_CANCEL);
    const auto init = receivedOf(MSG_INITDIALOG);
    ASSERT_EQ(init.size(), 1u);
    EXPECT_EQ(initFocus, ID_NAME);
    EXPECT_EQ(ptrFromParam<int>(init[0].param2), &params);
    EXPECT_EQ(focusAtStart, ID_NAME);
    // The showing comes after the initialisation, as a position change.
    const auto shown = receivedOf(MSG_POSCHANGED);
    // Stops the test here if nothing was recorded, since front() on an empty vector is undefined.
    ASSERT_FALSE(shown.empty());
    EXPECT_TRUE(shown.front().param2 & POS_SHOW);
    EXPECT_FALSE(isWindow(lastDialog())) << "runDialog destroys the dialog";
}

TEST_F(DialogTest, NonZeroInitDialogAnswerKeepsFocusAway) {
    reaction() = [](Window, Message m, MParam, MParam, bool& handled) -> MResult {
        if (m != MSG_INITDIALOG) return 0;
        handled = true;
        // A nonzero answer says that the procedure has placed the focus. This one has not, so the
        // focus must not land on the first tab stop.
        return 1;
    };
    Window focus{1};
    run({[&] {
        focus = queryFocus();
        // Ends the dialog with a posted command instead of a key, because keys follow the focus
        // and it is not on the dialog's first item here.
        postMessage(lastDialog(), MSG_COMMAND, ID_OK, 0);
    }});
    EXPECT_NE(idOf(focus), ID_NAME);
}

TEST_F(DialogTest, DialogGeometryComesFromDialogUnits) {
    Rect dialogRect, okRect;
    run({[&] {
        dialogRect = desktopRectOf(lastDialog());
        WindowPos ok;
        // This position is relative to the dialog frame, unlike the desktop rectangle above, so it
        // can be compared directly with the item's template units.
        queryWindowPos(item(ID_OK), &ok);
        okRect = Rect{ok.x, ok.y, ok.x + ok.cx, ok.y + ok.cy};
        key(KEY_ESC);
    }});
    const Point pos = dialogUnitsToPixels(Point{20, 20});
    const Point size = dialogUnitsToPixels(Point{200, 110});
    EXPECT_EQ(dialogRect.left, pos.x);
    EXPECT_EQ(dialogRect.bottom, pos.y);
    EXPECT_EQ(dialogRect.right - dialogRect.left, size.x);
    EXPECT_EQ(dialogRect.top - dialogRect.bottom, size.y);
    // Items are placed in the frame's own coordinates.
    const Point okPos = dialogUnitsToPixels(Point{6, 5});
    EXPECT_EQ(okRect.left, okPos.x);
    EXPECT_EQ(okRect.bottom, okPos.y);
    // A horizontal unit is a quarter character, a vertical one an eighth.
    const Point unit = dialogUnitsToPixels(Point{400, 800});
    EXPECT_GT(unit.x, 0);
    EXPECT_GT(unit.y, 0);
}

TEST_F(DialogTest, OwnerIsDisabledWhileTheDialogRuns) {
    registerClass(app, "Plain", defaultWindowProc, 0, 0);
    const Window owner =
        createWindow(WINDOW_DESKTOP, "Plain", "", STYLE_VISIBLE, 0, 0, 50, 50, Window{}, WINDOW_TOP, 0, nullptr, nullptr);
    // Starts with the value the test must not see, so the check fails if the step never runs.
    bool enabledDuring = true;
    run({[&] {
            enabledDuring = isWindowEnabled(owner);
            key(KEY_ENTER);
        }},
        DLG_MAIN, owner);
    EXPECT_FALSE(enabledDuring);
    EXPECT_TRUE(isWindowEnabled(owner));
    EXPECT_TRUE(isWindowEnabled(WINDOW_DESKTOP));
}

TEST_F(DialogTest, DestroyingTheDialogEndsTheLoopWithCancel) {
    reaction() = [](Window w, Message m, MParam p1, MParam, bool& handled) -> MResult {
        if (m == MSG_COMMAND && loUShort(p1) == ID_OK) {
            handled = true;
            // The window is destroyed while it handles its own command, and `handled` keeps the
            // default procedure from dismissing it. The loop has to notice the loss itself, and
            // the result is Cancel although OK was pressed.
            destroyWindow(w);
        }
        return 0;
    };
    EXPECT_EQ(run({[] { key(KEY_ENTER); }}), ID_CANCEL);
    EXPECT_FALSE(isWindow(lastDialog()));
}

TEST_F(DialogTest, DismissDuringInitDialogSkipsTheLoop) {
    reaction() = [](Window w, Message m, MParam, MParam, bool&) -> MResult {
        if (m == MSG_INITDIALOG) dismissDialog(w, 42);
        return 0;
    };
    // With no steps, the first idle moment would make the hook answer false and stop the program.
    // Getting 42 back therefore shows that the loop never went idle.
    EXPECT_EQ(run({}), 42u);
}

TEST_F(DialogTest, MissingTemplateFailsCleanly) {
    // No template has id 999, so the call must give 0 without the dialog procedure receiving a
    // single message.
    EXPECT_EQ(runDialog(WINDOW_DESKTOP, WINDOW_DESKTOP, RecordingDialogProc, Module{}, 999, nullptr), 0u);
    EXPECT_FALSE(loadDialog(WINDOW_DESKTOP, WINDOW_DESKTOP, RecordingDialogProc, Module{}, 999, nullptr));
    EXPECT_TRUE(received().empty());
}

TEST_F(DialogTest, ItemTextHelpersIgnoreMissingItems) {
    bool setMissing = true;
    std::string status, missing = "unchanged";
    run({[&] {
        setMissing = setDialogItemText(lastDialog(), 777, "nobody");
        EXPECT_TRUE(setDialogItemText(lastDialog(), ID_STATUS, "Item 3 selected"));
        char buffer[64];
        queryDialogItemText(lastDialog(), ID_STATUS, sizeof buffer, buffer);
        status = buffer;
        // The buffer starts non-empty, so the test can tell that a missing item yields an empty
        // string and not an untouched buffer.
        char none[16] = "x";
        EXPECT_EQ(queryDialogItemText(lastDialog(), 777, sizeof none, none), 0);
        missing = none;
        EXPECT_EQ(sendDialogItemMessage(lastDialog(), 777, MSG_QUERYDLGCODE, 0, 0), 0u);
        key(KEY_ESC);
    }});
    EXPECT_FALSE(setMissing);
    EXPECT_EQ(status, "Item 3 selected");
    EXPECT_EQ(missing, "");
}

// The inner dialog runs from the outer one's Apply command, owned by it.
TEST_F(DialogTest, NestedModalDialogInsideAModalDialog) {
    Window outer;
    std::uint32_t innerResult = 0;
    bool outerEnabledDuringInner = true;
    reaction() = [&](Window w, Message m, MParam p1, MParam, bool& handled) -> MResult {
        // Both dialogs share this reaction; comparing with `outer` limits it to the Apply command
        // of the first one.
        if (m == MSG_COMMAND && loUShort(p1) == ID_APPLY && w == outer) {
            handled = true;
            // Does not return until the inner dialog ends, so the outer dialog's command is still
            // being handled while the second step runs.
            innerResult = runDialog(WINDOW_DESKTOP, w, RecordingDialogProc, Module{}, DLG_INNER, nullptr);
        }
        return 0;
    };
    const std::uint32_t result = run({
        [&] {
            // Saved now because the inner dialog overwrites lastDialog() when it initialises.
            outer = lastDialog();
            typeChar('a', CHAR_ALT);  // Apply: opens the inner dialog
        },
        [&] {
            EXPECT_NE(lastDialog(), outer);
            outerEnabledDuringInner = isWindowEnabled(outer);
            EXPECT_EQ(queryActiveWindow(), lastDialog());
            // Keys go to the inner dialog; Enter presses its default OK.
            key(KEY_ENTER);
        },
        [&] {
            // The inner dialog has ended, but lastDialog() still names it, so this step has to use
            // `outer`.
            EXPECT_TRUE(isWindowEnabled(outer));
            EXPECT_EQ(idOf(queryFocus()), ID_APPLY) << "focus returns to the control that had it";
            key(KEY_ESC);
        },
    });
    EXPECT_EQ(innerResult, ID_OK);
    EXPECT_FALSE(outerEnabledDuringInner);
    EXPECT_EQ(result, ID_CANCEL);
}

}  // namespace
}  // namespace vireo::test
