#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/DragJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace eng;

namespace {

constexpr float kDt = 1.f / 60;

BoxCollider* Floor(Engine& e) {
    GameObject* go = e.CreateObject("Floor");
    go->transform()->SetLocalPosition({0, -0.5f, 0});
    auto* b = go->AddComponent<BoxCollider>();
    b->size = {20, 1, 20};
    return b;
}

Rigidbody* Ball(Engine& e, const std::string& name, Vec3 pos, float radius = 0.5f) {
    GameObject* go = e.CreateObject(name);
    go->transform()->SetLocalPosition(pos);
    go->AddComponent<SphereCollider>()->radius = radius;
    return go->AddComponent<Rigidbody>();
}

// Records contact hooks as "self:Hook:other".
struct ContactLog : Component {
    std::vector<std::string>* log = nullptr;
    void Put(const char* what, Collider* o) {
        log->push_back(gameObject()->name + ":" + what + ":" + o->gameObject()->name);
    }
    void OnTriggerEnter(Collider* o) override { Put("Enter", o); }
    void OnTriggerExit(Collider* o) override { Put("Exit", o); }
    void OnCollisionEnter(Collider* o) override { Put("Hit", o); }
};

}  // namespace

TEST(PhysicsBody, DynamicBodyFallsAndRestsAndTimeScaleZeroFreezesIt) {
    Engine e;
    Floor(e);
    Rigidbody* ball = Ball(e, "Ball", {0, 3, 0});
    e.SetTimeScale(0);
    for (int i = 0; i < 60; ++i) e.Tick(kDt);
    EXPECT_EQ(ball->transform()->position().y, 3.f);
    e.SetTimeScale(1);
    for (int i = 0; i < 10; ++i) e.Tick(kDt);
    float y = ball->transform()->position().y;
    EXPECT_LT(y, 3.f);
    EXPECT_LT(ball->velocity().y, 0.f);
    e.SetTimeScale(0);  // frozen mid-fall: no motion, velocity kept
    Vec3 v = ball->velocity();
    for (int i = 0; i < 30; ++i) e.Tick(kDt);
    EXPECT_EQ(ball->transform()->position().y, y);
    EXPECT_EQ(ball->velocity(), v);
    e.SetTimeScale(1);
    for (int i = 0; i < 240; ++i) e.Tick(kDt);
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.03f);  // resting on the floor
    EXPECT_NEAR(glm::length(ball->velocity()), 0.f, 0.05f);
}

TEST(PhysicsBody, KinematicSwitchAndTeleport) {
    Engine e;
    Rigidbody* rb = Ball(e, "Ball", {0, 5, 0});
    rb->SetKinematic(true);
    for (int i = 0; i < 30; ++i) e.Tick(kDt);
    EXPECT_EQ(rb->transform()->position().y, 5.f);  // kinematic bodies stay where the transform says
    rb->SetKinematic(false);
    for (int i = 0; i < 30; ++i) e.Tick(kDt);
    EXPECT_LT(rb->transform()->position().y, 4.f);
    rb->transform()->SetLocalPosition({10, 20, 0});  // teleport, velocity kept
    Vec3 v = rb->velocity();
    for (int i = 0; i < 3; ++i) e.Tick(kDt);
    EXPECT_NEAR(rb->transform()->position().x, 10.f, 1e-4f);
    EXPECT_GT(rb->transform()->position().y, 19.5f);
    EXPECT_LT(rb->velocity().y, v.y);
    rb->SetKinematic(true);
    Vec3 p = rb->transform()->position();
    for (int i = 0; i < 30; ++i) e.Tick(kDt);
    EXPECT_EQ(rb->transform()->position(), p);
    EXPECT_EQ(rb->velocity(), Vec3(0.f));
}

TEST(PhysicsBody, DragJointSettlesOnTheTargetWithoutOvershoot) {
    Engine e;
    GameObject* anchor = e.CreateObject("TargetPoint");
    anchor->transform()->SetLocalPosition({0, 2, 0});
    auto* joint = anchor->AddComponent<DragJoint>();
    joint->keepOffset = false;
    Rigidbody* gear = Ball(e, "Gear", {0, 0, 0});
    gear->constraints = FreezeRotation;
    gear->mass = 7.f;  // mass does not change the pull
    gear->transform()->SetLocalPosition({-3, 2, 0});
    joint->Connect(gear);
    EXPECT_EQ(joint->connectedBody(), gear);
    anchor->transform()->SetLocalPosition({3, 2, 1});
    float lastDist = 1e9f;
    bool monotonic = true;
    for (int i = 0; i < 120; ++i) {
        e.Tick(kDt);
        Vec3 p = gear->transform()->position();
        float d = glm::length(p - Vec3(3, 2, 1));
        if (d > lastDist + 1e-5f) monotonic = false;
        lastDist = d;
        EXPECT_LE(p.x, 3.f + 1e-3f);
    }
    EXPECT_TRUE(monotonic);
    EXPECT_LT(lastDist, 1e-3f);  // gravity does not make it sag
    EXPECT_LT(glm::length(gear->velocity()), 1e-2f);

    // Disconnected, the body is free again and falls.
    joint->Disconnect();
    for (int i = 0; i < 30; ++i) e.Tick(kDt);
    EXPECT_LT(gear->transform()->position().y, 1.5f);

    // With keepOffset the body keeps its offset from the anchor; unpulled axes stay free.
    gear->SetKinematic(true);
    gear->transform()->SetLocalPosition({0, 0, 0});
    gear->SetKinematic(false);
    gear->useGravity = false;
    anchor->transform()->SetLocalPosition({0, 1, 0});
    joint->keepOffset = true;
    joint->axes = {1, 0, 1};
    joint->Connect(gear);
    EXPECT_EQ(joint->offset(), Vec3(0, 1, 0));
    anchor->transform()->SetLocalPosition({2, 5, 0});
    for (int i = 0; i < 120; ++i) e.Tick(kDt);
    Vec3 p = gear->transform()->position();
    EXPECT_NEAR(p.x, 2.f, 1e-3f);
    EXPECT_NEAR(p.y, 0.f, 1e-4f);
}

