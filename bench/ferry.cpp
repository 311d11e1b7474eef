// Figures of the drag-and-drop extension: one pointer movement of a drag
// over a target list in a dialog of twenty windows (also with the insertion
// line on), a drop that moves row 0 of the shared 32,000 rows to row 16,000
// in a three-column control, and 1,000 selected rows of such a control
// carried into another one.
#include <benchmark/benchmark.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bench_rows.h"
#include "book_rows.h"
#include "ferry.h"
#include "tabula.h"
#include "vireo.h"
#include "vireo_automation.h"

using namespace vireo;

namespace {

using benchrows::rows;

// The dialog accepts every drop, as a move unless a benchmark says
// otherwise, and counts the queries.
std::int64_t gQueries = 0;
std::uint16_t gMode = FERRYMODE_MOVE;
MResult ownerProc(Window window, Message message, MParam param1, MParam param2) {
    if (message == MSG_CONTROL && hiUShort(param1) == FERRYN_QUERYDROP) {
        ++gQueries;
        return makeParam(std::uint16_t{1}, gMode);
    }
    return defaultWindowProc(window, message, param1, param2);
}

// Paints per window, counted by a procedure put in front of the lists.
std::map<std::uint32_t, int> gPaints;
std::map<std::uint32_t, WindowProc> gPrevious;
MResult countingProc(Window window, Message message, MParam param1, MParam param2) {
    if (message == MSG_PAINT) ++gPaints[window.value];
    return gPrevious[window.value](window, message, param1, param2);
}
void countPaints(Window window) { gPrevious[window.value] = subclassWindow(window, countingProc); }

struct Desk {
    AppHandle app;
    Window dialog;

    Desk() {
        automation::useHeadless(1024, 768);
        app = initialize(0);
        registerClass(app, "BenchDialog", ownerProc, 0, 8);
        dialog = createWindow(WINDOW_DESKTOP, "BenchDialog", "", STYLE_VISIBLE, 0, 0, 1000, 740, WINDOW_NULL,
                              WINDOW_TOP, 1, nullptr, nullptr);
    }
    ~Desk() { terminate(app); }
    Desk(const Desk&) = delete;
    Desk& operator=(const Desk&) = delete;

    Window list(std::uint16_t id, std::int32_t x, std::int32_t y, std::int32_t cx, std::int32_t cy) const {
        return createWindow(dialog, CLASS_LISTBOX, "", STYLE_VISIBLE, x, y, cx, cy, dialog, WINDOW_TOP, id, nullptr,
                            nullptr);
    }
};

// Where the middle of shown row `row` of `list` is, in `list`'s coordinates.
std::int32_t rowY(Window list, int row) {
    PresSpace ps = getPS(list);
    Point box[TXTBOX_COUNT];
    queryTextBox(ps, 1, " ", TXTBOX_COUNT, box);
    releasePS(ps);
    std::int32_t h = box[TXTBOX_TOPLEFT].y - box[TXTBOX_BOTTOMLEFT].y;
    Rect r;
    queryWindowRect(list, &r);
    return r.top - 2 - row * h - h / 2;
}

// One pointer movement while an item of the left list is dragged over the
// right one: classification, the owner's query and the pointer; with
// `options` for the right list, and the two points the pointer goes
// between over two gaps or (`sameGap`) over one.
void dragMovement(benchmark::State& state, std::uint32_t options, bool sameGap) {
    Desk desk;
    gMode = FERRYMODE_MOVE;
    Window left = desk.list(101, 20, 300, 220, 400);
    Window right = desk.list(102, 260, 300, 220, 400);
    // Eighteen more controls make a dialog of twenty windows.
    for (int i = 0; i < 18; ++i) {
        createWindow(desk.dialog, CLASS_STATIC, "label", STYLE_VISIBLE | STATICSTYLE_TEXT, 520 + (i % 3) * 150,
                     40 + (i / 3) * 40, 140, 30, desk.dialog, WINDOW_TOP, static_cast<std::uint16_t>(200 + i),
                     nullptr, nullptr);
    }
    FerryInitialize(left, Module{});
    FerryInitialize(right, Module{});
    FerrySetOptions(right, options);
    for (int i = 0; i < 50; ++i) {
        sendMessage(left, LIST_INSERTITEM, lowParam(LIST_END), paramFromPtr(rows()[i].c_str()));
        sendMessage(right, LIST_INSERTITEM, lowParam(LIST_END), paramFromPtr(rows()[i].c_str()));
    }
    automation::processUntilIdle();
    sendMessage(left, MSG_BEGINDRAG, makeParam(30, rowY(left, 0)), 0);
    // Two points over the right list, in the left list's coordinates.
    Point over[2] = {{30, rowY(right, 3)}, {60, rowY(right, sameGap ? 3 : 7)}};
    mapWindowPoints(right, left, over, 2);
    std::size_t i = 0;
    gQueries = 0;
    for (auto _ : state) {
        const Point& p = over[i++ & 1];
        benchmark::DoNotOptimize(sendMessage(left, MSG_MOUSEMOVE, makeParam(p.x, p.y), 0));
    }
    auto* s = static_cast<FerryState*>(queryWindowPtr(left, WORD_USER));
    if (!s || s->target != right || s->location != FERRYLOC_TARGET) {
        state.SkipWithError("the movement did not land on the target");
    } else if ((options & FERRYOPT_LINE) && s->lineList != right) {
        state.SkipWithError("no insertion line was drawn");
    }
    state.counters["queriesPerMove"] = static_cast<double>(gQueries) / static_cast<double>(state.iterations());
    sendMessage(left, MSG_ENDDRAG, makeParam(-500, -500), 0);
}

void BM_DragMovementOverTarget(benchmark::State& state) { dragMovement(state, 0, false); }
BENCHMARK(BM_DragMovementOverTarget);

// The same with the insertion line on: every movement moves the line to
// another gap (argument 0: erased by a repaint of the rows it covered,
// drawn again), or keeps it in its gap (1).
void BM_DragMovementWithLine(benchmark::State& state) { dragMovement(state, FERRYOPT_LINE, state.range(0) != 0); }
BENCHMARK(BM_DragMovementWithLine)->Arg(0)->Arg(1);

// A three-column control holding the 32,000 rows, with the extension
// attached and the paints of its columns counted.
struct GridDesk : Desk {
    Window grid;
    Window columns[3];

