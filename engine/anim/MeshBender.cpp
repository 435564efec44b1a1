/*
 * Rolls mesh points onto a circular arc. FrameOf turns the settings and the span into a curvature,
 * Split separates the bending distance from the straight remainder, and Bend and BendNormal apply
 * the same rotation, so normals stay matched to the surface. Apply works out the span once for the
 * whole mesh.
 */
#include "engine/anim/MeshBender.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

struct Frame {
    int a, d;       // axis, direction
    float k;        // curvature (radians per unit)
    bool straight;  // no bend at all
};

Frame FrameOf(const MeshBender& b, float span) {
    int a = std::clamp(b.axis, 0, 2);
    int d = std::clamp(b.direction, 0, 2);
    // Equal axes would leave no plane to bend in, so the next one is taken: axis 2 with direction
    // 2 bends towards 0.
    if (d == a) d = (a + 1) % 3;
    float k = span > 0 ? glm::radians(b.angle) / span : 0.f;
    // Bend divides by k, so a nearly flat bend has to be caught here.
    return {a, d, k, std::fabs(k) < 1e-7f};
}

// The clamped distance along the axis that bends, and the straight run beyond it.
void Split(const MeshBender& b, float s, float& bent, float& extra) {
    bent = s;
    if (b.limited) bent = std::clamp(s, std::min(b.lower, b.upper), std::max(b.lower, b.upper));
    extra = s - bent;
}

}  // namespace

Vec3 MeshBender::Bend(const Vec3& p, float span) const {
    Frame f = FrameOf(*this, span);
    if (f.straight) return p;
    Vec3 q = p - center;
    float s = q[f.a], u = q[f.d], sb, extra;
    Split(*this, s, sb, extra);
    // With 90 degrees over a span of 2, a point at s = 1, u = 0 turns 45 degrees on radius 1.273
    // and lands at 0.900 along the axis and 0.373 along the direction.
    float phi = f.k * sb, r = 1.f / f.k;
    float c = std::cos(phi), sn = std::sin(phi);
    q[f.a] = (r - u) * sn + extra * c;
    q[f.d] = r - (r - u) * c + extra * sn;
    return q + center;
}

Vec3 MeshBender::BendNormal(const Vec3& p, const Vec3& n, float span) const {
    Frame f = FrameOf(*this, span);
    if (f.straight) return n;
    float sb, extra;
    Split(*this, p[f.a] - center[f.a], sb, extra);
    float phi = f.k * sb, c = std::cos(phi), sn = std::sin(phi);
    Vec3 out = n;
    out[f.a] = n[f.a] * c - n[f.d] * sn;
    out[f.d] = n[f.a] * sn + n[f.d] * c;
    return out;
}

float MeshBender::SpanFor(const std::vector<Vec3>& points) const {
    if (length > 0 || points.empty()) return length;
    int a = std::clamp(axis, 0, 2);
    auto [lo, hi] = std::minmax_element(points.begin(), points.end(),
                                        [a](const Vec3& x, const Vec3& y) { return x[a] < y[a]; });
    return (*hi)[a] - (*lo)[a];
}

void MeshBender::Apply(const std::vector<Vec3>& points, std::vector<Vec3>& out,
                       const std::vector<Vec3>* normals, std::vector<Vec3>* normalsOut) const {
    float span = SpanFor(points);
    out.resize(points.size());
    for (size_t i = 0; i < points.size(); ++i) out[i] = Bend(points[i], span);
    // Normals turn by the distance of the unbent points, so `out` must not be the same vector as
    // `points` when normals are wanted.
    if (normals && normalsOut) {
        normalsOut->resize(normals->size());
        for (size_t i = 0; i < normals->size() && i < points.size(); ++i)
            (*normalsOut)[i] = BendNormal(points[i], (*normals)[i], span);
    }
}

}  // namespace eng
