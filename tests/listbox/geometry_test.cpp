// Row geometry that callers compute with: rows start 2 pixels below the top
// edge and are as high as a space in the list's font, the owner's
// MSG_MEASUREITEM answer, or the LIST_SETITEMHEIGHT value. The scroll bars
// are real child windows.
#include "fixture.h"

namespace vireo::test {
namespace {

class GeometryTest : public ListBoxTest {
protected:
    // Clicks every y of the list box and checks that the selected item is the
    // one the callers' formula names: (top - 2 - y) / height + topIndex.
    void checkClicks(Window list, int height) {
        ASSERT_GT(height, 0);
        WindowPos pos;
        queryWindowPos(list, &pos);
        int count = static_cast<int>(send(list, LIST_QUERYITEMCOUNT));
        int topIndex = top(list);
        std::uint32_t style = queryWindowULong(list, WORD_STYLE);
        int hsHeight = (style & LISTSTYLE_HORZSCROLL) ? querySysValue(SYS_CYHSCROLL) : 0;
        // Rows between the borders: whole ones, and a partly visible last
        // one, which is drawn as far as it shows and takes clicks too.
        int space = pos.cy - 2 - hsHeight;
        int shown = (space + height - 1) / height;
        int checked = 0;
        for (int y = pos.cy - 1; y > hsHeight; --y) {
            int expected = (pos.cy - 2 - y) / height + topIndex;
            if (expected >= count) continue;
            send(list, LIST_SELECTITEM, static_cast<std::uint16_t>(LIST_NONE), 0);
            clickAt(list, 30, y);
            if (expected >= topIndex + shown) {
                ASSERT_EQ(selection(list), std::vector<int>{}) << "partial row, y " << y;
                continue;
            }
            ASSERT_EQ(selection(list), std::vector<int>{expected}) << "y " << y << ", height " << height;
            ++checked;
        }
        EXPECT_GT(checked, 2 * height);
    }
};

TEST_F(GeometryTest, ClickSelectsTheRowOfTheFormulaInTwoFonts) {
    for (const char* font : {"8.Helv", "18.Helv"}) {
        for (std::uint32_t style : {0u, LISTSTYLE_NOADJUSTPOS}) {
            PresParamInit pres[] = {{PRES_FONTNAMESIZE, 0, font}, {}};
            Window list = makeList(style, 10, 10, 200, 150, 7, pres);
            fill(list, 40);
            send(list, LIST_SETTOPINDEX, 3);
            int height = fontRowHeight(list);
            ASSERT_NE((150 - 2) % height, 0) << "the test wants a partial last row";
            checkClicks(list, height);
            destroyWindow(list);
        }
    }
    // The two fonts differ in height, so the test tells them apart.
    PresParamInit small[] = {{PRES_FONTNAMESIZE, 0, "8.Helv"}, {}};
    PresParamInit large[] = {{PRES_FONTNAMESIZE, 0, "18.Helv"}, {}};
    Window a = makeList(0, 10, 10, 100, 100, 1, small);
    Window b = makeList(0, 120, 10, 100, 100, 2, large);
    EXPECT_LT(fontRowHeight(a), fontRowHeight(b));
}

TEST_F(GeometryTest, InheritedFontDecidesTheHeight) {
    const char* font = "16.Helv";
    setPresParam(frame, PRES_FONTNAMESIZE, 8, font);
    Window list = makeList(LISTSTYLE_HORZSCROLL);
    fill(list, 40);
    int height = fontRowHeight(list);
    PresSpace ps = getPS(frame);
    Point box[TXTBOX_COUNT];
    queryTextBox(ps, 1, " ", TXTBOX_COUNT, box);
    releasePS(ps);
    EXPECT_EQ(height, box[TXTBOX_TOPLEFT].y - box[TXTBOX_BOTTOMLEFT].y);
    checkClicks(list, height);
}

TEST_F(GeometryTest, OwnerDrawnRowsTakeTheOwnersHeight) {
    int measured = 0;
    owner().react = [&](Window w, Message m, MParam p1, MParam p2) -> MResult {
        if (m == MSG_MEASUREITEM) {
            ++measured;
            EXPECT_EQ(loUShort(p1), 7);
            return makeParam(23, 100);
        }
        return defaultWindowProc(w, m, p1, p2);
    };
    Window list = makeList(LISTSTYLE_OWNERDRAW);
    fill(list, 30);
    send(list, LIST_SETTOPINDEX, 2);
    checkClicks(list, 23);
    EXPECT_GT(measured, 0);
}

TEST_F(GeometryTest, OwnerAnsweringZeroLeavesTheFontHeight) {
    owner().react = [](Window w, Message m, MParam p1, MParam p2) -> MResult {
        return m == MSG_MEASUREITEM ? 0 : defaultWindowProc(w, m, p1, p2);
    };
    Window list = makeList(LISTSTYLE_OWNERDRAW);
    fill(list, 30);
    checkClicks(list, fontRowHeight(list));
}

TEST_F(GeometryTest, SetItemHeight) {
    Window list = makeList(0);
    fill(list, 30);
    EXPECT_EQ(send(list, LIST_SETITEMHEIGHT, 31), 1u);
    checkClicks(list, 31);
    EXPECT_EQ(send(list, LIST_SETITEMHEIGHT, 0), 1u);  // back to the font
    checkClicks(list, fontRowHeight(list));
}

TEST_F(GeometryTest, ScrollBarsAreChildWindowsFoundByWindowFromPoint) {
    Window list = makeList(LISTSTYLE_HORZSCROLL, 10, 10, 200, 160);
    int cxv = querySysValue(SYS_CXVSCROLL);
    int cyh = querySysValue(SYS_CYHSCROLL);
    char name[10];
    struct Probe {
        std::int32_t x, y;     // list box coordinates
        const char* className; // expected class at that point
    } probes[] = {
        {200 - cxv, 80, "ScrollBar"}, {199, 150, "ScrollBar"},  {199, 0, "ScrollBar"},
        {200 - cxv - 1, 80, "ListBox"}, {50, cyh - 1, "ScrollBar"}, {50, cyh, "ListBox"},
    };
    for (const Probe& p : probes) {
        Window found = windowFromPoint(WINDOW_DESKTOP, onDesktop(list, p.x, p.y));
        queryClassName(found, sizeof name, name);
        EXPECT_STREQ(name, p.className) << p.x << "," << p.y;
        if (std::string(name) == "ScrollBar") EXPECT_EQ(queryWindow(found, REL_PARENT), list);
    }
    Window vertical = windowFromPoint(WINDOW_DESKTOP, onDesktop(list, 199, 100));
    WindowPos pos;
    queryWindowPos(vertical, &pos);
    EXPECT_EQ(pos.cx, cxv);
    EXPECT_EQ(pos.x, 200 - cxv);
    EXPECT_EQ(pos.cy, 160);
    // Without LISTSTYLE_HORZSCROLL there is only the vertical one.
    Window plain = makeList(0, 250, 10, 200, 160, 8);
    Window bottom = windowFromPoint(WINDOW_DESKTOP, onDesktop(plain, 50, 2));
    EXPECT_EQ(bottom, plain);
    // A resize moves them along.
    setWindowPos(list, WINDOW_NULL, 0, 0, 300, 200, POS_SIZE);
    queryWindowPos(vertical, &pos);
    EXPECT_EQ(pos.x, 300 - cxv);
    EXPECT_EQ(pos.cy, 200);
}

TEST_F(GeometryTest, TopIndexStaysInRange) {
    Window list = makeList(0, 10, 10, 200, 162);
    int height = fontRowHeight(list);
    int visible = (162 - 2) / height;  // whole rows between the borders
    fill(list, 50);
    send(list, LIST_SETTOPINDEX, 1000);
    EXPECT_EQ(top(list), 50 - visible);
    send(list, LIST_SETTOPINDEX, static_cast<std::uint16_t>(-7));
    EXPECT_EQ(top(list), 0);
    fill(list, 0);
    Window small = makeList(0, 250, 10, 200, 162, 8);
    fill(small, 3);
    send(small, LIST_SETTOPINDEX, 2);
    EXPECT_EQ(top(small), 0) << "everything fits: the top stays 0";
}

}  // namespace
}  // namespace vireo::test