TEST(PhysicsBody, DragJointDoesNotMoveAKinematicBody) {
    Engine e;
    auto* joint = e.CreateObject("Anchor")->AddComponent<DragJoint>();
    Rigidbody* rb = Ball(e, "Gear", {0, 0, 0});
    rb->SetKinematic(true);
    joint->Connect(rb);
    joint->transform()->SetLocalPosition({4, 0, 0});
    for (int i = 0; i < 30; ++i) e.Tick(kDt);
    EXPECT_EQ(rb->transform()->position(), Vec3(0.f));
}

TEST(PhysicsBody, TriggersEnterAndExitOncePerContact) {
    Engine e;
    PhysicsWorld::Of(e).fixedDeltaTime = kDt;  // one step per frame
    std::vector<std::string> log;
    // A static box and a kinematic mover whose trigger sits on a child.
    GameObject* wall = e.CreateObject("Wall");
    wall->transform()->SetLocalPosition({5, 0, 0});
    wall->AddComponent<BoxCollider>();
    wall->AddComponent<ContactLog>()->log = &log;
    GameObject* mover = e.CreateObject("Mover");
    mover->AddComponent<Rigidbody>()->SetKinematic(true);
    mover->AddComponent<ContactLog>()->log = &log;
    GameObject* sensor = e.CreateObject("Sensor", mover->transform());
    auto* trig = sensor->AddComponent<SphereCollider>();
    trig->isTrigger = true;
    // Two static colliders never report to each other.
    GameObject* other = e.CreateObject("StaticTrigger");
    other->transform()->SetLocalPosition({5, 0, 0.2f});
    auto* st = other->AddComponent<SphereCollider>();
    st->isTrigger = true;
    st->radius = 0.1f;
    other->AddComponent<ContactLog>()->log = &log;

    for (int i = 0; i <= 100; ++i) {
        mover->transform()->SetLocalPosition({i * 0.1f, 0, 0});
        e.Tick(kDt);
    }
    std::vector<std::string> want{"Wall:Enter:Sensor",         "Mover:Enter:Wall",
                                  "Mover:Enter:StaticTrigger", "StaticTrigger:Enter:Sensor",
                                  "Mover:Exit:StaticTrigger",  "StaticTrigger:Exit:Sensor",
                                  "Wall:Exit:Sensor",          "Mover:Exit:Wall"};
    // Compare as ordered per pair: enter before exit, each once.
    std::sort(log.begin(), log.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(log, want);

    // Disabling a trigger ends its contacts with an exit; a time scale of 0 reports nothing.
    log.clear();
    mover->transform()->SetLocalPosition({5, 0, 0});
    e.Tick(kDt);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Mover:Enter:Wall"), 1);
    log.clear();
    e.SetTimeScale(0);
    trig->SetEnabled(false);
    e.Tick(kDt);
    EXPECT_TRUE(log.empty());
    e.SetTimeScale(1);
    e.Tick(kDt);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Wall:Exit:Sensor"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Mover:Exit:Wall"), 1);  // the body's object hears it too
    // Disabled and enabled again before the step: no contact change at all.
    trig->SetEnabled(true);
    e.Tick(kDt);
    log.clear();
    trig->SetEnabled(false);
    trig->SetEnabled(true);
    e.Tick(kDt);
    EXPECT_TRUE(log.empty());
    // A partner moved to a layer that does not interact ends the contact.
    PhysicsWorld::Of(e).IgnoreLayerCollision(0, 3);
    wall->layer = 3;
    e.Tick(kDt);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Wall:Exit:Sensor"), 1);
    wall->layer = 0;
    e.Tick(kDt);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Wall:Enter:Sensor"), 1);
    log.clear();
    // A destroyed partner ends the contact silently.
    e.Destroy(wall);
    e.Tick(kDt);
    e.Tick(kDt);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Mover:Exit:Wall"), 0);
}

