// The layout as a text: saved from one control and applied to another
// whose columns differ, widths that keep their proportion to the font,
// and malformed texts refused whole.
#include "features_fixture.h"

using namespace vireo;
using tabulatest::FeatureTest;

namespace {

class LayoutTextTest : public FeatureTest {
protected:
    static std::string layoutOf(Window control) {
        MResult length = sendMessage(control, TABULA_QUERYLAYOUT, 0, 0);
        std::string text(length + 1, 'X');
        EXPECT_EQ(sendMessage(control, TABULA_QUERYLAYOUT, paramFromPtr(text.data()), text.size()), length);
        EXPECT_EQ(text[length], '\0');
        text.resize(length);
        return text;
    }
    static MResult apply(Window control, const char* text) {
        return sendMessage(control, TABULA_APPLYLAYOUT, paramFromPtr(text), 0);
    }
    // Everything a layout decides, and the rows, for before/after checks.
    struct State {
        std::vector<int> order;
        std::vector<std::int32_t> widths;
        std::vector<bool> shown;
        std::vector<TabulaSortKey> keys;
        std::vector<std::string> rows;
        bool operator==(const State& o) const {
            return order == o.order && widths == o.widths && shown == o.shown && rows == o.rows &&
                   keys.size() == o.keys.size() &&
                   std::equal(keys.begin(), keys.end(), o.keys.begin(), [](const TabulaSortKey& a, const TabulaSortKey& b) {
                       return a.column == b.column && a.descending == b.descending;
                   });
        }
    };
    static State stateOf(Window control, int columns) {
        State s{order(control), widths(control, columns), {}, keys(control), rows(control)};
        for (int c = 1; c <= columns; ++c) s.shown.push_back(shown(control, static_cast<std::uint16_t>(c)));
        return s;
    }
    static std::int32_t fontHeight(Window window) {
        PresSpace ps = getPS(window);
        Point box[TXTBOX_COUNT];
        queryTextBox(ps, 1, " ", TXTBOX_COUNT, box);
        releasePS(ps);
        return box[TXTBOX_TOPLEFT].y - box[TXTBOX_BOTTOMLEFT].y;
    }
};

TEST_F(LayoutTextTest, ALayoutAppliedToAControlWithAColumnAddedAndOneRemoved) {
    static const std::int32_t a[] = {150, 120, 100};
    Window from = makeWith(0, STYLE_VISIBLE | TABULAS_SIZELASTCOLUMN, info(3, "Title!Author!Publisher", a), 500);
    for (const char* row : {"b!x!2", "a!y!1", "a!z!3"}) insert(from, row);
    sendMessage(from, TABULA_MOVECOLUMN, 3, 1);  // Publisher, Title, Author
    static const std::int32_t set[] = {170, 90, 130};
    sendMessage(from, TABULA_SETCOLUMNWIDTHS, paramFromPtr(set), 0);
    sendMessage(from, TABULA_SHOWCOLUMN, 1, 0);  // Title hidden
    TabulaSortKey sortedBy[] = {{2, 1}, {1, 0}, {3, 1}};  // Author desc, Title asc, Publisher desc
    sendMessage(from, TABULA_SORT, paramFromPtr(sortedBy), 3);
    std::vector<std::int32_t> fromWidths = widths(from, 3);
    std::string saved = layoutOf(from);
    EXPECT_EQ(saved.substr(0, 3), "v1;");

    // The other control has no Author, and a Year.
    static const std::int32_t b[] = {100, 100, 100};
    Window to = make(STYLE_VISIBLE | TABULAS_SIZELASTCOLUMN, info(3, "Title!Publisher!Year", b), 500, 200, 501);
    for (const char* row : {"b!2!1999", "a!1!2001", "a!3!1980"}) insert(to, row);
    EXPECT_EQ(apply(to, saved.c_str()), 1u);
    // Publisher and Title take the saved order in the places they hold; Year
    // keeps its place.
    EXPECT_EQ(order(to), (std::vector<int>{2, 1, 3}));
    EXPECT_FALSE(shown(to, 1));
    EXPECT_TRUE(shown(to, 2));
    EXPECT_TRUE(shown(to, 3));
    std::vector<std::int32_t> toWidths = widths(to, 3);
    EXPECT_EQ(toWidths[1], fromWidths[2]);  // Publisher, the first column shown, as saved
    EXPECT_EQ(toWidths[0], 0);              // hidden
    // The keys on columns it has, in their rank: Title asc, Publisher desc.
    EXPECT_EQ(keys(to), (std::vector<TabulaSortKey>{{1, 0}, {2, 1}}));
    EXPECT_EQ(rows(to), (std::vector<std::string>{"a!3!1980", "a!1!2001", "b!2!1999"}));
    // Shown again, Title has its saved width.
    sendMessage(to, TABULA_SHOWCOLUMN, 1, 1);
    EXPECT_EQ(widths(to, 3)[0], set[0]);
}

TEST_F(LayoutTextTest, AppliedToItselfALayoutChangesNothing) {
    static const std::int32_t a[] = {150, 120, 100};
    control = make(STYLE_VISIBLE | TABULAS_SIZELASTCOLUMN, info(3, "Title!Author!Publisher", a), 500);
    for (const char* row : {"b!x!2", "a!y!1"}) insert(control, row);
    sendMessage(control, TABULA_MOVECOLUMN, 1, 3);
    sendMessage(control, TABULA_SHOWCOLUMN, 2, 0);
    TabulaSortKey by{3, 1};
    sendMessage(control, TABULA_SORT, paramFromPtr(&by), 1);
    State before = stateOf(control, 3);
    std::string text = layoutOf(control);
    received.clear();
    EXPECT_EQ(apply(control, text.c_str()), 1u);
    EXPECT_TRUE(stateOf(control, 3) == before);
    EXPECT_EQ(layoutOf(control), text);
    EXPECT_TRUE(received.notifications(TABULAN_SORTING).empty());  // same keys, rows not changed: no sort
}

TEST_F(LayoutTextTest, WidthsKeepTheirProportionToTheListFont) {
    static const std::int32_t a[] = {120, 200};
    Window small = make(STYLE_VISIBLE | TABULAS_SIZELASTCOLUMN, info(2, "A!B", a), 800);
    std::string text = layoutOf(small);
    Window large = make(STYLE_VISIBLE | TABULAS_SIZELASTCOLUMN, info(2, "A!B", a), 800, 200, 502);
    sendMessage(large, TABULA_SETLISTFONT, paramFromPtr("24.Helvetica"), 0);
    double ratio = static_cast<double>(fontHeight(column(large, 1))) / fontHeight(column(small, 1));
    ASSERT_GT(ratio, 1.5);
    EXPECT_EQ(apply(large, text.c_str()), 1u);
    EXPECT_NEAR(widths(large, 2)[0], 120 * ratio, 2.0);
}

TEST_F(LayoutTextTest, TitlesWithTheFormatsOwnCharactersTravelEscaped) {
    static const std::int32_t a[] = {100, 140};
    control = make(STYLE_VISIBLE | TABULAS_SIZELASTCOLUMN, info(2, "a;b=c%d!Plain", a), 800);
    std::string text = layoutOf(control);
    EXPECT_EQ(text.find("a;b"), std::string::npos);
    Window other = make(STYLE_VISIBLE | TABULAS_SIZELASTCOLUMN, info(2, "Plain!a;b=c%d", nullptr), 800, 200, 503);
    EXPECT_EQ(apply(other, text.c_str()), 1u);
    EXPECT_EQ(order(other), (std::vector<int>{2, 1}));
    EXPECT_EQ(widths(other, 2)[1], 100);
}

TEST_F(LayoutTextTest, AShortBufferGetsWhatFitsTerminatedAndTheWholeLength) {
    control = make(STYLE_VISIBLE, info(3, "Title!Author!Publisher", nullptr), 500);
    std::string whole = layoutOf(control);
    char buffer[8];
    std::memset(buffer, 'X', sizeof buffer);
    EXPECT_EQ(sendMessage(control, TABULA_QUERYLAYOUT, paramFromPtr(buffer), 5), whole.size());
    EXPECT_EQ(std::string(buffer), whole.substr(0, 4));
    EXPECT_EQ(buffer[5], 'X');
    EXPECT_EQ(sendMessage(control, TABULA_QUERYLAYOUT, paramFromPtr(buffer), 0), whole.size());
    EXPECT_EQ(buffer[0], 'v');
}

TEST_F(LayoutTextTest, MalformedTextsAreRefusedWholeAndChangeNothing) {
    static const std::int32_t a[] = {150, 120, 100};
    control = make(STYLE_VISIBLE | TABULAS_SIZELASTCOLUMN, info(3, "Title!Author!Publisher", a), 500);
    for (const char* row : {"b!x!2", "a!y!1", "c!w!0"}) insert(control, row);
    sendMessage(control, TABULA_MOVECOLUMN, 2, 1);
    TabulaSortKey by{1, 0};
    sendMessage(control, TABULA_SORT, paramFromPtr(&by), 1);
    State before = stateOf(control, 3);
    received.clear();
    const char* malformed[] = {
        "",                                         // nothing
        "v1",                                       // no columns, no keys
        "v1;sort=",                                 // no columns
        "v1;Title=100",                             // no keys field
        "v2;Title=100;sort=",                       // another format
        "V1;Title=100;sort=",                       //
        " v1;Title=100;sort=",                      //
        "v1;Title=;sort=",                          // no width
        "v1;Title=abc;sort=",                       // not a number
        "v1;Title=-5;sort=",                        //
        "v1;Title=100x;sort=",                      // unknown flag
        "v1;Title=100hh;sort=",                     //
        "v1;Title=99999999999;sort=",               // too wide
        "v1;Title100;sort=",                        // no '='
        "v1;Title=100;;sort=",                      // an empty column field
        "v1;Title=100h;Author=50h;sort=",           // nothing shown
        "v1;Title=100;sort=2a",                     // a key on no saved column
        "v1;Title=100;sort=0a",                     //
        "v1;Title=100;sort=1x",                     // no direction
        "v1;Title=100;sort=1",                      //
        "v1;Title=100;sort=a",                      //
        "v1;Title=100;sort=1a,1d",                  // a column twice
        "v1;Title=100;sort=1a,",                    // a comma with nothing behind
        "v1;Title=100;sort=,1a",                    //
        "v1;Title=100;order=1a",                    // not the keys field
        "v1;Title=100;sort=1a;",                    // a field after the keys
        "v1;Ti%2=100;sort=",                        // a cut escape
        "v1;Ti%zz=100;sort=",                       // not hex
        "v1;Ti\tle=100;sort=",                      // a control character unescaped
        "v1;Title=100;Author=50;sort=1a,2d,3a",     // a key beyond the saved columns
    };
    for (const char* text : malformed) {
        EXPECT_EQ(apply(control, text), 0u) << '"' << text << '"';
        EXPECT_TRUE(stateOf(control, 3) == before) << '"' << text << '"';
    }
    EXPECT_EQ(sendMessage(control, TABULA_APPLYLAYOUT, 0, 0), 0u);
    EXPECT_TRUE(stateOf(control, 3) == before);
    EXPECT_TRUE(received.notifications().empty());
    // A well-formed text on columns the control does not have is no error:
    // the columns stay as they are, and the keys are the saved ones found,
    // none, which gives the rows back in their unsorted order.
    EXPECT_EQ(apply(control, "v1;Year=300;Genre=20h;sort=2d"), 1u);
    State after = stateOf(control, 3);
    EXPECT_EQ(after.order, before.order);
    EXPECT_EQ(after.widths, before.widths);
    EXPECT_EQ(after.shown, before.shown);
    EXPECT_TRUE(after.keys.empty());
    EXPECT_EQ(after.rows, (std::vector<std::string>{"b!x!2", "a!y!1", "c!w!0"}));
}

}  // namespace
