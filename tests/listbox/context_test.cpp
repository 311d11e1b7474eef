// A context menu asked for from the keyboard (Shift+F10, the menu key): the
// focused list box gets it at the right end of its cursor row, scrolled
// into view first, or at the first empty row when it has no rows; the
// message's position (queryMsgPos) is that point on the desktop, wherever
// the mouse is.
#include <algorithm>

#include "fixture.h"

namespace vireo::test {
namespace {

struct KeyboardMenu {
    int count = 0;     // MSG_CONTEXTMENU messages received
    bool keyboard = false; // the last one came from the keyboard
    Point at;          // its position in the list box
    Point messagePos;  // queryMsgPos while handling it
};

KeyboardMenu gMenu;
WindowProc gListProc = nullptr;

MResult RecordingProc(Window window, Message message, MParam param1, MParam param2) {
    if (message == MSG_CONTEXTMENU) {
        ++gMenu.count;
        gMenu.keyboard = param2 == 1;
        gMenu.at = Point{loShort(param1), hiShort(param1)};
        queryMsgPos(&gMenu.messagePos);
        return 0;
    }
    return gListProc(window, message, param1, param2);
}

class ContextMenuTest : public ListBoxTest {
protected:
    static constexpr std::int32_t kCx = 200;
    static constexpr std::int32_t kCy = 162;

    void SetUp() override {
        ListBoxTest::SetUp();
        gMenu = KeyboardMenu{};
        list = makeList(0, 10, 10, kCx, kCy);
        gListProc = subclassWindow(list, RecordingProc);
        setFocus(list);
        automation::processUntilIdle();
    }
    // The row under a y coordinate of the list box, as the list box itself
    // finds it (an empty list has no top index; its first row is 0).
    int rowAt(std::int32_t y) { return (kCy - 2 - y) / fontRowHeight(list) + std::max(0, top(list)); }

    Window list;
};

TEST_F(ContextMenuTest, PointsBesideTheCursorRowNotWhereTheMouseIs) {
    struct Case {
        const char* what;
        int items;        // rows in the list
        int downKeys;     // Down presses from the first row
        int topIndex;     // top index set before asking, -1: left alone
        int row;          // row the menu must point at
    } cases[] = {
        {"empty list: the first empty row", 0, 0, -1, 0},
        {"first row", 10, 0, -1, 0},
        {"cursor moved down", 10, 3, -1, 3},
        {"cursor scrolled out of view above", 100, 60, 90, 60},
        {"cursor scrolled out of view below", 100, 60, 0, 60},
    };
    for (const Case& c : cases) {
        send(list, LIST_DELETEALL);
        fill(list, c.items);
        automation::key(KEY_HOME);
        for (int i = 0; i < c.downKeys; ++i) automation::key(KEY_DOWN);
        if (c.topIndex >= 0) send(list, LIST_SETTOPINDEX, static_cast<std::uint16_t>(c.topIndex));
        automation::movePointer(700, 580);  // far from the list
        gMenu = KeyboardMenu{};
        automation::key(KEY_F10, CHAR_SHIFT);
        ASSERT_EQ(gMenu.count, 1) << c.what;
        EXPECT_TRUE(gMenu.keyboard) << c.what;
        EXPECT_EQ(rowAt(gMenu.at.y), c.row) << c.what;
        int h = fontRowHeight(list);
        EXPECT_GE(gMenu.at.y, 1) << c.what;  // the row shows inside the borders
        EXPECT_LE(gMenu.at.y, kCy - 2 - h + 1) << c.what;
        EXPECT_GT(gMenu.at.x, kCx / 2) << c.what;  // its right end, left of the scroll bar
        EXPECT_LT(gMenu.at.x, kCx - querySysValue(SYS_CXVSCROLL)) << c.what;
        Point desktop = onDesktop(list, gMenu.at.x, gMenu.at.y);
        EXPECT_EQ(gMenu.messagePos.x, desktop.x) << c.what;
        EXPECT_EQ(gMenu.messagePos.y, desktop.y) << c.what;
    }
}

TEST_F(ContextMenuTest, TheMenuKeyAsksTheSameAndButtonTwoKeepsThePointer) {
    fill(list, 10);
    automation::key(KEY_DOWN);
    automation::key(KEY_DOWN);
    automation::key(KEY_MENU);
    ASSERT_EQ(gMenu.count, 1);
    EXPECT_TRUE(gMenu.keyboard);
    EXPECT_EQ(rowAt(gMenu.at.y), 2);
    // Button 2 clicked asks where the pointer is, whatever the cursor row.
    Point p = onDesktop(list, 20, kCy - 10);
    automation::click(2, p.x, p.y);
    ASSERT_EQ(gMenu.count, 2);
    EXPECT_FALSE(gMenu.keyboard);
    EXPECT_EQ(gMenu.at.x, 20);
    EXPECT_EQ(gMenu.at.y, kCy - 10);
    EXPECT_EQ(gMenu.messagePos.x, p.x);
    EXPECT_EQ(gMenu.messagePos.y, p.y);
}

}  // namespace
}  // namespace vireo::test
