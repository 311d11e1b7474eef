// Scrolling: scroll bar arrows, pages and thumb with auto-repeat, the wheel,
// auto-scroll of a button-1 drag outside the rows; and re-entrancy: owners
// that change or destroy the list box from inside a notification.
#include <cstring>

#include "fixture.h"

namespace vireo::test {
namespace {

class ScrollTest : public ListBoxTest {
protected:
    void SetUp() override {
        ListBoxTest::SetUp();
        list = makeList(LISTSTYLE_EXTENDEDSEL, 10, 10, 200, 162);
        fill(list, 100);
        automation::processUntilIdle();
        owner().notes.clear();
        cxv = querySysValue(SYS_CXVSCROLL);
        visible = (162 - 2) / fontRowHeight(list);  // whole rows between the borders
    }
    // A desktop point on the vertical scroll bar, `fromTop` pixels below its top.
    Point bar(int fromTop) { return onDesktop(list, 200 - cxv / 2, 162 - 1 - fromTop); }
    int scrolls() {
        int n = 0;
        for (const std::string& c : takeNotes()) n += c == "SCROLL";
        return n;
    }
    Window list;
    int cxv = 0;
    int visible = 0;
};

TEST_F(ScrollTest, ArrowsScrollOneRowAndRepeatWhileHeld) {
    Point down = bar(162 - cxv / 2);  // the lower arrow
    automation::click(1, down.x, down.y);
    EXPECT_EQ(top(list), 1);
    EXPECT_EQ(scrolls(), 1);
    automation::advanceClock(1000);
    automation::movePointer(down.x, down.y);
    automation::pressButton(1);
    EXPECT_EQ(top(list), 2);
    int first = querySysValue(SYS_FIRSTSCROLLRATE), rate = querySysValue(SYS_SCROLLRATE);
    automation::advanceClock(first - 1);
    EXPECT_EQ(top(list), 2) << "no repeat before the first delay";
    automation::advanceClock(1);
    EXPECT_EQ(top(list), 3);
    automation::advanceClock(rate * 3);
    EXPECT_EQ(top(list), 6);
    automation::releaseButton(1);
    automation::advanceClock(rate * 5);
    EXPECT_EQ(top(list), 6);
    Point up = bar(cxv / 2);
    automation::click(1, up.x, up.y);
    EXPECT_EQ(top(list), 5);
    EXPECT_NE(queryFocus(), windowFromPoint(WINDOW_DESKTOP, up)) << "the scroll bar takes no focus";
}

TEST_F(ScrollTest, PageClicksAndThumbDrag) {
    Point track = bar(162 - cxv - 5);  // just above the lower arrow, below the thumb
    automation::click(1, track.x, track.y);
    EXPECT_EQ(top(list), visible - 1);
    automation::advanceClock(1000);
    // Drag the thumb to the very bottom: the last page.
    Window sb = windowFromPoint(WINDOW_DESKTOP, track);
    int thumbPos = static_cast<int>(send(sb, SCROLL_QUERYPOS));
    EXPECT_EQ(thumbPos, visible - 1);
    Point thumbStart = bar(cxv + 2 + (162 - 2 * cxv) * thumbPos / 100);
    automation::drag(1, thumbStart, Point{thumbStart.x, thumbStart.y - 300}, 5);
    EXPECT_EQ(top(list), 100 - visible);
    automation::advanceClock(1000);
    automation::drag(1, Point{thumbStart.x, bar(162 - cxv - 3).y}, Point{thumbStart.x, thumbStart.y + 400}, 5);
    EXPECT_EQ(top(list), 0);
}

TEST_F(ScrollTest, WheelScrollsThreeRowsANotch) {
    Point p = onDesktop(list, 50, 80);
    automation::movePointer(p.x, p.y);
    automation::wheel(-2);
    EXPECT_EQ(top(list), 6);
    automation::wheel(1);
    EXPECT_EQ(top(list), 3);
    Point onBar = bar(80);
    automation::movePointer(onBar.x, onBar.y);
    automation::wheel(5);  // over the scroll bar: handed to the list box
    EXPECT_EQ(top(list), 0);
}

TEST_F(ScrollTest, KeyboardKeepsTheCursorVisible) {
    setFocus(list);
    automation::key(KEY_END);
    EXPECT_EQ(selection(list), std::vector<int>{99});
    EXPECT_EQ(top(list), 100 - visible);
    automation::key(KEY_PAGEUP);
    EXPECT_EQ(selection(list), std::vector<int>{99 - (visible - 1)});
    automation::key(KEY_HOME);
    EXPECT_EQ(top(list), 0);
}

TEST_F(ScrollTest, DragBelowTheRowsAutoScrollsAndExtends) {
    Point start = onDesktop(list, 50, 162 - 2 - fontRowHeight(list) / 2);
    automation::movePointer(start.x, start.y);
    automation::pressButton(1);
    Point below = onDesktop(list, 50, -20);
    automation::movePointer(below.x, below.y);
    int rate = querySysValue(SYS_SCROLLRATE);
    automation::advanceClock(rate * 5);
    automation::releaseButton(1);
    EXPECT_EQ(top(list), 5);
    std::vector<int> expected;
    for (int i = 0; i < visible + 5; ++i) expected.push_back(i);
    EXPECT_EQ(selection(list), expected);
    automation::advanceClock(rate * 5);
    EXPECT_EQ(top(list), 5) << "released: no more scrolling";
}

// --- re-entrancy ---

TEST_F(ListBoxTest, OwnerDestroysTheListFromANotification) {
    Window list = makeList(LISTSTYLE_EXTENDEDSEL);
    fill(list, 20);
    automation::processUntilIdle();
    owner().react = [&](Window w, Message m, MParam p1, MParam p2) -> MResult {
        if (m == MSG_CONTROL && hiUShort(p1) == LISTN_SELECT) destroyWindow(windowFromParam(p2));
        return defaultWindowProc(w, m, p1, p2);
    };
    clickAt(list, 30, 100);
    EXPECT_FALSE(isWindow(list));
    EXPECT_EQ(send(list, LIST_QUERYITEMCOUNT), 0u) << "a destroyed list box answers 0";
    Window second = makeList(LISTSTYLE_EXTENDEDSEL);
    fill(second, 20);
    setFocus(second);
    automation::key(KEY_DOWN, CHAR_SHIFT);
    EXPECT_FALSE(isWindow(second));
}

TEST_F(ListBoxTest, OwnerChangesItemsFromNotificationsAndDrawing) {
    Window list = makeList(LISTSTYLE_OWNERDRAW | LISTSTYLE_MULTIPLESEL);
    fill(list, 40);
    automation::processUntilIdle();
    int selects = 0;
    owner().react = [&](Window w, Message m, MParam p1, MParam p2) -> MResult {
        Window l = m == MSG_CONTROL ? windowFromParam(p2) : Window{};
        if (m == MSG_CONTROL && hiUShort(p1) == LISTN_SELECT && ++selects < 3) {
            sendMessage(l, LIST_DELETEALL, 0, 0);
            fill(l, 5, "refill ");
            sendMessage(l, LIST_SELECTITEM, 2, 1);  // notifies again, inside this notification
        }
        if (m == MSG_DRAWITEM) {
            auto* item = ptrFromParam<OwnerItem>(p2);
            if (item->itemIndex == 3) sendMessage(item->itemWindow, LIST_DELETEITEM, 0, 0);
            return 0;
        }
        return defaultWindowProc(w, m, p1, p2);
    };
    send(list, LIST_SELECTITEM, 1, 1);
    automation::processUntilIdle();
    EXPECT_EQ(selects, 3);
    EXPECT_LE(send(list, LIST_QUERYITEMCOUNT), 5u);
    owner().react = [&](Window w, Message m, MParam p1, MParam p2) -> MResult {
        if (m == MSG_DRAWITEM) destroyWindow(ptrFromParam<OwnerItem>(p2)->itemWindow);
        return defaultWindowProc(w, m, p1, p2);
    };
    invalidateRect(list, nullptr, false);
    automation::processUntilIdle();
    EXPECT_FALSE(isWindow(list));
}

}  // namespace
}  // namespace vireo::test

