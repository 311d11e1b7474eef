// The course of a drag: when it starts, the pointer shapes on the way, the
// auto-scroll zones and their timer, cancelling, and the context menu.
#include "ferry_fixture.h"

using namespace vireo;
using namespace ferrytest;

namespace {

// Fixture for drags from the left list. It adds only the long right list that the auto-scroll
// tests need; each test sets the owners' answers itself, and an answer can be changed in the
// middle of a drag.
class DragTest : public FerryTest {
protected:
    // Forty items on the right, scrolled so that it can move both ways.
    void fillForScrolling() {
        // Two short rows on the left are enough to start a drag from.
        fill(left, {"a", "b"});
        std::vector<std::string> many;
        for (int i = 0; i < 40; ++i) many.push_back("item " + std::to_string(i));
        fill(right, many);
        // A top index of 3 leaves three rows hidden above, so scrolling up can be counted: 3, 2,
        // 1, 0.
        sendMessage(right, LIST_SETTOPINDEX, lowParam(3), 0);
        automation::processUntilIdle();
        answers[kRightId] = accept(FERRYMODE_MOVE);
    }
};

// A refused start must leave no trace but one tone: no capture, no dragging flag, and the
// selection as it was.
TEST_F(DragTest, ADragCannotStartOnAnEmptyListOrBelowTheLastItem) {
    struct Case {
        const char* name;
        std::vector<std::string> texts;
        int row;
    } cases[] = {
        {"empty list", {}, 0},
        {"below the last item", {"a", "b"}, 2},
        {"far below the last item", {"a", "b"}, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sendMessage(left, LIST_DELETEALL, 0, 0);
        fill(left, c.texts);
        // Row 0 is selected beforehand and the drag is tried on row 2 or 9, so a selection moved
        // or cleared by the refused start would show.
        if (!c.texts.empty()) sendMessage(left, LIST_SELECTITEM, lowParam(0), 1);
        std::vector<std::int16_t> selectionBefore = selected(left);
        // The tones of earlier cases are still in the list, so each case checks for one more than
        // before rather than for exactly one.
        std::size_t before = newBeeps().size();
        startDrag(rowMiddle(left, c.row));
        EXPECT_EQ(selected(left), selectionBefore);
        EXPECT_EQ(queryCapture(), Window{});
        EXPECT_EQ(stateOf(left)->dragging, 0u);
        Beeps tones = newBeeps();
        ASSERT_EQ(tones.size(), before + 1);
        EXPECT_EQ(tones.back(), kRefusedTone);
        release();
    }
    EXPECT_RECORDED(std::vector<Notification>{}, outcome());
}

TEST_F(DragTest, BeginningADragSelectsTheItemAloneAndCapturesTheMouse) {
    Window multi = makeList(103, 540, 100, LISTSTYLE_MULTIPLESEL, 150, 240);
    ASSERT_TRUE(FerryInitialize(multi, Module{}));
    fill(multi, {"a", "b", "c", "d"});
    // Rows 0 and 3 are selected and row 2 is not. The expected {2} therefore needs both old rows
    // dropped and the dragged one added.
    sendMessage(multi, LIST_SELECTITEM, lowParam(0), 1);
    sendMessage(multi, LIST_SELECTITEM, lowParam(3), 1);
    startDrag(rowMiddle(multi, 2));
    EXPECT_EQ(selected(multi), std::vector<std::int16_t>{2});
    EXPECT_EQ(queryCapture(), multi);
    EXPECT_NE(stateOf(multi)->dragging, 0u);
    // The pointer is placed at once: over its own list, whose owner
    // refuses, nothing can be dropped.
    EXPECT_EQ(stateOf(multi)->location, FERRYLOC_NONE);
    release();
    EXPECT_EQ(queryCapture(), Window{});
    EXPECT_EQ(stateOf(multi)->dragging, 0u);
}

TEST_F(DragTest, ThePointerFollowsTheLocationAndTheOwnersMode) {
    fill(left, {"a", "b"});
    fill(right, {"x"});
    struct Case {
        const char* name;
        MResult answer;
        const char* pointer;
    } cases[] = {
        {"move", accept(FERRYMODE_MOVE), "resource:9000"},
        {"copy", accept(FERRYMODE_COPY), "resource:9001"},
        {"refused", kRefuse, "resource:9002"},
        {"remove", accept(FERRYMODE_REMOVE), "resource:9005"},
    };
    // One drag runs through all four cases; only the owner's answer changes between them.
    startDrag(rowMiddle(left, 0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answers[kRightId] = c.answer;
        moveTo(rowMiddle(right, 0));
        EXPECT_EQ(automation::pointerName(), c.pointer);
        // Row 1 lies below the right list's only item, so the shape must hold for the empty part
        // of a list too.
        moveTo(rowMiddle(right, 1));  // the answer is asked anew on every movement
        EXPECT_EQ(automation::pointerName(), c.pointer);
    }
    answers[kRightId] = accept(FERRYMODE_MOVE);
    // Scroll zones count for the list that accepted last, so the pointer passes over the accepting
    // right list before it enters them.
    moveTo(rowMiddle(right, 0));
    Rect r = desktopRect(right);
    // Desktop y grows upwards: top + 5 is above the list and bottom - 5 is below it.
    moveTo(Point{r.left + 20, r.top + 5});
    EXPECT_EQ(automation::pointerName(), "resource:9003");
    moveTo(Point{r.left + 20, r.bottom - 5});
    EXPECT_EQ(automation::pointerName(), "resource:9004");
    release();
}

// A zone is the strip outside the list that is nearer than one menu line. With a line of 20 units,
// top + 1 to top + 19 scroll and top + 20 does not. Sideways it spans the list's width, with both
// the left and the right edge counted in.
TEST_F(DragTest, ScrollZonesLieWithinAMenuLineAboveAndBelowTheTarget) {
    fillForScrolling();
    std::int32_t h = querySysValue(SYS_CYMENU);
    startDrag(rowMiddle(left, 0));
    moveTo(rowMiddle(right, 0));
    // Without this target the positions below would be measured against the source's zones
    // instead.
    ASSERT_EQ(stateOf(left)->target, right);
    Rect r = desktopRect(right);
    std::int32_t x = r.left + 30;
    struct Case {
        const char* name;
        Point at;
        std::int16_t location;
    } cases[] = {
        {"1 above", {x, r.top + 1}, FERRYLOC_SCROLLUP},
        {"h - 1 above", {x, r.top + h - 1}, FERRYLOC_SCROLLUP},
        {"h above", {x, r.top + h}, FERRYLOC_NONE},
        {"1 below", {x, r.bottom - 1}, FERRYLOC_SCROLLDOWN},
        {"h - 1 below", {x, r.bottom - h + 1}, FERRYLOC_SCROLLDOWN},
        {"h below", {x, r.bottom - h}, FERRYLOC_NONE},
        {"above, on the left edge", {r.left, r.top + 5}, FERRYLOC_SCROLLUP},
        {"above, on the right edge", {r.right, r.top + 5}, FERRYLOC_SCROLLUP},
        {"above, left of the left edge", {r.left - 1, r.top + 5}, FERRYLOC_NONE},
        {"below, right of the right edge", {r.right + 1, r.bottom - 5}, FERRYLOC_NONE},
        {"beside, at mid height", {r.left - 10, (r.top + r.bottom) / 2}, FERRYLOC_NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        moveTo(c.at);
        EXPECT_EQ(stateOf(left)->location, c.location);
        // Leaving the zones clears the location but not the target, so the pointer can come back
        // into a zone without crossing the list again.
        EXPECT_EQ(stateOf(left)->target, right);
    }
    release();
    // The last case ended at FERRYLOC_NONE, so the release drops nothing and the left list keeps
    // both rows.
    EXPECT_EQ(items(left), (std::vector<std::string>{"a", "b"}));
}

TEST_F(DragTest, ZonesBelongToTheLastAcceptingListEvenOverARefusingOne) {
    fillForScrolling();
    Window third = makeList(103, 540, 100, 0, 150, 240);
    fill(third, {"p"});
    answers[103] = kRefuse;
    startDrag(rowMiddle(left, 0));
    // Before any list accepts, the source's own zones count.
    Rect own = desktopRect(left);
    moveTo(Point{own.left + 20, own.top + 3});
    EXPECT_EQ(stateOf(left)->location, FERRYLOC_SCROLLUP);
    moveTo(rowMiddle(right, 0));
    // The refusing list gives no place to drop, yet it does not take the target away from the
    // right list.
    moveTo(rowMiddle(third, 0));
    EXPECT_EQ(stateOf(left)->location, FERRYLOC_NONE);
    EXPECT_EQ(stateOf(left)->target, right);
    Rect r = desktopRect(right);
    moveTo(Point{r.left + 20, r.bottom - 3});
    EXPECT_EQ(stateOf(left)->location, FERRYLOC_SCROLLDOWN);
    // The same point scrolled up at the start of the drag. Now that the right list has accepted,
    // the source's own zones no longer count.
    moveTo(Point{own.left + 20, own.top + 3});
    EXPECT_EQ(stateOf(left)->location, FERRYLOC_NONE);
    release();
}

TEST_F(DragTest, AutoScrollMovesOneRowPerScrollRateUntilTheListStops) {
    fillForScrolling();
    std::uint32_t rate = static_cast<std::uint32_t>(querySysValue(SYS_SCROLLRATE));
    startDrag(rowMiddle(left, 0));
    moveTo(rowMiddle(right, 0));
    Rect r = desktopRect(right);
    moveTo(Point{r.left + 20, r.top + 4});
    // The pointer stands still; the timer goes on scrolling.
    for (std::int16_t expected : {2, 1, 0, 0}) {
        // From top index 3, three ticks reach 0 and the fourth finds nothing left to scroll.
        automation::advanceClock(rate);
        EXPECT_EQ(topIndex(right), expected);
    }
    // Half a period passes in the upper zone and half in the lower one. Together they make one
    // tick, which goes down from 0 to 1, so changing zones must not start the period again.
    automation::advanceClock(rate / 2);
    moveTo(Point{r.left + 20, r.bottom - 4});
    automation::advanceClock(rate / 2);
    EXPECT_EQ(topIndex(right), 1);
    std::int16_t last = topIndex(right);
    // Sixty ticks are more than the list's forty rows, so the end is reached whatever number of
    // rows is visible.
    for (int tick = 0; tick < 60; ++tick) automation::advanceClock(rate);
    EXPECT_GT(topIndex(right), last);
    std::int16_t bottom = topIndex(right);
    automation::advanceClock(rate);
    EXPECT_EQ(topIndex(right), bottom);  // the list stops moving by itself
    // Out of the zones, nothing scrolls.
    moveTo(rowMiddle(right, 0));
    sendMessage(right, LIST_SETTOPINDEX, lowParam(5), 0);
    automation::advanceClock(rate * 3);
    EXPECT_EQ(topIndex(right), 5);
    release();
    // After the drop the timer is gone.
    moveTo(Point{r.left + 20, r.top + 4});
    // A timer still running would have taken the top index from 5 to 2 in these three periods.
    automation::advanceClock(rate * 3);
    EXPECT_EQ(topIndex(right), 5);
}

TEST_F(DragTest, ASecondBeginDragCancelsTheDragWithoutAChange) {
    fill(left, {"a", "b"});
    fill(right, {"x"});
    answers[kRightId] = accept(FERRYMODE_MOVE);
    startDrag(rowMiddle(left, 1));
    moveTo(rowMiddle(right, 0));
    Point inLeft{5, 5};
    // The message goes straight to the source, which holds the capture, with a point relative to
    // that window.
    EXPECT_EQ(sendMessage(left, MSG_BEGINDRAG, makeParam(inLeft.x, inLeft.y), 0), MResult{0});
    EXPECT_EQ(queryCapture(), Window{});
    EXPECT_EQ(stateOf(left)->dragging, 0u);
    // Row 1 was selected when the drag began, and cancelling does not undo that.
    EXPECT_EQ(selected(left), std::vector<std::int16_t>{1});
    // The pointer is still over the accepting right list, so a drag that was still alive would
    // move "b" there now.
    release();
    EXPECT_EQ(items(left), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(items(right), std::vector<std::string>{"x"});
    EXPECT_RECORDED(std::vector<Notification>{}, outcome());
}

TEST_F(DragTest, WithoutADragTheMessagesGoOnToTheList) {
    fill(left, {"a", "b"});
    EXPECT_EQ(sendMessage(left, MSG_ENDDRAG, makeParam(5, 5), 0), MResult{0});
    // A button-1 click still selects: the list's own handling is untouched.
    automation::click(1, rowMiddle(left, 1).x, rowMiddle(left, 1).y);
    EXPECT_EQ(selected(left), std::vector<std::int16_t>{1});
    EXPECT_EQ(items(left), (std::vector<std::string>{"a", "b"}));
}

TEST_F(DragTest, ContextMenuNamesTheItemUnderThePointerAndReturnsTheAnswer) {
    fill(left, {"a", "b", "c"});
    sendMessage(left, LIST_SELECTITEM, lowParam(0), 1);
    // A value other than zero, so that the owner's answer can be told from a plain 0 result.
    contextAnswer = 0x1234;
    struct Case {
        const char* name;
        int row;
        std::int16_t index;
    } cases[] = {
        {"over item 2", 2, 2},
        {"below the last item", 3, LIST_NONE},
        {"far below", 9, LIST_NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so that the notices compared are those of this one click.
        received.clear();
        Point p = rowMiddle(left, c.row);
        automation::click(2, p.x, p.y);
        std::vector<Notification> expected = {{kLeftId, FERRYN_CONTEXTMENU, lowParam(c.index)}};
        EXPECT_RECORDED(expected, notices());
        // The index comes from the pointer, not from the selection: row 0 stays selected even when
        // the menu is asked for on item 2.
        EXPECT_EQ(selected(left), std::vector<std::int16_t>{0});
    }
    Point inside = rowMiddle(left, 4);
    // The message carries a point relative to the window, while rowMiddle gives desktop
    // coordinates. It is sent directly here because a click does not hand back the result.
    mapWindowPoints(WINDOW_DESKTOP, left, &inside, 1);
    EXPECT_EQ(sendMessage(left, MSG_CONTEXTMENU, makeParam(inside.x, inside.y), 0), MResult{0x1234});

    sendMessage(left, LIST_DELETEALL, 0, 0);
    received.clear();
    // With the list emptied, even the place of row 0 has no item under it and must be reported as
    // LIST_NONE.
    Point p = rowMiddle(left, 0);
    automation::click(2, p.x, p.y);
    std::vector<Notification> empty = {{kLeftId, FERRYN_CONTEXTMENU, lowParam(LIST_NONE)}};
    EXPECT_RECORDED(empty, notices());
}

}  // namespace
