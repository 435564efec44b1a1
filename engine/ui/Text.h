#pragma once
// A text in its rectangle. With richText on, <color=#RRGGBB> runs colour parts of it (RichText).
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace eng {

class Text : public Graphic {
  public:
    enum class Alignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };

    std::string text;
    std::string font;  // font name; empty for the default font
    int fontSize = 40;
    Alignment alignment = Alignment::MiddleCenter;
    bool richText = true;
    float lineSpacing = 1.f;

    Text() { raycastTarget = false; }  // labels do not take clicks unless asked to

    // What the renderer draws: the coloured runs, each with its final colour (this graphic's
    // DrawColor outside runs; run colours with its alpha inside).
    std::vector<TextSpan> Spans() const;
    // The shown characters (tags removed when richText).
    std::string PlainText() const;
};

NLOHMANN_JSON_SERIALIZE_ENUM(Text::Alignment, {{Text::Alignment::UpperLeft, "UpperLeft"},
                                               {Text::Alignment::UpperCenter, "UpperCenter"},
                                               {Text::Alignment::UpperRight, "UpperRight"},
                                               {Text::Alignment::MiddleLeft, "MiddleLeft"},
                                               {Text::Alignment::MiddleCenter, "MiddleCenter"},
                                               {Text::Alignment::MiddleRight, "MiddleRight"},
                                               {Text::Alignment::LowerLeft, "LowerLeft"},
                                               {Text::Alignment::LowerCenter, "LowerCenter"},
                                               {Text::Alignment::LowerRight, "LowerRight"}})

}  // namespace eng
