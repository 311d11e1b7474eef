// Parts of the scroll bar shared by its window procedure (scrollbar.cpp)
// and its painting (scrollbar_paint.cpp).
#pragma once

#include <cstdint>

#include "vireo.h"

namespace vireo::detail::scrollbar {

// The places of the bar a press can hit.
enum class Part { None, LineUp, LineDown, PageUp, PageDown, Thumb };

// The scroll bar's record, in its window data at byte offset 4; it goes
// with the window (releaseWithWindow).
struct ScrollBar {
    Window window;             // the scroll bar window
    bool vertical = true;      // SCROLLSTYLE_VERT (else horizontal)
    int first = 0;             // lowest position
    int last = 0;              // highest position
    int visible = 0;           // part of the range shown at once (thumb size)
    int pos = 0;               // current position
    Part pressed = Part::None; // part held down with button 1
    std::int32_t lastAxis = 0; // pointer position along the bar at the last press or move
    std::int32_t grab = 0;     // pointer offset inside the thumb when it was taken
    int trackPos = 0;          // position shown while the thumb is dragged
    std::int32_t length = 0;   // size along the bar
    std::int32_t thickness = 0;// size across the bar
    std::int32_t shownStart = -1;  // thumb start and length as last invalidated for painting
    std::int32_t shownLength = -1;
};

// Where the parts lie, in pixels from the start (top or left) of the bar.
struct Geometry {
    std::int32_t arrow = 0;       // length of each arrow button
    std::int32_t trackStart = 0;  // first track pixel from the start (top or left)
    std::int32_t trackLength = 0; // pixels between the arrows
    std::int32_t thumbStart = 0;  // first thumb pixel from the start
    std::int32_t thumbLength = 0; // 0: no thumb (nothing to scroll)
};

// The position the thumb shows: the dragged one while it is dragged.
int shownPos(const ScrollBar& sb);
// Arrow, track and thumb of the bar in its current state.
Geometry geometry(const ScrollBar& sb);

// A rectangle along the bar, from `start` pixels for `len` pixels.
Rect along(const ScrollBar& sb, std::int32_t start, std::int32_t len);
// MSG_PAINT.
void paint(ScrollBar& sb);

}  // namespace vireo::detail::scrollbar
