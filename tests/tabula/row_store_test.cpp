// Rows changed through the control and straight on a column's list box read
// back through the control exactly as the columns show them, compared with a
// model of the columns after every step.
#include <algorithm>
#include <cstring>
#include <string_view>

#include "tabula_fixture.h"

using namespace vireo;
using tabulatest::TabulaTest;

namespace {

enum class Op {
    Insert,         // control: row `text` at `index` (an index, LIST_END or LIST_SORT*) by column `column`
    SetText,        // control: row `index` becomes `text`
    Delete,         // control: row `index`
    DeleteAll,      // control
    Sort,           // control: TABULA_SORT by column `column`, ascending
    Fill,           // control: `index` generated rows appended
    DeleteEvery,    // control: every `index`-th row deleted, from the last
    ColumnSet,      // column `column`: item `index` becomes `text`
    ColumnInsert,   // column `column`: `text` at `index` (an index, LIST_END or LIST_SORT*)
    ColumnDelete,   // column `column`: item `index`
    ColumnDeleteAll,// column `column`
    ReadAll,        // every row read through TabulaQueryRowView `index` times
    DirectInsert,   // column `column`: `text` at `index` by insertListItem, past the window procedure
    DirectOwn,      // column `column`: item `index` made to own its text by ownListItem
};

struct Step {
    Op op;
    int column = 0;
    int index = 0;
    const char* text = "";
};

struct Case {
    const char* name;
    std::vector<Step> steps;
};

// Case-insensitive order of the list box's sorted insertion (ASCII here).
int compareFolded(const std::string& a, const std::string& b) {
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        int x = std::tolower(static_cast<unsigned char>(a[i]));
        int y = std::tolower(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// The columns as lists of texts.
struct Model {
    std::vector<std::vector<std::string>> columns;

    explicit Model(int count) : columns(static_cast<std::size_t>(count)) {}

    std::vector<std::string> split(const std::string& row) const {
        std::vector<std::string> fields;
        std::size_t at = 0;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            std::size_t end = row.find('!', at);
            if (at > row.size()) {
                fields.emplace_back();
                continue;
            }
            fields.push_back(row.substr(at, end == std::string::npos ? std::string::npos : end - at));
            at = end == std::string::npos ? row.size() + 1 : end + 1;
        }
        return fields;
    }
    // Where a sorted insertion puts `text` into a column.
    static int sortedPlace(const std::vector<std::string>& items, const std::string& text, bool descending) {
        int place = 0;
        for (int i = 0; i < static_cast<int>(items.size()); ++i) {
            int c = compareFolded(text, items[static_cast<std::size_t>(i)]);
            if (descending ? c > 0 : c < 0) break;
            place = i + 1;
        }
        return place;
    }
    static int place(const std::vector<std::string>& items, const std::string& text, int where) {
        if (where == LIST_END) return static_cast<int>(items.size());
        if (where == LIST_SORTASCENDING || where == LIST_SORTDESCENDING)
            return sortedPlace(items, text, where == LIST_SORTDESCENDING);
        return where;
    }
    std::size_t rows() const {
        std::size_t n = columns[0].size();
        for (const auto& c : columns) n = std::min(n, c.size());
        return n;
    }
    std::size_t mostRows() const {
        std::size_t n = 0;
        for (const auto& c : columns) n = std::max(n, c.size());
        return n;
    }
    // Row `i` joined, or false when a column lacks it.
    bool row(std::size_t i, std::string* out) const {
        out->clear();
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (i >= columns[c].size()) return false;
            if (c) out->push_back('!');
            *out += columns[c][i];
        }
        return true;
    }
};

class RowStoreTest : public TabulaTest, public ::testing::WithParamInterface<bool> {
protected:
    Window control = WINDOW_NULL;
    std::vector<std::int32_t> lastOrder;  // the order TABULAN_SORTED told

    void SetUp() override {
        TabulaTest::SetUp();
        control = make3();
        ASSERT_TRUE(control);
        onControl = [this](std::uint16_t code, MParam param2) -> MResult {
            if (code == TABULAN_SORTED) {
                auto* info = ptrFromParam<const TabulaSortInfo>(param2);
                lastOrder.assign(info->order, info->order + info->rowCount);
            }
            return 0;
        };
        // With the parameter set, a program subclassed column 2 after the
        // control, passing everything on: the control then reaches it by
        // messages only.
        if (GetParam()) {
            before = subclassWindow(column(control, 2), passOn);
            ASSERT_TRUE(before);
        }
    }

