#pragma once
// The game's world without the app, for board tests and board benchmarks: an engine on the
// build's assets with input, vibration, gestures, tweens, physics, the effect pool and the music
// kept across scenes (and the UI root when asked), and the records loaded into memory (no store).
#include <memory>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/TouchGesture.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/services/Vibration.h"
#include "engine/tween/TweenManager.h"
#include "game/core/EvtDispatcher.h"
#include "game/data/DataContral.h"

namespace cog::test {

// Builds the engine into `engine` (its input into `input`) and loads the records; false when
// they did not load within 120 frames (DataContral::LastError() says why). No scene is loaded.
inline bool BootWorldEngine(std::unique_ptr<eng::Engine>& engine, eng::Input*& input, bool withUIRoot) {
    constexpr float kFrame = 1.f / 60.f;
    DataContral::Reset();
    EvtDispatcher::RemoveAllListener();
    engine = std::make_unique<eng::Engine>(COGMILL_BUILD_ASSETS);
    input = engine->Emplace<eng::Input>(*engine);
    engine->Emplace<eng::Vibration>(*engine);
    eng::TouchGesture::Of(*engine);
    eng::TweenManager::Of(*engine);
    eng::PhysicsWorld::Of(*engine);
    if (eng::GameObject* vfx = engine->Instantiate("VFX")) vfx->DontDestroyOnLoad();
    if (eng::GameObject* music = engine->Instantiate("Music")) music->DontDestroyOnLoad();
    if (withUIRoot)
        if (eng::GameObject* ui = engine->Instantiate("UIRoot")) ui->DontDestroyOnLoad();
    DataContral::Setup(engine.get(), nullptr);
    bool loaded = false;
    DataContral::LoadData([&] { loaded = true; });
    for (int i = 0; i < 120 && !loaded; ++i) engine->Tick(kFrame);
    return loaded;
}

// The engine first (its objects still reach the records), then the records and the listeners.
inline void ShutWorldEngine(std::unique_ptr<eng::Engine>& engine) {
    engine.reset();
    DataContral::Reset();
    EvtDispatcher::RemoveAllListener();
}

}  // namespace cog::test
