// Figures of the multi-column control on the shared 32,000-row data:
// memory of the rows, insertion, sorted insertion, reading back, selection
// mirroring, scrolling with repaint, a page painted as the peer toolkits'
// benchmarks paint theirs, repainting the bookgrid dialog, and the title
// strip's features: sorting by one and two keys, fitting a column,
// applying a layout.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "bench_rows.h"
#include "book_rows.h"
#include "bookgrid.h"
#include "peak_rss.h"
#include "tabula.h"
#include "vireo.h"
#include "vireo_automation.h"

using namespace vireo;

namespace {

using benchrows::rows;

// The control's place and column widths.
struct Shape {
    std::int32_t parentCx, parentCy;    // the top-level window
    std::int32_t x, y, cx, cy;          // the control inside it
    const std::int32_t* widths;         // three column widths
};
const std::int32_t kNarrowWidths[] = {2, 1, 1};
constexpr Shape kDefaultShape{800, 600, 10, 10, 780, 580, kNarrowWidths};
// The peers' widget: 1000 by 700, columns 440, 340 and the rest.
const std::int32_t kPeerWidths[] = {440, 340, 220};
constexpr Shape kPeerShape{1000, 700, 0, 0, 1000, 700, kPeerWidths};

// A headless desktop with a visible top-level window holding one control.
struct Desk {
    AppHandle app;
    Window parent;
    Window control;

    // `quarters`: the display scale in quarters (4 is 1, 8 is 2).
    explicit Desk(std::uint32_t style = STYLE_VISIBLE, const Shape& shape = kDefaultShape, int quarters = 4) {
        automation::useHeadless(1024, 768);
        automation::useScale(quarters / 4.0);
        app = initialize(0);
        parent = createWindow(WINDOW_DESKTOP, CLASS_STATIC, "", STYLE_VISIBLE, 0, 0, shape.parentCx, shape.parentCy,
                              WINDOW_NULL, WINDOW_TOP, 1, nullptr, nullptr);
        TabulaInfo info = bookColumnsInfo(shape.widths);
        control = TabulaCreateWindow(parent, parent, style, shape.x, shape.y, shape.cx, shape.cy, WINDOW_TOP, 500,
                                     &info);
        automation::processUntilIdle();
    }
    ~Desk() { terminate(app); }

    void fill(std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            sendMessage(control, LIST_INSERTITEM, lowParam(LIST_END), paramFromPtr(rows()[i].c_str()));
        }
    }
    Window column(std::uint16_t number) const { return windowFromId(control, number); }

    // Whole rows column 1 shows.
    int shownRows() const {
        PresSpace ps = getPS(column(1));
        Point box[TXTBOX_COUNT];
        queryTextBox(ps, 1, " ", TXTBOX_COUNT, box);
        releasePS(ps);
        int height = box[TXTBOX_TOPLEFT].y - box[TXTBOX_BOTTOMLEFT].y;
        WindowPos pos;
        queryWindowPos(column(1), &pos);
        return height > 0 ? (pos.cy - 3) / height : 0;
    }
};

// Resident-set growth of 32,000 rows appended one by one to a fresh control
// (the peers' widget, shown), as the peers measure it: peak during the work
// less the resident set before. One run: later runs reuse freed memory.
void BM_PeakRssGrowth32000RowsThreeColumns(benchmark::State& state) {
    rows();  // the data is read before anything is measured
    for (auto _ : state) {
        Desk desk(STYLE_VISIBLE, kPeerShape);
        long before = benchrss::begin();
        desk.fill(rows().size());
        automation::processUntilIdle();
        long growth = benchrss::growthKiB(before);
        state.counters["peak_rss_growth_KiB"] = static_cast<double>(growth);
        state.counters["peak_rss_growth_MiB"] = static_cast<double>(growth) / 1024.0;
        if (growth < 0) state.SkipWithError("peak resident set not readable");
    }
}
BENCHMARK(BM_PeakRssGrowth32000RowsThreeColumns)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_InsertAtEnd(benchmark::State& state) {
    Desk desk;
    for (auto _ : state) {
        state.PauseTiming();
        sendMessage(desk.control, LIST_DELETEALL, 0, 0);
        automation::processUntilIdle();
        state.ResumeTiming();
        desk.fill(rows().size());
    }
    state.counters["rows"] = static_cast<double>(rows().size());
}
BENCHMARK(BM_InsertAtEnd)->Unit(benchmark::kMillisecond);

