// fieldpick's sample line: values appended whole with " ," while they fit
// the buffer with its terminator, never cut inside a value or written past
// the buffer's end.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "fieldpick.h"

namespace {

TEST(FieldpickSample, ValuesGoInWholeOrNotAtAll) {
    struct Case {
        const char* what;
        std::size_t size;                  // buffer bytes
        std::vector<const char*> values;   // appended in order
        const char* line;                  // the line afterwards
        int appended;                      // values that went in
    } cases[] = {
        {"nothing", 16, {}, "", 0},
        {"one value", 16, {"1.4.1"}, "1.4.1 ,", 1},
        {"exactly full with the terminator", 10, {"abcdefg"}, "abcdefg ,", 1},
        {"one byte too long", 10, {"abcdefgh"}, "", 0},
        {"the second does not fit", 12, {"abcde", "fghij"}, "abcde ,", 1},
        {"a null value counts as empty", 8, {nullptr, "ab"}, " ,ab ,", 2},
    };
    for (const Case& c : cases) {
        std::vector<char> buffer(c.size + 8, '#');  // guard bytes after the buffer
        buffer[0] = '\0';
        int appended = 0;
        for (const char* value : c.values) {
            if (!appendSampleValue(buffer.data(), c.size, value)) break;
            ++appended;
        }
        EXPECT_STREQ(buffer.data(), c.line) << c.what;
        EXPECT_EQ(appended, c.appended) << c.what;
        EXPECT_EQ(std::string(buffer.data() + c.size, 8), std::string(8, '#')) << c.what << ": written past the end";
    }
}

}  // namespace
