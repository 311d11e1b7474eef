// Choosing and ordering the columns: hiding, showing and moving them by
// message, by the column menu, by dragging a title and by Alt+Shift+arrows.
// Whatever is shown, the owner reads and writes the rows as before.
#include <regex>

#include "features_fixture.h"

using namespace vireo;
using tabulatest::FeatureTest;
using tabulatest::Notification;

namespace {

// One item of an open menu as the dump shows it.
struct MenuLine {
    std::string text;
    bool disabled = false;
    bool checked = false;
    bool operator==(const MenuLine&) const = default;
};

class ShownColumnsTest : public FeatureTest {
protected:
    const std::vector<std::string> inserted{"t1!a1!p1", "t2!a2!p2", "t3!a3!p3"};

    void SetUp() override {
        FeatureTest::SetUp();
        static const std::int32_t start[] = {2, 1, 1};
        control = makeWith(TABULAF_ALL, STYLE_VISIBLE, info(3, "Title!Author!Publisher", start), 400);
        for (const std::string& row : inserted) insert(control, row.c_str());
    }
    // The items of the menu open now, from the window-tree dump.
    static std::vector<MenuLine> openMenu() {
        std::string dump = automation::dumpWindowTree();
        std::vector<MenuLine> lines;
        std::size_t at = 0;
        while ((at = dump.find("{\"class\":\"Menu\"", at)) != std::string::npos) {
            std::size_t end = dump.find("\"selected\"", at);
            std::string menu = dump.substr(at, end - at);
            at = end;
            if (menu.find("\"visible\":true") == std::string::npos) continue;
            static const std::regex item("\"text\":\"([^\"]*)\",\"disabled\":(true|false),\"checked\":(true|false)");
            for (std::sregex_iterator m(menu.begin(), menu.end(), item), e; m != e; ++m)
                lines.push_back(MenuLine{(*m)[1], (*m)[2] == "true", (*m)[3] == "true"});
        }
        return lines;
    }
    // Opens the column menu with button 2 on a title, reads it, and picks
    // the item `downs` Down presses reach (0: closes it with Esc).
    std::vector<MenuLine> menuOnTitle(std::uint16_t number, int downs) {
        std::vector<MenuLine> seen;
        steps.push_back([&seen, downs] {
            seen = openMenu();
            for (int i = 0; i < downs; ++i) automation::key(KEY_DOWN);
            automation::key(downs ? KEY_ENTER : KEY_ESC);
        });
        Point at = titlePoint(control, number);
        automation::click(2, at.x, at.y);
        return seen;
    }
    std::int32_t space() { return static_cast<std::int32_t>(sendMessage(control, TABULA_QUERYCOLUMNSPACE, 0, 0)); }
    std::vector<Notification> told(std::uint16_t code) { return received.notifications(code); }
    // The x of every column shown, in creation order (-1 when hidden).
    std::vector<std::int32_t> placesOnScreen() {
        std::vector<std::int32_t> xs;
        for (std::uint16_t c = 1; c <= 3; ++c) xs.push_back(isWindowVisible(column(control, c)) ? pos(column(control, c)).x : -1);
        return xs;
    }
};

TEST_F(ShownColumnsTest, AHiddenColumnKeepsItsRowsAndTheOthersTakeItsRoom) {
    EXPECT_EQ(sendMessage(control, TABULA_SHOWCOLUMN, 2, 0), 1u);
    EXPECT_FALSE(shown(control, 2));
    EXPECT_FALSE(isWindowVisible(column(control, 2)));
    std::vector<std::int32_t> w = widths(control, 3);
    EXPECT_EQ(w[1], 0);
    EXPECT_EQ(w[0] + w[2], space());
    // One separator for the two columns shown.
    std::int32_t sepX = separatorPoint(control, 0).x - onDesktop(control, Point{0, 0}).x;
    EXPECT_GT(sepX, pos(column(control, 1)).x + w[0]);
    EXPECT_LT(sepX, pos(column(control, 3)).x);
    EXPECT_THROW(separatorPoint(control, 1), std::out_of_range);
    // The owner reads and writes whole rows as before.
    EXPECT_EQ(rows(control), inserted);
    insert(control, "t4!a4!p4");
    sendMessage(control, LIST_SETITEMTEXT, 0, paramFromPtr("u1!b1!q1"));
    EXPECT_EQ(rows(control), (std::vector<std::string>{"u1!b1!q1", "t2!a2!p2", "t3!a3!p3", "t4!a4!p4"}));
    EXPECT_EQ(itemText(column(control, 2), 3), "a4");
    // Shown again, it comes back in its place.
    EXPECT_EQ(sendMessage(control, TABULA_SHOWCOLUMN, 2, 1), 1u);
    EXPECT_TRUE(isWindowVisible(column(control, 2)));
    std::vector<std::int32_t> xs = placesOnScreen();
    EXPECT_LT(xs[0], xs[1]);
    EXPECT_LT(xs[1], xs[2]);
    w = widths(control, 3);
    EXPECT_EQ(w[0] + w[1] + w[2], space());
}

TEST_F(ShownColumnsTest, TheLastColumnShownCannotBeHidden) {
    EXPECT_EQ(sendMessage(control, TABULA_SHOWCOLUMN, 1, 0), 1u);
    EXPECT_EQ(sendMessage(control, TABULA_SHOWCOLUMN, 3, 0), 1u);
    EXPECT_EQ(sendMessage(control, TABULA_SHOWCOLUMN, 2, 0), 0u);
    EXPECT_TRUE(shown(control, 2));
    EXPECT_EQ(widths(control, 3)[1], space());
    EXPECT_EQ(sendMessage(control, TABULA_SHOWCOLUMN, 4, 0), 0u);
    EXPECT_EQ(sendMessage(control, TABULA_SHOWCOLUMN, 0, 0), 0u);
    EXPECT_EQ(rows(control), inserted);
}

TEST_F(ShownColumnsTest, TheFocusLeavesAColumnThatIsHidden) {
    setFocus(column(control, 2));
    sendMessage(control, TABULA_SHOWCOLUMN, 2, 0);
    EXPECT_EQ(queryFocus(), column(control, 3));
    // Alt+arrows pass over the hidden column.
    automation::key(KEY_LEFT, CHAR_ALT);
    EXPECT_EQ(queryFocus(), column(control, 1));
    automation::key(KEY_RIGHT, CHAR_ALT);
    EXPECT_EQ(queryFocus(), column(control, 3));
}

TEST_F(ShownColumnsTest, AMovedColumnChangesOnlyWhatTheScreenShows) {
    EXPECT_EQ(sendMessage(control, TABULA_MOVECOLUMN, 3, 1), 1u);
    EXPECT_EQ(order(control), (std::vector<int>{3, 1, 2}));
    std::vector<std::int32_t> xs = placesOnScreen();
    EXPECT_LT(xs[2], xs[0]);
    EXPECT_LT(xs[0], xs[1]);
    // Rows, fields and column numbers stay the owner's.
    EXPECT_EQ(rows(control), inserted);
    insert(control, "t0!a0!p0", 0, 0);
    EXPECT_EQ(itemText(column(control, 3), 0), "p0");
    EXPECT_EQ(rowText(control, 0), "t0!a0!p0");
    std::vector<std::int32_t> w = widths(control, 3);
    EXPECT_EQ(w[0] + w[1] + w[2], space());
    // Places out of range change nothing.
    EXPECT_EQ(sendMessage(control, TABULA_MOVECOLUMN, 1, 0), 0u);
    EXPECT_EQ(sendMessage(control, TABULA_MOVECOLUMN, 1, 4), 0u);
    EXPECT_EQ(sendMessage(control, TABULA_MOVECOLUMN, 9, 1), 0u);
    EXPECT_EQ(order(control), (std::vector<int>{3, 1, 2}));
    // Reset puts every column back, shown, with its first width.
    sendMessage(control, TABULA_SHOWCOLUMN, 1, 0);
    EXPECT_EQ(sendMessage(control, TABULA_RESETCOLUMNS, 0, 0), 1u);
    EXPECT_EQ(order(control), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(shown(control, 1));
    xs = placesOnScreen();
    EXPECT_LT(xs[0], xs[1]);
    EXPECT_LT(xs[1], xs[2]);
    w = widths(control, 3);
    EXPECT_NEAR(w[0], 2 * w[1], 2);
}

TEST_F(ShownColumnsTest, DraggingATitlePastTheMiddleOfAnotherMovesItThere) {
    Point from = titlePoint(control, 1);
    WindowPos third = pos(column(control, 3));
    Point past{from.x + (third.x - pos(column(control, 1)).x) + widths(control, 3)[2] / 2 + 10, from.y};
    // While dragging: the move pointer and the landing marker.
    std::string pointer;
    std::uint32_t markerBefore = 0, markerDuring = 0;
    Point mark{onDesktop(control, Point{third.x + widths(control, 3)[2], 0}).x, from.y};
    markerBefore = automation::readPixel(mark.x - 1, mark.y);
    automation::movePointer(from.x, from.y);
    automation::pressButton(1);
    automation::movePointer(from.x + 20, from.y);
    automation::movePointer(past.x, past.y);
    pointer = automation::pointerName();
    markerDuring = automation::readPixel(mark.x - 1, mark.y);
    automation::releaseButton(1);
    EXPECT_EQ(pointer, "move");
    EXPECT_NE(markerBefore, markerDuring);
    EXPECT_EQ(order(control), (std::vector<int>{2, 3, 1}));
    EXPECT_RECORDED((std::vector<Notification>{{500, TABULAN_COLUMNMOVED, makeParam(std::uint16_t{1}, std::uint16_t{3})}}),
                    told(TABULAN_COLUMNMOVED));
    EXPECT_EQ(rows(control), inserted);
    // Not past the middle: it stays.
    automation::advanceClock(1000);
    Point second = titlePoint(control, 2);
    automation::drag(1, second, Point{second.x + 30, second.y});
    EXPECT_EQ(order(control), (std::vector<int>{2, 3, 1}));
    EXPECT_EQ(told(TABULAN_COLUMNMOVED).size(), 1u);
}

TEST_F(ShownColumnsTest, EscOrAMenuMidDragEndsTheDragWithNothingMoved) {
    Point from = titlePoint(control, 1), to = titlePoint(control, 3);
    automation::movePointer(from.x, from.y);
    automation::pressButton(1);
    automation::movePointer(from.x + 20, from.y);
    automation::movePointer(to.x + 60, to.y);
    setFocus(column(control, 1));
    automation::key(KEY_ESC);
    automation::releaseButton(1);
    EXPECT_EQ(order(control), (std::vector<int>{1, 2, 3}));
    // Something else takes the capture (a menu the owner opens): the drag ends.
    automation::advanceClock(1000);
    automation::movePointer(from.x, from.y);
    automation::pressButton(1);
    automation::movePointer(from.x + 20, from.y);
    setCapture(owner);
    automation::movePointer(to.x + 60, to.y);
    setCapture(WINDOW_NULL);
    automation::releaseButton(1);
    EXPECT_EQ(order(control), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(told(TABULAN_COLUMNMOVED).empty());
}

TEST_F(ShownColumnsTest, AltShiftArrowsMoveTheFocusedColumn) {
    setFocus(column(control, 1));
    automation::key(KEY_RIGHT, CHAR_ALT | CHAR_SHIFT);
    automation::key(KEY_RIGHT, CHAR_ALT | CHAR_SHIFT);
    automation::key(KEY_RIGHT, CHAR_ALT | CHAR_SHIFT);  // already at the right end
    EXPECT_EQ(order(control), (std::vector<int>{2, 3, 1}));
    EXPECT_EQ(queryFocus(), column(control, 1));
    automation::key(KEY_LEFT, CHAR_ALT | CHAR_SHIFT);
    EXPECT_EQ(order(control), (std::vector<int>{2, 1, 3}));
    EXPECT_RECORDED((std::vector<Notification>{{500, TABULAN_COLUMNMOVED, makeParam(std::uint16_t{1}, std::uint16_t{2})},
                                               {500, TABULAN_COLUMNMOVED, makeParam(std::uint16_t{1}, std::uint16_t{3})},
                                               {500, TABULAN_COLUMNMOVED, makeParam(std::uint16_t{1}, std::uint16_t{2})}}),
                    told(TABULAN_COLUMNMOVED));
    // Moving over a hidden column takes it along in the order.
    sendMessage(control, TABULA_SHOWCOLUMN, 3, 0);
    automation::key(KEY_RIGHT, CHAR_ALT | CHAR_SHIFT);
    EXPECT_EQ(order(control), (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(rows(control), inserted);
}

TEST_F(ShownColumnsTest, TheColumnMenuHidesShowsFitsAndResets) {
    std::vector<MenuLine> menu = menuOnTitle(2, 2);  // Down twice: "Author"
    EXPECT_EQ(menu, (std::vector<MenuLine>{{"Title", false, true},
                                           {"Author", false, true},
                                           {"Publisher", false, true},
                                           {"~Fit column", false, false},
                                           {"Fit ~all columns", false, false},
                                           {"~Reset columns", false, false}}));
    EXPECT_FALSE(shown(control, 2));
    EXPECT_RECORDED((std::vector<Notification>{{500, TABULAN_COLUMNSHOWN, makeParam(std::uint16_t{2}, std::uint16_t{0})}}),
                    told(TABULAN_COLUMNSHOWN));
    // With one column left shown its item is disabled.
    menuOnTitle(1, 3);  // Title, Author, Publisher: hides Publisher
    EXPECT_FALSE(shown(control, 3));
    menu = menuOnTitle(1, 0);
    ASSERT_GE(menu.size(), 3u);
    EXPECT_EQ(menu[0], (MenuLine{"Title", true, true}));
    EXPECT_EQ(menu[1], (MenuLine{"Author", false, false}));
    menuOnTitle(1, 1);  // Down skips the disabled "Title": shows Author again
    EXPECT_TRUE(shown(control, 2));
    // Fit column fits the column the menu was opened on.
    insert(control, "a rather long title for the first column!x!y");
    menuOnTitle(1, 4);  // Title, Author, Publisher, Fit column
    EXPECT_EQ(received.notifications(TABULAN_COLUMNSRESIZED),
              (std::vector<Notification>{{500, TABULAN_COLUMNSRESIZED, 1}}));
    EXPECT_EQ(widths(control, 3)[0], textWidth(column(control, 1), "a rather long title for the first column"));
    sendMessage(control, TABULA_MOVECOLUMN, 1, 2);
    menuOnTitle(1, 6);  // Reset columns
    EXPECT_EQ(order(control), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(shown(control, 3));
    EXPECT_EQ(told(TABULAN_COLUMNSRESET).size(), 1u);
    EXPECT_EQ(rows(control).back(), "a rather long title for the first column!x!y");
}

TEST_F(ShownColumnsTest, ShiftF10InAColumnOpensTheColumnMenu) {
    setFocus(column(control, 3));
    std::vector<MenuLine> seen;
    steps.push_back([&] {
        seen = openMenu();
        automation::key(KEY_ESC);
    });
    automation::key(KEY_F10, CHAR_SHIFT);
    EXPECT_EQ(seen.size(), 6u);
    steps.push_back([&] {
        seen = openMenu();
        automation::key(KEY_ESC);
    });
    seen.clear();
    automation::key(KEY_MENU);
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_EQ(queryFocus(), column(control, 3));
}

// Without the features a program's control behaves as it always did:
// button 2 on the strip goes to the owner as a context-menu request, a
// title drag moves nothing, Alt+Shift+Right moves the focus.
TEST_F(ShownColumnsTest, WithoutTheFeaturesTheStripAndKeysBehaveAsBefore) {
    sendMessage(control, TABULA_SETFEATURES, 0, 0);
    bool menuSeen = false;
    steps.push_back([&] {
        menuSeen = true;
        automation::key(KEY_ESC);
    });
    Point at = titlePoint(control, 2);
    automation::click(2, at.x, at.y);
    EXPECT_FALSE(menuSeen);
    automation::drag(1, titlePoint(control, 1), titlePoint(control, 3));
    EXPECT_EQ(order(control), (std::vector<int>{1, 2, 3}));
    setFocus(column(control, 1));
    automation::key(KEY_RIGHT, CHAR_ALT | CHAR_SHIFT);
    EXPECT_EQ(queryFocus(), column(control, 2));
    EXPECT_EQ(order(control), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(received.notifications().empty() || told(TABULAN_COLUMNMOVED).empty());
}

TEST_F(ShownColumnsTest, AnOwnerDestroyingTheControlFromTheNotificationsIsSafe) {
    for (std::uint16_t code : {TABULAN_COLUMNMOVED, TABULAN_COLUMNSHOWN}) {
        onControl = [&, code](std::uint16_t got, MParam) -> MResult {
            if (got == code) destroyWindow(control);
            return 0;
        };
        if (code == TABULAN_COLUMNMOVED) {
            setFocus(column(control, 1));
            automation::key(KEY_RIGHT, CHAR_ALT | CHAR_SHIFT);
        } else {
            menuOnTitle(1, 1);
        }
        EXPECT_FALSE(isWindow(control));
        onControl = nullptr;
        static const std::int32_t start[] = {2, 1, 1};
        control = makeWith(TABULAF_ALL, STYLE_VISIBLE, info(3, "Title!Author!Publisher", start), 400);
    }
}

}  // namespace
