#pragma once
// A float's shortest decimal text as std::to_chars writes it (0.1f -> "0.1", 100 -> "100",
// 1e6 -> "1e+06"), and the float widened to the double that prints that way (0.1f -> 0.1, not
// 0.10000000149011612). Reading either back as a float gives the same float.
#include <string>

std::string ShortFloatText(float f);
double ShortFloat(float f);

// The same text found with printf and a search over precisions, for C++ libraries without a
// floating-point to_chars (the browser build's).
std::string ShortFloatTextBySearch(float f);
