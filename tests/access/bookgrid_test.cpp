// bookgrid's multi-column control read as one table: 3 column headers
// with the titles, 9 rows saying "row 3 of 9", cells named by their fields
// and headed by their titles; the selection and the focused cell; the
// events of clicks and keys in the order a screen reader needs them.
#include "access_fixture.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include <tabula.h>

namespace vireo::test {
namespace {

using automation::AccessTreeNode;
using automation::accessStateNames;

TEST_F(BookgridTest, TheControlIsOneTableOfThreeColumnsAndNineRows) {
    const AccessTreeNode tree = automation::accessTree();
    const AccessTreeNode* table = findNode(tree, ROLE_TABLE);
    ASSERT_NE(table, nullptr) << automation::accessTreeText(tree);
    EXPECT_EQ(findNode(tree, ROLE_LIST), nullptr) << "a column read as a list:\n" << automation::accessTreeText(tree);
    EXPECT_EQ(table->window, control);
    EXPECT_EQ(table->node.columns, 3);
    EXPECT_EQ(table->node.items, kBookRowCount);
    ASSERT_EQ(table->children.size(), 1u + kBookRowCount) << "the header row and the rows, nothing else";

    const AccessTreeNode& header = table->children[0];
    EXPECT_EQ(header.node.role, ROLE_ROW);
    EXPECT_EQ(header.node.item, ACCESS_HEADER);
    const char* titles[] = {"Title", "Author", "Publisher"};
    ASSERT_EQ(header.children.size(), 3u);
    for (int c = 0; c < 3; ++c) {
        const AccessNode& h = header.children[static_cast<std::size_t>(c)].node;
        EXPECT_EQ(h.role, ROLE_COLUMNHEADER);
        EXPECT_EQ(h.name, titles[c]);
        EXPECT_EQ(h.sort, ACCSORT_NONE);
        EXPECT_EQ(h.position, c + 1);
        EXPECT_EQ(h.setSize, 3);
    }
    for (int r = 0; r < kBookRowCount; ++r) {
        SCOPED_TRACE(kBookRows[r]);
        const AccessTreeNode& row = table->children[static_cast<std::size_t>(r) + 1];
        EXPECT_EQ(row.node.role, ROLE_ROW);
        EXPECT_EQ(row.node.position, r + 1) << "row " << r + 1 << " of 9";
        EXPECT_EQ(row.node.setSize, kBookRowCount);
        const std::vector<std::string> f = fields(r);
        std::string name;
        for (const std::string& part : f)
            if (!part.empty()) name += (name.empty() ? "" : " ") + part;
        EXPECT_EQ(row.node.name, name);
        ASSERT_EQ(row.children.size(), 3u);
        for (int c = 0; c < 3; ++c) {
            const AccessNode& cell = row.children[static_cast<std::size_t>(c)].node;
            EXPECT_EQ(cell.role, ROLE_CELL);
            EXPECT_EQ(cell.name, f[static_cast<std::size_t>(c)]);
            EXPECT_EQ(cell.header, titles[c]);
            EXPECT_EQ(cell.position, c + 1);
            EXPECT_EQ(cell.setSize, 3);
        }
    }
}

TEST_F(BookgridTest, TheSelectedRowAndTheFocusedCellShowInTheTable) {
    const Point at = rowPoint(column(2), 3);
    automation::click(1, at.x, at.y);
    const AccessNode table = [&] {
        AccessNode n;
        queryAccessNode(control, ACCESS_SELF, ACCESS_SELF, &n);
        return n;
    }();
    EXPECT_EQ(accessStateNames(table.states), "focused focusable");
    EXPECT_EQ(table.focusItem, 3);
    EXPECT_EQ(table.focusCell, 1);
    for (int r = 0; r < kBookRowCount; ++r) {
        AccessNode row, cell;
        ASSERT_TRUE(queryAccessNode(control, r, ACCESS_SELF, &row));
        EXPECT_EQ((row.states & ACCSTATE_SELECTED) != 0, r == 3) << r;
        for (int c = 0; c < 3; ++c) {
            ASSERT_TRUE(queryAccessNode(control, r, c, &cell));
            EXPECT_EQ((cell.states & ACCSTATE_FOCUSED) != 0, r == 3 && c == 1) << r << "," << c;
        }
    }
    // Elements the table does not have.
    AccessNode none;
    EXPECT_FALSE(queryAccessNode(control, kBookRowCount, ACCESS_SELF, &none));
    EXPECT_FALSE(queryAccessNode(control, 2, 3, &none));
    EXPECT_FALSE(queryAccessNode(control, ACCESS_HEADER, 3, &none));
    // The columns are the table's: they stand for it, and the dump gives the
    // table's node and none of theirs.
    EXPECT_EQ(queryAccessWindow(column(2)), control);
    const std::string dump = automation::dumpWindowTree();
    EXPECT_NE(dump.find(R"("access":{"role":"table")"), std::string::npos);
    EXPECT_EQ(dump.find(R"("access":{"role":"list")"), std::string::npos);
    EXPECT_NE(dump.find(R"({"role":"cell","name":"Ida Marsh, Leo Park, Kai Stone, Eva Holm","header":"Author","states":["focused","selected","selectable"],"position":2,"setSize":3})"),
              std::string::npos);
}

TEST_F(BookgridTest, ClicksAndKeysAnnounceTheCellWithTheFocusThenTheSelection) {
    AccessEventRecorder heard([this](Window w) { return nameOf(w); });
    const Point at = rowPoint(column(2), 3);
    automation::click(1, at.x, at.y);
    automation::key(KEY_DOWN);
    automation::key(KEY_LEFT, CHAR_ALT);
    automation::key(KEY_DOWN, CHAR_ALT);  // nothing for the table
    std::vector<std::string> got;
    for (const std::string& line : heard.lines())
        if (line.rfind("ACC_FOCUS", 0) == 0 || line.rfind("ACC_SELECTION", 0) == 0) got.push_back(line);
    const std::vector<std::string> expected = {
        "ACC_FOCUS table 0 1",         // the focus comes to column 2, on its cursor row
        "ACC_FOCUS table 3 1",         // the click moves it to row 3
        "ACC_SELECTION table -1 -1",   // which is selected in every column
        "ACC_FOCUS table 4 1",         // Down
        "ACC_SELECTION table -1 -1",
        "ACC_FOCUS table 4 0",         // Alt+Left: the same row, column 1
    };
    EXPECT_RECORDED(expected, got);
    // The columns' own events stay inside the table.
    for (const Received& r : heard.events) EXPECT_NE(queryWindow(r.window, REL_PARENT), control) << describe(r);
}

TEST_F(BookgridTest, RowsChangedByTheOwnerAreAnnouncedOnceForTheTable) {
    AccessEventRecorder heard([this](Window w) { return nameOf(w); });
    sendMessage(control, LIST_INSERTITEM, lowParam(LIST_END), paramFromPtr("A!B!C"));
    sendMessage(control, LIST_SETITEMTEXT, lowParam(0), paramFromPtr("D!E!F"));
    sendMessage(control, LIST_DELETEITEM, lowParam(1), 0);
    sendMessage(control, LIST_DELETEALL, 0, 0);
    const std::vector<std::string> expected = {"ACC_ROWSINSERTED table 9 1", "ACC_NAMECHANGE table 0 -1",
                                               "ACC_ROWSDELETED table 1 1", "ACC_ROWSDELETED table 0 9"};
    EXPECT_RECORDED(expected, heard.lines());
}

// The title strip's changes as the table shows them: hidden columns are no
// headers or cells of it, the headers and cells follow the display order,
// and the header of the most significant sort key says its direction.
struct ShapeCase {
    const char* what;
    std::vector<std::uint16_t> hide;              // columns hidden (as created, from 1)
    std::vector<std::pair<int, int>> moves;       // column to place (from 1), in order
    std::vector<TabulaSortKey> keys;              // the sort, most significant first
    std::vector<int> shown;                       // the columns the table has, left to right
    std::vector<std::uint16_t> sorts;             // each header's ACCSORT_
};

class TableShape : public BookgridTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(TableShape, HeadersAndCellsAreTheColumnsShownInTheirOrder) {
    const ShapeCase& c = GetParam();
    AccessEventRecorder heard([this](Window w) { return nameOf(w); });
    // Every change is told as the table's, so a mirror reads the table again.
    auto toldSince = [&](std::size_t from) {
        const std::vector<std::string> lines = heard.lines(ACCEVENT_STRUCTURE);
        return std::count(lines.begin() + static_cast<std::ptrdiff_t>(std::min(from, lines.size())), lines.end(),
                          std::string("ACC_STRUCTURE table -1 -1")) > 0;
    };
    auto step = [&](const char* what, auto change) {
        const std::size_t before = heard.lines(ACCEVENT_STRUCTURE).size();
        change();
        EXPECT_TRUE(toldSince(before)) << what;
    };
    for (std::uint16_t column : c.hide)
        step("hidden", [&] { ASSERT_EQ(sendMessage(control, TABULA_SHOWCOLUMN, column, 0), 1); });
    for (auto [column, place] : c.moves)
        step("moved", [&] { ASSERT_EQ(sendMessage(control, TABULA_MOVECOLUMN, column, place), 1); });
    if (!c.keys.empty()) {
        step("sorted", [&] {
            ASSERT_EQ(sendMessage(control, TABULA_SORT, paramFromPtr(c.keys.data()), c.keys.size()),
                      TABULA_SORT_DONE);
        });
    }
    automation::processUntilIdle();

