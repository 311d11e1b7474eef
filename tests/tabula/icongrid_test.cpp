// icongrid's dialog in process: picture sizes, measuring, and the seven
// bitmaps deleted when the dialog goes.
#include <gtest/gtest.h>

#include "icongrid.h"
#include "vireo_automation.h"

namespace {

using namespace vireo;

class IcongridTest : public ::testing::Test {
protected:
    AppHandle app;
    Window dialog;
    void SetUp() override {
        automation::useHeadless(1024, 768);
        app = initialize(0);
        useGridProgram(&icongrid());
        dialog = loadDialog(WINDOW_DESKTOP, WINDOW_DESKTOP, ID_MAINDLG_Proc, Module{}, ID_MAINDLG, nullptr);
        automation::processUntilIdle();
    }
    void TearDown() override { terminate(app); }
    std::vector<Bitmap> pictures() {
        std::vector<Bitmap> result;
        for (std::uint16_t i = 0; i < 7; ++i) {
            result.push_back(Bitmap{static_cast<std::uint32_t>(
                sendDialogItemMessage(dialog, ID_TABULA, LIST_QUERYITEMHANDLE, i, 0))});
        }
        return result;
    }
};

TEST_F(IcongridTest, SevenPicturesOfFortyPixels) {
    ASSERT_TRUE(dialog);
    EXPECT_EQ(BmpHSize, 44);
    EXPECT_EQ(BmpVSize, 44);
    for (Bitmap bitmap : pictures()) {
        BitmapInfo info;
        ASSERT_TRUE(queryBitmapInfo(bitmap, &info));
        EXPECT_EQ(info.width, 40u);
        EXPECT_EQ(info.height, 40u);
        EXPECT_EQ(info.bitCount, 4);
    }
}

TEST_F(IcongridTest, MeasuringGivesPictureCellsInBothColumns) {
    MResult first = sendMessage(dialog, MSG_MEASUREITEM, makeParam(ID_TABULA, std::uint16_t{1}), 0);
    EXPECT_GE(loUShort(first), 44);
    EXPECT_EQ(hiUShort(first), 44);
    MResult second = sendMessage(dialog, MSG_MEASUREITEM, makeParam(ID_TABULA, std::uint16_t{2}), 5);
    EXPECT_GE(loUShort(second), 44);
    EXPECT_GT(hiUShort(second), 44);  // "Display resolution, ..." is wider than a picture
}

TEST_F(IcongridTest, ClosingDeletesAllSevenBitmaps) {
    std::vector<Bitmap> bitmaps = pictures();
    sendMessage(dialog, MSG_COMMAND, ID_OK, 0);
    EXPECT_FALSE(isWindow(dialog));
    BitmapInfo info;
    for (Bitmap bitmap : bitmaps) EXPECT_FALSE(queryBitmapInfo(bitmap, &info));
}

}  // namespace
