/*
 * Checks the path from marked-up text to positioned glyph quads. Markup is split into coloured and
 * sized runs, UTF-8 is decoded to code points, and measuring and layout are compared with the
 * font's own metrics rather than fixed pixel numbers, so the expectations hold for whichever
 * system font is found. Tests that need a font skip when none loads. Asking a font for a new glyph
 * changes its atlas and version, so tests about first-time baking load a private font instead of
 * the shared one.
 */
#include <gtest/gtest.h>

#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextMarkup.h"

using namespace eng;

namespace {
const Color kWhite{1, 1, 1, 1};
// Packs a colour as 0xRRGGBB, rounding each channel to the nearest byte. Alpha is dropped, so a
// run made from #11223344 compares equal to 0x112233. Channels must lie in 0..1, because a larger
// value would spill into its neighbour.
unsigned Hex(const Color& c) {
    auto b = [](float f) { return static_cast<unsigned>(f * 255.f + 0.5f); };
    return (b(c.r) << 16) | (b(c.g) << 8) | b(c.b);
}
// May return null when no font is available, so each caller tests the pointer and skips.
std::shared_ptr<Font> TestFont() {
    auto f = Font::Default();
    return f;
}
}  // namespace

TEST(TextMarkup, SplitsColourAndSizeRuns) {
    struct Case {
        const char* in;
        std::vector<std::pair<std::string, unsigned>> runs;
    };
    // Colour tags nest: after the inner blue run closes, "c" is green again, not white. A stray
    // closing tag vanishes and its neighbours join into one run, "ab". A colour that cannot be
    // read and an unknown tag such as <foo> stay as literal text, whereas <b> is dropped. An empty
    // coloured span yields no run at all.
    Case cases[] = {
        {"plain", {{"plain", 0xFFFFFF}}},
        {"Get <color=#FF0000>100</color> coins",
         {{"Get ", 0xFFFFFF}, {"100", 0xFF0000}, {" coins", 0xFFFFFF}}},
        {"<color=#00FF00>a<color=#0000FF>b</color>c</color>d",
         {{"a", 0x00FF00}, {"b", 0x0000FF}, {"c", 0x00FF00}, {"d", 0xFFFFFF}}},
        {"<color=#FF0000>open", {{"open", 0xFF0000}}},
        {"a</color>b", {{"ab", 0xFFFFFF}}},
        {"<color=zz>x", {{"<color=zz>x", 0xFFFFFF}}},
        {"<foo>bar <b>x</b>", {{"<foo>bar x", 0xFFFFFF}}},
        {"1 < 2 > 0", {{"1 < 2 > 0", 0xFFFFFF}}},
        {"<color=yellow>y</color><color=#11223344>z", {{"y", 0xFFFF00}, {"z", 0x112233}}},
        {"<color=#FF0000></color>", {}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.in);
        auto runs = TextMarkup::Parse(c.in, kWhite);
        // Stops here on a count mismatch, since the loop below indexes both lists with the same i.
        ASSERT_EQ(runs.size(), c.runs.size());
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].first);
            EXPECT_EQ(Hex(runs[i].color), c.runs[i].second);
        }
    }
    // The last two hex digits are alpha: 0x80 is 128, so 128/255.
    auto alpha = TextMarkup::Parse("<color=#11223380>z", kWhite);
    EXPECT_NEAR(alpha[0].color.a, 128 / 255.f, 1e-6f);
    // A percentage goes into scale and a bare number into size. The four runs are a, b, c and d,
    // and by "d" both tags are closed, so its scale is back to 1.
    auto sized = TextMarkup::Parse("a<size=50%>b<size=20>c</size></size>d", kWhite);
    ASSERT_EQ(sized.size(), 4u);
    EXPECT_FLOAT_EQ(sized[1].scale, 0.5f);
    EXPECT_FLOAT_EQ(sized[2].size, 20.f);
    EXPECT_FLOAT_EQ(sized[3].scale, 1.f);
    EXPECT_EQ(TextMarkup::Strip("<color=#FFFFFF>LV.</color>3"), "LV.3");
}

