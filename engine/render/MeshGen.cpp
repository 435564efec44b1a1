/*
 * Turns mesh descriptions into flat-shaded triangle lists. Build picks a generator by name; the
 * generators hand corners to a Builder with a rough outward direction, and the Builder settles
 * winding and normal, so a generator need not care which way its corners turn. Cylinder, ring and
 * gear share one extrusion of an outline. Hash, Unit and Indexed serve sharing: a key for a
 * description, a unit shape plus a scale, and shared vertices. Nothing is kept between calls.
 */
#include "engine/render/MeshGen.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "engine/core/Log.h"

namespace eng {

namespace {

constexpr float kPi = 3.14159265358979f;

// Surface coordinates from a planar projection along the face's main axis (top faces: u = z, v = x).
Vec2 PlanarUv(const Vec3& p, const Vec3& n) {
    Vec3 a = glm::abs(n);
    // Ties go to y first, then x, so a 45-degree slope between y and another axis is mapped like a
    // top face.
    if (a.y >= a.x && a.y >= a.z) return {p.z, p.x};
    if (a.x >= a.z) return {p.z, p.y};
    return {p.x, p.y};
}

// Collects separate vertices, three per triangle, so that each face can carry its own normal.
class Builder {
  public:
    // Adds a triangle facing along `outward` (its winding is flipped when needed); drops degenerate ones.
    void Tri(Vec3 a, Vec3 b, Vec3 c, const Vec3& outward) {
        Vec3 n = glm::cross(b - a, c - a);
        float len = glm::length(n);
        // The cross product's length is twice the area; a triangle with almost none has no usable
        // normal.
        if (len < 1e-9f) return;
        n /= len;
        // Only the sign counts, so `outward` need be neither unit length nor exact, just on the
        // right side of the face. Swapping two corners reverses the winding to match the negated
        // normal.
        if (glm::dot(n, outward) < 0) {
            std::swap(b, c);
            n = -n;
        }
        for (const Vec3& p : {a, b, c}) m.vertices.push_back({p, n, PlanarUv(p, n)});
    }
    // a, b, c, d go round the quad's edge.
    void Quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& outward) {
        // Split along a-c, each half with its own normal. When two neighbouring corners coincide,
        // one half is dropped and the other still closes the surface.
        Tri(a, b, c, outward);
        Tri(a, c, d, outward);
    }
    MeshData m;
};

// A solid of thickness `height` (axis y) whose outline is `profile` (x, z; counter-clockwise by angle,
// star-shaped around the axis) with a round hole of radius `hole` (0: none).
MeshData ExtrudeStar(const std::vector<Vec2>& profile, float hole, float height) {
    Builder b;
    const size_t n = profile.size();
    const float y0 = -height * 0.5f, y1 = height * 0.5f;
    std::vector<Vec2> inner(n);
    // Each inner point lies on the ray of its outline point, so index i pairs the two in the caps.
    // This needs outline points away from the axis, as a zero vector cannot be normalised.
    for (size_t i = 0; i < n; ++i) inner[i] = hole > 0 ? glm::normalize(profile[i]) * hole : Vec2(0.f);
    auto at = [](Vec2 p, float y) { return Vec3(p.x, y, p.y); };
    for (size_t i = 0; i < n; ++i) {
        size_t j = (i + 1) % n;
        Vec2 e = profile[j] - profile[i];
        // Walking from (1, 0) to (0, 1) gives e = (-1, 1) and out = (1, 0, 1), which points away
        // from the axis.
        Vec3 out(e.y, 0, -e.x);  // right of the walking direction = outside
        b.Quad(at(profile[i], y0), at(profile[j], y0), at(profile[j], y1), at(profile[i], y1), out);
        if (hole > 0) {
            b.Quad(at(inner[i], y1), at(inner[j], y1), at(profile[j], y1), at(profile[i], y1), {0, 1, 0});
            b.Quad(at(inner[i], y0), at(inner[j], y0), at(profile[j], y0), at(profile[i], y0), {0, -1, 0});
            Vec2 ei = inner[j] - inner[i];
            // The hole's wall faces the axis, so its direction is the reverse of the outer wall's.
            b.Quad(at(inner[i], y0), at(inner[j], y0), at(inner[j], y1), at(inner[i], y1), {-ei.y, 0, ei.x});
        } else {
            // Without a hole each cap is a fan from the axis, which covers the outline correctly
            // only because it is star-shaped.
            b.Tri(at({0, 0}, y1), at(profile[i], y1), at(profile[j], y1), {0, 1, 0});
            b.Tri(at({0, 0}, y0), at(profile[i], y0), at(profile[j], y0), {0, -1, 0});
        }
    }
    // A member is not moved out on return by itself; without the move the vertices would be
    // copied.
    return std::move(b.m);
}

// The first point is not repeated at the end, so callers wrap the index to close the outline.
// Radius 1 with 4 segments gives (1, 0), (0, 1), (-1, 0), (0, -1).
std::vector<Vec2> Circle(float r, int segments) {
    std::vector<Vec2> pts(static_cast<size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        pts[static_cast<size_t>(i)] = {r * std::cos(a), r * std::sin(a)};
    }
    return pts;
}

std::string Lower(std::string s) {
    // The cast matters: tolower is undefined for negative char values other than EOF.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

void MeshData::Bounds(Vec3& min, Vec3& max) const {
    if (vertices.empty()) {
        min = max = Vec3(0.f);
        return;
    }
    // Starting from a vertex and not from zero keeps the box tight for a mesh that lies away from
    // the origin.
    min = max = vertices[0].position;
    for (const auto& v : vertices) {
        min = glm::min(min, v.position);
        max = glm::max(max, v.position);
    }
}

IndexedMesh MeshData::Indexed() const {
    // This size leaves no room for padding, whose stray bytes could make equal vertices hash and
    // compare as different.
    static_assert(sizeof(MeshVertex) == 8 * sizeof(float), "vertices are compared as their bytes");
    struct Bytes {
        size_t operator()(const MeshVertex& v) const {
            uint64_t h = 1469598103934665603ull;  // FNV-1a over the vertex's bytes
            const auto* b = reinterpret_cast<const unsigned char*>(&v);
            for (size_t i = 0; i < sizeof v; ++i) h = (h ^ b[i]) * 1099511628211ull;
            return static_cast<size_t>(h);
        }
    };
    struct Same {
        bool operator()(const MeshVertex& a, const MeshVertex& b) const {
            return std::memcmp(&a, &b, sizeof a) == 0;
        }
    };
    IndexedMesh out;
    out.indices.reserve(vertices.size());
    std::unordered_map<MeshVertex, uint32_t, Bytes, Same> seen;
    for (const MeshVertex& v : vertices) {
        // The offered index is the next free one and is stored only if the vertex is new. A flat
        // quad stored as a b c, a c d becomes 4 vertices and indices 0 1 2 0 2 3, provided both
        // halves have the same normal to the bit.
        auto [it, added] = seen.try_emplace(v, static_cast<uint32_t>(out.vertices.size()));
        if (added) out.vertices.push_back(v);
        out.indices.push_back(it->second);
    }
    return out;
}

// A field added to MeshDesc that shapes the mesh must be mixed in here, or descriptions that
// differ only in it would get the same key. The name is hashed as written, so "Box" and "box" hash
// apart though Build treats them alike.
uint64_t MeshDesc::Hash() const {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* p, size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    };
    mix(mesh.data(), mesh.size());
    mix(&size, sizeof size);
    for (float f : {radius, innerRadius, height, toothDepth, tubeRadius}) mix(&f, sizeof f);
    for (int i : {teeth, segments, tubeSegments}) mix(&i, sizeof i);
    for (const Vec3& p : points) mix(&p, sizeof p);
    mix(&offset, sizeof offset);
    return h;
}

MeshData MeshGen::Box(Vec3 size) {
    Builder b;
    Vec3 h = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        // The two axes that span the face: for axis 0 they are 1 and 2. With both signs of `s`
        // this covers all six sides.
        int u = (axis + 1) % 3, v = (axis + 2) % 3;
        for (float s : {-1.f, 1.f}) {
            Vec3 c[4];
            const float du[4] = {-1, 1, 1, -1}, dv[4] = {-1, -1, 1, 1};
            for (int k = 0; k < 4; ++k) {
                c[k][axis] = s * h[axis];
                c[k][u] = du[k] * h[u];
                c[k][v] = dv[k] * h[v];
            }
            Vec3 out(0.f);
            out[axis] = s;
            b.Quad(c[0], c[1], c[2], c[3], out);
        }
    }
    return std::move(b.m);
}

