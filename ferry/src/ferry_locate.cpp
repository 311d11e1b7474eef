// Where the pointer is during a drag: over a list whose owner accepts the
// item, in a scroll zone of the current target, or nowhere; and which item
// or gap of a list lies at a given height.
#include "ferry_internal.h"

using namespace vireo;
using namespace ferry::detail;

namespace {

// A list box under the pointer stands for itself, or for the multi-column
// control that owns it. Its owner decides whether, and how, it takes the item.
void askCandidate(Window source, FerryState* state, Window listBox) {
    Window candidate = listBox;
    Window owner = queryWindow(listBox, REL_OWNER);
    if (isClass(owner, kTabulaClass)) candidate = owner;
    MResult answer = notifyOwner(candidate, FERRYN_QUERYDROP, paramFromWindow(source));
    // The owner may have destroyed the source, which ends the drag, or the
    // candidate, which then takes nothing.
    if (!isWindow(source) || !isWindow(candidate)) return;
    if (loUShort(answer) == 0) return;
    std::uint16_t mode = hiUShort(answer);
    // A mode the extension does not know is no acceptance.
    if (mode > FERRYMODE_REMOVE) return;
    state->target = candidate;
    state->dropMode = mode;
    state->location = FERRYLOC_TARGET;
}

// The zones of h pixels just above and just below the current target, h
// being the height of a menu line. The edges of the target count as inside.
void checkScrollZones(FerryState* state, Point screen) {
    Window target = state->target;
    Rect rect;
    if (!queryWindowRect(target, &rect) || !mapWindowRect(target, WINDOW_DESKTOP, &rect)) return;
    if (screen.x < rect.left || screen.x > rect.right) return;
    std::int32_t h = querySysValue(SYS_CYMENU);
    if (screen.y >= rect.top + h || screen.y <= rect.bottom - h) return;
    if (screen.y > rect.top) {
        state->location = FERRYLOC_SCROLLUP;
        chooseScrollSpeed(state, screen.y - rect.top, h);
    } else if (screen.y < rect.bottom) {
        state->location = FERRYLOC_SCROLLDOWN;
        chooseScrollSpeed(state, rect.bottom - screen.y, h);
    }
}

}  // namespace

namespace ferry::detail {

std::int32_t rowHeight(Window listBox) {
    std::int32_t height = 0;
    if (queryWindowULong(listBox, WORD_STYLE) & LISTSTYLE_OWNERDRAW) {
        Window owner = queryWindow(listBox, REL_OWNER);
        height = loUShort(sendMessage(owner, MSG_MEASUREITEM, queryWindowUShort(listBox, WORD_ID), 0));
    }
    if (height == 0) {
        PresSpace ps = getPS(listBox);
        Point box[TXTBOX_COUNT];
        if (ps && queryTextBox(ps, 1, " ", TXTBOX_COUNT, box)) {
            height = box[TXTBOX_TOPLEFT].y - box[TXTBOX_BOTTOMLEFT].y;
        }
        releasePS(ps);
    }
    return height;
}

}  // namespace ferry::detail

void FerryCheckTargetLocation(Window source, FerryState* dragState, std::int16_t x, std::int16_t y) {
    if (!dragState) return;
    dragState->location = FERRYLOC_NONE;
    Point screen{x, y};
    if (!mapWindowPoints(source, WINDOW_DESKTOP, &screen, 1)) return;
    // The capture does not matter here: the source itself is found too.
    Window under = windowFromPoint(WINDOW_DESKTOP, screen);
    if (isClass(under, CLASS_LISTBOX)) {
        askCandidate(source, dragState, under);
    } else {
        checkScrollZones(dragState, screen);
    }
}

std::int16_t FerryLocateListboxItem(Window list, Window from, std::int16_t y, std::uint16_t form) {
    Point point{0, y};
    mapWindowPoints(from, list, &point, 1);
    // A multi-column control is measured on its first column; the position
    // stays relative to the control, on whose bottom edge the columns stand.
    Window measured = isClass(list, kTabulaClass) ? windowFromId(list, 1) : list;
    std::int32_t height = rowHeight(measured);
    std::int16_t top = ask16(measured, LIST_QUERYTOPINDEX);
    // Without a row height no row can be told apart: the top row answers.
    if (height <= 0) return top;
    Rect rect;
    queryWindowRect(measured, &rect);
    std::int32_t below = rect.top - 2 - point.y;  // distance under the inner top edge
    std::int32_t row = below / height;            // truncates toward zero
    auto index = static_cast<std::int16_t>(row + top);
    if (form == FERRYFIND_INSERT && below % height > height / 2) index = static_cast<std::int16_t>(index + 1);
    return index;
}