    const AccessTreeNode tree = automation::accessTree();
    const AccessTreeNode* table = findNode(tree, ROLE_TABLE);
    ASSERT_NE(table, nullptr);
    const auto n = static_cast<std::int32_t>(c.shown.size());
    EXPECT_EQ(table->node.columns, n);
    ASSERT_EQ(table->children.size(), 1u + kBookRowCount);
    const char* titles[] = {"Title", "Author", "Publisher"};
    const AccessTreeNode& header = table->children[0];
    ASSERT_EQ(header.children.size(), c.shown.size()) << automation::accessTreeText(header);
    for (std::size_t k = 0; k < c.shown.size(); ++k) {
        const AccessNode& h = header.children[k].node;
        EXPECT_EQ(h.name, titles[c.shown[k] - 1]) << k;
        EXPECT_EQ(h.sort, c.sorts[k]) << h.name;
        EXPECT_EQ(h.position, static_cast<std::int32_t>(k) + 1);
        EXPECT_EQ(h.setSize, n);
    }
    for (int r = 0; r < kBookRowCount; ++r) {
        // The row as the control holds it now, fields in the created order.
        char text[256] = {};
        sendMessage(control, LIST_QUERYITEMTEXT, makeParam(static_cast<std::uint16_t>(r), sizeof text),
                    paramFromPtr(text));
        std::vector<std::string> f;
        for (std::size_t start = 0, end = 0; end != std::string::npos; start = end + 1) {
            end = std::string(text).find('!', start);
            f.push_back(std::string(text).substr(start, end == std::string::npos ? std::string::npos : end - start));
        }
        ASSERT_EQ(f.size(), 3u) << text;
        const AccessTreeNode& row = table->children[static_cast<std::size_t>(r) + 1];
        std::string name;
        ASSERT_EQ(row.children.size(), c.shown.size());
        for (std::size_t k = 0; k < c.shown.size(); ++k) {
            const AccessNode& cell = row.children[k].node;
            const std::string& field = f[static_cast<std::size_t>(c.shown[k] - 1)];
            EXPECT_EQ(cell.name, field) << "row " << r << " cell " << k;
            EXPECT_EQ(cell.header, titles[c.shown[k] - 1]);
            if (!field.empty()) name += (name.empty() ? "" : " ") + field;
        }
        EXPECT_EQ(row.node.name, name) << "a row reads as its cells on the screen";
    }
    // An element of a hidden column is none of the table's.
    AccessNode none;
    EXPECT_FALSE(queryAccessNode(control, ACCESS_HEADER, n, &none));
    EXPECT_FALSE(queryAccessNode(control, 0, n, &none));
}

const ShapeCase kShapes[] = {
    {"as made", {}, {}, {}, {1, 2, 3}, {ACCSORT_NONE, ACCSORT_NONE, ACCSORT_NONE}},
    {"a hidden column", {2}, {}, {}, {1, 3}, {ACCSORT_NONE, ACCSORT_NONE}},
    {"a moved column", {}, {{3, 1}}, {}, {3, 1, 2}, {ACCSORT_NONE, ACCSORT_NONE, ACCSORT_NONE}},
    {"a sorted column", {}, {}, {{2, 0}}, {1, 2, 3}, {ACCSORT_NONE, ACCSORT_ASCENDING, ACCSORT_NONE}},
    {"a column sorted descending", {}, {}, {{1, 1}}, {1, 2, 3}, {ACCSORT_DESCENDING, ACCSORT_NONE, ACCSORT_NONE}},
    // Only the most significant key says it sorts.
    {"two keys, hidden and moved", {2}, {{3, 1}}, {{1, 1}, {3, 0}}, {3, 1}, {ACCSORT_NONE, ACCSORT_DESCENDING}},
};

INSTANTIATE_TEST_SUITE_P(Shapes, TableShape, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<ShapeCase>& info) {
                             std::string name;
                             for (const char* p = info.param.what; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

TEST_F(BookgridTest, TheFocusedCellIsCountedAmongTheColumnsShown) {
    ASSERT_EQ(sendMessage(control, TABULA_SHOWCOLUMN, 1, 0), 1);
    ASSERT_EQ(sendMessage(control, TABULA_MOVECOLUMN, 3, 1), 1);
    const Point at = rowPoint(column(2), 3);
    automation::click(1, at.x, at.y);
    AccessNode table;
    ASSERT_TRUE(queryAccessNode(control, ACCESS_SELF, ACCESS_SELF, &table));
    EXPECT_EQ(table.columns, 2);
    EXPECT_EQ(table.focusItem, 3);
    EXPECT_EQ(table.focusCell, 1) << "Author, right of Publisher";
    AccessNode cell;
    ASSERT_TRUE(queryAccessNode(control, 3, 1, &cell));
    EXPECT_EQ(cell.header, "Author");
    EXPECT_NE(cell.states & ACCSTATE_FOCUSED, 0u);
}

}  // namespace
}  // namespace vireo::test