    static WindowProc before;
    static MResult passOn(Window window, Message message, MParam param1, MParam param2) {
        return before(window, message, param1, param2);
    }

    void apply(const Step& step, Model& model) {
        const std::string text = step.text;
        Window list = step.column ? column(control, static_cast<std::uint16_t>(step.column)) : WINDOW_NULL;
        auto& items = step.column ? model.columns[static_cast<std::size_t>(step.column - 1)] : model.columns[0];
        switch (step.op) {
        case Op::Insert: {
            int sortColumn = step.column ? step.column : 1;
            std::vector<std::string> fields = model.split(text);
            int at = Model::place(model.columns[static_cast<std::size_t>(sortColumn - 1)],
                                  fields[static_cast<std::size_t>(sortColumn - 1)], step.index);
            MResult r = insert(control, step.text, static_cast<std::uint16_t>(step.column),
                               static_cast<std::int16_t>(step.index));
            ASSERT_EQ(loShort(r), at);
            // A column shorter than the index takes nothing, as a list box
            // refuses an index past its end.
            for (std::size_t c = 0; c < model.columns.size(); ++c)
                if (static_cast<std::size_t>(at) <= model.columns[c].size())
                    model.columns[c].insert(model.columns[c].begin() + at, fields[c]);
            break;
        }
        case Op::SetText: {
            ASSERT_TRUE(sendMessage(control, LIST_SETITEMTEXT, lowParam(step.index), paramFromPtr(step.text)));
            std::vector<std::string> fields = model.split(text);
            for (std::size_t c = 0; c < model.columns.size(); ++c)
                model.columns[c][static_cast<std::size_t>(step.index)] = fields[c];
            break;
        }
        case Op::Delete:
            sendMessage(control, LIST_DELETEITEM, lowParam(step.index), 0);
            for (auto& c : model.columns)
                if (static_cast<std::size_t>(step.index) < c.size()) c.erase(c.begin() + step.index);
            break;
        case Op::DeleteAll:
            sendMessage(control, LIST_DELETEALL, 0, 0);
            for (auto& c : model.columns) c.clear();
            break;
        case Op::Sort: {
            TabulaSortKey key{static_cast<std::uint16_t>(step.column), 0};
            lastOrder.clear();
            ASSERT_EQ(sendMessage(control, TABULA_SORT, paramFromPtr(&key), 1), TABULA_SORT_DONE);
            ASSERT_EQ(lastOrder.size(), model.rows());
            for (auto& c : model.columns) {
                std::vector<std::string> sorted;
                for (std::int32_t from : lastOrder) sorted.push_back(c[static_cast<std::size_t>(from)]);
                c = sorted;
            }
            break;
        }
        case Op::Fill:
            for (int i = 0; i < step.index; ++i) {
                std::string row = "Title " + std::to_string(i) + std::string(40, 't') + "!Author " +
                                  std::to_string(i % 7) + std::string(30, 'a') + "!Publisher " + std::to_string(i % 3);
                apply(Step{Op::Insert, 0, LIST_END, row.c_str()}, model);
            }
            break;
        case Op::DeleteEvery:
            for (int i = static_cast<int>(model.rows()) - 1; i >= 0; --i)
                if (i % step.index == 0) apply(Step{Op::Delete, 0, i}, model);
            break;
        case Op::ColumnSet:
            ASSERT_TRUE(sendMessage(list, LIST_SETITEMTEXT, lowParam(step.index), paramFromPtr(step.text)));
            items[static_cast<std::size_t>(step.index)] = text;
            break;
        case Op::ColumnInsert: {
            int at = Model::place(items, text, step.index);
            ASSERT_EQ(loShort(sendMessage(list, LIST_INSERTITEM, lowParam(step.index), paramFromPtr(step.text))), at);
            items.insert(items.begin() + at, text);
            break;
        }
        case Op::ColumnDelete:
            ASSERT_NE(loShort(sendMessage(list, LIST_DELETEITEM, lowParam(step.index), 0)), LIST_ERROR);
            items.erase(items.begin() + step.index);
            break;
        case Op::ColumnDeleteAll:
            sendMessage(list, LIST_DELETEALL, 0, 0);
            items.clear();
            break;
        case Op::DirectInsert: {
            int at = Model::place(items, text, step.index);
            ASSERT_EQ(loShort(insertListItem(list, static_cast<std::int16_t>(step.index), text)), at);
            items.insert(items.begin() + at, text);
            break;
        }
        case Op::DirectOwn:
            ownListItem(list, step.index);
            break;
        case Op::ReadAll:
            for (int round = 0; round < step.index; ++round) {
                for (std::size_t i = 0; i < model.rows(); ++i) {
                    std::string_view view;
                    EXPECT_TRUE(TabulaQueryRowView(control, static_cast<std::int16_t>(i), &view));
                }
            }
            break;
        }
    }

