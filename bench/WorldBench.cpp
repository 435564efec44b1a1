// The two worlds side by side: one frame of a busy board in S1 (cutting) and in S2 (smashing),
// the same 15 active gears on each, a tap every 0.15 s; and a world switch from S1 to S2 in a
// booted game, from the press on the map card to the first frame of the new world.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "app/Application.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/TouchGesture.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Camera.h"
#include "engine/services/Vibration.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "game/core/Const.h"
#include "game/core/EvtDispatcher.h"
#include "game/data/DataContral.h"
#include "game/floor/BaseGear.h"
#include "game/floor/GameContral.h"
#include "game/progression/MapPanel.h"
#include "game/progression/WorldItemCom.h"
#include "game/ui/UIRoot.h"
#include "tests/support/WorldEngine.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

// World `id`'s scene on in-memory records, with a 5 x 3 block of level-1 gears hanging off the
// drive gear (both worlds have it at the same place).
struct BusyWorld {
    std::unique_ptr<eng::Engine> engine;
    eng::Input* input = nullptr;
    bool ok = false;

    explicit BusyWorld(int id) {
        if (!cog::test::BootWorldEngine(engine, input, /*withUIRoot=*/false)) return;
        DataContral::playerData->CurrentWorldId = id;
        DataContral::CurrentWorldInfo()->IsUnlock = true;
        engine->LoadScene("S" + std::to_string(id));
        for (int i = 0; i < 90; ++i) engine->Tick(kFrame);
        GameContral* gc = GameContral::Inst;
        if (!gc || !gc->IsReady) return;
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 5; ++col)
                gc->CreatGrea(1, {-0.79f * col, Const::GearH, 3.3f - 0.79f * row});
        gc->RefreshAllGearState(true);
        int active = 0;
        for (BaseGear* g : gc->Gears) active += g->IsActive() ? 1 : 0;
        ok = active == 15 && gc->BasePower > 0;
        for (int i = 0; i < 300; ++i) engine->Tick(kFrame);  // the machine in full swing
    }
    ~BusyWorld() { cog::test::ShutWorldEngine(engine); }
};

void BM_WorldBusyFrame(benchmark::State& state) {
    BusyWorld b(static_cast<int>(state.range(0)));
    if (!b.ok) {
        state.SkipWithError("the board did not come up with 15 active gears");
        return;
    }
    const eng::Vec3 tapAt = eng::Camera::main->WorldToScreenPoint({2.5f, 0.f, 2.0f});
    const int processed0 = [] {
        const auto& n = DataContral::CurrentWorldInfo()->CuttingItemNum;
        return n ? (*n)[0] : 0;
    }();
    int frame = 0;
    for (auto _ : state) {
        if (frame % 9 == 0) b.input->FeedPointerDown({tapAt.x, tapAt.y});  // a tap every 0.15 s
        if (frame % 9 == 1) b.input->FeedPointerUp();
        b.engine->Tick(kFrame);
        ++frame;
    }
    const auto& n = DataContral::CurrentWorldInfo()->CuttingItemNum;
    state.counters["processed"] = (n ? (*n)[0] : 0) - processed0;
    state.counters["finalPower"] = GameContral::Inst->FinalPower();
}
BENCHMARK(BM_WorldBusyFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// Plays frames until the world scene `scene` is loaded and its factory reports ready.
bool PlayUntilReady(cog::app::Application& app, const std::string& scene) {
    for (int i = 0; i < 600; ++i) {
        if (app.engine().sceneName() == scene && GameContral::Inst && GameContral::Inst->IsReady) return true;
        app.Frame();
    }
    return false;
}

// The card of world `id` on a freshly opened map.
WorldItemCom* Card(int id) {
    MapPanel* map = UIRoot::Inst ? UIRoot::Inst->Add<MapPanel>() : nullptr;
    if (!map || map->WorldItemComs.size() < static_cast<size_t>(id)) return nullptr;
    return map->WorldItemComs[static_cast<size_t>(id - 1)];
}

void BM_WorldSwitchS1ToS2(benchmark::State& state) {
    char tmpl[] = "/tmp/cogmill-bench-XXXXXX";
    std::string dir = mkdtemp(tmpl);
    cog::app::Options opts;
    opts.headless = true;
    opts.assetsDir = COGMILL_BUILD_ASSETS;
    opts.dataDir = dir;
    opts.tutorials = false;  // a player past the first-start guide
    {
        cog::app::Application app(opts);
        std::string err;
        if (!app.Boot(err) || !PlayUntilReady(app, "S1")) {
            state.SkipWithError(err.empty() ? "S1 never became ready" : err.c_str());
            return;
        }
        DataContral::playerData->WorldInfos[1].IsUnlock = true;
        int frames = 0;
        for (auto _ : state) {
            WorldItemCom* two = Card(2);
            if (!two || !two->Btn) {
                state.SkipWithError("no card for world 2");
                break;
            }
            auto t0 = std::chrono::steady_clock::now();
            two->Btn->onClick.Invoke();  // the press
            frames = 0;
            while (app.engine().sceneName() != "S2" && frames < 10) {
                app.Frame();
                ++frames;
            }
            app.Frame();  // the first frame of S2
            auto t1 = std::chrono::steady_clock::now();
            state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
            // Back to world 1, untimed.
            WorldItemCom* one = PlayUntilReady(app, "S2") ? Card(1) : nullptr;
            if (!one || !one->Btn) {
                state.SkipWithError("world 2 never became ready");
                break;
            }
            one->Btn->onClick.Invoke();
            if (!PlayUntilReady(app, "S1")) {
                state.SkipWithError("world 1 never became ready again");
                break;
            }
        }
        state.counters["frames"] = frames + 1;
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_WorldSwitchS1ToS2)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
