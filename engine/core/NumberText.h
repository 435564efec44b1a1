#pragma once
// Reads a number that is the whole text, as std::from_chars reads it (no sign '+', no spaces,
// no hex). Where the C++ library has no floating-point from_chars (the browser build's), floats
// go through strtod on the same terms.
#include <charconv>
#include <cstdlib>
#include <string>
#include <string_view>
#include <type_traits>
#include <version>

namespace eng {

template <class T>
bool ParseWholeNumber(std::string_view s, T& out) {
#if !defined(__cpp_lib_to_chars)
    if constexpr (std::is_floating_point_v<T>) {
        if (s.empty() || s[0] == '+' || s[0] == ' ' || s.find_first_of("xX\t\n\r ") != std::string_view::npos)
            return false;
        std::string text(s);
        char* stop = nullptr;
        double v = std::strtod(text.c_str(), &stop);
        if (stop != text.c_str() + text.size()) return false;
        out = static_cast<T>(v);
        return true;
    } else
#endif
    {
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        return ec == std::errc() && end == s.data() + s.size();
    }
}

}  // namespace eng
