// The list box with the shared 32,000-row data file: the memory of the rows,
// appending, sorted insertion, selecting every row and walking the
// selection, and repainting a full page of 40 rows. The file is found as
// bench_rows.h says; without it the program refuses to run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench_rows.h"
#include "peak_rss.h"
#include "vireo.h"
#include "vireo_automation.h"

using namespace vireo;

namespace {

using benchrows::rows;

MResult OwnerProc(Window w, Message m, MParam p1, MParam p2) { return defaultWindowProc(w, m, p1, p2); }

// A headless desktop with an owner window and a visible list box that shows
// 40 rows.
struct Desk {
    explicit Desk(std::uint32_t style) {
        automation::useHeadless(1024, 768);
        app = initialize(0);
        registerClass(app, "BenchOwner", OwnerProc, 0, 8);
        owner = createWindow(WINDOW_DESKTOP, "BenchOwner", "", STYLE_VISIBLE, 0, 0, 1000, 760, Window{}, WINDOW_TOP, 1,
                             nullptr, nullptr);
        list = createWindow(owner, CLASS_LISTBOX, "", STYLE_VISIBLE | style, 10, 10, 600, 100, owner, WINDOW_TOP, 7,
                            nullptr, nullptr);
        // Size the list for exactly 40 rows of its font.
        PresSpace ps = getPS(list);
        Point box[TXTBOX_COUNT];
        queryTextBox(ps, 1, " ", TXTBOX_COUNT, box);
        releasePS(ps);
        rowHeight = box[TXTBOX_TOPLEFT].y - box[TXTBOX_BOTTOMLEFT].y;
        setWindowPos(list, Window{}, 10, 10, 600, 40 * rowHeight + 3, POS_SIZE | POS_MOVE);
        automation::processUntilIdle();
    }
    ~Desk() { terminate(app); }
    void insertAll(std::int16_t where) {
        for (const std::string& row : rows())
            sendMessage(list, LIST_INSERTITEM, static_cast<std::uint16_t>(where), paramFromPtr(row.c_str()));
    }
    AppHandle app;
    Window owner;
    Window list;
    int rowHeight = 0;
};

void insertBench(benchmark::State& st, std::int16_t where) {
    Desk d(0);
    for (auto _ : st) {
        d.insertAll(where);
        st.PauseTiming();
        if (sendMessage(d.list, LIST_QUERYITEMCOUNT, 0, 0) != rows().size()) st.SkipWithError("rows missing");
        sendMessage(d.list, LIST_DELETEALL, 0, 0);
        automation::processUntilIdle();
        st.ResumeTiming();
    }
    st.counters["rows"] = static_cast<double>(rows().size());
}

void BM_InsertAllAtEnd(benchmark::State& st) { insertBench(st, LIST_END); }

// The same appends while a screen-reader bridge listens to the
// accessibility events (one per row), as the web page's mirror does: what
// listening costs. Nobody listens in every other benchmark.
void BM_InsertAllAtEndHeard(benchmark::State& st) {
    long heard = 0;
    const AccessListener count = [](void* context, const AccessEvent&) { ++*static_cast<long*>(context); };
    addAccessListener(count, &heard);
    insertBench(st, LIST_END);
    removeAccessListener(count, &heard);
    if (heard == 0) st.SkipWithError("no event heard");
}
void BM_InsertAllSorted(benchmark::State& st) { insertBench(st, LIST_SORTASCENDING); }

void BM_SelectEveryRowAndWalk(benchmark::State& st) {
    Desk d(LISTSTYLE_EXTENDEDSEL);
    d.insertAll(LIST_END);
    automation::processUntilIdle();
    int n = static_cast<int>(rows().size());
    for (auto _ : st) {
        for (int i = 0; i < n; ++i) sendMessage(d.list, LIST_SELECTITEM, static_cast<std::uint16_t>(i), 1);
        int walked = 0;
        for (std::int16_t i = LIST_FIRST;;) {
            i = static_cast<std::int16_t>(sendMessage(d.list, LIST_QUERYSELECTION, static_cast<std::uint16_t>(i), 0));
            if (i == LIST_NONE) break;
            ++walked;
        }
        st.PauseTiming();
        if (walked != n) st.SkipWithError("selection incomplete");
        sendMessage(d.list, LIST_SELECTITEM, static_cast<std::uint16_t>(LIST_NONE), 0);
        automation::processUntilIdle();
        st.ResumeTiming();
    }
}

// Resident-set growth of 32,000 whole rows appended to a fresh, shown list
// box, as the peers measure it: peak during the work less the resident set
// before. One run: later runs reuse freed memory.
void BM_PeakRssGrowth32000RowsListBox(benchmark::State& st) {
    rows();  // the data is read before anything is measured
    for (auto _ : st) {
        Desk d(0);
        long before = benchrss::begin();
        d.insertAll(LIST_END);
        automation::processUntilIdle();
        long growth = benchrss::growthKiB(before);
        st.counters["peak_rss_growth_KiB"] = static_cast<double>(growth);
        st.counters["peak_rss_growth_MiB"] = static_cast<double>(growth) / 1024.0;
        if (growth < 0) st.SkipWithError("peak resident set not readable");
    }
}

void BM_RepaintPageOf40Rows(benchmark::State& st) {
    Desk d(0);
    d.insertAll(LIST_END);
    sendMessage(d.list, LIST_SELECTITEM, 5, 1);
    sendMessage(d.list, LIST_SETTOPINDEX, 1000, 0);
    automation::processUntilIdle();
    for (auto _ : st) {
        invalidateRect(d.list, nullptr, false);
        updateWindow(d.list);
    }
}

BENCHMARK(BM_PeakRssGrowth32000RowsListBox)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertAllAtEnd)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_InsertAllAtEndHeard)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_InsertAllSorted)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_SelectEveryRowAndWalk)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_RepaintPageOf40Rows)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return benchrows::benchRowsMain(argc, argv); }