// The second component of `size` is the depth along z. There is one face only, so nothing is seen
// from below if back faces are culled.
MeshData MeshGen::Plane(Vec2 size) {
    Builder b;
    float x = size.x * 0.5f, z = size.y * 0.5f;
    b.Quad({-x, 0, -z}, {x, 0, -z}, {x, 0, z}, {-x, 0, z}, {0, 1, 0});
    return std::move(b.m);
}

MeshData MeshGen::Cylinder(float radius, float height, int segments) {
    return ExtrudeStar(Circle(radius, std::max(3, segments)), 0, height);
}

MeshData MeshGen::Ring(float outer, float inner, float height, int segments) {
    // Keeps a wall of at least 2% of the outer radius: outer 1 with inner 1.5 gives a hole of
    // 0.98. An inner radius of 0 gives a solid cylinder.
    inner = std::clamp(inner, 0.f, outer * 0.98f);
    return ExtrudeStar(Circle(outer, std::max(3, segments)), inner, height);
}

MeshData MeshGen::Cone(float radius, float height, int segments) {
    Builder b;
    segments = std::max(3, segments);
    auto base = Circle(radius, segments);
    Vec3 apex(0, height * 0.5f, 0), centre(0, -height * 0.5f, 0);
    for (int i = 0; i < segments; ++i) {
        Vec2 p = base[static_cast<size_t>(i)], q = base[static_cast<size_t>((i + 1) % segments)];
        Vec3 a(p.x, -height * 0.5f, p.y), c(q.x, -height * 0.5f, q.y);
        Vec2 mid = (p + q) * 0.5f;
        // The middle of the base edge, taken as a level direction, ignores the slope but lies on
        // the outer side, which is all Tri needs.
        b.Tri(apex, a, c, {mid.x, 0, mid.y});
        b.Tri(centre, a, c, {0, -1, 0});
    }
    return std::move(b.m);
}

