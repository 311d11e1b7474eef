// A headless 1024x768 desktop for the length of one benchmark.
#pragma once

#include "vireo.h"
#include "vireo_automation.h"

namespace benchsupport {

struct Desktop {
    Desktop() {
        vireo::automation::useHeadless(1024, 768);
        app = vireo::initialize(0);
    }
    ~Desktop() { vireo::terminate(app); }
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;
    vireo::AppHandle app;  // the window system's application handle
};

}  // namespace benchsupport