// A trigger disc on a turning kinematic gear over a ball: turned about its own axis it keeps its
// contact without a word; tipped over, it leaves the ball, and set back it finds it again.
// A trigger moved by its transform alone (no body) passes over what stands still: it meets a body's
// solid collider and a body's trigger, each once on the way in and once on the way out, a static
// box that was given a body meanwhile too, and never a static collider.
TEST(PhysicsBody, ATriggerWithNoBodyMeetsWhatMovesWithABody) {
    Engine e;
    PhysicsWorld::Of(e).fixedDeltaTime = kDt;
    std::vector<std::string> log;
    auto part = [&](const char* name, float x, bool trigger) {
        GameObject* go = e.CreateObject(name);
        go->transform()->SetLocalPosition({x, 0, 0});
        auto* box = go->AddComponent<BoxCollider>();
        box->size = {0.4f, 0.4f, 0.4f};
        box->isTrigger = trigger;
        go->AddComponent<ContactLog>()->log = &log;
        return go;
    };
    part("Crate", 2, false)->AddComponent<Rigidbody>()->useGravity = false;
    part("Eye", 4, true)->AddComponent<Rigidbody>()->SetKinematic(true);
    part("Wall", 6, false);
    GameObject* late = part("Late", 8, false);
    GameObject* sensor = part("Sensor", 0, true);
    for (int i = 0; i <= 100; ++i) {
        if (i == 20) late->AddComponent<Rigidbody>()->SetKinematic(true);
        sensor->transform()->SetLocalPosition({i * 0.1f, 0.1f, 0});
        e.Tick(kDt);
    }
    std::vector<std::string> want;
    for (const char* other : {"Crate", "Eye", "Late"})
        for (const char* hook : {"Enter", "Exit"}) {
            want.push_back(std::string(other) + ":" + hook + ":Sensor");
            want.push_back(std::string("Sensor:") + hook + ":" + other);
        }
    std::sort(log.begin(), log.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(log, want);
}

TEST(PhysicsBody, ATriggerDiscTurningOnItsAxisKeepsItsContactsTippedItLeaves) {
    Engine e;
    PhysicsWorld::Of(e).fixedDeltaTime = kDt;
    std::vector<std::string> log;
    GameObject* gear = e.CreateObject("Gear");
    gear->AddComponent<Rigidbody>()->SetKinematic(true);
    GameObject* disc = e.CreateObject("Disc", gear->transform());
    disc->transform()->SetLocalPosition({0.5f, 0, 0});  // off the gear's centre: turning moves it
    auto* cyl = disc->AddComponent<CylinderCollider>();
    cyl->isTrigger = true;
    cyl->radius = 1.f;
    cyl->height = 0.1f;
    disc->AddComponent<ContactLog>()->log = &log;
    GameObject* ball = e.CreateObject("Ball");
    ball->transform()->SetLocalPosition({1.3f, 0, 0});
    ball->AddComponent<SphereCollider>()->radius = 0.1f;
    e.Tick(kDt);
    ASSERT_EQ(log, std::vector<std::string>{"Disc:Enter:Ball"});
    struct Step {
        const char* what;
        Vec3 discTurn, gearTurn;  // degrees per frame, 30 frames
        std::vector<std::string> want;
    };
    const Step steps[] = {
        {"the disc spins on its axis", {0, 12, 0}, {0, 0, 0}, {}},
        {"the gear turns, carrying the disc off the ball", {0, 0, 0}, {0, 6, 0}, {"Disc:Exit:Ball"}},
        {"the gear turns on round to the ball", {0, 0, 0}, {0, 6, 0}, {"Disc:Enter:Ball"}},
        {"the disc tips over", {0, 0, 3}, {0, 0, 0}, {"Disc:Exit:Ball"}},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.what);
        log.clear();
        for (int i = 0; i < 30; ++i) {
            disc->transform()->Rotate(st.discTurn);
            gear->transform()->Rotate(st.gearTurn);
            e.Tick(kDt);
        }
        EXPECT_EQ(log, st.want);
    }
}

// The trigger hooks of one frame: exits first, then enters, each in the creation order of the pair's
// colliders (not in the order they were found); a contact that stands through it all is never heard.
TEST(PhysicsBody, TriggerHooksOfAFrameComeExitsFirstThenEntersInCreationOrder) {
    Engine e;
    auto& w = PhysicsWorld::Of(e);
    w.fixedDeltaTime = kDt;
    w.IgnoreLayerCollision(0, 3);
    std::vector<std::string> log;
    // Six trigger slots on a row, created out of their order along x.
    const float xs[] = {3, 0, 4, 1, 5, 2};
    std::vector<GameObject*> slots;
    for (int i = 0; i < 6; ++i) {
        GameObject* s = e.CreateObject("S" + std::to_string(i));
        s->transform()->SetLocalPosition({xs[i], 0, 0});
        auto* c = s->AddComponent<SphereCollider>();
        c->isTrigger = true;
        c->radius = 0.3f;
        s->AddComponent<ContactLog>()->log = &log;
        slots.push_back(s);
    }
    auto body = [&](const char* name, float x) {
        GameObject* go = e.CreateObject(name);
        go->transform()->SetLocalPosition({x, 0, 0});
        go->AddComponent<Rigidbody>()->SetKinematic(true);
        go->AddComponent<ContactLog>()->log = &log;
        auto* box = go->AddComponent<BoxCollider>();
        box->size = {0.2f, 0.2f, 0.2f};
        return box;
    };
    BoxCollider* rest = body("R", 5);  // rests in S4 all along
    BoxCollider* mover = body("M", 10);
    e.Tick(kDt);
    ASSERT_EQ(log, (std::vector<std::string>{"S4:Enter:R", "R:Enter:S4"}));
    struct Step {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> want;
    };
    auto moveTo = [&](float x, float width) {
        return [&, x, width] {
            mover->transform()->SetLocalPositionAxis(0, x);
            mover->size.x = width;
        };
    };
    const Step steps[] = {
        {"onto S1", moveTo(0, 0.2f), {"S1:Enter:M", "M:Enter:S1"}},
        {"jumps to the older S0", moveTo(3, 0.2f), {"S1:Exit:M", "M:Exit:S1", "S0:Enter:M", "M:Enter:S0"}},
        {"stretches over S3, S5 and S0",
         moveTo(2, 2.2f),
         {"S3:Enter:M", "M:Enter:S3", "S5:Enter:M", "M:Enter:S5"}},
        {"slides a little", moveTo(2.05f, 2.2f), {}},
        {"slides over S0, S2 and S4, where R rests",
         moveTo(4, 2.2f),
         {"S3:Exit:M", "M:Exit:S3", "S5:Exit:M", "M:Exit:S5", "S2:Enter:M", "M:Enter:S2", "S4:Enter:M",
          "M:Enter:S4"}},
        {"S0, standing still, moves to a layer M ignores",
         [&] { slots[0]->layer = 3; },
         {"S0:Exit:M", "M:Exit:S0"}},
        {"R's collider is switched off", [&] { rest->SetEnabled(false); }, {"S4:Exit:R", "R:Exit:S4"}},
        {"S0 comes back, R is switched on",
         [&] {
             slots[0]->layer = 0;
             rest->SetEnabled(true);
         },
         {"S0:Enter:M", "M:Enter:S0", "S4:Enter:R", "R:Enter:S4"}},
        {"M leaves them all",
         moveTo(10, 0.2f),
         {"S0:Exit:M", "M:Exit:S0", "S2:Exit:M", "M:Exit:S2", "S4:Exit:M", "M:Exit:S4"}},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.what);
        log.clear();
        st.act();
        e.Tick(kDt);
        EXPECT_EQ(log, st.want);
    }
}

