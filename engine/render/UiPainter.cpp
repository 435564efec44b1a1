#include "engine/render/UiPainter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/render/Font.h"
#include "engine/render/Outline.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextMarkup.h"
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

Color Greyed(const Color& c) {
    float lum = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    float g = 0.35f + lum * 0.45f;
    return {g, g, g * 1.03f, c.a};
}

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
        auto y = [&](float f) { return up ? f * h : (1 - f) * h; };
        b.Fan({w * 0.5f, y(0.35f)}, {{w * 0.5f, y(0)}, {w, y(0.55f)}, {0, y(0.55f)}}, c);
        b.Fan({w * 0.5f, y(0.75f)},
              {{w * 0.3f, y(0.5f)}, {w * 0.7f, y(0.5f)}, {w * 0.7f, y(1)}, {w * 0.3f, y(1)}}, c);
    } else if (s == "Star") {
        std::vector<Vec2> pts;
        for (int i = 0; i < 10; ++i) {
            float a = -kPi / 2 + kPi * static_cast<float>(i) / 5.f;
            pts.push_back(mid + Vec2(std::cos(a), std::sin(a)) * (i % 2 ? r * 0.45f : r));
        }
        b.Fan(mid, pts, c);
    } else if (s == "Gear") {
        const int teeth = 10;
        std::vector<Vec2> pts;
        const float f[4] = {0.f, 0.45f, 0.55f, 0.9f}, rr[4] = {0.78f, 0.78f, 1.f, 1.f};
        for (int k = 0; k < teeth; ++k)
            for (int j = 0; j < 4; ++j) {
                float a = 2 * kPi * (static_cast<float>(k) + f[j]) / teeth;
                pts.push_back(mid + Vec2(std::cos(a), std::sin(a)) * r * rr[j]);
            }
        b.Fan(mid, pts, c);
        b.RoundRect({mid.x - r * 0.32f, mid.y - r * 0.32f, r * 0.64f, r * 0.64f}, r * 0.32f, Scale(c, 0.7f));
    } else {
        return false;
    }
    return true;
}

// A thick arc from angle a0 to a1 (radians, y down), drawn as quads.
void Arc(ShapeBatch& b, Vec2 c, float r0, float r1, float a0, float a1, const Color& col, int steps = 12) {
    for (int i = 0; i < steps; ++i) {
        float t0 = a0 + (a1 - a0) * static_cast<float>(i) / steps;
        float t1 = a0 + (a1 - a0) * static_cast<float>(i + 1) / steps;
        Vec2 d0(std::cos(t0), std::sin(t0)), d1(std::cos(t1), std::sin(t1));
        Vec2 q[4] = {c + d0 * r0, c + d0 * r1, c + d1 * r1, c + d1 * r0};
        b.Fan((q[0] + q[1] + q[2] + q[3]) * 0.25f, {q[0], q[1], q[2], q[3]}, col);
    }
}

