// Windows as the core shows them to painting and the controls: their
// rectangles, visible regions, update regions and the walk over the tree.
#pragma once

#include <string>
#include <string_view>

#include <pixman.h>

#include "vireo.h"

namespace vireo::detail {

// The window's rectangle in desktop coordinates.
bool desktopRect(Window window, Rect* rect);
std::uint32_t classStyle(Window window);
// The region of the desktop in which the window may draw: its rectangle
// clipped by its ancestors, less the siblings above it (its own and its
// ancestors'), less its children when it or its class clips children.
// Empty when the window or an ancestor is hidden or its drawing is suspended.
// `region` must be initialised by the caller.
void visibleRegion(Window window, bool excludeChildren, pixman_region32_t* region);
// Moves the window's pending update region (desktop coordinates) into
// `region` and validates the window. `region` must be initialised.
void takeUpdateRegion(Window window, pixman_region32_t* region);
// True when drawing of the window or an ancestor is suspended.
bool drawingSuspended(Window window);
// Runs `callback` on every window of the tree, parents before children.
void forEachWindow(void (*callback)(Window window, int depth, void* context), void* context);
// Appends `text` as a quoted JSON string: quotes, backslashes and \n \r \t
// escaped, other bytes outside printable ASCII as \u00XX (for window dumps).
void appendJsonString(std::string& out, std::string_view text);

// For a call a program makes into a control directly, not by a message,
// that may run code of others (an owner asked to measure an item): while
// one is held, the records of windows destroyed meanwhile stay readable,
// as they do while a window procedure runs (see the lifetime rule in
// internal.h), so the control checks isWindow and goes on safely.
void keepRecords();
void endKeepRecords();
class RecordsKept {
public:
    RecordsKept() { keepRecords(); }
    ~RecordsKept() { endKeepRecords(); }
    RecordsKept(const RecordsKept&) = delete;
    RecordsKept& operator=(const RecordsKept&) = delete;
};

}  // namespace vireo::detail
