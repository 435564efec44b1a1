/*
 * Builds small scenes through an Engine and checks the data prepared for rendering. The first test
 * fills a DrawList from a hierarchy and looks at which objects got in, in what order and with what
 * world transform. The second drives a ParticleBurst by switching its object on and off and
 * ticking the engine, so activation starts a burst and scaled game time ages it.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/DrawList.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Camera.h"

using namespace eng;

TEST(DrawList, CollectsVisibleThingsWithWorldMatrices) {
    Engine e;
    GameObject* board = e.CreateObject("Board");
    board->transform()->SetLocalPosition({1, 0, 0});
    board->transform()->SetLocalScale(Vec3(2.f));
    GameObject* tile = e.CreateObject("Tile", board->transform());
    tile->transform()->SetLocalPosition({0, 0, 3});
    tile->layer = 5;
    tile->AddComponent<MeshRenderer>();
    GameObject* hidden = e.CreateObject("Hidden", board->transform());
    hidden->AddComponent<MeshRenderer>();
    hidden->SetActive(false);
    GameObject* invisible = e.CreateObject("Invisible");
    invisible->AddComponent<MeshRenderer>()->visible = false;
    GameObject* disabled = e.CreateObject("Disabled");
    disabled->AddComponent<MeshRenderer>()->SetEnabled(false);
    GameObject* label = e.CreateObject("LV", tile->transform());
    label->AddComponent<TextMesh>()->text = "LV.1";
    e.CreateObject("Empty")->AddComponent<TextMesh>();  // no text: nothing to draw

    GameObject* camB = e.CreateObject("Second");
    // Created before the other camera but with the higher depth, so the expected order below can
    // only come from sorting by depth, not from creation order.
    camB->AddComponent<Camera>()->depth = 5;
    GameObject* camA = e.CreateObject("Main Camera");
    camA->AddComponent<Camera>()->depth = -1;
    GameObject* sun = e.CreateObject("Sun");
    sun->transform()->SetLocalEulerAngles({90, 0, 0});  // pointing straight down
    sun->AddComponent<Light>()->intensity = 0.5f;

    DrawList dl;
    dl.Collect(e);
    // Four MeshRenderers exist, but an inactive object, a cleared visible flag and a disabled
    // component each keep one out, leaving the tile.
    ASSERT_EQ(dl.meshes.size(), 1u);
    EXPECT_EQ(dl.meshes[0].layer, 5);
    // The tile's local z of 3 is doubled by the board's scale and then shifted by the board's x of
    // 1, giving (1, 0, 6).
    Vec3 p = Vec3(dl.meshes[0].world * Vec4(0, 0, 0, 1));
    EXPECT_NEAR(p.x, 1, 1e-5f);
    EXPECT_NEAR(p.z, 6, 1e-5f);
    ASSERT_EQ(dl.texts.size(), 1u);
    EXPECT_EQ(dl.texts[0].text->text, "LV.1");
    ASSERT_EQ(dl.cameras.size(), 2u);
    EXPECT_EQ(dl.cameras[0]->gameObject()->name, "Main Camera");
    EXPECT_NEAR(dl.light.direction.y, -1, 1e-5f);
    EXPECT_FLOAT_EQ(dl.light.intensity, 0.5f);
    EXPECT_TRUE(dl.particles.empty());
}

TEST(ParticleBurst, PlaysOnEnableFollowsGameTimeAndEnds) {
    Engine e;
    GameObject* fx = e.CreateObject("Fx");
    fx->transform()->SetLocalPosition({5, 5, 5});  // where the pool keeps it
    fx->SetActive(false);
    auto* pb = fx->AddComponent<ParticleBurst>();
    pb->count = 12;
    pb->lifetime = 0.5f;
    pb->spread = 30;
    pb->gravity = {0, 0, 0};
    EXPECT_FALSE(pb->playing());
    fx->SetActive(true);  // taken from a pool: the burst starts where the caller then puts it
    EXPECT_TRUE(pb->playing());
    EXPECT_TRUE(pb->particles().empty());
    fx->transform()->SetLocalPosition({0, 1, 0});
    e.Tick(1.f / 60);
    ASSERT_EQ(pb->particles().size(), 12u);
    for (auto& p : pb->particles()) {
        EXPECT_EQ(p.position, Vec3(0, 1, 0));
        // inside the 30 degree cone around up
        EXPECT_GT(glm::normalize(p.velocity).y, std::cos(glm::radians(30.f)) - 1e-4f);
    }
    // A copy, not a reference: later ticks and the second burst change the component's own
    // particles, and the checks below still need these values.
    auto first = pb->particles();
    e.SetTimeScale(0);
    // Sixty ticks would be a full second, twice the lifetime, if the burst ignored the time scale.
    for (int i = 0; i < 60; ++i) e.Tick(1.f / 60);
    EXPECT_EQ(pb->particles()[0].position, first[0].position);  // stands still while time is stopped
    e.SetTimeScale(1);
    e.Tick(0.1f);
    EXPECT_GT(pb->particles()[0].position.y, 1.f);
    Color c;
    float size;
    pb->Sample(pb->particles()[0], c, size);
    EXPECT_LT(c.a, 1.f);
    EXPECT_LT(size, pb->size);
    // About 0.67 s on top of the 0.1 s above, well past the 0.5 s lifetime.
    for (int i = 0; i < 40; ++i) e.Tick(1.f / 60);
    EXPECT_FALSE(pb->playing());

    // back to the pool and out again: a new burst, different from the first but reproducible
    fx->SetActive(false);
    fx->SetActive(true);
    e.Tick(1.f / 60);
    ASSERT_EQ(pb->particles().size(), 12u);
    EXPECT_NE(pb->particles()[0].velocity, first[0].velocity);
    Engine e2;
    GameObject* twin = e2.CreateObject("Fx");
    twin->transform()->SetLocalPosition({0, 1, 0});
    twin->SetActive(false);
    auto* pb2 = twin->AddComponent<ParticleBurst>();
    pb2->count = 12;
    pb2->spread = 30;
    twin->SetActive(true);
    e2.Tick(1.f / 60);
    // Exact equality across two engines: a seed taken from a clock, or from random state shared
    // between engines, would break it.
    EXPECT_EQ(pb2->particles()[0].velocity, first[0].velocity);
    // Only one tick into its 0.5 s, so it is the deactivation that ends this burst, not its age.
    fx->SetActive(false);
    EXPECT_FALSE(pb->playing());
}
