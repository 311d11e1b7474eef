// Title strip, fonts and colours: the frame paints the titles in the title
// font and colours; font and colour changes of the frame and of the column
// lists are recorded, spread and reported to the owner.
#include <cstring>

#include "tabula_internal.h"

using namespace vireo;
using namespace tabula::detail;

namespace {

TabulaInstance* frameInstance(Window frame) {
    return static_cast<TabulaInstance*>(queryWindowPtr(frame, 0));
}

void notifyPresParam(TabulaInstance* instance, std::uint16_t column, std::uint16_t kind) {
    notifyOwner(instance, TABULAN_PRESPARAMCHANGED, makeParam(column, kind));
}

// Reads a font presentation parameter of the window itself into a
// TABULA_FONTSIZE field; none gives the empty text.
void readFont(Window window, char* field) {
    char buffer[TABULA_FONTSIZE] = {};
    std::uint32_t length = queryPresParam(window, PRES_FONTNAMESIZE, QPF_NOINHERIT, sizeof buffer, buffer);
    copyFontText(field, buffer, length);
}

// Reads a colour presentation parameter (inherited from owners); the field
// keeps its value when there is none.
void readColor(Window window, std::uint32_t type, std::uint32_t* field) {
    std::uint32_t value = 0;
    if (queryPresParam(window, type, 0, sizeof value, &value) == sizeof value) *field = value;
}

// The colour around the column list boxes: the background that the
// control's owners give it, else the dialog background, so the margins the
// layout leaves beside and under the lists look like the window they sit on.
Color surroundColor(PresSpace ps, Window control) {
    std::uint32_t rgb = 0;
    if (queryPresParam(control, PRES_BACKGROUNDCOLOR, 0, sizeof rgb, &rgb) != sizeof rgb)
        return SYSCOLOR_DIALOGBACKGROUND;
    return TabulaColorIndex(ps, rgb);
}

// While a title is dragged: a bar through the strip where the column
// will land.
void paintLandingMarker(PresSpace ps, const TabulaInstance* instance, std::int32_t B, std::int32_t H) {
    std::int32_t x = instance->view ? instance->view->markerX : -1;
    if (x < 0) return;
    fillRect(ps, Rect{x - 1, B, x + 2, H - 1}, SYSCOLOR_HILITEBACKGROUND);
}

void paintFrame(Window frame, TabulaInstance* instance) {
    Rect update;
    PresSpace ps = beginPaint(frame, &update);
    if (!ps) return;
    WindowPos framePos;
    queryWindowPos(frame, &framePos);
    std::int32_t W = framePos.cx;
    std::int32_t H = framePos.cy;
    TabulaColumn* first = firstColumn(instance);
    WindowPos listPos;
    std::int32_t B = first && queryWindowPos(first->listWindow, &listPos) ? listPos.cy : 0;

    // Every paint adds colour-table entries; dropping the added ones first
    // keeps the table from growing over a long run.
    createLogColorTable(ps, LCOL_RESET, LCOLF_CONSECRGB, 0, 0, nullptr);
    // Below the strip the lists and separators cover almost everything; the
    // rows and columns they leave (the layout's margins, and everything while
    // the lists are being moved) are filled, so nothing old shows through.
    if (update.bottom < B) fillRect(ps, Rect{0, 0, W, B}, surroundColor(ps, instance->controlWindow));
    fillRect(ps, Rect{0, B, W - 1, H - 1}, TabulaColorIndex(ps, instance->titleBackColor));
    setColor(ps, SYSCOLOR_WINDOWFRAME);
    moveTo(ps, Point{0, B});
    lineTo(ps, Point{0, H - 1});
    lineTo(ps, Point{W - 1, H - 1});
    lineTo(ps, Point{W - 1, B});

    Color text = TabulaColorIndex(ps, instance->titleForeColor);
    std::int32_t V = querySysValue(SYS_CXVSCROLL);
    for (TabulaColumn* column = firstShown(instance); column; column = shownRight(column)) {
        WindowPos pos;
        if (!queryWindowPos(column->listWindow, &pos)) continue;
        Rect rect{clampCoord(std::int64_t{pos.x} + 1), B, clampCoord(std::int64_t{pos.x} + pos.cx - V - 2), H - 1};
        setColor(ps, text);
        drawSortMark(ps, instance, column, &rect);
        const char* title = column->title ? column->title : "";
        drawText(ps, static_cast<std::int32_t>(std::strlen(title)), title, &rect, COLOR_DEFAULT, COLOR_DEFAULT,
                 TEXT_CENTER | TEXT_VCENTER | TEXT_TEXTATTRS);
        if (instance->style & TABULAS_NOSEPARATORS) {
            setColor(ps, SYSCOLOR_WINDOWFRAME);
            moveTo(ps, Point{pos.x, B - 1});
            lineTo(ps, Point{pos.x, H - 1});
        }
    }
    paintLandingMarker(ps, instance, B, H);
    endPaint(ps);
}

void framePresParamChanged(Window frame, TabulaInstance* instance, std::uint32_t type) {
    if (instance->creating) return;
    Window control = instance->controlWindow;
    switch (type) {
    case PRES_FONTNAMESIZE:
        readFont(frame, instance->titleFont);
        relayout(instance);
        // The owner may have destroyed the control while it was laid out.
        if (!isWindow(control)) return;
        invalidateRect(frame, nullptr, false);
        notifyPresParam(instance, 0, TABULA_PPKIND_FONT);
        break;
    case PRES_BACKGROUNDCOLOR:
        readColor(frame, PRES_BACKGROUNDCOLOR, &instance->titleBackColor);
        instance->titleColorsFromSystem = 0;
        invalidateRect(frame, nullptr, false);
        notifyPresParam(instance, 0, TABULA_PPKIND_BACKGROUND);
        break;
    case PRES_FOREGROUNDCOLOR:
        readColor(frame, PRES_FOREGROUNDCOLOR, &instance->titleForeColor);
        instance->titleColorsFromSystem = 0;
        invalidateRect(frame, nullptr, false);
        notifyPresParam(instance, 0, TABULA_PPKIND_FOREGROUND);
        break;
    default:
        break;
    }
}

// Gives `type` with the value in `value` to every column list box.
void spread(TabulaInstance* instance, std::uint32_t type, std::uint32_t size, const void* value) {
    Window control = instance->controlWindow;
    instance->inPresParam = 1;
    for (int number = 1; number <= instance->columnCount; ++number) {
        if (!isWindow(control)) return;  // destroyed meanwhile
        TabulaColumn* column = columnByNumber(instance, number);
        if (column) setPresParam(column->listWindow, type, size, value);
    }
    instance->inPresParam = 0;
}

// While the control is being made, every new column gets the list font and
// colours of the record. A change the owner makes meanwhile (from a
// notification of the creation: a row height asked for, the first layout)
// reaches one column: the record takes it and the columns made so far get
// it too, so every column ends with the same font and colours. The control
// is laid out and the owner told of nothing yet: the creation does both.
void creationPresParamChanged(TabulaColumn* column, std::uint32_t type) {
    TabulaInstance* instance = column->instance;
    switch (type) {
    case PRES_FONTNAMESIZE: {
        char font[TABULA_FONTSIZE];
        readFont(column->listWindow, font);
        if (std::strcmp(font, instance->listFont) == 0) return;  // a new column taking the record's font
        std::memcpy(instance->listFont, font, sizeof font);
        spread(instance, PRES_FONTNAMESIZE, static_cast<std::uint32_t>(std::strlen(font) + 1), font);
        break;
    }
    case PRES_BACKGROUNDCOLOR:
    case PRES_FOREGROUNDCOLOR: {
        std::uint32_t* field = type == PRES_BACKGROUNDCOLOR ? &instance->listBackColor : &instance->listForeColor;
        std::uint32_t before = *field;
        readColor(column->listWindow, type, field);
        std::uint32_t value = *field;
        if (value == before || (instance->style & TABULAS_COLUMNCOLORS)) return;
        spread(instance, type, 4, &value);
        break;
    }
    default:
        break;
    }
}

}  // namespace

