// The predefined scroll bar (CLASS_SCROLLBAR), used by the list box.
#pragma once

#include "vireo.h"

namespace vireo::detail {

void registerScrollBarClass(AppHandle app);

}  // namespace vireo::detail