TEST(PhysicsBody, CollisionEnterOnceWhenADynamicBodyLands) {
    Engine e;
    std::vector<std::string> log;
    Floor(e)->gameObject()->AddComponent<ContactLog>()->log = &log;
    Rigidbody* ball = Ball(e, "Ball", {0, 1, 0});
    ball->gameObject()->AddComponent<ContactLog>()->log = &log;
    for (int i = 0; i < 180; ++i) e.Tick(kDt);
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (std::vector<std::string>{"Ball:Hit:Floor", "Floor:Hit:Ball"}));
}

// A box lifted a little off what it landed on (the two stay a broadphase pair) leaves its contact
// there, and lands anew: on a static box and on a box that moves.
TEST(PhysicsBody, ABoxLiftedOffABoxAndDroppedBackLandsAgain) {
    for (const bool onCrate : {false, true}) {
        SCOPED_TRACE(onCrate ? "on a crate" : "on the floor");
        Engine e;
        std::vector<std::string> log;
        Floor(e);
        float top = 0.f;
        if (onCrate) {
            GameObject* crate = e.CreateObject("Under");
            crate->transform()->SetLocalPosition({0, 0.25f, 0});
            crate->AddComponent<BoxCollider>()->size = {2, 0.5f, 2};
            crate->AddComponent<Rigidbody>();
            top = 0.5f;
        }
        GameObject* box = e.CreateObject("Box");
        box->transform()->SetLocalPosition({0.2f, top + 0.3f, 0});
        box->AddComponent<BoxCollider>()->size = {0.4f, 0.2f, 0.3f};
        box->AddComponent<Rigidbody>();
        box->AddComponent<ContactLog>()->log = &log;
        for (int i = 0; i < 60; ++i) e.Tick(kDt);
        ASSERT_NEAR(box->transform()->position().y, top + 0.1f, 0.01f);
        box->transform()->SetLocalPosition(box->transform()->position() + Vec3(0, 0.05f, 0));
        for (int i = 0; i < 90; ++i) e.Tick(kDt);
        EXPECT_NEAR(box->transform()->position().y, top + 0.1f, 0.01f);
        const std::string hit = onCrate ? "Box:Hit:Under" : "Box:Hit:Floor";
        EXPECT_EQ(log, (std::vector<std::string>{hit, hit}));
    }
}

TEST(PhysicsBody, CompoundBodiesReportTheChildThatTouched) {
    Engine e;
    std::vector<std::string> log;
    Floor(e)->gameObject()->AddComponent<ContactLog>()->log = &log;
    GameObject* body = e.CreateObject("Slab");
    body->transform()->SetLocalPosition({0, 2, 0});
    auto* rb = body->AddComponent<Rigidbody>();
    rb->constraints = FreezeRotation;
    GameObject* low = e.CreateObject("Low", body->transform());
    low->transform()->SetLocalPosition({0, -0.5f, 0});
    low->AddComponent<SphereCollider>()->radius = 0.25f;
    GameObject* high = e.CreateObject("High", body->transform());
    high->transform()->SetLocalPosition({0, 0.5f, 0});
    high->AddComponent<SphereCollider>()->radius = 0.25f;
    for (int i = 0; i < 180; ++i) e.Tick(kDt);
    EXPECT_NEAR(body->transform()->position().y, 0.75f, 0.03f);  // resting on the lower sphere
    EXPECT_EQ(log, (std::vector<std::string>{"Floor:Hit:Low"}));
}

TEST(PhysicsBody, ABodyWithOnlyATriggerIsDraggedAndQueriedWhereItIs) {
    Engine e;
    Floor(e);
    GameObject* gear = e.CreateObject("Gear");
    auto* rb = gear->AddComponent<Rigidbody>();
    rb->constraints = FreezeRotation | FreezePositionY;
    GameObject* trig = e.CreateObject("Trigger", gear->transform());
    trig->layer = 6;
    auto* c = trig->AddComponent<SphereCollider>();
    c->isTrigger = true;
    GameObject* anchor = e.CreateObject("TargetPoint");
    anchor->transform()->SetLocalPosition({0, 1, 0});
    auto* joint = anchor->AddComponent<DragJoint>();
    joint->Connect(rb);
    anchor->transform()->SetLocalPosition({3, 1, 2});
    for (int i = 0; i < 90; ++i) e.Tick(kDt);
    Vec3 p = gear->transform()->position();
    EXPECT_NEAR(p.x, 3.f, 1e-3f);
    EXPECT_NEAR(p.y, 0.f, 1e-5f);  // frozen axis, and it passes through the floor's top untouched
    EXPECT_NEAR(p.z, 2.f, 1e-3f);
    auto& w = PhysicsWorld::Of(e);
    EXPECT_EQ(w.OverlapSphere({3, 0, 2}, 0.1f, LayerMask(6)).size(), 1u);
    EXPECT_TRUE(w.OverlapSphere({0, 0, 0}, 0.1f, LayerMask(6)).empty());
}

namespace {
Rigidbody* Crate(Engine& e, const std::string& name, Vec3 pos) {
    GameObject* go = e.CreateObject(name);
    go->transform()->SetLocalPosition(pos);
    go->AddComponent<BoxCollider>()->size = {1, 1, 1};
    return go->AddComponent<Rigidbody>();
}
}  // namespace

