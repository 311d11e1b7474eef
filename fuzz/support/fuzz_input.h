// Reading a fuzzer's bytes as choices: every read takes what is left and
// answers zero once the bytes are used up, so any input is a valid run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

struct FuzzInput {
    const std::uint8_t* data = nullptr;  // the fuzzer's bytes
    std::size_t size = 0;                // their number
    std::size_t pos = 0;                 // the next byte to read

    bool empty() const { return pos >= size; }
    std::uint8_t u8() { return pos < size ? data[pos++] : 0; }
    std::uint16_t u16() { return static_cast<std::uint16_t>(u8() | (u8() << 8)); }
    std::uint32_t u32() { return static_cast<std::uint32_t>(u16()) | (static_cast<std::uint32_t>(u16()) << 16); }
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    bool flag() { return (u8() & 1) != 0; }
    // A choice among `n` (n > 0).
    int pick(int n) { return n <= 1 ? 0 : u8() % n; }
    // A number in lo..hi, both included (hi - lo < 65536).
    int range(int lo, int hi) { return lo + static_cast<int>(u16() % static_cast<unsigned>(hi - lo + 1)); }
    // A text of up to `maxLength` bytes, the length read first; bytes are
    // taken as they come, zero excepted (it would end the text early).
    std::string text(int maxLength) {
        int length = pick(maxLength + 1);
        std::string out;
        for (int i = 0; i < length && !empty(); ++i) {
            char c = static_cast<char>(u8());
            out += c ? c : ' ';
        }
        return out;
    }
};

}  // namespace fuzz