    GridDesk() {
        TabulaInfo info = bookColumnsInfo();
        grid = TabulaCreateWindow(dialog, dialog, STYLE_VISIBLE, 10, 10, 780, 580, WINDOW_TOP, 500, &info);
        FerryInitialize(grid, Module{});
        for (const std::string& row : rows())
            sendMessage(grid, LIST_INSERTITEM, lowParam(LIST_END), paramFromPtr(row.c_str()));
        automation::processUntilIdle();
        for (int i = 0; i < 3; ++i) {
            columns[i] = windowFromId(grid, static_cast<std::uint16_t>(i + 1));
            countPaints(columns[i]);
        }
    }
    int paints() const {
        int total = 0;
        for (Window column : columns) total += gPaints[column.value];
        return total;
    }
};

// A drop that moves row 0 of a 32,000-row three-column control to the gap
// above row 16,000 (it ends at 15,999). With the argument 1 the repaint
// the drop causes is timed too; each column paints once.
void BM_DropRowIntoTheMiddle(benchmark::State& state) {
    const bool withRepaint = state.range(0) != 0;
    GridDesk desk;
    // Just below the top of the first shown row: the gap above it.
    const std::int32_t y = rowY(desk.columns[0], 0) + 5;
    const std::string first = rows()[0];
    int paints = 0;
    int drops = 0;
    bool landed = true;
    for (auto _ : state) {
        state.PauseTiming();
        sendMessage(desk.grid, LIST_SETTOPINDEX, lowParam(0), 0);
        automation::processUntilIdle();
        sendMessage(desk.grid, MSG_BEGINDRAG, makeParam(30, y), 0);
        sendMessage(desk.grid, LIST_SETTOPINDEX, lowParam(16000), 0);
        automation::processUntilIdle();
        gPaints.clear();
        state.ResumeTiming();

        sendMessage(desk.grid, MSG_ENDDRAG, makeParam(30, y), 0);
        if (withRepaint) automation::processUntilIdle();

        state.PauseTiming();
        if (!withRepaint) automation::processUntilIdle();
        paints += desk.paints();
        ++drops;
        // Put the row back where it came from.
        std::vector<char> moved(first.size() + 1);
        sendMessage(desk.grid, LIST_QUERYITEMTEXT, makeParam(15999, static_cast<std::int32_t>(moved.size())),
                    paramFromPtr(moved.data()));
        landed = landed && first == moved.data();
        sendMessage(desk.grid, LIST_DELETEITEM, lowParam(15999), 0);
        sendMessage(desk.grid, LIST_INSERTITEM, lowParam(0), paramFromPtr(first.c_str()));
        state.ResumeTiming();
    }
    if (!landed) state.SkipWithError("the row did not land at 15,999");
    state.counters["paintsPerColumn"] = drops ? static_cast<double>(paints) / (3.0 * drops) : 0;
}
// The setting up between drops (scrolling, a repaint) is far slower than a
// drop: a fixed count of drops keeps the run short.
BENCHMARK(BM_DropRowIntoTheMiddle)->Arg(0)->Arg(1)->Iterations(300)->Unit(benchmark::kMicrosecond);

// For comparison: one repaint of the same control with nothing dropped.
void BM_RepaintGridAlone(benchmark::State& state) {
    GridDesk desk;
    sendMessage(desk.grid, LIST_SETTOPINDEX, lowParam(16000), 0);
    automation::processUntilIdle();
    for (auto _ : state) {
        invalidateRect(desk.grid, nullptr, true);
        automation::processUntilIdle();
    }
}
BENCHMARK(BM_RepaintGridAlone)->Unit(benchmark::kMicrosecond);

// Two three-column controls side by side: the source holding the 32,000
// rows, with several selected rows carried at once, and a target of 100.
struct TwoGrids : Desk {
    Window source;
    Window target;