// Two crates stacked on the floor fall asleep; each way of disturbing the top one wakes what it must,
// and nothing floats where its support went. Plain and firm sleepers alike, but for what only a firm
// sleeper shrugs off, and a floor reshaped under them (firm only: plain sleepers never followed that).
TEST(PhysicsBody, RestingBodiesSleepAndWakeWhenDisturbed) {
    struct Case {
        const char* what;
        std::function<void(Engine&, Rigidbody* low, Rigidbody* top, bool firm)> disturb;
        std::function<void(Rigidbody* low, Rigidbody* top)> check;
        bool firmOnly = false;
    };
    const Case cases[] = {
        {"left alone", [](Engine&, Rigidbody*, Rigidbody*, bool) {},
         [](Rigidbody* low, Rigidbody* top) {
             EXPECT_TRUE(low->IsSleeping());
             EXPECT_TRUE(top->IsSleeping());
             EXPECT_NEAR(top->transform()->position().y, 1.5f, 0.05f);
         }},
        {"the crate below goes",
         [](Engine& e, Rigidbody* low, Rigidbody*, bool) { e.Destroy(low->gameObject()); },
         [](Rigidbody*, Rigidbody* top) { EXPECT_NEAR(top->transform()->position().y, 0.5f, 0.05f); }},
        {"the crate below is switched off",
         [](Engine&, Rigidbody* low, Rigidbody*, bool) { low->gameObject()->SetActive(false); },
         [](Rigidbody*, Rigidbody* top) { EXPECT_NEAR(top->transform()->position().y, 0.5f, 0.05f); }},
        {"the crate below slides away",
         [](Engine& e, Rigidbody* low, Rigidbody* top, bool) {
             low->SetVelocity({6, 0, 0});
             for (int i = 0; i < 10; ++i) e.Tick(kDt);
             EXPECT_FALSE(top->IsSleeping());
         },
         [](Rigidbody*, Rigidbody* top) { EXPECT_LT(top->transform()->position().y, 1.2f); }},
        {"the floor gets thinner under both",
         [](Engine& e, Rigidbody*, Rigidbody*, bool) {
             e.Find("Floor")->GetComponent<BoxCollider>()->size = {20, 0.1f, 20};  // top 0.45 lower
         },
         [](Rigidbody* low, Rigidbody* top) {
             EXPECT_NEAR(low->transform()->position().y, 0.05f, 0.05f);
             EXPECT_NEAR(top->transform()->position().y, 1.05f, 0.05f);
         },
         true},
        {"a ball drops on it",
         [](Engine& e, Rigidbody*, Rigidbody* top, bool) {
             Rigidbody* ball = Ball(e, "Ball", {0.2f, 4, 0}, 0.3f);
             for (int i = 0; i < 45; ++i) e.Tick(kDt);
             EXPECT_FALSE(top->IsSleeping()) << "a real hit wakes even a firm sleeper";
             EXPECT_GT(ball->transform()->position().y, 2.2f) << "the ball lands on the crate";
         },
         [](Rigidbody*, Rigidbody* top) { EXPECT_NEAR(top->transform()->position().y, 1.5f, 0.05f); }},
        {"a ball flies fast close past it",
         [](Engine& e, Rigidbody*, Rigidbody* top, bool) {
             Rigidbody* ball = Ball(e, "Ball", {0.71f, 1.5f, -2}, 0.2f);  // 1 cm off its side
             ball->useGravity = false;
             ball->SetVelocity({0, 0, 5});
             bool woke = false;
             for (int i = 0; i < 45; ++i) {
                 e.Tick(kDt);
                 woke = woke || !top->IsSleeping();
             }
             EXPECT_TRUE(woke) << "coming close at speed wakes a firm sleeper";
             for (int i = 0; i < 15; ++i) e.Tick(kDt);
             EXPECT_TRUE(top->IsSleeping()) << "left untouched, it sleeps again without waiting its delay";
         },
         [](Rigidbody*, Rigidbody* top) {
             EXPECT_NEAR(top->transform()->position().x, 0.f, 0.005f);
             EXPECT_NEAR(top->transform()->position().y, 1.5f, 0.05f);
         },
         true},
        {"a ball is set down on it",
         [](Engine& e, Rigidbody*, Rigidbody* top, bool firm) {
             Rigidbody* ball = Ball(e, "Ball", {0.2f, 2.4f, 0}, 0.3f);
             for (int i = 0; i < 45; ++i) e.Tick(kDt);
             EXPECT_EQ(top->IsSleeping(), firm) << "a slow touch wakes a plain sleeper only";
             EXPECT_GT(ball->transform()->position().y, 2.2f) << "the ball rests on the crate";
         },
         [](Rigidbody*, Rigidbody* top) { EXPECT_NEAR(top->transform()->position().y, 1.5f, 0.05f); }},
        {"a kinematic pusher moves through it",
         [](Engine& e, Rigidbody*, Rigidbody* top, bool) {
             Rigidbody* pusher = Crate(e, "Pusher", {-2.5f, 1.5f, 0});
             pusher->SetKinematic(true);
             for (int i = 0; i < 60; ++i) {
                 pusher->transform()->SetLocalPositionAxis(0, pusher->transform()->localPosition().x + 0.04f);
                 e.Tick(kDt);
             }
             EXPECT_FALSE(top->IsSleeping());
         },
         [](Rigidbody*, Rigidbody* top) { EXPECT_GT(top->transform()->position().x, 0.5f); }},
        {"the game lifts it",
         [](Engine& e, Rigidbody*, Rigidbody* top, bool) {
             top->transform()->SetLocalPosition({3, 4, 0});
             e.Tick(kDt);
             EXPECT_FALSE(top->IsSleeping());
         },
         [](Rigidbody*, Rigidbody* top) {
             EXPECT_NEAR(top->transform()->position().x, 3.f, 0.05f);
             EXPECT_NEAR(top->transform()->position().y, 0.5f, 0.05f);
         }},
        {"the game throws it up",
         [](Engine& e, Rigidbody*, Rigidbody* top, bool) {
             top->SetVelocity({0, 3, 0});
             for (int i = 0; i < 3; ++i) e.Tick(kDt);
             EXPECT_GT(top->transform()->position().y, 1.5f);
         },
         [](Rigidbody*, Rigidbody* top) { EXPECT_NEAR(top->transform()->position().y, 1.5f, 0.05f); }},
        {"woken without a push",
         [](Engine& e, Rigidbody* low, Rigidbody* top, bool) {
             top->WakeUp();
             for (int i = 0; i < 30; ++i) e.Tick(kDt);
             EXPECT_FALSE(top->IsSleeping());
             EXPECT_TRUE(low->IsSleeping()) << "a body at rest on a sleeper leaves it asleep";
         },
         [](Rigidbody*, Rigidbody* top) { EXPECT_TRUE(top->IsSleeping()); }},
    };
    for (bool firm : {false, true}) {
        for (const Case& c : cases) {
            if (c.firmOnly && !firm) continue;
            SCOPED_TRACE(std::string(c.what) + (firm ? " (firm)" : " (plain)"));
            Engine e;
            Floor(e);
            Rigidbody* low = Crate(e, "Low", {0, 0.5f, 0});
            Rigidbody* top = Crate(e, "Top", {0, 1.5f, 0});
            low->firmSleep = top->firmSleep = firm;
            for (int i = 0; i < 300; ++i) e.Tick(kDt);
            ASSERT_TRUE(low->IsSleeping());
            ASSERT_TRUE(top->IsSleeping());
            c.disturb(e, low, top, firm);
            for (int i = 0; i < 240; ++i) e.Tick(kDt);
            c.check(low, top);
        }
    }
}

