// Whole-text numbers: the strtod road (the browser build's, whose C++ library has no
// floating-point from_chars) must accept and refuse what std::from_chars does.
#include <gtest/gtest.h>

#include <charconv>
#include <string>

#include "engine/core/NumberText.h"

TEST(NumberText, StrtodRoadAgreesWithFromChars) {
    // The refused texts include ones plain strtod would take: a leading plus or space,
    // hexadecimal, and a number with something left over. "1e999" is out of range for both types.
    const char* cases[] = {"1.5", "-2", "0", "-0", "1e3", "2.5E-3", ".5", "5.", "123456789.125",
                           "3.4028235e38", "inf", "-inf", "nan",
                           // refused
                           "", "+1", " 1", "1 ", "0x10", "1.5x", "abc", "1e", "--1", "1e999", "1,5"};
    for (const char* c : cases) {
        for (int kind = 0; kind < 2; ++kind) {
            std::string_view s = c;
            bool expect, got;
            if (kind == 0) {
                float a = 7, b = 7;
                auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), a);
                // Accepted means no error and nothing left over: "1e" parses as 1 but stops before
                // the e, so it is refused.
                expect = ec == std::errc() && end == s.data() + s.size();
                got = eng::ParseWholeFloatByStrtod(s, b);
                // NaN is unequal to itself, so a == a leaves it out of the value comparison.
                // Whether it was accepted is still checked below.
                if (expect && got && a == a) {
                    EXPECT_EQ(a, b) << "float '" << c << "'";
                }
            } else {
                double a = 7, b = 7;
                auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), a);
                expect = ec == std::errc() && end == s.data() + s.size();
                got = eng::ParseWholeFloatByStrtod(s, b);
                if (expect && got && a == a) {
                    EXPECT_EQ(a, b) << "double '" << c << "'";
                }
            }
            EXPECT_EQ(got, expect) << (kind ? "double" : "float") << " '" << c << "'";
        }
    }
    int n = 0;
    EXPECT_TRUE(eng::ParseWholeNumber("42", n));
    EXPECT_EQ(n, 42);
    // Parsing stops at the space after 4, so the text as a whole is not a number.
    EXPECT_FALSE(eng::ParseWholeNumber("4 2", n));
}
