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

// The picture cell of a selected row looks selected in the row's colours:
// its cyan background takes the highlight colour of the description beside
// it, the picture stays as drawn. Deselected, the cell comes back pixel for
// pixel, without the program being asked to draw it again.
class IcongridHighlightTest : public IcongridTest {
protected:
    void SetUp() override {
        IcongridTest::SetUp();
        counting = this;
        previous = subclassWindow(dialog, [](Window w, Message m, MParam p1, MParam p2) -> MResult {
            if (m == MSG_DRAWITEM && hiUShort(p1) == 1) {
                const auto* item = ptrFromParam<OwnerItem>(p2);
                if (item->state == item->stateOld) ++counting->pictureDrawings;
            }
            return counting->previous(w, m, p1, p2);
        });
        // Maximised: several whole rows show.
        sendMessage(dialog, MSG_SYSCOMMAND, SC_MAXIMIZE, 0);
        automation::processUntilIdle();
    }
    void TearDown() override {
        IcongridTest::TearDown();  // the dialog goes through the counting procedure
        counting = nullptr;
    }
    Window column(std::uint16_t n) { return windowFromId(windowFromId(dialog, ID_TABULA), n); }
    // The picture cell of `row` (0 = top row shown), desktop coordinates.
    Rect cell(int row) {
        WindowPos p;
        queryWindowPos(column(1), &p);
        std::int32_t h = static_cast<std::int32_t>(loUShort(sendMessage(dialog, MSG_MEASUREITEM,
                                                                         makeParam(ID_TABULA, std::uint16_t{1}), 0)));
        Rect r{1, p.cy - 1 - (row + 1) * h, p.cx - querySysValue(SYS_CXVSCROLL) - 1, p.cy - 1 - row * h};
        mapWindowRect(column(1), WINDOW_DESKTOP, &r);
        return r;
    }
    static std::vector<std::uint32_t> pixels(const Rect& r) {
        std::vector<std::uint32_t> out;
        for (std::int32_t y = r.bottom; y < r.top; ++y)
            for (std::int32_t x = r.left; x < r.right; ++x) out.push_back(automation::readPixel(x, y));
        return out;
    }
    void select(int row) {
        sendDialogItemMessage(dialog, ID_TABULA, LIST_SELECTITEM, static_cast<std::uint16_t>(row), 1);
        automation::processUntilIdle();
    }

    static IcongridHighlightTest* counting;
    WindowProc previous = nullptr;
    int pictureDrawings = 0;  // MSG_DRAWITEM asking for the picture to be drawn
};
IcongridHighlightTest* IcongridHighlightTest::counting = nullptr;

TEST_F(IcongridHighlightTest, SelectedCellTakesTheRowsHighlightAndComesBackExactly) {
    setFocus(windowFromId(dialog, ID_OK));  // no dotted cursor in the cells
    automation::processUntilIdle();
    const std::vector<std::uint32_t> plain0 = pixels(cell(0)), plain1 = pixels(cell(1));
    ASSERT_GT(std::count(plain1.begin(), plain1.end(), 0x00FFFFu), 0) << "the cell has the cyan background";
    pictureDrawings = 0;

    select(1);
    const std::vector<std::uint32_t> selected = pixels(cell(1));
    Rect text = cell(1);
    WindowPos description;
    queryWindowPos(column(2), &description);
    Point beside{description.x + 10, 0};
    mapWindowPoints(windowFromId(dialog, ID_TABULA), WINDOW_DESKTOP, &beside, 1);
    const std::uint32_t rowHighlight = automation::readPixel(beside.x, (text.bottom + text.top) / 2 - 15);
    EXPECT_EQ(rowHighlight, querySysColor(SYSCOLOR_HILITEBACKGROUND));
    ASSERT_EQ(selected.size(), plain1.size());
    for (std::size_t i = 0; i < selected.size(); ++i) {
        const std::uint32_t expected = plain1[i] == 0x00FFFFu ? rowHighlight : plain1[i];
        ASSERT_EQ(selected[i], expected) << "pixel " << i << " of the selected cell";
    }
    EXPECT_EQ(pixels(cell(0)), plain0) << "the row above changed";

    select(2);  // row 1 loses the selection
    EXPECT_EQ(pixels(cell(1)), plain1) << "the cell did not come back exactly";
    EXPECT_EQ(pictureDrawings, 0) << "the program was asked to draw a picture again";
}

// With the focus in the picture column the dotted cursor moves with the
// selection; going down and back up leaves every cell as it was.
TEST_F(IcongridHighlightTest, KeyboardDownAndUpLeaveTheCellsAsTheyWere) {
    select(0);
    setFocus(column(1));
    automation::processUntilIdle();
    const std::vector<std::uint32_t> start0 = pixels(cell(0)), start1 = pixels(cell(1)), start2 = pixels(cell(2));
    pictureDrawings = 0;
    automation::key(KEY_DOWN);
    automation::key(KEY_DOWN);
    EXPECT_NE(pixels(cell(2)), start2) << "row 2 shows no selection";
    automation::key(KEY_UP);
    automation::key(KEY_UP);
    EXPECT_EQ(pixels(cell(0)), start0);
    EXPECT_EQ(pixels(cell(1)), start1);
    EXPECT_EQ(pixels(cell(2)), start2);
    EXPECT_EQ(pictureDrawings, 0);
}

}  // namespace
