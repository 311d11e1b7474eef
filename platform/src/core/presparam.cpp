// Presentation parameters: fonts and colours stored per window, inherited
// through the owner chain (then the parent chain).
#include <algorithm>
#include <cstring>

#include "core/state.h"

namespace vireo {

using namespace detail;

// Keeps typed byte values in each window's presParams map. Setting or removing one touches only
// the window's own map, then tells its procedure and invalidates it whole, while queryPresParam
// searches outward and stops short of the desktop.
bool setPresParam(Window window, std::uint32_t type, std::uint32_t size, const void* value) {
    WindowRec* w = lookup(window);
    // Size 0 needs no value and stores an empty entry, which still hides an inherited one although
    // the query then returns 0.
    if (!w || type == 0 || (size > 0 && !value) || size > 4096) return false;
    std::vector<unsigned char> bytes(static_cast<const unsigned char*>(value),
                                     static_cast<const unsigned char*>(value) + size);
    if (type == PRES_FONTNAMESIZE) {
        // Font texts are stored zero-terminated whatever size was given.
        auto end = std::find(bytes.begin(), bytes.end(), '\0');
        bytes.erase(end, bytes.end());
        bytes.push_back('\0');
    }
    w->presParams[type] = std::move(bytes);
    // The procedure may destroy the window, so it is looked up again by handle before being
    // invalidated.
    Window h = w->handle;
    callProc(w, MSG_PRESPARAMCHANGED, type, 0);
    if (WindowRec* again = lookup(h)) invalidateWhole(again);
    return true;
}

std::uint32_t queryPresParam(Window window, std::uint32_t type, std::uint32_t options, std::uint32_t size,
                             void* buffer) {
    WindowRec* w = lookupOrDesktop(window);
    if (!w || !buffer || size == 0) return 0;
    const std::vector<unsigned char>* found = nullptr;
    for (WindowRec* cur = w; cur && cur != state().desktop;) {
        auto it = cur->presParams.find(type);
        if (it != cur->presParams.end()) {
            found = &it->second;
            break;
        }
        if (options & QPF_NOINHERIT) break;
        WindowRec* owner = lookup(cur->owner);
        // The owner goes before the parent; a window that owns itself moves on to its parent, or
        // the search would never end.
        cur = (owner && owner != cur) ? owner : cur->parent;
    }
    if (!found) return 0;
    std::uint32_t n = std::min<std::uint32_t>(size, static_cast<std::uint32_t>(found->size()));
    std::memcpy(buffer, found->data(), n);
    // A cut text loses its last byte to the terminator: "8.Mono" read into 4 bytes gives "8.M".
    if (type == PRES_FONTNAMESIZE && n > 0) static_cast<char*>(buffer)[n - 1] = '\0';  // always terminated
    return n;
}

bool removePresParam(Window window, std::uint32_t type) {
    WindowRec* w = lookup(window);
    if (!w) return false;
    if (w->presParams.erase(type) == 0) return false;
    Window h = w->handle;
    callProc(w, MSG_PRESPARAMCHANGED, type, 0);
    if (WindowRec* again = lookup(h)) invalidateWhole(again);
    return true;
}

}  // namespace vireo