    // Every row read through the control as the model's columns show it;
    // a row some column lacks is a bad row.
    void expectRows(const Model& model, const std::string& where) {
        SCOPED_TRACE(where);
        for (std::size_t c = 0; c < model.columns.size(); ++c) {
            Window list = column(control, static_cast<std::uint16_t>(c + 1));
            ASSERT_EQ(loShort(sendMessage(list, LIST_QUERYITEMCOUNT, 0, 0)),
                      static_cast<std::int16_t>(model.columns[c].size()));
        }
        for (std::size_t i = 0; i <= model.mostRows(); ++i) {
            std::string expected;
            bool exists = model.row(i, &expected);
            auto index = static_cast<std::int16_t>(i);
            MResult answer = 0;
            std::string got = rowText(control, index, 1024, &answer);
            MResult length = sendMessage(control, LIST_QUERYITEMTEXTLENGTH, lowParam(index), 0);
            std::string_view view;
            bool viewed = TabulaQueryRowView(control, index, &view);
            if (!exists) {
                EXPECT_EQ(loShort(answer), LIST_ERROR) << "row " << i;
                EXPECT_EQ(loShort(length), LIST_ERROR) << "row " << i;
                EXPECT_FALSE(viewed) << "row " << i;
                continue;
            }
            EXPECT_EQ(got, expected) << "row " << i;
            EXPECT_EQ(answer, static_cast<MResult>(expected.size())) << "row " << i;
            EXPECT_EQ(length, static_cast<MResult>(expected.size())) << "row " << i;
            EXPECT_TRUE(viewed) << "row " << i;
            EXPECT_EQ(std::string(view), expected) << "row " << i;
            // Cut short by a small buffer, as a joined row is cut.
            if (expected.size() > 5) {
                EXPECT_EQ(rowText(control, index, 6), expected.substr(0, 5)) << "row " << i;
            }
        }
        // Read many at a time, from the second row on: the rows every
        // column holds, stopping at the first some column lacks.
        std::size_t readable = 0;
        for (std::string expected; model.row(readable, &expected);) ++readable;
        std::vector<std::string_view> views(model.mostRows() + 2);
        std::int32_t got = TabulaQueryRowViews(control, 1, static_cast<std::int32_t>(views.size()), views.data());
        EXPECT_EQ(got, readable > 1 ? static_cast<std::int32_t>(readable - 1) : 0);
        for (std::int32_t k = 0; k < got; ++k) {
            std::string expected;
            model.row(static_cast<std::size_t>(k) + 1, &expected);
            EXPECT_EQ(std::string(views[static_cast<std::size_t>(k)]), expected) << "row " << k + 1 << " of many";
        }
    }
};

WindowProc RowStoreTest::before = nullptr;

const std::vector<Case>& cases() {
    static const std::vector<Case> all = {
        {"appended and inserted through the control",
         {{Op::Insert, 0, LIST_END, "Dune!Herbert!Chilton"},
          {Op::Insert, 0, 0, "Emma!Austen!Murray"},
          {Op::Insert, 0, 1, "only a title"},
          {Op::Insert, 0, LIST_END, "a!b!c!d!e"},
          {Op::Insert, 0, LIST_END, "!!"},
          {Op::Insert, 0, LIST_END, ""}}},
        {"sorted insertion by column 2 and 3",
         {{Op::Insert, 2, LIST_SORTASCENDING, "x!beta!3"},
          {Op::Insert, 2, LIST_SORTASCENDING, "y!Alpha!2"},
          {Op::Insert, 2, LIST_SORTASCENDING, "z!gamma!1"},
          {Op::Insert, 3, LIST_SORTDESCENDING, "w!delta!0"}}},
        {"texts set, rows deleted and all deleted through the control",
         {{Op::Insert, 0, LIST_END, "a!b!c"},
          {Op::Insert, 0, LIST_END, "d!e!f"},
          {Op::Insert, 0, LIST_END, "g!h!i"},
          {Op::SetText, 0, 1, "longer text!than!before it was"},
          {Op::SetText, 0, 0, "few"},
          {Op::Delete, 0, 1},
          {Op::Delete, 0, 5},
          {Op::DeleteAll},
          {Op::Insert, 0, LIST_END, "again!after!emptied"}}},
        {"a text set straight on a column",
         {{Op::Insert, 0, LIST_END, "a!b!c"},
          {Op::Insert, 0, LIST_END, "d!e!f"},
          {Op::ColumnSet, 2, 1, "changed"},
          {Op::ColumnSet, 1, 0, ""},
          {Op::ColumnSet, 3, 1, "last"},
          {Op::SetText, 0, 1, "through!the!control"},
          {Op::ColumnSet, 2, 1, "again"}}},
        {"an item inserted straight into one column, then rows through the control",
         {{Op::Insert, 0, LIST_END, "a!b!c"},
          {Op::Insert, 0, LIST_END, "d!e!f"},
          {Op::Insert, 0, LIST_END, "g!h!i"},
          {Op::ColumnInsert, 3, 1, "stray"},
          {Op::Insert, 0, 0, "new!first!row"},
          {Op::Insert, 0, LIST_END, "new!last!row"},
          {Op::Delete, 0, 0},
          {Op::SetText, 0, 0, "set!while!out of step"},
          {Op::ColumnDelete, 3, 1},
          {Op::Insert, 0, 1, "after!in!step"}}},
        {"items deleted straight from columns",
         {{Op::Insert, 0, LIST_END, "a!b!c"},
          {Op::Insert, 0, LIST_END, "d!e!f"},
          {Op::Insert, 0, LIST_END, "g!h!i"},
          {Op::ColumnDelete, 1, 0},
          {Op::ColumnDelete, 2, 0},
          {Op::ColumnDelete, 3, 0},
          {Op::SetText, 0, 0, "whole!again!now"},
          {Op::ColumnDelete, 2, 1},
          {Op::Insert, 0, LIST_END, "x!y!z"}}},
        {"one column emptied straight, then filled straight",
         {{Op::Insert, 0, LIST_END, "a!b!c"},
          {Op::Insert, 0, LIST_END, "d!e!f"},
          {Op::ColumnDeleteAll, 2},
          {Op::ColumnInsert, 2, LIST_END, "B"},
          {Op::ColumnInsert, 2, LIST_END, "E"},
          {Op::Delete, 0, 0},
          {Op::DeleteAll},
          {Op::Insert, 0, LIST_END, "g!h!i"}}},
        {"sorted insertion straight into a column",
         {{Op::Insert, 0, LIST_END, "m!1!x"},
          {Op::Insert, 0, LIST_END, "t!2!y"},
          {Op::ColumnInsert, 1, LIST_SORTASCENDING, "p"},
          {Op::ColumnInsert, 2, LIST_SORTDESCENDING, "0"},
          {Op::ColumnInsert, 3, LIST_SORTASCENDING, "z"},
          {Op::Insert, 0, LIST_END, "u!3!w"}}},
        {"sorted by a title after a column was changed straight",
         {{Op::Insert, 0, LIST_END, "c!1!x"},
          {Op::Insert, 0, LIST_END, "a!2!y"},
          {Op::Insert, 0, LIST_END, "b!3!z"},
          {Op::ColumnSet, 2, 0, "one"},
          {Op::ColumnInsert, 3, 0, "extra"},
          {Op::ColumnDelete, 3, 3},
          {Op::Sort, 1},
          {Op::Delete, 0, 1},
          {Op::Sort, 3}}},
        {"many rows deleted: the store is compacted under its borrowers",
         {{Op::Fill, 0, 1500},
          {Op::ColumnInsert, 2, 700, "stray"},
          {Op::ColumnDelete, 2, 900},
          {Op::DeleteEvery, 0, 2},
          {Op::DeleteEvery, 0, 3},
          {Op::Fill, 0, 300},
          {Op::SetText, 0, 5, "set!after!compaction"}}},
        {"items inserted into the middle column past its window procedure",
         {{Op::Fill, 0, 30},
          {Op::ReadAll, 0, 1},
          {Op::DirectInsert, 2, 5, "stray"},
          {Op::DirectOwn, 3, 8},
          {Op::Insert, 0, 2, "after!the!stray!one"},
          {Op::DirectInsert, 2, LIST_END, "tail"},
          {Op::ReadAll, 0, 2},
          {Op::SetText, 0, 12, "set!while!out of step"},
          {Op::DeleteAll},
          {Op::Fill, 0, 5},
          {Op::DirectInsert, 1, 0, "head"}}},
        {"rows read joined many times are mended",
         {{Op::Fill, 0, 40},
          {Op::ColumnInsert, 1, 3, "stray"},
          {Op::ColumnDelete, 1, 3},
          {Op::ReadAll, 0, 3},
          {Op::Insert, 0, 2, "after!the!mending"},
          {Op::ColumnSet, 3, 10, "set"}}},
    };
    return all;
}

TEST_P(RowStoreTest, RowsReadAsTheColumnsShowThem) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        sendMessage(control, LIST_DELETEALL, 0, 0);
        Model model(3);
        int n = 0;
        for (const Step& step : c.steps) {
            apply(step, model);
            if (HasFatalFailure()) return;
            expectRows(model, "after step " + std::to_string(++n));
            if (HasFatalFailure()) return;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Columns, RowStoreTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("ColumnTwoSubclassed") : std::string("Plain");
                         });

