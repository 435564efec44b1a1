/*
 * Turns the user interface's graphics into shapes, gathered in one batch per stretch of
 * neighbouring items with the same camera. Paint walks the items in draw order and hands each to
 * PaintGraphic, which sets the batch transform, settles the colour and picks the image, text or
 * plain rectangle path. The painters below it work in pixels of the graphic's own rectangle and
 * rely on that transform being set. What is appended first lies underneath, so outlines and button
 * lips are added before the face.
 */
#include "engine/render/UiPainter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/render/Font.h"
#include "engine/render/Outline.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextMarkup.h"
#include "engine/render/VectorSprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDrawOrder.h"

namespace eng {

namespace {

constexpr float kPi = 3.14159265f;

Color Scale(const Color& c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

// Squeezes brightness into 0.35 to 0.8, so black and white both end as mid greys; blue is raised
// 3% for a slightly cool tone.
Color Greyed(const Color& c) {
    float lum = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    float g = 0.35f + lum * 0.45f;
    return {g, g, g * 1.03f, c.a};
}

// Needs the alignments numbered row by row from the upper left: 5 gives column 2 and row 1, so x =
// 1 and y = 0.5. The division by 3 must stay an integer one.
void AlignOf(Text::Alignment a, float& x, float& y) {
    int i = static_cast<int>(a);
    x = (i % 3) * 0.5f;
    y = (i / 3) * 0.5f;
}

// Shapes that are polygons rather than rounded rectangles; false when the name is none of them.
bool PaintPolygon(const std::string& s, float w, float h, const Color& c, ShapeBatch& b) {
    Vec2 mid(w * 0.5f, h * 0.5f);
    float r = std::min(w, h) * 0.5f;
    if (s == "Diamond") {
        b.Fan(mid, {{w * 0.5f, 0}, {w, h * 0.5f}, {w * 0.5f, h}, {0, h * 0.5f}}, c);
    } else if (s == "Triangle") {
        b.Fan({w * 0.5f, h * 0.6f}, {{w * 0.5f, 0}, {w, h}, {0, h}}, c);
    } else if (s == "ArrowUp" || s == "ArrowDown") {
        bool up = s == "ArrowUp";
        // Measures from the arrow's tip, so one set of numbers serves both directions: y(0) is the
        // top edge for ArrowUp and the bottom edge for ArrowDown.
        auto y = [&](float f) { return up ? f * h : (1 - f) * h; };
        b.Fan({w * 0.5f, y(0.35f)}, {{w * 0.5f, y(0)}, {w, y(0.55f)}, {0, y(0.55f)}}, c);
        b.Fan({w * 0.5f, y(0.75f)},
              {{w * 0.3f, y(0.5f)}, {w * 0.7f, y(0.5f)}, {w * 0.7f, y(1)}, {w * 0.3f, y(1)}}, c);
    } else if (s == "Star") {
        std::vector<Vec2> pts;
        for (int i = 0; i < 10; ++i) {
            // Ten corners 36 degrees apart, starting at -90 degrees, which is straight up because
            // y points down. Odd corners sit at 0.45 of the radius and form the notches.
            float a = -kPi / 2 + kPi * static_cast<float>(i) / 5.f;
            pts.push_back(mid + Vec2(std::cos(a), std::sin(a)) * (i % 2 ? r * 0.45f : r));
        }
        b.Fan(mid, pts, c);
    } else if (s == "Check") {
        // a tick on a disc in a centred square
        const float side = std::min(w, h);
        const Vec2 o((w - side) * 0.5f, (h - side) * 0.5f);
        auto P = [&](float x, float y) { return o + Vec2(x * side, y * side); };
        const Color dark = Scale(c, 0.55f);
        b.RoundRect({o.x, o.y, side, side}, 0.5f * side, c);
        const float t = 0.07f;  // half the stroke
        b.Fan(P(0.34f, 0.6f),
              {P(0.22f, 0.52f - t), P(0.46f, 0.7f - t), P(0.42f, 0.76f + t), P(0.22f, 0.52f + t)}, dark);
        b.Fan(P(0.6f, 0.5f),
              {P(0.4f, 0.72f - t), P(0.76f, 0.3f - t), P(0.8f, 0.34f + t), P(0.46f, 0.76f + t)}, dark);
    } else {
        return false;
    }
    return true;
}

// The built-in shape a sprite name means, matched without regard to letter case ("rounded" is
// "Rounded"); null for every other name.
const char* BuiltIn(const std::string& name) {
    static const char* kNames[] = {"Square",    "Rounded",  "RoundedSmall", "RoundedLarge", "Pill",
                                   "Circle",    "Coin",     "Diamond",      "Star",         "ArrowUp",
                                   "ArrowDown", "Triangle", "Check"};
    // The length test must come first: std::equal reads as many characters of `k` as `name` has
    // and would run past the end of a shorter one.
    for (const char* k : kNames)
        if (name.size() == std::strlen(k) && std::equal(name.begin(), name.end(), k, [](char a, char b) {
                return std::tolower(a) == std::tolower(b);
            }))
            return k;
    return nullptr;
}

std::string Canonical(const std::string& name) {
    const char* k = BuiltIn(name);
    return k ? k : name;
}

// Tries polygons first, then vector sprites, then the rounded rectangle. The first two return
// early, so outline, button lip and partial fill apply to rounded rectangles alone.
void PaintImage(Image& img, const Color& c, Button* button, Outline* outline, float w, float h,
                Assets* assets, ShapeBatch& b) {
    if (c.a <= 0.001f) return;
    const char* builtIn = BuiltIn(img.sprite);
    const std::string s = builtIn ? builtIn : img.sprite;
    if (PaintPolygon(s, w, h, c, b)) return;
    // A built-in name wins over an asset of the same name. A name found in neither place falls
    // through to a rounded rectangle.
    if (assets && !builtIn)
        if (const VectorSprite* sprite = assets->Sprite(s)) {
            sprite->Paint(b, w, h, c);
            return;
        }
    // x, y, width, height: below, rect.z is the width and rect.w the height.
    Vec4 rect(0, 0, w, h);
    float radius = UiPainter::SpriteRadius(s, w, h);
    if (s == "Circle" || s == "Coin") {
        float side = std::min(w, h);
        rect = {(w - side) * 0.5f, (h - side) * 0.5f, side, side};
        radius = side * 0.5f;
    }
    // The outline is a larger shape under the face. Growing the radius by the same width keeps the
    // ring even around the corners, and multiplying the alphas lets it fade with the image.
    if (outline && outline->effectColor.a > 0) {
        float ow = outline->width();
        Color oc = outline->effectColor;
        oc.a *= c.a;
        b.RoundRect({rect.x - ow, rect.y - ow, rect.z + 2 * ow, rect.w + 2 * ow}, radius + ow, oc);
    }
    if (button && !button->showsDisabled() && rect.w > 40) {
        // a raised button: a darker lip under its lower edge, deeper while not pressed
        float lip = std::min(12.f, rect.w * 0.09f) * (button->pressed() ? 0.4f : 1.f);
        // A 100 px high button shows 9 px of lip, or 3.6 while pressed; the 12 px cap takes over
        // from about 133 px. The face itself does not move.
        b.RoundRect({rect.x, rect.y + lip, rect.z, rect.w}, radius, Scale(c, 0.62f));
    }
    // A darker disc forms the rim and a smaller one the face: at 100 px the inset is 14, leaving a
    // face 72 wide with radius 36. Returning here means a coin ignores the fill type.
    if (s == "Coin") {
        b.RoundRect(rect, radius, Scale(c, 0.72f));
        float in = rect.z * 0.14f;
        b.RoundRect({rect.x + in, rect.y + in, rect.z - 2 * in, rect.w - 2 * in}, radius - in, c);
        return;
    }
    if (img.type == Image::Type::Filled) {
        // Translates the image's fill method into the batch's own enum; whatever is neither
        // horizontal nor vertical becomes radial.
        FillMethod m = img.fillMethod == Image::FillMethod::Horizontal ? FillMethod::Horizontal
                       : img.fillMethod == Image::FillMethod::Vertical ? FillMethod::Vertical
                                                                       : FillMethod::Radial;
        b.FilledRect(rect, radius, c, m, img.fillAmount, img.fillOrigin, img.fillClockwise);
    } else {
        b.RoundRect(rect, radius, c);
    }
}

void PaintText(Text& t, Font* font, Outline* outline, float w, float h, ShapeBatch& b) {
    if (!font || t.text.empty()) return;
    std::vector<TextRun> runs;
    // Size and scale keep their defaults, so all spans share the text's one size.
    for (const TextSpan& sp : t.Spans()) runs.push_back(TextRun{sp.text, sp.color});
    TextStyle st;
    st.fontSize = static_cast<float>(std::max(1, t.fontSize));
    AlignOf(t.alignment, st.alignX, st.alignY);
    st.lineSpacing = t.lineSpacing;
    st.wrap = true;
    st.shrinkToFit = true;  // a number that outgrows its box shrinks instead of spilling out
    // Size 32 may shrink to 12.8, while size 15 stops at 8 rather than 6. Text of 8 px or less is
    // not shrunk.
    st.minSize = std::max(8.f, st.fontSize * 0.4f);
    TextLayoutResult layout = TextLayout::Layout(*font, runs, st, {w, h});
    Color oc{0, 0, 0, 0};
    float ow = 0;
    if (outline && outline->effectColor.a > 0 && layout.fontSize > 0) {
        oc = outline->effectColor;
        // The glyph outline is a fraction of the em size, so the pixel width is divided by the
        // size actually used after shrinking: 2 px at size 20 gives 0.1.
        ow = outline->width() / layout.fontSize;
    }
    float alpha = 1.f;
    b.Glyphs(layout, {0, 0}, alpha, oc, ow, font->sdfSpread(), font->bakeSize());
}

}  // namespace

// Each fixed radius is capped at half the shorter side, beyond which opposite corners would
// overlap: a 200 x 30 "Rounded" box gets 15, not 24.
float UiPainter::SpriteRadius(const std::string& sprite, float w, float h) {
    const std::string s = Canonical(sprite);
    float half = std::min(w, h) * 0.5f;
    if (s.empty() || s == "Square") return 0;
    if (s == "Pill" || s == "Circle" || s == "Coin") return half;
    if (s == "RoundedSmall") return std::min(12.f, half);
    if (s == "RoundedLarge") return std::min(48.f, half);
    // Serves "Rounded" and every name not handled above.
    return std::min(24.f, half);
}

void UiPainter::PaintGraphic(Graphic& g, Font* font, Assets* assets, ShapeBatch& batch) {
    RectTransform* rt = g.rectTransform();
    if (!rt) return;
    UIRect r = rt->rect();
    float w = r.size.x, h = r.size.y;
    if (w <= 0 || h <= 0) return;
    // batch space: pixels of the rectangle, origin at its top left corner, y down
    batch.transform = rt->transform()->WorldMatrix() *
                      glm::translate(Mat4(1.f), Vec3(r.min.x, r.max().y, 0.f)) *
                      glm::scale(Mat4(1.f), Vec3(1, -1, 1));
    Color c = g.DrawColor();
    Button* button = g.gameObject()->GetComponent<Button>();
    // A button that tints a different graphic must not give this one its lip or its disabled look.
    if (button && button->targetGraphic() != &g) button = nullptr;
    // greyed out and opaque: a half-transparent disabled tint takes the colour of what lies below
    if (button && button->showsDisabled())
        c = Greyed(Color{g.color.r, g.color.g, g.color.b, g.color.a * 0.92f});
    Outline* outline = g.gameObject()->GetComponent<Outline>();
    if (auto* img = ComponentCast<Image>(&g)) {
        PaintImage(*img, c, button, outline, w, h, assets, batch);
    } else if (auto* txt = ComponentCast<Text>(&g)) {
        PaintText(*txt, font, outline, w, h, batch);
    } else if (typeid(g) == typeid(Graphic) && c.a > 0) {
        // The exact type test keeps other classes derived from Graphic from being painted as a
        // plain rectangle.
        batch.RoundRect({0, 0, w, h}, 0, c);
    }
    // The early returns above come before the transform is set, so every path leaves the batch
    // with the identity.
    batch.transform = Mat4(1.f);
}

void UiPainter::Paint(Engine& e, Font* font, std::vector<UiBatch>& out) {
    // batches are kept from frame to frame so their vertex buffers are not allocated again
    size_t used = 0;
    for (const UIDrawItem& it : UIDrawOrder::Collect(e)) {
        // Compares with the latest batch alone, so draw order survives: cameras A, A, B, A make
        // three batches, not two.
        if (used == 0 || out[used - 1].camera != it.camera) {
            if (used == out.size()) out.emplace_back();
            out[used].camera = it.camera;
            // A reused batch still holds the previous call's shapes.
            out[used].shapes.Clear();
            ++used;
        }
        PaintGraphic(*it.graphic, font, &e.assets(), out[used - 1].shapes);
    }
    // Drops batches left from a call that needed more of them.
    out.resize(used);
}

}  // namespace eng
