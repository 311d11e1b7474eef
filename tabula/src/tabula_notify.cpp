// Notifications: the columns' reports reach the owner once, under the
// control's id; owner drawing goes to the owner with the column number; the
// focus is handed on to a column.
#include <utility>

#include "tabula_internal.h"

using namespace vireo;

namespace tabula::detail {

MResult notifyOwner(TabulaInstance* instance, std::uint16_t code, MParam param2) {
    return sendMessage(instance->ownerWindow, MSG_CONTROL, makeParam(instance->controlId, code), param2);
}

void relayout(TabulaInstance* instance) {
    WindowPos pos;
    if (!queryWindowPos(instance->controlWindow, &pos)) return;
    TabulaSizeChildren(instance, pos.cx, pos.cy);
    announceTableShape(instance);
}

void beginHold(TabulaInstance* instance) {
    ++instance->holdDepth;
}

namespace {

// The owner hears of a selection change every column made itself, under the
// notification guard: what it selects while handling it stays unreported,
// as after a mirrored change.
void reportAlikeSelection(TabulaInstance* instance, std::uint16_t columnNumber) {
    if (instance->inNotify) return;
    instance->inNotify = 1;
    instance->notifyColumn = columnNumber;
    announceTableSelection(instance);
    notifyOwner(instance, LISTN_SELECT, paramFromWindow(instance->controlWindow));
    // The owner may have destroyed the control; the record is still readable.
    instance->inNotify = 0;
}

}  // namespace

void endHold(TabulaInstance* instance) {
    if (instance->holdDepth > 0) --instance->holdDepth;
    if (instance->holdDepth > 0) return;
    // The record stays readable after the control's destruction; the work
    // stops then. A report delivered may lead to the other being dropped
    // (the owner's handling of the first changes the columns again).
    Window control = instance->controlWindow;
    bool alike = (instance->heldReports & kHeldAlike) != 0;
    const std::pair<std::uint32_t, std::uint16_t> kinds[] = {{kHeldSelect, LISTN_SELECT},
                                                             {kHeldScroll, LISTN_SCROLL}};
    for (auto [bit, code] : kinds) {
        if (!(instance->heldReports & bit) || !isWindow(control)) continue;
        instance->heldReports &= ~bit;
        std::uint16_t number = bit == kHeldSelect ? instance->heldSelectColumn : instance->heldScrollColumn;
        if (bit == kHeldSelect && alike) {
            reportAlikeSelection(instance, number);
            continue;
        }
        TabulaColumn* column = columnByNumber(instance, number);
        if (!column) continue;
        handleChildNotification(control, instance, makeParam(number, code), paramFromWindow(column->listWindow));
    }
    instance->heldReports = 0;
}

MResult handleChildNotification(Window window, TabulaInstance* instance, MParam param1, MParam param2) {
    // While one notification is handled (including the owner's handling of
    // it), every other report of a column is a consequence and is dropped.
    if (instance->inNotify) return 0;
    std::uint16_t childId = loUShort(param1);
    std::uint16_t code = hiUShort(param1);
    // While a routed message is handed to the columns, their selection and
    // scroll reports wait for the walk to end.
    if (instance->holdDepth > 0 && (code == LISTN_SELECT || code == LISTN_SCROLL)) {
        std::uint32_t bit = code == LISTN_SELECT ? kHeldSelect : kHeldScroll;
        if (!(instance->heldReports & bit)) {
            instance->heldReports |= bit;
            if (code == LISTN_SELECT) instance->heldSelectColumn = childId;
            else instance->heldScrollColumn = childId;
        }
        return 0;
    }
    instance->inNotify = 1;
    instance->notifyColumn = childId;

    MParam forwarded = param2;
    switch (code) {
    case LISTN_SELECT:
        mirrorSelection(instance, windowFromParam(param2), childId);
        if (isWindow(window)) announceTableSelection(instance);
        forwarded = paramFromWindow(window);
        break;
    case LISTN_SCROLL:
        postMessage(window, TABULA_SYNCTOPINDEX, param1, param2);
        announceAccessEvent(window, ACCEVENT_SCROLLED, ACCESS_SELF, ACCESS_SELF);
        forwarded = paramFromWindow(window);
        break;
    case LISTN_SETFOCUS:
    case LISTN_KILLFOCUS:
    case LISTN_ENTER:
        forwarded = paramFromWindow(window);
        break;
    default:
        break;
    }
    if (!isWindow(window)) return 0;
    MResult answer = notifyOwner(instance, code, forwarded);
    // The owner may have destroyed the control while handling it; the
    // record is still readable, and clearing the guard does no harm.
    instance->inNotify = 0;
    return answer;
}

MResult forwardOwnerDraw(TabulaInstance* instance, Message message, MParam param1, MParam param2) {
    return sendMessage(instance->ownerWindow, message, makeParam(instance->controlId, loUShort(param1)), param2);
}

void focusReceived(TabulaInstance* instance) {
    if (!instance->focusList) {
        TabulaColumn* first = firstShown(instance);
        if (first) instance->focusList = first->listWindow;
    }
    postMessage(instance->controlWindow, TABULA_RESTOREFOCUS, 0, 0);
}

void restoreFocus(TabulaInstance* instance) {
    if (queryFocus() != instance->controlWindow || !instance->focusList) return;
    // A column hidden since hands the focus to the first one shown.
    TabulaColumn* column = columnOfList(instance->focusList);
    if (column && column->instance == instance && column->hidden) {
        if (TabulaColumn* first = firstShown(instance)) instance->focusList = first->listWindow;
    }
    setFocus(instance->focusList);
}

}  // namespace tabula::detail
