// Startup and shutdown of the painting parts, called from paintStartup()
// and paintShutdown().
#pragma once

namespace vireo::detail {

void bitmapsShutdown();
void pointersStartup();
void pointersShutdown();
void soundStartup();

}  // namespace vireo::detail
