/*
 * Paints a full-screen ad break with a card, countdown, progress bar and close button, and tests
 * whether a point hits that button. Both take the button from the same rectangle, so moving it
 * there moves the picture and the touch area together. What changes from frame to frame comes in
 * through Paint's arguments; nothing is kept between calls.
 */
#include "engine/render/AdBreakOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/ReferenceScreen.h"
#include "engine/render/Font.h"
#include "engine/render/ShapeBatch.h"
#include "engine/render/TextLayout.h"

namespace eng {

// Placed from the right edge, so it follows the screen's width: at a width of 1080 it starts at x
// = 890 and ends 60 short of the edge.
Vec4 AdBreakOverlay::CloseButtonRect() {
    return {ReferenceScreen::Width() - 60.f - 130.f, 90.f, 130.f, 130.f};
}

bool AdBreakOverlay::HitsClose(Vec2 p) {
    Vec4 r = CloseButtonRect();
    // a little slack around the button: it is a small target on a phone
    const float pad = 20.f;
    // z and w are width and height, not the far corner. At a width of 1080 the slack accepts x
    // from 870 to 1040, edges included.
    return p.x >= r.x - pad && p.y >= r.y - pad && p.x <= r.x + r.z + pad && p.y <= r.y + r.w + pad;
}

namespace {
void Label(Font* font, ShapeBatch& b, const std::string& text, Vec4 rect, float size, const Color& c) {
    // Without a font the text is left out, but the card, bar and button are still drawn.
    if (!font) return;
    TextStyle st;
    st.fontSize = size;
    st.color = c;
    st.shrinkToFit = true;
    auto l = TextLayout::Layout(*font, text, st, {rect.z, rect.w});
    b.Glyphs(l, {rect.x, rect.y}, 1.f, {0, 0, 0, 0}, 0, font->sdfSpread(), font->bakeSize());
}
}  // namespace

void AdBreakOverlay::Paint(const PublisherSdk::Showing& s, float total, Font* font, ShapeBatch& b) {
    const Color ink{0.96f, 0.97f, 1.f, 1.f};
    b.RoundRect({0, 0, ReferenceScreen::Width(), ReferenceScreen::Height()}, 0, {0.04f, 0.05f, 0.08f, 0.94f});
    // the "video": a card with a slow colour band, the countdown and what it is for
    const Vec4 card{90, 560, 900, 760};
    b.RoundRect({card.x + 6, card.y + 14, card.z, card.w}, 48, {0, 0, 0, 0.45f}, 18);
    b.RoundRect(card, 48, {0.16f, 0.2f, 0.32f, 1});
    b.RoundRect({card.x + 40, card.y + 40, card.z - 80, 300}, 32, {0.28f, 0.55f, 0.95f, 1});
    bool rewarded = s.unit == AdUnit::RewardedVideo;
    Label(font, b, rewarded ? "REWARDED VIDEO" : "ADVERTISEMENT",
          {card.x + 40, card.y + 60, card.z - 80, 110}, 76, ink);
    if (!s.placement.empty())
        Label(font, b, s.placement, {card.x + 40, card.y + 200, card.z - 80, 90}, 48, {0.85f, 0.92f, 1, 1});
    // Rounds up, so 2.3 seconds left shows 3 and 0 appears only at the end. The small subtraction
    // keeps a float error such as 3.00001 from showing 4.
    int secs = static_cast<int>(std::ceil(std::max(0.f, s.secondsLeft) - 1e-4f));
    Label(font, b, std::to_string(secs), {card.x, card.y + 370, card.z, 170}, 150, ink);
    // With 12 of 30 seconds left the bar is 0.6 full. A total of zero gives a full bar instead of
    // a division by zero, and the clamp holds times outside the range.
    float progress = total > 0 ? std::clamp(1.f - s.secondsLeft / total, 0.f, 1.f) : 1.f;
    const Vec4 bar{card.x + 60, card.y + 560, card.z - 120, 36};
    b.RoundRect(bar, 18, {0.08f, 0.1f, 0.16f, 1});
    b.FilledRect(bar, 18, {0.36f, 0.85f, 0.45f, 1}, FillMethod::Horizontal, progress);
    // Whether the showing pays matters only for a rewarded unit; other units get the first text
    // regardless.
    std::string hint = !rewarded ? "Closes by itself"
                       : s.pays  ? "Watch to the end for your reward"
                                 : "No reward this time";
    Label(font, b, hint, {card.x + 40, card.y + 630, card.z - 80, 90}, 46, {0.8f, 0.84f, 0.92f, 1});
    // close button
    Vec4 c = CloseButtonRect();
    // A corner radius of half the width turns the square into a circle.
    b.RoundRect({c.x, c.y + 6, c.z, c.w}, c.z / 2, {0, 0, 0, 0.5f}, 6);
    b.RoundRect(c, c.z / 2, {0.93f, 0.94f, 0.97f, 1});
    Label(font, b, "\xC3\x97", {c.x, c.y - 4, c.z, c.w}, 110, {0.14f, 0.16f, 0.22f, 1});  // the "x" sign
}

}  // namespace eng
