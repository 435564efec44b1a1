/*
 * Checks the physics queries (sphere overlap, raycast and screen ray) by building small scenes and
 * comparing what comes back. Each test creates its own Engine, adds objects with colliders, then
 * asks the PhysicsWorld of that engine, so no state passes from one test to the next. Expected
 * results are worked out by hand from positions and sizes, and they cover the order of results as
 * well as their content. Nearly all queries run without ticking the engine, so they also require
 * that changes to transforms, layers and active state show up at once.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Camera.h"

using namespace eng;

namespace {

// Sets the layer and local position before adding the component, so the collider is created on an
// object already in place. With a parent, pos is relative to that parent, not to the world.
template <class C>
C* Make(Engine& e, const std::string& name, Vec3 pos, int layer = 0, Transform* parent = nullptr) {
    GameObject* go = e.CreateObject(name, parent);
    go->layer = layer;
    go->transform()->SetLocalPosition(pos);
    return go->AddComponent<C>();
}

// Keeps the order of the input, so comparing the names checks the order of the results too, and a
// failure prints readable names instead of pointers.
std::vector<std::string> Names(const std::vector<Collider*>& cs) {
    std::vector<std::string> out;
    for (Collider* c : cs) out.push_back(c->gameObject()->name);
    return out;
}

std::vector<std::string> Names(const std::vector<RaycastHit>& hs) {
    std::vector<std::string> out;
    for (auto& h : hs) out.push_back(h.collider->gameObject()->name);
    return out;
}

}  // namespace

TEST(PhysicsQuery, OverlapFiltersByMaskAndReturnsCreationOrder) {
    Engine e;
    // Made in this order, enabled in the reverse order, spread so the broadphase sees them differently.
    std::vector<GameObject*> objs;
    const char* names[] = {"g1", "s1", "g2", "g3", "s2"};
    // The two layers alternate in creation order, so a masked result has to skip entries and still
    // keep the rest in order.
    int layers[] = {6, 8, 6, 6, 8};
    // With radius 0.3, all five spheres reach into the unit query sphere at the origin; the
    // farthest, at 0.9, starts at 0.6.
    float xs[] = {0.9f, -0.4f, -0.8f, 0.1f, 0.5f};
    for (int i = 0; i < 5; ++i) {
        GameObject* go = e.CreateObject(names[i]);
        // Inactive before the collider is added, so the colliders first become active in the loop
        // below and not in creation order.
        go->SetActive(false);
        go->layer = layers[i];
        go->transform()->SetLocalPosition({xs[i], 0, 0});
        go->AddComponent<SphereCollider>()->radius = 0.3f;
        objs.push_back(go);
    }
    for (int i = 4; i >= 0; --i) objs[static_cast<size_t>(i)]->SetActive(true);
    auto& w = PhysicsWorld::Of(e);

    EXPECT_EQ(Names(w.OverlapSphere({0, 0, 0}, 1.f, LayerMask(6))),
              (std::vector<std::string>{"g1", "g2", "g3"}));
    EXPECT_EQ(Names(w.OverlapSphere({0, 0, 0}, 1.f, LayerMask(8))), (std::vector<std::string>{"s1", "s2"}));
    EXPECT_EQ(Names(w.OverlapSphere({0, 0, 0}, 1.f, LayerMask(6) | LayerMask(8))),
              (std::vector<std::string>{"g1", "s1", "g2", "g3", "s2"}));
    EXPECT_TRUE(w.OverlapSphere({0, 0, 0}, 1.f, LayerMask(7)).empty());
    // Only what the sphere reaches.
    EXPECT_EQ(Names(w.OverlapSphere({1.2f, 0, 0}, 0.2f, kAllLayers)), (std::vector<std::string>{"g1"}));

    // Disabled, inactive, marked for destruction and triggers (when asked) are left out at once.
    objs[0]->GetComponent<SphereCollider>()->SetEnabled(false);
    objs[2]->SetActive(false);
    e.Destroy(objs[3]);
    // No Tick has run since the three changes above, so this fails if any of them takes effect
    // only on a later update.
    EXPECT_TRUE(w.OverlapSphere({0, 0, 0}, 1.f, LayerMask(6)).empty());
    objs[1]->GetComponent<SphereCollider>()->isTrigger = true;
    EXPECT_EQ(Names(w.OverlapSphere({0, 0, 0}, 1.f, LayerMask(8), QueryTriggers::Ignore)),
              (std::vector<std::string>{"s2"}));
    // Without the Ignore argument the trigger s1 is found again, which fixes the default: queries
    // include triggers.
    EXPECT_EQ(Names(w.OverlapSphere({0, 0, 0}, 1.f, LayerMask(8))), (std::vector<std::string>{"s1", "s2"}));
    // g1 was created first but is enabled last here.
    objs[0]->GetComponent<SphereCollider>()->SetEnabled(true);
    EXPECT_EQ(Names(w.OverlapSphere({0, 0, 0}, 1.f, LayerMask(6))), (std::vector<std::string>{"g1"}));
}

TEST(PhysicsQuery, OverlapIsExactAtTheSurfaceOfEachShape) {
    Engine e;
    // The shapes stand 20 apart on separate layers, so each case below tests one shape alone.
    auto* cyl = Make<CylinderCollider>(e, "cyl", {0, 0, 0}, 1);  // a flat disc, like a gear
    cyl->radius = 1.5f;
    cyl->height = 0.1f;
    auto* box = Make<BoxCollider>(e, "box", {20, 0, 0}, 2);
    box->size = {2, 0.2f, 4};
    auto* sph = Make<SphereCollider>(e, "sph", {40, 0, 0}, 3);
    sph->radius = 1.f;
    auto* cap = Make<CapsuleCollider>(e, "cap", {60, 0, 0}, 4);
    cap->radius = 0.5f;
    cap->height = 3.f;
    cap->direction = 2;
    auto& w = PhysicsWorld::Of(e);
    // Most cases come in pairs with a radius just over and just under the gap to the surface. For
    // example, the box ends at x = 21, so from 21.5 the gap is 0.5: radius 0.52 hits and 0.48
    // misses. A test against loose bounds or with a wide margin would fail the second.
    struct Case {
        int layer;
        Vec3 at;
        float r;
        bool hit;
    } cases[] = {
        {1, {2.45f, 0, 0}, 1.f, true},    {1, {2.55f, 0, 0}, 1.f, false},  // disc edge at 1.5
        {1, {0, 0, 2.45f}, 1.f, true},    {1, {0, 0.6f, 0}, 0.5f, false},  // disc is 0.1 thick
        {2, {21.5f, 0, 0}, 0.52f, true},  {2, {21.5f, 0, 0}, 0.48f, false}, {2, {20, 0, 2.5f}, 0.52f, true},
        {2, {20, 0.6f, 0}, 0.48f, false}, {3, {41.9f, 0, 0}, 0.92f, true},  {3, {41.9f, 0, 0}, 0.88f, false},
        {4, {60, 0, 2.0f}, 0.52f, true},  {4, {60, 0, 2.0f}, 0.48f, false},  // capsule tip at z = 1.5
        {4, {60.9f, 0, 0}, 0.42f, true},  {4, {60.9f, 0, 0}, 0.38f, false},
    };
    for (const Case& c : cases) {
        bool got = !w.OverlapSphere(c.at, c.r, LayerMask(c.layer)).empty();
        // All cases share this one assertion, so the message has to say which one failed.
        EXPECT_EQ(got, c.hit) << "layer " << c.layer << " at " << c.at.x << "," << c.at.y << "," << c.at.z
                              << " r " << c.r;
    }
}

TEST(PhysicsQuery, RaycastOrdersByDistanceThenCreation) {
    Engine e;
    // Created first but farthest away, so sorting by creation alone would put it in the wrong
    // place.
    auto* far = Make<BoxCollider>(e, "far", {0, 0, 10}, 4);
    auto* near = Make<BoxCollider>(e, "near", {0, 0, 5}, 6);
    auto* twinA = Make<BoxCollider>(e, "twinA", {0, 0, 7}, 6);
    auto* twinB = Make<BoxCollider>(e, "twinB", {0, 0, 7}, 6);
    auto* off = Make<SphereCollider>(e, "off", {3, 0, 6}, 6);
    // Half the depth is 0.1, so the near faces lie 0.1 before the centres: 4.9 for near, 6.9 for
    // the twins and 9.9 for far.
    for (BoxCollider* b : {far, near, twinA, twinB}) b->size = {2, 2, 0.2f};
    (void)off;
    auto& w = PhysicsWorld::Of(e);

    auto all = w.RaycastAll({0, 0, 0}, {0, 0, 1}, 100);
    EXPECT_EQ(Names(all), (std::vector<std::string>{"near", "twinA", "twinB", "far"}));
    // Stops the test here on a wrong count, since the lines below index up to all[3].
    ASSERT_EQ(all.size(), 4u);
    EXPECT_NEAR(all[0].distance, 4.9f, 1e-3f);
    EXPECT_NEAR(all[0].point.z, 4.9f, 1e-3f);
    EXPECT_NEAR(all[0].normal.z, -1.f, 1e-3f);
    EXPECT_NEAR(all[3].distance, 9.9f, 1e-3f);

    // The mask leaves only far, so the three boxes in front of it must not block the ray.
    auto first = w.Raycast({0, 0, 0}, {0, 0, 2}, 100, LayerMask(4));  // direction need not be unit
    ASSERT_TRUE(first);
    EXPECT_EQ(first->collider, far);
    EXPECT_EQ(first->transform(), far->transform());
    EXPECT_FALSE(w.Raycast({0, 0, 0}, {0, 0, 1}, 4.8f));  // short of everything
    // Starts behind near, so the twins are the closest and tie at 0.9; the one created first must
    // win.
    auto twin = w.Raycast({0, 0, 6}, {0, 0, 1}, 100, LayerMask(6));
    ASSERT_TRUE(twin);
    EXPECT_EQ(twin->collider, twinA);
    EXPECT_FALSE(w.Raycast({0, 0, 0}, {0, 0, 0}, 100));  // no direction, no hit
    EXPECT_TRUE(w.RaycastAll({0, 5, 0}, {0, 0, 1}, 100).empty());
}

TEST(PhysicsQuery, BodiesAndCollidersAreFoundWhereTheirTransformsAreNow) {
    Engine e;
    GameObject* root = e.CreateObject("Gear");
    auto* rb = root->AddComponent<Rigidbody>();
    rb->SetKinematic(true);
    // The collider sits on a child while the Rigidbody is on the root, so the body has to be found
    // through the parent.
    auto* trig = Make<SphereCollider>(e, "Trigger", {0, 0, 0}, 6, root->transform());
    trig->isTrigger = true;
    trig->radius = 0.5f;
    auto& w = PhysicsWorld::Of(e);
    ASSERT_EQ(w.OverlapSphere({0, 0, 0}, 0.1f, LayerMask(6)).size(), 1u);
    EXPECT_EQ(trig->attachedRigidbody(), rb);

    root->transform()->SetLocalPosition({5, 0, 0});  // no step in between
    EXPECT_TRUE(w.OverlapSphere({0, 0, 0}, 0.1f, LayerMask(6)).empty());
    EXPECT_EQ(w.OverlapSphere({5, 0, 0}, 0.1f, LayerMask(6)).size(), 1u);
    // From y = 10 down to the top of the sphere at y = 0.5 gives 9.5.
    auto hit = w.Raycast({5, 10, 0}, {0, -1, 0}, 100, LayerMask(6));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 9.5f, 1e-3f);
    EXPECT_EQ(hit->rigidbody(), rb);

    root->transform()->SetLocalScale(Vec3(2.f));  // radius 1 now
    // A query radius of 0 acts as a point test: the sphere now spans x from 4 to 6, so 5.9 is
    // inside and 6.1 outside.
    EXPECT_EQ(w.OverlapSphere({5.9f, 0, 0}, 0.f, LayerMask(6)).size(), 1u);
    EXPECT_TRUE(w.OverlapSphere({6.1f, 0, 0}, 0.f, LayerMask(6)).empty());
    root->layer = 7;  // the collider's own object decides its layer
    EXPECT_EQ(w.OverlapSphere({5, 0, 0}, 0.1f, LayerMask(6)).size(), 1u);
    trig->gameObject()->layer = 7;
    EXPECT_TRUE(w.OverlapSphere({5, 0, 0}, 0.1f, LayerMask(6)).empty());

    GameObject* board = e.CreateObject("Board");
    board->transform()->SetLocalPosition({0, 0, -10});
    // Passing false keeps the local position of zero, so the collider lands on the board at z =
    // -10 instead of staying where it was in the world.
    trig->transform()->SetParent(board->transform(), false);  // leaves the body, follows the board
    EXPECT_EQ(trig->attachedRigidbody(), nullptr);
    EXPECT_EQ(w.OverlapSphere({0, 0, -10}, 0.1f, LayerMask(7)).size(), 1u);
    // Repeats the query after a tick, which must not put the collider back at its former body.
    e.Tick(1.f / 60);
    EXPECT_EQ(w.OverlapSphere({0, 0, -10}, 0.1f, LayerMask(7)).size(), 1u);
}

TEST(PhysicsQuery, ScreenRayFromALookingDownCameraFindsTheBoard) {
    Engine e;
    GameObject* camGo = e.CreateObject("Main Camera");
    camGo->transform()->SetLocalPosition({0, 10, 0});
    // Turned 90 degrees about x, the camera looks straight down, so the ray through the screen
    // centre falls along the y axis to the origin.
    camGo->transform()->SetLocalRotation(EulerDeg({90, 0, 0}));
    auto* cam = camGo->AddComponent<Camera>();
    // The centre is half the thickness below zero, which puts the top face exactly at y = 0, the
    // height expected of the hit.
    auto* plane = Make<BoxCollider>(e, "Plane", {0, -0.05f, 0}, 4);
    plane->size = {20, 0.1f, 20};
    auto& w = PhysicsWorld::Of(e);
    auto hit = w.ScreenRaycast(*cam, cam->screenSize * 0.5f, 100, LayerMask(4));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.x, 0.f, 1e-3f);
    EXPECT_NEAR(hit->point.y, 0.f, 1e-3f);
    EXPECT_NEAR(hit->point.z, 0.f, 1e-3f);
    // The screen point of the hit leads back to it.
    Vec3 s = cam->WorldToScreenPoint(hit->point);
    // Half of a 1080 by 1920 screen, so the test relies on that being the camera's default
    // screenSize.
    EXPECT_NEAR(s.x, 540.f, 0.5f);
    EXPECT_NEAR(s.y, 960.f, 0.5f);
    EXPECT_FALSE(w.ScreenRaycast(*cam, {540, 960}, 100, LayerMask(5)));
}

// A drag plane is one wide, very thin trigger box: every ray from the camera must find it, also
// where a smaller collider lies in front of it on another layer.
TEST(PhysicsQuery, RaysNeverMissAWideThinBox) {
    Engine e;
    GameObject* camGo = e.CreateObject("Main Camera");
    camGo->transform()->SetLocalPosition({0, 18, 0});
    camGo->transform()->SetLocalRotation(EulerDeg({90, 0, 0}));
    auto* cam = camGo->AddComponent<Camera>();
    auto* plane = Make<BoxCollider>(e, "CamPlane", {0, -0.18f, 0}, 7);
    // The top face is at y = -0.175, while the gear's reaches -0.08, so rays over the gear meet it
    // first and must still go on to the plane.
    plane->size = {60, 0.01f, 60};
    plane->isTrigger = true;
    auto* gear = Make<CylinderCollider>(e, "Gear", {-3.45f, -0.18f, -3.75f}, 6);
    gear->radius = 0.42f;
    gear->height = 0.2f;
    gear->isTrigger = true;
    auto& w = PhysicsWorld::Of(e);
    int misses = 0;
    // Both screen edges are included, giving 55 by 97 = 5335 rays; misses are counted so that a
    // failure reports one total.
    for (int x = 0; x <= 1080; x += 20)
        for (int y = 0; y <= 1920; y += 20)
            if (!w.ScreenRaycast(*cam, {static_cast<float>(x), static_cast<float>(y)}, 100, LayerMask(7)))
                ++misses;
    EXPECT_EQ(misses, 0);
}
