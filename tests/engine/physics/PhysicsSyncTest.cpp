// The sync compares only the proxies whose transforms (or ancestors) were written, or whose
// components' fields changed: every kind of change must still reach Bullet at the next sync.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace eng;

namespace {

// Root -> Mid -> Rod (a box 4 long along x through the origin), an empty Other at z = 3, a floor
// far below. With `body`, Rod is a dynamic body without gravity, at rest: a change Bullet misses
// is undone by the step, which writes Bullet's pose back to the transform.
struct Scene {
    Engine e;
    PhysicsWorld& w = PhysicsWorld::Of(e);
    Transform* root = e.CreateObject("Root")->transform();
    Transform* mid = e.CreateObject("Mid", root)->transform();
    Transform* rod = e.CreateObject("Rod", mid)->transform();
    Transform* other = e.CreateObject("Other")->transform();
    BoxCollider* box = rod->gameObject()->AddComponent<BoxCollider>();
    Rigidbody* rb = nullptr;
    explicit Scene(bool body) {
        box->size = {4, 0.2f, 0.2f};
        other->SetLocalPosition({0, 0, 3});
        GameObject* floor = e.CreateObject("Floor");
        floor->transform()->SetLocalPosition({0, -3, 0});
        floor->AddComponent<BoxCollider>()->size = {20, 0.2f, 20};
        if (body) {
            rb = rod->gameObject()->AddComponent<Rigidbody>();
            rb->useGravity = false;
        }
        w.Simulate(1.f / 60);
    }
    // Whether a small probe at `at` finds the rod (solid, on layer 0).
    bool Finds(Vec3 at) {
        for (Collider* c : w.OverlapSphere(at, 0.05f, LayerMask(0), QueryTriggers::Ignore))
            if (c == box) return true;
        return false;
    }
};

}  // namespace

TEST(PhysicsSync, EveryKindOfChangeReachesBulletAtTheNextSync) {
    struct Case {
        std::string name;
        std::function<void(Scene&)> change;
        std::optional<Vec3> found;                       // not found before the change, found after
        std::optional<Vec3> lost;                        // found before, not after
        enum { Both, StaticOnly, BodyOnly } rod = Both;  // the rod static, a dynamic body, or both
        int frames = 1;
    };
    const Vec3 origin(0.f), alongX(1.8f, 0, 0), alongZ(0, 0, 1.8f);
    const Quat quarterY = EulerDeg({0, 90, 0});
    const std::vector<Case> cases = {
        {"own position",
         [](Scene& s) {
             s.rod->SetLocalPosition({3, 0, 0});
         },
         Vec3(4.5f, 0, 0), origin},
        {"own position, one axis", [](Scene& s) { s.rod->SetLocalPositionAxis(2, 3.f); }, Vec3(0, 0, 3),
         origin},
        {"own rotation", [&](Scene& s) { s.rod->SetLocalRotation(quarterY); }, alongZ, alongX},
        {"own scale",
         [](Scene& s) {
             s.rod->SetLocalScale({1.5f, 1, 1});
         },
         Vec3(2.8f, 0, 0), std::nullopt},
        {"own scale, one axis", [](Scene& s) { s.rod->SetLocalScaleAxis(1, 4.f); }, Vec3(0, 0.35f, 0),
         std::nullopt},
        {"an ancestor's position",
         [](Scene& s) {
             s.root->SetLocalPosition({0, 0, 3});
         },
         Vec3(0, 0, 3), origin},
        {"an ancestor's rotation", [&](Scene& s) { s.mid->SetLocalRotation(quarterY); }, alongZ, alongX},
        {"an ancestor's scale",
         [](Scene& s) {
             s.root->SetLocalScale({1.5f, 1, 1});
         },
         Vec3(2.8f, 0, 0), std::nullopt},
        {"a new parent, local pose kept", [](Scene& s) { s.rod->SetParent(s.other, false); }, Vec3(0, 0, 3),
         origin},
        {"a new parent, then the parent moves",
         [](Scene& s) {
             s.rod->SetParent(s.other, true);
             s.other->SetLocalPosition({0, 0, 6});
         },
         Vec3(0, 0, 3), origin},
        {"an ancestor re-parented",
         [](Scene& s) {
             s.mid->SetParent(s.other, false);  // Mid's local pose is the identity
         },
         Vec3(0, 0, 3), origin},
        {"moved while inactive",
         [](Scene& s) {
             s.rod->gameObject()->SetActive(false);
             s.rod->SetLocalPosition({3, 0, 0});
             s.rod->gameObject()->SetActive(true);
         },
         Vec3(4.5f, 0, 0), origin},
        {"an ancestor moved while inactive",
         [](Scene& s) {
             s.root->gameObject()->SetActive(false);
             s.root->SetLocalPosition({3, 0, 0});
             s.root->gameObject()->SetActive(true);
         },
         Vec3(4.5f, 0, 0), origin},
        {"the collider's center",
         [](Scene& s) {
             s.box->center = {3, 0, 0};
         },
         Vec3(4.5f, 0, 0), origin},
        {"the collider's size",
         [](Scene& s) {
             s.box->size = {6, 0.2f, 0.2f};
         },
         Vec3(2.8f, 0, 0), std::nullopt},
        {"the collider turned trigger", [](Scene& s) { s.box->isTrigger = true; }, std::nullopt, origin},
        {"the object's layer", [](Scene& s) { s.rod->gameObject()->layer = 5; }, std::nullopt, origin},
        {"a falling body added above it", [](Scene& s) { s.root->gameObject()->AddComponent<Rigidbody>(); },
         Vec3(0, -2.8f, 0), origin, Case::StaticOnly, 120},
        {"the body's settings", [](Scene& s) { s.rb->useGravity = true; }, Vec3(0, -2.8f, 0), origin,
         Case::BodyOnly, 120},
    };
    for (bool body : {false, true})
        for (const Case& c : cases) {
            if (c.rod == (body ? Case::StaticOnly : Case::BodyOnly)) continue;
            SCOPED_TRACE(c.name + (body ? " (a body)" : " (static)"));
            Scene s(body);
            if (c.found) {
                ASSERT_FALSE(s.Finds(*c.found)) << "the case changes nothing";
            }
            if (c.lost) {
                ASSERT_TRUE(s.Finds(*c.lost));
            }
            c.change(s);
            const Vec3 asked = s.rod->position();
            for (int i = 0; i < c.frames; ++i) s.w.Simulate(1.f / 60);
            if (body && c.frames == 1) {
                const Vec3 now = s.rod->position();
                EXPECT_NEAR(now.x, asked.x, 1e-4f);
                EXPECT_NEAR(now.y, asked.y, 1e-4f);
                EXPECT_NEAR(now.z, asked.z, 1e-4f);
            }
            if (c.found) {
                EXPECT_TRUE(s.Finds(*c.found));
            }
            if (c.lost) {
                EXPECT_FALSE(s.Finds(*c.lost));
            }
        }
}

