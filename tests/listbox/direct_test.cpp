// Items inserted and read without a message (insertListItem,
// queryListItemView) behave as with LIST_INSERTITEM and LIST_QUERYITEMTEXT.
#include <string>

#include "fixture.h"

namespace vireo::test {
namespace {

std::vector<std::string> texts(Window list) {
    std::vector<std::string> out;
    int count = static_cast<int>(sendMessage(list, LIST_QUERYITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char buffer[64];
        sendMessage(list, LIST_QUERYITEMTEXT, makeParam(static_cast<std::uint16_t>(i), std::uint16_t{64}), paramFromPtr(buffer));
        out.push_back(buffer);
    }
    return out;
}

std::string viewOf(Window list, std::int32_t index) {
    std::string_view text;
    return queryListItemView(list, index, &text) ? std::string(text) : "<none>";
}

TEST_F(ListBoxTest, InsertedWithoutAMessageAsWithOne) {
    Window list = makeList(0);
    // Only the first five bytes count: the text need not be terminated.
    const char row[] = "plumsXXXX";
    EXPECT_EQ(insertListItem(list, LIST_END, std::string_view(row, 5)), 0u);
    EXPECT_EQ(insertListItem(list, LIST_SORTASCENDING, "apples"), 0u);
    EXPECT_EQ(insertListItem(list, LIST_SORTASCENDING, "Pears"), 1u);
    EXPECT_EQ(insertListItem(list, 1, ""), 1u);
    EXPECT_EQ(insertListItem(list, 9, "too far"), 0xFFFFu);
    EXPECT_EQ(texts(list), (std::vector<std::string>{"apples", "", "Pears", "plums"}));
    EXPECT_EQ(send(list, LIST_QUERYITEMTEXTLENGTH, 3), 5u);

    EXPECT_EQ(viewOf(list, 0), "apples");
    EXPECT_EQ(viewOf(list, 1), "");
    EXPECT_EQ(viewOf(list, 3), "plums");
    EXPECT_EQ(viewOf(list, 4), "<none>");
    EXPECT_EQ(viewOf(list, -1), "<none>");
}

TEST_F(ListBoxTest, DirectAccessToSomethingElseIsRefused) {
    Window list = makeList(0);
    fill(list, 2);
    std::string_view text = "left alone";
    EXPECT_FALSE(queryListItemView(frame, 0, &text));
    EXPECT_TRUE(text.empty());
    EXPECT_FALSE(queryListItemView(list, 0, nullptr));
    EXPECT_EQ(insertListItem(frame, LIST_END, "x"), 0xFFFFu);
    EXPECT_EQ(insertListItem(Window{}, LIST_END, "x"), 0xFFFFu);
    destroyWindow(list);
    EXPECT_FALSE(queryListItemView(list, 0, &text));
    EXPECT_EQ(insertListItem(list, LIST_END, "x"), 0xFFFFu);
}

TEST_F(ListBoxTest, AWindowOfAnotherClassIsNotReadAsAListBox) {
    // A window of another class that keeps a record of its own in the slot
    // a list box keeps its record in: it is refused, not read.
    registerClass(app, "KeepsARecord", defaultWindowProc, 0, 8);
    Window other = createWindow(frame, "KeepsARecord", "", STYLE_VISIBLE, 300, 10, 100, 100, frame, WINDOW_TOP, 9,
                                nullptr, nullptr);
    static const char record[64] = "not a list box";
    setWindowPtr(other, 4, const_cast<char*>(record));
    std::string_view text = "left alone";
    EXPECT_FALSE(queryListItemView(other, 0, &text));
    EXPECT_EQ(insertListItem(other, LIST_END, "x"), 0xFFFFu);
    Window list = makeList(0);
    fill(list, 2);
    EXPECT_EQ(send(list, LIST_COPYSELECTION, paramFromWindow(other)), 0u);
    EXPECT_EQ(std::string(record), "not a list box");
}

// The list box's work around an insertion is the message's: the rows below
// are redrawn and the scroll bar follows.
TEST_F(ListBoxTest, DirectInsertionRedrawsAndScrollsAsTheMessage) {
    Window viaMessage = makeList(0, 10, 10, 200, 120, 7);
    Window direct = makeList(0, 250, 10, 200, 120, 8);
    for (int i = 0; i < 30; ++i) {
        std::string text = "Row " + std::to_string(i);
        send(viaMessage, LIST_INSERTITEM, static_cast<std::uint16_t>(LIST_END), paramFromPtr(text.c_str()));
        insertListItem(direct, LIST_END, text);
    }
    automation::processUntilIdle();
    int differing = 0;
    for (std::int32_t y = 0; y < 120; ++y) {
        for (std::int32_t x = 0; x < 200; ++x) {
            Point a = onDesktop(viaMessage, x, y);
            Point b = onDesktop(direct, x, y);
            if (automation::readPixel(a.x, a.y) != automation::readPixel(b.x, b.y)) ++differing;
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(texts(direct), texts(viaMessage));
}

// An owner-drawn list box keeping its widest item asks its owner for each
// new item's width; an owner that destroys the list there ends the direct
// insertion cleanly (under AddressSanitizer: nothing read after it is
// freed), borrowed or not, and the owner asked once.
TEST_F(ListBoxTest, AListDestroyedWhileADirectInsertionMeasuresIsLeftAlone) {
    const std::string lender = "borrowed";
    for (bool borrowed : {false, true}) {
        SCOPED_TRACE(borrowed ? "borrowed" : "owned");
        Window list = makeList(LISTSTYLE_OWNERDRAW);
        send(list, LIST_QUERYEXTENT);  // from now on each new item's width is asked
        int asked = 0;
        owner().react = [&](Window, Message m, MParam, MParam) -> MResult {
            if (m != MSG_MEASUREITEM) return 0;
            ++asked;
            if (isWindow(list)) destroyWindow(list);
            return makeParam(std::uint16_t{12}, std::uint16_t{40});
        };
        MResult r = borrowed ? insertListItemBorrowed(list, LIST_END, lender, 0) : insertListItem(list, LIST_END, "owned");
        owner().react = nullptr;
        EXPECT_FALSE(isWindow(list));
        EXPECT_GE(asked, 1);
        EXPECT_EQ(r, 0u);
    }
}

// An owner that changes another item while asked for the width of the
// item being deleted (a list keeping its widest item) does not keep the
// deletion from happening: the item asked for goes, the change stays.
TEST_F(ListBoxTest, AnItemDeletedWhileTheOwnerChangesAnotherStillGoes) {
    Window list = makeList(LISTSTYLE_OWNERDRAW);
    for (const char* text : {"alpha", "beta", "gamma"}) insertListItem(list, LIST_END, text);
    send(list, LIST_QUERYEXTENT);
    bool changed = false;
    owner().react = [&](Window, Message m, MParam, MParam) -> MResult {
        if (m == MSG_MEASUREITEM && !changed)
            changed = sendMessage(list, LIST_SETITEMTEXT, 2, paramFromPtr("changed")) != 0;
        return makeParam(std::uint16_t{12}, std::uint16_t{40});
    };
    EXPECT_EQ(send(list, LIST_DELETEITEM, 0), 2u);
    owner().react = nullptr;
    EXPECT_TRUE(changed);
    EXPECT_EQ(texts(list), (std::vector<std::string>{"beta", "changed"}));
}

}  // namespace
}  // namespace vireo::test
