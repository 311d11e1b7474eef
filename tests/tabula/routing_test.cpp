// List messages sent to the control act on all columns as on one list.
#include <cctype>
#include <map>

#include "tabula_fixture.h"

using namespace vireo;
using tabulatest::TabulaTest;

namespace {

class RoutingTest : public TabulaTest {
protected:
    Window control;
    void SetUp() override {
        TabulaTest::SetUp();
        control = make3();
        ASSERT_TRUE(control);
    }
    std::vector<std::string> columnTexts(std::uint16_t number) {
        Window list = column(control, number);
        std::vector<std::string> texts;
        std::int16_t count = loShort(sendMessage(list, LIST_QUERYITEMCOUNT, 0, 0));
        for (std::int16_t i = 0; i < count; ++i) texts.push_back(itemText(list, i));
        return texts;
    }
};

TEST_F(RoutingTest, InsertSplitsFieldsOverColumns) {
    EXPECT_EQ(insert(control, "T1!A1!P1"), 0u);
    EXPECT_EQ(insert(control, "T2!A2"), 1u);           // fewer fields
    EXPECT_EQ(insert(control, "T3!A3!P3!extra"), 2u);  // more fields
    EXPECT_EQ(insert(control, "!A4!P4"), 3u);          // empty first field
    EXPECT_EQ(columnTexts(1), (std::vector<std::string>{"T1", "T2", "T3", ""}));
    EXPECT_EQ(columnTexts(2), (std::vector<std::string>{"A1", "A2", "A3", "A4"}));
    EXPECT_EQ(columnTexts(3), (std::vector<std::string>{"P1", "", "P3", "P4"}));
    EXPECT_EQ(sendMessage(control, LIST_QUERYITEMCOUNT, 0, 0), 4u);
}

TEST_F(RoutingTest, SortedInsertionByColumnTwo) {
    insert(control, "x!Moss!1", 2, LIST_SORTASCENDING);
    insert(control, "y!Adams!2", 2, LIST_SORTASCENDING);
    insert(control, "z!Kerr!3", 2, LIST_SORTASCENDING);
    EXPECT_EQ(columnTexts(2), (std::vector<std::string>{"Adams", "Kerr", "Moss"}));
    EXPECT_EQ(columnTexts(1), (std::vector<std::string>{"y", "z", "x"}));
    EXPECT_EQ(columnTexts(3), (std::vector<std::string>{"2", "3", "1"}));
}

TEST_F(RoutingTest, SortColumnZeroIsOneAndBeyondTheLastIsAnError) {
    insert(control, "b!1!1", 0, LIST_SORTASCENDING);
    insert(control, "a!2!2", 0, LIST_SORTASCENDING);
    EXPECT_EQ(columnTexts(1), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(insert(control, "c!3!3", 4, LIST_SORTASCENDING), 0xFFFFu);
    EXPECT_EQ(insert(control, "c!3!3", 0xFFFF), 0xFFFFu);
    EXPECT_EQ(insert(control, nullptr), 0xFFFFu);
    for (std::uint16_t k = 1; k <= 3; ++k) EXPECT_EQ(columnTexts(k).size(), 2u) << k;
}

TEST_F(RoutingTest, JoinedTextLengthAndText) {
    insert(control, "T!!P");
    EXPECT_EQ(sendMessage(control, LIST_QUERYITEMTEXTLENGTH, 0, 0), 4u);
    MResult answer = 0;
    EXPECT_EQ(rowText(control, 0, 100, &answer), "T!!P");
    EXPECT_EQ(answer, 4u);
    EXPECT_EQ(sendMessage(control, LIST_QUERYITEMTEXTLENGTH, 5, 0), 0xFFFFu);
}

// A row longer than 16 bits can count is answered with its whole length, so
// a caller sizing a buffer by it never copies a cut row believing it whole.
TEST_F(RoutingTest, LengthOfARowBeyondSixteenBitsIsWhole) {
    const std::string title(70000, 't');
    const std::string row = title + "!A!P";
    insert(control, row.c_str());
    EXPECT_EQ(sendMessage(control, LIST_QUERYITEMTEXTLENGTH, 0, 0), row.size());
}

struct ShortBufferCase {
    std::uint16_t size;
    const char* expected;
};

class ShortBuffer : public RoutingTest, public ::testing::WithParamInterface<ShortBufferCase> {};

// The buffer always ends with a zero byte inside its size; a delimiter goes
// in only with room for a terminator behind it.
TEST_P(ShortBuffer, CutsAndTerminatesInside) {
    insert(control, "abc!de!f");
    const ShortBufferCase& c = GetParam();
    std::vector<char> buffer(c.size + 4, 'X');
    MResult answer = sendMessage(control, LIST_QUERYITEMTEXT, makeParam(std::uint16_t{0}, c.size),
                                 paramFromPtr(buffer.data()));
    EXPECT_STREQ(buffer.data(), c.expected);
    EXPECT_EQ(answer, std::strlen(c.expected));
    for (std::size_t i = c.size; i < buffer.size(); ++i) EXPECT_EQ(buffer[i], 'X') << "overrun at " << i;
}

INSTANTIATE_TEST_SUITE_P(Sizes, ShortBuffer,
                         ::testing::Values(ShortBufferCase{1, ""}, ShortBufferCase{2, "a"},
                                           ShortBufferCase{4, "abc"},   // fills up exactly behind field 1
                                           ShortBufferCase{5, "abc!"}, ShortBufferCase{6, "abc!d"},
                                           ShortBufferCase{7, "abc!de"}, ShortBufferCase{8, "abc!de!"},
                                           ShortBufferCase{9, "abc!de!f"}, ShortBufferCase{50, "abc!de!f"}));

TEST_F(RoutingTest, TextQueryOfMissingRowOrBufferIsSafe) {
    insert(control, "a!b!c");
    MResult answer = 0;
    EXPECT_EQ(rowText(control, 7, 20, &answer), "");
    EXPECT_EQ(answer, 0xFFFFu);
    EXPECT_EQ(sendMessage(control, LIST_QUERYITEMTEXT, makeParam(std::uint16_t{0}, std::uint16_t{20}), 0), 0u);
    char one = 'X';
    EXPECT_EQ(sendMessage(control, LIST_QUERYITEMTEXT, makeParam(std::uint16_t{0}, std::uint16_t{0}),
                          paramFromPtr(&one)),
              0u);
    EXPECT_EQ(one, 'X');
}

TEST_F(RoutingTest, SetItemTextWithFewerFieldsEmptiesTheRest) {
    insert(control, "a!b!c");
    sendMessage(control, LIST_SETITEMTEXT, 0, paramFromPtr("x"));
    EXPECT_EQ(rowText(control, 0), "x!!");
    sendMessage(control, LIST_SETITEMTEXT, 0, paramFromPtr("p!q!r"));
    EXPECT_EQ(rowText(control, 0), "p!q!r");
}

TEST_F(RoutingTest, HandleSearchCountDeleteLiveWhereTheyShould) {
    insert(control, "apple!zebra!1");
    insert(control, "pear!apple!2");
    sendMessage(control, LIST_SETITEMHANDLE, 1, 0xBEEF);
    EXPECT_EQ(sendMessage(control, LIST_QUERYITEMHANDLE, 1, 0), 0xBEEFu);
    EXPECT_EQ(sendMessage(column(control, 1), LIST_QUERYITEMHANDLE, 1, 0), 0xBEEFu);
    EXPECT_EQ(sendMessage(column(control, 2), LIST_QUERYITEMHANDLE, 1, 0), 0u);
    // Only column 1's texts are searched.
    EXPECT_EQ(loShort(sendMessage(control, LIST_SEARCHSTRING,
                                  makeParam(LIST_SEARCH_EXACT, static_cast<std::uint16_t>(LIST_FIRST)),
                                  paramFromPtr("zebra"))),
              LIST_ERROR);
    EXPECT_EQ(sendMessage(control, LIST_SEARCHSTRING,
                          makeParam(LIST_SEARCH_EXACT, static_cast<std::uint16_t>(LIST_FIRST)), paramFromPtr("pear")),
              1u);
    sendMessage(control, LIST_DELETEITEM, 0, 0);
    for (std::uint16_t k = 1; k <= 3; ++k) EXPECT_EQ(columnTexts(k).size(), 1u);
    EXPECT_EQ(rowText(control, 0), "pear!apple!2");
    sendMessage(control, LIST_DELETEALL, 0, 0);
    for (std::uint16_t k = 1; k <= 3; ++k) EXPECT_TRUE(columnTexts(k).empty());
    EXPECT_EQ(sendMessage(control, LIST_QUERYITEMCOUNT, 0, 0), 0u);
}

TEST_F(RoutingTest, SelectionAndTopIndexReachEveryColumn) {
    for (int i = 0; i < 40; ++i) insert(control, "a!b!c");
    sendMessage(control, LIST_SELECTITEM, 5, 1);
    for (std::uint16_t k = 1; k <= 3; ++k) EXPECT_EQ(selected(column(control, k)), (std::vector<std::int16_t>{5}));
    EXPECT_EQ(sendMessage(control, LIST_QUERYSELECTION, lowParam(LIST_FIRST), 0), 5u);
    sendMessage(control, LIST_SETTOPINDEX, 10, 0);
    for (std::uint16_t k = 1; k <= 3; ++k) EXPECT_EQ(sendMessage(column(control, k), LIST_QUERYTOPINDEX, 0, 0), 10u);
    EXPECT_EQ(sendMessage(control, LIST_QUERYTOPINDEX, 0, 0), 10u);
}

}  // namespace

namespace {

// While a routed message reaches the columns one after another, a column
// may ask the owner to measure or draw a row (an owner-drawn list box with a
// horizontal scroll bar measures a row it inserts; it draws a row whose
// selection changes). Changes the owner sends the control from there (rows
// inserted or deleted, a selection) are refused: they would reach the
// columns the message has passed and those still ahead of it alike. Every
// column ends with the same rows and selection.
struct ChangeWhileRouting {
    const char* name;
    std::function<MResult(Window control)> change;  // what the owner tries at the first question
    std::function<void(Window control)> message;    // the routed message in progress
    std::vector<std::string> expected;              // the rows afterwards, joined
    std::vector<std::int16_t> selected;             // the rows selected afterwards
    MResult refusal;                                // the answer to the owner's change
    std::uint16_t fromColumn = 0;                   // the column whose question the owner acts on (0: any)
};

void PrintTo(const ChangeWhileRouting& c, std::ostream* os) { *os << c.name; }

class OwnerChangingRowsWhileRouting : public TabulaTest, public ::testing::WithParamInterface<ChangeWhileRouting> {};

TEST_P(OwnerChangingRowsWhileRouting, IsRefusedAndTheColumnsStayInStep) {
    const ChangeWhileRouting& c = GetParam();
    Window control = make(STYLE_VISIBLE | LISTSTYLE_OWNERDRAW | LISTSTYLE_HORZSCROLL | LISTSTYLE_MULTIPLESEL,
                          info(3, "Title!Author!Publisher"), 300, 200);
    ASSERT_TRUE(control);
    for (const char* row : {"b!B1!B2", "d!D1!D2", "f!F1!F2"}) insert(control, row);
    automation::processUntilIdle();
    bool armed = true;
    MResult answer = 0;
    auto once = [&](MParam param1) {
        if (!armed || (c.fromColumn && hiUShort(param1) != c.fromColumn)) return;
        armed = false;
        answer = c.change(control);
    };
    onMeasure = [&](MParam param1, MParam) { once(param1); };
    onDraw = [&](MParam param1) { once(param1); };
    c.message(control);
    automation::processUntilIdle();
    ASSERT_FALSE(armed) << "the owner was not asked";
    EXPECT_EQ(answer, c.refusal);
    std::vector<std::string> rows;
    std::int16_t count = loShort(sendMessage(control, LIST_QUERYITEMCOUNT, 0, 0));
    for (std::int16_t i = 0; i < count; ++i) rows.push_back(rowText(control, i));
    EXPECT_EQ(rows, c.expected);
    for (std::uint16_t k = 1; k <= 3; ++k) {
        EXPECT_EQ(sendMessage(column(control, k), LIST_QUERYITEMCOUNT, 0, 0), static_cast<MResult>(count)) << k;
        EXPECT_EQ(selected(column(control, k)), c.selected) << k;
    }
    // Once the message has reached every column, the owner may change rows.
    EXPECT_EQ(sendMessage(control, LIST_DELETEALL, 0, 0), 1u);
}

constexpr MResult kError = static_cast<std::uint16_t>(LIST_ERROR);

INSTANTIATE_TEST_SUITE_P(
    Owner, OwnerChangingRowsWhileRouting,
    ::testing::Values(
        ChangeWhileRouting{"EmptyingWhileARowGoesInFirst",
                           [](Window w) { return sendMessage(w, LIST_DELETEALL, 0, 0); },
                           [](Window w) { TabulaTest::insert(w, "e!E1!E2", 0, 0); },
                           {"e!E1!E2", "b!B1!B2", "d!D1!D2", "f!F1!F2"}, {}, 0},
        ChangeWhileRouting{"DeletingWhileARowGoesInSorted",
                           [](Window w) { return sendMessage(w, LIST_DELETEITEM, lowParam(0), 0); },
                           [](Window w) { TabulaTest::insert(w, "e!E1!E2", 1, LIST_SORTASCENDING); },
                           {"b!B1!B2", "d!D1!D2", "e!E1!E2", "f!F1!F2"}, {}, kError},
        ChangeWhileRouting{"InsertingWhileARowIsSelected",
                           [](Window w) { return TabulaTest::insert(w, "a!A1!A2", 0, 0); },
                           [](Window w) { sendMessage(w, LIST_SELECTITEM, lowParam(0), 1); },
                           {"b!B1!B2", "d!D1!D2", "f!F1!F2"}, {0}, kError},
        ChangeWhileRouting{"SelectingWhileARowGoesIn",
                           [](Window w) { return sendMessage(w, LIST_SELECTITEM, lowParam(0), 1); },
                           [](Window w) { TabulaTest::insert(w, "e!E1!E2", 0, 0); },
                           {"e!E1!E2", "b!B1!B2", "d!D1!D2", "f!F1!F2"}, {}, 0},
        ChangeWhileRouting{"InsertingWhileAClickedRowIsMirrored",
                           [](Window w) { return TabulaTest::insert(w, "a!A1!A2", 0, 0); },
                           [](Window w) {
                               // A click in the first row of column 1; the
                               // other columns follow its selection.
                               Window list = TabulaTest::column(w, 1);
                               Point at{10, TabulaTest::pos(list).cy - 5};
                               mapWindowPoints(list, WINDOW_DESKTOP, &at, 1);
                               automation::click(1, at.x, at.y);
                           },
                           {"b!B1!B2", "d!D1!D2", "f!F1!F2"}, {0}, kError, 2}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A procedure the program puts on column 2 after the control made it: it
// counts the list messages it sees and answers row text queries in capitals.
std::map<Message, int> gSeenInColumnTwo;
WindowProc gColumnTwoBefore = nullptr;

MResult CountingColumnProc(Window window, Message message, MParam param1, MParam param2) {
    if (message >= LIST_QUERYITEMCOUNT && message <= LIST_COPYSELECTION) ++gSeenInColumnTwo[message];
    MResult result = gColumnTwoBefore(window, message, param1, param2);
    if (message == LIST_QUERYITEMTEXT) {
        char* text = ptrFromParam<char>(param2);
        for (int i = 0; i < loShort(result); ++i) text[i] = static_cast<char>(std::toupper(text[i]));
    }
    return result;
}

class SubclassedColumn : public RoutingTest {
protected:
    void SetUp() override {
        RoutingTest::SetUp();
        gSeenInColumnTwo.clear();
        gColumnTwoBefore = subclassWindow(column(control, 2), CountingColumnProc);
        ASSERT_TRUE(gColumnTwoBefore);
    }
};

// The control calls a column's list box straight only while its own
// procedure is the column's last; a procedure put on later sees every
// message the column gets, and its answers count.
TEST_F(SubclassedColumn, SeesEveryRoutedMessage) {
    EXPECT_EQ(queryWindowProc(column(control, 1)), TabulaListBoxSubclassProc);
    EXPECT_EQ(queryWindowProc(column(control, 2)), CountingColumnProc);
    insert(control, "one!alpha!x");
    insert(control, "two!beta!y");
    EXPECT_EQ(rowText(control, 1), "two!BETA!y");
    sendMessage(control, LIST_SELECTITEM, 0, 1);
    sendMessage(control, LIST_DELETEITEM, 0, 0);
    EXPECT_EQ(gSeenInColumnTwo[LIST_INSERTITEM], 2);
    EXPECT_EQ(gSeenInColumnTwo[LIST_QUERYITEMTEXT], 1);
    EXPECT_EQ(gSeenInColumnTwo[LIST_SELECTITEM], 1);
    EXPECT_EQ(gSeenInColumnTwo[LIST_DELETEITEM], 1);
    EXPECT_EQ(columnTexts(2), (std::vector<std::string>{"BETA"}));  // read through the subclass too
}

// A selection made in column 1 reaches the subclassed column too, as one
// copy of column 1's selection.
TEST_F(SubclassedColumn, MirroredSelectionReachesIt) {
    Window multi = make3(STYLE_VISIBLE | LISTSTYLE_MULTIPLESEL);
    ASSERT_TRUE(multi);
    // Both controls' column 2 had the same procedure before.
    ASSERT_EQ(subclassWindow(column(multi, 2), CountingColumnProc), gColumnTwoBefore);
    for (int i = 0; i < 5; ++i) insert(multi, "t!a!p");
    sendMessage(column(multi, 1), LIST_SELECTITEM, 3, 1);
    EXPECT_EQ(gSeenInColumnTwo[LIST_COPYSELECTION], 1);
    EXPECT_EQ(loShort(sendMessage(column(multi, 2), LIST_QUERYSELECTION, lowParam(LIST_FIRST), 0)), 3);
    EXPECT_EQ(loShort(sendMessage(column(multi, 3), LIST_QUERYSELECTION, lowParam(LIST_FIRST), 0)), 3);
}

}  // namespace
