// The pictures of the six drag pointers, drawn once for a 32-pixel square
// and scaled to 40 pixels, black shapes with a white rim on a transparent
// ground. Both sizes have the hot spot on the left edge, halfway up. They
// are registered with the program's own resources (module 0) from the
// start of every program that links this file, which FerryInitialize does.
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ferry_internal.h"

using namespace vireo;

namespace {

constexpr char kClear = '.';
constexpr char kBlack = 'X';
constexpr char kWhite = 'o';
constexpr const char* kPalette = ".=none X=000000 o=FFFFFF";

struct Spot {
    double x;  // in units of a 32-pixel square, rightward
    double y;  // in units of a 32-pixel square, downward from the top row
};

// A square of pixels as text rows, top row first. Shapes are given in
// units of a 32-pixel square and cover the pixels whose centres they hold.
class Canvas {
public:
    explicit Canvas(int size) : size_(size), scale_(size / 32.0), rows_(size, std::string(size, kClear)) {}

    int size() const { return size_; }
    // Row of the hot spot, in units: the middle of the row halfway up.
    double hotRow() const { return (size_ / 2 - 1 + 0.5) / scale_; }

    void polygon(const std::vector<Spot>& corners, char colour) {
        forEachPixel([&](double x, double y) { return inside(corners, x, y); }, colour);
    }
    void disc(Spot centre, double radius, char colour) {
        forEachPixel([&](double x, double y) { return std::hypot(x - centre.x, y - centre.y) <= radius; }, colour);
    }
    void box(double left, double top, double right, double bottom, char colour) {
        polygon({{left, top}, {right, top}, {right, bottom}, {left, bottom}}, colour);
    }
    // Clear pixels next to black ones become white: a rim that keeps the
    // shape readable on dark ground.
    void rim() {
        std::vector<std::string> before = rows_;
        for (int y = 0; y < size_; ++y)
            for (int x = 0; x < size_; ++x)
                if (before[y][x] == kClear && touches(before, x, y, kBlack)) rows_[y][x] = kWhite;
    }
    // Pixels of `colour` on the border of their area become black.
    void edge(char colour) {
        std::vector<std::string> before = rows_;
        for (int y = 0; y < size_; ++y)
            for (int x = 0; x < size_; ++x)
                if (before[y][x] == colour && !allAround(before, x, y, colour)) rows_[y][x] = kBlack;
    }
    // Every other pixel of `colour` becomes white: a half-tone.
    void checker(char colour) {
        for (int y = 0; y < size_; ++y)
            for (int x = 0; x < size_; ++x)
                if (rows_[y][x] == colour) rows_[y][x] = (x + y) % 2 ? kWhite : kBlack;
    }
    void recolour(char from, char to) {
        for (std::string& row : rows_)
            for (char& c : row)
                if (c == from) c = to;
    }
    std::vector<std::string> take() { return std::move(rows_); }

private:
    template <class Test>
    void forEachPixel(Test test, char colour) {
        for (int y = 0; y < size_; ++y)
            for (int x = 0; x < size_; ++x)
                if (test((x + 0.5) / scale_, (y + 0.5) / scale_)) rows_[y][x] = colour;
    }
    static bool inside(const std::vector<Spot>& corners, double x, double y) {
        bool in = false;
        for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
            const Spot& a = corners[i];
            const Spot& b = corners[j];
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
        }
        return in;
    }
    bool at(const std::vector<std::string>& rows, int x, int y, char colour) const {
        return x >= 0 && y >= 0 && x < size_ && y < size_ && rows[y][x] == colour;
    }
    bool touches(const std::vector<std::string>& rows, int x, int y, char colour) const {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if ((dx || dy) && at(rows, x + dx, y + dy, colour)) return true;
        return false;
    }
    bool allAround(const std::vector<std::string>& rows, int x, int y, char colour) const {
        return at(rows, x - 1, y, colour) && at(rows, x + 1, y, colour) && at(rows, x, y - 1, colour) &&
               at(rows, x, y + 1, colour);
    }

    int size_;                       // pixels per side
    double scale_;                   // pixels per unit
    std::vector<std::string> rows_;  // the pixels, top row first
};

