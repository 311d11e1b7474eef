// The dialog's frame: moving by the title bar, sizing by the border,
// maximising and restoring, and the system menu.
#include "dialog_support.h"

namespace vireo::test {
namespace {

using namespace automation;

// Works the dialog's frame with the mouse and the keyboard and checks the rectangles and messages
// that result. The steps given to run execute while the dialog is open: they measure it, act,
// measure again and store the results in captured locals. Measuring has to come before the key
// that ends the dialog; what was stored is judged after run returns. The three sizes below turn a
// window rectangle into points on the title bar, with y growing upwards.
constexpr std::int32_t BORDER = 4;     // SYS_CXSIZEBORDER / SYS_CYSIZEBORDER
constexpr std::int32_t TITLE = 22;     // SYS_CYTITLEBAR
constexpr std::int32_t MAXBUTTON = 20; // SYS_CXMINMAXBUTTON

// Halfway across, and half a title bar below the sizing border: with a top of 500, y is 500 - 4 -
// 11 = 485.
Point titleBarPoint(Window dialog) {
    const Rect r = desktopRectOf(dialog);
    return Point{(r.left + r.right) / 2, r.top - BORDER - TITLE / 2};
}

// The button sits at the right end of the title bar: with a right edge of 600, x is 600 - 4 - 10 =
// 586.
Point maxButtonPoint(Window dialog) {
    const Rect r = desktopRectOf(dialog);
    return Point{r.right - BORDER - MAXBUTTON / 2, r.top - BORDER - TITLE / 2};
}

// Answers an empty WindowPos when nothing was recorded, so a missing message shows up as a failed
// comparison instead of a back() on an empty list.
WindowPos lastPosChanged() {
    const auto all = receivedOf(MSG_POSCHANGED);
    return all.empty() ? WindowPos{} : all.back().pos;
}

TEST_F(DialogTest, DraggingTheTitleBarMovesTheDialog) {
    Rect before, after;
    WindowPos reported;
    run({[&] {
        before = desktopRectOf(lastDialog());
        // Drops the messages from opening the dialog, so that a recorded MSG_SIZE could only stem
        // from the drag.
        received().clear();
        const Point p = titleBarPoint(lastDialog());
        drag(1, p, Point{p.x + 50, p.y - 30});
        after = desktopRectOf(lastDialog());
        reported = lastPosChanged();
        key(KEY_ESC);
    }});
    EXPECT_EQ(after.left, before.left + 50);
    EXPECT_EQ(after.bottom, before.bottom - 30);
    EXPECT_EQ(after.right - after.left, before.right - before.left);
    EXPECT_EQ(reported.x, after.left);
    EXPECT_EQ(reported.y, after.bottom);
    EXPECT_EQ(reported.cx, before.right - before.left);
    EXPECT_TRUE(receivedOf(MSG_SIZE).empty()) << "a move does not size";
}

// The change is signed and given for each edge: pulling the right edge by {40, 0} adds 40 to right
// and leaves left alone, so the dialog gets wider.
struct SizeCase {
    const char* name;   // which edge is grabbed
    Point grab;         // offset from the lower-left or upper-right corner, see below
    bool fromTopRight;  // grab relative to the upper-right corner
    Point by;           // pointer movement
    Rect change;        // expected change of left, bottom, right, top
};

TEST_F(DialogTest, DraggingTheBorderSizesTheDialog) {
    // The grabs lie 1 or 2 pixels inside the 4-pixel border. Those for a single edge stay 60 or
    // 100 pixels away from the corner they are measured from, where both directions would size.
    const SizeCase cases[] = {
        {"right edge", {-2, -60}, true, {40, 0}, {0, 0, 40, 0}},
        {"left edge", {1, 60}, false, {-25, 0}, {-25, 0, 0, 0}},
        {"bottom edge", {100, 1}, false, {0, -20}, {0, -20, 0, 0}},
        {"top edge", {-100, -1}, true, {0, 15}, {0, 0, 0, 15}},
        {"upper-right corner", {-1, -1}, true, {30, 20}, {0, 0, 30, 20}},
        {"lower-left corner", {1, 1}, false, {-10, -12}, {-10, -12, 0, 0}},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        received().clear();
        Rect before, after;
        WindowPos reported;
        run({[&] {
            before = desktopRectOf(lastDialog());
            received().clear();
            // With right at 600 and top at 500, the "right edge" case presses at (598, 440) and
            // releases at (638, 440).
            const Point p = c.fromTopRight ? Point{before.right + c.grab.x, before.top + c.grab.y}
                                           : Point{before.left + c.grab.x, before.bottom + c.grab.y};
            drag(1, p, Point{p.x + c.by.x, p.y + c.by.y});
            after = desktopRectOf(lastDialog());
            reported = lastPosChanged();
            key(KEY_ESC);
        }});
        EXPECT_EQ(after.left - before.left, c.change.left);
        EXPECT_EQ(after.bottom - before.bottom, c.change.bottom);
        EXPECT_EQ(after.right - before.right, c.change.right);
        EXPECT_EQ(after.top - before.top, c.change.top);
        EXPECT_EQ(reported.cx, after.right - after.left);
        EXPECT_EQ(reported.cy, after.top - after.bottom);
        const auto sizes = receivedOf(MSG_SIZE);
        ASSERT_FALSE(sizes.empty());
        EXPECT_EQ(loUShort(sizes.back().param2), after.right - after.left);
        EXPECT_EQ(hiUShort(sizes.back().param2), after.top - after.bottom);
    }
}

TEST_F(DialogTest, SizingStopsAtAMinimumSize) {
    Rect after;
    run({[&] {
        const Rect r = desktopRectOf(lastDialog());
        const Point p{r.right - 2, (r.bottom + r.top) / 2};
        drag(1, p, Point{p.x - 1000, p.y});
        after = desktopRectOf(lastDialog());
        key(KEY_ESC);
    }});
    // The drag asks for 1000 pixels less; what remains must still be wider than two borders and a
    // title bar height, 2 * 4 + 22 = 30.
    EXPECT_GT(after.right - after.left, 2 * BORDER + TITLE);
}

TEST_F(DialogTest, BorderShowsSizingPointer) {
    std::string onBorder, inside;
    run({[&] {
        const Rect r = desktopRectOf(lastDialog());
        movePointer(r.right - 2, (r.bottom + r.top) / 2);
        onBorder = pointerName();
        movePointer(r.left + 2, r.top - 2);
        const std::string corner = pointerName();
        EXPECT_NE(corner, onBorder);
        movePointer(r.left + 100, r.bottom + 60);
        inside = pointerName();
        key(KEY_ESC);
    }});
    EXPECT_EQ(onBorder, "sizewe");
    EXPECT_EQ(inside, "arrow");
}

TEST_F(DialogTest, MaximiseFillsTheDesktopAndRestoreGoesBack) {
    Rect before, maximised, restored;
    std::vector<Received> changes;
    run({[&] {
        before = desktopRectOf(lastDialog());
        received().clear();
        click(1, maxButtonPoint(lastDialog()).x, maxButtonPoint(lastDialog()).y);
        maximised = desktopRectOf(lastDialog());
        EXPECT_TRUE(queryWindowULong(lastDialog(), WORD_STYLE) & STYLE_MAXIMIZED);
        // A maximised dialog does not move with its title bar.
        const Point p = titleBarPoint(lastDialog());
        drag(1, p, Point{p.x + 40, p.y - 40});
        EXPECT_EQ(desktopRectOf(lastDialog()).left, 0);
        advanceClock(1000);
        // The button has moved with the maximised frame, so its point is worked out again; the
        // same button now restores.
        click(1, maxButtonPoint(lastDialog()).x, maxButtonPoint(lastDialog()).y);
        restored = desktopRectOf(lastDialog());
        // Taken before Esc, so the list holds what the clicks caused; the size of 2 below also
        // shows that the drag changed nothing.
        changes = receivedOf(MSG_POSCHANGED);
        key(KEY_ESC);
    }});
    EXPECT_EQ(maximised.left, 0);
    EXPECT_EQ(maximised.bottom, 0);
    EXPECT_EQ(maximised.right, 1024);
    EXPECT_EQ(maximised.top, 768);
    EXPECT_EQ(restored.left, before.left);
    EXPECT_EQ(restored.bottom, before.bottom);
    EXPECT_EQ(restored.right, before.right);
    EXPECT_EQ(restored.top, before.top);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_TRUE(changes[0].param2 & POS_MAXIMIZE);
    EXPECT_EQ(changes[0].pos.cx, 1024);
    EXPECT_TRUE(changes[1].param2 & POS_RESTORE);
    EXPECT_EQ(changes[1].pos.cx, before.right - before.left);
}

TEST_F(DialogTest, DoubleClickOnTheTitleBarMaximises) {
    Rect maximised;
    run({[&] {
        const Point p = titleBarPoint(lastDialog());
        doubleClick(1, p.x, p.y);
        maximised = desktopRectOf(lastDialog());
        key(KEY_ESC);
    }});
    EXPECT_EQ(maximised.right - maximised.left, 1024);
}

TEST_F(DialogTest, SystemMenuCloseCancelsTheDialog) {
    std::string dump;
    const std::uint32_t result = run({
        [&] {
            const Rect r = desktopRectOf(lastDialog());
            // Aims 4 + 11 = 15 pixels in from the left and down from the top, at the left end of
            // the title bar.
            click(1, r.left + BORDER + TITLE / 2, r.top - BORDER - TITLE / 2);  // opens the menu
        },
        [&] {
            // The dump needs the menu open, so it comes before the key that chooses Close. Restore
            // is expected to be disabled, as the dialog is not maximised.
            dump = dumpWindowTree();
            typeChar('c');  // Close
        },
    });
    EXPECT_EQ(result, ID_CANCEL);
    EXPECT_NE(dump.find("\"text\":\"~Close\",\"disabled\":false"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"text\":\"~Restore\",\"disabled\":true"), std::string::npos) << dump;
    EXPECT_RECORDED((std::vector<std::uint16_t>{ID_CANCEL}), commands());
}

TEST_F(DialogTest, SystemMenuMoveTracksWithTheKeyboard) {
    Rect before, after;
    run({
        [&] {
            before = desktopRectOf(lastDialog());
            key(KEY_SPACE, CHAR_ALT);  // the system menu
        },
        [&] { typeChar('m'); },  // Move: tracking starts
        [&] {
            key(KEY_RIGHT);
            key(KEY_RIGHT);
            key(KEY_UP);
            key(KEY_ENTER);
        },
        [&] {
            after = desktopRectOf(lastDialog());
            key(KEY_ESC);
        },
    });
    // One arrow key moves 8 pixels: two Rights give 16, one Up gives 8, and Enter keeps the new
    // place.
    EXPECT_EQ(after.left, before.left + 16);
    EXPECT_EQ(after.bottom, before.bottom + 8);
    EXPECT_EQ(after.right - after.left, before.right - before.left);
}

}  // namespace
}  // namespace vireo::test