TEST(TextLayout, DecodesUtf8) {
    struct Case {
        std::string in;
        std::vector<uint32_t> out;
    };
    // A bad lead byte costs one U+FFFD and decoding resumes at the next byte, so the 'A' after a
    // lone C3 survives. The truncated E2 82 gives one U+FFFD for each of its two bytes. Some
    // literals are split in two because a hex escape would otherwise swallow a following 'a' or
    // 'A' as another digit.
    Case cases[] = {{"A", {'A'}},
                    {"\xC3\xA9", {0xE9}},
                    {"\xE2\x82\xAC!", {0x20AC, '!'}},
                    {"\xF0\x9F\x98\x80", {0x1F600}},
                    {"\xFF"
                     "a",
                     {0xFFFD, 'a'}},
                    {"\xE2\x82", {0xFFFD, 0xFFFD}},
                    {"\xC3"
                     "A",
                     {0xFFFD, 'A'}}};
    for (auto& c : cases) EXPECT_EQ(TextLayout::DecodeUtf8(c.in), c.out) << c.in;
}

TEST(TextLayout, MeasuresWithAdvancesKerningAndSize) {
    auto font = TestFont();
    if (!font) GTEST_SKIP() << "no system font";
    // Advances, kerning and line height are stored at the bake size; s converts them to size 64.
    float s = 64 / font->bakeSize();
    float want = (font->Get('A').advance + font->Kerning('A', 'V') + font->Get('V').advance) * s;
    Vec2 m = TextLayout::Measure(*font, "AV", 64);
    EXPECT_NEAR(m.x, want, 1e-3f);
    EXPECT_NEAR(m.y, font->lineHeight() * s, 1e-3f);
    // Width grows in exact proportion to the size, so no advance may be rounded to whole pixels.
    EXPECT_NEAR(TextLayout::Measure(*font, "AV", 128).x, 2 * m.x, 1e-3f);
    // markup takes no room; explicit breaks add lines; the widest line sets the width
    EXPECT_NEAR(TextLayout::Measure(*font, "<color=#FF0000>Money</color> 120", 40).x,
                TextLayout::Measure(*font, "Money 120", 40).x, 1e-3f);
    Vec2 two = TextLayout::Measure(*font, "Hello\nHi", 40);
    EXPECT_NEAR(two.x, TextLayout::Measure(*font, "Hello", 40).x, 1e-3f);
    EXPECT_NEAR(two.y, 2 * TextLayout::Measure(*font, "Hello", 40).y, 1e-3f);
    EXPECT_GT(TextLayout::Measure(*font, "Wide", 40).x, TextLayout::Measure(*font, "iii", 40).x);
}

TEST(TextLayout, WrapsAlignsAndColoursGlyphs) {
    auto font = TestFont();
    if (!font) GTEST_SKIP() << "no system font";
    TextStyle st;
    st.fontSize = 40;
    float word = TextLayout::Measure(*font, "gear", 40).x;
    // The extra 2 units keep rounding from pushing the second word onto the next line.
    float w = TextLayout::Measure(*font, "gear gear", 40).x + 2;  // two words fit, three do not
    st.alignX = 0;
    st.alignY = 0;
    auto r = TextLayout::Layout(*font, "gear gear <color=#00FF00>gear</color>", st, {w, 400});
    ASSERT_EQ(r.lineWidths.size(), 2u);
    EXPECT_LE(r.lineWidths[0], w);
    // The second line is exactly one word wide, so the space at the break adds nothing to it.
    EXPECT_NEAR(r.lineWidths[1], word, 1e-3f);
    // Three words of four letters. Spaces produce no quads, so quads 4 and 8 are the first letters
    // of the second and third words.
    ASSERT_EQ(r.quads.size(), 12u);
    // the third word starts the next line, one line height further down
    EXPECT_NEAR(r.quads[8].p0.y - r.quads[0].p0.y, font->lineHeight() * 40 / font->bakeSize(), 1e-3f);
    EXPECT_LT(r.quads[8].p0.x, r.quads[4].p0.x);
    EXPECT_EQ(Hex(r.quads[8].color), 0x00FF00u);
    EXPECT_EQ(Hex(r.quads[0].color), 0xFFFFFFu);

    // centred in a wide rectangle: equal margins left and right of the line
    st.alignX = 0.5f;
    st.alignY = 0.5f;
    auto c = TextLayout::Layout(*font, "LV.3", st, {400, 100});
    ASSERT_EQ(c.lineWidths.size(), 1u);
    EXPECT_NEAR(c.origin.x, (400 - c.lineWidths[0]) / 2, 1e-3f);
    EXPECT_NEAR(c.origin.y, (100 - c.size.y) / 2, 1e-3f);
    float left = c.quads.front().p0.x, right = c.quads.back().p1.x;
    EXPECT_NEAR(left + right, 400, 12);  // glyph boxes carry the distance-field padding
    st.alignX = 1;
    auto rr = TextLayout::Layout(*font, "LV.3", st, {400, 100});
    // Going from centred to right-aligned moves the text by the margin that centring left on its
    // right side.
    EXPECT_NEAR(rr.quads.back().p1.x - c.quads.back().p1.x, (400 - c.lineWidths[0]) / 2, 1e-3f);

    // a word longer than the line is broken inside it rather than overflowing
    auto longWord = TextLayout::Layout(*font, "abcdefghijklmnop", st, {word, 400});
    EXPECT_GT(longWord.lineWidths.size(), 1u);
    for (float lw : longWord.lineWidths) EXPECT_LE(lw, word + 1e-3f);
}