    TwoGrids() {
        TabulaInfo info = bookColumnsInfo();
        source = TabulaCreateWindow(dialog, dialog, STYLE_VISIBLE | LISTSTYLE_EXTENDEDSEL, 10, 10, 480, 580,
                                    WINDOW_TOP, 500, &info);
        target = TabulaCreateWindow(dialog, dialog, STYLE_VISIBLE, 510, 10, 480, 580, WINDOW_TOP, 501, &info);
        FerryInitialize(source, Module{});
        FerryInitialize(target, Module{});
        FerrySetOptions(source, FERRYOPT_SEVERAL);
    }
    void refill(Window grid, std::size_t count) const {
        sendMessage(grid, LIST_DELETEALL, 0, 0);
        for (std::size_t i = 0; i < count; ++i)
            sendMessage(grid, LIST_INSERTITEM, lowParam(LIST_END), paramFromPtr(rows()[i].c_str()));
    }
};

// 1,000 selected rows (every 32nd) of the 32,000-row control carried into
// the gap above row 3 of the other control, until both are repainted:
// copied (argument 0) or moved (1), each row through the same queries and
// notifications as a drop of one row. The lists are filled and selected
// again between drops, untimed.
void BM_CarryThousandSelectedRows(benchmark::State& state) {
    gMode = state.range(0) != 0 ? FERRYMODE_MOVE : FERRYMODE_COPY;
    TwoGrids desk;
    desk.refill(desk.source, rows().size());
    Window sourceColumn = windowFromId(desk.source, 1);
    Point at{30, rowY(sourceColumn, 0)};
    Point over{30, rowY(windowFromId(desk.target, 1), 3) + 5};
    mapWindowPoints(windowFromId(desk.target, 1), desk.source, &over, 1);
    mapWindowPoints(sourceColumn, desk.source, &at, 1);
    bool landed = true;
    for (auto _ : state) {
        state.PauseTiming();
        if (gMode == FERRYMODE_MOVE) desk.refill(desk.source, rows().size());
        desk.refill(desk.target, 100);
        sendMessage(desk.source, LIST_SELECTITEM, lowParam(LIST_NONE), 0);
        for (int k = 0; k < 1000; ++k) sendMessage(desk.source, LIST_SELECTITEM, lowParam(k * 32), 1);
        sendMessage(desk.source, LIST_SETTOPINDEX, lowParam(0), 0);
        automation::processUntilIdle();
        sendMessage(desk.source, MSG_BEGINDRAG, makeParam(at.x, at.y), 0);
        state.ResumeTiming();

        sendMessage(desk.source, MSG_ENDDRAG, makeParam(over.x, over.y), 0);
        automation::processUntilIdle();

        state.PauseTiming();
        const auto targetCount = loShort(sendMessage(desk.target, LIST_QUERYITEMCOUNT, 0, 0));
        const auto sourceCount = loShort(sendMessage(desk.source, LIST_QUERYITEMCOUNT, 0, 0));
        landed = landed && targetCount == 1100 && sourceCount == (gMode == FERRYMODE_MOVE ? 31000 : 32000);
        state.ResumeTiming();
    }
    if (!landed) state.SkipWithError("the 1,000 rows did not all arrive");
}
BENCHMARK(BM_CarryThousandSelectedRows)->Arg(0)->Arg(1)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return benchrows::benchRowsMain(argc, argv); }
