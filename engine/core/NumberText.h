#pragma once
// Reads a number that is the whole text, as std::from_chars reads it (no sign '+', no spaces,
// no hex). Where the C++ library has no floating-point from_chars (the browser build's), floats
// go through strtod on the same terms.
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <type_traits>
#include <version>

namespace eng {

// The strtod road for floats, on from_chars's terms; false leaves `out` alone.
template <class T>
bool ParseWholeFloatByStrtod(std::string_view s, T& out) {
    if (s.empty() || s[0] == '+' || s.find_first_of("xX \t\n\r\v\f") != std::string_view::npos) return false;
    std::string text(s);
    char* stop = nullptr;
    errno = 0;
    T v;
    if constexpr (std::is_same_v<T, float>)
        v = std::strtof(text.c_str(), &stop);
    else
        v = static_cast<T>(std::strtod(text.c_str(), &stop));
    if (stop != text.c_str() + text.size() || (errno == ERANGE && std::isinf(v))) return false;
    out = v;
    return true;
}

template <class T>
bool ParseWholeNumber(std::string_view s, T& out) {
#if !defined(__cpp_lib_to_chars)
    if constexpr (std::is_floating_point_v<T>)
        return ParseWholeFloatByStrtod(s, out);
    else
#endif
    {
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        return ec == std::errc() && end == s.data() + s.size();
    }
}

}  // namespace eng