// The pictograms: flat silhouettes in the graphic's colour with details in a darker shade of it,
// drawn in a square of side s centred in the rectangle (the same style as "Gear").
bool PaintIcon(const std::string& name, float w, float h, const Color& c, ShapeBatch& b) {
    const float s = std::min(w, h);
    const Vec2 o((w - s) * 0.5f, (h - s) * 0.5f);
    auto P = [&](float x, float y) { return o + Vec2(x * s, y * s); };
    auto R = [&](float x, float y, float rw, float rh) {
        return Vec4(o.x + x * s, o.y + y * s, rw * s, rh * s);
    };
    const Color dark = Scale(c, 0.55f);
    if (name == "Home") {
        b.Fan(P(0.5f, 0.3f), {P(0.5f, 0.06f), P(0.96f, 0.48f), P(0.04f, 0.48f)}, c);
        b.RoundRect(R(0.16f, 0.42f, 0.68f, 0.5f), 0.04f * s, c);
        b.RoundRect(R(0.68f, 0.1f, 0.12f, 0.26f), 0.02f * s, c);   // chimney
        b.RoundRect(R(0.4f, 0.6f, 0.2f, 0.32f), 0.05f * s, dark);  // door
    } else if (name == "Lock") {
        Arc(b, P(0.5f, 0.42f), 0.17f * s, 0.27f * s, kPi, 2 * kPi, c);  // shackle
        b.RoundRect(R(0.23f, 0.4f, 0.1f, 0.08f), 0, c);
        b.RoundRect(R(0.67f, 0.4f, 0.1f, 0.08f), 0, c);
        b.RoundRect(R(0.14f, 0.46f, 0.72f, 0.5f), 0.1f * s, c);
        b.RoundRect(R(0.43f, 0.58f, 0.14f, 0.14f), 0.07f * s, dark);  // keyhole
        b.RoundRect(R(0.47f, 0.66f, 0.06f, 0.18f), 0.03f * s, dark);
    } else if (name == "Video") {
        b.RoundRect(R(0.04f, 0.2f, 0.66f, 0.6f), 0.12f * s, c);
        b.Fan(P(0.82f, 0.5f), {P(0.66f, 0.5f), P(0.96f, 0.26f), P(0.96f, 0.74f)}, c);    // lens
        b.Fan(P(0.36f, 0.5f), {P(0.27f, 0.34f), P(0.5f, 0.5f), P(0.27f, 0.66f)}, dark);  // play
    } else if (name == "Order") {
        b.RoundRect(R(0.14f, 0.1f, 0.72f, 0.86f), 0.1f * s, c);       // board
        b.RoundRect(R(0.32f, 0.03f, 0.36f, 0.16f), 0.06f * s, dark);  // clip
        for (int i = 0; i < 3; ++i) {
            float y = 0.34f + 0.19f * static_cast<float>(i);
            b.RoundRect(R(0.26f, y, 0.1f, 0.1f), 0.03f * s, dark);            // tick box
            b.RoundRect(R(0.42f, y + 0.02f, 0.32f, 0.06f), 0.03f * s, dark);  // line
        }
    } else if (name == "Map") {
        b.RoundRect(R(0.22f, 0.04f, 0.56f, 0.56f), 0.28f * s, c);  // pin head
        b.Fan(P(0.5f, 0.7f), {P(0.26f, 0.46f), P(0.74f, 0.46f), P(0.5f, 0.96f)}, c);
        b.RoundRect(R(0.39f, 0.21f, 0.22f, 0.22f), 0.11f * s, dark);
    } else if (name == "Bricks") {
        b.RoundRect(R(0.04f, 0.12f, 0.92f, 0.76f), 0.04f * s, c);
        for (int row = 1; row < 4; ++row)  // mortar between the courses
            b.RoundRect(R(0.04f, 0.12f + 0.19f * static_cast<float>(row) - 0.02f, 0.92f, 0.04f), 0, dark);
        const float joints[2][2] = {{0.5f, 0.5f}, {0.27f, 0.73f}};  // staggered from course to course
        for (int row = 0; row < 4; ++row)
            for (float x : joints[row % 2])
                b.RoundRect(R(x - 0.02f, 0.12f + 0.19f * static_cast<float>(row), 0.04f, 0.19f), 0, dark);
    } else if (name == "Sofa") {
        b.RoundRect(R(0.18f, 0.22f, 0.64f, 0.36f), 0.08f * s, c);  // back
        b.RoundRect(R(0.04f, 0.4f, 0.2f, 0.38f), 0.08f * s, c);    // arms
        b.RoundRect(R(0.76f, 0.4f, 0.2f, 0.38f), 0.08f * s, c);
        b.RoundRect(R(0.2f, 0.52f, 0.6f, 0.24f), 0.05f * s, c);     // seat
        b.RoundRect(R(0.49f, 0.52f, 0.02f, 0.24f), 0, dark);        // between the cushions
        b.RoundRect(R(0.1f, 0.78f, 0.1f, 0.12f), 0.03f * s, dark);  // feet
        b.RoundRect(R(0.8f, 0.78f, 0.1f, 0.12f), 0.03f * s, dark);
    } else if (name == "Tiles") {
        for (int i = 0; i < 9; ++i) {
            float x = 0.06f + 0.3f * static_cast<float>(i % 3), y = 0.06f + 0.3f * static_cast<float>(i / 3);
            b.RoundRect(R(x, y, 0.28f, 0.28f), 0.04f * s, i % 2 ? dark : c);
        }
    } else if (name == "Check") {
        b.RoundRect(R(0, 0, 1, 1), 0.5f * s, c);
        const float t = 0.07f;  // half the stroke
        b.Fan(P(0.34f, 0.6f),
              {P(0.22f, 0.52f - t), P(0.46f, 0.7f - t), P(0.42f, 0.76f + t), P(0.22f, 0.52f + t)}, dark);
        b.Fan(P(0.6f, 0.5f),
              {P(0.4f, 0.72f - t), P(0.76f, 0.3f - t), P(0.8f, 0.34f + t), P(0.46f, 0.76f + t)}, dark);
    } else if (name == "Guillotine" || name == "Hammer") {
        // a machine over a belt carrying a block: a blade in a frame, or a press head on a ram
        b.RoundRect(R(0.04f, 0.8f, 0.92f, 0.14f), 0.07f * s, c);  // belt
        b.RoundRect(R(0.1f, 0.84f, 0.06f, 0.06f), 0.03f * s, dark);
        b.RoundRect(R(0.84f, 0.84f, 0.06f, 0.06f), 0.03f * s, dark);
        b.RoundRect(R(0.36f, 0.62f, 0.28f, 0.18f), 0.03f * s, dark);  // the block
        b.RoundRect(R(0.08f, 0.04f, 0.84f, 0.12f), 0.04f * s, c);     // beam
        if (name == "Guillotine") {
            b.RoundRect(R(0.12f, 0.1f, 0.1f, 0.72f), 0.03f * s, c);  // posts
            b.RoundRect(R(0.78f, 0.1f, 0.1f, 0.72f), 0.03f * s, c);
            b.Fan(P(0.5f, 0.34f), {P(0.24f, 0.2f), P(0.76f, 0.2f), P(0.76f, 0.4f), P(0.24f, 0.54f)}, c);
            b.Fan(P(0.5f, 0.47f), {P(0.24f, 0.5f), P(0.76f, 0.36f), P(0.76f, 0.4f), P(0.24f, 0.54f)},
                  dark);  // the edge
        } else {
            b.RoundRect(R(0.42f, 0.14f, 0.16f, 0.3f), 0.02f * s, c);                         // ram
            b.RoundRect(R(0.2f, 0.42f, 0.6f, 0.16f), 0.04f * s, c);                          // head
            b.RoundRect(R(0.2f, 0.48f, 0.6f, 0.04f), 0, dark);                               // its band
            b.Fan(P(0.2f, 0.66f), {P(0.28f, 0.62f), P(0.08f, 0.6f), P(0.26f, 0.7f)}, dark);  // burst
            b.Fan(P(0.8f, 0.66f), {P(0.72f, 0.62f), P(0.92f, 0.6f), P(0.74f, 0.7f)}, dark);
        }
    } else if (name == "PowerGear") {
        // a drive gear: a toothed wheel with a lightning bolt on its hub
        const Vec2 mid = P(0.5f, 0.5f);
        std::vector<Vec2> pts;
        const float f[4] = {0.f, 0.45f, 0.55f, 0.9f}, rr[4] = {0.78f, 0.78f, 1.f, 1.f};
        for (int k = 0; k < 10; ++k)
            for (int j = 0; j < 4; ++j) {
                float a = 2 * kPi * (static_cast<float>(k) + f[j]) / 10.f;
                pts.push_back(mid + Vec2(std::cos(a), std::sin(a)) * 0.48f * s * rr[j]);
            }
        b.Fan(mid, pts, c);
        b.RoundRect(R(0.23f, 0.23f, 0.54f, 0.54f), 0.27f * s, dark);  // hub
        b.Fan(P(0.48f, 0.4f), {P(0.56f, 0.28f), P(0.6f, 0.28f), P(0.52f, 0.48f), P(0.38f, 0.5f)}, c);
        b.Fan(P(0.52f, 0.6f), {P(0.44f, 0.5f), P(0.62f, 0.5f), P(0.42f, 0.74f), P(0.46f, 0.56f)}, c);
    } else if (name == "Hand") {
        // a pointing hand with a tap ripple at the fingertip
        Arc(b, P(0.42f, 0.16f), 0.13f * s, 0.18f * s, kPi * 1.05f, kPi * 1.95f, c, 8);
        b.RoundRect(R(0.34f, 0.1f, 0.16f, 0.5f), 0.08f * s, c);    // finger
        b.RoundRect(R(0.34f, 0.44f, 0.48f, 0.46f), 0.14f * s, c);  // palm
        b.RoundRect(R(0.5f, 0.38f, 0.13f, 0.24f), 0.065f * s, c);  // knuckles
        b.RoundRect(R(0.63f, 0.4f, 0.13f, 0.24f), 0.065f * s, c);
        b.Fan(P(0.3f, 0.6f), {P(0.36f, 0.5f), P(0.38f, 0.72f), P(0.16f, 0.62f), P(0.18f, 0.52f)},
              c);                                                   // thumb
        b.RoundRect(R(0.42f, 0.84f, 0.4f, 0.1f), 0.04f * s, dark);  // cuff
    } else {
        return false;
    }
    return true;
}

