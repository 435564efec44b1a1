#include "engine/render/ShapeBatch.h"

#include <algorithm>
#include <cmath>

#include "engine/render/TextLayout.h"

namespace eng {

uint32_t ShapeBatch::Pack(const Color& c) {
    auto b = [](float f) { return static_cast<uint32_t>(std::clamp(f, 0.f, 1.f) * 255.f + 0.5f); };
    return b(c.r) | (b(c.g) << 8) | (b(c.b) << 16) | (b(c.a) << 24);  // bytes R, G, B, A in memory
}

void ShapeBatch::Push(const Vec2& p, const Vec2& uv, uint32_t c, uint32_t c2, const Vec4& shape, float mode) {
    Vec4 t = transform * Vec4(p.x, p.y, 0.f, 1.f);
    vertices.push_back({Vec3(t) / t.w, uv, c, c2, shape, mode});
}

void ShapeBatch::RoundRect(Vec4 r, float radius, const Color& color, float softness) {
    FilledRect(r, radius, color, FillMethod::Horizontal, 1.f, 0, true);
    if (softness > 0)
        for (size_t i = vertices.size() - 6; i < vertices.size(); ++i) vertices[i].shape.w = softness;
}

void ShapeBatch::FilledRect(Vec4 r, float radius, const Color& color, FillMethod method, float amount,
                            int origin, bool clockwise) {
    amount = std::clamp(amount, 0.f, 1.f);
    if (amount <= 0 || r.z <= 0 || r.w <= 0) return;
    const Vec2 half(r.z * 0.5f, r.w * 0.5f), centre(r.x + half.x, r.y + half.y);
    const Vec4 shape(half.x, half.y, std::clamp(radius, 0.f, std::min(half.x, half.y)), 0.f);
    const uint32_t c = Pack(color);
    auto vert = [&](Vec2 p) { Push(p, p - centre, c, 0, shape, 0.f); };
    auto quad = [&](float x0, float y0, float x1, float y1) {
        vert({x0, y0}), vert({x1, y0}), vert({x1, y1});
        vert({x0, y0}), vert({x1, y1}), vert({x0, y1});
    };
    float x0 = r.x, y0 = r.y, x1 = r.x + r.z, y1 = r.y + r.w;
    if (method == FillMethod::Horizontal) {
        if (origin == 0)
            quad(x0, y0, x0 + r.z * amount, y1);
        else
            quad(x1 - r.z * amount, y0, x1, y1);
        return;
    }
    if (method == FillMethod::Vertical) {
        if (origin == 0)
            quad(x0, y1 - r.w * amount, x1, y1);
        else
            quad(x0, y0, x1, y0 + r.w * amount);
        return;
    }
    if (amount >= 1) {
        quad(x0, y0, x1, y1);
        return;
    }
    // Radial: a fan from the centre, sweeping `amount` of a turn from the origin side. Points on the
    // rectangle's edge are found by casting from the centre, so the fan covers the rectangle exactly.
    // angles on the screen (y down): 0 right, 90 bottom, 180 left, 270 top; clockwise grows the angle
    const float startAngles[4] = {90.f, 0.f, 270.f, 180.f};  // origin: bottom, right, top, left
    float start = glm::radians(startAngles[std::clamp(origin, 0, 3)]);
    float sweep = amount * 6.2831853f * (clockwise ? 1.f : -1.f);
    auto edge = [&](float a) {
        Vec2 d(std::cos(a), std::sin(a));
        float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e9f;
        float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e9f;
        return centre + d * std::min(tx, ty);
    };
    int steps = std::max(2, static_cast<int>(std::ceil(std::abs(sweep) / glm::radians(10.f))));
    // corners inside the sweep must be fan points too
    std::vector<float> angles;
    for (int i = 0; i <= steps; ++i)
        angles.push_back(start + sweep * static_cast<float>(i) / static_cast<float>(steps));
    float cornerA[4] = {std::atan2(half.y, half.x), std::atan2(half.y, -half.x), std::atan2(-half.y, -half.x),
                        std::atan2(-half.y, half.x)};
    for (float ca : cornerA)
        for (int k = -2; k <= 2; ++k) {
            float a = ca + static_cast<float>(k) * 6.2831853f;
            float t = (a - start) / sweep;
            if (t > 0 && t < 1) angles.push_back(a);
        }
    std::sort(angles.begin(), angles.end(),
              [&](float a, float b) { return (a - start) / sweep < (b - start) / sweep; });
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        vert(centre);
        vert(edge(angles[i]));
        vert(edge(angles[i + 1]));
    }
}

void ShapeBatch::Glyphs(const TextLayoutResult& layout, Vec2 topLeft, float alpha, const Color& outline,
                        float outlineWidth, float sdfSpread, float bakeSize) {
    Color oc = outline;
    oc.a *= alpha;
    const uint32_t c2 = Pack(oc);
    for (const GlyphQuad& q : layout.quads) {
        Color col = q.color;
        col.a *= alpha;
        uint32_t c = Pack(col);
        // outline edge in distance units: 0.5 is the glyph's edge, 0 lies `sdfSpread` atlas pixels outside
        float edge = 0.5f;
        if (outlineWidth > 0 && outline.a > 0)
            edge = std::max(0.04f, 0.5f - outlineWidth * bakeSize / sdfSpread * 0.5f);
        Vec4 shape(edge, 0, 0, 0);
        Vec2 p0 = q.p0 + topLeft, p1 = q.p1 + topLeft;
        Push(p0, q.uv0, c, c2, shape, 1.f);
        Push({p1.x, p0.y}, {q.uv1.x, q.uv0.y}, c, c2, shape, 1.f);
        Push(p1, q.uv1, c, c2, shape, 1.f);
        Push(p0, q.uv0, c, c2, shape, 1.f);
        Push(p1, q.uv1, c, c2, shape, 1.f);
        Push({p0.x, p1.y}, {q.uv0.x, q.uv1.y}, c, c2, shape, 1.f);
    }
}

void ShapeBatch::Fan(Vec2 centre, const std::vector<Vec2>& ring, const Color& color) {
    if (ring.size() < 2 || color.a <= 0) return;
    const uint32_t c = Pack(color);
    const Vec4 inside(1e6f, 1e6f, 0.f, 0.f);  // the distance cut never reaches a polygon's edge
    for (size_t i = 0; i < ring.size(); ++i) {
        Push(centre, {0, 0}, c, 0, inside, 0.f);
        Push(ring[i], {0, 0}, c, 0, inside, 0.f);
        Push(ring[(i + 1) % ring.size()], {0, 0}, c, 0, inside, 0.f);
    }
}

void ShapeBatch::Sprite(const Vec3& centre, const Vec3& right, const Vec3& up, float size, const Color& color,
                        bool round) {
    if (size <= 0 || color.a <= 0) return;
    float h = size * 0.5f;
    // the distance is measured in local units of 100 per sprite so edges stay soft at any size
    const float L = 50.f;
    Vec4 shape(L, L, round ? L : 0.f, 0.f);
    uint32_t c = Pack(color);
    Vec3 p[4] = {centre + (-right + up) * h, centre + (right + up) * h, centre + (right - up) * h,
                 centre + (-right - up) * h};
    Vec2 uv[4] = {{-L, -L}, {L, -L}, {L, L}, {-L, L}};
    for (int i : {0, 1, 2, 0, 2, 3}) vertices.push_back({p[i], uv[i], c, 0, shape, 0.f});
}

}  // namespace eng
