// Pointers: system pointers, pointers from the program's resources with the
// image for the desktop size and their hot spots, the current pointer, and
// beeps.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "paint_fixture.h"

namespace vireo::test {
namespace {

// Square images of one colour: 'X' black, with a white column at the left.
std::vector<std::string> squareRows(int size) {
    std::vector<std::string> rows(static_cast<std::size_t>(size), std::string(static_cast<std::size_t>(size), 'X'));
    for (auto& row : rows) row[0] = 'o';
    return rows;
}
const std::vector<std::string> kSmallRows = squareRows(32);
const std::vector<std::string> kLargeRows = squareRows(40);
std::vector<const char*> pointersTo(const std::vector<std::string>& rows) {
    std::vector<const char*> out;
    for (const auto& row : rows) out.push_back(row.c_str());
    return out;
}
const std::vector<const char*> kSmall = pointersTo(kSmallRows);
const std::vector<const char*> kLarge = pointersTo(kLargeRows);
const char* const kPalette = "X=000000 o=FFFFFF";

const PointerResource kPointers[] = {
    {9000, {32, 32, kPalette, kSmall.data()}, {0, 16}, {40, 40, kPalette, kLarge.data()}, {0, 20}},
    {9001, {32, 32, kPalette, kSmall.data()}, {31, 0}, {}, {}},  // no large image
};
const ResourceTable kTable{nullptr, 0, nullptr, 0, nullptr, 0, kPointers, 2};
// The program's own resources (module 0), as a program registers them.
const ResourceRegistration kRegistration{kTable};

class PointerTest : public PaintTest {};

TEST_F(PointerTest, LargeImagesOnDesktopsOf1024x768AndMore) {
    struct Case {
        std::int32_t width, height, size, hotY;
    } cases[] = {
        {1024, 768, 40, 19},  // hot spot (0, 20) from the bottom is row 19 from the top
        {1280, 1024, 40, 19},
        {800, 600, 32, 15},   // (0, 16) from the bottom is row 15 from the top
        {1024, 700, 32, 15},
    };
    for (const Case& c : cases) {
        terminate(app);
        start(c.width, c.height);
        Pointer p = loadPointer(Module{}, 9000);
        ASSERT_TRUE(p) << c.width << "x" << c.height;
        const detail::PointerImage* image = detail::pointerImage(p);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->width, c.size) << c.width << "x" << c.height;
        EXPECT_EQ(image->height, c.size);
        EXPECT_EQ(image->hotX, 0);
        EXPECT_EQ(image->hotY, c.hotY);
        EXPECT_EQ(image->pixels[0], 0xFFFFFFFFu);  // the white left column, opaque
        EXPECT_EQ(image->pixels[1], 0xFF000000u);
        EXPECT_EQ(image->name, "resource:9000");
        // A resource without a large image serves its small one everywhere.
        Pointer small = loadPointer(Module{}, 9001);
        ASSERT_TRUE(small);
        EXPECT_EQ(detail::pointerImage(small)->width, 32);
        EXPECT_EQ(detail::pointerImage(small)->hotX, 31);
        EXPECT_EQ(detail::pointerImage(small)->hotY, 31);
        EXPECT_EQ(querySysPointer(POINTER_ARROW).value != 0, true);
        EXPECT_EQ(detail::pointerImage(querySysPointer(POINTER_ARROW))->width, c.size);
    }
}

TEST_F(PointerTest, SettingAndDestroyingPointersAndTheirNames) {
    EXPECT_EQ(automation::pointerName(), "arrow");
    Pointer sizewe = querySysPointer(POINTER_SIZEWE);
    ASSERT_TRUE(sizewe);
    EXPECT_EQ(querySysPointer(POINTER_SIZEWE), sizewe);  // shared, not made again
    EXPECT_TRUE(setPointer(sizewe));
    EXPECT_EQ(queryPointer(), sizewe);
    EXPECT_EQ(automation::pointerName(), "sizewe");
    EXPECT_FALSE(destroyPointer(sizewe));  // system pointers are not the caller's

    Pointer loaded = loadPointer(Module{}, 9000);
    EXPECT_NE(loadPointer(Module{}, 9000), loaded);  // every load is a pointer of its own
    EXPECT_TRUE(setPointer(loaded));
    EXPECT_EQ(automation::pointerName(), "resource:9000");
    EXPECT_TRUE(destroyPointer(loaded));  // the current one: the arrow takes over
    EXPECT_EQ(automation::pointerName(), "arrow");
    EXPECT_FALSE(destroyPointer(loaded));
    EXPECT_FALSE(setPointer(loaded));
    EXPECT_FALSE(setPointer(Pointer{}));
    EXPECT_FALSE(loadPointer(Module{}, 9999));
    EXPECT_FALSE(loadPointer(Module{7}, 9000));
    EXPECT_FALSE(querySysPointer(0));
    EXPECT_FALSE(querySysPointer(POINTER_SIZENS + 1));

    Pointer copy = querySysPointer(WINDOW_DESKTOP, POINTER_WAIT, true);
    EXPECT_NE(copy, querySysPointer(POINTER_WAIT));
    EXPECT_TRUE(destroyPointer(copy));
}

TEST_F(PointerTest, EverySystemPointerHasAPictureAndAName) {
    const char* names[] = {"arrow", "text", "wait", "size", "move", "sizenwse", "sizenesw", "sizewe", "sizens"};
    for (int id = POINTER_ARROW; id <= POINTER_SIZENS; ++id) {
        Pointer p = querySysPointer(id);
        ASSERT_TRUE(p) << id;
        const detail::PointerImage* image = detail::pointerImage(p);
        EXPECT_EQ(image->name, names[id - 1]);
        int black = 0, white = 0;
        for (int i = 0; i < image->width * image->height; ++i) {
            black += image->pixels[i] == 0xFF000000u;
            white += image->pixels[i] == 0xFFFFFFFFu;
        }
        EXPECT_GT(black, 10) << names[id - 1];
        EXPECT_GT(white, 10) << names[id - 1];
        std::uint32_t hot = image->pixels[image->hotY * image->width + image->hotX];
        EXPECT_NE(hot >> 24, 0u) << names[id - 1] << ": the hot spot lies on the shape";
    }
}

TEST_F(PointerTest, AWindowThatIgnoresMouseMovesGetsTheArrow) {
    make(WINDOW_DESKTOP, 0, 0, 100, 100, 0xFFFFFF);
    setPointer(querySysPointer(POINTER_WAIT));
    automation::movePointer(50, 50);
    EXPECT_EQ(automation::pointerName(), "arrow");
}

TEST_F(PointerTest, AScreenshotShowsThePointerOnlyWhenAsked) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("vireo_pointer_shot_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string plain = (dir / "plain.png").string();
    const std::string withPointer = (dir / "pointer.png").string();
    automation::movePointer(300, 200);
    ASSERT_TRUE(setPointer(loadPointer(Module{}, 9001)));  // hot spot in its lower-right corner
    ASSERT_TRUE(automation::saveScreenshot(plain));
    ASSERT_TRUE(automation::saveScreenshot(withPointer, true));
    // The screen itself never holds the pointer.
    EXPECT_TRUE(automation::compareScreenshot(plain));
    EXPECT_FALSE(automation::compareScreenshot(withPointer));
    // Painted where the pointer image lies, the screen matches the shot
    // with the pointer: black, a white left column, the hot spot at 300,200.
    make(WINDOW_DESKTOP, 269, 200, 32, 32, 0x000000);
    make(WINDOW_DESKTOP, 269, 200, 1, 32, 0xFFFFFF);
    EXPECT_TRUE(automation::compareScreenshot(withPointer));
    fs::remove_all(dir);
}

TEST_F(PointerTest, BeepsAreRecordedInOrderPerSession) {
    EXPECT_TRUE(automation::beeps().empty());
    EXPECT_TRUE(beep(440, 50));
    EXPECT_TRUE(beep(700, 50));
    std::vector<std::pair<std::uint32_t, std::uint32_t>> expected{{440, 50}, {700, 50}};
    EXPECT_EQ(automation::beeps(), expected);
    terminate(app);
    start(kWidth, kHeight);
    EXPECT_TRUE(automation::beeps().empty());
}

}  // namespace
}  // namespace vireo::test
