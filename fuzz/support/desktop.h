// The one headless desktop every input of a harness runs on (set up once,
// so a harness runs thousands of inputs a second), its owner window, the
// idle hook that ends modal loops, and what must hold once a control goes.
#pragma once

#include <cstdint>
#include <vector>

#include "vireo.h"

namespace fuzz {

// A reaction of the owner: answers true with *result set to consume the
// message, false to let the owner answer as usual.
using OwnerHook = bool (*)(vireo::Window owner, vireo::Message message, vireo::MParam param1,
                           vireo::MParam param2, vireo::MResult* result);

// Desktop size of every harness.
inline constexpr std::int32_t kDesktopWidth = 640;
inline constexpr std::int32_t kDesktopHeight = 480;

// Opens the desktop on the first call; answers the owner window, which
// covers the desktop and owns every control a harness makes.
vireo::Window desktopOwner();

// The owner's reaction hook (null: none) and the row height it answers to
// MSG_MEASUREITEM.
void setOwnerHook(OwnerHook hook);
// True while an owner hook is set: the owner may change the rows inside
// any notification.
bool ownerReacts();
void setMeasuredHeight(std::int32_t height);

// Keys a modal loop (keyboard column resizing) receives when it waits for
// input, first to last; once they are used up it gets Esc, and the
// buttons are released.
struct ModalKey {
    int virtualKey;           // KEY_*
    std::uint16_t modifiers;  // CHAR_SHIFT, CHAR_CTRL, CHAR_ALT
};
void setModalKeys(std::vector<ModalKey> keys);
// Starts counting a modal loop's waits anew (every step may open loops of
// its own); a loop that waits very often without ending is reported.
void resetModalWatch();

// With FUZZ_TRACE set in the environment, a replayed input tells what it
// does, step by step, on the error stream (printf-style, one line a call).
bool tracing();
void trace(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Reports a broken invariant and aborts, which the fuzzer records.
[[noreturn]] void fail(const char* what, long a = 0, long b = 0);

// Ends an input: destroys `control` if it still lives, processes what is
// pending, and checks that nothing of it is left behind: the capture,
// the focus and every timer belong to live windows.
void finishInput(vireo::Window control);

// The capture, the focus and the timers belong to live windows.
void checkNothingDangles();

// Timer `id` of `window` runs.
bool timerRuns(vireo::Window window, std::uint32_t id);

}  // namespace fuzz
