#include <gtest/gtest.h>

#include "game/floor/BaseGear.h"
#include "game/floor/CircleIntersect.h"

using eng::Vec3;

namespace {
void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}
}  // namespace

TEST(CircleIntersect, CrossingCirclesGiveTwoPointsOnBothCircles) {
    Vec3 p0, p1;
    // Centres 2 apart on x, radii sqrt(2): the circles meet at (1, y, +-1).
    ASSERT_TRUE(
        CircleIntersect::Calculate({0, 0.5f, 0}, {2, 0.5f, 0}, std::sqrt(2.f), std::sqrt(2.f), p0, p1));
    ExpectNear(p0, {1, 0.5f, 1});
    ExpectNear(p1, {1, 0.5f, -1});
    // Unequal radii, arbitrary direction: each point lies on both circles, at the first centre's height.
    Vec3 c1{1, -0.18f, 2}, c2{3, 0.4f, 5};
    ASSERT_TRUE(CircleIntersect::Calculate(c1, c2, 2.5f, 2.f, p0, p1));
    for (Vec3 p : {p0, p1}) {
        EXPECT_FLOAT_EQ(p.y, c1.y);
        Vec3 flat1{c1.x, p.y, c1.z};
        EXPECT_NEAR(glm::distance(p, flat1), 2.5f, 0.15f);  // the centres differ in height: plane circle
    }
    EXPECT_GT(glm::distance(p0, p1), 0.5f);
}

TEST(CircleIntersect, CirclesThatDoNotMeetReturnFalseAndZeroPoints) {
    struct Case {
        Vec3 c1, c2;
        float r1, r2;
    } cases[] = {
        {{0, 0, 0}, {5, 0, 0}, 1, 1},     // apart
        {{0, 0, 0}, {0.5f, 0, 0}, 3, 1},  // second inside the first
        {{0, 0, 0}, {0.5f, 0, 0}, 1, 3},  // first inside the second
        {{1, 0, 1}, {1, 0, 1}, 1, 1},     // same centre, same radius: would divide by zero
    };
    for (const Case& c : cases) {
        Vec3 p0{9.f}, p1{9.f};
        EXPECT_FALSE(CircleIntersect::Calculate(c.c1, c.c2, c.r1, c.r2, p0, p1));
        EXPECT_EQ(p0, Vec3(0.f));
        EXPECT_EQ(p1, Vec3(0.f));
    }
}

TEST(CircleIntersect, TouchingCirclesMeetInOnePoint) {
    Vec3 p0, p1;
    ASSERT_TRUE(CircleIntersect::Calculate({0, 0, 0}, {2, 0, 0}, 1, 1, p0, p1));
    ExpectNear(p0, {1, 0, 0});
    ExpectNear(p1, {1, 0, 0});
    EXPECT_FALSE(std::isnan(p0.x));
}
