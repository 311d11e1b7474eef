// Creation: refused records, children, styles, fonts and colours, the
// free user slot, and destruction without reads of released records.
#include "tabula_fixture.h"

#include <cstdlib>

using namespace vireo;
using tabulatest::Notification;
using tabulatest::TabulaTest;

namespace {

// Every case spoils one field of a record that is otherwise the same, so a refusal can be traced
// to that field. The lambdas in the table capture nothing, which is what lets them convert to this
// plain function pointer.
struct RefusedCase {
    const char* name;
    void (*spoil)(TabulaInfo&);
};

class RefusedRecord : public TabulaTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedRecord, CreatesNothing) {
    // Three columns with three matching titles give a full record, and spoil then changes it just
    // before creation.
    TabulaInfo record = info(3, "a!b!c");
    GetParam().spoil(record);
    EXPECT_FALSE(make(STYLE_VISIBLE, record));
    // A refusal must leave nothing behind, so the owner is searched for the control itself and for
    // list boxes that might have been made under the wrong parent.
    EXPECT_EQ(childrenOfClass(owner, "TabulaCls"), 0);
    EXPECT_EQ(childrenOfClass(owner, CLASS_LISTBOX), 0);
}

// One short and one long are both refused, so the size has to match TABULAINFO_SIZE exactly; a
// larger record is not taken as a newer one. The last argument names each test after its case, and
// GoogleTest needs those names to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Records, RefusedRecord,
    ::testing::Values(RefusedCase{"SizeOneShort", [](TabulaInfo& r) { r.size = TABULAINFO_SIZE - 1; }},
                      RefusedCase{"SizeOneLong", [](TabulaInfo& r) { r.size = TABULAINFO_SIZE + 1; }},
                      RefusedCase{"ThirtyTwoBitSize", [](TabulaInfo& r) { r.size = 168; }},
                      RefusedCase{"NoColumns", [](TabulaInfo& r) { r.columnCount = 0; }},
                      RefusedCase{"NoTitles", [](TabulaInfo& r) { r.titles = nullptr; }}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(TabulaTest, NullRecordIsRefused) {
    // The creation function is called directly here because make is given a record, not a pointer
    // that could be null.
    EXPECT_FALSE(TabulaCreateWindow(owner, owner, STYLE_VISIBLE, 0, 0, 100, 100, WINDOW_TOP, 500, nullptr));
}

TEST_F(TabulaTest, DirectCreationWithoutRecordIsRefused) {
    // The classes are registered first so that the creation below fails for want of a record and
    // not because the class name is unknown.
    TabulaRegisterClasses(app);
    EXPECT_FALSE(createWindow(owner, "TabulaCls", "", STYLE_VISIBLE, 0, 0, 100, 100, owner, WINDOW_TOP, 500,
                              nullptr, nullptr));
}

TEST_F(TabulaTest, ChildrenHaveTheirIdsAndCounts) {
    Window control = make3();
    ASSERT_TRUE(control);
    EXPECT_EQ(childrenOfClass(control, CLASS_LISTBOX), 3);
    // Separators stand between columns, so there is one fewer than there are columns: 3 columns
    // give 2, and a single column gives 0, as a later test checks.
    EXPECT_EQ(childrenOfClass(control, "TabulaSep"), 2);
    EXPECT_EQ(childrenOfClass(control, "TabulaFrm"), 1);
    // Column numbers start at 1, not 0, here and in the other loops over columns.
    for (std::uint16_t k = 1; k <= 3; ++k) {
        char name[32] = {};
        queryClassName(column(control, k), sizeof name, name);
        EXPECT_STREQ(name, CLASS_LISTBOX) << "column " << k;
    }
    EXPECT_TRUE(windowFromId(control, TABULA_FRAMEID));
    // The frame lies under every other child.
    EXPECT_EQ(queryWindow(control, REL_BOTTOM), windowFromId(control, TABULA_FRAMEID));
    // The user slot is left free.
    EXPECT_EQ(queryWindowPtr(control, WORD_USER), nullptr);
}

TEST_F(TabulaTest, NoSeparatorsMeansNone) {
    Window control = make3(STYLE_VISIBLE | TABULAS_NOSEPARATORS);
    ASSERT_TRUE(control);
    EXPECT_EQ(childrenOfClass(control, "TabulaSep"), 0);
    EXPECT_EQ(childrenOfClass(control, CLASS_LISTBOX), 3);
    // The comparison is exact: the control was also made with STYLE_VISIBLE, and that bit must not
    // show up in the answer.
    EXPECT_EQ(sendMessage(control, TABULA_QUERYSTYLE, 0, 0), 0x0800u);
}

TEST_F(TabulaTest, SingleColumnHasNoSeparator) {
    Window control = make(STYLE_VISIBLE, info(1, "Only"));
    ASSERT_TRUE(control);
    EXPECT_EQ(childrenOfClass(control, "TabulaSep"), 0);
    EXPECT_EQ(childrenOfClass(control, CLASS_LISTBOX), 1);
}

struct StyleCase {
    // Added to a fixed set of window and list styles that every case shares.
    std::uint32_t style;
    // True when the list boxes are expected to carry both the multiple and the extended selection
    // style.
    bool selectionStyles;
};

class StylePassing : public TabulaTest, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(StylePassing, ListBoxesGetWindowAndListStylesButNotOwnBits) {
    const StyleCase& c = GetParam();
    // STYLE_TABSTOP and LISTSTYLE_HORZSCROLL are in every case, so the loop can check that a
    // general window style and a list style both get through whatever else is asked for.
    Window control = make3(STYLE_VISIBLE | STYLE_TABSTOP | LISTSTYLE_HORZSCROLL | c.style);
    ASSERT_TRUE(control);
    for (std::uint16_t k = 1; k <= 3; ++k) {
        std::uint32_t style = queryWindowULong(column(control, k), WORD_STYLE);
        EXPECT_TRUE(style & STYLE_TABSTOP);
        EXPECT_TRUE(style & LISTSTYLE_HORZSCROLL);
        EXPECT_EQ(style & TABULAS_OWNMASK, 0u);
        // The two selection styles come as a pair. Asking for LISTSTYLE_MULTIPLESEL alone,
        // LISTSTYLE_EXTENDEDSEL alone or TABULAS_CLICKSELECT must turn on both bits in each list
        // box, which is why the test compares with the whole mask and not with zero.
        std::uint32_t both = LISTSTYLE_MULTIPLESEL | LISTSTYLE_EXTENDEDSEL;
        EXPECT_EQ((style & both) == both, c.selectionStyles) << std::hex << style;
    }
    EXPECT_TRUE(queryWindowULong(control, WORD_STYLE) & STYLE_TABSTOP);
}

INSTANTIATE_TEST_SUITE_P(Styles, StylePassing,
                         ::testing::Values(StyleCase{0, false}, StyleCase{LISTSTYLE_MULTIPLESEL, true},
                                           StyleCase{LISTSTYLE_EXTENDEDSEL, true},
                                           StyleCase{TABULAS_CLICKSELECT, true},
                                           StyleCase{TABULAS_SIZELASTCOLUMN | TABULAS_COLUMNCOLORS, false}));

TEST_F(TabulaTest, TitlesWithMissingFieldsAreEmpty) {
    // One title for three columns: the control fills up the missing fields, so the answer has the
    // two delimiters that three fields need, "One!!".
    Window control = make(STYLE_VISIBLE, info(3, "One"));
    TabulaInfo back;
    sendMessage(control, TABULA_QUERYINFO, paramFromPtr(&back), 0);
    EXPECT_STREQ(back.titles, "One!!");
    // TABULA_QUERYINFO hands over titles and widths as heap blocks that the caller must free. The
    // casts are needed because the record declares both as pointers to const.
    std::free(const_cast<char*>(back.titles));
    std::free(const_cast<std::int32_t*>(back.widths));
}

TEST_F(TabulaTest, RecordMayBeReleasedRightAfterCreation) {
    auto* titles = static_cast<char*>(std::malloc(32));
    std::strcpy(titles, "Title!Author!Publisher");
    auto* w = static_cast<std::int32_t*>(std::malloc(3 * sizeof(std::int32_t)));
    w[0] = 2, w[1] = 1, w[2] = 1;
    // The record, its titles and its widths are three separate heap blocks, so the test covers the
    // pointers inside the record as well as the record itself.
    auto* record = static_cast<TabulaInfo*>(std::malloc(sizeof(TabulaInfo)));
    *record = info(3, titles, w);
    Window control = make(STYLE_VISIBLE, *record);
    // Title!Author!Publisher has 5 + 1 + 6 + 1 + 9 = 22 characters, so all the text is overwritten
    // and only the terminator stays. A control that had kept the pointer could not answer with the
    // right titles by luck.
    std::memset(titles, 'Z', 22);
    std::free(titles);
    std::free(w);
    std::free(record);
    TabulaInfo back;
    sendMessage(control, TABULA_QUERYINFO, paramFromPtr(&back), 0);
    EXPECT_STREQ(back.titles, "Title!Author!Publisher");
    std::free(const_cast<char*>(back.titles));
    std::free(const_cast<std::int32_t*>(back.widths));
}

TEST_F(TabulaTest, EqualTitleColoursRecordSystemColours) {
    Window control = make3();
    Window frame = windowFromId(control, TABULA_FRAMEID);
    std::uint32_t value = 0;
    // A length of 0 means the window has no such parameter of its own. QPF_NOINHERIT matters here,
    // since a value found further up the owner chain would otherwise be returned.
    EXPECT_EQ(queryPresParam(frame, PRES_BACKGROUNDCOLOR, QPF_NOINHERIT, 4, &value), 0u);
    EXPECT_EQ(queryPresParam(frame, PRES_FOREGROUNDCOLOR, QPF_NOINHERIT, 4, &value), 0u);
    EXPECT_EQ(queryPresParam(column(control, 1), PRES_BACKGROUNDCOLOR, QPF_NOINHERIT, 4, &value), 0u);
    TabulaInfo back;
    sendMessage(control, TABULA_QUERYINFO, paramFromPtr(&back), 0);
    // The title colours are reported as the system colours in effect although the frame has none
    // set, while the list background is reported as plain 0.
    EXPECT_EQ(back.titleBackColor, querySysColor(SYSCOLOR_WINDOW));
    EXPECT_EQ(back.titleForeColor, querySysColor(SYSCOLOR_WINDOWTEXT));
    EXPECT_EQ(back.listBackColor, 0u);
    std::free(const_cast<char*>(back.titles));
    std::free(const_cast<std::int32_t*>(back.widths));
}

TEST_F(TabulaTest, FontsAndColoursOfTheRecordReachFrameAndColumnsSilently) {
    TabulaInfo record = info(2, "Component!Installed");
    std::strcpy(record.titleFont, "10.Helvetica Bold Italic");
    std::strcpy(record.listFont, "8.Helv");
    // Background and foreground differ in both pairs, so they count as real colours even though
    // each foreground is 0. Equal values would mean that no colour was chosen, as in the test
    // above.
    record.titleBackColor = 0xFFFF00;
    record.titleForeColor = 0;
    record.listBackColor = 0x80FFFF;
    record.listForeColor = 0;
    Window control = make(STYLE_VISIBLE | TABULAS_NOSEPARATORS, record);
    ASSERT_TRUE(control);
    Window frame = windowFromId(control, TABULA_FRAMEID);
    char font[64] = {};
    queryPresParam(frame, PRES_FONTNAMESIZE, QPF_NOINHERIT, sizeof font, font);
    EXPECT_STREQ(font, "10.Helvetica Bold Italic");
    std::uint32_t color = 0;
    queryPresParam(frame, PRES_BACKGROUNDCOLOR, QPF_NOINHERIT, 4, &color);
    EXPECT_EQ(color, 0xFFFF00u);
    for (std::uint16_t k = 1; k <= 2; ++k) {
        // Clearing the buffer keeps the answer of the previous column from passing for this one.
        std::memset(font, 0, sizeof font);
        queryPresParam(column(control, k), PRES_FONTNAMESIZE, QPF_NOINHERIT, sizeof font, font);
        EXPECT_STREQ(font, "8.Helv");
        queryPresParam(column(control, k), PRES_BACKGROUNDCOLOR, QPF_NOINHERIT, 4, &color);
        EXPECT_EQ(color, 0x80FFFFu);
    }
    // Applying the record's fonts and colours during creation must not reach the owner as
    // notifications, so the list of notices has to be empty.
    EXPECT_RECORDED(std::vector<Notification>{}, notices());
}

TEST_F(TabulaTest, OverlongFontTextIsCutAt35) {
    TabulaInfo record = info(2, "a!b");
    // Both fields filled to the brim: no terminator inside either.
    std::memset(record.titleFont, 'T', sizeof record.titleFont);
    // The field now reads "10." followed by T up to its last byte, so it looks like a font name
    // but has no end.
    std::memcpy(record.titleFont, "10.", 3);
    std::memset(record.listFont, 'L', sizeof record.listFont);
    std::memcpy(record.listFont, "8.", 2);
    Window control = make(STYLE_VISIBLE, record);
    ASSERT_TRUE(control);
    TabulaInfo back;
    sendMessage(control, TABULA_QUERYINFO, paramFromPtr(&back), 0);
    // strnlen stops at the end of the field, so the check itself cannot run on into the next field
    // if a terminator is absent.
    EXPECT_EQ(strnlen(back.titleFont, sizeof back.titleFont), 35u);
    EXPECT_EQ(std::string(back.titleFont, 3), "10.");
    EXPECT_EQ(strnlen(back.listFont, sizeof back.listFont), 35u);
    char font[64] = {};
    // The list box must have been given the shortened text too, not just the record that is
    // reported back; 64 bytes leave room to notice a longer one.
    queryPresParam(column(control, 2), PRES_FONTNAMESIZE, QPF_NOINHERIT, sizeof font, font);
    EXPECT_EQ(std::strlen(font), 35u);
    std::free(const_cast<char*>(back.titles));
    std::free(const_cast<std::int32_t*>(back.widths));
}

TEST_F(TabulaTest, QueryInfoGivesARecordThatCreatesAgain) {
    Window control = make3();
    TabulaInfo back;
    // The filler makes sure that the values checked below were written by the control and were not
    // there by chance.
    std::memset(&back, 0xAB, sizeof back);
    EXPECT_EQ(sendMessage(control, TABULA_QUERYINFO, paramFromPtr(&back), 0), 0u);
    // The size comes back as 0, so the record is not ready for use: creation with it is refused
    // until the caller sets TABULAINFO_SIZE, as the two calls further down show.
    EXPECT_EQ(back.size, 0u);
    EXPECT_STREQ(back.titles, "Title!Author!Publisher");
    EXPECT_EQ(back.columnCount, 3);
    EXPECT_EQ(back.delimiter, '!');
    std::vector<std::int32_t> current = widths(control, 3);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(back.widths[k], current[k]);
    for (std::uint8_t byte : back.reserved) EXPECT_EQ(byte, 0);
    EXPECT_FALSE(make(STYLE_VISIBLE, back, 300, 200, 501));
    back.size = TABULAINFO_SIZE;
    // The answered record still points to its titles and widths, so they may be freed only after
    // this second creation. The new control has its own id, 501, because the first one still
    // exists beside it.
    Window again = make(STYLE_VISIBLE, back, 300, 200, 501);
    EXPECT_TRUE(again);
    EXPECT_EQ(widths(again, 3), current);
    std::free(const_cast<char*>(back.titles));
    std::free(const_cast<std::int32_t*>(back.widths));
}

TEST_F(TabulaTest, QueryInfoOfOneEmptyTitleIsEmpty) {
    Window control = make(STYLE_VISIBLE, info(1, ""));
    TabulaInfo back;
    sendMessage(control, TABULA_QUERYINFO, paramFromPtr(&back), 0);
    // An empty title still comes back as an empty string and not as a null pointer, and it has to
    // be freed like any other.
    EXPECT_STREQ(back.titles, "");
    std::free(const_cast<char*>(back.titles));
    std::free(const_cast<std::int32_t*>(back.widths));
}

// Children receive messages after the control released its records: their
// own MSG_DESTROY, paints, focus changes. Under AddressSanitizer any read
// of a released record fails this test.
TEST_F(TabulaTest, DestructionReadsNoReleasedRecord) {
    Window control = make3(STYLE_VISIBLE | LISTSTYLE_MULTIPLESEL);
    insert(control, "a!b!c");
    insert(control, "d!e!f");
    // The focus and the invalid area give the control something to wind up: destruction now
    // involves a focus change and a paint that is still due.
    setFocus(column(control, 2));
    invalidateRect(control, nullptr, true);
    // The child handles must be collected now, because they cannot be looked up through the
    // control once it is gone.
    Window list = column(control, 2);
    Window frame = windowFromId(control, TABULA_FRAMEID);
    Window separator = queryWindow(list, REL_PREV);
    destroyWindow(control);
    EXPECT_FALSE(isWindow(control));
    EXPECT_FALSE(isWindow(list));
    // Messages to the dead handles answer 0 quietly.
    EXPECT_EQ(sendMessage(list, LIST_QUERYITEMCOUNT, 0, 0), 0u);
    EXPECT_EQ(sendMessage(frame, MSG_PAINT, 0, 0), 0u);
    EXPECT_EQ(sendMessage(separator, MSG_BUTTON1DOWN, 0, 0), 0u);
    // Draining the queue brings out messages that were posted before or during destruction, so a
    // late read of a record would also happen inside this test.
    automation::processUntilIdle();
}

// An owner that destroys the control while it handles a forwarded
// notification leaves the control nothing to clear afterwards.
TEST_F(TabulaTest, OwnerDestroyingTheControlInItsHandler) {
    Window control = make3();
    insert(control, "a!b!c");
    // The handler is installed after the row is inserted, so it sees only what the selection below
    // causes. It captures control by reference, which works because make3 has already returned.
    onControl = [&](std::uint16_t code, MParam) -> MResult {
        if (code == LISTN_SELECT) destroyWindow(control);
        return 0;
    };
    // The control is destroyed while this call is still running, so on return from the owner it
    // may no longer use its own records.
    sendMessage(control, LIST_SELECTITEM, 0, 1);
    EXPECT_FALSE(isWindow(control));
    automation::processUntilIdle();
}

// Children that keep messages coming after MSG_DESTROY of the control:
// a subclass of our own on a column list box sees what the column gets.
TEST_F(TabulaTest, ColumnsStillWorkAfterTheRecordsAreGone) {
    Window control = make3();
    insert(control, "a!b!c");
    Window list = column(control, 1);
    // Release the records as MSG_DESTROY does, while the children live on.
    sendMessage(control, MSG_DESTROY, 0, 0);
    // The column's user word must be cleared along with the release, or the list box would go on
    // using a pointer to freed memory.
    EXPECT_EQ(queryWindowPtr(list, WORD_USER), nullptr);
    // The list box itself is still whole and must answer normally: it holds the one row inserted
    // above.
    EXPECT_EQ(sendMessage(list, LIST_QUERYITEMCOUNT, 0, 0), 1u);
    sendMessage(list, LIST_SELECTITEM, 0, 1);
    // A font change and Ctrl+Right are sent straight to the column and a font change to the frame,
    // all of which must now cope without the control's records.
    sendMessage(list, MSG_PRESPARAMCHANGED, PRES_FONTNAMESIZE, 0);
    sendMessage(list, MSG_CHAR, makeParam(std::uint16_t(CHAR_VIRTUALKEY | CHAR_CTRL), std::uint16_t{0}),
                makeParam(std::uint16_t{0}, std::uint16_t(KEY_RIGHT)));
    sendMessage(windowFromId(control, TABULA_FRAMEID), MSG_PRESPARAMCHANGED, PRES_FONTNAMESIZE, 0);
    sendMessage(control, LIST_QUERYITEMCOUNT, 0, 0);
    automation::processUntilIdle();
    // Real destruction sends MSG_DESTROY a second time, so the release must also work when there
    // is nothing left to release.
    destroyWindow(control);
}

}  // namespace

