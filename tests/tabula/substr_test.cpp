// Field extraction, the basis of every split of row and title texts.
#include <gtest/gtest.h>

#include <string>

#include "tabula.h"

namespace {

// Each case in the table is run through TabulaSubStr with '!' as the delimiter, and the test
// checks the copied text, the returned pointer and the terminating zero. Fields count from 1; the
// table expects numbers below 1 to give the first field and numbers past the last to give an empty
// string.
struct SubStrCase {
    const char* text;
    int field;
    const char* expected;
};

class SubStrTest : public ::testing::TestWithParam<SubStrCase> {};

TEST_P(SubStrTest, CopiesTheFieldAndEndsWithZero) {
    const SubStrCase& c = GetParam();
    std::string text = c.text;
    // No field is longer than the whole text, so its length plus one for the zero is enough. The
    // '#' fill shows up if the call fails to end the string.
    std::string dest(text.size() + 1, '#');
    char* end = TabulaSubStr(text.c_str(), dest.data(), c.field, '!');
    EXPECT_STREQ(dest.c_str(), c.expected);
    // The returned pointer stands on the terminator: "Author" gives dest + 6.
    EXPECT_EQ(end, dest.data() + std::string(c.expected).size());
    EXPECT_EQ(*end, '\0');
}

// Neighbouring delimiters are not merged: "a!b!!d" has an empty field 3 and "d" as field 4.
INSTANTIATE_TEST_SUITE_P(Fields, SubStrTest,
                         ::testing::Values(SubStrCase{"Title!Author!Publisher", 1, "Title"},
                                           SubStrCase{"Title!Author!Publisher", 2, "Author"},
                                           SubStrCase{"Title!Author!Publisher", 3, "Publisher"},
                                           SubStrCase{"Title!Author!Publisher", 4, ""},
                                           SubStrCase{"Title!Author!Publisher", 0, "Title"},
                                           SubStrCase{"Title!Author!Publisher", -3, "Title"},
                                           SubStrCase{"a!b!!d", 3, ""},
                                           SubStrCase{"a!b!!d", 4, "d"},
                                           SubStrCase{"!x", 1, ""},
                                           SubStrCase{"!x", 2, "x"},
                                           SubStrCase{"x!", 2, ""},
                                           SubStrCase{"x!", 3, ""},
                                           SubStrCase{"", 1, ""},
                                           SubStrCase{"", 5, ""},
                                           SubStrCase{"one", 2, ""}));

}  // namespace
