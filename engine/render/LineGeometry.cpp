#include "engine/render/LineGeometry.h"

#include <cmath>

#include "engine/render/LineRenderer.h"

namespace eng {

namespace {

Color Faded(Color c, float alpha) {
    c.a *= alpha;
    return c;
}

// One capsule from a to b (world), half width r, in colours ca and cb; soft edge `soft`.
void Capsule(ShapeBatch& out, const Vec3& a, const Vec3& b, float r, const Color& ca, const Color& cb,
             float soft, const Vec3& viewDir) {
    Vec3 axis = b - a;
    float len = glm::length(axis);
    Vec3 along = len > 1e-6f ? axis / len : Vec3(1, 0, 0);
    Vec3 side = glm::cross(along, viewDir);
    if (glm::length(side) < 1e-6f) side = glm::cross(along, Vec3(0, 1, 0));
    if (glm::length(side) < 1e-6f) side = Vec3(0, 0, 1);
    side = glm::normalize(side);
    if (len <= 1e-6f) along = glm::normalize(glm::cross(side, viewDir));
    const float half = len * 0.5f;
    const Vec4 shape(half + r, r, r, soft);
    const uint32_t pa = ShapeBatch::Pack(ca), pb = ShapeBatch::Pack(cb);
    const Vec3 centre = (a + b) * 0.5f;
    auto corner = [&](float u, float v, uint32_t c) {
        out.vertices.push_back({centre + along * u + side * v, Vec2(u, v), c, 0, shape, 0.f});
    };
    // the quad reaches past the edge by the softness, so the fade ends inside it
    const float e = r + soft, u1 = half + e, u0 = -u1;
    corner(u0, -e, pa), corner(u1, -e, pb), corner(u1, e, pb);
    corner(u0, -e, pa), corner(u1, e, pb), corner(u0, e, pa);
}

}  // namespace

void LineGeometry::Append(const LineRenderer& line, const Mat4& world, const Vec3& viewDir, ShapeBatch& out) {
    const size_t n = line.points.size();
    if (n == 0 || !line.visible) return;
    const float scale = glm::length(Vec3(world[0]));
    auto at = [&](size_t i) { return Vec3(world * Vec4(line.points[i], 1.f)); };
    auto pass = [&](float widen, float alpha, float softFraction) {
        for (size_t i = 0; i + 1 < n || (n == 1 && i == 0); ++i) {
            size_t j = n == 1 ? 0 : i + 1;
            // points gathered on one spot (a line drawn shorter than its point count) add nothing
            if (n > 1 && line.points[i] == line.points[j]) continue;
            float r = 0.5f * scale * 0.5f * (line.WidthAt(i) + line.WidthAt(j)) * widen;
            if (r <= 0) continue;
            Capsule(out, at(i), at(j), r, Faded(line.ColorAt(i), alpha), Faded(line.ColorAt(j), alpha),
                    r * softFraction, viewDir);
            if (n == 1) break;
        }
    };
    if (line.glow > 0 && line.glowAlpha > 0) pass(1.f + line.glow, line.glowAlpha, 0.6f);
    pass(1.f, 1.f, 0.2f);
}

}  // namespace eng
