// The generated books of bookcase.
#include "shelf_rows.h"

#include <cstdint>
#include <iterator>

namespace {

// The words of all these tables must be free of '!', which divides the columns of a row. Changing
// a table's length or order changes the generated books, because pick draws an index into it.
const char* const kOpenings[] = {"Practical", "Modern", "Everyday", "Quiet", "Complete", "Hidden", "Patient",
                                 "Small", "Plain", "Careful", "Short", "Forgotten", "Northern", "Little",
                                 "Curious", "Gentle", "Restless", "Open", "Distant", "Simple"};
const char* const kSubjects[] = {"Window Systems", "Message Queues", "Desktops", "Keyboard Shortcuts", "Fonts",
                                 "Colours", "Event Loops", "List Controls", "Drag and Drop", "Layouts", "Gardens",
                                 "Rivers", "Harbours", "Lighthouses", "Bridges", "Maps", "Clocks", "Ships",
                                 "Islands", "Bookshelves", "Letters", "Winters", "Orchards", "Railways"};
// Repeated entries weight the draw: of 11 endings three are empty, and three end in a space, which
// makes shelfRows add a number.
const char* const kEndings[] = {"", "", "", ": A Guide", " in Practice", " for Beginners", " Revisited",
                                " and Other Stories", ", Volume ", " ", " "};
const char* const kFirstNames[] = {"Anna", "Tom", "Mia", "Paul", "Ida", "Leo", "Kai", "Eva", "Ada", "Ben",
                                   "Cleo", "Rosa", "Marek", "Nora", "Olga", "Pia", "Ruben", "Sara", "Tim", "Ulla",
                                   "Vera", "Wim", "Yara", "Zeno"};
const char* const kLastNames[] = {"Kessler", "Reyes", "Lund", "Grant", "Marsh", "Park", "Stone", "Holm",
                                  "Brand", "Chau", "Dorn", "Vint", "Olsen", "Quist", "Berg", "Falk", "Hart",
                                  "Ivers", "Janssen", "Kroll", "Lind", "Moreau", "Noor", "Ortiz", "Petrov"};
const char* const kPublishers[] = {"Harbour Press", "Lakeside Books", "Bluefield Publishing", "Keel Press",
                                   "WSP", "QPL", "Northlight", "Old Mill Editions", "Quayside", "Fenwick & Hale"};

// A small generator of its own: the rows must not change with the
// standard library's.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : state_(seed) {}
    // A number from 0 to n - 1.
    std::uint32_t roll(std::uint32_t n) {
        // Unsigned arithmetic wraps at 32 bits by the language's rules, so a seed gives the same
        // numbers on every platform.
        state_ = state_ * 1664525u + 1013904223u;
        // Scales the upper 24 bits to the range instead of taking a remainder. With n = 4 and
        // state_ >> 8 at 12,582,912, three quarters of 2^24, the result is 3. The product needs 64
        // bits, since 24 bits times a large n overflows 32.
        return static_cast<std::uint32_t>((static_cast<std::uint64_t>(state_ >> 8) * n) >> 24);
    }
    template <std::size_t N>
    const char* pick(const char* const (&words)[N]) {
        // N comes from the array's type, so the index stays inside the table when words are added
        // or removed.
        return words[roll(static_cast<std::uint32_t>(N))];
    }

private:
    std::uint32_t state_;  // the last number made
};

std::string author(Dice& dice) {
    return std::string(dice.pick(kFirstNames)) + " " + dice.pick(kLastNames);
}

}  // namespace

std::vector<std::string> shelfRows(int count) {
    std::vector<std::string> rows;
    // A negative count would turn into a huge size in the cast; it reserves nothing here, and the
    // loop then makes no rows.
    rows.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
    // Each call starts a new generator from the same seed, so a shorter list is the beginning of a
    // longer one.
    Dice dice(20261217u);
    for (int i = 0; i < count; ++i) {
        // Every draw moves the generator on, so adding, dropping or reordering one changes the
        // rest of this row and all later rows.
        std::string row = dice.pick(kOpenings);
        row += ' ';
        row += dice.pick(kSubjects);
        std::string ending = dice.pick(kEndings);
        row += ending;
        // Volumes of a series: "..., Volume 3", or a bare number, up to 40.
        if (!ending.empty() && (ending.back() == ' ')) row += std::to_string(1 + dice.roll(40));
        row += '!';
        row += author(dice);
        // About one row in four gets a second author. The comma keeps both names in one column,
        // and nothing stops the same name from coming up twice.
        if (dice.roll(4) == 0) row += ", " + author(dice);
        row += '!';
        row += dice.pick(kPublishers);
        row += '!';
        row += std::to_string(1950 + dice.roll(77));
        // The finished row has four dividers for its five columns, as in "Quiet Maps, Volume 7!Ida
        // Lund!Keel Press!1984!Shelf 12".
        row += "!Shelf ";
        row += std::to_string(1 + dice.roll(400));
        rows.push_back(std::move(row));
    }
    return rows;
}