MeshData MeshGen::Sphere(float radius, int segments) {
    Builder b;
    // 24 segments give 24 columns by 12 rings; the minimums keep the solid closed for small or
    // negative input.
    int around = std::max(3, segments), rings = std::max(2, segments / 2);
    auto at = [&](int i, int j) {
        // exact poles and seam so neighbouring faces share their corners
        if (j == 0) return Vec3(0, radius, 0);
        if (j == rings) return Vec3(0, -radius, 0);
        float th = 2 * kPi * static_cast<float>(i % around) / static_cast<float>(around);
        float ph = kPi * static_cast<float>(j) / static_cast<float>(rings);
        return Vec3(std::sin(ph) * std::cos(th), std::cos(ph), std::sin(ph) * std::sin(th)) * radius;
    };
    for (int j = 0; j < rings; ++j)
        for (int i = 0; i < around; ++i) {
            Vec3 a = at(i, j), c = at(i + 1, j), d = at(i + 1, j + 1), e = at(i, j + 1);
            // The sphere is centred on the origin, so the sum of the corners points outwards. In
            // the top ring a and c coincide, in the bottom ring d and e, so 24 by 12 quads leave
            // 576 - 48 = 528 triangles.
            b.Quad(a, c, d, e, a + c + d + e);  // poles: the degenerate half is dropped
        }
    return std::move(b.m);
}

