// One frame of the whole game (the application as the headless runner drives it) on an idle board
// and on a busy board with the money piles at their cap.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "app/Application.h"
#include "engine/input/Input.h"
#include "engine/scene/Camera.h"
#include "game/core/Const.h"
#include "game/core/EvtDispatcher.h"
#include "game/data/DataContral.h"
#include "game/data/PlayerInfo.h"
#include "game/floor/BaseGear.h"
#include "game/floor/GameContral.h"

namespace {

// A new save booted to the world with the tutorials already seen.
struct World {
    std::string dir;
    std::unique_ptr<cog::app::Application> app;
    std::string error;

    World() {
        char tmpl[] = "/tmp/cogmill-bench-XXXXXX";
        dir = mkdtemp(tmpl);
        cog::app::Options opts;
        opts.headless = true;
        opts.assetsDir = COGMILL_BUILD_ASSETS;
        opts.dataDir = dir;
        app = std::make_unique<cog::app::Application>(opts);
        if (!app->Boot(error)) return;
        for (int i = 0; i < 600 && !DataContral::playerData; ++i) app->Frame();
        if (PlayerInfo* p = DataContral::playerData.get()) {
            p->ShowNewPlayerTutorial = p->ShowHomeTutorial = p->ShowOrderTutorial = false;
            p->IsFristOrder = false;
        }
        for (int i = 0; i < 600 && !(GameContral::Inst && GameContral::Inst->IsReady); ++i) app->Frame();
        if (!GameContral::Inst || !GameContral::Inst->IsReady) error = "the world did not start";
    }
    ~World() {
        app.reset();
        std::filesystem::remove_all(dir);
    }
};

// Nothing bought, nothing moving: the main panel over the empty board.
void BM_GameFrameIdle(benchmark::State& state) {
    World w;
    if (!w.error.empty()) {
        state.SkipWithError(w.error.c_str());
        return;
    }
    for (int i = 0; i < 600; ++i) w.app->Frame();  // past the first releases and fly-ins
    for (auto _ : state) w.app->Frame();
}
BENCHMARK(BM_GameFrameIdle)->Unit(benchmark::kMicrosecond);

// 15 active gears driving the machine, the player tapping the open board beside them every 0.15 s
// (each tap speeds the machine up), and the 150 money piles lying at rest.
void BM_GameFrameBusyBoard150Piles(benchmark::State& state) {
    World w;
    if (!w.error.empty()) {
        state.SkipWithError(w.error.c_str());
        return;
    }
    GameContral* gc = GameContral::Inst;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 5; ++col) gc->CreatGrea(1, {-0.79f * col, Const::GearH, 3.3f - 0.79f * row});
    gc->RefreshAllGearState(true);
    for (int i = 0; i < Const::MaxMoneyPileNum; ++i) gc->CreatMoneyPile(true);
    for (int i = 0; i < 600; ++i) w.app->Frame();  // the piles come to rest
    int active = 0;
    for (BaseGear* g : gc->Gears) active += g->IsActive() ? 1 : 0;
    state.counters["activeGears"] = active;
    state.counters["piles"] = static_cast<double>(gc->MoneyPiles.size());
    eng::Input* input = w.app->engine().Get<eng::Input>();
    // An empty spot of the board right of the gears: a tap there reaches the factory controller.
    const eng::Vec3 at = eng::Camera::main->WorldToScreenPoint({2.5f, 0.f, 2.0f});
    int taps = 0;
    const int listener = 0;
    const EvtHandler heard = EvtHandler::Lambda(
        &listener, [&taps](const EvtArgs&) { ++taps; }, 1);
    EvtDispatcher::AddListener(Events::OnClickAccelerate, heard);
    int frame = 0;
    for (auto _ : state) {
        if (frame % 9 == 0) input->FeedPointerDown({at.x, at.y});
        if (frame % 9 == 1) input->FeedPointerUp();
        w.app->Frame();
        ++frame;
    }
    EvtDispatcher::RemoveListener(Events::OnClickAccelerate, heard);
    // about one in nine frames when every tap lands on the board (taps 0.15 s apart may pair up
    // into double taps, which the board hears as one)
    state.counters["tapsHeard"] = static_cast<double>(taps) / std::max(frame / 9, 1);
}
BENCHMARK(BM_GameFrameBusyBoard150Piles)->Unit(benchmark::kMicrosecond);

}  // namespace