// For comparison: the same fields inserted straight into three visible
// list boxes, without the control.
void BM_InsertAtEndThreePlainListBoxes(benchmark::State& state) {
    automation::useHeadless(1024, 768);
    AppHandle app = initialize(0);
    Window parent = createWindow(WINDOW_DESKTOP, CLASS_STATIC, "", STYLE_VISIBLE, 0, 0, 800, 600, WINDOW_NULL,
                                 WINDOW_TOP, 1, nullptr, nullptr);
    Window lists[3];
    for (int k = 0; k < 3; ++k) {
        lists[k] = createWindow(parent, CLASS_LISTBOX, "", STYLE_VISIBLE, 10 + 250 * k, 10,
                                240, 560, parent, WINDOW_TOP, static_cast<std::uint16_t>(k + 1), nullptr, nullptr);
    }
    std::vector<std::string> fields[3];
    for (const std::string& row : rows()) {
        std::size_t a = row.find('!'), b = row.find('!', a + 1);
        fields[0].push_back(row.substr(0, a));
        fields[1].push_back(row.substr(a + 1, b - a - 1));
        fields[2].push_back(row.substr(b + 1));
    }
    for (auto _ : state) {
        state.PauseTiming();
        for (Window list : lists) sendMessage(list, LIST_DELETEALL, 0, 0);
        automation::processUntilIdle();
        state.ResumeTiming();
        for (std::size_t i = 0; i < rows().size(); ++i) {
            for (int k = 0; k < 3; ++k) {
                sendMessage(lists[k], LIST_INSERTITEM, lowParam(LIST_END), paramFromPtr(fields[k][i].c_str()));
            }
        }
    }
    terminate(app);
}
BENCHMARK(BM_InsertAtEndThreePlainListBoxes)->Unit(benchmark::kMillisecond);

void BM_InsertSortedByColumn2(benchmark::State& state) {
    Desk desk;
    for (auto _ : state) {
        state.PauseTiming();
        sendMessage(desk.control, LIST_DELETEALL, 0, 0);
        automation::processUntilIdle();
        state.ResumeTiming();
        for (const std::string& row : rows()) {
            sendMessage(desk.control, LIST_INSERTITEM,
                        makeParam(static_cast<std::uint16_t>(LIST_SORTASCENDING), std::uint16_t{2}),
                        paramFromPtr(row.c_str()));
        }
    }
}
BENCHMARK(BM_InsertSortedByColumn2)->Unit(benchmark::kMillisecond);

void BM_QueryEveryRowText(benchmark::State& state) {
    Desk desk;
    desk.fill(rows().size());
    char buffer[256];
    std::size_t total = 0;
    for (auto _ : state) {
        for (std::int32_t i = 0; i < static_cast<std::int32_t>(rows().size()); ++i) {
            total += loUShort(sendMessage(desk.control, LIST_QUERYITEMTEXT,
                                          makeParam(static_cast<std::uint16_t>(i), std::uint16_t{sizeof buffer}),
                                          paramFromPtr(buffer)));
        }
    }
    benchmark::DoNotOptimize(total);
}
BENCHMARK(BM_QueryEveryRowText)->Unit(benchmark::kMillisecond);

// Copies a row into a 256-byte buffer as LIST_QUERYITEMTEXT would: cut to
// fit, terminated. Answers the bytes copied.
std::size_t copyAsTheMessageWould(char (&buffer)[256], std::string_view row) {
    std::size_t n = std::min(row.size(), sizeof buffer - 1);
    std::memcpy(buffer, row.data(), n);
    buffer[n] = '\0';
    benchmark::DoNotOptimize(buffer);
    return n;
}

