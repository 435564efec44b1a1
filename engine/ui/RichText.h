#pragma once
// Colour runs in text: "Keep <color=#8CD275>12</color> places" -> three spans.
//
// Understood: <color=#RRGGBB>, <color=#RRGGBBAA> (also quoted, any letter case), nesting, and
// </color> closing the innermost run. A run left open lasts to the end of the text. Anything
// else that looks like a tag (unknown names, bad colours, a stray </color>) stays as literal text.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

struct TextSpan {
    std::string text;
    Color color;          // the run's colour, or the base colour outside any run
    bool tinted = false;  // inside a <color> run
    bool operator==(const TextSpan&) const = default;
};

class RichText {
  public:
    // Splits `text` into spans; neighbouring pieces of the same colour are merged, empty ones
    // dropped. A run's alpha is multiplied by the base colour's alpha (fades reach every run).
    static std::vector<TextSpan> Parse(std::string_view text, Color base);
    // The text without the tags it understands (what is shown).
    static std::string Strip(std::string_view text);
    // "#RRGGBB" / "#RRGGBBAA" (the '#' optional); false when malformed.
    static bool ParseColor(std::string_view s, Color* out);
};

}  // namespace eng
