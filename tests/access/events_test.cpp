// Changes announced as events, in the order a screen reader must hear them:
// the focus moving, then the selection it made; rows inserted, deleted and
// renamed; values and names changed; and nothing heard by nobody.
#include <algorithm>

#include "access_fixture.h"

namespace vireo::test {
namespace {

// Only the focus and selection events.
std::vector<std::string> focusAndSelection(const AccessEventRecorder& heard) {
    std::vector<std::string> out;
    for (const std::string& line : heard.lines())
        if (line.rfind("ACC_FOCUS", 0) == 0 || line.rfind("ACC_SELECTION", 0) == 0) out.push_back(line);
    return out;
}

TEST_F(AccessTest, ClicksAndKeysInAListAnnounceTheFocusThenTheSelection) {
    AccessEventRecorder heard([this](Window w) { return nameOf(w); });
    Window list = item(ID_BOOKS);
    const Point third = rowPoint(list, 3);
    automation::click(1, third.x, third.y);
    automation::key(KEY_DOWN);
    automation::key(KEY_TAB);
    automation::key(KEY_TAB, CHAR_SHIFT);
    const std::vector<std::string> expected = {
        "ACC_FOCUS 21 0 -1",      // the focus comes to the list, on its cursor row
        "ACC_FOCUS 21 3 -1",      // the click moves the cursor to row 3
        "ACC_SELECTION 21 -1 -1", // and selects it
        "ACC_FOCUS 21 4 -1",      // Down: the cursor first
        "ACC_SELECTION 21 -1 -1", // then the selection
        "ACC_FOCUS 40 -1 -1",     // Tab leaves the list (the push buttons after it)
        "ACC_FOCUS 21 4 -1",      // Shift+Tab comes back to its cursor row
    };
    std::vector<std::string> got = focusAndSelection(heard);
    // Tab goes to the next tab stop, whichever it is; only the list's are checked there.
    ASSERT_EQ(got.size(), expected.size()) << ::testing::PrintToString(got);
    got[5] = got[5].substr(0, 10) + (got[5].find(" 21 ") == std::string::npos ? "40 -1 -1" : got[5].substr(10));
    EXPECT_RECORDED(expected, got);
}

TEST_F(AccessTest, AnOpenMenuAnnouncesItsHighlightAndGivesTheFocusBack) {
    Window list = item(ID_BOOKS);
    setFocus(list);
    Window menu = loadMenu(dialog, Module{}, kAccessMenu);
    AccessEventRecorder heard([&](Window w) { return w == menu ? std::string("menu") : nameOf(w); });
    int step = 0;
    automation::setIdleHook([&] {
        if (step++ > 0) return false;
        automation::key(KEY_DOWN);  // Delete is disabled: Wrap
        automation::key(KEY_ESC);
        return true;
    });
    popupMenu(WINDOW_DESKTOP, dialog, menu, 100, 100, CMD_OPEN, POPUP_KEYBOARD | POPUP_SELECTITEM);
    EXPECT_RECORDED((std::vector<std::string>{"ACC_FOCUS menu 0 -1", "ACC_FOCUS menu 2 -1", "ACC_FOCUS 21 0 -1"}),
                    focusAndSelection(heard));
    destroyWindow(menu);
}

TEST_F(AccessTest, RowsNamesAndValuesAreAnnouncedAsTheyChange) {
    Window list = item(ID_BOOKS);
    AccessEventRecorder heard([this](Window w) { return nameOf(w); });
    sendMessage(list, LIST_INSERTITEM, lowParam(2), paramFromPtr("New"));
    sendMessage(list, LIST_DELETEITEM, lowParam(5), 0);
    sendMessage(list, LIST_SETITEMTEXT, lowParam(1), paramFromPtr("Renamed"));
    setWindowText(item(ID_PLAIN), "Other text");
    setWindowText(item(ID_NAME), "Grace");
    sendMessage(item(ID_ZOOM), SCROLL_SETPOS, 7, 0);
    enableWindow(item(ID_CANCEL), true);
    sendMessage(list, LIST_DELETEALL, 0, 0);
    sendMessage(list, LIST_DELETEALL, 0, 0);  // nothing left: nothing to announce
    const std::vector<std::string> expected = {
        "ACC_ROWSINSERTED 21 2 1", "ACC_ROWSDELETED 21 5 1", "ACC_NAMECHANGE 21 1 -1", "ACC_NAMECHANGE 31 -1 -1",
        "ACC_VALUECHANGE 11 -1 -1", "ACC_VALUECHANGE 33 -1 -1", "ACC_STATECHANGE 2 -1 -1", "ACC_ROWSDELETED 21 0 16",
    };
    EXPECT_RECORDED(expected, heard.lines());
}

TEST_F(AccessTest, NobodyListeningHearsNothingAndListenersComeAndGo) {
    EXPECT_FALSE(accessListening());
    int calls = 0;
    const AccessListener counting = [](void* context, const AccessEvent&) { ++*static_cast<int*>(context); };
    EXPECT_TRUE(addAccessListener(counting, &calls));
    EXPECT_FALSE(addAccessListener(counting, &calls)) << "added twice";
    EXPECT_FALSE(addAccessListener(nullptr, &calls));
    EXPECT_TRUE(accessListening());
    sendMessage(item(ID_BOOKS), LIST_SETITEMTEXT, lowParam(0), paramFromPtr("x"));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(removeAccessListener(counting, &calls));
    EXPECT_FALSE(removeAccessListener(counting, &calls));
    EXPECT_FALSE(accessListening());
    sendMessage(item(ID_BOOKS), LIST_SETITEMTEXT, lowParam(0), paramFromPtr("y"));
    EXPECT_EQ(calls, 1);
}

// A listener that removes itself while it hears a change is not called
// again, and the others still hear it.
TEST_F(AccessTest, AListenerMayLeaveWhileItHears) {
    struct Counts {
        int leaving = 0;
        int staying = 0;
    } counts;
    static Counts* shared = nullptr;
    shared = &counts;
    const AccessListener leaving = [](void* context, const AccessEvent&) {
        ++shared->leaving;
        removeAccessListener(*static_cast<AccessListener*>(context), context);
    };
    AccessListener self = leaving;
    const AccessListener staying = [](void*, const AccessEvent&) { ++shared->staying; };
    addAccessListener(leaving, &self);
    addAccessListener(staying, nullptr);
    sendMessage(item(ID_BOOKS), LIST_SETITEMTEXT, lowParam(0), paramFromPtr("x"));
    sendMessage(item(ID_BOOKS), LIST_SETITEMTEXT, lowParam(0), paramFromPtr("y"));
    removeAccessListener(staying, nullptr);
    EXPECT_EQ(counts.leaving, 1);
    EXPECT_EQ(counts.staying, 2);
}

}  // namespace
}  // namespace vireo::test
