#include "engine/ui/Text.h"

#include "engine/core/Registry.h"

namespace eng {

COG_COMPONENT(Text) {
    t.Inherits<Graphic>()
        .Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("richText", &Text::richText)
        .Field("lineSpacing", &Text::lineSpacing);
}

std::vector<TextSpan> Text::Spans() const {
    Color base = DrawColor();
    if (!richText) {
        if (text.empty()) return {};
        return {TextSpan{text, base, false}};
    }
    return RichText::Parse(text, base);
}

std::string Text::PlainText() const {
    return richText ? RichText::Strip(text) : text;
}

}  // namespace eng
