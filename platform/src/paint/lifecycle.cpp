// Painting state for one session of the window system: set up by
// initialize(), dropped by terminate().
#include "internal.h"
#include "paint/fonts.h"
#include "paint/paint_parts.h"
#include "paint/surface.h"

namespace vireo::detail {

void paintStartup() {
    surfacesStartup();
    pointersStartup();
    soundStartup();
}

void paintShutdown() {
    surfacesShutdown();
    bitmapsShutdown();
    pointersShutdown();
    dropFonts();
}

}  // namespace vireo::detail
