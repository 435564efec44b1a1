/*
 * Pins the exact text UIRoot returns for amounts and durations, and the suffix table behind the
 * amounts. The checks are static calls on tables of input and wanted text, so they need no engine
 * and no order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/ui/UIRoot.h"

// Each factor of 1000 moves one suffix on: 1234567 / 1000 / 1000 is 1.234567, which takes units[2]
// and prints as "1.23m".
TEST(UIRootText, GetNumStr) {
    struct Case {
        double num;
        int index;
        const char* want;
    } cases[] = {
        {999.4, 0, "999"},
        {999.4, 1, "999.4"},
        {1000, 0, "1.00K"},
        {1000, 1, "1.00K"},  // the index no longer matters from 1000 on
        {1234567, 0, "1.23m"},
        {2.5e15, 0, "2.50aa"},
        {999999, 0, "1000.00K"},  // rounded after the suffix is chosen
        {-5000, 0, "-5000"},      // negatives never get a suffix
        {0, 0, "0"},
        {999.96, 1, "1000.0"},
        {999.5, 0, "1000"},
        {2.5, 0, "3"},  // halves round away from zero
        {0.15, 1, "0.2"},
        {-2.5, 0, "-3"},
        {-0.4, 0, "0"},  // no "-0"
        {0.04, 1, "0.0"},
        {1005, 0, "1.01K"},
        {1e9, 0, "1.00b"},
        {1.5e12, 0, "1.50t"},
        {2e15, 0, "2.00aa"},
        {2e90, 0, "2.00az"},
        {2e93, 0, "2.00ba"},
        {9.99e170, 0, "999.00bz"},
        {1e171, 0, "1000.00bz"},  // past the last suffix the quotient keeps growing
    };
    for (const Case& c : cases)
        EXPECT_EQ(UIRoot::GetNumStr(c.num, c.index), c.want) << c.num << " index " << c.index;
    EXPECT_EQ(UIRoot::GetNumStr(std::numeric_limits<double>::infinity(), 0), "Infinity")
        << "ends, no endless loop";
}

TEST(UIRootText, UnitsTable) {
    ASSERT_EQ(UIRoot::units.size(), 57u);
    const char* want[] = {"", "K", "m", "b", "t", "aa", "ab"};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(UIRoot::units[static_cast<size_t>(i)], want[i]);
    // The empty entry and four single letters fill 0 to 4, so the pairs start at 5: "az" is 5 + 25
    // = 30 and "bz" is 31 + 25 = 56.
    EXPECT_EQ(UIRoot::units[30], "az");
    EXPECT_EQ(UIRoot::units[31], "ba");
    EXPECT_EQ(UIRoot::units[56], "bz");
}

// Hours and days appear only once reached, and fractions are cut, not rounded: 3725 = 3600 + 2 *
// 60 + 5 gives "01:02:05", 59.6 gives "00:59".
TEST(UIRootText, GetTimeStr) {
    struct Case {
        float s;
        bool remainMS;
        const char* want;
    } cases[] = {
        {5, false, "00:05"},
        {65, false, "01:05"},
        {3725, false, "01:02:05"},
        {90061, false, "01:01:01:01"},
        {59.6f, false, "00:59"},
        {0, false, "00:00"},
        {86400, false, "01:00:00:00"},
        {3600, false, "01:00:00"},
        {86399.9f, false, "23:59:59"},
        {100 * 86400.f, false, "100:00:00:00"},
        {65, true, "01:00:05"},
        {-65, false, "00:00"},  // a countdown past its end shows zero
        {std::numeric_limits<float>::infinity(), false, "000"},
        {-std::numeric_limits<float>::infinity(), false, "000"},
        {std::numeric_limits<float>::quiet_NaN(), false, "00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(UIRoot::GetTimeStr(c.s, c.remainMS), c.want) << c.s;
}
