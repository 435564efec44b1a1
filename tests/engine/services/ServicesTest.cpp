/*
 * Tests the engine's random source and its clock, reached through a live Engine or, for the range
 * checks, built alone from a seed. Random draws are checked by replaying a seed and by sampling
 * bounds. The clock test carries one clock from system time to a pinned time and back, so its
 * steps depend on their order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/services/Clock.h"
#include "engine/services/Random.h"

namespace {

TEST(Random, IsAnEngineServiceAndRepeatsPerSeed) {
    eng::Engine e;
    eng::Random* r = e.Get<eng::Random>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(&eng::Random::Of(&e), r);
    r->Seed(42);
    std::vector<float> a;
    for (int i = 0; i < 10; ++i) a.push_back(r->Value01());
    r->Seed(42);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(r->Value01(), a[static_cast<size_t>(i)]);
}

TEST(Random, RangesStayInBounds) {
    eng::Random r(9);
    bool sawMin = false, sawMaxMinus1 = false;
    for (int i = 0; i < 2000; ++i) {
        int v = r.Range(3, 7);
        ASSERT_TRUE(v >= 3 && v < 7);
        sawMin |= v == 3;
        sawMaxMinus1 |= v == 6;
        float f = r.Range(-1.f, 1.f);
        ASSERT_TRUE(f >= -1.f && f <= 1.f);
        float u = r.Value01();
        ASSERT_TRUE(u >= 0.f && u <= 1.f);
        eng::Vec2 c = r.InsideUnitCircle();
        ASSERT_LE(glm::length(c), 1.0001f);
    }
    // The integer upper bound is exclusive: 2000 draws over 3 to 6 should hit both ends. An empty
    // or reversed range gives its first argument.
    EXPECT_TRUE(sawMin && sawMaxMinus1);
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 2), 5);
    EXPECT_EQ(r.Range(2.f, 2.f), 2.f);
}

TEST(Clock, FixedModeOffsetAndLocalTime) {
    eng::Engine e;
    eng::Clock* c = e.Get<eng::Clock>();
    ASSERT_NE(c, nullptr);
    int64_t sys = c->UnixNow();
    EXPECT_GT(sys, 1600000000);  // a real clock when not pinned
    c->SetFixed(1700000000);
    EXPECT_EQ(c->UnixNow(), 1700000000);
    c->Advance(3600);
    c->Advance(-600);
    EXPECT_EQ(c->UnixNow(), 1700003000);
    std::time_t tt = 1700003000;
    std::tm want{};
    localtime_r(&tt, &want);
    std::tm got = c->LocalNow();
    EXPECT_EQ(got.tm_year, want.tm_year);
    EXPECT_EQ(got.tm_yday, want.tm_yday);
    EXPECT_EQ(got.tm_hour, want.tm_hour);
    EXPECT_EQ(got.tm_min, want.tm_min);
    EXPECT_EQ(c->Now().unix, 1700003000);
    c->SetSystem();
    // Pinned time was 3600 - 600 = 3000 ahead; 5 seconds allow for the test's own running time.
    EXPECT_NEAR(static_cast<double>(c->UnixNow() - sys), 3000.0, 5.0);  // the offset stays
}

}  // namespace