TEST(PhysicsSync, WritingTheSameValueOrPuttingItBackIsNoMove) {
    // A ball asleep on the floor wakes when the game moves it, not when it writes what it was.
    struct Case {
        std::string name;
        std::function<void(Transform*)> write;
        bool wakes;
    };
    const std::vector<Case> cases = {
        {"moved", [](Transform* t) { t->SetLocalPositionAxis(0, t->localPosition().x + 0.5f); }, true},
        {"the same position", [](Transform* t) { t->SetLocalPosition(t->localPosition()); }, false},
        {"the same rotation and scale",
         [](Transform* t) {
             t->SetLocalRotation(t->localRotation());
             t->SetLocalScale(t->localScale());
         },
         false},
        {"moved and put back",
         [](Transform* t) {
             const Vec3 was = t->localPosition();
             t->SetLocalPosition(was + Vec3(0.5f, 0, 0));
             t->SetLocalPosition(was);
         },
         false},
        {"re-parented and put back",
         [](Transform* t) {
             Transform* parent = t->parent();
             t->SetParent(nullptr, true);
             t->SetParent(parent, true);
         },
         false},  // the same parent as at the last sync
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine e;
        PhysicsWorld& w = PhysicsWorld::Of(e);
        GameObject* floor = e.CreateObject("Floor");
        floor->AddComponent<BoxCollider>()->size = {10, 0.2f, 10};
        Transform* holder = e.CreateObject("Holder")->transform();
        Transform* ball = e.CreateObject("Ball", holder)->transform();
        ball->SetLocalPosition({0, 0.35f, 0});
        ball->gameObject()->AddComponent<SphereCollider>()->radius = 0.25f;
        auto* rb = ball->gameObject()->AddComponent<Rigidbody>();
        for (int i = 0; i < 300 && !rb->IsSleeping(); ++i) w.Simulate(1.f / 60);
        ASSERT_TRUE(rb->IsSleeping());
        c.write(ball);
        w.Simulate(1.f / 60);
        EXPECT_EQ(!rb->IsSleeping(), c.wakes);
    }
}

TEST(PhysicsSync, ColliderLeftByItsBodyHoldsAsStatic) {
    // The body goes (disabled, or its component destroyed) and nothing else changes: its collider
    // must become a solid static at once, so a ball dropped on it lands on it.
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "disabled");
        Scene s(true);
        GameObject* ball = s.e.CreateObject("Ball");
        ball->transform()->SetLocalPosition({0, 0.5f, 0});
        ball->AddComponent<SphereCollider>()->radius = 0.2f;
        ball->AddComponent<Rigidbody>();
        if (destroy)
            s.e.Destroy(s.rb);
        else
            s.rb->SetEnabled(false);
        for (int i = 0; i < 60; ++i) s.e.Tick(1.f / 60);
        EXPECT_NEAR(ball->transform()->position().y, 0.3f, 0.05f);
    }
}
