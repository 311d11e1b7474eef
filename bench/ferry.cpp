// Figures of the drag-and-drop extension: one pointer movement of a drag
// over a target list in a dialog of twenty windows, and a drop that moves
// row 0 of the shared 32,000 rows to row 16,000 in a three-column control.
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

// The dialog accepts every drop as a move, and counts the queries.
std::int64_t gQueries = 0;
MResult ownerProc(Window window, Message message, MParam param1, MParam param2) {
    if (message == MSG_CONTROL && hiUShort(param1) == FERRYN_QUERYDROP) {
        ++gQueries;
        return makeParam(std::uint16_t{1}, FERRYMODE_MOVE);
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
// right one: classification, the owner's query and the pointer.
void BM_DragMovementOverTarget(benchmark::State& state) {
    Desk desk;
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
    for (int i = 0; i < 50; ++i) {
        sendMessage(left, LIST_INSERTITEM, lowParam(LIST_END), paramFromPtr(rows()[i].c_str()));
        sendMessage(right, LIST_INSERTITEM, lowParam(LIST_END), paramFromPtr(rows()[i].c_str()));
    }
    automation::processUntilIdle();
    sendMessage(left, MSG_BEGINDRAG, makeParam(30, rowY(left, 0)), 0);
    // Two points over the right list, in the left list's coordinates.
    Point over[2] = {{30, rowY(right, 3)}, {60, rowY(right, 7)}};
    mapWindowPoints(right, left, over, 2);
    std::size_t i = 0;
    gQueries = 0;
    for (auto _ : state) {
        const Point& p = over[i++ & 1];
        benchmark::DoNotOptimize(sendMessage(left, MSG_MOUSEMOVE, makeParam(p.x, p.y), 0));
    }
    if (FerryState* s = static_cast<FerryState*>(queryWindowPtr(left, WORD_USER));
        !s || s->target != right || s->location != FERRYLOC_TARGET) {
        state.SkipWithError("the movement did not land on the target");
    }
    state.counters["queriesPerMove"] = static_cast<double>(gQueries) / static_cast<double>(state.iterations());
    sendMessage(left, MSG_ENDDRAG, makeParam(-500, -500), 0);
}
BENCHMARK(BM_DragMovementOverTarget);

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

}  // namespace

int main(int argc, char** argv) { return benchrows::benchRowsMain(argc, argv); }