// The fastest public way to read the rows: TabulaQueryRowView answers a
// view into the control's store of its rows, copied here into one buffer
// as the message would copy it.
void BM_QueryEveryRowView(benchmark::State& state) {
    Desk desk;
    desk.fill(rows().size());
    char buffer[256];
    std::size_t total = 0;
    for (auto _ : state) {
        for (std::int32_t i = 0; i < static_cast<std::int32_t>(rows().size()); ++i) {
            std::string_view row;
            TabulaQueryRowView(desk.control, static_cast<std::int16_t>(i), &row);
            total += copyAsTheMessageWould(buffer, row);
        }
    }
    benchmark::DoNotOptimize(total);
}
BENCHMARK(BM_QueryEveryRowView)->Unit(benchmark::kMillisecond);

// The fastest public way to read many rows: TabulaQueryRowViews answers
// views of 256 rows a call, each copied here into one buffer as the message
// would copy it.
void BM_QueryEveryRowViews(benchmark::State& state) {
    Desk desk;
    desk.fill(rows().size());
    char buffer[256];
    std::string_view views[256];
    std::size_t total = 0;
    const auto count = static_cast<std::int32_t>(rows().size());
    for (auto _ : state) {
        for (std::int32_t i = 0; i < count;) {
            std::int32_t got = TabulaQueryRowViews(desk.control, i, 256, views);
            if (got <= 0) break;
            for (std::int32_t k = 0; k < got; ++k) total += copyAsTheMessageWould(buffer, views[k]);
            i += got;
        }
    }
    benchmark::DoNotOptimize(total);
    if (total == 0) state.SkipWithError("no rows read");
}
BENCHMARK(BM_QueryEveryRowViews)->Unit(benchmark::kMillisecond);

// For comparison: the same rows read back from three plain arrays, one per
// column, each field packed in one text block per column as a list box
// keeps it, joined into one buffer row by row with nothing between the
// caller and the data: no window system, no message, no index lookup. What
// keeping the fields of a row apart, one store per column, costs at least.
void BM_JoinThreeFieldArrays(benchmark::State& state) {
    struct Field {
        std::size_t offset;  // start in the column's text block
        std::size_t length;  // length in bytes
    };
    std::string blocks[3];
    std::vector<Field> fields[3];
    for (const std::string& row : rows()) {
        std::size_t start = 0;
        for (int k = 0; k < 3; ++k) {
            std::size_t end = k < 2 ? row.find('!', start) : row.size();
            if (end == std::string::npos) end = row.size();
            fields[k].push_back({blocks[k].size(), end - start});
            blocks[k].append(row, start, end - start);
            start = end < row.size() ? end + 1 : end;
        }
    }
    char buffer[256];
    std::size_t total = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < rows().size(); ++i) {
            char* position = buffer;
            for (int k = 0; k < 3; ++k) {
                const Field& f = fields[k][i];
                std::memcpy(position, blocks[k].data() + f.offset, f.length);
                position += f.length;
                *position++ = '!';
            }
            position[-1] = '\0';
            total += static_cast<std::size_t>(position - buffer);
        }
        benchmark::DoNotOptimize(buffer);
    }
    benchmark::DoNotOptimize(total);
}
BENCHMARK(BM_JoinThreeFieldArrays)->Unit(benchmark::kMillisecond);

