// Columns kept in step: selection mirroring, top-row alignment, keyboard
// focus moves, click selection, gestures, owner drawing and the focus
// hand-over.
#include <functional>

#include "tabula_fixture.h"

using namespace vireo;
using tabulatest::Notification;
using tabulatest::TabulaTest;

namespace {

// Drives a three-column list control (a few tests use one or two columns) and checks that its list
// boxes agree on selection and top row, and that the owner hears of a change through the control
// and not through the single columns. A test builds the control, fills it, acts on one column or
// on the control by message, key or mouse, then compares the columns with each other and with the
// notifications recorded in `received`. The fixture's `onControl` handler lets a test act or take
// snapshots while the owner is being notified. `control` has to be set before the helpers run,
// because they all read it. Several suites derive from this fixture to run tables of cases.
class ColumnsTest : public TabulaTest {
protected:
    Window control;

    // Row i becomes "t<i>!a<i>!p<i>", one part for each column, so row 4 reads t4, a4 and p4. The
    // queue is drained before the recorded notifications are cleared, so a test counts from zero
    // and hears nothing late from the filling.
    void fill(int rows) {
        for (int i = 0; i < rows; ++i) {
            std::string text = "t" + std::to_string(i) + "!a" + std::to_string(i) + "!p" + std::to_string(i);
            insert(control, text.c_str());
        }
        automation::processUntilIdle();
        received.clear(MSG_CONTROL);
    }
    // The expected notifications name the control in param2 and carry its id, 500. A notification
    // passed on with a column's own window or id would therefore not compare equal.
    std::vector<Notification> selects(int count) {
        return std::vector<Notification>(count, Notification{500, LISTN_SELECT, paramFromWindow(control)});
    }
    // Column numbers start at 1. Each column is compared with the expected rows separately, so a
    // failure names the column that fell behind.
    void expectSelected(std::vector<std::int16_t> rows) {
        for (std::uint16_t k = 1; k <= 3; ++k) {
            EXPECT_EQ(selected(column(control, k)), rows) << "column " << k;
        }
    }
    // Measures the text box of a single space in the list's own font and takes top minus bottom,
    // since y grows upward. It holds for rows as high as the font; the owner-drawn test works out
    // its position from the height the owner answers instead.
    std::int32_t rowHeight(Window list) {
        PresSpace ps = getPS(list);
        Point box[TXTBOX_COUNT];
        queryTextBox(ps, 1, " ", TXTBOX_COUNT, box);
        releasePS(ps);
        return box[TXTBOX_TOPLEFT].y - box[TXTBOX_BOTTOMLEFT].y;
    }
    // Desktop point in the middle of row `index` (from the top row) of a column.
    Point rowPoint(std::uint16_t number, std::int32_t index) {
        Window list = column(control, number);
        WindowPos p = pos(list);
        std::int32_t h = rowHeight(list);
        // y counts from the bottom of the list, so rows are subtracted from its height, and half a
        // row more reaches the middle. With a height of 150 and rows of 16, index 3 gives 150 - 2
        // - 48 - 8 = 92. The index counts from the top visible row and equals the row number only
        // while the list is not scrolled.
        Point point{10, p.cy - 2 - index * h - h / 2};
        mapWindowPoints(list, WINDOW_DESKTOP, &point, 1);
        return point;
    }
    // CHAR_CTRL holds Ctrl during the click and any other non-zero value holds Shift; with both
    // flags only Ctrl is held. The release repeats the same choice, otherwise the key would stay
    // down for the clicks that follow.
    void clickRow(std::uint16_t number, std::int32_t index, std::uint16_t modifiers = 0) {
        Point at = rowPoint(number, index);
        automation::movePointer(at.x, at.y);
        if (modifiers) automation::pressKey(modifiers & CHAR_CTRL ? KEY_CTRL : KEY_SHIFT);
        automation::click(1, at.x, at.y);
        if (modifiers) automation::releaseKey(modifiers & CHAR_CTRL ? KEY_CTRL : KEY_SHIFT);
    }
};

TEST_F(ColumnsTest, SingleSelectionFollowsTheSourceRowAndTop) {
    control = make3(STYLE_VISIBLE, 300, 200);
    fill(40);
    // Only column 3 is scrolled. Draining the queue lets the other columns align to row 10, and
    // the notifications from the scrolling are dropped so that the single expected notice belongs
    // to the selection.
    sendMessage(column(control, 3), LIST_SETTOPINDEX, lowParam(10), 0);
    automation::processUntilIdle();
    received.clear(MSG_CONTROL);
    sendMessage(column(control, 3), LIST_SELECTITEM, lowParam(12), 1);
    expectSelected({12});
    // Row 12 is selected while row 10 is on top. The top rows are read without draining the queue
    // again, so mirroring the selection must not have moved any column in between.
    for (std::uint16_t k = 1; k <= 3; ++k) EXPECT_EQ(sendMessage(column(control, k), LIST_QUERYTOPINDEX, 0, 0), 10u);
    EXPECT_RECORDED(selects(1), notices());
    EXPECT_EQ(sendMessage(control, TABULA_QUERYNOTIFYCOLUMN, 0, 0), 3u);
}

TEST_F(ColumnsTest, ClickingARowSelectsItInEveryColumnOnce) {
    control = make3(STYLE_VISIBLE, 300, 200);
    fill(10);
    clickRow(2, 3);
    expectSelected({3});
    // Only LISTN_SELECT is compared, so other notifications that a real click brings along do not
    // count.
    EXPECT_RECORDED(selects(1), received.notifications(LISTN_SELECT));
}

// An owner that runs a modal dialog while it hears of a click's selection:
// the dialog's loop goes on with the input of the click (its release, the
// pointer moving on with the button still down) while the notification is
// still being handled; afterwards every column selects alike.
TEST_F(ColumnsTest, AModalDialogInTheSelectionOfAClickLeavesTheColumnsInStep) {
    static const DialogItem items[] = {
        {DialogItemKind::PushButton, ID_CANCEL, "~Cancel", 4, 4, 40, 14, STYLE_VISIBLE | STYLE_TABSTOP}};
    static const DialogTemplate dialogs[] = {
        {952, 437, "Asked", 300, 40, 80, 40, STYLE_VISIBLE, FRAME_DLGBORDER | FRAME_TITLEBAR, items, 1}};
    // Static, so the template is registered once although the loop below runs twice, and the
    // tables it points to outlive the registration's use.
    static const ResourceRegistration registration(ResourceTable{dialogs, 1});
    for (std::uint32_t selection : {0u, LISTSTYLE_EXTENDEDSEL}) {
        SCOPED_TRACE(selection ? "extended selection" : "single selection");
        control = make3(STYLE_VISIBLE | selection, 300, 200);
        fill(10);
        bool asked = false;
        onControl = [&](std::uint16_t code, MParam) -> MResult {
            // Only the first report opens the dialog. Without the flag, a further selection report
            // arriving while the dialog runs would open a second one inside it.
            if (code == LISTN_SELECT && !asked) {
                asked = true;
                runDialog(WINDOW_DESKTOP, owner, defaultDialogProc, Module{}, 952, nullptr);
            }
            return 0;
        };
        // While the dialog waits: the pointer moves down over the column
        // with the button still held, then the button and Esc.
        int waits = 0;
        Point to = rowPoint(2, 6);
        // The first call moves the pointer to row 6 with the button still down and lets time pass,
        // which is the input that would drag the selection on. Later calls release the button if
        // it is still held and press Esc to end the dialog. From the tenth call on the hook
        // returns false, which bounds how long it keeps supplying input.
        automation::IdleHook previous = automation::setIdleHook([&] {
            if (++waits == 1) {
                automation::movePointer(to.x, to.y);
                automation::advanceClock(500);
                return true;
            }
            if (getKeyState(KEY_BUTTON1) < 0) automation::releaseButton(1);
            automation::key(KEY_ESC);
            return waits < 10;
        });
        Point at = rowPoint(2, 2);
        automation::movePointer(at.x, at.y);
        automation::pressButton(1);
        // The former hook goes back before the queue is drained, because the lambda refers to
        // `waits` and `to`, which exist only for this pass of the loop.
        automation::setIdleHook(previous);
        if (getKeyState(KEY_BUTTON1) < 0) automation::releaseButton(1);
        automation::processUntilIdle();
        EXPECT_TRUE(asked);
        std::vector<std::int16_t> first = selected(column(control, 1));
        // Column 1 is checked against the clicked row and then every column against column 1. A
        // wrong row and columns that disagree thus show up as different failures. Row 2 alone is
        // expected for both styles, so the move to row 6 must not have extended or moved the
        // selection.
        EXPECT_EQ(first, std::vector<std::int16_t>{2}) << "the click's row";
        expectSelected(first);
        // The mouse capture taken for the click must be gone, although the button's release was
        // handled inside the dialog's loop.
        EXPECT_EQ(queryCapture(), Window{});
        // The handler refers to `asked`, a local of this pass, so it is taken away before the
        // control is destroyed and the pass ends.
        onControl = nullptr;
        destroyWindow(control);
    }
}

TEST_F(ColumnsTest, MultipleSelectionMirrorsAddsAndRemovesWithOneNoticeEach) {
    control = make3(STYLE_VISIBLE | LISTSTYLE_MULTIPLESEL);
    fill(10);
    Window source = column(control, 2);
    sendMessage(source, LIST_SELECTITEM, lowParam(1), 1);
    sendMessage(source, LIST_SELECTITEM, lowParam(3), 1);
    sendMessage(source, LIST_SELECTITEM, lowParam(7), 1);
    expectSelected({1, 3, 7});
    sendMessage(source, LIST_SELECTITEM, lowParam(3), 0);
    expectSelected({1, 7});
    sendMessage(column(control, 1), LIST_SELECTITEM, lowParam(0), 1);
    expectSelected({0, 1, 7});
    // LIST_NONE with 0 clears the whole selection. Three rows go at once, yet it counts as one
    // change: three additions, one removal, one more addition and this clearing make the six
    // notices expected below.
    sendMessage(column(control, 3), LIST_SELECTITEM, lowParam(LIST_NONE), 0);
    expectSelected({});
    EXPECT_RECORDED(selects(6), notices());
}

TEST_F(ColumnsTest, ExtendedSelectionCtrlClickTogglesInAllColumns) {
    control = make3(STYLE_VISIBLE | LISTSTYLE_EXTENDEDSEL);
    fill(10);
    clickRow(2, 1);
    clickRow(2, 4, CHAR_CTRL);
    expectSelected({1, 4});
    // Row 1 was selected, so this Ctrl+click takes it out and leaves row 4. It still makes row 1
    // the anchor for the Shift+click that follows.
    clickRow(2, 1, CHAR_CTRL);
    expectSelected({4});
    // As in one list box, Shift extends from the row clicked last, row 1,
    // although that click was in another column.
    clickRow(3, 6, CHAR_SHIFT);
    expectSelected({1, 2, 3, 4, 5, 6});
    // The anchor stays at row 1 through Shift+clicks, whichever column they land in. Had the
    // previous click moved it to row 6, this one would give rows 6 to 8.
    clickRow(1, 8, CHAR_SHIFT);
    expectSelected({1, 2, 3, 4, 5, 6, 7, 8});
}

TEST_F(ColumnsTest, SingleColumnMultipleSelectionMirrorsNothingAndDoesNotLoop) {
    // With one column there is no other list to mirror to. The change must still be reported
    // exactly once, in the control's name.
    control = make(STYLE_VISIBLE | LISTSTYLE_MULTIPLESEL, info(1, "Only"));
    insert(control, "a");
    insert(control, "b");
    received.clear(MSG_CONTROL);
    sendMessage(column(control, 1), LIST_SELECTITEM, lowParam(1), 1);
    EXPECT_EQ(selected(column(control, 1)), (std::vector<std::int16_t>{1}));
    EXPECT_RECORDED((std::vector<Notification>{{500, LISTN_SELECT, paramFromWindow(control)}}), notices());
}

TEST_F(ColumnsTest, OwnerSelectingInsideItsHandlerHearsNothingMore) {
    control = make3();
    fill(10);
    onControl = [&](std::uint16_t code, MParam) -> MResult {
        // The owner replaces row 2 with row 5 from within the report. That nested change has to
        // reach all columns but produce no second notification, so one notice is expected and row
        // 5 is what remains.
        if (code == LISTN_SELECT) sendMessage(control, LIST_SELECTITEM, lowParam(5), 1);
        return 0;
    };
    // The user's selection in column 2.
    sendMessage(column(control, 2), LIST_SELECTITEM, lowParam(2), 1);
    EXPECT_RECORDED(selects(1), notices());
    expectSelected({5});
}

TEST_F(ColumnsTest, ProgramSelectionIsReportedLikeTheUsers) {
    control = make3(STYLE_VISIBLE | LISTSTYLE_MULTIPLESEL);
    fill(5);
    sendMessage(control, LIST_SELECTITEM, lowParam(2), 1);
    sendMessage(control, LIST_SELECTITEM, lowParam(4), 1);
    expectSelected({2, 4});
    EXPECT_RECORDED(selects(2), notices());
}

// A change the user makes in one column that both adds and removes rows is
// mirrored to the others: the owner hears once and finds every column alike.
struct UserChangeCase {
    const char* name;
    std::vector<std::int16_t> before;  // selected in every column beforehand (cursor on the last)
    std::int32_t key;                  // the key pressed in column 2
    std::uint16_t modifiers;           // with Shift or Ctrl (CHAR_ flags)
    std::vector<std::int16_t> expected;
};

class UserChange : public ColumnsTest, public ::testing::WithParamInterface<UserChangeCase> {};

TEST_P(UserChange, ReachesEveryColumnWithOneNotice) {
    const UserChangeCase& c = GetParam();
    control = make3(STYLE_VISIBLE | LISTSTYLE_EXTENDEDSEL, 300, 200);
    fill(12);
    Window source = column(control, 2);
    // The rows are selected one by one in column 2, so the cursor ends on the last row listed. The
    // keys start from there: `before` is an ordered list and not just a set.
    for (std::int16_t r : c.before) sendMessage(source, LIST_SELECTITEM, lowParam(r), 1);
    expectSelected(c.before);
    setFocus(source);
    automation::processUntilIdle();
    // Selecting the starting rows was itself reported, so those notifications are dropped before
    // the key is pressed.
    received.clear(MSG_CONTROL);
    std::vector<std::vector<std::int16_t>> atReport;
    onControl = [&](std::uint16_t code, MParam) -> MResult {
        if (code == LISTN_SELECT) {
            // Every column is read while the owner is still handling the report. Reading them only
            // afterwards would miss a report sent before the mirroring was complete.
            for (std::uint16_t k = 1; k <= 3; ++k) atReport.push_back(selected(column(control, k)));
        }
        return 0;
    };
    automation::key(c.key, c.modifiers);
    automation::processUntilIdle();
    onControl = nullptr;
    EXPECT_EQ(received.notifications(LISTN_SELECT).size(), 1u);
    for (const std::vector<std::int16_t>& columnSelection : atReport) EXPECT_EQ(columnSelection, c.expected);
    expectSelected(c.expected);
}

// The fill gives 12 rows, 0 to 11. From {2, 8} the cursor and anchor are on 8, so Shift+End
// selects 8 to 11 and drops row 2. From {0, 5, 11} Shift+Home runs from 11 up to 0 and selects
// everything. Down and Home without Shift keep only the row they arrive at.
INSTANTIATE_TEST_SUITE_P(
    Keys, UserChange,
    ::testing::Values(UserChangeCase{"DownLeavesOnlyTheNextRow", {1, 4, 6}, KEY_DOWN, 0, {7}},
                      UserChangeCase{"HomeLeavesOnlyTheFirstRow", {3, 5, 9}, KEY_HOME, 0, {0}},
                      UserChangeCase{"ShiftEndFromTheAnchorToTheEnd", {2, 8}, KEY_END, CHAR_SHIFT,
                                     {8, 9, 10, 11}},
                      UserChangeCase{"ShiftHomeFromTheAnchorToTheTop", {0, 5, 11}, KEY_HOME, CHAR_SHIFT,
                                     {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}}),
    [](const auto& param) { return std::string(param.param.name); });

// LIST_SELECTITEM sent to the control reaches every column. The owner hears
// one LISTN_SELECT from the control for a change, none without one, and
// finds every column changed when it hears it.
struct ProgramSelectCase {
    const char* name;
    std::uint32_t style;
    std::vector<std::int16_t> before;    // rows selected beforehand
    std::int16_t index;                  // the row asked for (or LIST_NONE)
    int select;                          // param2
    std::vector<std::int16_t> expected;  // selection of every column afterwards
    // Either 0 or 1 in these cases: a request that leaves the selection as it was must stay
    // silent.
    std::size_t notices;                 // LISTN_SELECT the owner hears
};

class ProgramSelect : public ColumnsTest, public ::testing::WithParamInterface<ProgramSelectCase> {};

TEST_P(ProgramSelect, OwnerHearsOnceAfterEveryColumnAgrees) {
    const ProgramSelectCase& c = GetParam();
    control = make3(STYLE_VISIBLE | c.style, 300, 200);
    fill(8);
    for (std::int16_t r : c.before) sendMessage(control, LIST_SELECTITEM, lowParam(r), 1);
    expectSelected(c.before);
    // The starting rows were selected through the control and reported as well, so they are
    // cleared from the count first.
    received.clear(MSG_CONTROL);

    std::vector<std::vector<std::int16_t>> atReport;
    onControl = [&](std::uint16_t code, MParam) -> MResult {
        if (code == LISTN_SELECT) {
            for (std::uint16_t k = 1; k <= 3; ++k) atReport.push_back(selected(column(control, k)));
        }
        return 0;
    };
    sendMessage(control, LIST_SELECTITEM, lowParam(c.index), static_cast<MParam>(c.select));
    onControl = nullptr;

    EXPECT_RECORDED(selects(static_cast<int>(c.notices)), notices());
    // Three selections are stored per report, in column order, so k % 3 + 1 recovers the column:
    // entry 4 is column 2 of the second report. For the cases without a notice the list is empty
    // and only the final check below applies.
    for (std::size_t k = 0; k < atReport.size(); ++k) {
        EXPECT_EQ(atReport[k], c.expected) << "column " << k % 3 + 1 << " when the owner heard of it";
    }
    expectSelected(c.expected);
}

// The control has 8 rows, 0 to 7, so row 40 does not exist and must change nothing. In the
// single-selection cases, row 5 replaces row 2 with one notice, while asking for row 2 again gives
// none.
INSTANTIATE_TEST_SUITE_P(
    Changes, ProgramSelect,
    ::testing::Values(
        ProgramSelectCase{"SingleMovesTheRow", 0, {2}, 5, 1, {5}, 1},
        ProgramSelectCase{"SingleSameRowAgainIsNoChange", 0, {2}, 2, 1, {2}, 0},
        ProgramSelectCase{"MultipleAddsARow", LISTSTYLE_MULTIPLESEL, {1, 4}, 6, 1, {1, 4, 6}, 1},
        ProgramSelectCase{"MultipleRemovesARow", LISTSTYLE_MULTIPLESEL, {1, 4}, 4, 0, {1}, 1},
        ProgramSelectCase{"MultipleRemovingAnUnselectedRowIsNoChange", LISTSTYLE_MULTIPLESEL, {1}, 3, 0, {1}, 0},
        ProgramSelectCase{"ExtendedClearsAll", LISTSTYLE_EXTENDEDSEL, {0, 3, 7}, LIST_NONE, 0, {}, 1},
        ProgramSelectCase{"ClearingNothingIsNoChange", LISTSTYLE_MULTIPLESEL, {}, LIST_NONE, 0, {}, 0},
        ProgramSelectCase{"RowBeyondTheEndChangesNothing", LISTSTYLE_MULTIPLESEL, {3}, 40, 1, {3}, 0}),
    [](const auto& param) { return std::string(param.param.name); });

// What the owner selects while it handles the report stays unreported, and
// reaches every column.
struct SelectInHandlerCase {
    const char* name;
    std::int16_t index;    // the row the owner selects (or LIST_NONE)
    int select;            // param2 of its LIST_SELECTITEM
    std::vector<std::int16_t> expected;
};

class SelectInHandler : public ColumnsTest, public ::testing::WithParamInterface<SelectInHandlerCase> {};

TEST_P(SelectInHandler, StaysSilent) {
    const SelectInHandlerCase& c = GetParam();
    control = make3(STYLE_VISIBLE | LISTSTYLE_MULTIPLESEL);
    fill(10);
    onControl = [&](std::uint16_t code, MParam) -> MResult {
        // Reports other than LISTN_SELECT are ignored, so the owner selects only in answer to a
        // selection. Its own LIST_SELECTITEM must not bring the handler back in.
        if (code != LISTN_SELECT) return 0;
        sendMessage(control, LIST_SELECTITEM, lowParam(c.index), static_cast<MParam>(c.select));
        return 0;
    };
    sendMessage(control, LIST_SELECTITEM, lowParam(2), 1);
    onControl = nullptr;
    EXPECT_RECORDED(selects(1), notices());
    expectSelected(c.expected);
    // The next change is heard again.
    sendMessage(control, LIST_SELECTITEM, lowParam(9), 1);
    // The notices are not cleared in between, so 2 means the earlier one plus one for row 9. This
    // shows that the silence ends with the handler and is not left switched on.
    EXPECT_RECORDED(selects(2), notices());
}

INSTANTIATE_TEST_SUITE_P(
    Owners, SelectInHandler,
    ::testing::Values(SelectInHandlerCase{"SelectingAnother", 5, 1, {2, 5}},
                      SelectInHandlerCase{"Clearing", LIST_NONE, 0, {}},
                      SelectInHandlerCase{"TakingItBack", 2, 0, {}}),
    [](const auto& param) { return std::string(param.param.name); });

// Counts the messages the column list boxes receive, beneath the control's
// own subclass.
class ColumnTraffic {
public:
    // The window procedure receives no pointer to this object, so `self` carries it and only one
    // instance may live at a time. The former procedure of each list is kept, to pass messages on
    // and to be put back.
    explicit ColumnTraffic(Window control) {
        self = this;
        for (std::uint16_t k = 1; k <= 3; ++k) {
            Window list = TabulaTest::column(control, k);
            previous.push_back({list, subclassWindow(list, count)});
        }
    }
    // The former procedures go back before `self` is cleared, because `count` dereferences `self`
    // on each message it gets.
    ~ColumnTraffic() {
        for (auto [list, proc] : previous) subclassWindow(list, proc);
        self = nullptr;
    }
    std::size_t messages = 0;

private:
    // Counts first and then hands the message to the former procedure of that same list. Messages
    // that the columns are sent while another is being handled pass through here too, so mirroring
    // traffic is included.
    static MResult count(Window window, Message message, MParam param1, MParam param2) {
        ++self->messages;
        for (auto [list, proc] : self->previous)
            if (list == window) return proc(window, message, param1, param2);
        return 0;
    }
    static inline ColumnTraffic* self = nullptr;
    std::vector<std::pair<Window, WindowProc>> previous;
};

// Selecting one more row costs the same whatever is selected already: the
// columns are not walked for the rows they have.
TEST_F(ColumnsTest, OneMoreSelectedRowCostsTheSameWhateverIsSelected) {
    control = make3(STYLE_VISIBLE | LISTSTYLE_MULTIPLESEL, 300, 200);
    fill(60);
    // Clears the selection, selects rows 0 to n-1, and only then attaches the counter, so only the
    // messages caused by selecting row 59 are counted. Clearing first also removes row 59 left
    // from an earlier call.
    auto messagesForOneMore = [&](int selectedBefore) {
        sendMessage(control, LIST_SELECTITEM, lowParam(LIST_NONE), 0);
        for (int r = 0; r < selectedBefore; ++r) sendMessage(control, LIST_SELECTITEM, lowParam(r), 1);
        ColumnTraffic traffic(control);
        sendMessage(control, LIST_SELECTITEM, lowParam(59), 1);
        return traffic.messages;
    };
    std::size_t few = messagesForOneMore(2);
    std::size_t many = messagesForOneMore(50);
    // Without this check a counter that sees nothing would pass, since 0 equals 0.
    EXPECT_GT(few, 0u);
    EXPECT_EQ(few, many);
    // What the second call leaves: rows 0 to 49 selected beforehand and then row 59.
    expectSelected([] {
        std::vector<std::int16_t> rows;
        for (std::int16_t r = 0; r < 50; ++r) rows.push_back(r);
        rows.push_back(59);
        return rows;
    }());
}

struct ClickSelectCase {
    const char* name;
    std::uint16_t modifiers;
    std::int32_t clickRow;
    std::vector<std::int16_t> expected;
};

class ClickSelect : public ColumnsTest, public ::testing::WithParamInterface<ClickSelectCase> {};

TEST_P(ClickSelect, PlainClickClearsTheOthersFirst) {
    const ClickSelectCase& c = GetParam();
    control = make3(STYLE_VISIBLE | TABULAS_CLICKSELECT, 300, 300);
    fill(6);
    // Rows 0 and 4 are selected together before each click, so the cases can tell clearing from
    // adding: Ctrl on row 2 ends with {0, 2, 4}, a plain click with {2}.
    sendMessage(control, LIST_SELECTITEM, lowParam(0), 1);
    sendMessage(control, LIST_SELECTITEM, lowParam(4), 1);
    clickRow(2, c.clickRow, c.modifiers);
    expectSelected(c.expected);
}

// There are six rows, 0 to 5, so row 9 is a point in the empty part of the list. A plain click
// there still clears the others and selects nothing.
INSTANTIATE_TEST_SUITE_P(
    Clicks, ClickSelect,
    ::testing::Values(ClickSelectCase{"Plain", 0, 2, {2}}, ClickSelectCase{"PlainOnSelected", 0, 4, {4}},
                      ClickSelectCase{"Ctrl", CHAR_CTRL, 2, {0, 2, 4}},
                      ClickSelectCase{"BelowTheLastRow", 0, 9, {}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ColumnsTest, ClickSelectOwnerDrawnAsksTheOwnerForTheRowHeight) {
    // Set before the control is made, so the owner answers 20 from the first question about the
    // row height onwards.
    measureAnswer = 20;
    control = make3(STYLE_VISIBLE | TABULAS_CLICKSELECT | LISTSTYLE_OWNERDRAW, 300, 300);
    fill(6);
    // Earlier questions are dropped so that the checks below see only those asked from here on.
    // The click aims 2 * 20 + 10 pixels below the top of the rows, the middle of row 2; with a
    // different row height it would be taken for another row.
    received.clear(MSG_MEASUREITEM);
    Window list = column(control, 2);
    // Row 2 with 20-pixel rows.
    Point at{10, pos(list).cy - 2 - 2 * 20 - 10};
    mapWindowPoints(list, WINDOW_DESKTOP, &at, 1);
    automation::click(1, at.x, at.y);
    EXPECT_FALSE(params1(MSG_MEASUREITEM).empty());
    // The owner must be asked under the control's id, 500, since the columns' own ids mean nothing
    // to it.
    for (MParam p : params1(MSG_MEASUREITEM)) EXPECT_EQ(loUShort(p), 500);
    expectSelected({2});
}

TEST_F(ColumnsTest, LocateWithoutRowHeightDoesNotDivide) {
    control = make3(STYLE_VISIBLE | LISTSTYLE_OWNERDRAW);
    // Changed after the control exists but before rows are added. With the owner answering 0 and
    // the font set below giving no height either, there is no usable row height left, and the call
    // must still return a row no smaller than the top row, 4.
    measureAnswer = 0;
    fill(30);
    sendMessage(control, LIST_SETTOPINDEX, lowParam(4), 0);
    // The owner says 0 and a font of no size measures nothing.
    sendMessage(control, TABULA_SETLISTFONT, paramFromPtr("0.Helv"), 0);
    std::int32_t located = TabulaLocateListboxItem(column(control, 1), 5);
    EXPECT_GE(located, 4);
}

// A routed message reaches the columns one after another. What a column
// reports on the way is told to the owner once, after every column has the
// change: an owner that acts on the report finds the columns alike, and
// what it does reaches all of them alike.
struct ReportCase {
    const char* name;
    std::uint32_t style;
    int rows;                     // rows before, all shown to the end
    std::uint16_t reportCode;     // the report the owner acts on
    Message message;              // the routed message
    std::int32_t param;           // its row or top index
    // Acts through the control it is given, so its changes are routed to all the columns.
    std::function<void(Window)> react;  // the owner's reaction to the first such report
    int rowsAfter;                // rows in every column afterwards
    std::vector<std::int16_t> selectedAfter;  // selection of every column afterwards
    std::size_t reports;          // how many such reports the owner hears
};

class OwnerActingOnReports : public ColumnsTest, public ::testing::WithParamInterface<ReportCase> {
protected:
    // A column's rows (without the letter that tells the columns apart),
    // top row and selection.
    struct Snapshot {
        std::vector<std::string> rows;
        std::int32_t top;
        std::vector<std::int16_t> selection;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot snapshot(std::uint16_t k) {
        Window list = column(control, k);
        Snapshot s{{}, loShort(sendMessage(list, LIST_QUERYTOPINDEX, 0, 0)), selected(list)};
        std::int16_t count = loShort(sendMessage(list, LIST_QUERYITEMCOUNT, 0, 0));
        // Dropping the first letter turns t5, a5 and p5 into the same "5", so whole columns can be
        // compared. Every row text needs at least one character, because substr(1) throws on an
        // empty string. After the refill with single letters the texts become empty and only the
        // number of rows still tells.
        for (std::int16_t i = 0; i < count; ++i) s.rows.push_back(itemText(list, i).substr(1));
        return s;
    }
};

TEST_P(OwnerActingOnReports, FindsEveryColumnChanged) {
    const ReportCase& c = GetParam();
    control = make3(STYLE_VISIBLE | c.style, 300, 120);
    fill(c.rows);
    // Scrolls towards the end, so that removing rows or moving the top forces the columns to
    // scroll and gives the owner a LISTN_SCROLL to act on.
    sendMessage(control, LIST_SETTOPINDEX, lowParam(c.rows - 1), 0);
    automation::processUntilIdle();
    received.clear(MSG_CONTROL);

    std::vector<std::vector<Snapshot>> atReport;
    onControl = [&](std::uint16_t code, MParam) -> MResult {
        if (code != c.reportCode) return 0;
        // The snapshots are taken before the owner reacts, so they show what the routed message
        // alone has done. The owner reacts to the first report only, which keeps its own changes
        // from setting off further reactions.
        atReport.push_back({snapshot(1), snapshot(2), snapshot(3)});
        if (atReport.size() == 1) c.react(control);
        return 0;
    };
    sendMessage(control, c.message, lowParam(c.param), c.message == LIST_SELECTITEM ? 1 : 0);
    // Read before the queue is drained: the expected reports must arrive while the message is
    // being sent. Later ones are still stored, and their columns must agree too, but they do not
    // enter this count.
    const std::size_t heardDuringTheMessage = atReport.size();
    automation::processUntilIdle();
    onControl = nullptr;

    EXPECT_EQ(heardDuringTheMessage, c.reports);
    ASSERT_FALSE(atReport.empty());
    for (const std::vector<Snapshot>& columns : atReport) {
        EXPECT_TRUE(columns[0] == columns[1] && columns[1] == columns[2])
            << "rows " << columns[0].rows.size() << " " << columns[1].rows.size() << " " << columns[2].rows.size()
            << ", tops " << columns[0].top << " " << columns[1].top << " " << columns[2].top;
    }
    const Snapshot first = snapshot(1);
    EXPECT_EQ(first.rows.size(), static_cast<std::size_t>(c.rowsAfter));
    EXPECT_EQ(first.selection, c.selectedAfter);
    for (std::uint16_t k = 2; k <= 3; ++k) EXPECT_TRUE(snapshot(k) == first) << "column " << k << " differs";
}

void deleteRow(Window control, std::int32_t index) {
    sendMessage(control, LIST_DELETEITEM, lowParam(index), 0);
}

// Deleting row 0 of 20 leaves rows 0 to 18, so the owner's row 18 is the last one and 18 rows
// remain. Emptying and refilling ends with the owner's two rows. Moving the top scrolls three
// columns but is reported once, and taking the selection back inside the report adds no second
// one.
INSTANTIATE_TEST_SUITE_P(
    RoutedMessages, OwnerActingOnReports,
    ::testing::Values(
        ReportCase{"DeletingTheFirstRowTheOwnerDeletesTheLast", 0, 20, LISTN_SCROLL, LIST_DELETEITEM, 0,
                   [](Window control) { deleteRow(control, 18); }, 18, {}, 1},
        ReportCase{"EmptyingTheOwnerRefills", 0, 20, LISTN_SCROLL, LIST_DELETEALL, 0,
                   [](Window control) {
                       TabulaTest::insert(control, "a!b!c");
                       TabulaTest::insert(control, "d!e!f");
                   },
                   2, {}, 1},
        ReportCase{"MovingTheTopTheOwnerHearsOnce", 0, 20, LISTN_SCROLL, LIST_SETTOPINDEX, 0, [](Window) {}, 20, {},
                   1},
        ReportCase{"SelectingTheOwnerTakesItBack", LISTSTYLE_MULTIPLESEL, 20, LISTN_SELECT, LIST_SELECTITEM, 17,
                   [](Window control) { sendMessage(control, LIST_SELECTITEM, lowParam(17), 0); }, 20, {}, 1}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ColumnsTest, ScrollingOneColumnAlignsTheOthersAfterwards) {
    control = make3(STYLE_VISIBLE, 300, 150);
    fill(60);
    sendMessage(column(control, 2), LIST_SETTOPINDEX, lowParam(9), 0);
    // Posted: done once the current message is handled.
    automation::processUntilIdle();
    for (std::uint16_t k = 1; k <= 3; ++k) EXPECT_EQ(sendMessage(column(control, k), LIST_QUERYTOPINDEX, 0, 0), 9u);
    const std::vector<Notification> scrolls = received.notifications(LISTN_SCROLL);
    EXPECT_FALSE(scrolls.empty());
    // A scroll begun in column 2 is reported in the control's name. The number of reports is left
    // open here; there only has to be at least one.
    EXPECT_EQ(scrolls.front().param2, paramFromWindow(control));
}

TEST_F(ColumnsTest, WheelOverAColumnScrollsAllColumns) {
    control = make3(STYLE_VISIBLE, 300, 150);
    fill(60);
    Point at = rowPoint(3, 1);
    automation::movePointer(at.x, at.y);
    automation::wheel(-2);
    // How many rows a wheel step moves is left open. Column 3, under the pointer, must have moved,
    // and the other two are compared with it.
    std::int16_t top = loShort(sendMessage(column(control, 3), LIST_QUERYTOPINDEX, 0, 0));
    EXPECT_GT(top, 0);
    for (std::uint16_t k = 1; k <= 2; ++k) EXPECT_EQ(loShort(sendMessage(column(control, k), LIST_QUERYTOPINDEX, 0, 0)), top);
}

TEST_F(ColumnsTest, AltArrowsMoveTheFocusAndStopAtTheEdges) {
    control = make3();
    fill(3);
    setFocus(column(control, 1));
    // Column 1 is the first, so the focus stays there and does not wrap round to column 3. The
    // second Alt+Right on column 3 checks the same at the other edge.
    automation::key(KEY_LEFT, CHAR_ALT);
    EXPECT_EQ(queryFocus(), column(control, 1));
    automation::key(KEY_RIGHT, CHAR_ALT);
    EXPECT_EQ(queryFocus(), column(control, 2));
    automation::key(KEY_RIGHT, CHAR_ALT);
    EXPECT_EQ(queryFocus(), column(control, 3));
    automation::key(KEY_RIGHT, CHAR_ALT);
    EXPECT_EQ(queryFocus(), column(control, 3));
    automation::key(KEY_LEFT, CHAR_ALT);
    EXPECT_EQ(queryFocus(), column(control, 2));
}

// A spy on the control window: records the gestures handed to it.
std::vector<std::pair<Message, MParam>> gGestures;
// The spy is a plain window procedure without a context, so the procedure it replaces is kept
// here. It has to be set before messages reach the spy, which passes every one of them on.
WindowProc gControlProc = nullptr;
MResult gestureSpy(Window window, Message message, MParam param1, MParam param2) {
    // Selects gestures by message number, so it also takes whatever lies between the two ends; the
    // test below relies on MSG_CONTEXTMENU being among them.
    if (message >= MSG_BEGINDRAG && message <= MSG_ENDSELECT) gGestures.emplace_back(message, param1);
    return gControlProc(window, message, param1, param2);
}

TEST_F(ColumnsTest, GesturesReachTheControlInTheColumnsCoordinates) {
    control = make3(STYLE_VISIBLE, 300, 200);
    fill(5);
    gGestures.clear();
    gControlProc = subclassWindow(control, gestureSpy);
    Point from = rowPoint(2, 1);
    automation::drag(2, from, Point{from.x + 40, from.y - 30});
    ASSERT_FALSE(gGestures.empty());
    EXPECT_EQ(gGestures.front().first, MSG_BEGINDRAG);
    // The expected position is the press point in column 2's own coordinates. The tolerance of 8
    // allows the reported start of the drag to lie a little away from the press.
    Point inColumn = from;
    mapWindowPoints(WINDOW_DESKTOP, column(control, 2), &inColumn, 1);
    EXPECT_NEAR(loShort(gGestures.front().second), inColumn.x, 8);
    EXPECT_NEAR(hiShort(gGestures.front().second), inColumn.y, 8);
    gGestures.clear();
    automation::click(2, from.x, from.y);
    // The list was cleared after the drag, so these entries come from the click alone. Other
    // gestures may come first; only the last has to be the context menu.
    ASSERT_FALSE(gGestures.empty());
    EXPECT_EQ(gGestures.back().first, MSG_CONTEXTMENU);
}

TEST_F(ColumnsTest, OwnerDrawingComesWithTheColumnNumber) {
    static const std::int32_t w[] = {1, 1};
    control = make(STYLE_VISIBLE | LISTSTYLE_OWNERDRAW, info(2, "a!b", w));
    measureAnswer = 18;
    insert(control, "x!y");
    // Drops what was drawn while the row was inserted, so the column numbers come from the repaint
    // requested next.
    received.clear(MSG_DRAWITEM);
    invalidateRect(control, nullptr, true);
    automation::processUntilIdle();
    bool one = false, two = false;
    for (MParam p : params1(MSG_DRAWITEM)) {
        EXPECT_EQ(loUShort(p), 500);
        // The low half of param1 is the control's id and the high half the column number. Both
        // columns must appear, since one number for everything would leave the owner unable to
        // tell which part to draw.
        one = one || hiUShort(p) == 1;
        two = two || hiUShort(p) == 2;
    }
    EXPECT_TRUE(one && two);
    for (MParam p : params1(MSG_MEASUREITEM)) EXPECT_EQ(loUShort(p), 500);
}

TEST_F(ColumnsTest, FocusOnTheControlGoesToTheLastFocusedColumn) {
    control = make3(STYLE_VISIBLE | STYLE_TABSTOP);
    fill(3);
    setFocus(control);
    // The control passes the focus on only once the queue is drained. No column has had it yet, so
    // column 1 gets it.
    automation::processUntilIdle();
    EXPECT_EQ(queryFocus(), column(control, 1));
    setFocus(column(control, 3));
    // Moves the focus out of the control altogether, so the return to column 3 comes from what the
    // control remembers.
    setFocus(owner);
    setFocus(control);
    automation::processUntilIdle();
    EXPECT_EQ(queryFocus(), column(control, 3));
    // Focus that went elsewhere meanwhile stays there.
    setFocus(control);
    // The focus leaves again before the queue is drained, while the hand-over is still pending.
    // When its turn comes it must leave the focus with the owner and not pull it back to a column.
    setFocus(owner);
    automation::processUntilIdle();
    EXPECT_EQ(queryFocus(), owner);
}

}  // namespace
