#pragma once
// A float widened to the double that prints as the float's shortest decimal text (0.1f -> 0.1,
// not 0.10000000149011612). Reading that double back as a float gives the same float.
#include <charconv>
#include <cstdlib>

inline double ShortFloat(float f) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf - 1, f);
    if (ec != std::errc()) return f;
    *end = 0;
    return std::strtod(buf, nullptr);
}
