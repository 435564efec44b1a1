/*
 * Finds the shortest decimal text that reads back as a given float, and the double which that text
 * denotes. ShortFloat parses the result of ShortFloatText, which uses std::to_chars where the
 * library offers it and the printf search otherwise.
 */
#include "game/data/config/ShortFloat.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <version>

std::string ShortFloatTextBySearch(float f) {
    if (std::isnan(f)) return std::signbit(f) ? "-nan" : "nan";
    if (std::isinf(f)) return f < 0 ? "-inf" : "inf";
    // the fewest significant digits that read back as the same float, in scientific form
    char sci[32];
    int digits = 1;
    // Nine significant digits are enough to restore a float, so when eight fail the loop leaves
    // digits at 9 and the print below needs no check.
    for (; digits < 9; ++digits) {
        std::snprintf(sci, sizeof sci, "%.*e", digits - 1, static_cast<double>(f));
        if (std::strtof(sci, nullptr) == f) break;
    }
    std::snprintf(sci, sizeof sci, "%.*e", digits - 1, static_cast<double>(f));
    std::string s = sci;
    std::string sign = s[0] == '-' ? "-" : "";
    if (!sign.empty()) s.erase(0, 1);
    size_t e = s.find('e');
    int exp = std::atoi(s.c_str() + e + 1);
    std::string mant;
    for (size_t i = 0; i < e; ++i)
        if (s[i] != '.') mant += s[i];
    while (mant.size() > 1 && mant.back() == '0') mant.pop_back();  // "1.0e+02" has one digit
    const int n = static_cast<int>(mant.size());

    std::string fixed;
    if (exp >= n - 1) {  // a whole number: to_chars writes its exact digits, as %.0f does
        char whole[64];
        std::snprintf(whole, sizeof whole, "%.0f", std::fabs(static_cast<double>(f)));
        fixed = whole;
    } else if (exp >= 0) {
        // 12.5 has mant "125" and exp 1, so the point goes in at index 2.
        fixed = mant;
        fixed.insert(static_cast<size_t>(exp + 1), 1, '.');
    } else {
        // 0.05 has mant "5" and exp -2: one zero follows the point.
        fixed.assign("0.");
        fixed.append(static_cast<size_t>(-exp - 1), '0');
        fixed.append(mant);
    }

    char expText[16];
    // 1e6 gives "1e+06", shorter than "1000000"; 100 gives "1e+02", longer than "100".
    std::snprintf(expText, sizeof expText, "e%c%02d", exp < 0 ? '-' : '+', std::abs(exp));
    std::string scientific = mant;
    if (n > 1) scientific.insert(1, 1, '.');
    scientific.append(expText);
    // to_chars writes the shorter form, the plain one on a tie
    return sign + (scientific.size() < fixed.size() ? scientific : fixed);
}

std::string ShortFloatText(float f) {
#if defined(__cpp_lib_to_chars)
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
    if (ec == std::errc()) return std::string(buf, end);
#endif
    return ShortFloatTextBySearch(f);
}

double ShortFloat(float f) {
    // Infinities and NaN widen directly, without a trip through text.
    if (!std::isfinite(f)) return f;
    return std::strtod(ShortFloatText(f).c_str(), nullptr);
}