// Shift+End in column 1 of an extended-selection control selects every row
// from the first; the control mirrors it to the other columns.
void BM_ShiftEndSelectAllMirrored(benchmark::State& state) {
    Desk desk(STYLE_VISIBLE | LISTSTYLE_EXTENDEDSEL);
    desk.fill(rows().size());
    for (auto _ : state) {
        state.PauseTiming();
        sendMessage(desk.control, LIST_SELECTITEM, lowParam(LIST_NONE), 0);
        sendMessage(desk.control, LIST_SETTOPINDEX, 0, 0);
        setFocus(desk.column(1));
        automation::key(KEY_HOME);
        automation::processUntilIdle();
        state.ResumeTiming();
        automation::key(KEY_END, CHAR_SHIFT);
    }
    std::int16_t last = static_cast<std::int16_t>(rows().size() - 1);
    bool mirrored = true;
    for (std::uint16_t k = 1; k <= 3; ++k) {
        mirrored = mirrored && loShort(sendMessage(desk.column(k), LIST_QUERYSELECTION, lowParam(last - 1), 0)) == last;
    }
    if (!mirrored) state.SkipWithError("selection not mirrored");
}
BENCHMARK(BM_ShiftEndSelectAllMirrored)->Unit(benchmark::kMillisecond);

