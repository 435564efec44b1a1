/*
 * Registers the text component's fields for serialization and turns its string into what is shown.
 * Spans and PlainText both branch on richText: when it is on they go through the RichText parser,
 * otherwise the string is used untouched, tags included.
 */
#include "engine/ui/Text.h"

#include "engine/core/Json.h"
#include "engine/core/Registry.h"

namespace eng {

namespace text_json {
NLOHMANN_JSON_SERIALIZE_ENUM(Text::Alignment, {{Text::Alignment::UpperLeft, "UpperLeft"},
                                               {Text::Alignment::UpperCenter, "UpperCenter"},
                                               {Text::Alignment::UpperRight, "UpperRight"},
                                               {Text::Alignment::MiddleLeft, "MiddleLeft"},
                                               {Text::Alignment::MiddleCenter, "MiddleCenter"},
                                               {Text::Alignment::MiddleRight, "MiddleRight"},
                                               {Text::Alignment::LowerLeft, "LowerLeft"},
                                               {Text::Alignment::LowerCenter, "LowerCenter"},
                                               {Text::Alignment::LowerRight, "LowerRight"}})
}  // namespace text_json

// The macro's functions live in text_json, where argument-dependent lookup for the enum doesn't
// reach. These forwards sit in the enum's own namespace, so the JSON library finds them. When
// reading, a name missing from the table becomes the first entry, UpperLeft.
void to_json(Json& j, const Text::Alignment& v) {
    text_json::to_json(j, v);
}
void from_json(const Json& j, Text::Alignment& v) {
    text_json::from_json(j, v);
}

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
        // An empty string gives no spans, matching Parse, which drops empty pieces.
        if (text.empty()) return {};
        return {TextSpan{text, base, false}};
    }
    return RichText::Parse(text, base);
}

std::string Text::PlainText() const {
    return richText ? RichText::Strip(text) : text;
}

}  // namespace eng
