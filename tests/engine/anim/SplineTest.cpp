#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Spline.h"
#include "engine/anim/SplineCurve.h"
#include "engine/anim/SplineFollower.h"
#include "engine/core/Engine.h"

using namespace eng;

namespace {
void ExpectNear(const Vec3& a, const Vec3& b, float eps, const char* what = "") {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}
}  // namespace

TEST(SplineCurve, PolylineLengthAndPositions) {
    SplineCurve c({{0, 0, 0}, {3, 0, 0}, {3, 0, 4}}, SplineCurve::Mode::Linear);
    EXPECT_FLOAT_EQ(c.length(), 7.f);
    struct Case {
        float d;
        Vec3 p;
    } cases[] = {{-1, {0, 0, 0}}, {0, {0, 0, 0}}, {1.5f, {1.5f, 0, 0}}, {3, {3, 0, 0}},
                 {5, {3, 0, 2}},  {7, {3, 0, 4}}, {9, {3, 0, 4}}};
    for (const Case& k : cases) ExpectNear(c.PointAtDistance(k.d), k.p, 1e-5f);
    ExpectNear(c.TangentAtDistance(1), {1, 0, 0}, 1e-4f);
    ExpectNear(c.TangentAtDistance(6), {0, 0, 1}, 1e-4f);
    // Closed: the way back to the start counts, distances wrap.
    SplineCurve loop({{0, 0, 0}, {3, 0, 0}, {3, 0, 4}}, SplineCurve::Mode::Linear, true);
    EXPECT_FLOAT_EQ(loop.length(), 12.f);
    ExpectNear(loop.PointAtDistance(12 + 1.5f), {1.5f, 0, 0}, 1e-4f);
}

TEST(SplineCurve, CatmullRomPassesThroughItsPointsAndMeasuresArcLength) {
    // Points on a circle of radius 2: the curve stays close to the circle and its length to 4 pi.
    std::vector<Vec3> pts;
    for (int i = 0; i < 12; ++i) {
        float a = static_cast<float>(i) * 3.14159265f / 6.f;
        pts.push_back({2 * std::cos(a), 0, 2 * std::sin(a)});
    }
    SplineCurve c(pts, SplineCurve::Mode::CatmullRom, true);
    EXPECT_NEAR(c.length(), 4 * 3.14159265f, 0.02f);
    for (int i = 0; i < 12; ++i)
        ExpectNear(c.Evaluate(static_cast<float>(i) / 12.f), pts[static_cast<size_t>(i)], 1e-4f);
    // Equal distances are equal arcs: a quarter of the length is a quarter turn.
    Vec3 q = c.PointAtDistance(c.length() / 4);
    ExpectNear(q, {0, 0, 2}, 0.02f);
    ExpectNear(c.TangentAtDistance(0), {0, 0, 1}, 0.02f);
    // Open curves start and end on their end points.
    SplineCurve open({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}});
    ExpectNear(open.PointAtDistance(0), {0, 0, 0}, 1e-5f);
    ExpectNear(open.PointAtDistance(open.length()), {2, 0, 0}, 1e-5f);
    EXPECT_GT(open.length(), 2 * std::sqrt(2.f) - 1e-3f);
    // Degenerate curves do not fail.
    EXPECT_EQ(SplineCurve().length(), 0.f);
    ExpectNear(SplineCurve({{1, 2, 3}}).PointAtDistance(5), {1, 2, 3}, 0);
}

TEST(SplineFollower, MovesAtItsSpeedClampsOrLoopsAndKeepsItsOffset) {
    Engine e;
    GameObject* line = e.CreateObject("Line");
    line->transform()->SetLocalPosition({10, 0, 0});  // world points follow the spline's object
    GameObject* sg = e.CreateObject("Spline", line->transform());
    auto* spline = sg->AddComponent<Spline>();
    spline->linear = true;
    spline->points = {{0, 0, 0}, {4, 0, 0}};
    GameObject* m = e.CreateObject("Electric", line->transform());
    auto* f = m->AddComponent<SplineFollower>();
    f->SetSpline(spline);
    f->speed = 2;
    f->offset = {0, 0.5f, 0};
    f->followRotation = true;
    f->Place();
    ExpectNear(m->transform()->position(), {10, 0.5f, 0}, 1e-5f, "start");
    for (int i = 0; i < 60; ++i) e.Tick(1.f / 60);
    EXPECT_NEAR(f->position, 2.f, 1e-3f);
    ExpectNear(m->transform()->position(), {12, 0.5f, 0}, 1e-3f, "after 1 s");
    ExpectNear(m->transform()->forward(), {1, 0, 0}, 1e-4f, "facing");
    for (int i = 0; i < 120; ++i) e.Tick(1.f / 60);
    EXPECT_TRUE(f->atEnd());
    ExpectNear(m->transform()->position(), {14, 0.5f, 0}, 1e-3f, "clamped");
    f->wrap = static_cast<int>(SplineFollower::Wrap::Loop);
    f->position = 3.5f;
    for (int i = 0; i < 30; ++i) e.Tick(1.f / 60);  // 1 further: wraps to 0.5
    EXPECT_NEAR(f->position, 0.5f, 1e-3f);
    e.SetTimeScale(0);
    for (int i = 0; i < 30; ++i) e.Tick(1.f / 60);
    EXPECT_NEAR(f->position, 0.5f, 1e-3f);
    // Found by scene path when no spline is set.
    auto* g = e.CreateObject("Other")->AddComponent<SplineFollower>();
    g->splinePath = "Line/Spline";
    EXPECT_EQ(g->spline(), spline);
}

// The point and tangent asked together are, to the bit, the ones asked one by one, on a spline
// moved, turned and scaled under a moved parent.
TEST(Spline, PointAndTangentTogetherAreThoseAskedApart) {
    Engine e;
    GameObject* parent = e.CreateObject("Parent");
    parent->transform()->SetLocalPosition({1.5f, -2, 0.25f});
    parent->transform()->SetLocalEulerAngles({0, 33, 0});
    GameObject* go = e.CreateObject("Spline", parent->transform());
    go->transform()->SetLocalPosition({0.3f, 0, 7});
    go->transform()->SetLocalEulerAngles({10, 0, 5});
    go->transform()->SetLocalScale({1.2f, 0.8f, 1.1f});
    auto* s = go->AddComponent<Spline>();
    s->points = {{0, 0, 0}, {1, 0, 0.5f}, {2, 0.3f, 2}, {4, 0, 3}};
    for (float d : {0.f, 0.7f, 1.9f, 3.33f, s->length()}) {
        Vec3 p, t;
        s->WorldPointAndTangentAtDistance(d, p, t);
        EXPECT_EQ(p, s->WorldPointAtDistance(d)) << d;
        EXPECT_EQ(t, s->WorldTangentAtDistance(d)) << d;
    }
}
