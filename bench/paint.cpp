// Painting: a full-desktop repaint of overlapping windows, and short texts
// drawn from the glyph cache.
#include <benchmark/benchmark.h>

#include <string>

#include "vireo.h"
#include "headless_desktop.h"
#include "vireo_automation.h"

using namespace vireo;

namespace {

using benchsupport::Desktop;

// A window that paints its background and a line of text, as a simple
// control would.
MResult TextWindowProc(Window w, Message m, MParam p1, MParam p2) {
    if (m != MSG_PAINT) return defaultWindowProc(w, m, p1, p2);
    Rect r;
    PresSpace ps = beginPaint(w, &r);
    WindowPos pos;
    queryWindowPos(w, &pos);
    Rect all{0, 0, pos.cx, pos.cy};
    fillRect(ps, all, COLOR_PALEGRAY);
    drawBorder(ps, all, 1, 1, SYSCOLOR_WINDOWFRAME, 0, BORDER_DEFAULT);
    Rect text{4, 4, pos.cx - 4, pos.cy - 4};
    drawText(ps, -1, "Overlapping window", &text, COLOR_BLACK, 0, TEXT_TOP | TEXT_LEFT);
    endPaint(ps);
    return 0;
}

// 50 windows of 300 x 200 in a staggered pile over the whole desktop;
// each round invalidates the desktop and repaints everything.
void BM_FullDesktopRepaint50Windows(benchmark::State& st) {
    Desktop d;
    registerClass(d.app, "Pile", TextWindowProc, 0, 8);
    for (int i = 0; i < 50; ++i)
        createWindow(WINDOW_DESKTOP, "Pile", "", STYLE_VISIBLE, (i * 73) % 724, (i * 41) % 568, 300, 200, Window{},
                     WINDOW_TOP, static_cast<std::uint16_t>(i + 1), nullptr, nullptr);
    automation::processUntilIdle();
    for (auto _ : st) {
        invalidateRect(WINDOW_DESKTOP, nullptr, true);
        updateWindow(WINDOW_DESKTOP);
    }
}
BENCHMARK(BM_FullDesktopRepaint50Windows)->Unit(benchmark::kMillisecond);

// 1,000 short texts in one surface: the font and its glyphs are cached.
// Spread over the whole 1024 x 768 desktop, every text lands on framebuffer
// memory that has left the caches since it was last drawn.
void BM_Draw1000ShortTexts(benchmark::State& st) {
    Desktop d;
    registerClass(d.app, "Plain", defaultWindowProc, 0, 8);
    Window w = createWindow(WINDOW_DESKTOP, "Plain", "", STYLE_VISIBLE, 0, 0, 1024, 768, Window{}, WINDOW_TOP, 1,
                           nullptr, nullptr);
    automation::processUntilIdle();
    std::string texts[10];
    for (int i = 0; i < 10; ++i) texts[i] = "Item " + std::to_string(i * 37);
    PresSpace ps = getPS(w);
    for (auto _ : st) {
        for (int i = 0; i < 1000; ++i) {
            Rect r{(i % 10) * 100, (i / 10) % 50 * 15, (i % 10) * 100 + 100, (i / 10) % 50 * 15 + 15};
            drawText(ps, -1, texts[i % 10].c_str(), &r, COLOR_BLACK, 0, TEXT_LEFT | TEXT_VCENTER);
        }
    }
    releasePS(ps);
}
BENCHMARK(BM_Draw1000ShortTexts)->Unit(benchmark::kMillisecond);

// 1,000 short texts as rows of a 300 x 600 list box repainted 25 times.
void BM_Draw1000ListRows(benchmark::State& st) {
    Desktop d;
    registerClass(d.app, "Plain", defaultWindowProc, 0, 8);
    Window w = createWindow(WINDOW_DESKTOP, "Plain", "", STYLE_VISIBLE, 100, 100, 300, 600, Window{}, WINDOW_TOP, 1,
                           nullptr, nullptr);
    automation::processUntilIdle();
    std::string texts[40];
    for (int i = 0; i < 40; ++i) texts[i] = "Row " + std::to_string(i * 37);
    PresSpace ps = getPS(w);
    for (auto _ : st) {
        for (int i = 0; i < 1000; ++i) {
            Rect r{2, (i % 40) * 15, 298, (i % 40) * 15 + 15};
            drawText(ps, -1, texts[i % 40].c_str(), &r, COLOR_BLACK, 0, TEXT_LEFT | TEXT_VCENTER);
        }
    }
    releasePS(ps);
}
BENCHMARK(BM_Draw1000ListRows)->Unit(benchmark::kMillisecond);

// Measuring only, as list boxes do for every row.
void BM_Measure1000ShortTexts(benchmark::State& st) {
    Desktop d;
    PresSpace ps = getPS(WINDOW_DESKTOP);
    for (auto _ : st) {
        for (int i = 0; i < 1000; ++i) {
            Rect r{0, 0, 0x7FFF, 0x7FFF};
            drawText(ps, -1, "Item 1234", &r, 0, 0, TEXT_QUERYEXTENT | TEXT_BOTTOM);
            benchmark::DoNotOptimize(r);
        }
    }
    releasePS(ps);
}
BENCHMARK(BM_Measure1000ShortTexts)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
