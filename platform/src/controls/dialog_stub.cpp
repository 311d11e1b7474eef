// Placeholder until dialogs, menus and tracking land.
#include "internal.h"

namespace vireo {
// Answers the dialog, menu and rectangle-tracking calls with fixed results: no dialog or menu is
// loaded or run, and the caller gets 0, false or an empty handle. defaultDialogProc hands its
// message to defaultWindowProc unchanged. The item functions do real work, turning an id into a
// window and acting on that window.
std::uint32_t runDialog(Window, Window, WindowProc, Module, std::uint16_t, void*) { return 0; }
Window loadDialog(Window, Window, WindowProc, Module, std::uint16_t, void*) { return {}; }
std::uint32_t processDialog(Window) { return 0; }
bool dismissDialog(Window, std::uint32_t) { return false; }
MResult defaultDialogProc(Window w, Message m, MParam p1, MParam p2) { return defaultWindowProc(w, m, p1, p2); }
bool setDialogItemText(Window dialog, std::uint16_t id, const char* text) {
    Window item = windowFromId(dialog, id);
    return item ? setWindowText(item, text) : false;
}
std::int32_t queryDialogItemText(Window dialog, std::uint16_t id, std::int32_t size, char* buffer) {
    return queryWindowText(windowFromId(dialog, id), size, buffer);
}
MResult sendDialogItemMessage(Window dialog, std::uint16_t id, Message m, MParam p1, MParam p2) {
    return sendMessage(windowFromId(dialog, id), m, p1, p2);
}
// One unit counts as one pixel: (40, 20) comes back as (40, 20).
Point dialogUnitsToPixels(Point units) { return units; }
Window loadMenu(Window, Module, std::uint16_t) { return {}; }
bool popupMenu(Window, Window, Window, std::int32_t, std::int32_t, std::uint16_t, std::uint32_t) { return false; }
bool trackRect(Window, PresSpace, TrackInfo*) { return false; }
}  // namespace vireo

namespace vireo::detail {
void registerDialogClasses(AppHandle) {}
}  // namespace vireo::detail
