// Placeholder until the list box lands.
#include "internal.h"

namespace vireo::detail {
void registerListBoxClasses(AppHandle) {}
}  // namespace vireo::detail
