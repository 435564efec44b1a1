// One frame of the whole game on a busy board: 15 active gears and the machine cutting, an order
// running, the world's three tasks live, and the click boost tapping every 0.15 s with its countdown.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/Application.h"
#include "game/core/Const.h"
#include "game/data/DataContral.h"
#include "game/data/PlayerInfo.h"
#include "game/data/WorldModel.h"
#include "game/floor/BaseGear.h"
#include "game/floor/GameContral.h"
#include "game/progression/BuffActions.h"
#include "game/progression/BuffMgr.h"
#include "game/progression/OrderModel.h"

static void BM_GameFrameBusyBoardOrderTasksClickBoost(benchmark::State& state) {
    char tmpl[] = "/tmp/cogmill-bench-XXXXXX";
    std::string dir = mkdtemp(tmpl);
    cog::app::Options opts;
    opts.headless = true;
    opts.assetsDir = COGMILL_BUILD_ASSETS;
    opts.dataDir = dir;
    {
        cog::app::Application app(opts);
        std::string err;
        if (!app.Boot(err)) {
            state.SkipWithError(err.c_str());
            return;
        }
        for (int i = 0; i < 600 && !DataContral::playerData; ++i) app.Frame();
        if (DataContral::playerData) DataContral::playerData->ShowOrderTutorial = false;
        for (int i = 0; i < 600 && !(GameContral::Inst && GameContral::Inst->IsReady); ++i) app.Frame();
        GameContral* gc = GameContral::Inst;
        WorldModel* world = DataContral::CurrentWorld();
        if (!gc || !gc->IsReady || !world || !world->Order) {
            state.SkipWithError("the world did not start");
            return;
        }
        // Neighbours 0.79 apart mesh; the top right one touches the drive gear.
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 5; ++col)
                gc->CreatGrea(1, {-0.79f * col, Const::GearH, 3.3f - 0.79f * row});
        gc->RefreshAllGearState(true);
        std::vector<OrderItem>& offers = world->Order->OrderItems();
        if (!offers.empty()) world->Order->ReceivingOrder(offers[0]);
        auto click = BuffActions::NewClickBuff();
        click->duration = 1e9f;  // runs for the whole measurement
        BuffMgr::Inst().AddBuff(click);
        for (int i = 0; i < 120; ++i) app.Frame();  // settle: the machine cuts, the boost taps
        int active = 0;
        for (BaseGear* g : gc->Gears) active += g->IsActive() ? 1 : 0;
        state.counters["activeGears"] = active;
        state.counters["orderRunning"] = world->Order->IsRunning();
        for (auto _ : state) app.Frame();
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_GameFrameBusyBoardOrderTasksClickBoost)->Unit(benchmark::kMicrosecond);
