/*
 * Checks generated meshes by measuring their triangles instead of comparing stored models. Helpers
 * compute volume, unmatched edges and distances from the y axis, reading the vertices three at a
 * time as separate triangles. Tables of shapes are then held against analytic sizes, against their
 * indexed form and against a stretched unit mesh. The remaining tests cover building and hashing
 * descriptions, and a renderer component loaded from a template and cloned.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <tuple>

#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/render/MeshGen.h"
#include "engine/render/MeshRenderer.h"

using namespace eng;

namespace {

// Adds up the signed tetrahedra between the origin and each triangle, a . (b x c) / 6. On a closed
// mesh the parts outside the surface cancel wherever the origin lies, and the sum is positive when
// the faces wind counter-clockwise seen from outside. On an open mesh the result depends on the
// origin and is no volume.
float SignedVolume(const MeshData& m) {
    double v = 0;
    for (size_t i = 0; i + 2 < m.vertices.size(); i += 3) {
        const Vec3 &a = m.vertices[i].position, &b = m.vertices[i + 1].position,
                   &c = m.vertices[i + 2].position;
        v += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return static_cast<float>(v);
}

// Every directed edge must be matched by the opposite edge of a neighbour: closed and consistently wound.
int UnmatchedEdges(const MeshData& m) {
    // Positions are rounded to steps of 0.0001, so corners that differ by float noise from
    // separate calculations normally meet in one key. Details finer than that would merge.
    auto key = [](const Vec3& p) {
        return std::make_tuple(std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4));
    };
    using K = decltype(key(Vec3()));
    std::map<std::pair<K, K>, int> edges;
    for (size_t i = 0; i + 2 < m.vertices.size(); i += 3)
        for (int k = 0; k < 3; ++k) {
            K a = key(m.vertices[i + static_cast<size_t>(k)].position);
            K b = key(m.vertices[i + static_cast<size_t>((k + 1) % 3)].position);
            edges[{a, b}] += 1;
        }
    int bad = 0;
    for (auto& [e, n] : edges) {
        // The counts must agree too, since several faces may run along the same edge. The result
        // counts distinct directed edges, not their repetitions.
        auto it = edges.find({e.second, e.first});
        if (it == edges.end() || it->second != n) ++bad;
    }
    return bad;
}

// Distance is taken from the y axis, in the xz plane, because the round shapes stand along y.
float MaxRadial(const MeshData& m) {
    float r = 0;
    for (auto& v : m.vertices) r = std::max(r, std::hypot(v.position.x, v.position.z));
    return r;
}
// Looks at vertices alone: a face may pass nearer to the axis than its corners do. An empty mesh
// gives the starting 1e9.
float MinRadial(const MeshData& m) {
    float r = 1e9f;
    for (auto& v : m.vertices) r = std::min(r, std::hypot(v.position.x, v.position.z));
    return r;
}

// Area of a regular n-gon with its corners at radius r: n triangles of r * r * sin(2 pi / n) / 2.
// For r = 1 and n = 8 that is about 2.83, less than the circle's 3.14, so the volumes expected
// below are those of the faceted mesh.
float Polygon(float r, int n) {
    return 0.5f * static_cast<float>(n) * r * r * std::sin(6.2831853f / static_cast<float>(n));
}

}  // namespace

struct GenCase {
    const char* label;
    MeshData mesh;
    size_t triangles;
    Vec3 min, max;  // checked on the axes where they are exact
    float volume;   // analytic; < 0: only checked positive
    bool closed;
};

TEST(MeshGen, CountsBoundsVolumesAndClosedSurfaces) {
    std::vector<Vec3> path{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    const float kNo = -1;
    // Triangle counts follow from the segments: the cylinder has 2 side triangles and 1 in each
    // cap per segment, 4 x 8 = 32, and the cone 1 on the side and 1 in the base, 2 x 8 = 16. The
    // tube has 2 pieces x 4 sides x 2 triangles, plus 8 that close its ends, 24 in all.
    GenCase cases[] = {
        {"box", MeshGen::Box({1, 2, 3}), 12, {-0.5f, -1, -1.5f}, {0.5f, 1, 1.5f}, 6, true},
        {"plane", MeshGen::Plane({2, 4}), 2, {-1, 0, -2}, {1, 0, 2}, 0, false},
        {"cylinder", MeshGen::Cylinder(1, 2, 8), 32, {-1, -1, -1}, {1, 1, 1}, Polygon(1, 8) * 2, true},
        {"cone", MeshGen::Cone(1, 2, 8), 16, {-1, -1, -1}, {1, 1, 1}, Polygon(1, 8) * 2 / 3, true},
        {"sphere", MeshGen::Sphere(1, 8), 48, {-1, -1, -1}, {1, 1, 1}, kNo, true},
        {"gear+hole",
         MeshGen::Gear(12, 1, 0.2f, 0.3f, 0.25f),
         12 * 32,
         {-1, -0.15f, -1},
         {1, 0.15f, 1},
         kNo,
         true},
        {"gear", MeshGen::Gear(10, 1, 0.2f, 0.3f, 0), 10 * 16, {-1, -0.15f, -1}, {1, 0.15f, 1}, kNo, true},
        {"ring",
         MeshGen::Ring(1, 0.5f, 0.2f, 16),
         16 * 8,
         {-1, -0.1f, -1},
         {1, 0.1f, 1},
         (Polygon(1, 16) - Polygon(0.5f, 16)) * 0.2f,
         true},
        {"torus",
         MeshGen::Torus(1, 0.25f, 12, 8),
         12 * 8 * 2,
         {-1.25f, -0.25f, -1.25f},
         {1.25f, 0.25f, 1.25f},
         kNo,
         true},
        {"tube",
         MeshGen::Tube(path, 0.1f, 4),
         2 * 4 * 2 + 8,
         {-0.1f, -0.1f, -0.1f},
         {1.1f, 1.f, 0.1f},
         kNo,
         true},
        {"wedge",
         MeshGen::Wedge({2, 1, 0.5f}),
         8,
         {-1, -0.5f, -0.25f},
         {1, 0.5f, 0.25f},
         2 * 0.5f * 0.5f,
         true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.mesh.triangleCount(), c.triangles);
        EXPECT_EQ(c.mesh.vertices.size(), c.triangles * 3);
        Vec3 mn, mx;
        c.mesh.Bounds(mn, mx);
        // A std::string, so that the comparisons below are of text and not of pointers.
        std::string label = c.label;
        // round profiles do not reach the bounding circle on every axis; check y always, x/z where exact
        EXPECT_NEAR(mn.y, c.min.y, 1e-4f);
        EXPECT_NEAR(mx.y, c.max.y, 1e-4f);
        if (label != "gear+hole" && label != "gear" && label != "tube") {
            EXPECT_NEAR(mn.x, c.min.x, 1e-4f);
            EXPECT_NEAR(mx.x, c.max.x, 1e-4f);
            EXPECT_NEAR(mn.z, c.min.z, 1e-4f);
            EXPECT_NEAR(mx.z, c.max.z, 1e-4f);
        }
        float vol = SignedVolume(c.mesh);
        if (c.closed) {
            EXPECT_EQ(UnmatchedEdges(c.mesh), 0);
            EXPECT_GT(vol, 0) << "faces wound inwards";
        }
        // Skips the shapes marked `kNo`, and the plane, whose 0 stands for having no volume at
        // all.
        if (c.volume > 0) {
            EXPECT_NEAR(vol, c.volume, c.volume * 1e-3f);
        }
        for (auto& v : c.mesh.vertices) EXPECT_NEAR(glm::length(v.normal), 1.f, 1e-4f);
        // drawn from shared vertices, the same triangles bit for bit, fewer vertices
        const IndexedMesh ix = c.mesh.Indexed();
        // Fatal on a mismatch, because the loop uses one index for both arrays.
        ASSERT_EQ(ix.indices.size(), c.mesh.vertices.size());
        for (size_t i = 0; i < ix.indices.size(); ++i) {
            ASSERT_LT(ix.indices[i], ix.vertices.size());
            // Compares bytes, so normals and other vertex data must survive along with the
            // position; merging corners that are merely close would fail here.
            EXPECT_EQ(std::memcmp(&ix.vertices[ix.indices[i]], &c.mesh.vertices[i], sizeof(MeshVertex)), 0)
                << i;
        }
        // Holds even for the plane, whose two triangles meet along a diagonal.
        EXPECT_LT(ix.vertices.size(), c.mesh.vertices.size());
    }
}

TEST(MeshGen, GearOutlineFollowsItsParameters) {
    // 16 teeth with tips at 0.8 and a depth of 0.1, which puts the root circle at 0.7; thickness
    // 0.2 and a hole of radius 0.2.
    MeshData g = MeshGen::Gear(16, 0.8f, 0.1f, 0.2f, 0.2f);
    EXPECT_NEAR(MaxRadial(g), 0.8f, 1e-4f);
    EXPECT_NEAR(MinRadial(g), 0.2f, 1e-4f);
    // the body between hole and root circle is solid: volume between the root disc and the tip disc
    float v = SignedVolume(g);
    // The bounds come to about 0.277 and 0.376. The factor 0.98 leaves room for an outline coarser
    // than the 64-gon used for the root disc.
    EXPECT_GT(v, (Polygon(0.7f, 64) - Polygon(0.2f, 64)) * 0.2f * 0.98f);
    EXPECT_LT(v, (Polygon(0.8f, 64) - Polygon(0.2f, 64)) * 0.2f);
    // every side face's normal points away from the axis, or is a face of a tooth flank
    int outward = 0, walls = 0;
    for (size_t i = 0; i < g.vertices.size(); i += 3) {
        Vec3 n = g.vertices[i].normal;
        // Leaves out the top and bottom faces, whose normals run along the axis.
        if (std::abs(n.y) > 0.5f) continue;
        Vec3 c = (g.vertices[i].position + g.vertices[i + 1].position + g.vertices[i + 2].position) / 3.f;
        float r = std::hypot(c.x, c.z);
        // The hole's wall lies at 0.2 and rightly faces the axis, while the outer walls start near
        // 0.7, so 0.25 parts the two.
        if (r < 0.25f) continue;  // hole wall
        ++walls;
        // The small negative margin accepts a flank that runs exactly along a radius, where the
        // product is zero give or take rounding.
        if (n.x * c.x + n.z * c.z > -1e-4f) ++outward;
    }
    EXPECT_EQ(outward, walls);
    // more teeth, more faces; the hole adds its walls and the rings
    EXPECT_GT(MeshGen::Gear(20, 1, -1, 0.2f, 0).triangleCount(),
              MeshGen::Gear(10, 1, -1, 0.2f, 0).triangleCount());
}

TEST(MeshGen, DescriptionsBuildByNameAndHashByContent) {
    MeshDesc d;
    d.mesh = "Gear";
    d.teeth = 9;
    d.radius = 0.6f;
    d.height = 0.25f;
    d.innerRadius = 0.1f;
    d.offset = {0, 1, 0};
    MeshData m = MeshGen::Build(d);
    // `toothDepth` was left at its default, and -1 asks `Gear` for its own depth; the count
    // compared here does not depend on which depth results.
    EXPECT_EQ(m.triangleCount(), MeshGen::Gear(9, 0.6f, -1, 0.25f, 0.1f).triangleCount());
    Vec3 mn, mx;
    m.Bounds(mn, mx);
    // The height of 0.25 is centred on the offset y = 1, giving 0.875 to 1.125.
    EXPECT_NEAR(mn.y, 1 - 0.125f, 1e-5f);
    EXPECT_NEAR(mx.y, 1 + 0.125f, 1e-5f);

    MeshDesc same = d;
    EXPECT_EQ(same.Hash(), d.Hash());
    same.teeth = 10;
    EXPECT_NE(same.Hash(), d.Hash());
    // Back to the original first, so that the added point is the sole difference being hashed.
    same = d;
    same.points.push_back({1, 2, 3});
    EXPECT_NE(same.Hash(), d.Hash());

    MeshDesc unknown;
    unknown.mesh = "teapot";
    EXPECT_FALSE(MeshGen::IsKnown("teapot"));
    EXPECT_TRUE(MeshGen::IsKnown("TORUS"));
    // An unknown name still builds something visible: 12 triangles, as many as a box has.
    EXPECT_EQ(MeshGen::Build(unknown).triangleCount(), 12u);
    // A single point has no direction to sweep along, so the tube is empty.
    EXPECT_TRUE(MeshGen::Tube({{0, 0, 0}}, 0.1f, 6).empty());
}

// The renderer draws every size of a mesh as one stretched unit mesh: the stretched unit mesh must
// be the described mesh, corner for corner, facing the same way, and sizes must share one unit.
TEST(MeshGen, StretchedUnitMeshIsTheDescribedMesh) {
    auto desc = [](const char* mesh, auto set) {
        MeshDesc d;
        d.mesh = mesh;
        set(d);
        return d;
    };
    const MeshDesc cases[] = {
        desc("box",
             [](MeshDesc& d) {
                 d.size = {0.34f, 0.07f, 1.8f};
             }),
        desc("Wedge",
             [](MeshDesc& d) {
                 d.size = {0.2f, 0.5f, 0.9f};
             }),
        desc("plane",
             [](MeshDesc& d) {
                 // A zero height is fine for a plane, which is flat anyway; the same zero makes a
                 // box fail further down.
                 d.size = {3.f, 0.f, 0.5f};
             }),
        desc("cylinder", [](MeshDesc& d) { d.radius = 0.126f, d.height = 0.18f, d.segments = 20; }),
        desc("cone", [](MeshDesc& d) { d.radius = 0.3f, d.height = 0.9f, d.segments = 7; }),
        desc("sphere", [](MeshDesc& d) { d.radius = 0.08f, d.segments = 12; }),
        desc("gear",
             [](MeshDesc& d) { d.radius = 0.6f, d.height = 0.18f, d.teeth = 14, d.innerRadius = 0.1f; }),
        desc("gear",
             [](MeshDesc& d) { d.radius = 0.5f, d.height = 0.3f, d.teeth = 9, d.toothDepth = 0.08f; }),
        desc("ring", [](MeshDesc& d) { d.radius = 0.62f, d.innerRadius = 0.5f, d.height = 0.03f; }),
    };
    for (MeshDesc d : cases) {
        SCOPED_TRACE(d.mesh);
        // The unit mesh does not include the offset, which is why it is added after the stretch
        // below. A nonzero offset makes a unit that carried it show up as shifted corners.
        d.offset = {0.1f, -0.2f, 0.3f};
        MeshDesc unit;
        Vec3 scale;
        ASSERT_TRUE(MeshGen::Unit(d, unit, scale));
        const MeshData want = MeshGen::Build(d), got = MeshGen::Build(unit);
        ASSERT_EQ(got.vertices.size(), want.vertices.size());
        for (size_t i = 0; i < want.vertices.size(); ++i) {
            Vec3 p = got.vertices[i].position * scale + d.offset;
            ASSERT_LT(glm::distance(p, want.vertices[i].position), 1e-5f) << "corner " << i;
            // Example: a slope along (1, -1) has the normal (1, 1). Stretched by 2 in x the slope
            // runs along (2, -1), and dividing the normal gives (0.5, 1), still at a right angle;
            // multiplying would give (2, 1), which is not.
            Vec3 n = glm::normalize(got.vertices[i].normal / scale);  // normals take the inverse stretch
            ASSERT_GT(glm::dot(n, want.vertices[i].normal), 0.9999f) << "corner " << i;
        }
        // twice the size, the same unit mesh
        MeshDesc big = d;
        // All lengths double, while segments and teeth are counts and stay, so the proportions are
        // unchanged.
        big.size *= 2.f, big.radius *= 2.f, big.innerRadius *= 2.f, big.height *= 2.f;
        // A depth that is not positive stands for the default and is no length to scale.
        if (big.toothDepth > 0) big.toothDepth *= 2.f;
        MeshDesc bigUnit;
        ASSERT_TRUE(MeshGen::Unit(big, bigUnit, scale));
        // Equal hashes are what lets different sizes share one mesh; a unit that kept a trace of
        // the size would break that.
        EXPECT_EQ(bigUnit.Hash(), unit.Hash());
    }
    // no unit for paths and tori, nor for a flattened or mirrored stretch
    MeshDesc u;
    Vec3 s;
    EXPECT_FALSE(MeshGen::Unit(desc("tube", [](MeshDesc& d) { d.points = {{0, 0, 0}, {1, 0, 0}}; }), u, s));
    EXPECT_FALSE(MeshGen::Unit(desc("torus", [](MeshDesc&) {}), u, s));
    EXPECT_FALSE(MeshGen::Unit(desc("box", [](MeshDesc& d) { d.size = {1.f, 0.f, 1.f}; }), u, s));
    EXPECT_FALSE(MeshGen::Unit(desc("box", [](MeshDesc& d) { d.size = {-1.f, 1.f, 1.f}; }), u, s));
    EXPECT_FALSE(MeshGen::Unit(desc("gear", [](MeshDesc& d) { d.radius = 0; }), u, s));
}

TEST(MeshRendererComponent, TemplatesSetTheMeshAndLook) {
    Engine e;
    // The mesh description's fields sit flat beside the renderer's own in the component. A gear
    // has no use for `points`; they are there to check that nested arrays are read.
    e.assets().RegisterTemplate("T/Gear", Json::parse(R"({"name":"Gear","components":[
        {"type":"MeshRenderer","mesh":"gear","teeth":14,"radius":0.7,"innerRadius":0.1,
         "color":"#FF8800","emission":[0.1,0.2,0.3,1],"stripes":4,"points":[[0,0,0],[1,0,0]]}]})"));
    GameObject* go = e.Instantiate("T/Gear");
    ASSERT_NE(go, nullptr);
    auto* mr = go->GetComponent<MeshRenderer>();
    ASSERT_NE(mr, nullptr);
    EXPECT_EQ(mr->desc.mesh, "gear");
    EXPECT_EQ(mr->desc.teeth, 14);
    EXPECT_FLOAT_EQ(mr->desc.radius, 0.7f);
    EXPECT_EQ(mr->desc.points.size(), 2u);
    EXPECT_EQ(mr->color, Color::FromHex(0xFF8800));
    EXPECT_FLOAT_EQ(mr->emission.g, 0.2f);
    mr->inactive = true;
    EXPECT_EQ(mr->ShadedColor(), MeshRenderer::kInactiveTint);
    // Cloned after `inactive` was set in code, so the copy must take the component's current state
    // and not reload the template.
    GameObject* copy = e.Clone(go);
    auto* mc = copy->GetComponent<MeshRenderer>();
    EXPECT_EQ(mc->desc.Hash(), mr->desc.Hash());
    EXPECT_TRUE(mc->inactive);
}
