// Interfaces between the parts of the window system: the core (windows,
// messages, input, timers), painting, the predefined controls and the
// display backends. Not installed; programs use vireo.h only.
#pragma once

#include "internal/access.h"
#include "internal/backend.h"
#include "internal/framebuffer.h"
#include "internal/hooks.h"
#include "internal/painting.h"
#include "internal/resources.h"
#include "internal/scale.h"
#include "internal/scheme.h"
#include "internal/windows.h"

namespace vireo::detail {

// ---------------------------------------------------------------------------
// Lifetime of records: the one rule for every control
// ---------------------------------------------------------------------------
//
// A control makes its record in MSG_CREATE and registers it with
// releaseWithWindow; it never frees it in MSG_DESTROY (it may clear its
// window slot there, so late messages find no record). The core frees the
// record after the window is destroyed and no window procedure runs
// anywhere, so a handler may keep using its record after any send.
//
// What a handler must still do: after a call that may run code of others
// (a notification to the owner, a message to a child or to itself that a
// subclass may see, setWindowPos, setFocus, enableWindow) it checks
// isWindow(self), with the handle it saved, before it goes on working; the
// handle of a destroyed window is dead at once and its children are gone.
//
// Code that runs outside every window procedure (the body of a modal loop
// between dispatches, which a program may start from main) holds no record
// across a dispatch: when the dispatch returns to that level, destroyed
// windows are freed. Such code looks its record up again through the
// handle after each dispatch (a dead handle finds none).

}  // namespace vireo::detail
