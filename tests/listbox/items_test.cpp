// Items of the list box: insertion (at an index, at the end, sorted),
// deletion, texts and handles, searching, and the item limit.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <random>

#include "fixture.h"

namespace vireo::test {
namespace {

// Narrowing to 16 bits before widening keeps sign bits out of the upper half, so comparing a whole
// result with this constant also demands that everything above the low 16 bits is zero.
constexpr MResult kError = static_cast<std::uint16_t>(LIST_ERROR);
constexpr MResult kMemError = static_cast<std::uint16_t>(LIST_MEMERROR);

// Passes the index as its 16-bit pattern, so -4 travels as 0xFFFC. The text pointer goes through
// unchecked, null included, which the error tests rely on.
MResult insert(Window list, std::int16_t where, const char* text) {
    return sendMessage(list, LIST_INSERTITEM, static_cast<std::uint16_t>(where), paramFromPtr(text));
}

// Reads the whole list back through messages alone, asking each item's length first to size the
// string. Tests compare the result with the texts they expect, in order.
std::vector<std::string> items(Window list) {
    std::vector<std::string> out;
    int count = static_cast<int>(sendMessage(list, LIST_QUERYITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        std::string s(static_cast<std::size_t>(sendMessage(list, LIST_QUERYITEMTEXTLENGTH, i, 0)), '\0');
        // The size passed counts the terminator, so a text of 5003 characters is asked for with
        // 5004. The terminator lands on the string's own closing null, which data() also covers.
        sendMessage(list, LIST_QUERYITEMTEXT, makeParam(i, static_cast<std::int32_t>(s.size() + 1)),
                    paramFromPtr(s.data()));
        out.push_back(s);
    }
    return out;
}

// Items, handles and selection flags stay together through insertions and
// deletions anywhere in a list long enough to be stored in many pieces,
// with deleted items' storage used again: a seeded sequence of changes is
// checked against a plain model after every round.
TEST_F(ListBoxTest, ItemsHandlesAndSelectionFollowInsertionsAndDeletionsAnywhere) {
    // Multiple selection lets each item's flag change on its own, as in the model; in a single
    // selection list, selecting one item would clear another.
    Window list = makeList(LISTSTYLE_MULTIPLESEL);
    struct Item {
        std::string text;
        std::uintptr_t handle;
        bool selected;
    };
    std::vector<Item> model;
    // The fixed seed gives the same changes on every run, and reducing the raw numbers with %
    // keeps them the same with any standard library, so a failing round can be repeated.
    std::mt19937 random(20261217);
    int serial = 0;
    // The size must be above zero, as the remainder by zero is undefined. Callers pass the model's
    // size only once it is known not to be empty.
    auto pick = [&](int size) { return static_cast<int>(random() % static_cast<unsigned>(size)); };
    for (int round = 0; round < 12; ++round) {
        for (int step = 0; step < 400; ++step) {
            // Out of ten, 0 to 4 insert, 5 and 6 delete, 7 and 8 toggle a selection, and 9 sets a
            // handle. Insertions outnumber deletions, so the list grows by about 0.3 items a step.
            int kind = pick(10);
            if (model.empty() || kind < 5) {
                // The extra one makes the count itself a possible index, so appending is exercised
                // along with insertion before an existing item.
                int where = pick(static_cast<int>(model.size()) + 1);
                std::string text = "item " + std::to_string(serial++);
                ASSERT_EQ(insert(list, static_cast<std::int16_t>(where), text.c_str()), static_cast<MResult>(where));
                // A new item starts with handle 0 and unselected. The list must agree even when it
                // reuses a deleted item's storage, or the comparison after the round finds the old
                // handle or flag.
                model.insert(model.begin() + where, Item{text, 0, false});
            } else if (kind < 7) {
                int at = pick(static_cast<int>(model.size()));
                sendMessage(list, LIST_DELETEITEM, static_cast<std::uint16_t>(at), 0);
                model.erase(model.begin() + at);
            } else if (kind < 9) {
                int at = pick(static_cast<int>(model.size()));
                bool select = !model[static_cast<std::size_t>(at)].selected;
                sendMessage(list, LIST_SELECTITEM, static_cast<std::uint16_t>(at), select ? 1 : 0);
                model[static_cast<std::size_t>(at)].selected = select;
            } else {
                int at = pick(static_cast<int>(model.size()));
                // Handles are distinct and never 0, so they can't be mistaken for an unset one:
                // serial 3 gives 22. The counter is shared with the texts, whose numbers therefore
                // have gaps.
                std::uintptr_t handle = static_cast<std::uintptr_t>(serial++) * 7 + 1;
                sendMessage(list, LIST_SETITEMHANDLE, static_cast<std::uint16_t>(at), handle);
                model[static_cast<std::size_t>(at)].handle = handle;
            }
        }
        std::vector<std::string> texts;
        std::vector<std::uintptr_t> handles;
        std::vector<int> selected;
        for (std::size_t i = 0; i < model.size(); ++i) {
            texts.push_back(model[i].text);
            handles.push_back(model[i].handle);
            if (model[i].selected) selected.push_back(static_cast<int>(i));
        }
        // These are assertions that end the test, since once list and model differ, later rounds
        // would only report the same damage again.
        ASSERT_EQ(items(list), texts) << "round " << round;
        std::vector<std::uintptr_t> listHandles;
        for (std::size_t i = 0; i < model.size(); ++i)
            listHandles.push_back(sendMessage(list, LIST_QUERYITEMHANDLE, static_cast<std::uint16_t>(i), 0));
        ASSERT_EQ(listHandles, handles) << "round " << round;
        std::vector<int> listSelected;
        // Walks the selection by feeding each answer back in as the next start, until LIST_NONE.
        // An answer that doesn't go up, such as 9 after 9, also ends the walk, so a faulty list
        // fails the comparison instead of looping forever.
        for (std::int16_t at = LIST_FIRST;;) {
            at = static_cast<std::int16_t>(sendMessage(list, LIST_QUERYSELECTION, static_cast<std::uint16_t>(at), 0));
            if (at == LIST_NONE || (!listSelected.empty() && at <= listSelected.back())) break;
            listSelected.push_back(at);
        }
        ASSERT_EQ(listSelected, selected) << "round " << round;
    }
    // Shows that the list really grew long: 4800 steps at about 0.3 items each come to some 1440.
    EXPECT_GT(model.size(), 1000u);
}

TEST_F(ListBoxTest, InsertAtEndAtIndexAndAnswersTheIndex) {
    Window list = makeList(0);
    EXPECT_EQ(insert(list, LIST_END, "b"), 0u);
    EXPECT_EQ(insert(list, LIST_END, "d"), 1u);
    EXPECT_EQ(insert(list, 0, "a"), 0u);
    // The list is a, b, d by now, because inserting "a" at 0 moved the others down. Index 2
    // therefore puts "c" before "d".
    EXPECT_EQ(insert(list, 2, "c"), 2u);
    EXPECT_EQ(insert(list, 4, "e"), 4u);  // at the count: appended
    EXPECT_EQ(items(list), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
}

TEST_F(ListBoxTest, BadInsertionsAnswerErrorAndChangeNothing) {
    Window list = makeList(0);
    fill(list, 3);
    // With three items, 0 to 3 are valid places, so 4 is the first one too far. A null text is
    // refused both at the end and in sorted insertion.
    struct Case {
        std::int16_t where;
        const char* text;
    } cases[] = {{4, "x"}, {-4, "x"}, {100, "x"}, {LIST_END, nullptr}, {LIST_SORTASCENDING, nullptr}};
    for (const Case& c : cases) {
        MResult r = insert(list, c.where, c.text);
        EXPECT_EQ(r, kError) << "at " << c.where;
        EXPECT_EQ(r >> 16, 0u) << "the error comes in the low 16 bits only";
    }
    EXPECT_EQ(items(list), (std::vector<std::string>{"Item 0", "Item 1", "Item 2"}));
}

TEST_F(ListBoxTest, DeleteAnswersRemainingCountAndDeleteAllEmpties) {
    Window list = makeList(0);
    fill(list, 4);
    // The handle is set on "Item 2" at index 2; deleting index 1 moves that item to index 1, where
    // the handle is looked for below.
    send(list, LIST_SETITEMHANDLE, 2, 0x2222);
    EXPECT_EQ(send(list, LIST_DELETEITEM, 1), 3u);
    EXPECT_EQ(items(list), (std::vector<std::string>{"Item 0", "Item 2", "Item 3"}));
    EXPECT_EQ(send(list, LIST_QUERYITEMHANDLE, 1), 0x2222u) << "the handle moves with its item";
    // Three items are left, so index 3 was valid before the deletion and is now the first one past
    // the end.
    EXPECT_EQ(send(list, LIST_DELETEITEM, 3), kError);
    EXPECT_EQ(send(list, LIST_DELETEITEM, static_cast<std::uint16_t>(-1)), kError);
    EXPECT_EQ(send(list, LIST_QUERYITEMCOUNT), 3u);
    EXPECT_NE(send(list, LIST_DELETEALL), 0u);
    EXPECT_EQ(send(list, LIST_QUERYITEMCOUNT), 0u);
    // An empty list has no top item and answers LIST_NONE, not 0. The insertion that follows shows
    // that the emptied list still takes items, counting from 0 again.
    EXPECT_EQ(send(list, LIST_QUERYTOPINDEX), static_cast<std::uint16_t>(LIST_NONE));
    EXPECT_EQ(insert(list, LIST_END, "again"), 0u);
}

TEST_F(ListBoxTest, TextsHandlesAndLengths) {
    Window list = makeList(0);
    std::string longText(5000, 'x');
    // The different ending shows up a text that was cut short or wrongly joined, which a run of
    // equal characters could hide.
    longText += "end";
    // An empty text makes a real item of length 0, unlike a null pointer, which is refused.
    insert(list, LIST_END, "");
    insert(list, LIST_END, longText.c_str());
    EXPECT_EQ(send(list, LIST_QUERYITEMTEXTLENGTH, 0), 0u);
    EXPECT_EQ(send(list, LIST_QUERYITEMTEXTLENGTH, 1), longText.size());
    EXPECT_EQ(send(list, LIST_QUERYITEMTEXTLENGTH, 2), kError);
    EXPECT_EQ(items(list)[1], longText);
    EXPECT_EQ(send(list, LIST_SETITEMTEXT, 0, paramFromPtr("now set")), 1u);
    EXPECT_EQ(send(list, LIST_SETITEMTEXT, 5, paramFromPtr("no")), 0u);
    // A null text is refused and must leave the old one in place, which the next line checks.
    EXPECT_EQ(send(list, LIST_SETITEMTEXT, 0, 0), 0u);
    EXPECT_EQ(text(list, 0), "now set");
    EXPECT_EQ(send(list, LIST_SETITEMHANDLE, 1, 0xABCDEF), 1u);
    EXPECT_EQ(send(list, LIST_QUERYITEMHANDLE, 1), 0xABCDEFu);
    EXPECT_EQ(send(list, LIST_QUERYITEMHANDLE, 0), 0u);
    EXPECT_EQ(send(list, LIST_SETITEMHANDLE, 2, 1), 0u);
    // A bad index answers 0 here, the same as an item whose handle was never set, while the length
    // query answers an error for it.
    EXPECT_EQ(send(list, LIST_QUERYITEMHANDLE, 2), 0u);
}

// LIST_QUERYITEMTEXT with the buffer size in the high half: at most size-1
// characters and a terminator, nothing at all for size 0.
TEST_F(ListBoxTest, QueryTextRespectsTheBufferSize) {
    Window list = makeList(0);
    insert(list, LIST_END, "hello");
    struct Case {
        int size;               // buffer size given
        MResult answer;         // characters copied
        const char* contents;   // buffer contents after the call (size bytes)
    } cases[] = {
        {0, 0, ""}, {1, 0, ""}, {2, 1, "h"}, {5, 4, "hell"}, {6, 5, "hello"}, {7, 5, "hello"},
    };
    for (const Case& c : cases) {
        char buffer[32];
        std::memset(buffer, '#', sizeof buffer);  // canary bytes
        // The text goes 8 bytes into the buffer, leaving canaries on both sides. For size 5,
        // "hell" and its terminator fill bytes 8 to 12, and the bytes from 13 on must be
        // untouched.
        MResult r = send(list, LIST_QUERYITEMTEXT, makeParam(0, c.size), paramFromPtr(buffer + 8));
        EXPECT_EQ(r, c.answer) << "size " << c.size;
        for (int k = 0; k < 8; ++k) EXPECT_EQ(buffer[k], '#') << "underrun, size " << c.size;
        if (c.size == 0) {
            EXPECT_EQ(buffer[8], '#') << "size 0 writes nothing";
        } else {
            EXPECT_STREQ(buffer + 8, c.contents) << "size " << c.size;
        }
        for (int k = 8 + c.size; k < 32; ++k) EXPECT_EQ(buffer[k], '#') << "overrun at " << k - 8 << ", size " << c.size;
    }
    char buffer[8] = "#######";
    // A bad index or a null buffer is an error, which callers can tell from the 0 answered when
    // there is no room for characters.
    EXPECT_EQ(send(list, LIST_QUERYITEMTEXT, makeParam(3, 8), paramFromPtr(buffer)), kError);
    EXPECT_EQ(send(list, LIST_QUERYITEMTEXT, makeParam(0, 8), 0), kError);
    // The high half holds 0xFFFB and must be read as signed, with no room at all. Read as 65531 it
    // would let all of "hello" through and answer 5.
    EXPECT_EQ(send(list, LIST_QUERYITEMTEXT, makeParam(0, -5), paramFromPtr(buffer)), 0u);
}

// A reference for the sort order: case-insensitive, equal items in
// insertion order.
bool lessFolded(const std::string& a, const std::string& b) {
    // Two texts that differ only in case are neither less than the other, so a stable sort treats
    // them as equal. The casts matter because tolower is undefined for negative char values.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
}

TEST_F(ListBoxTest, SortedInsertionMatchesAReferenceSort) {
    for (bool descending : {false, true}) {
        Window list = makeList(0);
        // Seeding inside the loop gives both directions the same texts.
        std::mt19937 random(42);
        std::vector<std::string> inserted;
        // Enough items for several storage blocks, with duplicates and
        // texts differing only in case.
        for (int i = 0; i < 3000; ++i) {
            std::string key;
            // One to four letters out of five, ignoring case, allow 5 + 25 + 125 + 625 = 780
            // different keys, so 3000 items are bound to contain many equal ones.
            int length = 1 + static_cast<int>(random() % 4);
            for (int k = 0; k < length; ++k) key += static_cast<char>((random() % 2 ? 'a' : 'A') + random() % 5);
            insert(list, descending ? LIST_SORTDESCENDING : LIST_SORTASCENDING, key.c_str());
            inserted.push_back(key);
        }
        std::vector<std::string> expected = inserted;
        // Descending order swaps the arguments instead of reversing an ascending result. Reversing
        // would also turn round equal items, so "b" inserted before "B" would end up after it.
        if (descending)
            std::stable_sort(expected.begin(), expected.end(),
                             [](const std::string& a, const std::string& b) { return lessFolded(b, a); });
        else
            std::stable_sort(expected.begin(), expected.end(), lessFolded);
        std::vector<std::string> actual = items(list);
        ASSERT_EQ(actual.size(), expected.size());
        // Texts equal but for case must stay in insertion order, as in the
        // stable reference sort.
        EXPECT_EQ(actual, expected) << (descending ? "descending" : "ascending");
        destroyWindow(list);
    }
}

TEST_F(ListBoxTest, SortedInsertionAnswersThePlace) {
    Window list = makeList(0);
    EXPECT_EQ(insert(list, LIST_SORTASCENDING, "m"), 0u);
    EXPECT_EQ(insert(list, LIST_SORTASCENDING, "c"), 0u);
    // The list is c, m at this point, so "x" goes to 2. "M" then takes 2 as well, behind its equal
    // "m", and pushes "x" to 3.
    EXPECT_EQ(insert(list, LIST_SORTASCENDING, "x"), 2u);
    EXPECT_EQ(insert(list, LIST_SORTASCENDING, "M"), 2u) << "after the equal item";
    EXPECT_EQ(items(list), (std::vector<std::string>{"c", "m", "M", "x"}));
}

TEST_F(ListBoxTest, SearchStringByPrefixSubstringExactCaseAndWrap) {
    Window list = makeList(0);
    for (const char* s : {"Apple", "banana", "Cherry", "apple pie", "grape"}) insert(list, LIST_END, s);
    // The flags go in the low half and the start index in the high half. A search looks at the
    // items after the start first, then wraps round.
    auto search = [&](std::uint16_t flags, std::int16_t start, const char* t) {
        return sendMessage(list, LIST_SEARCHSTRING, makeParam(flags, static_cast<std::uint16_t>(start)), paramFromPtr(t));
    };
    EXPECT_EQ(search(LIST_SEARCH_EXACT, LIST_FIRST, "apple"), 0u);
    // Nothing matches: "Apple" differs in case, and "apple pie" is longer than the text sought.
    EXPECT_EQ(search(LIST_SEARCH_EXACT | LIST_SEARCH_CASESENSITIVE, LIST_FIRST, "apple"), kError);
    EXPECT_EQ(search(LIST_SEARCH_PREFIX, LIST_FIRST, "APP"), 0u);
    EXPECT_EQ(search(LIST_SEARCH_PREFIX, 0, "app"), 3u) << "starts after the start index";
    // From 3 the order is 4, 0, 1, 2, 3, so "Apple" is met before the start item, which would
    // match too.
    EXPECT_EQ(search(LIST_SEARCH_PREFIX, 3, "app"), 0u) << "wraps around";
    EXPECT_EQ(search(LIST_SEARCH_PREFIX, 4, "gr"), 4u) << "the start item itself comes last";
    EXPECT_EQ(search(LIST_SEARCH_SUBSTRING, LIST_FIRST, "ERR"), 2u);
    EXPECT_EQ(search(LIST_SEARCH_SUBSTRING | LIST_SEARCH_CASESENSITIVE, LIST_FIRST, "ERR"), kError);
    EXPECT_EQ(search(LIST_SEARCH_SUBSTRING, LIST_FIRST, "pie"), 3u);
    EXPECT_EQ(search(LIST_SEARCH_PREFIX, LIST_FIRST, "kiwi"), kError);
    // Five items end at index 4. Start 5 is refused outright, although "Apple" would match if the
    // search simply wrapped.
    EXPECT_EQ(search(LIST_SEARCH_PREFIX, 5, "a"), kError) << "start beyond the last item";
    EXPECT_EQ(search(LIST_SEARCH_PREFIX, LIST_FIRST, nullptr), kError);
}

TEST_F(ListBoxTest, HoldsAtMost32767Items) {
    Window list = makeList(0);
    for (int i = 0; i < LIST_MAXITEMS; ++i)
        ASSERT_EQ(insert(list, LIST_END, "row"), static_cast<MResult>(i));
    EXPECT_EQ(send(list, LIST_QUERYITEMCOUNT), static_cast<MResult>(LIST_MAXITEMS));
    // Selecting the last item makes a refused insertion visible if it moves anything: a shift at
    // index 0 would carry the selection or the text away from 32766.
    send(list, LIST_SELECTITEM, 32766, 1);
    // Each way of choosing the place must respect the limit. Either error code is accepted, but
    // the count must stay as it was.
    for (std::int16_t where : {LIST_END, LIST_SORTASCENDING, std::int16_t{0}}) {
        MResult r = insert(list, where, "one more");
        EXPECT_TRUE(r == kMemError || r == kError) << r;
        EXPECT_EQ(send(list, LIST_QUERYITEMCOUNT), static_cast<MResult>(LIST_MAXITEMS));
    }
    EXPECT_EQ(text(list, 32766), "row");
    EXPECT_EQ(selection(list), std::vector<int>{32766});
    // The last index is reachable with 16-bit signed indexes.
    EXPECT_EQ(send(list, LIST_DELETEITEM, 32766), static_cast<MResult>(LIST_MAXITEMS - 1));
    // Deleting one item makes room for exactly one more, which takes the freed last index.
    EXPECT_EQ(insert(list, LIST_END, "last"), 32766u);
}

TEST_F(ListBoxTest, ClassNameFitsNineCharactersAndDialogCode) {
    Window list = makeList(0);
    // Ten bytes hold nine characters and the terminator, and the class name must come back whole
    // in them.
    char name[10] = {};
    queryClassName(list, sizeof name, name);
    EXPECT_STREQ(name, "ListBox");
    EXPECT_EQ(send(list, MSG_QUERYDLGCODE), DLGC_LISTBOX);
    EXPECT_EQ(send(list, MSG_QUERYCONVERTPOS), QCP_NOCONVERT);
}

TEST_F(ListBoxTest, DumpShowsItemsHandlesSelectionAndTop) {
    Window list = makeList(0);
    insert(list, LIST_END, "a \"quoted\" one");
    insert(list, LIST_END, "b");
    send(list, LIST_SETITEMHANDLE, 1, 77);
    send(list, LIST_SELECTITEM, 1, 1);
    std::string dump = automation::dumpWindowTree();
    // The pieces are sought as one string, so their order counts as well as their values. Item 0
    // shows handle 0 because none was set, and the quotes inside its text come out escaped.
    EXPECT_NE(dump.find(R"("items":["a \"quoted\" one","b"],"handles":[0,77],"selected":[1],"top":0)"),
              std::string::npos)
        << dump;
}

}  // namespace
}  // namespace vireo::test