namespace vireo::test {
namespace {

// The scroll bar on its own: the commands its owner receives.
TEST_F(ListBoxTest, ScrollBarTellsItsOwnerWhatTheUserDoes) {
    std::vector<std::string> commands;  // "command@position" of each MSG_HSCROLL
    Window sb = createWindow(frame, CLASS_SCROLLBAR, "", STYLE_VISIBLE | SCROLLSTYLE_HORZ, 10, 10, 220, 20, frame,
                             WINDOW_TOP, 9, nullptr, nullptr);
    ASSERT_TRUE(sb);
    static std::vector<std::string>* sink = nullptr;
    sink = &commands;
    static WindowProc previous = nullptr;
    previous = subclassWindow(frame, [](Window w, Message m, MParam p1, MParam p2) -> MResult {
        if (m == MSG_HSCROLL) {
            EXPECT_EQ(loUShort(p1), 9);
            sink->push_back(std::to_string(hiUShort(p2)) + "@" + std::to_string(loShort(p2)));
        }
        return previous(w, m, p1, p2);
    });
    EXPECT_EQ(send(sb, MSG_QUERYDLGCODE), DLGC_SCROLLBAR);
    send(sb, SCROLL_SETRANGE, makeParam(0, 100), 20);
    send(sb, SCROLL_SETPOS, 500);
    EXPECT_EQ(send(sb, SCROLL_QUERYPOS), 100u) << "kept within the range";
    send(sb, SCROLL_SETPOS, 0);
    EXPECT_EQ(send(sb, SCROLL_QUERYRANGE), makeParam(0, 100));
    automation::processUntilIdle();
    Point right = onDesktop(sb, 215, 10), left = onDesktop(sb, 5, 10);
    automation::click(1, right.x, right.y);
    automation::advanceClock(1000);
    automation::click(1, left.x, left.y);
    automation::advanceClock(1000);
    Point track = onDesktop(sb, 150, 10);
    automation::click(1, track.x, track.y);
    automation::advanceClock(1000);
    EXPECT_RECORDED((std::vector<std::string>{"2@0", "7@0", "1@0", "7@0", "4@0", "7@0"}), commands);
    commands.clear();
    // The owner never moved the bar, so the thumb is still at the start.
    Point thumb = onDesktop(sb, 25, 10);
    automation::drag(1, thumb, Point{thumb.x + 400, thumb.y}, 4);
    ASSERT_GE(commands.size(), 3u);
    EXPECT_EQ(commands[commands.size() - 3], "5@100") << join(commands);
    EXPECT_EQ(commands[commands.size() - 2], "6@100");
    EXPECT_EQ(commands.back(), "7@100");
    EXPECT_EQ(send(sb, SCROLL_QUERYPOS), 100u);
}

}  // namespace
}  // namespace vireo::test

