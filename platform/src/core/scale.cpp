// The display scale (see internal/scale.h): its choice at start, changes a
// display asks for later, and input from a display turned into desktop units.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/state.h"

namespace vireo::detail {

int g_scaleQuarters = kUnitScale;

void regionToDevice(pixman_region32_t* units, pixman_region32_t* device) {
    int count = 0;
    const pixman_box32_t* boxes = pixman_region32_rectangles(units, &count);
    if (scaleQuarters() == kUnitScale) {
        pixman_region32_copy(device, units);
        return;
    }
    // The boxes of a region do not overlap and their edges snap alike, so
    // the snapped boxes make a region again.
    std::vector<pixman_box32_t> snapped;
    snapped.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const pixman_box32_t& b = boxes[i];
        pixman_box32_t d{toDevice(b.x1), toDevice(b.y1), toDevice(b.x2), toDevice(b.y2)};
        if (d.x1 < d.x2 && d.y1 < d.y2) snapped.push_back(d);
    }
    pixman_region32_fini(device);
    pixman_region32_init_rects(device, snapped.data(), static_cast<int>(snapped.size()));
}

std::int32_t longestDesktopSide() { return fromDevice(kDesktopMaxSide); }

int parseScale(const char* text) {
    static const struct {
        const char* text;
        int quarters;
    } kScales[] = {{"1", 4}, {"1.25", 5}, {"1.5", 6}, {"1.75", 7}, {"2", 8}};
    if (!text) return 0;
    for (const auto& s : kScales)
        if (std::strcmp(text, s.text) == 0) return s.quarters;
    return 0;
}

int scaleForDensity(double density) {
    if (!std::isfinite(density)) return kUnitScale;
    // The largest scale the density reaches, give or take a twentieth: a
    // screen of 109 dots per inch keeps 1, one of 141 takes 1.5.
    const double within = std::clamp(density, 1.0, kLargestScale / static_cast<double>(kUnitScale));
    return std::clamp(static_cast<int>(std::floor(within * kUnitScale + 0.2)), kUnitScale, kLargestScale);
}

bool readScaleSetting() {
    DesktopState& s = state();
    if (s.askedScale != 0) {
        s.scaleFixed = true;
        return true;
    }
    // A test on the headless desktop keeps scale 1 unless it asks otherwise.
    if (s.forceHeadless) return true;
    const char* text = std::getenv("VIREO_SCALE");
    if (!text || !*text) return true;
    const int quarters = parseScale(text);
    if (quarters == 0) {
        std::fprintf(stderr, "vireo: VIREO_SCALE=\"%s\" is not one of 1, 1.25, 1.5, 1.75 and 2\n", text);
        std::fflush(stderr);
        return false;
    }
    s.askedScale = quarters;
    s.scaleFixed = true;
    return true;
}

void chooseStartScale(Backend& backend) {
    DesktopState& s = state();
    g_scaleQuarters = s.askedScale != 0 ? s.askedScale : scaleForDensity(backend.displayDensity());
    s.width = std::min(s.width, longestDesktopSide());
    s.height = std::min(s.height, longestDesktopSide());
}

void displayAskedForScale(int quarters) {
    if (state().scaleFixed) return;
    setDisplayScale(std::clamp(quarters, kUnitScale, kLargestScale));
}

void setDisplayScale(int quarters) {
    DesktopState& s = state();
    quarters = std::clamp(quarters, kUnitScale, kLargestScale);
    if (!s.initialized || quarters == g_scaleQuarters) return;
    g_scaleQuarters = quarters;
    const std::int32_t width = std::min(s.width, longestDesktopSide());
    const std::int32_t height = std::min(s.height, longestDesktopSide());
    if (width != s.width || height != s.height) {
        resizeDesktop(width, height);  // makes the framebuffer again
    } else {
        remakeFramebuffer();
        invalidateRect(WINDOW_DESKTOP, nullptr, true);
    }
    // The display shows the pointer at the new size.
    if (Pointer current = queryPointer()) setPointer(current);
}

void resetScale() { g_scaleQuarters = kUnitScale; }

InputEvent inputFromDevice(const InputEvent& event) {
    if (scaleQuarters() == kUnitScale) return event;
    InputEvent e = event;
    switch (e.kind) {
    case InputEvent::Kind::Density:
    case InputEvent::Kind::Scheme:
        break;  // not positions
    default:
        e.x = fromDevice(e.x);
        e.y = fromDevice(e.y);
        break;
    }
    return e;
}

}  // namespace vireo::detail
