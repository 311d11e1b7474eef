// Painting: colours, the focus cursor, only changed rows invalidated, and
// owner drawing with the list box's highlight over the owner's picture.
#include <pixman.h>

#include "fixture.h"
#include "internal.h"

namespace vireo::test {
namespace {

class PaintTest : public ListBoxTest {
protected:
    // Desktop point in the middle of a row, `x` pixels from the list's left.
    Point rowPoint(Window list, int row, std::int32_t x = 6) {
        WindowPos pos;
        queryWindowPos(list, &pos);
        int h = rowHeight > 0 ? rowHeight : fontRowHeight(list);
        return onDesktop(list, x, pos.cy - 2 - row * h - h / 2);
    }
    std::uint32_t pixel(Point p) { return automation::readPixel(p.x, p.y); }
    int rowHeight = 0;
};

// The update regions (window coordinates, bounding boxes) of the list box's
// paints, recorded by a subclass before the list box paints.
std::vector<Rect>& paints() {
    static std::vector<Rect> p;
    return p;
}
WindowProc& savedProc() {
    static WindowProc p = nullptr;
    return p;
}
MResult RecordPaintProc(Window w, Message m, MParam p1, MParam p2) {
    if (m == MSG_PAINT) {
        pixman_region32_t r;
        pixman_region32_init(&r);
        detail::takeUpdateRegion(w, &r);
        Rect origin;
        detail::desktopRect(w, &origin);
        const pixman_box32_t* e = pixman_region32_extents(&r);
        Rect box{e->x1 - origin.left, e->y1 - origin.bottom, e->x2 - origin.left, e->y2 - origin.bottom};
        paints().push_back(box);
        invalidateRect(w, &box, false);
        pixman_region32_fini(&r);
    }
    return savedProc()(w, m, p1, p2);
}

TEST_F(PaintTest, SelectedRowsInHighlightColoursOthersInTheBackground) {
    std::uint32_t back = 0x00E0F0D0;
    setPresParam(frame, PRES_BACKGROUNDCOLOR, 4, &back);  // inherited by the list box
    Window list = makeList(0);
    fill(list, 10);
    send(list, LIST_SELECTITEM, 2, 1);
    automation::processUntilIdle();
    EXPECT_EQ(pixel(rowPoint(list, 1)), back);
    EXPECT_EQ(pixel(rowPoint(list, 2)), querySysColor(SYSCOLOR_HILITEBACKGROUND));
    EXPECT_EQ(pixel(rowPoint(list, 3)), back);
    // Some pixels of the row are text, in another colour.
    int inked = 0;
    for (int x = 3; x < 60; ++x) inked += pixel(rowPoint(list, 1, x)) != back;
    EXPECT_GT(inked, 0);
}

TEST_F(PaintTest, OnlyChangedRowsAreInvalidated) {
    Window list = makeList(0);
    fill(list, 20);
    automation::processUntilIdle();
    paints().clear();
    savedProc() = subclassWindow(list, RecordPaintProc);
    send(list, LIST_SELECTITEM, 4, 1);
    automation::processUntilIdle();
    int h = fontRowHeight(list);
    ASSERT_EQ(paints().size(), 1u);
    EXPECT_EQ(paints()[0].top, 162 - 1 - 4 * h);
    EXPECT_EQ(paints()[0].bottom, 162 - 1 - 5 * h);
    paints().clear();
    send(list, LIST_SELECTITEM, 30, 1);  // bad index
    send(list, LIST_INSERTITEM, static_cast<std::uint16_t>(LIST_END), paramFromPtr("far below"));
    automation::processUntilIdle();
    EXPECT_TRUE(paints().empty()) << "nothing visible changed";
}

TEST_F(PaintTest, FocusCursorIsADottedFrameOnTheCursorRow) {
    Window list = makeList(0);
    fill(list, 10);
    send(list, LIST_SELECTITEM, 1, 1);
    automation::processUntilIdle();
    int h = fontRowHeight(list);
    // The left edge of row 1, at x = 1 in the list box.
    auto column = [&](int row) {
        std::vector<std::uint32_t> out;
        for (int k = 0; k < h; ++k) out.push_back(pixel(onDesktop(list, 1, 162 - 2 - row * h - k)));
        return out;
    };
    std::vector<std::uint32_t> before = column(1);
    setFocus(list);
    automation::processUntilIdle();
    std::vector<std::uint32_t> focused = column(1);
    int changed = 0;
    for (int k = 0; k < h; ++k) changed += before[k] != focused[k];
    EXPECT_GE(changed, h / 2 - 1);
    EXPECT_LE(changed, h / 2 + 1) << "every other pixel";
    setFocus(frame);
    automation::processUntilIdle();
    EXPECT_EQ(column(1), before) << "the cursor goes away with the focus";
    // A repaint while focused draws the same cursor.
    setFocus(list);
    invalidateRect(list, nullptr, false);
    automation::processUntilIdle();
    EXPECT_EQ(column(1), focused);
}

// Owner drawing as the icon program does it: a cyan picture drawn only when
// state equals stateOld, with stateOld cleared for a selected item so the
// list box puts its highlight over it.
struct Drawn {
    int index;
    std::uint32_t state, stateOld;
    bool operator==(const Drawn&) const = default;
};

TEST_F(PaintTest, OwnerDrawingWithListBoxHighlight) {
    std::vector<Drawn> drawn;
    owner().react = [&](Window w, Message m, MParam p1, MParam p2) -> MResult {
        if (m == MSG_MEASUREITEM) return 20;
        if (m != MSG_DRAWITEM) return defaultWindowProc(w, m, p1, p2);
        auto* item = ptrFromParam<OwnerItem>(p2);
        drawn.push_back({item->itemIndex, item->state, item->stateOld});
        EXPECT_EQ(item->itemRect.top - item->itemRect.bottom, 20);
        if (item->state == item->stateOld) {
            fillRect(item->presSpace, Rect{-1000, -1000, 1000, 1000}, COLOR_CYAN);  // clipped to the item
            if (item->state) item->stateOld = 0;
        }
        return 1;
    };
    rowHeight = 20;
    Window list = makeList(LISTSTYLE_OWNERDRAW);
    fill(list, 4);
    send(list, LIST_SELECTITEM, 1, 1);
    automation::processUntilIdle();
    // The highlight puts the list's highlight colour where the owner drew its
    // background (the colour along the item's edges).
    const std::uint32_t cyan = 0x00FFFF, highlighted = querySysColor(SYSCOLOR_HILITEBACKGROUND);
    EXPECT_EQ(pixel(rowPoint(list, 0)), cyan);
    EXPECT_EQ(pixel(rowPoint(list, 1)), highlighted);
    EXPECT_EQ(pixel(rowPoint(list, 3)), cyan);
    EXPECT_NE(pixel(onDesktop(list, 6, 162 - 2 - 4 * 20 - 5)), cyan) << "the owner's drawing stays inside its item";
    for (const Drawn& d : drawn) EXPECT_EQ(d.state, d.index == 1 ? 1u : 0u);
    drawn.clear();
    send(list, LIST_SELECTITEM, 2, 1);  // single selection: 1 off, 2 on
    EXPECT_EQ(drawn, (std::vector<Drawn>{{1, 0, 1}, {2, 1, 0}})) << "a selection change alone is sent with old and new state";
    automation::processUntilIdle();
    EXPECT_EQ(drawn.size(), 2u) << "and the pictures are not drawn again";
    EXPECT_EQ(pixel(rowPoint(list, 1)), cyan);
    EXPECT_EQ(pixel(rowPoint(list, 2)), highlighted);
}

TEST_F(PaintTest, OwnerAnsweringZeroLeavesTheItemToTheListBox) {
    owner().react = [](Window w, Message m, MParam p1, MParam p2) -> MResult {
        return m == MSG_DRAWITEM ? 0 : defaultWindowProc(w, m, p1, p2);
    };
    Window list = makeList(LISTSTYLE_OWNERDRAW);
    fill(list, 4);
    send(list, LIST_SELECTITEM, 1, 1);
    automation::processUntilIdle();
    EXPECT_EQ(pixel(rowPoint(list, 1)), querySysColor(SYSCOLOR_HILITEBACKGROUND));
    EXPECT_EQ(pixel(rowPoint(list, 0)), querySysColor(SYSCOLOR_WINDOW));
    send(list, LIST_SELECTITEM, 0, 1);
    EXPECT_EQ(pixel(rowPoint(list, 0)), querySysColor(SYSCOLOR_HILITEBACKGROUND));
    EXPECT_EQ(pixel(rowPoint(list, 1)), querySysColor(SYSCOLOR_WINDOW));
}

TEST_F(PaintTest, HorizontalScrollingShiftsTheText) {
    Window list = makeList(LISTSTYLE_HORZSCROLL);
    std::string wide(200, 'W');
    send(list, LIST_INSERTITEM, static_cast<std::uint16_t>(LIST_END), paramFromPtr(wide.c_str()));
    automation::processUntilIdle();
    Window hs = windowFromPoint(WINDOW_DESKTOP, onDesktop(list, 50, 2));
    ASSERT_NE(hs, list);
    int last = hiShort(send(hs, SCROLL_QUERYRANGE));
    EXPECT_GT(last, 200);
    auto row = [&] {
        std::vector<std::uint32_t> v;
        for (int x = 2; x < 150; ++x) v.push_back(pixel(rowPoint(list, 0, x)));
        return v;
    };
    std::vector<std::uint32_t> before = row();
    automation::key(KEY_RIGHT);  // no focus yet: give it
    setFocus(list);
    automation::key(KEY_RIGHT);
    automation::processUntilIdle();
    EXPECT_GT(send(hs, SCROLL_QUERYPOS), 0u);
    EXPECT_NE(row(), before);
}

TEST_F(PaintTest, HorizontalRangeFollowsTheWidestItemAfterPainting) {
    Window list = makeList(LISTSTYLE_HORZSCROLL);
    auto insert = [&](const std::string& text) {
        send(list, LIST_INSERTITEM, static_cast<std::uint16_t>(LIST_END), paramFromPtr(text.c_str()));
    };
    insert("short");
    automation::processUntilIdle();  // painted: the extent is now kept up to date item by item
    Window hs = windowFromPoint(WINDOW_DESKTOP, onDesktop(list, 50, 2));
    ASSERT_NE(hs, list);
    auto last = [&] {
        automation::processUntilIdle();
        return hiShort(send(hs, SCROLL_QUERYRANGE));
    };
    int narrow = last();
    std::string wide(120, 'W'), wider(200, 'W');
    insert(wide);
    int afterWide = last();
    EXPECT_GT(afterWide, narrow);
    insert("x");  // a narrow item changes nothing
    EXPECT_EQ(last(), afterWide);
    insert(wider);
    int afterWider = last();
    EXPECT_GT(afterWider, afterWide);
    send(list, LIST_DELETEITEM, 0);  // "short": narrower than the widest
    EXPECT_EQ(last(), afterWider);
    send(list, LIST_DELETEITEM, 2);  // the widest goes
    EXPECT_EQ(last(), afterWide);
}

}  // namespace
}  // namespace vireo::test