MeshData MeshGen::Gear(int teeth, float radius, float toothDepth, float height, float hole) {
    teeth = std::max(3, teeth);
    // The cap leaves a root circle of at least a tenth of the radius. With radius 1 and a negative
    // depth the root is 0.8, and the hole below is limited to 0.72.
    float depth = toothDepth < 0 ? radius * 0.2f : std::min(toothDepth, radius * 0.9f);
    float root = radius - depth;
    hole = std::clamp(hole, 0.f, root * 0.9f);
    // Per tooth: a gap along the root circle, a rising flank, the flat tip, a falling flank.
    const float frac[4] = {0.f, 0.45f, 0.55f, 0.9f};
    const float rad[4] = {root, root, radius, radius};
    std::vector<Vec2> profile;
    profile.reserve(static_cast<size_t>(teeth) * 4);
    for (int k = 0; k < teeth; ++k)
        for (int f = 0; f < 4; ++f) {
            // With 12 teeth a pitch is 30 degrees: the gap runs from 0 to 13.5, the flank rises to
            // 16.5, the tip lasts to 27, and the falling flank ends at 30, the next tooth's first
            // point.
            float a = 2 * kPi * (static_cast<float>(k) + frac[f]) / static_cast<float>(teeth);
            profile.push_back({rad[f] * std::cos(a), rad[f] * std::sin(a)});
        }
    return ExtrudeStar(profile, hole, height);
}

MeshData MeshGen::Torus(float radius, float tubeRadius, int segments, int tubeSegments) {
    Builder b;
    int n = std::max(3, segments), m = std::max(3, tubeSegments);
    // Gives a unit direction from the axis, not a point on the ring; users multiply it by the
    // radius.
    auto centre = [&](int i) {
        float th = 2 * kPi * static_cast<float>(i % n) / static_cast<float>(n);
        return Vec3(std::cos(th), 0, std::sin(th));
    };
    auto at = [&](int i, int j) {
        float ph = 2 * kPi * static_cast<float>(j % m) / static_cast<float>(m);
        Vec3 dir = centre(i);
        return dir * radius + (dir * std::cos(ph) + Vec3(0, 1, 0) * std::sin(ph)) * tubeRadius;
    };
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < m; ++j) {
            Vec3 a = at(i, j), c = at(i + 1, j), d = at(i + 1, j + 1), e = at(i, j + 1);
            // The tube's centre beside this quad; the quad's middle minus it points out of the
            // tube. With at least 3 segments neighbouring directions are never opposite, so the
            // sum can be normalised.
            Vec3 mid = glm::normalize(centre(i) + centre(i + 1)) * radius;
            b.Quad(a, c, d, e, (a + c + d + e) * 0.25f - mid);
        }
    return std::move(b.m);
}

