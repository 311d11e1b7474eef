// Looking up registered resources (painting owns the registry).
#pragma once

#include "vireo.h"

namespace vireo::detail {

// The first entry with `id` in the module's tables (module 0: the program's
// own), searched in registration order; null when there is none.
const DialogTemplate* findDialogTemplate(Module module, std::uint16_t id);
const MenuTemplate* findMenuTemplate(Module module, std::uint16_t id);
const BitmapResource* findBitmapResource(Module module, std::uint16_t id);
const PointerResource* findPointerResource(Module module, std::uint16_t id);

}  // namespace vireo::detail
