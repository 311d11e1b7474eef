// Collation keys of the sort: a field turned into bytes that compare, byte
// by byte, as the sort compares fields. Letters are folded to lower case
// (ASCII and the Latin-1 capitals, as the list box's own sorted insertion
// folds them), and a run of digits becomes the number it writes: a marker
// that sorts where digits sort, the count of its digits without leading
// zeros, then those digits. "item 2" then comes before "item 10" (one digit
// before two), and "007" equals "7". Keys are built once per row and
// compared many times, which keeps sorting 32,000 rows to plain byte
// comparisons.
#include <array>

#include "tabula_internal.h"

namespace {

constexpr std::array<std::uint8_t, 256> makeFoldTable() {
    std::array<std::uint8_t, 256> table{};
    for (int c = 0; c < 256; ++c) {
        int folded = c;
        if (c >= 'A' && c <= 'Z') folded = c + 32;
        if (c >= 0xC0 && c <= 0xDE && c != 0xD7) folded = c + 32;
        table[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(folded);
    }
    return table;
}
constexpr auto kFold = makeFoldTable();

// Stands for a digit run. It is the byte of '0', so a number compares with
// any other character as its first digit would: digits are the only bytes
// from '0' to '9', and a character that is no digit differs from all of
// them in the same direction.
constexpr std::uint8_t kNumberMarker = '0';

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

namespace tabula::detail {

void appendCollationKey(const char* text, std::size_t length, std::vector<std::uint8_t>& out) {
    std::size_t i = 0;
    while (i < length) {
        if (!isDigit(text[i])) {
            out.push_back(kFold[static_cast<unsigned char>(text[i])]);
            ++i;
            continue;
        }
        std::size_t start = i;
        while (i < length && isDigit(text[i])) ++i;
        std::size_t first = start;
        while (first < i && text[first] == '0') ++first;
        // The count in four bytes, most significant first: longer numbers
        // are larger, and runs of equal length compare digit by digit.
        std::size_t digits = i - first;
        if (digits > 0xFFFFFFFFu) digits = 0xFFFFFFFFu;
        out.push_back(kNumberMarker);
        out.push_back(static_cast<std::uint8_t>(digits >> 24));
        out.push_back(static_cast<std::uint8_t>(digits >> 16));
        out.push_back(static_cast<std::uint8_t>(digits >> 8));
        out.push_back(static_cast<std::uint8_t>(digits));
        out.insert(out.end(), text + first, text + i);
    }
}

}  // namespace tabula::detail