// Temporary colour of an area drawn first and coloured afterwards.
constexpr char kMark = '#';

// The arrow pointing left with its tip on the hot spot, shaft to the right.
void arrow(Canvas& canvas, char colour) {
    double c = canvas.hotRow();
    canvas.polygon({{0, c}, {13, c - 9}, {13, c - 3}, {24, c - 3}, {24, c + 3}, {13, c + 3}, {13, c + 9}},
                   colour);
}

// The item: a white bar with a black border under the arrow's tail.
void itemBar(Canvas& canvas) {
    double c = canvas.hotRow();
    canvas.box(13, c + 6, 30, c + 12, kMark);
    canvas.edge(kMark);
    canvas.recolour(kMark, kWhite);
}

void moveImage(Canvas& canvas) {
    arrow(canvas, kBlack);
    canvas.rim();
    itemBar(canvas);
}

void copyImage(Canvas& canvas) {
    arrow(canvas, kMark);
    canvas.edge(kMark);
    canvas.checker(kMark);
    canvas.rim();
    itemBar(canvas);
}

void noDropImage(Canvas& canvas) {
    moveImage(canvas);
    // The no-entry sign above the tail: a black disc crossed by a white bar,
    // set off from the arrow by a white ring.
    double c = canvas.hotRow();
    Spot centre{23, c - 7.5};
    canvas.disc(centre, 8.5, kWhite);
    canvas.disc(centre, 7.3, kBlack);
    canvas.box(centre.x - 5, centre.y - 1.6, centre.x + 5, centre.y + 1.6, kWhite);
}

// A thick arrow pointing up, or down when `down`.
void scrollImage(Canvas& canvas, bool down) {
    std::vector<Spot> corners = {{16, 2}, {29, 15}, {21, 15}, {21, 30}, {11, 30}, {11, 15}, {3, 15}};
    if (down)
        for (Spot& s : corners) s.y = 32 - s.y;
    canvas.polygon(corners, kBlack);
    canvas.rim();
}

void removeImage(Canvas& canvas) {
    double c = canvas.hotRow();
    // Ring pommel at the left edge, grip, cross-guard.
    canvas.disc({4.6, c}, 4.5, kBlack);
    canvas.disc({4.6, c}, 2, kClear);
    canvas.box(8, c - 1.6, 13, c + 1.6, kBlack);
    canvas.box(13, c - 7.5, 16, c + 7.5, kBlack);
    canvas.rim();
    // The blade is the white item bar, pointed at its end.
    canvas.polygon({{16, c - 3}, {26, c - 3}, {31.5, c}, {26, c + 3}, {16, c + 3}}, kMark);
    canvas.edge(kMark);
    canvas.recolour(kMark, kWhite);
}

// The count a pointer shows while several items travel: digits of 3 x 5
// cells in a white badge with a black border, top right, where none of the
// pictures draws; over 99 the badge says "99+".
constexpr const char* kGlyphs[] = {
    "111101101101111", "010110010010111", "111001111100111", "111001111001111", "101101111001001",
    "111100111001111", "111100111101111", "111001001001001", "111101111101111", "111101111001111",
    "000010111010000",  // +
};
constexpr double kCell = 1.5;               // units a glyph cell takes
constexpr double kAdvance = 4 * kCell;      // from one glyph to the next
constexpr double kBadgeTop = 0.5;           // the badge's top edge, in units

std::string countLabel(int count) { return count > 99 ? "99+" : std::to_string(count); }

void countBadge(Canvas& canvas, const std::string& label) {
    double width = static_cast<double>(label.size()) * kAdvance + kCell;
    double right = 31.5;
    double left = right - width - 1;
    double bottom = kBadgeTop + 5 * kCell + 2.5;
    canvas.box(left, kBadgeTop, right, bottom, kMark);
    canvas.edge(kMark);
    canvas.recolour(kMark, kWhite);
    double x = left + 1 + kCell;
    for (char c : label) {
        const char* glyph = kGlyphs[c == '+' ? 10 : c - '0'];
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col)
                if (glyph[row * 3 + col] == '1') {
                    double gx = x + col * kCell;
                    double gy = kBadgeTop + 1.25 + row * kCell;
                    canvas.box(gx, gy, gx + kCell, gy + kCell, kBlack);
                }
        x += kAdvance;
    }
}

