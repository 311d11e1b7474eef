// Helpers shared by the sources of the control; not part of its interface.
#pragma once

#include <cstdint>

#include "tabula.h"

namespace tabula::detail {

// A parameter holding a 16-bit value in its low half, high half zero.
inline vireo::MParam lowParam(std::int32_t value) {
    return vireo::makeParam(static_cast<std::uint16_t>(value), std::uint16_t{0});
}


// The records behind a window, or null once the control has released them.
TabulaInstance* instanceOf(vireo::Window control);
TabulaColumn* columnOfList(vireo::Window listBox);

// The list box procedure that the columns subclass (null before the first
// column was made).
vireo::WindowProc listBoxProc();

// Column 1, or null for a control without columns.
inline TabulaColumn* firstColumn(const TabulaInstance* instance) {
    return instance && instance->columnList ? instance->columnList->right : nullptr;
}

// True while `control` still has `instance`: a message sent to a column can
// lead (through the owner) to the destruction of the control, after which
// no record may be read. The window handle is saved before sending.
inline bool alive(vireo::Window control, const TabulaInstance* instance) {
    return instanceOf(control) == instance;
}

// Calls `visit` for every column from the left while the control lives;
// false when the control was destroyed on the way.
template <class Visit>
bool forEachColumn(TabulaInstance* instance, Visit visit) {
    vireo::Window control = instance->controlWindow;
    for (TabulaColumn* column = firstColumn(instance); column; column = column->right) {
        visit(column);
        if (!alive(control, instance)) return false;
    }
    return true;
}

// Column `number` (from 1), or null.
TabulaColumn* columnByNumber(const TabulaInstance* instance, int number);

// Copies a font text of at most TABULA_FONTSIZE - 1 characters into a
// TABULA_FONTSIZE field; a longer text (or one without a terminator inside
// `sourceSize` bytes) is cut at 35 characters.
void copyFontText(char* dest, const char* source, std::size_t sourceSize);

// Sends MSG_CONTROL with the control's id and `code` to the owner.
vireo::MResult notifyOwner(TabulaInstance* instance, std::uint16_t code, vireo::MParam param2);

// Lays the control out again for its current size.
void relayout(TabulaInstance* instance);

// Handlers of TabulaMainProc, one group per concern.
vireo::MResult createControl(vireo::Window window, const TabulaInfo* info);
void destroyControl(vireo::Window window, TabulaInstance* instance);
bool isListMessage(vireo::Message message);
vireo::MResult routeListMessage(TabulaInstance* instance, vireo::Message message, vireo::MParam param1,
                                vireo::MParam param2);
bool isOwnMessage(vireo::Message message);
vireo::MResult handleOwnMessage(TabulaInstance* instance, vireo::Message message, vireo::MParam param1,
                                vireo::MParam param2);
vireo::MResult handleChildNotification(vireo::Window window, TabulaInstance* instance, vireo::MParam param1,
                                       vireo::MParam param2);
vireo::MResult forwardOwnerDraw(TabulaInstance* instance, vireo::Message message, vireo::MParam param1,
                                vireo::MParam param2);
void mirrorSelection(TabulaInstance* instance, vireo::Window source, std::uint16_t sourceId);
void syncTopIndex(TabulaInstance* instance, std::uint16_t columnId);
void focusReceived(TabulaInstance* instance);
void restoreFocus(TabulaInstance* instance);

// Reaction of a column list box to a font or colour change.
void listPresParamChanged(TabulaColumn* column, std::uint32_t type);

}  // namespace tabula::detail
