/*
 * Checks how colour tags in a string are split into spans, and how the Text component exposes
 * them. Parse is tested through Show, which turns the spans back into one readable string, so a
 * whole result fits in one expected literal. Malformed or unknown tags have to stay in the text as
 * written.
 */
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UIFixture.h"

using namespace eng;

namespace {
std::string Show(const std::vector<TextSpan>& spans) {
    std::string s;
    for (const TextSpan& sp : spans) {
        if (sp.tinted) {
            char buf[32];
            // Adding .5 before the cast rounds to nearest. A channel read from 8C is 140 / 255,
            // and without it a product slightly under 140 would print as 8B.
            std::snprintf(buf, sizeof buf, "[%02X%02X%02X%02X:", int(sp.color.r * 255 + .5f),
                          int(sp.color.g * 255 + .5f), int(sp.color.b * 255 + .5f),
                          int(sp.color.a * 255 + .5f));
            s += buf + sp.text + "]";
        } else {
            s += sp.text;
        }
    }
    return s;
}
}  // namespace

// The base colour is opaque white, so a tag's own alpha comes through unchanged: six digits show
// as FF, eight keep their last pair. A closing tag returns to the enclosing colour, as the nested
// case shows with d back in red.
TEST(RichText, ColourRunsBecomeSpans) {
    struct Case {
        const char* in;
        const char* want;
    } cases[] = {
        {"plain", "plain"},
        {"", ""},
        {"Keep moving up <color=#8CD275>12</color> places for a cash prize!",
         "Keep moving up [8CD275FF:12] places for a cash prize!"},
        {"Auto click for <color=#52FF00>90 </color>sec", "Auto click for [52FF00FF:90 ]sec"},
        {"You Have Stored <color=#00ff2e>$1.00K</color>", "You Have Stored [00FF2EFF:$1.00K]"},
        {"<COLOR=#ff000080>half</COLOR>", "[FF000080:half]"},
        {"<color=\"#0000FF\">q</color>", "[0000FFFF:q]"},
        {"a<color=#FF0000>b<color=#00FF00>c</color>d</color>e", "a[FF0000FF:b][00FF00FF:c][FF0000FF:d]e"},
        {"open <color=#FF0000>to the end", "open [FF0000FF:to the end]"},
        {"<color=#FF0000></color>empty run", "empty run"},
        {"stray </color> close", "stray </color> close"},
        {"bad <color=#GG0000>x</color>", "bad <color=#GG0000>x</color>"},
        {"short <color=#FFF>x</color>", "short <color=#FFF>x</color>"},
        {"other <b>tag</b>", "other <b>tag</b>"},
        {"1 < 2 and no close", "1 < 2 and no close"},
    };
    for (const Case& c : cases) EXPECT_EQ(Show(RichText::Parse(c.in, Color(1, 1, 1, 1))), c.want) << c.in;
}

TEST(RichText, BaseAlphaFadesEveryRunAndPlainPartsUseTheBaseColour) {
    auto spans = RichText::Parse("x<color=#FF000080>y</color>", Color(0.f, 0.f, 1.f, 0.5f));
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_EQ(spans[0].color, Color(0.f, 0.f, 1.f, 0.5f));
    // The tag's alpha 80 hex is 128, and it is multiplied by the base alpha: 128 / 255 * 0.5,
    // about 0.251.
    EXPECT_NEAR(spans[1].color.a, 128 / 255.f * 0.5f, 1e-6);
    EXPECT_EQ(RichText::Strip("Income boost <color=#F0FF00>x2</color>"), "Income boost x2");
}

TEST(RichText, TextComponentSpansFollowItsSettings) {
    Engine e;
    GameObject* go = e.CreateObject("T");
    auto* t = go->AddComponent<Text>();
    t->color = Color(0.2f, 0.2f, 0.2f, 1);
    t->text = "a<color=#FFFFFF>b</color>";
    ASSERT_EQ(t->Spans().size(), 2u);
    EXPECT_EQ(t->Spans()[0].color, t->color);
    EXPECT_EQ(t->PlainText(), "ab");
    // Spans follow the current fields, with no tick or refresh call: switched off, the tags become
    // ordinary text in a single span, and an empty string gives none.
    t->richText = false;
    ASSERT_EQ(t->Spans().size(), 1u);
    EXPECT_EQ(t->Spans()[0].text, "a<color=#FFFFFF>b</color>");
    t->text.clear();
    EXPECT_TRUE(t->Spans().empty());
}
