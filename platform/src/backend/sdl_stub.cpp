// Placeholder until the SDL2 backend lands: no real display.
#include "internal.h"

namespace vireo::detail {
std::unique_ptr<Backend> makeSdlBackend(std::int32_t, std::int32_t) { return nullptr; }
}  // namespace vireo::detail
