// Separators: a bordered bar between two columns that the user moves with
// the mouse, or with the keyboard after Ctrl+Left/Right, to resize them.
#include "tabula_internal.h"

using namespace vireo;
using namespace tabula::detail;

namespace {

TabulaColumn* separatorColumn(Window separator) {
    return static_cast<TabulaColumn*>(queryWindowPtr(separator, 0));
}

void paintSeparator(Window separator) {
    PresSpace ps = beginPaint(separator, nullptr);
    if (!ps) return;
    WindowPos pos;
    queryWindowPos(separator, &pos);
    // The bottom row in the light 3D colour: white in the light scheme, a
    // lighter grey than the surface in the dark one.
    setColor(ps, SYSCOLOR_BUTTONLIGHT);
    moveTo(ps, Point{0, 0});
    lineTo(ps, Point{pos.cx - 1, 0});
    drawBorder(ps, Rect{0, 1, pos.cx, pos.cy}, 1, 1, SYSCOLOR_WINDOWFRAME, SYSCOLOR_WINDOW, BORDER_INTERIOR);
    endPaint(ps);
}

// Fits a column as the user asked and tells the owner, as after a move.
MResult fitByUser(TabulaColumn* column) {
    TabulaInstance* instance = column->instance;
    Window control = instance->controlWindow;
    if (!fitColumns(instance, column) || !isWindow(control)) return 0;
    return notifyOwner(instance, TABULAN_COLUMNSRESIZED, makeParam(column->number, std::uint16_t{0}));
}

}  // namespace

MResult TabulaSepProc(Window window, Message message, MParam param1, MParam param2) {
    if (message == MSG_CREATE) {
        setWindowPtr(window, 0, ptrFromParam<void>(param1));
        return defaultWindowProc(window, message, param1, param2);
    }
    TabulaColumn* column = separatorColumn(window);
    if (!column) return defaultWindowProc(window, message, param1, param2);
    switch (message) {
    case MSG_PAINT:
        paintSeparator(window);
        return 0;
    case MSG_MOUSEMOVE:
        setPointer(querySysPointer(POINTER_SIZEWE));
        return 1;
    case MSG_BUTTON1DOWN:
        TabulaTracking(window, column, 0);
        return 1;
    case MSG_BUTTON1DBLCLK:
        // With TABULAF_FIT, a double click fits the column left of the
        // separator to its widest text; the owner hears of it once.
        if (!(column->instance->features & TABULAF_FIT)) return defaultWindowProc(window, message, param1, param2);
        fitByUser(column);
        return 1;
    default:
        return defaultWindowProc(window, message, param1, param2);
    }
}

MResult TabulaTracking(Window separator, TabulaColumn* leftColumn, std::uint32_t flags) {
    TabulaColumn* rightColumn = leftColumn ? shownRight(leftColumn) : nullptr;
    if (!rightColumn) return 0;
    TabulaInstance* instance = leftColumn->instance;
    Window control = instance->controlWindow;

    WindowPos L, R, S;
    queryWindowPos(leftColumn->listWindow, &L);
    queryWindowPos(rightColumn->listWindow, &R);
    queryWindowPos(separator, &S);
    std::int32_t V = loUShort(static_cast<MParam>(querySysValue(SYS_CXVSCROLL)));
    L.cx -= V;
    R.cx -= V;
    // The layout places every list box a few pixels wider than its text
    // area and scroll bar (listBoxExtra); without taking that off, each move
    // would shift both widths by it (and a move of no distance would change
    // them).
    std::int32_t leftExtra = listBoxExtra(instance, leftColumn);
    std::int32_t rightExtra = listBoxExtra(instance, rightColumn);

    TrackInfo track;
    track.cxBorder = S.cx / 2;
    track.cyBorder = S.cx / 2;
    track.cxKeyboard = 2;
    // The boundary is exactly as high as the separator, so any vertical
    // step would be held back; one pixel keeps the record sensible.
    track.cyKeyboard = 1;
    track.rclTrack = Rect{S.x, S.y, S.x + S.cx, S.y + S.cy};
    track.rclBoundary = Rect{L.x, S.y, R.x + R.cx, S.y + S.cy};
    track.ptlMinTrackSize = Point{S.cx, S.cy};
    track.ptlMaxTrackSize = Point{S.cx, S.cy};
    track.fs = flags | TRACK_MOVE | TRACK_ALLINBOUNDARY;
    // With TABULAF_FIT, Space ends the move by fitting the left column.
    bool fit = (instance->features & TABULAF_FIT) != 0;
    if (fit) track.acceptKey = KEY_SPACE;

    if (flags == TRACK_SETPOINTERPOS) setPointer(querySysPointer(POINTER_SIZEWE));
    bool ok = trackRect(control, PresSpace{}, &track);
    // The tracking loop dispatches messages; the control may be gone now.
    if (!ok || separatorColumn(separator) != leftColumn || !isWindow(control)) return 0;

    if (fit && track.endKey == KEY_SPACE) return fitByUser(leftColumn);
    std::int32_t d = track.rclTrack.left - S.x;
    // With TABULAF_FIT a click that moved nothing changes nothing and is not
    // told: the first click of a double click that fits.
    if (fit && d == 0 && flags == 0) return 0;
    leftColumn->width = clampCoord(std::int64_t{L.cx} - leftExtra + d);
    rightColumn->width = clampCoord(std::int64_t{R.cx} - rightExtra - d);
    relayout(instance);
    if (!isWindow(control)) return 0;
    return notifyOwner(instance, TABULAN_COLUMNSRESIZED, makeParam(leftColumn->number, std::uint16_t{0}));
}