// A row of more than 65,535 characters answers its length whole and reads
// back whole through the view, cut by the buffer through the message.
TEST_F(TabulaTest, LongStoredRowAnswersItsWholeLength) {
    Window control = make3();
    ASSERT_TRUE(control);
    std::string row = std::string(70000, 'a') + "!" + std::string(20, 'b') + "!c";
    ASSERT_EQ(loShort(insert(control, row.c_str())), 0);
    EXPECT_EQ(sendMessage(control, LIST_QUERYITEMTEXTLENGTH, 0, 0), static_cast<MResult>(row.size()));
    std::string_view view;
    ASSERT_TRUE(TabulaQueryRowView(control, 0, &view));
    EXPECT_EQ(view, row);
    EXPECT_EQ(rowText(control, 0, 100), row.substr(0, 99));
    EXPECT_FALSE(TabulaQueryRowView(control, 1, &view));
    EXPECT_TRUE(view.empty());
    EXPECT_FALSE(TabulaQueryRowView(owner, 0, &view));
    std::string_view views[2];
    EXPECT_EQ(TabulaQueryRowViews(control, 0, 2, views), 1);
    EXPECT_EQ(views[0], row);
    EXPECT_EQ(TabulaQueryRowViews(control, 1, 2, views), 0);
    EXPECT_EQ(TabulaQueryRowViews(control, 0, -1, views), 0);
    EXPECT_EQ(TabulaQueryRowViews(owner, 0, 2, views), 0);
}

