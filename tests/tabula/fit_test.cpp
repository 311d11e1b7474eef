// Fitting a column to its contents: a double click on a separator, Space
// while a separator is moved by keyboard, and TABULA_FITCOLUMNS; plain and
// owner-drawn columns; the widest text kept as rows go in and out.
#include "features_fixture.h"

using namespace vireo;
using tabulatest::FeatureTest;
using tabulatest::Notification;

namespace {

class FitTest : public FeatureTest {
protected:
    std::int32_t widestField(int number) {
        std::int32_t widest = 0;
        for (const std::string& row : rows(control)) {
            std::string field = row;
            for (int k = 1; k < number; ++k) field = field.substr(field.find('!') + 1);
            field = field.substr(0, field.find('!'));
            widest = std::max(widest, textWidth(column(control, static_cast<std::uint16_t>(number)), field));
        }
        return widest;
    }
    std::int32_t space() { return static_cast<std::int32_t>(sendMessage(control, TABULA_QUERYCOLUMNSPACE, 0, 0)); }
    std::vector<Notification> resized() { return received.notifications(TABULAN_COLUMNSRESIZED); }
    void fill() {
        for (const char* row : {"Ash!Kessler, Anna!Harbour Press", "A rather longer title of a book!Mo!Quay",
                                "Middling title here!Someone Else!Harbour Press and Sons"})
            insert(control, row);
    }
};

TEST_F(FitTest, DoubleClickOnASeparatorFitsTheColumnLeftOfItAndTellsOnce) {
    control = makeWith(TABULAF_FIT, STYLE_VISIBLE, info(3, "Title!Author!Publisher", nullptr), 600);
    fill();
    std::vector<std::int32_t> before = widths(control, 3);
    Point sep = separatorPoint(control, 1);
    automation::doubleClick(1, sep.x, sep.y);
    std::vector<std::int32_t> after = widths(control, 3);
    EXPECT_EQ(after[1], widestField(2));
    // The others follow the proportional method: they keep their ratio and
    // all three fill the space.
    EXPECT_EQ(after[0] + after[1] + after[2], space());
    EXPECT_NEAR(static_cast<double>(after[0]) / after[2], static_cast<double>(before[0]) / before[2], 0.05);
    EXPECT_RECORDED((std::vector<Notification>{{500, TABULAN_COLUMNSRESIZED, 2}}), resized());
}

TEST_F(FitTest, WithoutTheFeatureADoubleClickOnASeparatorChangesNothing) {
    control = make(STYLE_VISIBLE, info(3, "Title!Author!Publisher", nullptr), 600);
    fill();
    std::vector<std::int32_t> before = widths(control, 3);
    Point sep = separatorPoint(control, 0);
    automation::doubleClick(1, sep.x, sep.y);
    EXPECT_EQ(widths(control, 3), before);
    // The first click is a separator move of no distance, told as always.
    EXPECT_EQ(resized().size(), 1u);
}

TEST_F(FitTest, SpaceWhileResizingByKeyboardFitsTheColumn) {
    static const std::int32_t start[] = {150, 150, 150};
    control = makeWith(TABULAF_FIT, STYLE_VISIBLE | TABULAS_SIZELASTCOLUMN, info(3, "Title!Author!Publisher", start),
                       600);
    fill();
    setFocus(column(control, 1));
    steps.push_back([] { automation::key(KEY_RIGHT); });
    steps.push_back([] { automation::key(KEY_SPACE); });
    automation::key(KEY_RIGHT, CHAR_CTRL);
    std::vector<std::int32_t> after = widths(control, 3);
    EXPECT_EQ(after[0], widestField(1));
    EXPECT_EQ(after[1], 150);  // under the last-column method only the last one gives way
    EXPECT_RECORDED((std::vector<Notification>{{500, TABULAN_COLUMNSRESIZED, 1}}), resized());
}

TEST_F(FitTest, OwnerDrawnColumnsTakeTheWidthTheOwnerMeasures) {
    static const std::int32_t start[] = {100, 100};
    control = make(STYLE_VISIBLE | LISTSTYLE_OWNERDRAW | TABULAS_SIZELASTCOLUMN, info(2, "A!B", start), 600);
    for (int i = 0; i < 5; ++i) insert(control, "x!y");
    const std::uint16_t owned[] = {40, 180, 90, 0, 120};  // 0: the list box measures the text
    onMeasure = [&](MParam param1, MParam param2) {
        std::uint16_t row = loUShort(param2);
        measureAnswer = makeParam(std::uint16_t{20}, hiUShort(param1) == 1 ? owned[row] : std::uint16_t{30});
    };
    EXPECT_EQ(sendMessage(control, TABULA_FITCOLUMNS, 1, 0), 1u);
    EXPECT_EQ(widths(control, 2)[0], 180);
    // A row changed by the owner is measured again.
    onMeasure = [&](MParam param1, MParam param2) {
        std::uint16_t row = loUShort(param2);
        measureAnswer = makeParam(std::uint16_t{20}, hiUShort(param1) == 1 && row == 2 ? std::uint16_t{260}
                                                                                        : std::uint16_t{50});
    };
    sendMessage(control, LIST_SETITEMTEXT, 2, paramFromPtr("z!w"));
    EXPECT_EQ(sendMessage(control, TABULA_FITCOLUMNS, 1, 0), 1u);
    EXPECT_EQ(widths(control, 2)[0], 260);
}

// The widest text is kept as rows go in, change and go out: each fit
// answers the widest of the rows there are then.
TEST_F(FitTest, TheWidestTextFollowsInsertionsChangesAndDeletions) {
    static const std::int32_t start[] = {100, 100};
    control = make(STYLE_VISIBLE | TABULAS_SIZELASTCOLUMN, info(2, "A!B", start), 800);
    // Every text is wider than the title, which a fit never cuts.
    for (const char* row : {"mid width text!x", "short text!x", "mid width text!x"}) insert(control, row);
    auto fitted = [&] {
        sendMessage(control, TABULA_FITCOLUMNS, 1, 0);
        return widths(control, 2)[0];
    };
    EXPECT_EQ(fitted(), widestField(1));
    insert(control, "a much, much wider text than the others!x", 0, 1);
    EXPECT_EQ(fitted(), widestField(1));
    sendMessage(control, LIST_DELETEITEM, 1, 0);
    EXPECT_EQ(fitted(), widestField(1));
    // Two rows were the widest: one going keeps the width.
    sendMessage(control, LIST_DELETEITEM, 0, 0);
    EXPECT_EQ(fitted(), widestField(1));
    sendMessage(control, LIST_SETITEMTEXT, 1, paramFromPtr("short text, longer!x"));
    EXPECT_EQ(fitted(), widestField(1));
    sendMessage(control, LIST_DELETEALL, 0, 0);
    insert(control, "after emptying!x");
    EXPECT_EQ(fitted(), widestField(1));
}

TEST_F(FitTest, ATitleWiderThanTheRowsIsNotCut) {
    static const std::int32_t start[] = {30, 100};
    control = make(STYLE_VISIBLE | TABULAS_SIZELASTCOLUMN, info(2, "A long title over short rows!B", start), 800);
    insert(control, "ab!c");
    sendMessage(control, TABULA_FITCOLUMNS, 1, 0);
    Window frame = windowFromId(control, 0x7FFF);
    EXPECT_GT(widths(control, 2)[0], textWidth(frame, "A long title over short rows"));
}

TEST_F(FitTest, FittingAllColumnsGivesEachItsWidthUnderTheLastColumnMethod) {
    static const std::int32_t start[] = {50, 50, 50};
    control = make(STYLE_VISIBLE | TABULAS_SIZELASTCOLUMN, info(3, "T!A!P", start), 900);
    fill();
    EXPECT_EQ(sendMessage(control, TABULA_FITCOLUMNS, 0, 0), 1u);
    std::vector<std::int32_t> after = widths(control, 3);
    EXPECT_EQ(after[0], widestField(1));
    EXPECT_EQ(after[1], widestField(2));
    EXPECT_EQ(after[0] + after[1] + after[2], space());
    // No such column: nothing happens.
    EXPECT_EQ(sendMessage(control, TABULA_FITCOLUMNS, 4, 0), 0u);
    EXPECT_EQ(sendMessage(control, TABULA_FITCOLUMNS, 0x10001, 0), 0u);
    EXPECT_EQ(widths(control, 3), after);
    // A message fits without telling the owner.
    EXPECT_TRUE(resized().empty());
}

TEST_F(FitTest, AnOwnerThatDestroysTheControlWhenToldEndsTheFit) {
    control = makeWith(TABULAF_FIT, STYLE_VISIBLE, info(3, "Title!Author!Publisher", nullptr), 600);
    fill();
    onControl = [&](std::uint16_t code, MParam) -> MResult {
        if (code == TABULAN_COLUMNSRESIZED) destroyWindow(control);
        return 0;
    };
    Point sep = separatorPoint(control, 0);
    automation::doubleClick(1, sep.x, sep.y);
    EXPECT_FALSE(isWindow(control));
}

}  // namespace
