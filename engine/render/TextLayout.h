#pragma once
// Places the glyphs of a (marked-up) text inside a rectangle: line breaks at spaces when the text
// is wider than the rectangle, explicit "\n" breaks, alignment, colour and size runs (TextMarkup.h).
// Coordinates are in the rectangle's pixels, origin top left, y down.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class Font;
struct TextRun;

struct TextStyle {
    float fontSize = 32;  // em size, pixels
    Color color{1, 1, 1, 1};
    float alignX = 0.5f;  // 0 left, 0.5 centre, 1 right
    float alignY = 0.5f;  // 0 top, 0.5 middle, 1 bottom
    bool wrap = true;     // break lines wider than the rectangle
    float lineSpacing = 1;
    bool richText = true;
    bool shrinkToFit = false;  // lower the size (down to minSize) until the text fits the rectangle
    float minSize = 10;
};

struct GlyphQuad {
    Vec2 p0, p1;  // top left, bottom right
    Vec2 uv0, uv1;
    Color color;
    float size;  // em size of the glyph, pixels (outline widths scale with it)
};

struct TextLayoutResult {
    std::vector<GlyphQuad> quads;
    std::vector<float> lineWidths;
    Vec2 size{0.f};      // the laid-out block
    Vec2 origin{0.f};    // top left of the block inside the rectangle
    float fontSize = 0;  // the size used (smaller than asked after shrinking)
};

class TextLayout {
  public:
    // `rect` <= 0 in x: no wrapping and the block is aligned around x = 0; likewise for y.
    static TextLayoutResult Layout(Font& font, const std::string& text, const TextStyle& style, Vec2 rect);
    // The same for runs already split (markup and `style.richText` are not looked at again).
    static TextLayoutResult Layout(Font& font, const std::vector<TextRun>& runs, const TextStyle& style,
                                   Vec2 rect);
    // The block size of the text on unbounded lines.
    static Vec2 Measure(Font& font, const std::string& text, float fontSize, bool richText = true);
    // Decodes UTF-8; malformed bytes become U+FFFD.
    static std::vector<uint32_t> DecodeUtf8(const std::string& s);
};

}  // namespace eng