// Rows on either side of the longest a column's item may borrow: the
// shorter is stored once and borrowed, the longer kept as copies in the
// columns; both read back whole, also after a row is deleted before them.
TEST_F(TabulaTest, RowsTooLongToBorrowAreKeptAsCopies) {
    Window control = make3();
    ASSERT_TRUE(control);
    auto rowOf = [](std::size_t length) {
        std::string row = "a!b!";
        row += std::string(length - row.size(), 'c');
        return row;
    };
    const std::string rows[] = {"x!y!z", rowOf(kMaxLoanSlice), rowOf(kMaxLoanSlice + 1)};
    for (const std::string& row : rows) insert(control, row.c_str());
    EXPECT_TRUE(queryListItemLoan(column(control, 3), 1, nullptr, nullptr));
    EXPECT_FALSE(queryListItemLoan(column(control, 3), 2, nullptr, nullptr));
    sendMessage(control, LIST_DELETEITEM, 0, 0);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const std::string& row = rows[i + 1];
        EXPECT_EQ(sendMessage(control, LIST_QUERYITEMTEXTLENGTH, static_cast<MParam>(i), 0),
                  static_cast<MResult>(row.size()));
        std::string_view view;
        ASSERT_TRUE(TabulaQueryRowView(control, static_cast<std::int16_t>(i), &view));
        EXPECT_EQ(view, row);
    }
}

