// Announcing accessibility changes from inside the window system: the
// check that nobody listens costs one comparison, so the list box and the
// core announce on every change without slowing down when nobody reads.
#pragma once

#include <string>

#include "vireo.h"

namespace vireo::detail {

// Listeners registered now (addAccessListener).
extern int g_accessListeners;

// announceAccessEvent, without the call while nobody listens.
inline void announce(Window window, std::uint32_t event, std::int32_t item, std::int32_t cell) {
    if (g_accessListeners != 0) announceAccessEvent(window, event, item, cell);
}

// The focus moved to `window`: its element with the focus (or that of the
// window owning it) is announced.
void announceFocus(Window window);
// Nothing has the focus any more: the next focus announcement goes out
// even when it names the element that had it last.
void forgetAnnouncedFocus();
// Appends the "access" member of a window's dump object (its node and
// elements), nothing for a window out of the tree.
void appendAccessDump(std::string& out, Window window);

}  // namespace vireo::detail
