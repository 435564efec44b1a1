// The two worlds side by side: one frame of a busy board in S1 (cutting) and in S2 (smashing),
// the same 15 active gears on each, a tap every 0.15 s; and a world switch from S1 to S2 in a
// booted game, from a finger on the map card (through input and the UI hit test) to the first
// frame of the new world.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/Application.h"
#include "bench/BusyBlock.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/TouchGesture.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Camera.h"
#include "engine/services/Vibration.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIGeometry.h"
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
// drive gear (both worlds have it at the same place), played with a tap every 0.15 s.
struct BusyWorld {
    std::unique_ptr<eng::Engine> engine;
    eng::Input* input = nullptr;
    eng::Vec3 tapAt{0.f};
    int frame = 0;
    bool ok = false;

    // `steady`: played on until the money heap is full (see below); else timed from 5 s after
    // the gears are linked.
    BusyWorld(int id, bool steady) {
        if (!cog::test::BootWorldEngine(engine, input, /*withUIRoot=*/false)) return;
        DataContral::playerData->CurrentWorldId = id;
        DataContral::CurrentWorldInfo()->IsUnlock = true;
        engine->LoadScene("S" + std::to_string(id));
        for (int i = 0; i < 90; ++i) engine->Tick(kFrame);
        if (!cog::bench::PlaceBusyBlock()) return;
        GameContral* gc = GameContral::Inst;
        tapAt = eng::Camera::main->WorldToScreenPoint({2.5f, 0.f, 2.0f});
        // The board's steady state: every processed item drops a money pile until the cap, and
        // the piles are most of a frame's physics. Both worlds are measured with the cap reached
        // and the last piles settled, so neither is timed while its heap is still growing.
        const auto cap = static_cast<size_t>(Const::MaxMoneyPileNum);
        for (int i = 0; steady && i < 20000 && gc->MoneyPiles.size() < cap; ++i) Frame();
        for (int i = 0; i < 300; ++i) Frame();
        ok = !steady || gc->MoneyPiles.size() == cap;
    }
    ~BusyWorld() { cog::test::ShutWorldEngine(engine); }

    void Frame() {
        if (frame % 9 == 0) input->FeedPointerDown({tapAt.x, tapAt.y});  // a tap every 0.15 s
        if (frame % 9 == 1) input->FeedPointerUp();
        engine->Tick(kFrame);
        ++frame;
    }
    static int Processed() {
        const auto& n = DataContral::CurrentWorldInfo()->CuttingItemNum;
        return n ? (*n)[0] : 0;
    }
};

void BM_WorldBusyFrame(benchmark::State& state) {
    BusyWorld b(static_cast<int>(state.range(0)), state.range(1) != 0);
    if (!b.ok) {
        state.SkipWithError("the board did not come up with 15 active gears (and a full heap when asked)");
        return;
    }
    const int processed0 = BusyWorld::Processed();
    for (auto _ : state) b.Frame();
    state.counters["processed"] = BusyWorld::Processed() - processed0;
    state.counters["piles"] = static_cast<double>(GameContral::Inst->MoneyPiles.size());
    state.counters["finalPower"] = GameContral::Inst->FinalPower();
}
// Equal work in both worlds: the same frame count (a minute of play) from the same point of play,
// the heap still growing (second argument 0) or full (1). Compare /1/x with /2/x.
BENCHMARK(BM_WorldBusyFrame)
    ->ArgsProduct({{1, 2}, {0, 1}})
    ->ArgNames({"world", "fullHeap"})
    ->Iterations(3600)
    ->Unit(benchmark::kMicrosecond);

// Plays frames until the world scene `scene` is loaded and its factory reports ready.
bool PlayUntilReady(cog::app::Application& app, const std::string& scene) {
    for (int i = 0; i < 600; ++i) {
        if (app.engine().sceneName() == scene && GameContral::Inst && GameContral::Inst->IsReady) return true;
        app.Frame();
    }
    return false;
}

// The centre of world `id`'s card on the map, opened and settled (untimed); none without it.
std::optional<eng::Vec2> CardCentre(cog::app::Application& app, int id) {
    MapPanel* map = UIRoot::Inst ? UIRoot::Inst->Add<MapPanel>() : nullptr;
    if (!map || map->WorldItemComs.size() < static_cast<size_t>(id)) return std::nullopt;
    for (int i = 0; i < 30; ++i) app.Frame();  // the panel's opening played out
    WorldItemCom* card = map->WorldItemComs[static_cast<size_t>(id - 1)];
    auto rect = eng::UIGeometry::ScreenRectOf(card->gameObject()->GetComponent<eng::RectTransform>());
    if (!rect) return std::nullopt;
    return rect->center;
}

// A finger on world `to`'s card, as a player presses it: from the touch going down to the first
// frame of the new world's scene. Returns the frames played, 0 when the scene never changed.
int PressAndSwitch(cog::app::Application& app, eng::Vec2 at, const std::string& to,
                   std::chrono::steady_clock::duration* took) {
    eng::Input* in = app.engine().Get<eng::Input>();
    auto t0 = std::chrono::steady_clock::now();
    in->FeedPointerDown(at);
    in->FeedPointerUp(at);
    int frames = 0;
    while (app.engine().sceneName() != to && frames < 10) {
        app.Frame();
        ++frames;
    }
    if (app.engine().sceneName() != to) return 0;
    app.Frame();  // the first frame of the new world
    if (took) *took = std::chrono::steady_clock::now() - t0;
    return frames + 1;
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
            auto two = CardCentre(app, 2);
            std::chrono::steady_clock::duration took{};
            frames = two ? PressAndSwitch(app, *two, "S2", &took) : 0;
            if (frames == 0) {
                state.SkipWithError("a press on world 2's card did not switch to S2");
                break;
            }
            state.SetIterationTime(std::chrono::duration<double>(took).count());
            // Back to world 1 the same way, untimed.
            auto one = PlayUntilReady(app, "S2") ? CardCentre(app, 1) : std::nullopt;
            if (!one || PressAndSwitch(app, *one, "S1", nullptr) == 0 || !PlayUntilReady(app, "S1")) {
                state.SkipWithError("the way back to world 1 failed");
                break;
            }
        }
        state.counters["frames"] = frames;
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_WorldSwitchS1ToS2)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
