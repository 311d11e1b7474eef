// Items that borrow their texts (insertListItemBorrowed, lendListItem) read,
// sort, search, paint and type-ahead exactly as items owning the same texts;
// the list box never moves, frees or counts a borrowed text.
#include <string>

#include "fixture.h"
#include "vireo_automation.h"

namespace vireo::test {
namespace {

// One lender's text, the fields of which the items borrow.
const std::string& lenderText() {
    static const std::string text = "pears|Apples|plums||cherries|apricots|Bananas";
    return text;
}
std::vector<std::string_view> slices() {
    std::vector<std::string_view> out;
    std::string_view all = lenderText();
    for (std::size_t at = 0;;) {
        std::size_t end = all.find('|', at);
        out.push_back(all.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
        if (end == std::string_view::npos) break;
        at = end + 1;
    }
    return out;
}

class BorrowedTest : public ListBoxTest {
protected:
    static std::vector<std::string> texts(Window list) {
        std::vector<std::string> out;
        int count = static_cast<int>(send(list, LIST_QUERYITEMCOUNT));
        for (int i = 0; i < count; ++i) out.push_back(text(list, i));
        return out;
    }
};

// A list of owned items and one of the same texts borrowed, inserted sorted
// and at given places, answer alike, look alike and take the same keys.
TEST_F(BorrowedTest, BorrowedItemsBehaveAsOwnedOnes) {
    Window owned = makeList(0, 10, 10, 200, 120, 7);
    Window borrowed = makeList(0, 250, 10, 200, 120, 8);
    for (std::string_view text : slices()) {
        auto tag = static_cast<std::uint32_t>(text.data() - lenderText().data());
        EXPECT_EQ(insertListItem(owned, LIST_SORTASCENDING, text),
                  insertListItemBorrowed(borrowed, LIST_SORTASCENDING, text, tag));
    }
    EXPECT_EQ(insertListItem(owned, 2, slices()[0]), insertListItemBorrowed(borrowed, 2, slices()[0], 0));
    EXPECT_EQ(insertListItemBorrowed(borrowed, 99, slices()[0], 0), 0xFFFFu);
    EXPECT_EQ(insertListItemBorrowed(borrowed, LIST_END, slices()[0], UINT32_MAX), 0xFFFFu);
    EXPECT_EQ(texts(borrowed), texts(owned));
    for (const char* prefix : {"ap", "B", "cherries", "x"}) {
        EXPECT_EQ(send(borrowed, LIST_SEARCHSTRING, makeParam(LIST_SEARCH_PREFIX, static_cast<std::uint16_t>(LIST_FIRST)),
                       paramFromPtr(prefix)),
                  send(owned, LIST_SEARCHSTRING, makeParam(LIST_SEARCH_PREFIX, static_cast<std::uint16_t>(LIST_FIRST)),
                       paramFromPtr(prefix)))
            << prefix;
    }
    // Each item tells its lender's tag and where its text lies.
    for (int i = 0; i < static_cast<int>(texts(borrowed).size()); ++i) {
        std::string_view text;
        std::uint32_t tag = 0;
        ASSERT_TRUE(queryListItemLoan(borrowed, i, &text, &tag));
        EXPECT_EQ(text.data(), lenderText().data() + tag);
        EXPECT_FALSE(queryListItemLoan(owned, i, &text, &tag));
    }
    // Type-ahead selects the same row in both.
    for (Window list : {owned, borrowed}) {
        setFocus(list);
        automation::typeText("ch");
    }
    EXPECT_EQ(selection(borrowed), selection(owned));
    EXPECT_FALSE(selection(owned).empty());
    setFocus(frame);  // neither shows the focus cursor
    automation::processUntilIdle();
    int differing = 0;
    for (std::int32_t y = 0; y < 120; ++y) {
        for (std::int32_t x = 0; x < 200; ++x) {
            Point a = onDesktop(owned, x, y);
            Point b = onDesktop(borrowed, x, y);
            if (automation::readPixel(a.x, a.y) != automation::readPixel(b.x, b.y)) ++differing;
        }
    }
    EXPECT_EQ(differing, 0);
}

// Texts set over and over on owned items make the list box compact its own
// texts; borrowed ones stay where their lender keeps them. A text set on a
// borrowed item is the item's own from then on; lending a text that does
// not read as the item is refused; owning copies the text.
TEST_F(BorrowedTest, BorrowedTextsStayWhereTheLenderKeepsThem) {
    Window list = makeList(0);
    std::vector<std::string_view> parts = slices();
    for (std::size_t i = 0; i < parts.size(); ++i)
        insertListItemBorrowed(list, LIST_END, parts[i], static_cast<std::uint32_t>(i));
    fill(list, 50, "Owned ");
    std::string big(2000, 'x');
    for (int round = 0; round < 200; ++round) {
        for (int i = static_cast<int>(parts.size()); i < static_cast<int>(parts.size()) + 50; ++i)
            send(list, LIST_SETITEMTEXT, static_cast<std::uint16_t>(i), paramFromPtr(big.c_str()));
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
        std::string_view text;
        std::uint32_t tag = 99;
        ASSERT_TRUE(queryListItemLoan(list, static_cast<std::int32_t>(i), &text, &tag));
        EXPECT_EQ(text.data(), parts[i].data());
        EXPECT_EQ(tag, i);
    }
    send(list, LIST_SETITEMTEXT, 0, paramFromPtr("own text"));
    EXPECT_FALSE(queryListItemLoan(list, 0, nullptr, nullptr));
    EXPECT_EQ(texts(list)[0], "own text");

    std::string copy(parts[1]);
    EXPECT_FALSE(lendListItem(list, 1, "other", 0));
    EXPECT_TRUE(lendListItem(list, 1, copy, 7));
    std::string_view text;
    std::uint32_t tag = 0;
    ASSERT_TRUE(queryListItemLoan(list, 1, &text, &tag));
    EXPECT_EQ(text.data(), copy.data());
    EXPECT_EQ(tag, 7u);
    EXPECT_TRUE(ownListItem(list, 1));
    EXPECT_FALSE(queryListItemLoan(list, 1, nullptr, nullptr));
    copy.assign(copy.size(), '?');  // the lender's text changes: the item has its own
    EXPECT_EQ(texts(list)[1], std::string(parts[1]));
    EXPECT_FALSE(ownListItem(list, 999));
    EXPECT_FALSE(lendListItem(frame, 0, "x", 0));
    EXPECT_FALSE(queryListItemLoan(frame, 0, nullptr, nullptr));
    // Deleted, borrowed items leave the list box's own texts as they are.
    while (send(list, LIST_QUERYITEMCOUNT) > 0) send(list, LIST_DELETEITEM, 0);
    EXPECT_EQ(send(list, LIST_QUERYITEMCOUNT), 0u);
}

// An item's record holds a borrowed slice's length and tag in 32 bits: a
// slice or tag beyond the limits is refused, the list unchanged, and the
// same text inserted as an owned item still goes in.
TEST_F(BorrowedTest, SlicesAndTagsBeyondTheLimitsAreRefused) {
    Window list = makeList(0, 10, 10, 200, 120, 7);
    const std::string big(kMaxLoanSlice + 1, 'x');
    struct Case {
        std::size_t length;
        std::uint32_t tag;
        bool taken;
    } cases[] = {
        {kMaxLoanSlice, 0, true},
        {kMaxLoanSlice + 1, 0, false},
        {0, kMaxLoanTag, true},
        {3, kMaxLoanTag + 1, false},
        {3, 0xFFFFFFFFu, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.length) + " bytes, tag " + std::to_string(c.tag));
        std::string_view slice(big.data(), c.length);
        auto before = send(list, LIST_QUERYITEMCOUNT);
        MResult r = insertListItemBorrowed(list, LIST_END, slice, c.tag);
        if (!c.taken) {
            EXPECT_EQ(r, 0xFFFFu);
            EXPECT_EQ(send(list, LIST_QUERYITEMCOUNT), before);
            continue;
        }
        ASSERT_EQ(r, before);
        std::string_view text;
        std::uint32_t tag = 0;
        ASSERT_TRUE(queryListItemLoan(list, static_cast<std::int32_t>(before), &text, &tag));
        EXPECT_EQ(text.size(), c.length);
        EXPECT_EQ(tag, c.tag);
    }
    // Lending follows the same limits; the item keeps its own text.
    ASSERT_EQ(insertListItem(list, LIST_END, big), 2u);
    EXPECT_FALSE(lendListItem(list, 2, big, 0));
    EXPECT_FALSE(queryListItemLoan(list, 2, nullptr, nullptr));
    EXPECT_EQ(send(list, LIST_QUERYITEMTEXTLENGTH, 2), big.size());
    ASSERT_EQ(insertListItem(list, LIST_END, "abc"), 3u);
    std::string abc = "abc";
    EXPECT_FALSE(lendListItem(list, 3, abc, kMaxLoanTag + 1));
    EXPECT_TRUE(lendListItem(list, 3, abc, kMaxLoanTag));
}

}  // namespace
}  // namespace vireo::test
