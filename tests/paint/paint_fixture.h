// A headless desktop with plain windows that paint their background
// colour, for the painting tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "internal.h"
#include "vireo.h"
#include "vireo_automation.h"

namespace vireo::test {

inline constexpr const char* kPlainClass = "PaintPlain";
inline constexpr std::uint32_t kDesktopRgb = 0x204060;

class PaintTest : public ::testing::Test {
protected:
    static constexpr std::int32_t kWidth = 640;
    static constexpr std::int32_t kHeight = 480;

    void SetUp() override { start(kWidth, kHeight); }
    void TearDown() override { terminate(app); }

    void start(std::int32_t width, std::int32_t height) {
        automation::useHeadless(width, height);
        app = initialize(0);
        automation::setSysColor(SYSCOLOR_BACKGROUND, kDesktopRgb);
        registerClass(app, kPlainClass, defaultWindowProc, 0, 8);
        invalidateRect(WINDOW_DESKTOP, nullptr, true);
        automation::processUntilIdle();
    }

    // A visible window filled with `rgb` by the default painting; `font` is
    // its font presentation parameter (none when null).
    Window make(Window parent, std::int32_t x, std::int32_t y, std::int32_t cx, std::int32_t cy, std::uint32_t rgb,
                std::uint32_t style = STYLE_VISIBLE, const char* font = nullptr) {
        PresParamInit params[3] = {{PRES_BACKGROUNDCOLOR, rgb, nullptr}, {}, {}};
        if (font) params[1] = PresParamInit{PRES_FONTNAMESIZE, 0, font};
        Window w = createWindow(parent, kPlainClass, "", style, x, y, cx, cy, Window{}, WINDOW_TOP, ++lastId,
                                nullptr, params);
        automation::processUntilIdle();
        return w;
    }

    static std::string hex(std::uint32_t rgb) {
        char text[16];
        std::snprintf(text, sizeof text, "%06X", rgb);
        return text;
    }

    // Pixel at a desktop point, as hex for readable failures.
    static std::string at(std::int32_t x, std::int32_t y) { return hex(automation::readPixel(x, y)); }

    AppHandle app;
    std::uint16_t lastId = 0;
};

}  // namespace vireo::test
