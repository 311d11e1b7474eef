// Input at a display scale: a click on a pixel of the screen reaches the
// program at the desktop unit that pixel belongs to, so it selects the row
// that a click on that unit selects at scale 1.
#include <map>
#include <set>

#include "display_fixture.h"

namespace vireo::test {
namespace {

using detail::fromDevice;
using detail::toDevice;

class ScaleInputTest : public DisplayTest, public ::testing::WithParamInterface<int> {
protected:
    // Each click starts from no selection, so its answer is its own.
    void clickAt(std::int32_t x, std::int32_t y, bool pixel) {
        sendMessage(windowFromId(dialog, ID_TABULA), LIST_SELECTITEM, lowParam(LIST_NONE), 0);
        automation::advanceClock(1000);  // apart in time: single clicks
        if (pixel)
            automation::clickAtPixel(1, x, y);
        else
            automation::click(1, x, y);
    }
    std::int16_t selectedRow() {
        return loShort(sendMessage(windowFromId(dialog, ID_TABULA), LIST_QUERYSELECTION, lowParam(LIST_FIRST), 0));
    }
};

TEST_P(ScaleInputTest, AClickOnAPixelSelectsTheRowOfItsUnit) {
    // Scale 1: the row each unit height of column 2 selects.
    start(4, 560, 300);
    openBookgrid();
    const Rect list = desktopRectOf(column(2));
    const std::int32_t x = list.left + 12;
    std::map<std::int32_t, std::int16_t> rowAt;
    for (std::int32_t y = list.bottom + 1; y < list.top - 1; ++y) {
        clickAt(x, y, false);
        rowAt[y] = selectedRow();
    }
    std::set<std::int16_t> rows;
    for (const auto& [y, row] : rowAt) rows.insert(row);
    ASSERT_GE(rows.size(), 4u);  // the rows shown, and the scroll bar below them

    // The scale: every pixel row of the same place, clicked on the screen.
    start(GetParam(), 560, 300);
    openBookgrid();
    ASSERT_EQ(desktopRectOf(column(2)).top, list.top);  // the same layout, in units
    const detail::Framebuffer& fb = detail::framebuffer();
    const std::int32_t px = toDevice(x);
    int clicks = 0;
    for (std::int32_t py = fb.height - toDevice(list.top - 1); py < fb.height - toDevice(list.bottom + 1); ++py) {
        const std::int32_t unitY = fromDevice(fb.height - 1 - py);
        clickAt(px, py, true);
        Point pointer;
        queryPointerPos(&pointer);
        ASSERT_EQ(pointer.x, x);
        ASSERT_EQ(pointer.y, unitY);
        ASSERT_EQ(selectedRow(), rowAt.at(unitY)) << "pixel row " << py << ", unit " << unitY;
        ++clicks;
    }
    EXPECT_GE(clicks, toDevice(list.top - list.bottom - 2) - 1);
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaleInputTest, ::testing::Values(5, 6, 7, 8),
                         [](const auto& info) { return "q" + std::to_string(info.param); });

}  // namespace
}  // namespace vireo::test
