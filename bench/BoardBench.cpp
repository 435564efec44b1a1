// The world board under load: one frame of a busy board (15 active gears, the machine running,
// a tap every 0.15 s) and one chain walk over it.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/BusyBlock.h"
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
#include "game/floor/GameContral.h"
#include "tests/support/WorldEngine.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

// S1 loaded on in-memory records, with a 5 x 3 block of level-1 gears hanging off the drive gear.
struct BusyBoard {
    std::unique_ptr<eng::Engine> engine;
    eng::Input* input = nullptr;
    bool ok = false;

    BusyBoard() {
        if (!cog::test::BootWorldEngine(engine, input, /*withUIRoot=*/false)) return;
        engine->LoadScene("S1");
        for (int i = 0; i < 90; ++i) engine->Tick(kFrame);
        ok = cog::bench::PlaceBusyBlock();
    }
    ~BusyBoard() { cog::test::ShutWorldEngine(engine); }
};

void BM_BoardBusyFrame(benchmark::State& state) {
    BusyBoard b;
    if (!b.ok) {
        state.SkipWithError("the board did not come up with 15 active gears");
        return;
    }
    const eng::Vec3 tapAt = eng::Camera::main->WorldToScreenPoint({2.5f, 0.f, 2.0f});
    int frame = 0;
    for (auto _ : state) {
        if (frame % 9 == 0) b.input->FeedPointerDown({tapAt.x, tapAt.y});  // a tap every 0.15 s
        if (frame % 9 == 1) b.input->FeedPointerUp();
        b.engine->Tick(kFrame);
        ++frame;
    }
    state.counters["finalPower"] = GameContral::Inst->FinalPower();
}
BENCHMARK(BM_BoardBusyFrame)->Unit(benchmark::kMicrosecond);

void BM_BoardChainWalk(benchmark::State& state) {
    BusyBoard b;
    if (!b.ok) {
        state.SkipWithError("the board did not come up with 15 active gears");
        return;
    }
    for (auto _ : state) {
        GameContral::Inst->RefreshAllGearState(true);
        benchmark::DoNotOptimize(GameContral::Inst->PowerValue);
    }
}
BENCHMARK(BM_BoardChainWalk)->Unit(benchmark::kMicrosecond);

}  // namespace
