// The trace of drawn texts (see text_trace.h and automation::traceTexts).
#include "paint/text_trace.h"

#include <algorithm>
#include <string>
#include <vector>

#include "vireo_automation.h"

namespace vireo::detail {
namespace {

// Keeps one process-wide list of drawn lines of text, each cut to the area around its clip boxes,
// and a switch that says whether they are wanted. recordDrawnText appends without looking at the
// switch, so asking tracingTexts first is left to its caller. Turning the trace off keeps the
// list, and drawnTexts hands out a copy of it.
struct TextTrace {
    bool on = false;                               // recording
    std::vector<automation::DrawnText> texts;      // in the order drawn
};

TextTrace& trace() {
    static TextTrace instance;
    return instance;
}

}  // namespace

bool tracingTexts() { return trace().on; }

void recordDrawnText(std::string_view text, std::int32_t left, std::int32_t top, std::int32_t right,
                     std::int32_t bottom, std::uint32_t rgb, bool halftone, const pixman_box32_t* clip,
                     int clipCount) {
    if (clipCount <= 0) return;
    // The part of the line inside the area around the clip boxes.
    pixman_box32_t around = clip[0];
    for (int i = 1; i < clipCount; ++i) {
        around.x1 = std::min(around.x1, clip[i].x1);
        around.y1 = std::min(around.y1, clip[i].y1);
        around.x2 = std::max(around.x2, clip[i].x2);
        around.y2 = std::max(around.y2, clip[i].y2);
    }
    automation::DrawnText drawn;
    drawn.left = std::max(left, around.x1);
    drawn.top = std::max(top, around.y1);
    drawn.right = std::min(right, around.x2);
    drawn.bottom = std::min(bottom, around.y2);
    // Right and bottom are excluded, so equal edges leave nothing: a line starting at 10 under
    // clips that end at 10 gets left 10 and right 10 and is dropped.
    if (drawn.left >= drawn.right || drawn.top >= drawn.bottom) return;
    drawn.rgb = rgb & 0xFFFFFFu;
    drawn.halftone = halftone;
    drawn.text = std::string(text);
    trace().texts.push_back(std::move(drawn));
}

}  // namespace vireo::detail

namespace vireo::automation {

void traceTexts(bool on) {
    detail::TextTrace& t = detail::trace();
    // A repeated "on" keeps what was gathered so far; just the change from off to on empties the
    // list.
    if (on && !t.on) t.texts.clear();
    t.on = on;
}

std::vector<DrawnText> drawnTexts() { return detail::trace().texts; }

}  // namespace vireo::automation
