// Stands in for the SDL backend in a build without SDL2: no window can be
// opened, so a program asked for one says why and runs headless, as it
// does when SDL cannot reach the display.
#include <cstdio>

#include "internal.h"

namespace vireo::detail {

std::unique_ptr<Backend> makeSdlBackend(std::int32_t, std::int32_t) {
    std::fprintf(stderr, "vireo: this build has no SDL backend (SDL2 was not installed when it was built), "
                         "so no window opens; VIREO_BACKEND=web serves the program to a browser\n");
    return nullptr;
}

}  // namespace vireo::detail