// A list font or colours the owner sets while the control is still being
// made (from the first layout's TABULAN_SIZECOLUMNS, or from a row-height
// question of an owner-drawn column) reach every column, the ones made
// later included; rows then line up in every column.
struct ChangeDuringCreation {
    const char* name;
    std::uint32_t style;      // what makes the owner hear of the creation
    std::uint16_t code;       // the notification acted on (0: MSG_MEASUREITEM)
    bool colours;             // colours instead of the font
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as the
// struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const ChangeDuringCreation& c, std::ostream* os) { *os << c.name; }

class ChangedDuringCreation : public TabulaTest, public ::testing::WithParamInterface<ChangeDuringCreation> {};

TEST_P(ChangedDuringCreation, ReachesEveryColumn) {
    const ChangeDuringCreation& c = GetParam();
    bool done = false;
    auto change = [&] {
        if (done) return;
        // Set before the message is sent, because the change may itself cause another notification
        // or row-height question, which would otherwise start the change again.
        done = true;
        // The control is looked up by its id because make has not returned yet, so the test has no
        // handle to it at this point.
        Window control = windowFromId(owner, 500);
        // The foreground goes first and the background second, which is why the checks below
        // expect 0xFFFF80 as background and 0x0000FF as foreground.
        if (c.colours) sendMessage(control, TABULA_SETLISTCOLORS, 0x0000FF, 0xFFFF80);
        else sendMessage(control, TABULA_SETLISTFONT, paramFromPtr("24.Helv"), 0);
    };
    onControl = [&](std::uint16_t code, MParam) -> MResult {
        if (code == c.code) change();
        return 0;
    };
    if (c.code == 0) onMeasure = [&](MParam, MParam) { change(); };
    measureAnswer = 14;
    TabulaInfo record = info(4, "a!b!c!d");
    // The record starts with a different font, so a column made from the old value after the
    // change would show 8.Helv and fail.
    std::strcpy(record.listFont, "8.Helv");
    Window control = make(STYLE_VISIBLE | c.style, record, 400, 200);
    ASSERT_TRUE(control);
    // Without this the test could go on although the owner was never notified or asked during
    // creation.
    ASSERT_TRUE(done);
    for (std::uint16_t k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        if (c.colours) {
            std::uint32_t back = 0, fore = 0;
            queryPresParam(column(control, k), PRES_BACKGROUNDCOLOR, QPF_NOINHERIT, 4, &back);
            queryPresParam(column(control, k), PRES_FOREGROUNDCOLOR, QPF_NOINHERIT, 4, &fore);
            EXPECT_EQ(back, 0xFFFF80u);
            EXPECT_EQ(fore, 0x0000FFu);
        } else {
            char font[64] = {};
            queryPresParam(column(control, k), PRES_FONTNAMESIZE, QPF_NOINHERIT, sizeof font, font);
            EXPECT_STREQ(font, "24.Helv");
        }
    }
    for (int i = 0; i < 40; ++i) insert(control, "x!y!z!w");
    sendMessage(control, LIST_SETTOPINDEX, lowParam(30), 0);
    automation::processUntilIdle();
    // The columns are compared with column 1 and not with row 30, so a limit on how far the list
    // can scroll does not matter. What counts is that they all show the same top row, which
    // differing row heights could upset.
    MResult top = sendMessage(column(control, 1), LIST_QUERYTOPINDEX, 0, 0);
    for (std::uint16_t k = 2; k <= 4; ++k) EXPECT_EQ(sendMessage(column(control, k), LIST_QUERYTOPINDEX, 0, 0), top) << k;
}

INSTANTIATE_TEST_SUITE_P(
    Owner, ChangedDuringCreation,
    ::testing::Values(ChangeDuringCreation{"FontInFirstLayout", TABULAS_SIZEBYOWNER, TABULAN_SIZECOLUMNS, false},
                      ChangeDuringCreation{"ColoursInFirstLayout", TABULAS_SIZEBYOWNER, TABULAN_SIZECOLUMNS, true},
                      ChangeDuringCreation{"FontWhileARowHeightIsAsked", LISTSTYLE_OWNERDRAW, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// An owner that inserts rows while the columns are still being made (from
// a row-height question of an owner-drawn column) is refused: the rows
// would reach only the columns made so far.
TEST_F(TabulaTest, RowsInsertedWhileTheColumnsAreMadeAreRefused) {
    std::vector<MResult> answers;
    onMeasure = [&](MParam param1, MParam) {
        // Acts once only, on a question with 2 in the high half of param1, when some of the four
        // columns are still to be made.
        if (hiUShort(param1) != 2 || !answers.empty()) return;
        answers.push_back(insert(windowFromId(owner, 500), "x!y!z!w"));
    };
    TabulaInfo record = info(4, "a!b!c!d");
    std::strcpy(record.listFont, "8.Helv");
    Window control = make(STYLE_VISIBLE | LISTSTYLE_OWNERDRAW, record, 400, 200);
    ASSERT_TRUE(control);
    // The refusal arrives as the 16-bit form of LIST_ERROR, hence the cast. Comparing whole
    // vectors also proves that the insertion was tried exactly once.
    EXPECT_EQ(answers, std::vector<MResult>{static_cast<std::uint16_t>(LIST_ERROR)});
    for (std::uint16_t k = 1; k <= 4; ++k) EXPECT_EQ(sendMessage(column(control, k), LIST_QUERYITEMCOUNT, 0, 0), 0u) << k;
    // The same call succeeds once creation is over and returns index 0, so the refusal left no row
    // behind and does not last.
    EXPECT_EQ(insert(control, "x!y!z!w"), 0u);
    for (std::uint16_t k = 1; k <= 4; ++k) EXPECT_EQ(sendMessage(column(control, k), LIST_QUERYITEMCOUNT, 0, 0), 1u) << k;
}

// An owner that moves a column while the columns are still being made
// (from a row-height question) keeps every column: the ones made later
// show after it, and the widths fill the space.
TEST_F(TabulaTest, AColumnMovedWhileTheColumnsAreMadeKeepsEveryColumnInTheOrder) {
    bool moved = false;
    onMeasure = [&](MParam param1, MParam) {
        // A move that is not answered with 1 leaves the flag false, so it may be tried again on a
        // later question; after a success nothing more is moved.
        if (hiUShort(param1) != 3 || moved) return;
        moved = sendMessage(windowFromId(owner, 500), TABULA_MOVECOLUMN, 2, 3) == 1;
    };
    TabulaInfo record = info(4, "a!b!c!d");
    std::strcpy(record.listFont, "8.Helv");
    Window control = make(STYLE_VISIBLE | LISTSTYLE_OWNERDRAW, record, 400, 200);
    ASSERT_TRUE(control);
    ASSERT_TRUE(moved);
    std::uint16_t order[4] = {};
    ASSERT_EQ(sendMessage(control, TABULA_QUERYCOLUMNORDER, paramFromPtr(order), 0), 4u);
    // The array lists column numbers in display order. Moving column 2 to position 3 turns 1, 2,
    // 3, 4 into 1, 3, 2, 4, with column 4 added behind.
    EXPECT_EQ(std::vector<std::uint16_t>(order, order + 4), (std::vector<std::uint16_t>{1, 3, 2, 4}));
    // The resize forces a new layout, so the widths are checked as the moved order produces them
    // and not as creation left them.
    setWindowPos(control, WINDOW_TOP, 0, 0, 300, 150, POS_SIZE);
    std::int32_t widths[4] = {};
    sendMessage(control, TABULA_QUERYCOLUMNWIDTHS, paramFromPtr(widths), 0);
    EXPECT_EQ(widths[0] + widths[1] + widths[2] + widths[3],
              static_cast<std::int32_t>(sendMessage(control, TABULA_QUERYCOLUMNSPACE, 0, 0)));
    for (std::uint16_t k = 1; k <= 4; ++k) EXPECT_TRUE(isWindowVisible(column(control, k))) << k;
}
