#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/BendDeformer.h"
#include "engine/anim/MeshBender.h"
#include "engine/core/Engine.h"
#include "engine/core/Json.h"
#include "engine/core/Registry.h"

using namespace eng;

namespace {
constexpr float kPi = 3.14159265f;
void ExpectNear(const Vec3& a, const Vec3& b, float eps, const std::string& what = "") {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}
}  // namespace

TEST(MeshBender, CentreStaysEndsTurnByHalfTheAngle) {
    MeshBender b;
    b.angle = 90;  // over a span of 2 along z, curling toward +y
    const float span = 2.f, r = span / (kPi / 2);
    ExpectNear(b.Bend({0, 0, 0}, span), {0, 0, 0}, 1e-6f, "centre");
    ExpectNear(b.Bend({0.3f, 0, 0}, span), {0.3f, 0, 0}, 1e-6f, "across the axis");
    // The ends turn by 45 degrees each, keeping their distance along the arc.
    Vec3 end = b.Bend({0, 0, 1}, span);
    ExpectNear(end, {0, r * (1 - std::cos(kPi / 4)), r * std::sin(kPi / 4)}, 1e-5f, "far end");
    Vec3 start = b.Bend({0, 0, -1}, span);
    ExpectNear(start, {0, end.y, -end.z}, 1e-5f, "near end mirrors");
    ExpectNear(b.BendNormal({0, 0, 1}, {0, 0, 1}, span), {0, std::sin(kPi / 4), std::cos(kPi / 4)}, 1e-5f,
               "tangent");
    // A point off the neutral line keeps its distance from it.
    Vec3 off = b.Bend({0, 0.1f, 1}, span);
    EXPECT_NEAR(glm::length(off - end), 0.1f, 1e-5f);
    // No angle, no change; a negative angle curls the other way.
    b.angle = 0;
    ExpectNear(b.Bend({1, 2, 3}, span), {1, 2, 3}, 0);
    b.angle = -90;
    EXPECT_LT(b.Bend({0, 0, 1}, span).y, 0);
}

TEST(MeshBender, CentreOffsetAndLimitsMoveWhereItBends) {
    MeshBender b;
    b.angle = 180;
    b.length = 2;
    b.center = {0, 0, 0.5f};  // the bend starts half a unit further along
    ExpectNear(b.Bend({0, 0, 0.5f}, 2), {0, 0, 0.5f}, 1e-6f, "moved centre");
    Vec3 p = b.Bend({0, 0, 1.5f}, 2);  // one unit past the centre: 90 degrees round
    const float r = 2.f / kPi;
    ExpectNear(p, {0, r, 0.5f + r}, 1e-5f, "quarter circle");
    // Limited to the stretch past the centre, the part before it stays straight.
    b.limited = true;
    b.lower = 0;
    b.upper = 1;
    ExpectNear(b.Bend({0, 0, -0.5f}, 2), {0, 0, -0.5f}, 1e-6f, "before the stretch");
    // Beyond it the mesh goes on straight in the bent direction (+y after a quarter turn).
    ExpectNear(b.Bend({0, 0, 2.5f}, 2), {0, r + 1, 0.5f + r}, 1e-5f, "beyond the stretch");
}

TEST(MeshBender, AppliesToAMeshOverItsExtentAndComesFromTheDeformer) {
    Engine e;
    GameObject* slice = e.InstantiateJson(Json::parse(
        R"({"name": "Slice", "components": [{"type": "BendDeformer", "angle": 60, "axis": 0, "direction": 1}]})"));
    auto* bend = slice->GetComponent<BendDeformer>();
    ASSERT_NE(bend, nullptr);
    bend->offset = Vec3(0.f);
    MeshBender b = bend->bender();
    std::vector<Vec3> mesh{{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 0.2f, 0}};
    std::vector<Vec3> normals(mesh.size(), Vec3(0, 1, 0)), out, nout;
    EXPECT_FLOAT_EQ(b.SpanFor(mesh), 2.f);
    b.Apply(mesh, out, &normals, &nout);
    ASSERT_EQ(out.size(), 4u);
    ExpectNear(out[1], {0, 0, 0}, 1e-6f, "centre");
    EXPECT_NEAR(out[2].y, out[0].y, 1e-5f);
    EXPECT_GT(out[2].y, 0);
    // Normals turn by 30 degrees at the end.
    ExpectNear(nout[2], {-std::sin(kPi / 6), std::cos(kPi / 6), 0}, 1e-5f, "normal");
}