std::string Canonical(const std::string& name) {
    // sprite names are matched without regard to letter case: "rounded" is "Rounded"
    static const char* kNames[] = {
        "Square",  "Rounded", "RoundedSmall", "RoundedLarge", "Pill",      "Circle",   "Coin",
        "Diamond", "Gear",    "Star",         "ArrowUp",      "ArrowDown", "Triangle", "Home",
        "Lock",    "Video",   "Order",        "Map",          "Hand",      "Check",    "Bricks",
        "Sofa",    "Tiles",   "Guillotine",   "Hammer",       "PowerGear"};
    for (const char* k : kNames)
        if (name.size() == std::strlen(k) && std::equal(name.begin(), name.end(), k, [](char a, char b) {
                return std::tolower(a) == std::tolower(b);
            }))
            return k;
    return name;
}

void PaintImage(Image& img, const Color& c, Button* button, Outline* outline, float w, float h,
                ShapeBatch& b) {
    if (c.a <= 0.001f) return;
    const std::string s = Canonical(img.sprite);
    if (PaintPolygon(s, w, h, c, b) || PaintIcon(s, w, h, c, b)) return;
    Vec4 rect(0, 0, w, h);
    float radius = UiPainter::SpriteRadius(s, w, h);
    if (s == "Circle" || s == "Coin") {
        float side = std::min(w, h);
        rect = {(w - side) * 0.5f, (h - side) * 0.5f, side, side};
        radius = side * 0.5f;
    }
    if (outline && outline->effectColor.a > 0) {
        float ow = outline->width();
        Color oc = outline->effectColor;
        oc.a *= c.a;
        b.RoundRect({rect.x - ow, rect.y - ow, rect.z + 2 * ow, rect.w + 2 * ow}, radius + ow, oc);
    }
    if (button && !button->showsDisabled() && rect.w > 40) {
        // a raised button: a darker lip under its lower edge, deeper while not pressed
        float lip = std::min(12.f, rect.w * 0.09f) * (button->pressed() ? 0.4f : 1.f);
        b.RoundRect({rect.x, rect.y + lip, rect.z, rect.w}, radius, Scale(c, 0.62f));
    }
    if (s == "Coin") {
        b.RoundRect(rect, radius, Scale(c, 0.72f));
        float in = rect.z * 0.14f;
        b.RoundRect({rect.x + in, rect.y + in, rect.z - 2 * in, rect.w - 2 * in}, radius - in, c);
        return;
    }
    if (img.type == Image::Type::Filled) {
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
    for (const TextSpan& sp : t.Spans()) runs.push_back(TextRun{sp.text, sp.color});
    TextStyle st;
    st.fontSize = static_cast<float>(std::max(1, t.fontSize));
    AlignOf(t.alignment, st.alignX, st.alignY);
    st.lineSpacing = t.lineSpacing;
    st.wrap = true;
    st.shrinkToFit = true;  // a number that outgrows its box shrinks instead of spilling out
    st.minSize = std::max(8.f, st.fontSize * 0.4f);
    TextLayoutResult layout = TextLayout::Layout(*font, runs, st, {w, h});
    Color oc{0, 0, 0, 0};
    float ow = 0;
    if (outline && outline->effectColor.a > 0 && layout.fontSize > 0) {
        oc = outline->effectColor;
        ow = outline->width() / layout.fontSize;
    }
    float alpha = 1.f;
    b.Glyphs(layout, {0, 0}, alpha, oc, ow, font->sdfSpread(), font->bakeSize());
}

}  // namespace

