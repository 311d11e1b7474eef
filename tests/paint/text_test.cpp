// Fonts and text: resolution of font texts, extents from drawText and
// queryTextBox in three fonts checked against each other, alignment, word
// break, mnemonics and where text lands.
#include "paint/fonts.h"
#include "paint_fixture.h"

namespace vireo::test {
namespace {

using automation::readPixel;

// Width and height of a text in pixels, filled from either of two independent sources: measure()
// reads back the rectangle that drawText shrinks to the text, and box() works from the points of
// queryTextBox. The tests hold the two against each other, so both must mean the same thing by
// width and height.
struct Extent {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

class TextTest : public PaintTest {
protected:
    // Extent of a text by drawText's measuring, as the layout code does.
    static Extent measure(PresSpace ps, const char* text, std::uint32_t align = TEXT_BOTTOM) {
        // Far larger than the texts measured here, so the rectangle does not limit the result.
        // drawText replaces it with the extent of the text, which the next line turns into sizes;
        // y grows upwards, so the height is top minus bottom.
        Rect r{0, 0, 0x7FFF, 0x7FFF};
        drawText(ps, -1, text, &r, 0, 0, TEXT_QUERYEXTENT | align);
        return Extent{r.right - r.left, r.top - r.bottom};
    }
    // Height and width of a text box, as the list code does.
    static Extent box(PresSpace ps, const char* text) {
        // A negative length, here and in drawText, means the text runs to its terminator.
        Point p[TXTBOX_COUNT];
        EXPECT_TRUE(queryTextBox(ps, -1, text, TXTBOX_COUNT, p));
        // The width is the x of the concatenation point, where a following text would start, and
        // not the edge of the ink. That is why a lone space has a width here too and can equal
        // what measure() gives.
        return Extent{p[TXTBOX_CONCAT].x, p[TXTBOX_TOPLEFT].y - p[TXTBOX_BOTTOMLEFT].y};
    }
};

TEST(FontText, ParsesSizeFaceAndStyleWords) {
    // Style words count only at the end of the face name and only when a face is left:
    // "10.Helvetica Bold Italic" gives the face "Helvetica" with both styles, while in "9.Bold"
    // the one word has to be the face. Blanks around the whole text are dropped.
    struct Case {
        const char* text;
        bool ok;
        int points;
        const char* face;
        bool bold, italic;
    } cases[] = {
        {"8.Helv", true, 8, "Helv", false, false},
        {"10.Helvetica Bold Italic", true, 10, "Helvetica", true, true},
        {"12.Times New Roman Italic", true, 12, "Times New Roman", false, true},
        {" 9.Helv ", true, 9, "Helv", false, false},
        {"9.Bold", true, 9, "Bold", false, false},  // a face name, not a style
        {"", false, 0, "", false, false},
        {"Helv", false, 0, "", false, false},
        {"8.", false, 0, "", false, false},
        {"x.Helv", false, 0, "", false, false},
        {"0.Helv", false, 0, "", false, false},
        {"99999999999999999999.Helv", false, 0, "", false, false},
        {".Helv", false, 0, "", false, false},
    };
    for (const Case& c : cases) {
        detail::FontSpec wanted;
        // ASSERT and not EXPECT: after a wrong result the fields of wanted would say nothing, so
        // the test stops here.
        ASSERT_EQ(detail::parseFontText(c.text, &wanted), c.ok) << c.text;
        // For rejected texts only the return value is checked; the remaining columns of those rows
        // are fillers.
        if (!c.ok) continue;
        EXPECT_EQ(wanted.points, c.points) << c.text;
        EXPECT_EQ(wanted.face, c.face) << c.text;
        EXPECT_EQ(wanted.bold, c.bold) << c.text;
        EXPECT_EQ(wanted.italic, c.italic) << c.text;
    }
}

TEST(FontText, HelvMapsToTheInstalledHelveticaMetricFamilyAndFontsAreCached) {
    detail::Font* helv = detail::resolveFont("8.Helv");
    // This needs the Nimbus Sans family to be installed on the machine that runs the test.
    EXPECT_EQ(helv->family, "Nimbus Sans");
    EXPECT_EQ(detail::resolveFont("10.Helvetica")->family, "Nimbus Sans");
    // Compares pointers, not contents: both names have to lead to the same Font object, and a
    // repeated request has to return it again.
    EXPECT_EQ(detail::resolveFont("8.Helvetica"), helv);  // one font for both names
    EXPECT_EQ(detail::resolveFont("8.Helv"), helv);
    detail::Font* unknown = detail::resolveFont("8.No Such Face");
    EXPECT_GT(unknown->height(), 0);  // some sans face from fontconfig
    EXPECT_FALSE(unknown->family.empty());
    // Comes last because helv and unknown point to cached fonts, and no check may read them after
    // this call.
    detail::dropFonts();
}

TEST_F(TextTest, ExtentsAgreeBetweenDrawTextAndQueryTextBoxInThreeFonts) {
    // A null font text leaves the window with the default font, which the other two are compared
    // with.
    const char* fonts[] = {nullptr, "8.Helv", "10.Helvetica Bold Italic"};
    // Kept outside the loop, since the comparisons between the fonts need the results of all three
    // rounds.
    Extent space[3], word[3];
    for (int i = 0; i < 3; ++i) {
        Window w = make(WINDOW_DESKTOP, 0, 0, 100, 100, 0xFFFFFF, STYLE_VISIBLE, fonts[i]);
        PresSpace ps = getPS(w);
        const char* name = fonts[i] ? fonts[i] : "default";
        space[i] = measure(ps, " ");
        word[i] = measure(ps, "Hello, World");
        Extent spaceBox = box(ps, " "), wordBox = box(ps, "Hello, World");
        EXPECT_EQ(space[i].height, spaceBox.height) << name;
        EXPECT_EQ(word[i].height, wordBox.height) << name;
        EXPECT_EQ(word[i].width, wordBox.width) << name;
        EXPECT_EQ(space[i].width, spaceBox.width) << name;
        EXPECT_EQ(space[i].height, word[i].height) << name << ": one line height for any text";
        EXPECT_GT(space[i].width, 0) << name;
        // Advances add up: a text is as wide as its parts.
        EXPECT_EQ(measure(ps, "Hello,").width + measure(ps, " World").width, word[i].width) << name;
        EXPECT_GT(measure(ps, "WWWW").width, measure(ps, "iiii").width) << name;
        releasePS(ps);
    }
    // 8 points < the default (9 points) < 10 points bold italic.
    EXPECT_LT(space[1].height, space[0].height);
    EXPECT_LT(space[0].height, space[2].height);
    // The widths must follow the same order as the heights, which shows that the font really
    // changed and not just its line height.
    EXPECT_LT(word[1].width, word[0].width);
    EXPECT_LT(word[0].width, word[2].width);
}

TEST_F(TextTest, BadFontTextsFallBackToTheDefaultFont) {
    Window plain = make(WINDOW_DESKTOP, 0, 0, 100, 100, 0xFFFFFF);
    PresSpace ps = getPS(plain);
    Extent reference = measure(ps, "Sample text");
    releasePS(ps);
    // "500.Helv" has the form of a size and a face but must fall back as well, so a well-formed
    // text alone is not enough.
    for (const char* bad : {"", "Helv", "8.", "x.Helv", "0.Helv", "500.Helv", "   ", "."}) {
        Window w = make(WINDOW_DESKTOP, 0, 0, 100, 100, 0xFFFFFF, STYLE_VISIBLE, bad);
        PresSpace wps = getPS(w);
        Extent e = measure(wps, "Sample text");
        EXPECT_EQ(e.width, reference.width) << "'" << bad << "'";
        EXPECT_EQ(e.height, reference.height) << "'" << bad << "'";
        Rect r{0, 0, 100, 100};
        // Drawing works too, not only measuring: the result is the number of characters used, 6 +
        // 1 + 4 = 11 for "Sample text".
        EXPECT_EQ(drawText(wps, -1, "Sample text", &r, COLOR_BLACK, 0, TEXT_LEFT), 11);
        releasePS(wps);
        destroyWindow(w);
    }
    // setFont reports success even for a text that names no font, in line with the fallback above.
    EXPECT_TRUE(setFont(getPS(plain), "not a font"));
}

TEST_F(TextTest, ChildrenInheritTheFontAndSetFontChangesIt) {
    Window parent = make(WINDOW_DESKTOP, 0, 0, 200, 200, 0xFFFFFF, STYLE_VISIBLE, "10.Helvetica Bold Italic");
    // No font is given for the child, so its measurements can only match the parent's by
    // inheritance.
    Window child = make(parent, 10, 10, 50, 50, 0xFFFFFF);
    PresSpace p = getPS(parent), c = getPS(child);
    EXPECT_EQ(measure(c, "Inherited").width, measure(p, "Inherited").width);
    EXPECT_TRUE(setFont(c, "8.Helv"));
    // The font is set through the child's space alone. The parent still measures in 10 points bold
    // italic, so the child's text has to be the narrower one.
    EXPECT_LT(measure(c, "Inherited").width, measure(p, "Inherited").width);
    releasePS(p);
    releasePS(c);
}

TEST_F(TextTest, AlignmentPlacesTheExtentInTheRectangle) {
    Window w = make(WINDOW_DESKTOP, 0, 0, 200, 200, 0xFFFFFF);
    PresSpace ps = getPS(w);
    Extent e = measure(ps, "Title");
    const Rect area{10, 20, 110, 80};
    // The expected corner for each pair of flags in an area 100 wide and 60 high. Centring divides
    // whole numbers, so an odd remainder rounds down: a text 31 wide starts at 10 + 69 / 2 = 44.
    struct Case {
        std::uint32_t flags;
        std::int32_t left, bottom;
    } cases[] = {
        {TEXT_LEFT | TEXT_TOP, 10, 80 - e.height},
        {TEXT_RIGHT | TEXT_BOTTOM, 110 - e.width, 20},
        {TEXT_CENTER | TEXT_VCENTER, 10 + (100 - e.width) / 2, 20 + (60 - e.height) / 2},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, because drawText overwrites the rectangle with the extent it
        // found.
        Rect r = area;
        EXPECT_EQ(drawText(ps, 5, "Title", &r, 0, 0, c.flags | TEXT_QUERYEXTENT), 5);
        EXPECT_EQ(r.left, c.left) << hex(c.flags);
        EXPECT_EQ(r.bottom, c.bottom) << hex(c.flags);
        EXPECT_EQ(r.right - r.left, e.width) << hex(c.flags);
        EXPECT_EQ(r.top - r.bottom, e.height) << hex(c.flags);
    }
    releasePS(ps);
}

TEST_F(TextTest, TextIsDrawnInsideItsRectangleOnly) {
    // The window sits at the desktop's origin, so its own coordinates are also those that
    // readPixel takes.
    Window w = make(WINDOW_DESKTOP, 0, 0, 300, 100, 0xFFFFFF);
    PresSpace ps = getPS(w);
    Rect r{10, 10, 40, 60};
    // Far too long for 30 pixels: the rest is cut off at the rectangle.
    drawText(ps, -1, "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM", &r, COLOR_BLACK, 0, TEXT_LEFT | TEXT_VCENTER);
    releasePS(ps);
    int inside = 0, outside = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 300; ++x) {
            // The left and bottom edges belong to the rectangle, the right and top ones do not:
            // column 39 may hold ink, column 40 may not.
            bool in = x >= 10 && x < 40 && y >= 10 && y < 60;
            if (readPixel(x, y) != 0xFFFFFF) (in ? inside : outside)++;
        }
    // Without this check a drawText that drew nothing would pass the test.
    EXPECT_GT(inside, 30);
    EXPECT_EQ(outside, 0);
}

TEST_F(TextTest, TextUnderASiblingAboveIsClippedOut) {
    Window w = make(WINDOW_DESKTOP, 0, 0, 300, 100, 0xFFFFFF, STYLE_VISIBLE, "24.Helv");
    make(WINDOW_DESKTOP, 50, 0, 20, 100, 0x00FF00);  // a strip across the text
    PresSpace ps = getPS(w);
    Rect r{0, 0, 300, 100};
    drawText(ps, -1, "MMMMMMMMMMMM", &r, COLOR_BLACK, 0, TEXT_VCENTER);
    releasePS(ps);
    int black = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 300; ++x) {
            std::uint32_t p = readPixel(x, y);
            // Columns 50 to 69 are the strip. Each of its pixels must keep the exact colour, so
            // even a faint smoothed edge of a letter would fail.
            if (x >= 50 && x < 70) EXPECT_EQ(hex(p), "00FF00") << x << "," << y;
            else black += p == 0;
        }
    // Guards against clipping too much: the text on the two sides of the strip must still be
    // there.
    EXPECT_GT(black, 100);
}

TEST_F(TextTest, ColoursAttributesHalftoneAndEraseRect) {
    // Large letters, so their stems have solid pixels.
    Window w = make(WINDOW_DESKTOP, 0, 0, 300, 100, 0xFFFFFF, STYLE_VISIBLE, "24.Helv");
    PresSpace ps = getPS(w);
    // Finds the pixel with the lowest sum of red, green and blue. Smoothed letter edges mix with
    // the white ground and are lighter, so the darkest pixel shows the text's own colour. Pure red
    // and pure blue both sum to 255, so a wrong choice between them would show.
    auto darkest = [](Rect r) {
        std::uint32_t best = 0xFFFFFF;
        int bestSum = 3 * 255;
        for (int y = r.bottom; y < r.top; ++y)
            for (int x = r.left; x < r.right; ++x) {
                std::uint32_t p = readPixel(x, y);
                int sum = static_cast<int>((p >> 16) + ((p >> 8) & 0xFF) + (p & 0xFF));
                if (sum < bestSum) bestSum = sum, best = p;
            }
        return best;
    };
    Rect a{0, 0, 100, 40}, b{100, 0, 200, 40}, c{200, 0, 300, 40};
    // drawText gets copies because it may change its rectangle; the originals stay intact for the
    // search afterwards.
    Rect ra = a, rb = b, rc = c;
    setColor(ps, COLOR_RED);
    drawText(ps, -1, "HHH", &ra, COLOR_BLUE, 0, TEXT_TEXTATTRS);  // the surface's colour wins
    drawText(ps, -1, "HHH", &rb, COLOR_BLACK, 0, TEXT_HALFTONE);
    drawText(ps, -1, "HHH", &rc, COLOR_BLACK, COLOR_YELLOW, TEXT_ERASERECT);
    releasePS(ps);
    EXPECT_EQ(hex(darkest(a)), "FF0000");
    std::uint32_t half = darkest(b);
    EXPECT_GT(half & 0xFF, 0x40u);  // grey, not black
    EXPECT_LT(half & 0xFF, 0xC0u);
    // The rectangle ends before x 300 and y 40, so (299, 39) is its last pixel and (299, 40)
    // already lies outside.
    EXPECT_EQ(at(299, 39), "FFFF00");  // corner of the erased rectangle
    EXPECT_EQ(at(299, 40), "FFFFFF");
}

TEST_F(TextTest, MnemonicMarkerIsNotDrawnAndUnderlinesItsCharacter) {
    Window w = make(WINDOW_DESKTOP, 0, 0, 200, 100, 0xFFFFFF);
    PresSpace ps = getPS(w);
    Rect r{0, 0, 200, 100};
    // The count includes the marker, 5 for "~File", while the width below is that of the four
    // visible letters.
    EXPECT_EQ(drawText(ps, -1, "~File", &r, 0, 0, TEXT_QUERYEXTENT | TEXT_MNEMONIC), 5);
    EXPECT_EQ(r.right - r.left, measure(ps, "File").width);
    r = Rect{0, 0, 200, 100};
    drawText(ps, -1, "~File", &r, 0, 0, TEXT_QUERYEXTENT);  // without the flag "~" is a character
    EXPECT_GT(r.right - r.left, measure(ps, "File").width);
    Extent line = measure(ps, "File");
    // The underline lies on the row just below the baseline: solid under "F".
    r = Rect{0, 0, 200, 100};
    drawText(ps, -1, "~F", &r, COLOR_BLACK, 0, TEXT_MNEMONIC | TEXT_BOTTOM);
    // The box is relative to the baseline, so its bottom has a negative y and the minus sign makes
    // a descent of it. With the text at the bottom of the window the baseline lies at y = descent;
    // a descent of 3 puts the underline on row 2.
    int descent = -[&] { Point p[2]; queryTextBox(ps, 1, "F", 2, p); return p[TXTBOX_BOTTOMLEFT].y; }();
    releasePS(ps);
    EXPECT_EQ(at(1, descent - 1), "000000");
    (void)line;
}

TEST_F(TextTest, WordBreakDrawsTheFirstLineAndCountsWhatItUsed) {
    Window w = make(WINDOW_DESKTOP, 0, 0, 400, 100, 0xFFFFFF);
    PresSpace ps = getPS(w);
    const char* text = "alpha beta gamma";
    std::int32_t twoWords = measure(ps, "alpha beta").width;
    // Two spare pixels let "alpha beta" fit but leave no room for "gamma".
    Rect r{0, 0, twoWords + 2, 100};
    std::int32_t used = drawText(ps, -1, text, &r, 0, 0, TEXT_WORDBREAK | TEXT_QUERYEXTENT);
    EXPECT_EQ(used, 11);  // "alpha beta " up to "gamma"
    // The blank at the break counts as used but not as width, so a caller can go on at text + used
    // without a gap at the start of the next line.
    EXPECT_EQ(r.right - r.left, twoWords);
    // A word wider than the rectangle stays whole.
    r = Rect{0, 0, 5, 100};
    // The result is 6, "alpha" and its blank. Using at least one word keeps a caller that loops
    // over lines from standing still.
    EXPECT_EQ(drawText(ps, -1, text, &r, 0, 0, TEXT_WORDBREAK | TEXT_QUERYEXTENT), 6);
    // A line break ends a line.
    r = Rect{0, 0, 400, 100};
    // The newline itself is counted, 3 + 1 = 4, so the next line starts at "two".
    EXPECT_EQ(drawText(ps, -1, "one\ntwo", &r, 0, 0, TEXT_WORDBREAK | TEXT_QUERYEXTENT), 4);
    releasePS(ps);
}

TEST_F(TextTest, BadArgumentsFailCleanly) {
    Window w = make(WINDOW_DESKTOP, 0, 0, 100, 100, 0xFFFFFF);
    PresSpace ps = getPS(w);
    Rect r{0, 0, 100, 100};
    EXPECT_EQ(drawText(ps, -1, nullptr, &r, 0, 0, 0), 0);
    EXPECT_EQ(drawText(ps, 3, "abc", nullptr, 0, 0, 0), 0);
    EXPECT_EQ(drawText(PresSpace{}, 3, "abc", &r, 0, 0, 0), 0);
    // The colour is checked even though a zero would otherwise be a valid colour index; nothing
    // counts as drawn.
    EXPECT_EQ(drawText(ps, 3, "abc", &r, 9999, 0, 0), 0);  // no such colour index
    Point p[TXTBOX_COUNT];
    EXPECT_FALSE(queryTextBox(ps, 3, "abc", 6, p));
    EXPECT_FALSE(queryTextBox(ps, 3, "abc", 1, nullptr));
    // An empty text is valid, unlike a null point array or too many points: it succeeds and its
    // concatenation point stays at the start.
    EXPECT_TRUE(queryTextBox(ps, 0, "", 5, p));
    EXPECT_EQ(p[TXTBOX_CONCAT].x, 0);
    // Invalid UTF-8 is taken byte by byte as Latin-1 and still measured.
    EXPECT_GT(measure(ps, "caf\xE9").width, measure(ps, "caf").width);
    releasePS(ps);
}

}  // namespace
}  // namespace vireo::test
