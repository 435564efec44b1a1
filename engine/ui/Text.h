#pragma once
// A text in its rectangle. With richText on, <color=#RRGGBB> runs colour parts of it (RichText).
#include <string>
#include <vector>

#include "engine/core/JsonFwd.h"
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

// Written by name in templates and scenes.
void to_json(Json& j, const Text::Alignment& v);
void from_json(const Json& j, Text::Alignment& v);

}  // namespace eng