// An owner asked for a new row's width in one column (an owner-drawn
// column keeping its widest item) sets a text on another column of that
// row itself, while the control is still putting the row in, after the
// program emptied every column itself (so the rows counted as out of step
// from the first). The row reads as the columns show it, through the
// message, the view and many views.
TEST_F(TabulaTest, AColumnChangedWhileARowGoesInReadsAsItShows) {
    TabulaInfo record = info(4, "a!b!c!d");
    std::strcpy(record.listFont, "8.Helv");
    Window control = make(STYLE_VISIBLE | LISTSTYLE_OWNERDRAW, record, 400, 200);
    ASSERT_TRUE(control);
    insert(control, "one!two!three!four");
    for (std::uint16_t k = 1; k <= 4; ++k) sendMessage(column(control, k), LIST_DELETEALL, 0, 0);
    // Asked for its widest item once, column 3 keeps it as rows come, and
    // asks the owner for each new item's width.
    sendMessage(column(control, 3), LIST_QUERYEXTENT, 0, 0);
    bool changed = false;
    onMeasure = [&](MParam, MParam) {
        // Once column 3 holds the new row, column 2 is changed underneath.
        if (changed || sendMessage(column(control, 3), LIST_QUERYITEMCOUNT, 0, 0) != 1) return;
        changed = sendMessage(column(control, 2), LIST_SETITEMTEXT, 0, paramFromPtr("direct")) != 0;
    };
    ASSERT_EQ(insert(control, "five!six!seven!eight"), 0u);
    ASSERT_TRUE(changed);
    onMeasure = nullptr;
    const std::string row = "five!direct!seven!eight";
    EXPECT_EQ(rowText(control, 0), row);
    EXPECT_EQ(sendMessage(control, LIST_QUERYITEMTEXTLENGTH, 0, 0), row.size());
    std::string_view view;
    ASSERT_TRUE(TabulaQueryRowView(control, 0, &view));
    EXPECT_EQ(view, row);
    std::string_view views[1];
    ASSERT_EQ(TabulaQueryRowViews(control, 0, 1, views), 1);
    EXPECT_EQ(views[0], row);
}

// The columns' items borrow their fields from the one stored row: each
// item's text lies inside the row's text, at its tag.
TEST_F(TabulaTest, ColumnsBorrowTheirFieldsFromTheStoredRow) {
    Window control = make3();
    ASSERT_TRUE(control);
    insert(control, "Dune!Herbert!Chilton");
    std::string_view row;
    ASSERT_TRUE(TabulaQueryRowView(control, 0, &row));
    const char* expected[] = {"Dune", "Herbert", "Chilton"};
    for (std::uint16_t c = 1; c <= 3; ++c) {
        std::string_view text;
        std::uint32_t tag = 0;
        ASSERT_TRUE(queryListItemLoan(column(control, c), 0, &text, &tag)) << c;
        EXPECT_EQ(text, expected[c - 1]);
        EXPECT_EQ(text.data(), row.data() + tag);
    }
    // A text set on a column is a copy of its own until the row is stored
    // again, which happens at once.
    sendMessage(column(control, 2), LIST_SETITEMTEXT, 0, paramFromPtr("Anderson"));
    ASSERT_TRUE(TabulaQueryRowView(control, 0, &row));
    EXPECT_EQ(row, "Dune!Anderson!Chilton");
    EXPECT_TRUE(queryListItemLoan(column(control, 2), 0, nullptr, nullptr));
}

}  // namespace
