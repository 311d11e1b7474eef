// Default message processing, shared by every window class.
#include <algorithm>
#include <cstring>

#include "core/state.h"

namespace vireo::detail {

static void paintBackground(Window window, int sysColor) {
    Rect r;
    PresSpace ps = beginPaint(window, &r);
    if (!ps) return;
    std::uint32_t rgb = 0;
    Color color = sysColor;
    if (queryPresParam(window, PRES_BACKGROUNDCOLOR, 0, 4, &rgb) == 4) {
        std::int32_t data[4] = {};
        queryColorData(ps, 4, data);
        std::int32_t index = data[QCD_HIINDEX] + 1;
        std::int32_t value = static_cast<std::int32_t>(rgb);
        if (createLogColorTable(ps, 0, LCOLF_CONSECRGB, index, 1, &value)) color = index;
    }
    fillRect(ps, r, color);
    endPaint(ps);
}

static MResult queryText(WindowRec* w, MParam size, MParam buffer) {
    char* out = ptrFromParam<char>(buffer);
    std::int32_t room = static_cast<std::int32_t>(size);
    if (!out || room <= 0) return 0;
    std::size_t n = std::min<std::size_t>(w->text.size(), static_cast<std::size_t>(room - 1));
    std::memcpy(out, w->text.data(), n);
    out[n] = '\0';
    return n;
}

MResult desktopProc(Window window, Message message, MParam param1, MParam param2) {
    if (message == MSG_PAINT) {
        paintBackground(window, SYSCOLOR_BACKGROUND);
        return 0;
    }
    return defaultWindowProc(window, message, param1, param2);
}

}  // namespace vireo::detail

namespace vireo {

using namespace detail;

MResult defaultWindowProc(Window window, Message message, MParam param1, MParam param2) {
    WindowRec* w = lookupOrDesktop(window);
    if (!w) return 0;
    switch (message) {
    case MSG_PAINT:
        paintBackground(window, SYSCOLOR_WINDOW);
        return 0;
    case MSG_SETWINDOWTEXT:
        w->text = param2 ? ptrFromParam<const char>(param2) : "";
        invalidateWhole(w);
        // An entry field's text is its value, which it announces itself.
        if (g_accessListeners != 0 && w->cls->name != CLASS_ENTRYFIELD)
            announceAccessEvent(window, ACCEVENT_NAMECHANGE, ACCESS_SELF, ACCESS_SELF);
        return 1;
    case MSG_QUERYWINDOWTEXT:
        return queryText(w, param1, param2);
    case MSG_QUERYTEXTLENGTH:
        return w->text.size();
    case MSG_CHAR:
    case MSG_MOUSEWHEEL:
        // Keys and wheel turns a window does not use go to its parent, so
        // dialogs see what their controls leave.
        if (w->parent && w->parent != state().desktop) return sendMessage(w->parent->handle, message, param1, param2);
        return 0;
    case MSG_CONTEXTMENU:
        // A context menu a window has none of is its parent's, as with keys;
        // its point (where the pointer was, or where the keyboard asked for
        // it) moves into the parent's coordinates.
        if (w->parent && w->parent != state().desktop) {
            const MParam point = makeParam(static_cast<std::int32_t>(loShort(param1) + w->x),
                                           static_cast<std::int32_t>(hiShort(param1) + w->y));
            return sendMessage(w->parent->handle, message, point, param2);
        }
        return 0;
    case MSG_CLOSE:
        destroyWindow(window);
        return 0;
    case MSG_QUERYDLGCODE:
        return 0;
    default:
        return 0;
    }
}

}  // namespace vireo
