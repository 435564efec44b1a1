// The shortest float text: the printf search (used where the C++ library has no floating-point
// to_chars, as in the browser build) must write exactly what std::to_chars writes.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include "game/data/config/ShortFloat.h"

namespace {
// Given no format or precision, to_chars writes the shortest text that reads back as the same
// float, which makes it the reference here.
std::string ToChars(float f) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
    return ec == std::errc() ? std::string(buf, end) : "error";
}
}  // namespace

TEST(ShortFloat, SearchWritesWhatToCharsWrites) {
    // Covers both zeros, sizes around the change between plain and exponent notation, whole
    // numbers near the limit of exact floats (16777216 is 2 to the power 24), and the largest and
    // smallest magnitudes.
    const float cases[] = {0.f,        -0.f,     0.1f,       0.3f,          1.f,      2.5f,
                           -12.5f,     100.f,    1e6f,       1.5e6f,        123456.f, 1e-7f,
                           0.0001f,    0.00012f, 16777216.f, 3.4028235e38f, 1e-45f,   1.17549435e-38f,
                           33554432.f, 7e22f,    1e10f,      999999.9f,     65536.f};
    for (float f : cases) EXPECT_EQ(ShortFloatTextBySearch(f), ToChars(f)) << "for " << ToChars(f);

    // A fixed seed gives the same values on each run, so a mismatch can be repeated.
    std::mt19937 rng(7);
    int mismatches = 0;
    for (int i = 0; i < 50000 && mismatches < 5; ++i) {
        uint32_t bits = rng();
        float f;
        // Random bits, not random values, reach all sizes of exponent; the infinities and NaNs
        // among them are skipped below.
        std::memcpy(&f, &bits, sizeof f);
        if (!std::isfinite(f)) continue;
        if (ShortFloatTextBySearch(f) != ToChars(f)) {
            ++mismatches;
            ADD_FAILURE() << "bits " << bits << ": search " << ShortFloatTextBySearch(f) << ", to_chars "
                          << ToChars(f);
        }
    }
}

TEST(ShortFloat, WidenedDoubleReadsBackAsTheSameFloat) {
    for (float f : {0.1f, 2.5f, 1e-7f, 3.4028235e38f, -7.25f}) {
        EXPECT_EQ(static_cast<float>(ShortFloat(f)), f);
        EXPECT_EQ(ShortFloat(f), std::strtod(ShortFloatText(f).c_str(), nullptr));
    }
    // A plain widening of 0.1f would give 0.10000000149011612 and fail here.
    EXPECT_EQ(ShortFloat(0.1f), 0.1);
    EXPECT_TRUE(std::isinf(ShortFloat(INFINITY)));
}
