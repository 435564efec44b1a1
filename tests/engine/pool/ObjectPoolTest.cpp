/*
 * Checks the object pool through one fixture that holds an engine, two templates and a pool on a
 * persistent host. An instance is followed through its cycle: spawned under a parent and
 * activated, despawned to an inactive child of the pool, then handed out again. The counting
 * component in the template shows how often each step enables or disables it. Further tests cover
 * templates registered by path, unknown names, instances lost with their scene, foreign objects
 * and preloading.
 */
#include <gtest/gtest.h>

#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/pool/ObjectPool.h"

namespace {

struct EnableCounter : eng::Component {
    int enables = 0, disables = 0;
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};

}  // namespace
COG_COMPONENT(EnableCounter) {}

namespace {

struct PoolFixture : ::testing::Test {
    eng::Engine e;
    eng::ObjectPool* pool = nullptr;
    void SetUp() override {
        // No test registers Spark, so the pool must reach this template from the bare name; Custom
        // lies under another prefix and is registered with its path.
        e.assets().RegisterTemplate(
            "Pool/Spark", eng::Json{{"name", "Spark"}, {"components", {{{"type", "EnableCounter"}}}}});
        e.assets().RegisterTemplate("Fx/Custom", eng::Json{{"name", "Custom"}, {"active", false}});
        eng::GameObject* host = e.CreateObject("Pools");
        // The pool has to outlive the scene load in the lost-instance test, or `pool` would dangle
        // there.
        host->DontDestroyOnLoad();
        pool = host->AddComponent<eng::ObjectPool>();
    }
};

TEST_F(PoolFixture, SpawnActivatesDespawnParksAndReuses) {
    eng::GameObject* stage = e.CreateObject("Stage");
    eng::Transform* a = pool->Spawn("Spark", stage->transform());
    ASSERT_NE(a, nullptr);
    auto* counter = a->gameObject()->GetComponent<EnableCounter>();
    EXPECT_EQ(a->parent(), stage->transform());
    EXPECT_TRUE(a->gameObject()->activeInHierarchy());
    EXPECT_EQ(counter->enables, 1);
    EXPECT_TRUE(pool->IsSpawned(a));

    eng::Transform* b = pool->Spawn("Spark");  // grows: the first is still out
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(b->parent(), pool->transform());
    EXPECT_EQ(pool->SpawnedCount("Spark"), 2);

    pool->Despawn(a, nullptr);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_EQ(a->parent(), pool->transform());
    EXPECT_EQ(counter->disables, 1);
    pool->Despawn(a, nullptr);  // twice: nothing more
    EXPECT_EQ(counter->disables, 1);
    // One, not two: an instance parked twice could be handed to two callers at once.
    EXPECT_EQ(pool->IdleCount("Spark"), 1);

    eng::Transform* again = pool->Spawn("Spark", stage->transform());
    EXPECT_EQ(again, a);
    EXPECT_EQ(counter->enables, 2);  // its components see the enabled moment again
    EXPECT_EQ(again->parent(), stage->transform());
}

TEST_F(PoolFixture, RegisteredPathsMissingTemplatesAndLostInstances) {
    pool->Register("Custom", "Fx/Custom");
    eng::Transform* c = pool->Spawn("Custom");
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->gameObject()->activeSelf());  // inactive template, active instance

    eng::Log::Capture cap;
    EXPECT_EQ(pool->Spawn("Nope"), nullptr);
    EXPECT_TRUE(cap.Contains("Nope"));

    // An instance spawned into a scene dies with it; the pool makes a new one next time.
    e.RegisterScene("Next", [](eng::Engine&) {});
    // Unlike the pool's host, the stage is not kept across loads, so it takes the spawned child
    // with it.
    eng::GameObject* stage = e.CreateObject("Stage");
    pool->Spawn("Spark", stage->transform());
    EXPECT_EQ(pool->SpawnedCount("Spark"), 1);
    e.LoadScene("Next");
    e.Tick(1.f / 60);
    EXPECT_EQ(pool->SpawnedCount("Spark"), 0);
    EXPECT_NE(pool->Spawn("Spark"), nullptr);

    eng::GameObject* stranger = e.CreateObject("Stranger");
    pool->Despawn(stranger->transform(), nullptr);
    EXPECT_TRUE(stranger->activeSelf());
    EXPECT_TRUE(cap.Contains("Stranger"));
}

TEST_F(PoolFixture, PreloadMakesIdleInstances) {
    pool->Preload("Spark", 3);
    EXPECT_EQ(pool->IdleCount("Spark"), 3);
    EXPECT_EQ(pool->SpawnedCount("Spark"), 0);
    // Taken from the idle ones, 3 - 1 = 2; growing instead would leave 3.
    pool->Spawn("Spark");
    EXPECT_EQ(pool->IdleCount("Spark"), 2);
}

}  // namespace
