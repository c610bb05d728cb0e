/*
 * Feeds a table of number texts to std::from_chars and to StrtodFromChars, once as float and once
 * as double, and requires the same error code, stopping point and value from both. The standard's
 * answer is computed at run time, so the table holds inputs only and a new case is just one more
 * string.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>

#include "platform/Compat.h"

namespace pp {
namespace {

// The browser build reads numbers (script waits, frame times) through the strtod form; it must
// take and refuse exactly what the standard's from_chars does.
TEST(Compat, StrtodFromCharsAgreesWithTheStandard) {
    // strtod alone would read "0x10" as sixteen and skip the space in " 1" or the plus in "+1";
    // from_chars reads just the "0" of the first and refuses the other two. 1e39 overflows a float
    // but fits a double.
    const char* cases[] = {"0", "1.5", "-0.25", "42", ".5", "5.", "1e3", "1E-3", "-1e+2", "3.14159265358979",
                           "1e", "1.2.3", "12abc", "0x10", "-0x1p3", "inf", "-infinity", "nan", "1e400", "-1e400", "1e39", "-3.5e38", "3.4e38",
                           "", "-", ".", " 1", "+1", "\t2", "e5", "abc", "--1", "1 "};
    for (const char* text : cases) {
        std::string s = text;
        // from_chars leaves its output alone on failure, so starting both at -7 also checks that a
        // refused text writes nothing.
        float expectedFloat = -7, actualFloat = -7;
        auto wantFloat = std::from_chars(s.data(), s.data() + s.size(), expectedFloat);
        auto gotFloat = compat::detail::StrtodFromChars(s.data(), s.data() + s.size(), actualFloat);
        SCOPED_TRACE("float '" + s + "'");
        EXPECT_EQ(static_cast<int>(gotFloat.ec), static_cast<int>(wantFloat.ec));
        EXPECT_EQ(gotFloat.ptr - s.data(), wantFloat.ptr - s.data());
        // NaN never equals itself, so it needs a test of its own.
        if (std::isnan(expectedFloat)) EXPECT_TRUE(std::isnan(actualFloat));
        else EXPECT_EQ(actualFloat, expectedFloat);

        double expected = -7, actual = -7;
        auto want = std::from_chars(s.data(), s.data() + s.size(), expected);
        auto got = compat::detail::StrtodFromChars(s.data(), s.data() + s.size(), actual);
        SCOPED_TRACE("double '" + s + "'");
        EXPECT_EQ(static_cast<int>(got.ec), static_cast<int>(want.ec));
        EXPECT_EQ(got.ptr - s.data(), want.ptr - s.data());
        if (std::isnan(expected)) EXPECT_TRUE(std::isnan(actual));
        else EXPECT_EQ(actual, expected);
    }
}

}  // namespace
}  // namespace pp
