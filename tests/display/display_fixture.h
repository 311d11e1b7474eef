// Sessions at a display scale and in a colour scheme, with bookgrid's main
// dialog (its program library is linked in) or windows of a test's own, and
// the screen read back as device pixels.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "bookgrid.h"
#include "grid_dialog.h"
#include "internal.h"
#include "vireo.h"
#include "vireo_automation.h"

namespace vireo::test {

// The scales a display may have, in quarters, for tables of cases.
inline const std::vector<int> kEveryScale = {4, 5, 6, 7, 8};

inline std::string scaleName(int quarters) {
    char text[32];
    std::snprintf(text, sizeof text, "scale %g", quarters / 4.0);
    return text;
}

// The screen as device pixels (RGB), row by row from the top.
struct Screen {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint32_t> rgb;

    static Screen now() {
        const detail::Framebuffer& fb = detail::framebuffer();
        Screen s;
        s.width = fb.width;
        s.height = fb.height;
        s.rgb.resize(static_cast<std::size_t>(fb.width) * static_cast<std::size_t>(fb.height));
        for (std::int32_t y = 0; y < fb.height; ++y)
            for (std::int32_t x = 0; x < fb.width; ++x)
                s.rgb[static_cast<std::size_t>(y) * static_cast<std::size_t>(fb.width) + static_cast<std::size_t>(x)] =
                    automation::readScreenPixel(x, y);
        return s;
    }
    std::uint32_t at(std::int32_t x, std::int32_t y) const {
        return rgb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
};

class DisplayTest : public ::testing::Test {
protected:
    void TearDown() override { stop(); }

    // A headless session at `quarters` / 4 in the scheme given.
    void start(int quarters, std::int32_t width = 640, std::int32_t height = 480,
               automation::ColorScheme scheme = automation::ColorScheme::Light) {
        stop();
        automation::useHeadless(width, height);
        automation::useScale(quarters / 4.0);
        automation::useColorScheme(scheme);
        app = initialize(0);
        ASSERT_TRUE(app);
        automation::processUntilIdle();
    }
    // A headless session whose scale and scheme follow what the display
    // asks for (as with a browser page), starting at scale 1, light.
    void startFollowingTheDisplay(std::int32_t width = 640, std::int32_t height = 480) {
        stop();
        automation::useHeadless(width, height);
        app = initialize(0);
        ASSERT_TRUE(app);
        automation::processUntilIdle();
    }
    void stop() {
        if (app) terminate(app);
        app = AppHandle{};
        dialog = Window{};
    }

    // bookgrid's main dialog, shown and laid out, at the desktop's lower-left.
    void openBookgrid() {
        useGridProgram(&bookgrid());
        dialog = loadDialog(WINDOW_DESKTOP, WINDOW_DESKTOP, ID_MAINDLG_Proc, Module{}, ID_MAINDLG, nullptr);
        ASSERT_TRUE(dialog);
        setWindowPos(dialog, WINDOW_NULL, 10, 10, 0, 0, POS_MOVE);
        automation::processUntilIdle();
    }
    Window column(int number) const { return windowFromId(windowFromId(dialog, ID_TABULA), static_cast<std::uint16_t>(number)); }

    static Rect desktopRectOf(Window window) {
        Rect r{};
        detail::desktopRect(window, &r);
        return r;
    }

    AppHandle app;
    Window dialog;
};

}  // namespace vireo::test