namespace vireo::test {
namespace {

// The dotted focus cursor is its own inverse, so every change must take it
// off and put it on exactly once: after any sequence of changes exactly the
// cursor row shows it.
class CursorTest : public ListBoxTest {
protected:
    // Rows (0 = first visible) whose left edge (x = 1) is not plain background.
    std::vector<int> dottedRows(Window list, int rows) {
        int h = fontRowHeight(list);
        std::vector<int> out;
        for (int r = 0; r < rows; ++r) {
            int marked = 0;
            for (int k = 0; k < h; ++k) {
                Point p = onDesktop(list, 1, 162 - 2 - r * h - k);
                marked += automation::readPixel(p.x, p.y) != querySysColor(SYSCOLOR_WINDOW);
            }
            if (marked) out.push_back(r);
        }
        return out;
    }
};

TEST_F(CursorTest, OnlyTheCursorRowShowsTheCursorAfterChanges) {
    for (std::uint32_t style : {0u, LISTSTYLE_EXTENDEDSEL, LISTSTYLE_OWNERDRAW}) {
        owner().react = [](Window w, Message m, MParam p1, MParam p2) -> MResult {
            return m == MSG_DRAWITEM ? 0 : defaultWindowProc(w, m, p1, p2);
        };
        Window list = makeList(style);
        fill(list, 30);
        setFocus(list);
        automation::processUntilIdle();
        struct Step {
            const char* what;
            std::function<void()> act;
            std::vector<int> rows;  // visible rows showing the cursor afterwards (nothing is selected)
        } steps[] = {
            {"focus", [] {}, {0}},
            {"keyboard", [] { automation::key(KEY_DOWN, CHAR_CTRL); automation::key(KEY_DOWN, CHAR_CTRL); }, {}},
            {"program selection", [&] { send(list, LIST_SELECTITEM, 3, 1); send(list, LIST_SELECTITEM, 3, 0); }, {3}},
            {"insertion above", [&] { send(list, LIST_INSERTITEM, 0, paramFromPtr("new")); }, {4}},
            {"insertion below", [&] { send(list, LIST_INSERTITEM, 8, paramFromPtr("new")); }, {4}},
            {"deletion above", [&] { send(list, LIST_DELETEITEM, 1); }, {3}},
            {"deletion of the cursor item", [&] { send(list, LIST_DELETEITEM, 3); }, {3}},
            {"scrolling", [&] { send(list, LIST_SETTOPINDEX, 2); }, {1}},
            {"focus away", [&] { setFocus(frame); }, {}},
            {"focus back", [&] { setFocus(list); }, {1}},
            {"partial repaint", [&] {
                 Rect r{0, 100, 50, 140};
                 invalidateRect(list, &r, false);
             }, {1}},
        };
        for (auto& s : steps) {
            s.act();
            automation::processUntilIdle();
            std::vector<int> rows = dottedRows(list, 8);
            // Ctrl+arrows move the cursor alone in extended selection only;
            // the other lists pass them on.
            if (std::string(s.what) == "keyboard") s.rows = {style & LISTSTYLE_EXTENDEDSEL ? 2 : 0};
            EXPECT_EQ(rows, s.rows) << "style " << style << ", after " << s.what;
        }
        destroyWindow(list);
    }
}

TEST_F(CursorTest, AnEmptyFocusedListShowsTheCursorWhereTheFirstRowWouldBe) {
    Window list = makeList(0);
    setFocus(list);
    automation::processUntilIdle();
    EXPECT_EQ(dottedRows(list, 4), std::vector<int>{0}) << "empty with the focus";
    setFocus(frame);
    automation::processUntilIdle();
    EXPECT_EQ(dottedRows(list, 4), std::vector<int>{}) << "empty without the focus";
    setFocus(list);
    fill(list, 3);
    send(list, LIST_SELECTITEM, 2, 1);
    send(list, LIST_SELECTITEM, 2, 0);
    automation::processUntilIdle();
    EXPECT_EQ(dottedRows(list, 4), std::vector<int>{2}) << "rows again: on the cursor row";
    // Every row deleted, one by one or at once: the cursor goes back to the
    // first row's place, and is drawn once (it is its own inverse).
    for (int i = 0; i < 3; ++i) send(list, LIST_DELETEITEM, 0);
    automation::processUntilIdle();
    EXPECT_EQ(dottedRows(list, 4), std::vector<int>{0}) << "after deleting every row";
    fill(list, 2);
    send(list, LIST_DELETEALL);
    invalidateRect(list, nullptr, false);
    automation::processUntilIdle();
    EXPECT_EQ(dottedRows(list, 4), std::vector<int>{0}) << "after LIST_DELETEALL and a repaint";
    setFocus(frame);
    automation::processUntilIdle();
    EXPECT_EQ(dottedRows(list, 4), std::vector<int>{});
}

// A list whose height leaves room for part of one more row below the whole
// ones draws that row as far as it shows, in its own colours and with the
// owner's drawing; scrolling still goes by whole rows.
TEST_F(PaintTest, APartlyVisibleLastRowIsDrawnAsFarAsItShows) {
    const std::uint32_t cyan = 0x00FFFF;
    for (std::uint32_t style : {0u, LISTSTYLE_OWNERDRAW, LISTSTYLE_HORZSCROLL}) {
        SCOPED_TRACE("style " + std::to_string(style));
        std::vector<Rect> itemRects;
        owner().react = [&](Window w, Message m, MParam p1, MParam p2) -> MResult {
            if (m == MSG_MEASUREITEM) return 20;
            if (m != MSG_DRAWITEM) return defaultWindowProc(w, m, p1, p2);
            auto* item = ptrFromParam<OwnerItem>(p2);
            if (item->itemIndex == 5) itemRects.push_back(item->itemRect);
            fillRect(item->presSpace, Rect{-1000, -1000, 1000, 1000}, COLOR_CYAN);  // clipped to what shows
            return 1;
        };
        int h = (style & LISTSTYLE_OWNERDRAW) ? 20 : 0;
        Window probe = makeList(style, 300, 10, 200, 100, 8);
        if (!h) h = fontRowHeight(probe);
        destroyWindow(probe);
        int hs = (style & LISTSTYLE_HORZSCROLL) ? querySysValue(SYS_CYHSCROLL) : 0;
        // Five whole rows and half of a sixth between the borders.
        std::int32_t cy = 2 + hs + 5 * h + h / 2;
        Window list = makeList(style, 10, 10, 200, cy);
        fill(list, 10);
        send(list, LIST_SELECTITEM, 5, 1);
        automation::processUntilIdle();
        // Row 5 shows its highlight (or the owner's cyan) from its top edge
        // down to the border, and the border stays.
        std::uint32_t rowColour = (style & LISTSTYLE_OWNERDRAW) ? cyan : querySysColor(SYSCOLOR_HILITEBACKGROUND);
        std::int32_t rowTop = cy - 1 - 5 * h;  // its exclusive top edge
        for (std::int32_t y = rowTop - 1; y > hs; --y)
            ASSERT_EQ(pixel(onDesktop(list, 150, y)), rowColour) << "y " << y << " in the partly visible row";
        EXPECT_EQ(pixel(onDesktop(list, 150, hs)), querySysColor(SYSCOLOR_WINDOWFRAME)) << "the bottom border";
        if (style & LISTSTYLE_OWNERDRAW) {
            ASSERT_FALSE(itemRects.empty());
            EXPECT_EQ(itemRects.back().top - itemRects.back().bottom, 20) << "the owner is handed the whole row";
            EXPECT_EQ(itemRects.back().top, rowTop);
        }
        // The partly visible row takes a click; the list scrolls by whole
        // rows, so its end shows the last row whole.
        clickAt(list, 30, hs + 2);
        EXPECT_EQ(selection(list), std::vector<int>{5});
        send(list, LIST_SETTOPINDEX, 100);
        EXPECT_EQ(top(list), 5);
        destroyWindow(list);
        owner().react = nullptr;
    }
}

}  // namespace
}  // namespace vireo::test
