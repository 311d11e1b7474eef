// Message round trips, the posted-message queue and hit testing.
#include <benchmark/benchmark.h>

#include "vireo.h"
#include "headless_desktop.h"
#include "vireo_automation.h"

using namespace vireo;

namespace {

using benchsupport::Desktop;

// Answers MSG_USER with p1 + 1, so a caller can tell that the message got here and can chain one
// round into the next.
MResult CountProc(Window w, Message m, MParam p1, MParam p2) {
    if (m == MSG_USER) return p1 + 1;
    return defaultWindowProc(w, m, p1, p2);
}

// g_prev[i] holds the procedure that Sub i replaced; it must be set before a message reaches Sub
// i, which calls it unchecked.
WindowProc g_prev[3];
MResult Sub0(Window w, Message m, MParam p1, MParam p2) { return g_prev[0](w, m, p1, p2); }
MResult Sub1(Window w, Message m, MParam p1, MParam p2) { return g_prev[1](w, m, p1, p2); }
MResult Sub2(Window w, Message m, MParam p1, MParam p2) { return g_prev[2](w, m, p1, p2); }

void BM_SendThroughSubclassChainOfThree(benchmark::State& st) {
    Desktop d;
    registerClass(d.app, "Count", CountProc, 0, 4);
    Window w = createWindow(WINDOW_DESKTOP, "Count", "", 0, 0, 0, 10, 10, Window{}, WINDOW_TOP, 0, nullptr, nullptr);
    // Each call wraps the one before, so a message runs Sub2, Sub1, Sub0, then CountProc.
    g_prev[0] = subclassWindow(w, Sub0);
    g_prev[1] = subclassWindow(w, Sub1);
    g_prev[2] = subclassWindow(w, Sub2);
    MParam x = 0;
    for (auto _ : st) {
        // Feeding the answer back makes each send depend on the last: after n rounds x is n.
        x = sendMessage(w, MSG_USER, x, 0);
        benchmark::DoNotOptimize(x);
    }
}
BENCHMARK(BM_SendThroughSubclassChainOfThree);

void BM_PostAndDispatchMillion(benchmark::State& st) {
    Desktop d;
    registerClass(d.app, "Count", CountProc, 0, 4);
    Window w = createWindow(WINDOW_DESKTOP, "Count", "", 0, 0, 0, 10, 10, Window{}, WINDOW_TOP, 0, nullptr, nullptr);
    automation::processUntilIdle();
    for (auto _ : st) {
        // The whole million is queued before the first is taken, so the queue reaches full depth;
        // the loop below empties it for the next round.
        for (int i = 0; i < 1000000; ++i) postMessage(w, MSG_USER, static_cast<MParam>(i), 0);
        QueueMessage m;
        while (peekMessage(&m, true)) dispatchMessage(m);
    }
    // Counts messages rather than rounds: 3 rounds report 3,000,000 items.
    st.SetItemsProcessed(st.iterations() * 1000000);
}
BENCHMARK(BM_PostAndDispatchMillion)->Unit(benchmark::kMillisecond);

void BM_WindowFromPointAmong500(benchmark::State& st) {
    Desktop d;
    registerClass(d.app, "Count", CountProc, 0, 4);
    // 500 overlapping top-level windows in a grid, each with nothing inside.
    for (int i = 0; i < 500; ++i)
        createWindow(WINDOW_DESKTOP, "Count", "", STYLE_VISIBLE, (i * 37) % 900, (i * 53) % 650, 120, 100, Window{},
                     WINDOW_TOP, 0, nullptr, nullptr);
    automation::processUntilIdle();
    int i = 0;
    for (auto _ : st) {
        // The strides share no factor with 1024 or 768, so the points repeat only after 3,072
        // lookups.
        Point p{(i * 97) % 1024, (i * 61) % 768};
        benchmark::DoNotOptimize(windowFromPoint(WINDOW_DESKTOP, p));
        ++i;
    }
}
BENCHMARK(BM_WindowFromPointAmong500)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
