// Vireo: a single-threaded, message-driven desktop window system.
//
// This is the one public header of the library. Everything lives in
// namespace vireo: handle types, records, constants and free functions.
// Coordinates are pixels relative to a window's parent, origin at the
// lower-left corner, y growing upward. Rectangles exclude their right and
// top edges (a window at x with width cx covers x .. x+cx-1); lines include
// both end points.
//
// Failures are results (a null handle, 0, false, an error code), never
// exceptions. Every handle is an opaque 32-bit value with a generation
// counter: once its object is gone the handle stays invalid forever, and
// calls on it fail cleanly (a message sent to it answers 0).
#pragma once

#include "vireo/types.h"
#include "vireo/windows.h"
#include "vireo/controls.h"
#include "vireo/painting.h"
#include "vireo/dialogs.h"
#include "vireo/access.h"