struct Picture {
    std::vector<std::string> rows;     // the pixels
    std::vector<const char*> pointers; // rows as ImageText wants them

    ImageText image() const {
        return ImageText{static_cast<std::int32_t>(rows.size()), static_cast<std::int32_t>(rows.size()), kPalette,
                         pointers.data()};
    }
};

// The picture `painter` draws, in a square of `size` pixels, with a count
// badge when `label` is not empty.
Picture draw(void (*painter)(Canvas&), int size, const std::string& label = {}) {
    Canvas canvas(size);
    painter(canvas);
    if (!label.empty()) countBadge(canvas, label);
    Picture picture;
    picture.rows = canvas.take();
    for (const std::string& row : picture.rows) picture.pointers.push_back(row.c_str());
    return picture;
}

// The six pointers in both sizes, and the table they are registered in.
struct PointerSet {
    static constexpr int kCount = 6;
    Picture small[kCount];            // 32 x 32
    Picture large[kCount];            // 40 x 40
    PointerResource resources[kCount];
    ResourceTable table;

    PointerSet() {
        static constexpr std::pair<std::uint16_t, void (*)(Canvas&)> kPainters[kCount] = {
            {FERRYPTR_MOVE, moveImage},
            {FERRYPTR_COPY, copyImage},
            {FERRYPTR_NODROP, noDropImage},
            {FERRYPTR_SCROLLUP, [](Canvas& c) { scrollImage(c, false); }},
            {FERRYPTR_SCROLLDOWN, [](Canvas& c) { scrollImage(c, true); }},
            {FERRYPTR_REMOVE, removeImage},
        };
        for (int i = 0; i < kCount; ++i) {
            small[i] = draw(kPainters[i].second, 32);
            large[i] = draw(kPainters[i].second, 40);
            resources[i] = PointerResource{kPainters[i].first, small[i].image(), Point{0, 16}, large[i].image(),
                                           Point{0, 20}};
        }
        table.pointers = resources;
        table.pointerCount = kCount;
    }
};

// A pointer picture with a count: the drawing of `id` and the badge, in
// both sizes, registered in a module of the extension's own under an id
// that says both.
struct CountPicture {
    Picture small;
    Picture large;
    PointerResource resource;
    ResourceTable table;
};

void (*painterOf(std::uint16_t id))(Canvas&) {
    switch (id) {
    case FERRYPTR_COPY: return copyImage;
    case FERRYPTR_REMOVE: return removeImage;
    default: return moveImage;
    }
}

}  // namespace

namespace ferry::detail {

void registerPointerImages() {
    static const bool registered = [] {
        static const PointerSet pointers;
        registerResources(Module{}, pointers.table);
        return true;
    }();
    (void)registered;
}

Pointer loadCountPointer(std::uint16_t id, int count) {
    static const Module kCountModule{0x46455259u};
    static std::map<std::pair<std::uint16_t, std::string>, std::unique_ptr<CountPicture>> made;
    const std::string label = countLabel(count);
    // The id within the module: the picture's offset from the first pointer, and the label.
    const auto countId = static_cast<std::uint16_t>((id - FERRYPTR_MOVE) * 1000 + std::min(count, 100));
    auto key = std::make_pair(id, label);
    if (made.find(key) == made.end()) {
        auto picture = std::make_unique<CountPicture>();
        picture->small = draw(painterOf(id), 32, label);
        picture->large = draw(painterOf(id), 40, label);
        picture->resource = PointerResource{countId, picture->small.image(), Point{0, 16}, picture->large.image(),
                                            Point{0, 20}};
        picture->table.pointers = &picture->resource;
        picture->table.pointerCount = 1;
        registerResources(kCountModule, picture->table);
        made.emplace(key, std::move(picture));
    }
    return loadPointer(kCountModule, countId);
}

}  // namespace ferry::detail

namespace {

// From the program's start, whenever FerryInitialize is linked in.
[[maybe_unused]] const bool registeredAtStart = (ferry::detail::registerPointerImages(), true);

}  // namespace