MeshData MeshGen::Tube(const std::vector<Vec3>& input, float r, int sides) {
    Builder b;
    std::vector<Vec3> pts;
    for (const Vec3& p : input)
        if (pts.empty() || glm::distance(pts.back(), p) > 1e-5f) pts.push_back(p);
    // Fewer than two distinct points have no direction to follow, so the result is an empty mesh.
    if (pts.size() < 2) return {};
    sides = std::max(3, sides);
    const size_t n = pts.size();
    std::vector<Vec3> tangent(n);
    for (size_t i = 0; i < n; ++i) {
        // Inner points take the direction from the previous point to the next, the ends that of
        // their single segment. For (0,0,0), (1,0,0), (1,1,0) the middle tangent is (1,1,0)
        // normalised, so the ring there sits across the corner.
        Vec3 d = pts[std::min(i + 1, n - 1)] - pts[i == 0 ? 0 : i - 1];
        tangent[i] = glm::normalize(d);
    }
    // Frames carried along the path so the rings do not twist.
    Vec3 t0 = tangent[0];
    // The seed must not be parallel to the first tangent, or the cross product would vanish; a
    // steep start therefore uses x in place of y.
    Vec3 seed = std::abs(t0.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
    Vec3 normal = glm::normalize(glm::cross(t0, seed));
    std::vector<std::vector<Vec3>> rings(n);
    for (size_t i = 0; i < n; ++i) {
        Vec3 t = tangent[i];
        // Taking away the part along the new tangent turns the previous normal as little as
        // needed, so corner k of one ring lines up with corner k of the next. If nothing is left,
        // the seed gives a fresh normal.
        normal = normal - glm::dot(normal, t) * t;
        normal = glm::length(normal) > 1e-6f ? glm::normalize(normal) : glm::normalize(glm::cross(t, seed));
        Vec3 bin = glm::cross(t, normal);
        rings[i].resize(static_cast<size_t>(sides));
        for (int k = 0; k < sides; ++k) {
            float a = 2 * kPi * static_cast<float>(k) / static_cast<float>(sides);
            rings[i][static_cast<size_t>(k)] = pts[i] + (normal * std::cos(a) + bin * std::sin(a)) * r;
        }
    }
    for (size_t i = 0; i + 1 < n; ++i) {
        Vec3 mid = (pts[i] + pts[i + 1]) * 0.5f;
        for (int k = 0; k < sides; ++k) {
            size_t k0 = static_cast<size_t>(k), k1 = static_cast<size_t>((k + 1) % sides);
            Vec3 a = rings[i][k0], c = rings[i][k1], d = rings[i + 1][k1], e = rings[i + 1][k0];
            b.Quad(a, c, d, e, (a + c + d + e) * 0.25f - mid);
        }
    }
    for (int k = 0; k < sides; ++k) {
        size_t k0 = static_cast<size_t>(k), k1 = static_cast<size_t>((k + 1) % sides);
        // The caps are fans around the end points, the first facing back against the path and the
        // last forwards.
        b.Tri(pts[0], rings[0][k0], rings[0][k1], -tangent[0]);
        b.Tri(pts[n - 1], rings[n - 1][k0], rings[n - 1][k1], tangent[n - 1]);
    }
    return std::move(b.m);
}

MeshData MeshGen::Wedge(Vec3 size) {
    Builder b;
    Vec3 h = size * 0.5f;
    // Cross-section in y/z: wide at the top, a sharp edge along x at the bottom.
    Vec3 centroid(0, h.y / 3.f, 0);
    Vec3 tl(0, h.y, -h.z), tr(0, h.y, h.z), bot(0, -h.y, 0);
    Vec3 x0(-h.x, 0, 0), x1(h.x, 0, 0);
    b.Quad(tl + x0, tr + x0, tr + x1, tl + x1, {0, 1, 0});
    for (auto [p, q] : {std::pair{tl, bot}, std::pair{tr, bot}}) {
        // The corner heights h, h and -h average h / 3, which is the centroid's y; from there the
        // middle of a slanted face lies outwards.
        Vec3 face = (p + q) * 0.5f;
        b.Quad(p + x0, q + x0, q + x1, p + x1, face - centroid);
    }
    b.Tri(tl + x0, tr + x0, bot + x0, {-1, 0, 0});
    b.Tri(tl + x1, tr + x1, bot + x1, {1, 0, 0});
    return std::move(b.m);
}

// Ignores case, as Build does. A generator added to Build must be listed here too, or its name is
// reported as unknown.
bool MeshGen::IsKnown(const std::string& name) {
    static const char* kNames[] = {"box",  "plane", "cylinder", "cone", "sphere",
                                   "gear", "ring",  "torus",    "tube", "wedge"};
    std::string n = Lower(name);
    return std::any_of(std::begin(kNames), std::end(kNames), [&](const char* k) { return n == k; });
}

// Splits a description into a unit mesh and a scale, so that shapes differing only in size can
// share one mesh. False means the description must be built as it is: torus, tube and unknown
// names have no such split, and for those `scale` is left untouched. The offset is not carried
// over and is left to the caller.
bool MeshGen::Unit(const MeshDesc& d, MeshDesc& unit, Vec3& scale) {
    const std::string n = Lower(d.mesh);
    unit = MeshDesc{};
    unit.mesh = n;
    unit.segments = d.segments;
    if (n == "box" || n == "wedge") {
        unit.size = Vec3(1.f);
        scale = d.size;
    } else if (n == "plane") {
        unit.size = Vec3(1.f);
        // The plane has no thickness, so size.y is ignored and the y scale is 1, which passes the
        // check below.
        scale = {d.size.x, 1.f, d.size.z};
    } else if (n == "cylinder" || n == "cone") {
        unit.radius = unit.height = 1.f;
        scale = {d.radius, d.height, d.radius};
    } else if (n == "sphere") {
        unit.radius = 1.f;
        scale = Vec3(d.radius);
    } else if (n == "gear" || n == "ring") {
        unit.radius = unit.height = 1.f;
        unit.teeth = d.teeth;
        scale = {d.radius, d.height, d.radius};
        if (d.radius > 1e-5f) {
            // Lengths across the axis become fractions of the radius: radius 2, hole 0.5 and tooth
            // depth 0.4 give 0.25 and 0.2 with a scale of 2 in x and z. A negative depth stays
            // negative, so Gear still picks its default.
            unit.innerRadius = d.innerRadius / d.radius;
            unit.toothDepth = d.toothDepth < 0 ? -1.f : d.toothDepth / d.radius;
        }
    } else {
        return false;
    }
    // a flat or mirrored stretch has no normals to shade with, and turns faces inside out
    const bool sound = scale.x > 1e-5f && scale.y > 1e-5f && scale.z > 1e-5f && std::isfinite(scale.x) &&
                       std::isfinite(scale.y) && std::isfinite(scale.z) && std::isfinite(unit.innerRadius) &&
                       std::isfinite(unit.toothDepth);
    // NaN is refused as well, since every comparison with it is false.
    return sound;
}

MeshData MeshGen::Build(const MeshDesc& d) {
    std::string n = Lower(d.mesh);
    MeshData m;
    if (n == "box")
        m = Box(d.size);
    else if (n == "plane")
        m = Plane({d.size.x, d.size.z});
    else if (n == "cylinder")
        m = Cylinder(d.radius, d.height, d.segments);
    else if (n == "cone")
        m = Cone(d.radius, d.height, d.segments);
    else if (n == "sphere")
        m = Sphere(d.radius, d.segments);
    else if (n == "gear")
        m = Gear(d.teeth, d.radius, d.toothDepth, d.height, d.innerRadius);
    else if (n == "ring")
        m = Ring(d.radius, d.innerRadius, d.height, d.segments);
    else if (n == "torus")
        m = Torus(d.radius, d.tubeRadius, d.segments, d.tubeSegments);
    else if (n == "tube")
        m = Tube(d.points, d.tubeRadius, d.tubeSegments);
    else if (n == "wedge")
        m = Wedge(d.size);
    else {
        // An unknown name still gives something to see: a unit box, whatever `size` says.
        Log::Info("unknown mesh generator '{}', drawing a box", d.mesh);
        m = Box(Vec3(1.f));
    }
    // Only positions move. The surface coordinates were set before the shift, so a pattern stays
    // fixed to the mesh.
    if (d.offset != Vec3(0.f))
        for (auto& v : m.vertices) v.position += d.offset;
    return m;
}

}  // namespace eng
