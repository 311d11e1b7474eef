// The display scale: how many device pixels (the framebuffer's and the
// screen's) one desktop unit takes. Programs see desktop units only: window
// positions and sizes, system values, font sizes and mouse positions are
// what they are at scale 1. The scale is applied where pixels are made
// (painting into the framebuffer, glyphs, bitmaps, pointers) and where input
// arrives from a display (positions divided), through the functions here.
//
// The scale goes in quarters, 4 (1) to 8 (2). A desktop edge v lies on
// device edge round(v * scale), halves rounded up, so rectangles that meet
// in desktop units meet in device pixels too: every device pixel belongs to
// exactly one desktop unit, and whatever covers a window at scale 1 covers
// it at every scale.
#pragma once

#include <cstdint>

#include <pixman.h>

#include "internal/backend.h"

namespace vireo::detail {

inline constexpr int kUnitScale = 4;     // quarters of the scale 1
inline constexpr int kLargestScale = 8;  // quarters of the scale 2

// The scale in force, in quarters. A plain global: every painted rectangle reads it.
extern int g_scaleQuarters;
inline int scaleQuarters() { return g_scaleQuarters; }
inline double scaleFactor() { return g_scaleQuarters / static_cast<double>(kUnitScale); }

// The device edge of a desktop edge (either axis, both counted from the
// desktop's lower-left corner).
inline std::int32_t toDevice(std::int32_t v) {
    const int q = g_scaleQuarters;
    if (q == kUnitScale) return v;
    return static_cast<std::int32_t>((static_cast<std::int64_t>(v) * q + 2) >> 2);
}

// The desktop unit whose device pixels hold device pixel `p`; for a size in
// device pixels, the most desktop units that fit in it.
inline std::int32_t fromDevice(std::int32_t p) {
    const int q = g_scaleQuarters;
    if (q == kUnitScale) return p;
    const std::int64_t n = static_cast<std::int64_t>(p) * 4 + 1;
    return static_cast<std::int32_t>(n >= 0 ? n / q : -((-n + q - 1) / q));
}

// A desktop rectangle in device pixels (y up, from the bottom).
inline Rect toDevice(const Rect& r) {
    return Rect{toDevice(r.left), toDevice(r.bottom), toDevice(r.right), toDevice(r.top)};
}

// A desktop region in device pixels (y up); `device` must be initialised.
void regionToDevice(pixman_region32_t* units, pixman_region32_t* device);

// The longest side of the desktop, in desktop units: its framebuffer has
// at most kDesktopMaxSide device pixels a side.
std::int32_t longestDesktopSide();

// The scale of a text: "1", "1.25", "1.5", "1.75" or "2" give 4 to 8
// quarters; anything else answers 0.
int parseScale(const char* text);
// The scale for a display's density (device pixels per desktop unit): the
// largest of the five it reaches (a twentieth short counts), 1 to 2.
int scaleForDensity(double density);

// Reads VIREO_SCALE before the backend starts; a bad value is said in one
// line and answers false. Automation's choice (useScale, useHeadless)
// comes before the environment.
bool readScaleSetting();
// Sets the scale at start: the one chosen, else the backend's density.
void chooseStartScale(Backend& backend);
// The scale a display asks for later (a browser page's device pixel
// ratio, in quarters): taken unless automation or VIREO_SCALE fixed it.
void displayAskedForScale(int quarters);
// Gives the desktop a new scale: the framebuffer is made again at the new
// size, every window paints again and the pointer is shown at the new size.
void setDisplayScale(int quarters);
// Back to scale 1 (terminate).
void resetScale();

// Input from a display, in its device pixels, turned into desktop units:
// positions and the size of a resized display window.
InputEvent inputFromDevice(const InputEvent& event);

}  // namespace vireo::detail