// A heap made as the game makes its money: flat bills dropped one after another on one spot, the
// oldest taken away past a cap. Firm sleepers keep no pairs once all lie still, and none of them is
// left asleep in the air where a bill under it went: after the oldest bills of a heap at rest are
// taken away, each bill woken alone (the rest asleep) stays where it lay. Several heaps, because
// where bills come to rest is chaotic: one heap shows one of many outcomes. (Woken all at once a
// heap of firm sleepers slumps a few centimetres, with no bill in the air: a sleeper carries no
// weight, so what lies under it never felt it.)
TEST(PhysicsBody, AHeapOfFirmSleepersCostsNothingAtRestAndNothingFloats) {
    struct Heap {
        float turnDeg;  // each bill turned this much more than the one before
        int cap;        // the oldest goes past it
        int drops;
        int frames;  // between drops
    };
    const Heap heaps[] = {{37, 45, 70, 18},   {81, 60, 85, 31},  {92, 40, 75, 35},  {103, 45, 90, 15},
                          {114, 50, 105, 19}, {125, 55, 80, 23}, {136, 60, 95, 27}, {147, 40, 85, 31}};
    constexpr float kThickness = 0.07f;
    for (bool firm : {false, true}) {
        SCOPED_TRACE(firm ? "firm" : "plain");
        int bills = 0, moved = 0;
        std::string perHeap;
        for (const Heap& h : heaps) {
            SCOPED_TRACE("turn " + std::to_string(static_cast<int>(h.turnDeg)));
            Engine e;
            Floor(e);
            std::deque<Rigidbody*> heap;
            auto takeOldest = [&] {
                e.Destroy(heap.front()->gameObject());
                heap.pop_front();
            };
            for (int i = 0; i < h.drops; ++i) {
                if (static_cast<int>(heap.size()) == h.cap) takeOldest();
                GameObject* go = e.CreateObject("Bill" + std::to_string(i));
                go->transform()->SetLocalPosition({0, 3, 0});
                go->transform()->SetLocalRotation(EulerDeg({0, h.turnDeg * static_cast<float>(i), 0}));
                go->AddComponent<BoxCollider>()->size = {0.34f, kThickness, 0.18f};
                auto* rb = go->AddComponent<Rigidbody>();
                rb->mass = 0.2f;
                rb->drag = 1.5f;
                rb->angularDrag = 2.f;
                rb->firmSleep = firm;
                if (firm) rb->sleepDelay = 0.25f;  // as the game's money piles
                heap.push_back(rb);
                for (int k = 0; k < h.frames; ++k) e.Tick(kDt);
            }
            for (int i = 0; i < 300; ++i) e.Tick(kDt);
            auto& physics = PhysicsWorld::Of(e);
            auto expectAtRest = [&](const char* when) {
                int asleep = 0;
                float top = 0;
                for (Rigidbody* rb : heap) {
                    asleep += rb->IsSleeping() ? 1 : 0;
                    top = std::max(top, rb->transform()->position().y);
                }
                if (firm) {
                    EXPECT_EQ(asleep, static_cast<int>(heap.size())) << when;
                    EXPECT_GT(top, 0.15f) << when << ": a heap, not a single layer";
                    EXPECT_EQ(physics.contactPairCount(), 0u) << when;
                } else {
                    EXPECT_GT(physics.contactPairCount(), heap.size())
                        << when << ": plain sleepers keep their pairs";
                }
            };
            expectAtRest("built");
            // The oldest lie at the bottom: what they held must wake and come down. Nothing else
            // stirs the heap meanwhile.
            for (int i = 0; i < 8; ++i) {
                takeOldest();
                for (int k = 0; k < 18; ++k) e.Tick(kDt);
            }
            for (int i = 0; i < 300; ++i) e.Tick(kDt);
            expectAtRest("after the oldest went");

            int movedHere = 0;
            for (Rigidbody* rb : heap) {
                const float y = rb->transform()->position().y;
                rb->WakeUp();
                for (int i = 0; i < 30; ++i) e.Tick(kDt);
                movedHere += y - rb->transform()->position().y > kThickness / 3 ? 1 : 0;
            }
            bills += static_cast<int>(heap.size());
            moved += movedHere;
            perHeap += " " + std::to_string(movedHere);
        }
        // Fewer than one bill in forty: now and then a bill falls asleep where it would tip or slide
        // from alone. Left asleep in the air where a bill went, several fall in every heap.
        EXPECT_LT(moved * 40, bills) << moved << " of " << bills
                                     << " bills fell when woken alone; per heap:" << perHeap;
    }
}

