#pragma once
// A loaded world for board tests: an engine on the built assets with input, gestures, physics,
// tweens, the effect pools and the UI root, the records in memory (no store), and the scene "S1"
// (or "S" + worldId) started (the main panel opens with it).
// `Prepare` runs on the fresh records before the scene loads (a saved board, open lock areas...).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/TouchGesture.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Camera.h"
#include "engine/services/Vibration.h"
#include "engine/tween/TweenManager.h"
#include "game/core/Const.h"
#include "game/core/EvtDispatcher.h"
#include "game/data/DataContral.h"
#include "game/floor/BaseGear.h"
#include "game/floor/BirthPlace.h"
#include "game/floor/CameraControl.h"
#include "game/floor/GameContral.h"
#include "game/floor/MultipleGear.h"
#include "game/ui/MainPanel.h"
#include "tests/support/WorldEngine.h"

class FloorWorld : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.f / 60.f;
    static constexpr int kSettleFrames = 6;

    void SetUp() override {}
    void TearDown() override { cog::test::ShutWorldEngine(engine); }

    // Boots the engine and the records, lets `prepare` change the world record, loads "S1" and
    // plays until the controller reports ready (or only its first frame).
    void Boot(const std::function<void(WorldInfo&)>& prepare = {}, bool untilReady = true) {
        // The guided tutorials only where a test asks for them: they would stand over the board.
        MainPanel::tutorialsInstalled = tutorials;
        ASSERT_TRUE(cog::test::BootWorldEngine(engine, input, /*withUIRoot=*/true))
            << DataContral::LastError();
        DataContral::playerData->CurrentWorldId = worldId;
        DataContral::CurrentWorldInfo()->IsUnlock = true;
        if (prepare) prepare(*DataContral::CurrentWorldInfo());
        engine->LoadScene("S" + std::to_string(worldId));
        engine->Tick(kFrame);
        ASSERT_NE(GameContral::Inst, nullptr) << "S" << worldId << " has no factory controller";
        if (!untilReady) {
            engine->Tick(kFrame);  // the first frame of the scene: Start restores the board
            return;
        }
        for (int i = 0; i < 120 && !GameContral::Inst->IsReady; ++i) engine->Tick(kFrame);
        ASSERT_TRUE(GameContral::Inst->IsReady);
    }

    void Play(float seconds) {
        int n = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < n; ++i) engine->Tick(kFrame);
    }

    bool tutorials = false;  // set before Boot to play the first-start tutorial
    GameContral& gc() { return *GameContral::Inst; }
    WorldInfo& world() { return *DataContral::CurrentWorldInfo(); }
    eng::Vec2 Screen(eng::Vec3 p) {
        eng::Vec3 s = eng::Camera::main->WorldToScreenPoint(p);
        return {s.x, s.y};
    }
    eng::Vec2 Screen(const eng::Component* c) { return Screen(c->transform()->position()); }

    // A finger: down at `from`, moved to `to` in `seconds`, held still a moment (the held gear
    // catches up with the finger), lifted (unless `lift` is false).
    void Drag(eng::Vec2 from, eng::Vec2 to, float seconds = 0.3f, bool lift = true) {
        input->FeedPointerDown(from);
        engine->Tick(kFrame);
        int steps = std::max(1, static_cast<int>(seconds / kFrame));
        for (int i = 1; i <= steps; ++i) {
            input->FeedPointerMove(from + (to - from) * (static_cast<float>(i) / steps));
            engine->Tick(kFrame);
        }
        for (int i = 0; i < kSettleFrames; ++i) engine->Tick(kFrame);
        if (!lift) return;
        input->FeedPointerUp(to);
        engine->Tick(kFrame);
    }
    void Tap(eng::Vec2 p) {
        input->FeedPointerDown(p);
        input->FeedPointerUp(p);
        engine->Tick(kFrame);
        engine->Tick(kFrame);
    }

    // A free gear of level lv standing at (x, z) on the board; the chain is walked at once.
    BaseGear* Place(int lv, float x, float z) {
        eng::Transform* t = gc().CreatGrea(lv, {x, Const::GearH, z});
        gc().RefreshAllGearState(true);
        return t ? t->gameObject()->GetComponent<BaseGear>() : nullptr;
    }
    // Picks the gear up by its centre and drops it with its centre at (x, z).
    void DragGear(BaseGear* g, float x, float z, bool lift = true) {
        Drag(Screen(g), Screen(eng::Vec3(x, Const::GearH, z)), 0.3f, lift);
    }
    static eng::Vec3 Flat(eng::Vec3 p) { return {p.x, 0.f, p.z}; }
    static float DistXZ(const eng::Component* a, const eng::Component* b) {
        return glm::distance(Flat(a->transform()->position()), Flat(b->transform()->position()));
    }

    // The gear placed on slot i by the controller.
    BaseGear* OnSlot(int i) { return gc().birthPlaces.at(i)->currentGear.Get(); }
    BaseGear* Newest() { return gc().Gears.empty() ? nullptr : gc().Gears.back(); }

    std::unique_ptr<eng::Engine> engine;
    eng::Input* input = nullptr;
    int worldId = 1;  // the world Boot loads: its record is the current one, its scene "S" + id
};
