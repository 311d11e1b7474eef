// bookgrid's multi-column control read as one table: 3 column headers
// with the titles, 9 rows saying "row 3 of 9", cells named by their fields
// and headed by their titles; the selection and the focused cell; the
// events of clicks and keys in the order a screen reader needs them.
#include "access_fixture.h"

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

}  // namespace
}  // namespace vireo::test
