// The desktop's size: VIREO_DESKTOP when the program does not choose, the
// size given to automation::useHeadless when it does, whatever the
// environment says (a test keeps its own desktop).
#include <gtest/gtest.h>

#include <cstdlib>

#include "vireo.h"
#include "vireo_automation.h"

namespace vireo::test {
namespace {

Rect desktopSize() {
    Rect r;
    queryWindowRect(WINDOW_DESKTOP, &r);
    return r;
}

struct SizeCase {
    const char* environment;  // VIREO_DESKTOP, null: unset
    std::int32_t width, height;
};

TEST(DesktopSizeTest, UseHeadlessWinsOverTheEnvironment) {
    const SizeCase cases[] = {{nullptr, 300, 200}, {"800x600", 300, 200}, {"garbage", 300, 200}, {"0x0", 64, 8192}};
    for (const SizeCase& c : cases) {
        if (c.environment) setenv("VIREO_DESKTOP", c.environment, 1);
        else unsetenv("VIREO_DESKTOP");
        automation::useHeadless(c.width, c.height);
        AppHandle app = initialize(0);
        Rect r = desktopSize();
        EXPECT_EQ(r.right - r.left, c.width) << (c.environment ? c.environment : "unset");
        EXPECT_EQ(r.top - r.bottom, c.height) << (c.environment ? c.environment : "unset");
        terminate(app);
    }
    unsetenv("VIREO_DESKTOP");
}

}  // namespace
}  // namespace vireo::test