float UiPainter::SpriteRadius(const std::string& sprite, float w, float h) {
    const std::string s = Canonical(sprite);
    float half = std::min(w, h) * 0.5f;
    if (s.empty() || s == "Square") return 0;
    if (s == "Pill" || s == "Circle" || s == "Coin") return half;
    if (s == "RoundedSmall") return std::min(12.f, half);
    if (s == "RoundedLarge") return std::min(48.f, half);
    return std::min(24.f, half);
}

void UiPainter::PaintGraphic(Graphic& g, Font* font, ShapeBatch& batch) {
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
    if (button && button->targetGraphic() != &g) button = nullptr;
    // greyed out and opaque: a half-transparent disabled tint takes the colour of what lies below
    if (button && button->showsDisabled())
        c = Greyed(Color{g.color.r, g.color.g, g.color.b, g.color.a * 0.92f});
    Outline* outline = g.gameObject()->GetComponent<Outline>();
    if (auto* img = ComponentCast<Image>(&g)) {
        PaintImage(*img, c, button, outline, w, h, batch);
    } else if (auto* txt = ComponentCast<Text>(&g)) {
        PaintText(*txt, font, outline, w, h, batch);
    } else if (typeid(g) == typeid(Graphic) && c.a > 0) {
        batch.RoundRect({0, 0, w, h}, 0, c);
    }
    batch.transform = Mat4(1.f);
}

void UiPainter::Paint(Engine& e, Font* font, std::vector<UiBatch>& out) {
    // batches are kept from frame to frame so their vertex buffers are not allocated again
    size_t used = 0;
    for (const UIDrawItem& it : UIDrawOrder::Collect(e)) {
        if (used == 0 || out[used - 1].camera != it.camera) {
            if (used == out.size()) out.emplace_back();
            out[used].camera = it.camera;
            out[used].shapes.Clear();
            ++used;
        }
        PaintGraphic(*it.graphic, font, out[used - 1].shapes);
    }
    out.resize(used);
}

}  // namespace eng