// Glyph pixels are made when the atlas is read: reading it after every new glyph or once at the end
// gives the same atlas and the same places, and a visible glyph's box holds its inside (> 128).
TEST(TextLayout, AtlasPixelsAreTheSameWhenEverTheyAreMade) {
    // Two separate fonts from one file, so neither finds glyphs the other has already baked.
    auto once = Font::LoadFile(Font::DefaultPath());
    auto each = Font::LoadFile(Font::DefaultPath());
    if (!once || !each) GTEST_SKIP() << "no system font";
    const uint32_t extra[] = {0xD7, 0xE9, 0x20AC, 0xF7};  // past the first bake
    for (uint32_t cp : extra) {
        (void)each->atlas();
        EXPECT_EQ(once->Get(cp).u0, each->Get(cp).u0);
        EXPECT_EQ(once->Get(cp).v1, each->Get(cp).v1);
    }
    // Reading the atlas does not raise the version; only the glyph requests count.
    EXPECT_EQ(once->version(), each->version());
    EXPECT_TRUE(once->atlas() == each->atlas());
    const Font::Glyph& g = once->Get(0x20AC);
    ASSERT_TRUE(g.visible);
    int inside = 0;
    const auto& px = once->atlas();
    // Texture coordinates times the atlas size give the glyph's texel rows and columns. Each
    // comparison with 128 adds 0 or 1 to the count.
    for (int y = static_cast<int>(g.v0 * once->atlasHeight());
         y < static_cast<int>(g.v1 * once->atlasHeight()); ++y)
        for (int x = static_cast<int>(g.u0 * once->atlasWidth());
             x < static_cast<int>(g.u1 * once->atlasWidth()); ++x)
            inside += px[static_cast<size_t>(y) * static_cast<size_t>(once->atlasWidth()) +
                         static_cast<size_t>(x)] > 128;
    EXPECT_GT(inside, 20);
}

TEST(TextLayout, ShrinksToFitAndBakesMissingGlyphs) {
    // a font of its own: the shared one may have baked any glyph already
    auto font = Font::LoadFile(Font::DefaultPath());
    if (!font) GTEST_SKIP() << "no system font";
    TextStyle st;
    st.fontSize = 80;
    st.wrap = false;
    st.shrinkToFit = true;
    auto r = TextLayout::Layout(*font, "123456789", st, {200, 100});
    EXPECT_LT(r.fontSize, 80);
    EXPECT_LE(r.size.x, 200.01f);
    st.shrinkToFit = false;
    // The same text without shrinking overflows the 200 units, which proves that the shrink above
    // had work to do.
    EXPECT_GT(TextLayout::Layout(*font, "123456789", st, {200, 100}).size.x, 200);

    // The version rises when a glyph is baked and stays put when it is found again, so comparing
    // versions tells whether the atlas has changed.
    uint64_t before = font->version();
    const Font::Glyph& times = font->Get(0xD7);  // the multiplication sign, not in the first bake
    EXPECT_TRUE(times.visible);
    EXPECT_GT(font->version(), before);
    uint64_t after = font->version();
    font->Get(0xD7);
    EXPECT_EQ(font->version(), after);
    // a code point the font lacks draws as '?'
    const Font::Glyph& missing = font->Get(0x10FFFD);
    EXPECT_FLOAT_EQ(missing.advance, font->Get('?').advance);
    EXPECT_FALSE(font->Get(' ').visible);
    // Data that is no font and a path that does not exist both give null instead of throwing.
    EXPECT_EQ(Font::LoadMemory({1, 2, 3}), nullptr);
    EXPECT_EQ(Font::LoadFile("/nonexistent.ttf"), nullptr);
}
