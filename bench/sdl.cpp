// Frames per second of the SDL backend while a list box scrolls one row per
// frame: scrolling, painting the list and presenting the changed rectangles
// on the real display (run it under xvfb-run where there is no screen),
// with the process's resident memory and thread count alongside.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <vireo.h>

#include "headless_desktop.h"
#include "internal.h"

namespace {

using namespace vireo;

constexpr int kRows = 2000;  // list length; the bench scrolls through it and wraps

// A figure of /proc/self/status ("VmRSS" in kB, "Threads"), 0 where unknown.
double procStatus(const char* field) {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (f == nullptr) return 0;
    char line[256];
    double value = 0;
    const std::size_t n = std::strlen(field);
    while (std::fgets(line, sizeof line, f) != nullptr)
        if (std::strncmp(line, field, n) == 0 && line[n] == ':') value = std::atof(line + n + 1);
    std::fclose(f);
    return value;
}

// Processes everything queued (input, posted messages, paint) without
// waiting, presenting what was painted.
void drain() {
    QueueMessage message;
    while (peekMessage(&message, true)) dispatchMessage(message);
    detail::presentDirty();
}

void BM_SdlScrollOneRowPerFrame(benchmark::State& state) {
    setenv("VIREO_BACKEND", "sdl", 1);
    AppHandle app = initialize(0);
    if (!app || detail::backend() == nullptr || detail::backend()->isVirtual()) {
        state.SkipWithError("the SDL backend could not open a window");
        if (app) terminate(app);
        return;
    }
    MsgQueue queue = createMsgQueue(app, 0);
    Window list = benchsupport::makeScrollingList(kRows);
    drain();

    int top = 0;
    for (auto _ : state) {
        top = (top + 1) % (kRows - 100);
        sendMessage(list, LIST_SETTOPINDEX, makeParam(static_cast<std::int16_t>(top), 0), 0);
        updateWindow(list);
        drain();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // What the process holds with the display open (the benchmark's own
    // share is small): resident memory and threads.
    state.counters["rss_mb"] = procStatus("VmRSS") / 1024.0;
    state.counters["threads"] = procStatus("Threads");

    destroyWindow(list);
    destroyMsgQueue(queue);
    terminate(app);
}
BENCHMARK(BM_SdlScrollOneRowPerFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The present path alone: the whole desktop uploaded and shown each frame,
// nothing painted.
void BM_SdlPresentWholeDesktop(benchmark::State& state) {
    setenv("VIREO_BACKEND", "sdl", 1);
    AppHandle app = initialize(0);
    if (!app || detail::backend() == nullptr || detail::backend()->isVirtual()) {
        state.SkipWithError("the SDL backend could not open a window");
        if (app) terminate(app);
        return;
    }
    MsgQueue queue = createMsgQueue(app, 0);
    drain();
    const detail::Framebuffer& fb = detail::framebuffer();
    const Rect whole{0, 0, fb.width, fb.height};
    for (auto _ : state) {
        detail::markDirtyDevice(whole);
        drain();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    destroyMsgQueue(queue);
    terminate(app);
}
BENCHMARK(BM_SdlPresentWholeDesktop)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        std::puts("bench_sdl: skipped: no display (DISPLAY unset); run it as: xvfb-run -a bench_sdl");
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
