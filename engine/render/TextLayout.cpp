/*
 * Turns runs of coloured, sized text into glyph quads placed inside a rectangle. The runs are
 * first flattened into one list of codepoints, each with its own colour and size. That list is
 * then cut into lines held as index ranges, and a second walk over those ranges aligns the lines
 * and emits the quads. Shrinking to fit repeats this whole pass at smaller sizes, because the line
 * breaks move with the size. Font metrics are in bake-size pixels, so each use scales them by item
 * size / bake size.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>

#include "engine/render/Font.h"
#include "engine/render/TextMarkup.h"

namespace eng {

namespace {

struct Item {
    uint32_t cp;
    Color color;
    float size;
};

struct Line {
    size_t begin = 0, end = 0;  // items [begin, end)
    float width = 0;
    float maxSize = 0;
};

// Kerning joins a pair on the same line and of equal size. LayoutOnce applies the same rule when
// it places glyphs, so the two must change together or the measured widths stop matching the drawn
// ones.
float Advance(Font& f, const std::vector<Item>& items, size_t i, size_t lineBegin) {
    const Item& it = items[i];
    float s = it.size / f.bakeSize();
    float a = f.Get(it.cp).advance * s;
    if (i > lineBegin && items[i - 1].size == it.size) a += f.Kerning(items[i - 1].cp, it.cp) * s;
    return a;
}

std::vector<Line> BreakLines(Font& font, const std::vector<Item>& items, float maxWidth, bool wrap,
                             float baseSize) {
    std::vector<Line> lines;
    Line cur;
    // SIZE_MAX means the current line has no space to break at yet.
    size_t lastSpace = SIZE_MAX;
    auto widthOf = [&](size_t b, size_t e) {
        float w = 0;
        for (size_t k = b; k < e; ++k) w += Advance(font, items, k, b);
        // trailing spaces do not count toward alignment
        for (size_t k = e; k > b && items[k - 1].cp == ' '; --k) w -= Advance(font, items, k - 1, b);
        return w;
    };
    // A line without items takes the base size, so a blank line keeps its height.
    auto sizeOf = [&](size_t b, size_t e) {
        float m = 0;
        for (size_t k = b; k < e; ++k) m = std::max(m, items[k].size);
        return m > 0 ? m : baseSize;
    };
    // Closes the current line at `end` and starts the next at `next`; the items between them (a
    // space or a newline) belong to neither line. `lastSpace` is reset because it points into the
    // closed line.
    auto finish = [&](size_t end, size_t next) {
        cur.end = end;
        cur.width = widthOf(cur.begin, end);
        cur.maxSize = sizeOf(cur.begin, end);
        lines.push_back(cur);
        cur = Line{};
        cur.begin = next;
        lastSpace = SIZE_MAX;
    };
    float pen = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].cp == '\n') {
            finish(i, i + 1);
            pen = 0;
            continue;
        }
        float a = Advance(font, items, i, cur.begin);
        // A space does not start a break, so spaces may hang past the edge. `i > cur.begin` keeps
        // at least one item on each wrapped line, so a rectangle narrower than a glyph still makes
        // progress.
        if (wrap && maxWidth > 0 && items[i].cp != ' ' && pen + a > maxWidth + 0.01f && i > cur.begin) {
            if (lastSpace != SIZE_MAX) {
                finish(lastSpace, lastSpace + 1);
            } else {
                finish(i, i);  // a word longer than the line: break inside it
            }
            // Letters after the last space move to the new line and are measured again from its
            // start. With 10 px advances and a width of 45, the "d" of "ab cd" would reach 50:
            // "ab" closes, "c" is carried over with pen = 10, and "d" brings it to 20.
            pen = 0;
            for (size_t k = cur.begin; k < i; ++k) pen += Advance(font, items, k, cur.begin);
            a = Advance(font, items, i, cur.begin);
        }
        if (items[i].cp == ' ') lastSpace = i;
        pen += a;
    }
    // Runs even without items, so empty text yields one empty line and a final newline adds one.
    finish(items.size(), items.size());
    return lines;
}

TextLayoutResult LayoutOnce(Font& font, const std::vector<TextRun>& runs, const TextStyle& st, float fontSize,
                            Vec2 rect) {
    std::vector<Item> items;
    for (const auto& r : runs) {
        // An absolute run size shrinks in proportion with the text: with a style size of 32 tried
        // at 16, a 20 px run becomes 10 and a 50% run becomes 8.
        float size = (r.size > 0 ? r.size * fontSize / st.fontSize : fontSize) * r.scale;
        for (uint32_t cp : TextLayout::DecodeUtf8(r.text)) {
            // Dropping "\r" makes "\r\n" a single break.
            if (cp == '\r') continue;
            if (cp == '\t') cp = ' ';
            items.push_back({cp, r.color, size});
        }
    }
    TextLayoutResult out;
    out.fontSize = fontSize;
    auto lines = BreakLines(font, items, rect.x, st.wrap, fontSize);
    const float bake = font.bakeSize();
    float blockH = 0, blockW = 0;
    for (const auto& l : lines) {
        blockH += l.maxSize / bake * font.lineHeight() * st.lineSpacing;
        blockW = std::max(blockW, l.width);
    }
    // the last line needs no spacing below its descent
    if (!lines.empty() && st.lineSpacing > 1) {
        const auto& l = lines.back();
        // With a spacing of 1.5 and two 40 px lines, the sum of 120 drops to 100.
        blockH -= l.maxSize / bake * font.lineHeight() * (st.lineSpacing - 1);
    }
    out.size = {blockW, blockH};
    // Text larger than the rectangle gives a negative offset, so centred text spills equally over
    // both sides.
    float ox = rect.x > 0 ? (rect.x - blockW) * st.alignX : -blockW * st.alignX;
    float oy = rect.y > 0 ? (rect.y - blockH) * st.alignY : -blockH * st.alignY;
    out.origin = {ox, oy};
    float y = oy;
    for (const auto& l : lines) {
        float lh = l.maxSize / bake * font.lineHeight() * st.lineSpacing;
        float baseline = y + l.maxSize / bake * font.ascent();
        // Lines align within the rectangle, or within the widest line when there is no width.
        float x = rect.x > 0 ? (rect.x - l.width) * st.alignX : ox + (blockW - l.width) * st.alignX;
        out.lineWidths.push_back(l.width);
        for (size_t i = l.begin; i < l.end; ++i) {
            const Item& it = items[i];
            float s = it.size / bake;
            const Font::Glyph& g = font.Get(it.cp);
            if (i > l.begin && items[i - 1].size == it.size) x += font.Kerning(items[i - 1].cp, it.cp) * s;
            // A glyph without a picture, such as a space, emits no quad but still moves x.
            if (g.visible)
                out.quads.push_back({{x + g.x0 * s, baseline + g.y0 * s},
                                     {x + g.x1 * s, baseline + g.y1 * s},
                                     {g.u0, g.v0},
                                     {g.u1, g.v1},
                                     it.color,
                                     it.size});
            x += g.advance * s;
        }
        y += lh;
    }
    return out;
}

}  // namespace

std::vector<uint32_t> TextLayout::DecodeUtf8(const std::string& s) {
    std::vector<uint32_t> out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        }
        // The top bits of the first byte tell how many continuation bytes follow; 0 marks a byte
        // that cannot start a sequence. E2 82 AC gives n = 2 and cp goes 0x2, 0x82, 0x20AC.
        size_t n = (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : 0;
        uint32_t cp = n == 1 ? (c & 0x1Fu) : n == 2 ? (c & 0x0Fu) : (c & 0x07u);
        bool ok = n > 0 && i + n < s.size();
        for (size_t k = 1; ok && k <= n; ++k) {
            unsigned char d = static_cast<unsigned char>(s[i + k]);
            ok = (d >> 6) == 2;
            cp = (cp << 6) | (d & 0x3Fu);
        }
        // Just the first byte is consumed, so the bytes after it are decoded afresh: C3 followed
        // by "A" gives U+FFFD and then "A".
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += n + 1;
    }
    return out;
}

TextLayoutResult TextLayout::Layout(Font& font, const std::string& text, const TextStyle& st, Vec2 rect) {
    std::vector<TextRun> runs =
        st.richText ? TextMarkup::Parse(text, st.color) : std::vector<TextRun>{TextRun{text, st.color}};
    return Layout(font, runs, st, rect);
}

TextLayoutResult TextLayout::Layout(Font& font, const std::vector<TextRun>& runs, const TextStyle& st,
                                    Vec2 rect) {
    float size = st.fontSize;
    TextLayoutResult r = LayoutOnce(font, runs, st, size, rect);
    if (!st.shrinkToFit) return r;
    auto fits = [&](const TextLayoutResult& l) {
        if (rect.y > 0 && l.size.y > rect.y + 0.01f) return false;
        if (rect.x > 0 && l.size.x > rect.x + 0.01f) return false;
        return true;
    };
    // Each try is 8% smaller (32, 29.44, ...) and the last is exactly minSize, whose result is
    // returned even if it does not fit. With wrapping on, long words are broken to the width, so
    // it is usually the height that forces a smaller size.
    while (!fits(r) && size > st.minSize) {
        size = std::max(st.minSize, size * 0.92f);
        r = LayoutOnce(font, runs, st, size, rect);
    }
    return r;
}

Vec2 TextLayout::Measure(Font& font, const std::string& text, float fontSize, bool richText) {
    TextStyle st;
    st.fontSize = fontSize;
    st.wrap = false;
    st.richText = richText;
    // A zero rectangle switches off the width limit and the offsets into a rectangle.
    return Layout(font, text, st, {0, 0}).size;
}

}  // namespace eng
