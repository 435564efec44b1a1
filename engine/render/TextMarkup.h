#pragma once
// Splits marked-up text into runs of one colour and size. Understood tags:
//   <color=#RRGGBB> <color=#RRGGBBAA> <color=name> ... </color>   (name: white black red green blue
//                                                                  yellow orange grey)
//   <size=N> ... </size>   (N in pixels, or a percentage "80%")     <b> </b> <i> </i> (no effect)
// Anything else between < and > - unknown or malformed tags - stays as text.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

struct TextRun {
    std::string text;  // UTF-8
    Color color;
    float size = 0;   // pixels; 0 = the text's own size
    float scale = 1;  // a percentage size tag
};

class TextMarkup {
  public:
    // Runs in order; neighbouring runs with the same look are merged; empty runs are dropped.
    static std::vector<TextRun> Parse(const std::string& text, const Color& base);
    // The text with the understood tags removed.
    static std::string Strip(const std::string& text);
};

}  // namespace eng
