// The push button: a bevelled box with a centred (mnemonic) text, pressed
// by a mouse click inside it, by Space or Enter while it has the focus, or
// by BUTTON_CLICK. A press posts MSG_COMMAND with the button's id to its
// owner. The default button (BUTTONSTYLE_DEFAULT) has a thick border and is
// pressed by Enter anywhere in its dialog.
#include <string>

#include "controls/controls_internal.h"

namespace vireo::detail {
namespace {

// Keeps one small record per button in a window slot and turns mouse, keyboard and BUTTON_CLICK
// input into a posted command. Messages enter through buttonProc, which fetches the record and
// hands it to the handler concerned. Handlers change the pressed look through setPressed, which
// only invalidates; the drawing waits for MSG_PAINT. The slot is filled in MSG_CREATE and emptied
// in MSG_DESTROY, so code reached outside that span must cope with a null record.
constexpr int kButtonSlot = 4;

struct ButtonData {
    bool pressed = false;     // drawn pushed in
    bool tracking = false;    // button 1 went down on us and the pointer is captured
    bool spaceDown = false;   // Space is held down on us
    bool isDefault = false;   // the dialog's default button
};

void releaseButtonData(void* data) { delete static_cast<ButtonData*>(data); }

ButtonData* buttonData(Window window) { return static_cast<ButtonData*>(queryWindowPtr(window, kButtonSlot)); }

// Invalidates only on a real change, so repeated mouse moves or key repeats cause no repainting.
void setPressed(Window window, ButtonData* data, bool pressed) {
    if (data->pressed == pressed) return;
    data->pressed = pressed;
    invalidateRect(window, nullptr, false);
}

// Posts the command: the owner may destroy us in response, so nothing of
// ours is touched after this.
void click(Window window, bool byPointer) {
    const std::uint16_t id = queryWindowUShort(window, WORD_ID);
    // Needs no record, so BUTTON_CLICK gets through even when the slot is empty. The second value
    // in param2 is 1 for a mouse click, else 0.
    postMessage(ownerOrParent(window), MSG_COMMAND, id, makeParam(CMDSRC_PUSHBUTTON, std::uint16_t(byPointer ? 1 : 0)));
}

// Takes its edges in Rect order, y growing upwards. Empty or inverted strips are dropped, so a
// bevel too large for a tiny button is not drawn inside out.
void fillStrip(PresSpace ps, std::int32_t l, std::int32_t b, std::int32_t r, std::int32_t t, Color c) {
    if (r > l && t > b) fillRect(ps, Rect{l, b, r, t}, c);
}

// A two-pixel bevel: light top-left and dark bottom-right, swapped when pressed.
void drawBevel(PresSpace ps, Rect r, bool pressed) {
    const Color topLeft = pressed ? SYSCOLOR_BUTTONDARK : SYSCOLOR_BUTTONLIGHT;
    const Color bottomRight = pressed ? SYSCOLOR_BUTTONLIGHT : SYSCOLOR_BUTTONDARK;
    // Each pass draws one ring, then shrinks the rectangle by a pixel. For 0,0,10,10 the bottom
    // strip starts at x 1 and the right one ends below y 9, so the two corners shared by both
    // colours keep the top-left one.
    for (int i = 0; i < 2; ++i) {
        fillStrip(ps, r.left, r.top - 1, r.right, r.top, topLeft);
        fillStrip(ps, r.left, r.bottom, r.left + 1, r.top, topLeft);
        fillStrip(ps, r.left + 1, r.bottom, r.right, r.bottom + 1, bottomRight);
        fillStrip(ps, r.right - 1, r.bottom + 1, r.right, r.top - 1, bottomRight);
        r = Rect{r.left + 1, r.bottom + 1, r.right - 1, r.top - 1};
    }
}

void paintButton(Window window) {
    ButtonData* data = buttonData(window);
    PresSpace ps = beginPaint(window, nullptr);
    if (!ps) return;
    WindowPos pos;
    queryWindowPos(window, &pos);
    Rect r{0, 0, pos.cx, pos.cy};
    const bool isDefault = data && data->isDefault;
    const bool pressed = data && data->pressed;
    const std::int32_t frame = isDefault ? 2 : 1;
    drawBorder(ps, r, frame, frame, isDefault ? SYSCOLOR_BUTTONDEFAULT : SYSCOLOR_WINDOWFRAME,
               presColor(ps, window, PRES_BACKGROUNDCOLOR, SYSCOLOR_BUTTONMIDDLE), BORDER_INTERIOR);
    r = Rect{r.left + frame, r.bottom + frame, r.right - frame, r.top - frame};
    drawBevel(ps, r, pressed);

    applyPresFont(ps, window);
    std::string text(static_cast<std::size_t>(queryWindowTextLength(window)) + 1, '\0');
    queryWindowText(window, static_cast<std::int32_t>(text.size()), text.data());
    Rect textRect{r.left + 2, r.bottom + 2, r.right - 2, r.top - 2};
    // The text moves one pixel right and down when pushed in. A 40 by 20 default button has frame
    // 2, giving 4,4,36,16 at rest and 5,3,37,15 pressed; the focus frame below stays put.
    if (pressed) { textRect.left += 1; textRect.right += 1; textRect.bottom -= 1; textRect.top -= 1; }
    const Color fg = isWindowEnabled(window) ? presColor(ps, window, PRES_FOREGROUNDCOLOR, SYSCOLOR_WINDOWTEXT)
                                             : static_cast<Color>(SYSCOLOR_DISABLEDTEXT);
    drawText(ps, -1, text.c_str(), &textRect, fg, SYSCOLOR_BUTTONMIDDLE,
             TEXT_CENTER | TEXT_VCENTER | TEXT_MNEMONIC);
    if (queryFocus() == window) {
        const Rect focus{r.left + 2, r.bottom + 2, r.right - 2, r.top - 2};
        if (focus.right > focus.left && focus.top > focus.bottom)
            drawBorder(ps, focus, 1, 1, SYSCOLOR_WINDOWFRAME, SYSCOLOR_BUTTONMIDDLE, BORDER_DEFAULT);
    }
    endPaint(ps);
}

// The coordinates are read as signed, since a captured pointer can be left of or below the window.
// At width 40, x 39 is inside and 40 is not.
bool inside(Window window, MParam param1) {
    WindowPos pos;
    queryWindowPos(window, &pos);
    const std::int32_t x = loShort(param1), y = hiShort(param1);
    return x >= 0 && y >= 0 && x < pos.cx && y < pos.cy;
}

MResult buttonDown(Window window, ButtonData* data) {
    if (!(queryWindowULong(window, WORD_STYLE) & BUTTONSTYLE_NOPOINTERFOCUS)) setFocus(window);
    // The record is freed with the window, so this test must stay ahead of the first write to it.
    if (!isWindow(window)) return 1;  // the focus change may have led to our destruction
    setCapture(window);
    data->tracking = true;
    setPressed(window, data, true);
    return 1;
}

MResult buttonUp(Window window, ButtonData* data, MParam param1) {
    if (!data->tracking) return 1;
    // Cleared before the capture is given up, so a MSG_CAPTURELOST that results finds no press to
    // cancel.
    data->tracking = false;
    if (queryCapture() == window) setCapture(WINDOW_NULL);
    const bool wasInside = inside(window, param1);
    setPressed(window, data, false);
    if (wasInside) click(window, true);
    return 1;
}

// Space works like the mouse, pushing in on key down and clicking on release, while Enter clicks
// at once on key down. Alt and Ctrl combinations are passed on before either is considered.
MResult keyPress(Window window, ButtonData* data, MParam param1, MParam param2) {
    const std::uint16_t flags = loUShort(param1);
    const int key = (flags & CHAR_VIRTUALKEY) ? hiUShort(param2) : 0;
    if (flags & (CHAR_ALT | CHAR_CTRL)) return defaultWindowProc(window, MSG_CHAR, param1, param2);
    if (key == KEY_SPACE) {
        if (flags & CHAR_KEYUP) {
            // A release whose key down went elsewhere, or was cancelled by losing the focus, is
            // swallowed without a click.
            if (!data->spaceDown) return 1;
            data->spaceDown = false;
            setPressed(window, data, false);
            click(window, false);
        } else {
            data->spaceDown = true;
            setPressed(window, data, true);
        }
        return 1;
    }
    if (key == KEY_ENTER && !(flags & CHAR_KEYUP)) {
        click(window, false);
        return 1;
    }
    return defaultWindowProc(window, MSG_CHAR, param1, param2);
}

MResult describeButton(Window window, const ButtonData* data, AccessNode* node) {
    if (node->item != ACCESS_SELF) return 0;
    node->role = ROLE_PUSHBUTTON;
    node->name = plainWindowText(window);
    node->states |= ACCSTATE_FOCUSABLE | ((data && data->isDefault) ? ACCSTATE_DEFAULT : 0);
    return 1;
}

MResult buttonProc(Window window, Message message, MParam param1, MParam param2) {
    ButtonData* data = buttonData(window);
    switch (message) {
    case MSG_CREATE: {
        auto* fresh = new ButtonData;
        // Once this succeeds the window owns the record and frees it through releaseButtonData, so
        // MSG_DESTROY must not delete it. Only on failure is it deleted by hand.
        if (!releaseWithWindow(window, fresh, releaseButtonData)) {
            delete fresh;
            return 1;
        }
        fresh->isDefault = (queryWindowULong(window, WORD_STYLE) & BUTTONSTYLE_DEFAULT) != 0;
        setWindowPtr(window, kButtonSlot, fresh);
        return 0;
    }
    case MSG_DESTROY:
        // The record goes with the window; later messages find none.
        setWindowPtr(window, kButtonSlot, nullptr);
        return 0;
    case MSG_PAINT:
        paintButton(window);
        return 0;
    case MSG_BUTTON1DOWN:
    case MSG_BUTTON1DBLCLK:
        return data ? buttonDown(window, data) : 1;
    case MSG_BUTTON1UP:
        return data ? buttonUp(window, data, param1) : 1;
    case MSG_CAPTURELOST:
        // The press ends without a click: its release will not come here.
        if (data && data->tracking) {
            data->tracking = false;
            setPressed(window, data, false);
        }
        return 0;
    case MSG_MOUSEMOVE:
        // Dragging off the button lets it up and dragging back pushes it in again. Tracking stays
        // on throughout, so the place of the release decides whether it clicks.
        if (data && data->tracking) setPressed(window, data, inside(window, param1));
        return defaultWindowProc(window, message, param1, param2);
    case MSG_CHAR:
        return data ? keyPress(window, data, param1, param2) : 0;
    case MSG_FOCUSCHANGE:
        // A zero low half of param2 is taken as the focus leaving. A held Space is then forgotten
        // without a click.
        if (data && !loUShort(param2) && data->spaceDown) {
            data->spaceDown = false;
            setPressed(window, data, false);
        }
        invalidateRect(window, nullptr, false);
        return 0;
    case MSG_ENABLE:
    case MSG_PRESPARAMCHANGED:
        invalidateRect(window, nullptr, false);
        return 0;
    case MSG_SETWINDOWTEXT: {
        const MResult r = defaultWindowProc(window, message, param1, param2);
        invalidateRect(window, nullptr, false);
        return r;
    }
    case MSG_QUERYDLGCODE:
        return DLGC_BUTTON | ((data && data->isDefault) ? DLGC_DEFAULT : 0);
    case MSG_QUERYACCESS:
        return describeButton(window, data, ptrFromParam<AccessNode>(param1));
    case BUTTON_CLICK:
        click(window, false);
        return 1;
    case BUTTON_SETDEFAULT:
        // Any nonzero param1 means true. Setting the same state again neither repaints nor
        // announces.
        if (data && data->isDefault != (param1 != 0)) {
            data->isDefault = param1 != 0;
            invalidateRect(window, nullptr, false);
            announce(window, ACCEVENT_STATECHANGE, ACCESS_SELF, ACCESS_SELF);
        }
        return 1;
    default:
        return defaultWindowProc(window, message, param1, param2);
    }
}

}  // namespace

void registerButtonClass(AppHandle app) {
    // Frame, bevel and text are all laid out from the window size, so a resize has to redraw the
    // whole button, which CLASSSTYLE_SIZEREDRAW asks for.
    registerClass(app, CLASS_BUTTON, buttonProc, CLASSSTYLE_SIZEREDRAW, 8);
}

}  // namespace vireo::detail