namespace tabula::detail {

void listPresParamChanged(TabulaColumn* column, std::uint32_t type) {
    TabulaInstance* instance = column->instance;
    if (instance->inPresParam) return;
    if (instance->creating) {
        creationPresParamChanged(column, type);
        return;
    }
    Window control = instance->controlWindow;
    std::uint16_t number = column->number;
    switch (type) {
    case PRES_FONTNAMESIZE: {
        readFont(column->listWindow, instance->listFont);
        char font[TABULA_FONTSIZE];
        std::memcpy(font, instance->listFont, sizeof font);
        spread(instance, PRES_FONTNAMESIZE, static_cast<std::uint32_t>(std::strlen(font) + 1), font);
        if (!isWindow(control)) return;
        relayout(instance);
        if (!isWindow(control)) return;
        notifyPresParam(instance, number, TABULA_PPKIND_FONT);
        break;
    }
    case PRES_BACKGROUNDCOLOR:
    case PRES_FOREGROUNDCOLOR: {
        bool background = type == PRES_BACKGROUNDCOLOR;
        std::uint32_t* field = background ? &instance->listBackColor : &instance->listForeColor;
        instance->inPresParam = 1;
        readColor(column->listWindow, type, field);
        std::uint32_t value = *field;
        if (!(instance->style & TABULAS_COLUMNCOLORS)) spread(instance, type, 4, &value);
        if (!isWindow(control)) return;
        instance->inPresParam = 0;
        notifyPresParam(instance, number, background ? TABULA_PPKIND_BACKGROUND : TABULA_PPKIND_FOREGROUND);
        break;
    }
    default:
        break;
    }
}

}  // namespace tabula::detail

