// Separators: painting, pointer, resizing with the mouse and the keyboard,
// cancelling, and the one notification after a move.
#include "tabula_fixture.h"

#include <deque>

using namespace vireo;
using tabulatest::Notification;
using tabulatest::TabulaTest;

namespace {

// Each test builds a control first, then finds its separators by window enumeration. Mouse and
// keyboard moves run inside a modal tracking loop, so a test queues the input for that loop in
// `steps` before the press or key that starts it.
class SeparatorTest : public TabulaTest {
protected:
    // The helpers read this handle, so a test has to assign it before calling `separator`.
    Window control;
    // `index` counts from 0 at the left. Enumeration follows the z-order, which need not match the
    // screen, hence the sort by x. With too few separators `at` throws `std::out_of_range`, so the
    // test fails instead of using a bad handle.
    Window separator(int index) {
        // Separators in x order.
        std::vector<Window> found;
        for (Window child = queryWindow(control, REL_TOP); child; child = queryWindow(child, REL_NEXT)) {
            char name[32] = {};
            queryClassName(child, sizeof name, name);
            if (std::strcmp(name, "TabulaSep") == 0) found.push_back(child);
        }
        std::sort(found.begin(), found.end(), [](Window a, Window b) { return pos(a).x < pos(b).x; });
        return found.at(index);
    }
    // Halves the window's size in its own coordinates, then maps the point to the desktop, where
    // the automation pointer works. The result goes stale once the window moves.
    Point middle(Window window) {
        WindowPos p = pos(window);
        Point point{p.cx / 2, p.cy / 2};
        mapWindowPoints(window, WINDOW_DESKTOP, &point, 1);
        return point;
    }
    // Drags with button 1; the tracking loop takes the moves and the
    // release from the idle hook.
    void dragTo(Point from, Point to) {
        // The order matters: the pointer must be on the separator before the press, and both steps
        // must be queued before it, because the press starts the loop that consumes them.
        automation::movePointer(from.x, from.y);
        steps.push_back([to] { automation::movePointer((to.x + 0), to.y); });
        steps.push_back([] { automation::releaseButton(1); });
        automation::pressButton(1);
    }
    std::vector<Notification> resized() { return received.notifications(TABULAN_COLUMNSRESIZED); }
};

TEST_F(SeparatorTest, PointerIsTheHorizontalDoubleArrowAlsoInTheStrip) {
    control = make3(STYLE_VISIBLE, 300, 200);
    Window sep = separator(0);
    Point at = middle(sep);
    automation::movePointer(at.x, at.y);
    EXPECT_EQ(automation::pointerName(), "sizewe");
    WindowPos p = pos(sep);
    Point top{p.cx / 2, p.cy - 3};
    mapWindowPoints(sep, WINDOW_DESKTOP, &top, 1);
    // Leaves the separator first, so the second reading comes from a new entry near its top and is
    // not left over from the first check.
    automation::movePointer(top.x + 100, top.y - 100);
    automation::movePointer(top.x, top.y);
    EXPECT_EQ(automation::pointerName(), "sizewe");
}

TEST_F(SeparatorTest, DraggingChangesBothWidthsAndNotifiesOnce) {
    control = make3(STYLE_VISIBLE, 300, 200);
    std::vector<std::int32_t> before = widths(control, 3);
    Window sep = separator(0);
    std::int32_t sepX = pos(sep).x;
    Point from = middle(sep);
    // The 25 pixels of vertical travel are there to be ignored; the y check below relies on them.
    dragTo(from, Point{from.x + 30, from.y + 25});
    std::vector<std::int32_t> after = widths(control, 3);
    EXPECT_EQ(after[0], before[0] + 30);
    EXPECT_EQ(after[1], before[1] - 30);
    EXPECT_EQ(after[2], before[2]);
    // The separator lands where it was released, and never moves up.
    EXPECT_EQ(pos(sep).x, sepX + 30);
    EXPECT_RECORDED((std::vector<Notification>{{500, TABULAN_COLUMNSRESIZED, 1}}), resized());
    EXPECT_EQ(pos(sep).y, 0);
    // The separator did not take the focus.
    EXPECT_NE(queryFocus(), sep);
}

TEST_F(SeparatorTest, CannotPassTheNeighbouringColumns) {
    control = make3(STYLE_VISIBLE, 300, 200);
    Window sep = separator(1);
    Point from = middle(sep);
    // 500 pixels is more than the 300 of the whole control, so the move has to stop at its limit.
    dragTo(from, Point{from.x + 500, from.y});
    std::vector<std::int32_t> w = widths(control, 3);
    EXPECT_GE(w[2], 0);
    EXPECT_EQ(w[1] + w[2] + w[0], static_cast<std::int32_t>(sendMessage(control, TABULA_QUERYCOLUMNSPACE, 0, 0)));
    // The start is measured again because the first drag moved the separator; the target still
    // counts from the original point. Column 2 shrinks to 0 and the separator goes no further.
    dragTo(middle(sep), Point{from.x - 900, from.y});
    w = widths(control, 3);
    EXPECT_EQ(w[1], 0);
    EXPECT_EQ(resized().size(), 2u);
}

TEST_F(SeparatorTest, EscDuringADragChangesNothing) {
    control = make3(STYLE_VISIBLE, 300, 200);
    std::vector<std::int32_t> before = widths(control, 3);
    Window sep = separator(0);
    Point from = middle(sep);
    automation::movePointer(from.x, from.y);
    steps.push_back([&] { automation::movePointer(from.x + 40, from.y); });
    steps.push_back([] { automation::key(KEY_ESC); });
    automation::pressButton(1);
    // Esc ends the tracking with the button still down, so it is released here.
    automation::releaseButton(1);
    EXPECT_EQ(widths(control, 3), before);
    EXPECT_RECORDED(std::vector<Notification>{}, resized());
}

TEST_F(SeparatorTest, CtrlRightResizesByKeyboardTwoPixelsAStep) {
    control = make3(STYLE_VISIBLE, 300, 200);
    insert(control, "a!b!c");
    std::int32_t left = widths(control, 3)[0];
    setFocus(column(control, 1));
    std::string pointerDuring;
    // The pointer is sampled inside the loop, while the keyboard move is still in progress.
    steps.push_back([&] {
        pointerDuring = automation::pointerName();
        automation::key(KEY_RIGHT);
    });
    steps.push_back([] { automation::key(KEY_RIGHT); });
    steps.push_back([] { automation::key(KEY_RIGHT); });
    steps.push_back([] { automation::key(KEY_ENTER); });
    automation::key(KEY_RIGHT, CHAR_CTRL);
    EXPECT_EQ(pointerDuring, "sizewe");
    // Three presses at 2 pixels each give 6; the Ctrl+Right that starts the move adds nothing.
    EXPECT_EQ(widths(control, 3)[0], left + 6);
    EXPECT_RECORDED((std::vector<Notification>{{500, TABULAN_COLUMNSRESIZED, 1}}), resized());
}

TEST_F(SeparatorTest, KeyboardMoveOfNoDistanceKeepsTheWidths) {
    for (std::uint32_t style : {STYLE_VISIBLE | TABULAS_SIZELASTCOLUMN,
                                STYLE_VISIBLE | TABULAS_SIZELASTCOLUMN | LISTSTYLE_NOADJUSTPOS}) {
        // The widths add up to 180 in a control 300 wide, so the columns start out narrower than
        // the room they have.
        static const std::int32_t start[] = {80, 60, 40};
        control = make(style, info(3, "a!b!c", start), 300, 200);
        std::vector<std::int32_t> before = widths(control, 3);
        setFocus(column(control, 1));
        // Enter is the sole step, so the move is confirmed at distance zero.
        steps.push_back([] { automation::key(KEY_ENTER); });
        automation::key(KEY_RIGHT, CHAR_CTRL);
        EXPECT_EQ(widths(control, 3), before) << std::hex << style;
        // The next pass overwrites the handle, so this control goes first.
        destroyWindow(control);
    }
}

TEST_F(SeparatorTest, KeyboardResizingCancelledByEsc) {
    control = make3(STYLE_VISIBLE, 300, 200);
    std::vector<std::int32_t> before = widths(control, 3);
    setFocus(column(control, 2));
    steps.push_back([] { automation::key(KEY_LEFT); });
    // Esc has to undo the step to the left already taken.
    steps.push_back([] { automation::key(KEY_ESC); });
    automation::key(KEY_LEFT, CHAR_CTRL);
    EXPECT_EQ(widths(control, 3), before);
    EXPECT_TRUE(resized().empty());
}

TEST_F(SeparatorTest, CtrlArrowsWithoutASeparatorAreConsumed) {
    control = make3(STYLE_VISIBLE | TABULAS_NOSEPARATORS, 300, 200);
    insert(control, "a!b!c");
    setFocus(column(control, 1));
    automation::key(KEY_RIGHT, CHAR_CTRL);  // no tracking loop: no idle steps needed
    // Column 3 is the last one, so nothing lies to its right.
    setFocus(column(control, 3));
    automation::key(KEY_RIGHT, CHAR_CTRL);
    EXPECT_TRUE(resized().empty());
}

TEST_F(SeparatorTest, PaintsWhiteBottomBorderAndInterior) {
    control = make3(STYLE_VISIBLE, 300, 200);
    // Painting must be finished before pixels are read from the screen.
    automation::processUntilIdle();
    Window sep = separator(0);
    WindowPos p = pos(sep);
    auto pixel = [&](std::int32_t x, std::int32_t y) {
        Point point{x, y};
        mapWindowPoints(sep, WINDOW_DESKTOP, &point, 1);
        return automation::readPixel(point.x, point.y);
    };
    // y grows upward, so row 0 is the bottom edge.
    EXPECT_EQ(pixel(p.cx / 2, 0), 0xFFFFFFu);
    EXPECT_EQ(pixel(0, p.cy / 2), querySysColor(SYSCOLOR_WINDOWFRAME));
    EXPECT_EQ(pixel(p.cx - 1, p.cy / 2), querySysColor(SYSCOLOR_WINDOWFRAME));
    // An interior exists only from 3 pixels up: at width 2, `p.cx / 2` is 1, which is the right
    // border itself.
    if (p.cx > 2) EXPECT_EQ(pixel(p.cx / 2, p.cy / 2), querySysColor(SYSCOLOR_WINDOW));
}

}  // namespace