namespace vireo::test {
namespace {

// A list scrolled sideways and then made wider, or given a smaller font,
// keeps its horizontal position inside the new range: at the new end when
// the text still does not fit, at 0 when it does. Otherwise its text stays
// cut on the left with a scroll bar that can no longer bring it back. The
// row must look exactly like that of a list made at the new size and
// scrolled as far as it can go.
TEST_F(ListBoxTest, HorizontalPositionStaysInRangeWhenTheTextAreaWidens) {
    struct Case {
        const char* what;
        std::int32_t width;   // new list box width
        const char* font;     // new font, or null
        bool fits;            // everything fits afterwards
    };
    const Case cases[] = {
        {"a little wider", 260, nullptr, false},
        {"wide enough for everything", 560, nullptr, true},
        {"a smaller font", 200, "5.Sans", false},
    };
    const std::string wide = "|" + std::string(40, 'W') + "|";
    auto horizontalBar = [&](Window list) { return windowFromId(list, 0x7FF2); };
    auto scrollToEnd = [&](Window list) {
        Window hs = horizontalBar(list);
        auto end = static_cast<std::uint16_t>(hiShort(send(hs, SCROLL_QUERYRANGE)));
        sendMessage(list, MSG_HSCROLL, 0, makeParam(end, SB_SLIDERPOSITION));
        automation::processUntilIdle();
        return end;
    };
    auto rowPixels = [&](Window list, std::int32_t width) {
        std::vector<std::uint32_t> out;
        std::int32_t y = 160 - 2 - fontRowHeight(list) / 2;
        for (std::int32_t x = 1; x < width - querySysValue(SYS_CXVSCROLL) - 1; ++x) {
            Point p = onDesktop(list, x, y);
            out.push_back(automation::readPixel(p.x, p.y));
        }
        return out;
    };
    auto setFont = [](Window list, const char* font) {
        setPresParam(list, PRES_FONTNAMESIZE, static_cast<std::uint32_t>(std::strlen(font) + 1), font);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Window list = makeList(LISTSTYLE_HORZSCROLL, 10, 10, 200, 160);
        send(list, LIST_INSERTITEM, static_cast<std::uint16_t>(LIST_END), paramFromPtr(wide.c_str()));
        automation::processUntilIdle();
        std::int32_t end = scrollToEnd(list);
        ASSERT_GT(end, 0);
        ASSERT_EQ(send(horizontalBar(list), SCROLL_QUERYPOS), static_cast<MResult>(end));

        if (c.width != 200) setWindowPos(list, WINDOW_TOP, 0, 0, c.width, 160, POS_SIZE);
        if (c.font) setFont(list, c.font);
        automation::processUntilIdle();
        Window hs = horizontalBar(list);
        std::int32_t newEnd = hiShort(send(hs, SCROLL_QUERYRANGE));
        EXPECT_EQ(newEnd == 0, c.fits);
        EXPECT_EQ(send(hs, SCROLL_QUERYPOS), static_cast<MResult>(newEnd)) << "as far as it can go";

        Window fresh = makeList(LISTSTYLE_HORZSCROLL, 10, 200, c.width, 160, 8);
        if (c.font) setFont(fresh, c.font);
        send(fresh, LIST_INSERTITEM, static_cast<std::uint16_t>(LIST_END), paramFromPtr(wide.c_str()));
        automation::processUntilIdle();
        scrollToEnd(fresh);
        EXPECT_TRUE(rowPixels(list, c.width) == rowPixels(fresh, c.width)) << "the row shows what the bar says";
        destroyWindow(fresh);
        destroyWindow(list);
    }
}

}  // namespace
}  // namespace vireo::test