Color TabulaColorIndex(PresSpace surface, std::uint32_t rgb) {
    std::int32_t data[4] = {};
    queryColorData(surface, 4, data);
    std::int32_t index = data[QCD_HIINDEX] + 1;
    std::int32_t entry = static_cast<std::int32_t>(rgb);
    createLogColorTable(surface, 0, LCOLF_CONSECRGB, index, 1, &entry);
    return index;
}

MResult TabulaFrameProc(Window window, Message message, MParam param1, MParam param2) {
    if (message == MSG_CREATE) {
        setWindowPtr(window, 0, ptrFromParam<void>(param1));
        return 0;
    }
    TabulaInstance* instance = frameInstance(window);
    if (!instance) return defaultWindowProc(window, message, param1, param2);
    switch (message) {
    case MSG_PAINT:
        paintFrame(window, instance);
        return 0;
    case MSG_PRESPARAMCHANGED:
        framePresParamChanged(window, instance, static_cast<std::uint32_t>(param1));
        return 0;
    case MSG_SYSCOLORCHANGE:
        // A strip in the system's colours follows them into another
        // scheme; colours the owner gave it stay.
        if (instance->titleColorsFromSystem) {
            instance->titleBackColor = querySysColor(SYSCOLOR_WINDOW);
            instance->titleForeColor = querySysColor(SYSCOLOR_WINDOWTEXT);
            invalidateRect(window, nullptr, false);
        }
        return 0;
    case MSG_BUTTON1DOWN:
    case MSG_BUTTON1DBLCLK: {
        // A click on the strip hands the focus to a column, as before; with
        // sorting or reordering on, a press on a title starts a gesture
        // (a quick second click counts as a click of its own).
        Window control = instance->controlWindow;
        if (message == MSG_BUTTON1DBLCLK && !(instance->features & (TABULAF_SORT | TABULAF_REORDER)))
            return defaultWindowProc(window, message, param1, param2);
        setFocus(control);
        if (isWindow(control)) titlePress(instance, window, Point{loShort(param1), hiShort(param1)});
        return 1;
    }
    case MSG_MOUSEMOVE:
        if (!instance->view->pressed) return defaultWindowProc(window, message, param1, param2);
        titleMove(instance, window, Point{loShort(param1), hiShort(param1)});
        return 1;
    case MSG_BUTTON1UP:
        if (!instance->view->pressed) return defaultWindowProc(window, message, param1, param2);
        titleRelease(instance, window, Point{loShort(param1), hiShort(param1)});
        return 1;
    case MSG_CONTEXTMENU:
        // Button 2 on the strip: the column menu when it is on; else the
        // request goes on to the control (and whatever is attached to it),
        // as before.
        if (!(instance->features & TABULAF_COLUMNMENU) || param2 != 0)
            return defaultWindowProc(window, message, param1, param2);
        {
            Point at{loShort(param1), hiShort(param1)};
            TabulaColumn* column = columnAtX(instance, at.x);
            Point onDesktop = at;
            mapWindowPoints(window, WINDOW_DESKTOP, &onDesktop, 1);
            openColumnMenu(instance, column, onDesktop);
        }
        return 1;
    default:
        return defaultWindowProc(window, message, param1, param2);
    }
}