// A crate dropped on a bed while its parent moves (as a cut-off piece rides under a moving row):
// it falls asleep on the way and is carried asleep, on the bed, for as long as the bed holds it;
// each way of losing that hold, or being struck, wakes it, and it falls or stops as it must.
TEST(PhysicsBody, ABodyCarriedByItsParentSleepsOnWhatHoldsItAndWakesWhenThatEnds) {
    struct Case {
        const char* what;
        int frames;  // carrying; then the carrier stands still for a while
        std::function<void(Engine&, Transform* carrier, Rigidbody* crate, int frame)> step;
        bool wakes;
        std::function<void(Rigidbody* crate, int wokeAt)> check;
    };
    auto carry = [](Vec3 d) {
        return [d](Engine&, Transform* carrier, Rigidbody*, int) {
            carrier->SetLocalPosition(carrier->localPosition() + d);
        };
    };
    const Case cases[] = {
        {"carried along its bed", 100, carry({0.01f, 0, 0}), false,
         [](Rigidbody* crate, int) {
             EXPECT_NEAR(crate->transform()->position().x, 0.96f, 0.01f);
             EXPECT_NEAR(crate->transform()->position().y, 0.75f, 0.01f) << "neither floats nor sinks";
         }},
        {"carried past the bed's edge", 200, carry({0.01f, 0, 0}), true,
         [](Rigidbody* crate, int wokeAt) {
             EXPECT_LT(wokeAt, 135) << "its corner left the face at frame 129";
             EXPECT_LT(crate->transform()->position().y, 0.45f) << "it fell off";
         }},
        {"lifted off its bed", 30, carry({0, 0.01f, 0}), true,
         [](Rigidbody* crate, int wokeAt) {
             EXPECT_LE(wokeAt, 1);
             EXPECT_NEAR(crate->transform()->position().y, 0.75f, 0.02f) << "it fell back";
         }},
        {"tipped by its carrier", 30,
         [](Engine&, Transform* carrier, Rigidbody*, int) {
             carrier->SetLocalRotation(EulerDeg({0, 0, 0.5f}) * carrier->localRotation());
         },
         true, [](Rigidbody*, int wokeAt) { EXPECT_LE(wokeAt, 3); }},
        {"carried into a wall", 100,
         [](Engine& e, Transform* carrier, Rigidbody*, int frame) {
             if (frame == 0) {
                 GameObject* wall = e.CreateObject("Wall");
                 wall->transform()->SetLocalPosition({1.3f, 1, 0});
                 wall->AddComponent<BoxCollider>()->size = {0.2f, 1, 2};
             }
             carrier->SetLocalPositionAxis(0, carrier->localPosition().x + 0.01f);
         },
         true,
         [](Rigidbody* crate, int wokeAt) {
             EXPECT_GE(wokeAt, 95) << "woken before it got there";
             EXPECT_LE(wokeAt, 101) << "its face met the wall at frame 99";
             EXPECT_LT(crate->transform()->position().x, 1.f);
         }},
        {"its bed goes", 20,
         [](Engine& e, Transform* carrier, Rigidbody*, int frame) {
             if (frame == 10) e.Destroy(e.Find("Bed"));
             carrier->SetLocalPositionAxis(0, carrier->localPosition().x + 0.01f);
         },
         true,
         [](Rigidbody* crate, int wokeAt) {
             EXPECT_LE(wokeAt, 12);
             EXPECT_NEAR(crate->transform()->position().y, 0.25f, 0.02f) << "it lies on the floor";
         }},
        {"struck by a ball", 60,
         [](Engine& e, Transform* carrier, Rigidbody* crate, int frame) {
             if (frame == 0) Ball(e, "Ball", crate->transform()->position() + Vec3(0, 1.5f, 0), 0.2f);
             carrier->SetLocalPositionAxis(0, carrier->localPosition().x + 0.005f);
         },
         true, [](Rigidbody*, int wokeAt) { EXPECT_LE(wokeAt, 40); }},
        {"moved by the game itself", 10,
         [](Engine&, Transform*, Rigidbody* crate, int) {
             crate->transform()->SetLocalPositionAxis(0, crate->transform()->localPosition().x + 0.01f);
         },
         true, [](Rigidbody*, int wokeAt) { EXPECT_LE(wokeAt, 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine e;
        Floor(e);  // top at 0
        GameObject* bed = e.CreateObject("Bed");
        bed->transform()->SetLocalPosition({0, 0.25f, 0});  // top at 0.5, from x -1.5 to 1.5
        bed->AddComponent<BoxCollider>()->size = {3, 0.5f, 2};
        Transform* carrier = e.CreateObject("Carrier")->transform();
        carrier->SetLocalPosition({-1, 0, 0});
        GameObject* go = e.CreateObject("Crate");
        go->transform()->SetParent(carrier, false);
        go->transform()->SetLocalPosition({0, 0.85f, 0});  // 10 cm above the bed
        go->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
        Rigidbody* crate = go->AddComponent<Rigidbody>();
        for (int i = 0; i < 240; ++i) {
            carrier->SetLocalPositionAxis(0, carrier->localPosition().x + 0.004f);
            e.Tick(kDt);
        }
        ASSERT_TRUE(crate->IsSleeping()) << "carried from the start, it came to rest and slept";
        ASSERT_NEAR(crate->transform()->position().x, -0.04f, 0.01f);
        ASSERT_NEAR(crate->transform()->position().y, 0.75f, 0.01f);
        int wokeAt = -1;
        for (int i = 0; i < c.frames; ++i) {
            c.step(e, carrier, crate, i);
            e.Tick(kDt);
            if (wokeAt < 0 && !crate->IsSleeping()) wokeAt = i;
        }
        EXPECT_EQ(wokeAt >= 0, c.wakes) << "woke at frame " << wokeAt;
        for (int i = 0; i < 180; ++i) e.Tick(kDt);
        c.check(crate, wokeAt);
    }
}

// A trigger box and a box on a body: plain overlaps and gaps, near misses and near touches that only
// GJK settles, and a pair that overlaps by centimetres which GJK alone calls apart.
TEST(PhysicsBody, TriggerBoxesFindTheBoxesTheyOverlap) {
    const float d = std::sqrt(0.5f);  // a unit box turned 45 degrees reaches this far along x
    const Quat none(1, 0, 0, 0), turned = glm::angleAxis(glm::radians(45.f), Vec3(0, 1, 0));
    struct Case {
        const char* what;
        Vec3 sizeA, posA;
        Quat rotA;
        Vec3 sizeB, posB;
        Quat rotB;
        bool touch;
    };
    const Case cases[] = {
        {"a sheet dips 5 mm into a wide thin slab",
         {60, 0.2f, 60},
         {0, -0.28f, 0},
         none,
         {0.3f, 0.02f, 0.2f},
         {2, -0.175f, 1},
         none,
         true},
        {"the sheet 5 mm above it",
         {60, 0.2f, 60},
         {0, -0.28f, 0},
         none,
         {0.3f, 0.02f, 0.2f},
         {2, -0.165f, 1},
         none,
         false},
        {"a turned box's edge 2 cm off a face",
         {1, 1, 1},
         Vec3(0.f),
         none,
         {1, 1, 1},
         {0.5f + d + 0.02f, 0, 0},
         turned,
         false},
        {"the edge 2 cm into the face",
         {1, 1, 1},
         Vec3(0.f),
         none,
         {1, 1, 1},
         {0.5f + d - 0.02f, 0, 0},
         turned,
         true},
        {"long boxes crossing deep at odd angles",
         {42.255104f, 0.440842242f, 0.991563976f},
         {0.951888561f, 0.0915597081f, 4.12270069f},
         {0.763983309f, 0.165300027f, 0.446736336f, -0.435237855f},
         {14.3126459f, 0.607841074f, 1.04449677f},
         {1.75609851f, -1.25091767f, 1.55350804f},
         {0.596632779f, 0.41320911f, 0.4311333f, 0.536107779f},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine e;
        PhysicsWorld::Of(e).fixedDeltaTime = kDt;
        std::vector<std::string> log;
        GameObject* a = e.CreateObject("A");
        a->transform()->SetLocalPosition(c.posA);
        a->transform()->SetLocalRotation(c.rotA);
        auto* trigger = a->AddComponent<BoxCollider>();
        trigger->size = c.sizeA;
        trigger->isTrigger = true;
        a->AddComponent<ContactLog>()->log = &log;
        GameObject* b = e.CreateObject("B");
        b->transform()->SetLocalPosition(c.posB);
        b->transform()->SetLocalRotation(c.rotB);
        b->AddComponent<BoxCollider>()->size = c.sizeB;
        b->AddComponent<Rigidbody>()->SetKinematic(true);
        e.Tick(kDt);
        EXPECT_EQ(log, c.touch ? std::vector<std::string>{"A:Enter:B"} : std::vector<std::string>{});
    }
}

// Two crates stacked on a bed under one moving parent ride asleep together; when the lower one
// is carried past the edge, both wake and fall.
TEST(PhysicsBody, AStackCarriedByOneParentRidesAsleepAndFallsTogetherPastTheEdge) {
    Engine e;
    Floor(e);  // top at 0
    GameObject* bed = e.CreateObject("Bed");
    bed->transform()->SetLocalPosition({0, 0.25f, 0});  // top at 0.5, from x -1.5 to 1.5
    bed->AddComponent<BoxCollider>()->size = {3, 0.5f, 2};
    Transform* carrier = e.CreateObject("Carrier")->transform();
    Rigidbody* crates[2];
    for (int i = 0; i < 2; ++i) {
        GameObject* go = e.CreateObject(i == 0 ? "Low" : "Top");
        go->transform()->SetParent(carrier, false);
        go->transform()->SetLocalPosition({0, 0.75f + 0.5f * static_cast<float>(i), 0});
        go->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
        crates[i] = go->AddComponent<Rigidbody>();
    }
    for (int i = 0; i < 240; ++i) e.Tick(kDt);
    ASSERT_TRUE(crates[0]->IsSleeping());
    ASSERT_TRUE(crates[1]->IsSleeping());
    for (int i = 0; i < 100; ++i) {  // to x 1.0: the lower crate's far side at 1.25, on the bed
        carrier->SetLocalPositionAxis(0, carrier->localPosition().x + 0.01f);
        e.Tick(kDt);
        ASSERT_TRUE(crates[0]->IsSleeping()) << "frame " << i;
        ASSERT_TRUE(crates[1]->IsSleeping()) << "frame " << i;
    }
    EXPECT_NEAR(crates[1]->transform()->position().x, 1.f, 0.01f);
    EXPECT_NEAR(crates[1]->transform()->position().y, 1.25f, 0.01f);
    for (int i = 0; i < 150; ++i) {
        carrier->SetLocalPositionAxis(0, carrier->localPosition().x + 0.01f);
        e.Tick(kDt);
    }
    for (int i = 0; i < 180; ++i) e.Tick(kDt);
    EXPECT_LT(crates[0]->transform()->position().y, 0.45f) << "the lower crate fell off the bed";
    EXPECT_LT(crates[1]->transform()->position().y, 0.95f) << "and the top one with it";
}
