// A headless 1024x768 desktop for the length of one benchmark.
#pragma once

#include <string>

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

// A list box of `rows` rows of text on the desktop, for the benchmarks that
// scroll it one row per frame on a display backend.
inline vireo::Window makeScrollingList(int rows) {
    using namespace vireo;
    Window list = createWindow(WINDOW_DESKTOP, CLASS_LISTBOX, "", STYLE_VISIBLE, 100, 100, 500, 560, WINDOW_NULL,
                               WINDOW_TOP, 1, nullptr, nullptr);
    for (int i = 0; i < rows; ++i) {
        std::string text = "Row " + std::to_string(i) + ": some text to draw in every visible row";
        sendMessage(list, LIST_INSERTITEM, makeParam(LIST_END, 0), paramFromPtr(text.c_str()));
    }
    return list;
}

}  // namespace benchsupport