// LIST_SELECTITEM for every row, one by one, sent to a multiple-selection
// control.
void BM_SelectRowsOneByOne(benchmark::State& state) {
    Desk desk(STYLE_VISIBLE | LISTSTYLE_MULTIPLESEL);
    std::int32_t count = static_cast<std::int32_t>(state.range(0));
    desk.fill(static_cast<std::size_t>(count));
    for (auto _ : state) {
        state.PauseTiming();
        sendMessage(desk.control, LIST_SELECTITEM, lowParam(LIST_NONE), 0);
        automation::processUntilIdle();
        state.ResumeTiming();
        for (std::int32_t i = 0; i < count; ++i) sendMessage(desk.control, LIST_SELECTITEM, lowParam(i), 1);
    }
    state.SetComplexityN(count);
}
// Every column takes the selection itself, so the cost grows linearly with
// the rows (the complexity line shows it).
BENCHMARK(BM_SelectRowsOneByOne)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(8000)
    ->Arg(32000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// The user scrolls column 1 by one row; the control aligns the others and
// everything is repainted.
void BM_ScrollOneRowWithRepaint(benchmark::State& state) {
    Desk desk;
    desk.fill(rows().size());
    std::int16_t top = 0;
    for (auto _ : state) {
        top = static_cast<std::int16_t>(top < 30000 ? top + 1 : 0);
        sendMessage(desk.column(1), LIST_SETTOPINDEX, lowParam(top), 0);
        automation::processUntilIdle();
    }
    for (std::uint16_t k = 1; k <= 3; ++k) {
        if (loShort(sendMessage(desk.column(k), LIST_QUERYTOPINDEX, 0, 0)) != top) {
            state.SkipWithError("columns not aligned");
        }
    }
}
BENCHMARK(BM_ScrollOneRowWithRepaint)->Unit(benchmark::kMicrosecond);

// The peers' paint: the filled 1000-pixel-wide control, 40 rows high,
// scrolled so row 16,000 is on top; each iteration invalidates the control
// with its children and paints it all now, onto the screen, at the display
// scale given in quarters.
void paintPageOf40Rows(benchmark::State& state, int quarters) {
    Desk desk(STYLE_VISIBLE, kPeerShape, quarters);
    // Trim the control to exactly 40 whole rows per column.
    WindowPos list;
    queryWindowPos(desk.column(1), &list);
    int perRow = desk.shownRows() > 0 ? (list.cy - 3) / desk.shownRows() : 0;
    if (perRow > 0) {
        setWindowPos(desk.control, WINDOW_NULL, 0, 0, kPeerShape.cx, kPeerShape.cy - (list.cy - 3 - 40 * perRow),
                     POS_SIZE);
    }
    desk.fill(rows().size());
    sendMessage(desk.control, LIST_SETTOPINDEX, lowParam(16000), 0);
    automation::processUntilIdle();
    for (auto _ : state) {
        invalidateRect(desk.control, nullptr, true);
        updateWindow(desk.control);
    }
    state.counters["visible_rows"] = desk.shownRows();
    for (std::uint16_t k = 1; k <= 3; ++k) {
        if (loShort(sendMessage(desk.column(k), LIST_QUERYTOPINDEX, 0, 0)) != 16000) {
            state.SkipWithError("columns not at row 16,000");
        }
    }
}
void BM_PaintPageOf40RowsThreeColumns(benchmark::State& state) { paintPageOf40Rows(state, 4); }
BENCHMARK(BM_PaintPageOf40RowsThreeColumns)->Unit(benchmark::kMicrosecond);

// The same page at each display scale, the argument in quarters (4 is 1,
// 8 is 2): the same rows in the same units, on up to four times the pixels.
void BM_PaintPageOf40RowsThreeColumnsAtScale(benchmark::State& state) {
    paintPageOf40Rows(state, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_PaintPageOf40RowsThreeColumnsAtScale)->DenseRange(4, 8)->Unit(benchmark::kMicrosecond);

// The whole bookgrid dialog painted again.
void BM_RepaintBookgridDialog(benchmark::State& state) {
    automation::useHeadless(1024, 768);
    AppHandle app = initialize(0);
    useGridProgram(&bookgrid());
    Window dialog = loadDialog(WINDOW_DESKTOP, WINDOW_DESKTOP, ID_MAINDLG_Proc, Module{}, ID_MAINDLG, nullptr);
    automation::processUntilIdle();
    for (auto _ : state) {
        invalidateRect(dialog, nullptr, true);
        automation::processUntilIdle();
    }
    terminate(app);
}
BENCHMARK(BM_RepaintBookgridDialog)->Unit(benchmark::kMicrosecond);

// The accessibility tree of the filled 32,000-row control (the peers'
// widget) as a screen reader's bridge reads it after every change: the
// table, its header row and the rows on the screen with their cells, row
// 16,000 on top (counter `nodes`).
void BM_AccessTreeOfShownRows(benchmark::State& state) {
    Desk desk(STYLE_VISIBLE, kPeerShape);
    desk.fill(rows().size());
    sendMessage(desk.control, LIST_SETTOPINDEX, lowParam(16000), 0);
    automation::processUntilIdle();
    std::size_t nodes = 0;
    for (auto _ : state) {
        const automation::AccessTreeNode tree = automation::accessTree(WINDOW_DESKTOP, true);
        std::vector<const automation::AccessTreeNode*> open{&tree};
        nodes = 0;
        while (!open.empty()) {
            const automation::AccessTreeNode* n = open.back();
            open.pop_back();
            ++nodes;
            for (const auto& c : n->children) open.push_back(&c);
        }
        benchmark::DoNotOptimize(nodes);
    }
    state.counters["nodes"] = static_cast<double>(nodes);
}
BENCHMARK(BM_AccessTreeOfShownRows)->Unit(benchmark::kMicrosecond);
// Sorting the 32,000 rows of the peers' widget by its titles, as the user
// clicks a title: each iteration starts from the rows in the order they
// were appended (TABULA_SORT with no keys, not timed) and times the sort and
// everything up to the repainted screen, as the peers' "settle" does.
void sortRowsBench(benchmark::State& state, std::vector<TabulaSortKey> keys) {
    Desk desk(STYLE_VISIBLE, kPeerShape);
    desk.fill(rows().size());
    automation::processUntilIdle();
    MResult answer = TABULA_SORT_DONE;
    for (auto _ : state) {
        state.PauseTiming();
        answer = std::min(answer, sendMessage(desk.control, TABULA_SORT, 0, 0));
        automation::processUntilIdle();
        state.ResumeTiming();
        answer = std::min(answer, sendMessage(desk.control, TABULA_SORT, paramFromPtr(keys.data()), keys.size()));
        automation::processUntilIdle();
    }
    if (answer != TABULA_SORT_DONE) state.SkipWithError("not sorted");
    state.counters["rows"] = static_cast<double>(rows().size());
}
void BM_SortThreeColumnsByOneKey(benchmark::State& state) { sortRowsBench(state, {{1, 0}}); }
BENCHMARK(BM_SortThreeColumnsByOneKey)->Unit(benchmark::kMillisecond);
// Publisher first: many rows share one, and the title decides among them.
void BM_SortThreeColumnsByTwoKeys(benchmark::State& state) { sortRowsBench(state, {{3, 0}, {1, 0}}); }
BENCHMARK(BM_SortThreeColumnsByTwoKeys)->Unit(benchmark::kMillisecond);

// Fitting column 1 of the filled peers' widget to its widest text (as a
// double click on its separator does), up to the repainted screen. The
// widths go back between iterations, untimed, so every fit moves the
// columns. The column's widest text is known from the first fit on, kept
// as rows go in and out.
void BM_FitColumnOf32000Rows(benchmark::State& state) {
    Desk desk(STYLE_VISIBLE, kPeerShape);
    desk.fill(rows().size());
    sendMessage(desk.control, TABULA_FITCOLUMNS, 1, 0);
    automation::processUntilIdle();
    std::int32_t fitted[3];
    sendMessage(desk.control, TABULA_QUERYCOLUMNWIDTHS, paramFromPtr(fitted), 0);
    for (auto _ : state) {
        state.PauseTiming();
        sendMessage(desk.control, TABULA_SETCOLUMNWIDTHS, paramFromPtr(kPeerWidths), 0);
        automation::processUntilIdle();
        state.ResumeTiming();
        sendMessage(desk.control, TABULA_FITCOLUMNS, 1, 0);
        automation::processUntilIdle();
    }
    std::int32_t now[3];
    sendMessage(desk.control, TABULA_QUERYCOLUMNWIDTHS, paramFromPtr(now), 0);
    if (now[0] != fitted[0]) state.SkipWithError("not fitted");
    state.counters["fitted_width"] = now[0];
}
BENCHMARK(BM_FitColumnOf32000Rows)->Unit(benchmark::kMicrosecond);

// For comparison: the first fit after a font change, when every one of the
// 32,000 texts is measured again (the fonts alternate, untimed).
void BM_FitColumnOf32000RowsAfterAFontChange(benchmark::State& state) {
    Desk desk(STYLE_VISIBLE, kPeerShape);
    desk.fill(rows().size());
    bool larger = false;
    for (auto _ : state) {
        state.PauseTiming();
        larger = !larger;
        sendMessage(desk.control, TABULA_SETLISTFONT, paramFromPtr(larger ? "11.Helvetica" : "10.Helvetica"), 0);
        automation::processUntilIdle();
        state.ResumeTiming();
        sendMessage(desk.control, TABULA_FITCOLUMNS, 1, 0);
        automation::processUntilIdle();
    }
}
BENCHMARK(BM_FitColumnOf32000RowsAfterAFontChange)->Unit(benchmark::kMillisecond);

// Applying a saved layout to the filled peers' widget, up to the repainted
// screen: two layouts in turn, one with the columns in another order, one
// hidden and other widths, and the first layout. The sort keys stay (none),
// so no row moves: the sort is measured above.
void BM_ApplyLayout(benchmark::State& state) {
    Desk desk(STYLE_VISIBLE, kPeerShape);
    desk.fill(rows().size());
    automation::processUntilIdle();
    std::string first(static_cast<std::size_t>(sendMessage(desk.control, TABULA_QUERYLAYOUT, 0, 0)) + 1, '\0');
    first.resize(sendMessage(desk.control, TABULA_QUERYLAYOUT, paramFromPtr(first.data()), first.size()));
    const std::string other = "v1;Publisher=1500;Title=3000h;Author=2600;sort=";
    bool turn = false;
    MResult answer = 1;
    for (auto _ : state) {
        turn = !turn;
        answer = std::min(answer, sendMessage(desk.control, TABULA_APPLYLAYOUT,
                                              paramFromPtr(turn ? other.c_str() : first.c_str()), 0));
        automation::processUntilIdle();
    }
    if (answer != 1) state.SkipWithError("layout refused");
}
BENCHMARK(BM_ApplyLayout)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return benchrows::benchRowsMain(argc, argv); }
