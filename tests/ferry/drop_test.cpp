// Drops between and within plain list boxes, driven by button-2 drags:
// where the item lands, what stays selected, which notifications the owners
// hear in which order, and the tones.
#include "ferry_fixture.h"

using namespace vireo;
using namespace ferrytest;

namespace {

// Each test fills one or both lists, usually sets the owner's answer to FERRYN_QUERYDROP under the
// target list's id, drives a button-2 drag, and then compares rows, selection, recorded
// notifications and tones. An id without an entry in `answers` refuses, so a test that expects a
// drop must set one. The fixture collects notifications and tones over the whole test, so looped
// cases clear `received` and count tones from a number taken beforehand. outcome() leaves the
// movement queries out, while notices() keeps them.
const std::vector<std::string> kSix = {"zero", "one", "two", "three", "four", "five"};

class DropTest : public FerryTest {};

// Both `from` and `to` count rows as they stand before the drag. `selectedAfter` counts them
// afterwards, so an item moving down ends one row short of its gap: item 1 dropped in gap 4 leaves
// row 1 empty, the rows close up, and it rests at 3.
struct ReorderCase {
    const char* name;
    int from;                  // row picked up
    int to;                    // row released over
    bool upper;                // in the upper half of that row (gap above it), else the lower
    std::vector<std::string> after;
    std::int16_t selectedAfter;
};

TEST_F(DropTest, ReorderWithinOneListLandsInTheGapAndSelectsTheItem) {
    const ReorderCase cases[] = {
        {"item 1 to the gap above item 4", 1, 4, true, {"zero", "two", "three", "one", "four", "five"}, 3},
        {"item 4 to the gap above item 1", 4, 1, true, {"zero", "four", "one", "two", "three", "five"}, 1},
        {"item 0 to the gap below the last", 0, 5, false, {"one", "two", "three", "four", "five", "zero"}, 5},
        {"item 5 to the gap above item 0", 5, 0, true, {"five", "zero", "one", "two", "three", "four"}, 0},
        {"item 2 to the gap below item 3", 2, 3, false, {"zero", "one", "three", "two", "four", "five"}, 3},
    };
    for (const ReorderCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one fixture, so the order left by the previous case has to go before the
        // six rows are put back.
        sendMessage(left, LIST_DELETEALL, 0, 0);
        fill(left, kSix);
        received.clear();
        answers[kLeftId] = accept(FERRYMODE_MOVE);
        // upperHalf points 1 pixel under the row's top and lowerHalf 2 pixels above its end, so
        // each case tests the choice of gap close to a row's edge.
        dragAndDrop(rowMiddle(left, c.from), c.upper ? upperHalf(left, c.to) : lowerHalf(left, c.to));
        EXPECT_EQ(items(left), c.after);
        EXPECT_EQ(selected(left), std::vector<std::int16_t>{c.selectedAfter});
        // A move inside one list is a single REORDERED, not a MOVEDOUT and MOVEDIN pair, and the
        // list itself is named as the source.
        std::vector<Notification> expected = {{kLeftId, FERRYN_REORDERED, paramFromWindow(left)}};
        EXPECT_RECORDED(expected, outcome());
    }
    EXPECT_TRUE(newBeeps().empty());
}

// Item 2 has gap 2 above it and gap 3 below it, and the upper half of row 3 is gap 3 as well.
// Putting the item in either gap would give the same order, so the drop counts as no move. For the
// last item, 5, a point far below the rows means gap 6, the one directly below it.
TEST_F(DropTest, DroppingOnItsOwnPlaceSoundsTheNoMoveToneAndChangesNothing) {
    fill(left, kSix);
    answers[kLeftId] = accept(FERRYMODE_MOVE);
    struct Case {
        const char* name;
        int from;
        Point to;
    } cases[] = {
        {"gap directly above it", 2, upperHalf(left, 2)},
        {"gap directly below it", 2, lowerHalf(left, 2)},
        {"gap directly below it, from the next row", 2, upperHalf(left, 3)},
        {"far below the last item, when it is the last", 5, rowMiddle(left, 9)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        received.clear();
        // newBeeps() returns every tone since SetUp, so each case may add just one to this count.
        std::size_t before = newBeeps().size();
        dragAndDrop(rowMiddle(left, c.from), c.to);
        EXPECT_EQ(items(left), kSix);
        // The item picked up stays selected although nothing moved. The cast is needed because
        // braces don't allow an int to narrow to 16 bits.
        EXPECT_EQ(selected(left), std::vector<std::int16_t>{static_cast<std::int16_t>(c.from)});
        EXPECT_RECORDED(std::vector<Notification>{}, outcome());
        Beeps tones = newBeeps();
        // This is an ASSERT because back() on an empty vector is undefined.
        ASSERT_EQ(tones.size(), before + 1);
        EXPECT_EQ(tones.back(), kNoMoveTone);
    }
}

// A copy into the gap next to its original is a real change, unlike a move there. The copy of "b"
// goes into gap 1 and pushes the original to row 2, so the selected row 1 is the copy.
TEST_F(DropTest, CopyWithinOneListDuplicatesEvenOnItsOwnPlace) {
    fill(left, {"a", "b", "c"});
    answers[kLeftId] = accept(FERRYMODE_COPY);
    dragAndDrop(rowMiddle(left, 1), upperHalf(left, 1));
    EXPECT_EQ(items(left), (std::vector<std::string>{"a", "b", "b", "c"}));
    EXPECT_EQ(selected(left), std::vector<std::int16_t>{1});
    std::vector<Notification> expected = {{kLeftId, FERRYN_COPIED, paramFromWindow(left)}};
    EXPECT_RECORDED(expected, outcome());
}

TEST_F(DropTest, MoveToAnotherListTellsTheSourceWhileItStillHoldsTheItem) {
    fill(left, {"a", "b", "c"});
    fill(right, {"x", "y"});
    // The handle is set on the source row so that the check on the target's row 1 can show that it
    // travels with the text.
    sendMessage(left, LIST_SETITEMHANDLE, lowParam(1), 0xB0B);
    answers[kRightId] = accept(FERRYMODE_MOVE);
    std::vector<std::string> sourceDuringMovedOut;
    bool drawingHeld = false;
    // The hook runs inside the owner's window procedure, while the drop is still under way, so it
    // sees the lists as the owner would at that moment.
    onNotice = [&](const Notification& n) {
        if (n.code != FERRYN_MOVEDOUT) return;
        sourceDuringMovedOut = items(left);
        // Both lists must have updating off here, so that the half-finished state, with "b" in the
        // source until the notice returns, isn't drawn.
        drawingHeld = !isWindowUpdateEnabled(left) && !isWindowUpdateEnabled(right);
    };
    dragAndDrop(rowMiddle(left, 1), upperHalf(right, 1));

    EXPECT_EQ(sourceDuringMovedOut, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(drawingHeld);
    EXPECT_EQ(items(left), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(items(right), (std::vector<std::string>{"x", "b", "y"}));
    EXPECT_EQ(selected(right), std::vector<std::int16_t>{1});
    EXPECT_EQ(sendMessage(right, LIST_QUERYITEMHANDLE, lowParam(1), 0), MResult{0xB0B});
    // The order matters: the source's owner hears first, while it can still read the item. Each
    // notice names the other list, the target for MOVEDOUT and the source for MOVEDIN.
    std::vector<Notification> expected = {{kLeftId, FERRYN_MOVEDOUT, paramFromWindow(right)},
                                    {kRightId, FERRYN_MOVEDIN, paramFromWindow(left)}};
    EXPECT_RECORDED(expected, outcome());
    // Updating has to be on again after the drop, or the lists would stop showing changes.
    EXPECT_TRUE(isWindowUpdateEnabled(left));
    EXPECT_TRUE(isWindowUpdateEnabled(right));
}

TEST_F(DropTest, ReleaseBelowTheLastItemOfAnotherListAppends) {
    fill(left, {"a", "b"});
    fill(right, {"x", "y"});
    answers[kRightId] = accept(FERRYMODE_MOVE);
    // Row 6 lies past the two rows of the target, so the position is held to the end, gap 2, and
    // "a" becomes row 2.
    dragAndDrop(rowMiddle(left, 0), rowMiddle(right, 6));
    EXPECT_EQ(items(left), (std::vector<std::string>{"b"}));
    EXPECT_EQ(items(right), (std::vector<std::string>{"x", "y", "a"}));
    EXPECT_EQ(selected(right), std::vector<std::int16_t>{2});
}

TEST_F(DropTest, CopyToAnotherListKeepsTheSourceAndSelectsTheCopy) {
    fill(left, {"a", "b"});
    fill(right, {"x", "y"});
    // Selects "y" beforehand. The copy pushes it down to row 2, and the later check for row 0
    // alone shows that the selection passed to the copy.
    sendMessage(right, LIST_SELECTITEM, lowParam(1), 1);
    answers[kRightId] = accept(FERRYMODE_COPY);
    dragAndDrop(rowMiddle(left, 0), upperHalf(right, 0));
    EXPECT_EQ(items(left), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(selected(left), std::vector<std::int16_t>{0});
    EXPECT_EQ(items(right), (std::vector<std::string>{"a", "x", "y"}));
    EXPECT_EQ(selected(right), std::vector<std::int16_t>{0});
    // Only the target's owner is told of a copy, since the source loses nothing.
    std::vector<Notification> expected = {{kRightId, FERRYN_COPIED, paramFromWindow(left)}};
    EXPECT_RECORDED(expected, outcome());
}

TEST_F(DropTest, RemoveDeletesFromTheSourceAndLeavesTheTargetAsItWas) {
    fill(left, {"a", "b", "c"});
    fill(right, {"x", "y"});
    // The selection on "y" is part of what a remove must leave alone: the target only gives the
    // mode and receives no item.
    sendMessage(right, LIST_SELECTITEM, lowParam(1), 1);
    answers[kRightId] = accept(FERRYMODE_REMOVE);
    std::vector<std::string> sourceDuringRemoved;
    onNotice = [&](const Notification& n) {
        // As with MOVEDOUT, the notice comes before the deletion, so the owner can still read "c"
        // in the source.
        if (n.code == FERRYN_REMOVED) sourceDuringRemoved = items(left);
    };
    dragAndDrop(rowMiddle(left, 2), upperHalf(right, 0));
    EXPECT_EQ(sourceDuringRemoved, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(items(left), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(items(right), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(selected(right), std::vector<std::int16_t>{1});
    // The source's owner hears of the removal, with the target named as the place of the drop.
    std::vector<Notification> expected = {{kLeftId, FERRYN_REMOVED, paramFromWindow(right)}};
    EXPECT_RECORDED(expected, outcome());
}

TEST_F(DropTest, QueriesNameTheCandidateAndTheSourceOnEveryMovementAndAtTheDrop) {
    fill(left, {"a", "b"});
    fill(right, {"x"});
    answers[kRightId] = accept(FERRYMODE_COPY);
    startDrag(rowMiddle(left, 0));
    // Forgets whatever the start of the drag recorded, so the count below begins with the first
    // movement over the right list.
    received.clear();
    moveTo(rowMiddle(right, 0));
    moveTo(rowMiddle(right, 1));
    release();
    // Two movements give two queries, and the release asks a third time before the copy, so an
    // owner can still change its answer at the drop. Row 1 is below the only item and is asked
    // about all the same.
    std::vector<Notification> expected = {{kRightId, FERRYN_QUERYDROP, paramFromWindow(left)},
                                    {kRightId, FERRYN_QUERYDROP, paramFromWindow(left)},
                                    {kRightId, FERRYN_QUERYDROP, paramFromWindow(left)},
                                    {kRightId, FERRYN_COPIED, paramFromWindow(left)}};
    EXPECT_RECORDED(expected, notices());
}

// The low half of an answer says yes or no and the high half holds the mode. An answer with only
// the high half set is therefore a refusal, although the value as a whole isn't zero.
struct RefusalCase {
    const char* name;
    MResult answer;  // the owner's answer about the right-hand list
};

TEST_F(DropTest, ARefusingOwnerOrAnUnknownModeShowsNoDropAndChangesNothing) {
    const RefusalCase cases[] = {
        {"refused", kRefuse},
        {"refused with a mode in the high half", makeParam(std::uint16_t{0}, FERRYMODE_COPY)},
        {"unknown mode 3", accept(3)},
        {"unknown mode 0xFFFF", accept(0xFFFF)},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        sendMessage(left, LIST_DELETEALL, 0, 0);
        sendMessage(right, LIST_DELETEALL, 0, 0);
        fill(left, {"a", "b"});
        fill(right, {"x"});
        received.clear();
        answers[kRightId] = c.answer;
        startDrag(rowMiddle(left, 0));
        moveTo(rowMiddle(right, 0));
        // Pointer and state are read before the release, while the drag is still on. The state
        // belongs to the source list, so it is looked up on `left`.
        EXPECT_EQ(automation::pointerName(), "resource:9002");
        EXPECT_EQ(stateOf(left)->location, FERRYLOC_NONE);
        release();
        EXPECT_EQ(items(left), (std::vector<std::string>{"a", "b"}));
        EXPECT_EQ(items(right), (std::vector<std::string>{"x"}));
        EXPECT_RECORDED(std::vector<Notification>{}, outcome());
    }
    // An owner's refusal is silent, unlike an item that can't be carried, which sounds the refused
    // tone.
    EXPECT_TRUE(newBeeps().empty());
}

TEST_F(DropTest, AListWithoutOwnerIsNeverATarget) {
    fill(left, {"a"});
    // The dialog is its parent, but the owner is WINDOW_NULL, so there is nobody to ask for
    // agreement. At x 540 it stays clear of the right list, which ends at 300 + 200 = 500.
    Window orphan = createWindow(dialog, CLASS_LISTBOX, "", STYLE_VISIBLE, 540, 100, 150, 200, WINDOW_NULL,
                                 WINDOW_TOP, 103, nullptr, nullptr);
    fill(orphan, {"x"});
    dragAndDrop(rowMiddle(left, 0), rowMiddle(orphan, 0));
    EXPECT_EQ(items(orphan), std::vector<std::string>{"x"});
    EXPECT_EQ(items(left), std::vector<std::string>{"a"});
}

TEST_F(DropTest, ReleaseOutsideAnyListOrOverTheTargetsScrollBarChangesNothing) {
    std::vector<std::string> many;
    for (int i = 0; i < 40; ++i) many.push_back("item " + std::to_string(i));
    fill(left, {"a"});
    fill(right, many);
    answers[kRightId] = accept(FERRYMODE_MOVE);
    Rect r = desktopRect(right);
    Point overScrollBar{r.right - 3, (r.bottom + r.top) / 2};
    // y grows upwards, so subtracting 60 gives a point under the list. The list's bottom is at
    // desktop y 110 and the dialog's at 10, which puts y 50 on bare dialog.
    Point overDialog{r.left + 100, r.bottom - 60};
    for (Point to : {overScrollBar, overDialog}) {
        startDrag(rowMiddle(left, 0));
        moveTo(rowMiddle(right, 1));  // the right list accepts and becomes the target
        // Leaving the accepted target must take the agreement back, so the pointer shows no drop
        // and the release can't use the earlier target.
        moveTo(to);
        EXPECT_EQ(automation::pointerName(), "resource:9002");
        release();
        EXPECT_EQ(items(left), std::vector<std::string>{"a"});
        EXPECT_EQ(items(right), many);
    }
    EXPECT_RECORDED(std::vector<Notification>{}, outcome());
}

TEST_F(DropTest, NoSelectedItemAtTheDropDoesNothing) {
    fill(left, {"a", "b"});
    fill(right, {"x"});
    answers[kRightId] = accept(FERRYMODE_MOVE);
    startDrag(rowMiddle(left, 0));
    moveTo(rowMiddle(right, 0));
    // The keyboard may change the selection during a drag.
    sendMessage(left, LIST_SELECTITEM, lowParam(LIST_NONE), 0);
    // The owner has agreed and the pointer is over a row, so the missing selection alone stops
    // this drop. It ends without a tone.
    release();
    EXPECT_EQ(items(left), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(items(right), std::vector<std::string>{"x"});
    EXPECT_RECORDED(std::vector<Notification>{}, outcome());
    EXPECT_TRUE(newBeeps().empty());
}

// With its terminator a text of 32766 characters needs 32767 bytes, the largest signed 16-bit
// value. A length of 65537 cut to 16 bits would read as 1 and pass for a short text, so the length
// must be judged at full width.
struct LongTextCase {
    const char* name;
    std::size_t length;
    bool carried;
};

TEST_F(DropTest, TextsLongerThanAQueryCarriesAreRefusedWholeNeverCut) {
    const LongTextCase cases[] = {
        {"the longest a query carries", 32766, true},
        {"one more", 32767, false},
        {"a size that wraps in 16 bits", 65537, false},
        {"longer still", 70000, false},
    };
    for (const LongTextCase& c : cases) {
        SCOPED_TRACE(c.name);
        sendMessage(left, LIST_DELETEALL, 0, 0);
        sendMessage(right, LIST_DELETEALL, 0, 0);
        std::string text(c.length, 'q');
        // Different marks at the two ends make a text that lost its beginning or end compare
        // unequal.
        text.front() = '<';
        text.back() = '>';
        fill(left, {"a", text});
        fill(right, {"x"});
        received.clear();
        std::size_t before = newBeeps().size();
        answers[kRightId] = accept(FERRYMODE_MOVE);
        dragAndDrop(rowMiddle(left, 1), rowMiddle(right, 3));
        if (c.carried) {
            EXPECT_EQ(items(left), std::vector<std::string>{"a"});
            ASSERT_EQ(items(right).size(), 2u);
            // Comparing inside EXPECT_TRUE keeps a failure from printing both long texts.
            EXPECT_TRUE(items(right)[1] == text);
            EXPECT_EQ(newBeeps().size(), before);
        } else {
            // Too long to be read back by a query: its length shows it whole.
            ASSERT_EQ(sendMessage(left, LIST_QUERYITEMCOUNT, 0, 0), MResult{2});
            EXPECT_EQ(sendMessage(left, LIST_QUERYITEMTEXTLENGTH, lowParam(1), 0), MResult{c.length});
            EXPECT_EQ(items(right), std::vector<std::string>{"x"});
            EXPECT_RECORDED(std::vector<Notification>{}, outcome());
            Beeps tones = newBeeps();
            ASSERT_EQ(tones.size(), before + 1);
            EXPECT_EQ(tones.back(), kRefusedTone);
        }
    }
}

TEST_F(DropTest, AnItemWhoseTextCannotBeReadWholeStaysWhereItIs) {
    fill(left, {"a", "bravo"});
    fill(right, {"x"});
    // The text query copies less than the length query announced.
    static WindowProc previous;
    previous = subclassWindow(left, [](Window w, Message m, MParam p1, MParam p2) -> MResult {
        // Other messages pass through, so the length query still reports 5 for "bravo" while this
        // one copies a single character and returns 1. The drop has to compare the two to notice.
        if (m != LIST_QUERYITEMTEXT) return previous(w, m, p1, p2);
        char* buffer = ptrFromParam<char>(p2);
        buffer[0] = 'b';
        buffer[1] = '\0';
        return 1;
    });
    answers[kRightId] = accept(FERRYMODE_MOVE);
    dragAndDrop(rowMiddle(left, 1), rowMiddle(right, 0));
    // The old procedure must be back before items(left), which uses the same text query and would
    // otherwise read the shortened text.
    subclassWindow(left, previous);
    EXPECT_EQ(items(left), (std::vector<std::string>{"a", "bravo"}));
    EXPECT_EQ(items(right), std::vector<std::string>{"x"});
    EXPECT_RECORDED(std::vector<Notification>{}, outcome());
    EXPECT_EQ(newBeeps(), Beeps{kRefusedTone});
}

// The owner agrees, and the drop fails only when the target can't take another row. The source may
// be told and its row deleted only after the insertion has worked, otherwise the item would be
// lost.
TEST_F(DropTest, AFullTargetKeepsTheItemInTheSourceAndClaimsNoMove) {
    fill(left, {"a", "b"});
    for (int i = 0; i < LIST_MAXITEMS; ++i) insert(right, "x");
    automation::processUntilIdle();
    answers[kRightId] = accept(FERRYMODE_MOVE);
    dragAndDrop(rowMiddle(left, 0), rowMiddle(right, 0));
    EXPECT_EQ(items(left), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(loShort(sendMessage(right, LIST_QUERYITEMCOUNT, 0, 0)), LIST_MAXITEMS);
    EXPECT_RECORDED(std::vector<Notification>{}, outcome());
    EXPECT_EQ(newBeeps(), Beeps{kRefusedTone});
    // The failing path must turn updating on again too.
    EXPECT_TRUE(isWindowUpdateEnabled(left));
    EXPECT_TRUE(isWindowUpdateEnabled(right));
}

TEST_F(DropTest, ADropRepaintsEachListOnce) {
    fill(left, {"a", "b", "c"});
    fill(right, {"x", "y"});
    answers[kRightId] = accept(FERRYMODE_MOVE);
    startDrag(rowMiddle(left, 1));
    moveTo(rowMiddle(right, 0));
    // Finishes the painting caused by filling and dragging, so that only the drop's own paints are
    // counted.
    automation::processUntilIdle();
    std::map<std::uint32_t, int> paints;
    static std::map<std::uint32_t, int>* counter;
    static WindowProc previousLeft, previousRight;
    counter = &paints;
    // One procedure without captures serves both lists, so it finds the count through a static
    // pointer and picks the old procedure by window.
    auto counting = [](Window w, Message m, MParam p1, MParam p2) -> MResult {
        if (m == MSG_PAINT) ++(*counter)[w.value];
        WindowProc previous = w == current->left ? previousLeft : previousRight;
        return previous(w, m, p1, p2);
    };
    previousLeft = subclassWindow(left, counting);
    previousRight = subclassWindow(right, counting);
    release();
    automation::processUntilIdle();
    // Inserting, selecting and deleting must add up to one paint for each list.
    EXPECT_EQ(paints[left.value], 1);
    EXPECT_EQ(paints[right.value], 1);
    EXPECT_EQ(items(right), (std::vector<std::string>{"b", "x", "y"}));
}

}  // namespace
