// The leaderboard's re-sort over the 1000 entries of the real table: after a money change that
// keeps the player's place, after one that passes one opponent (both nearly sorted), and after a
// full reshuffle. Counter "allocs/reorder": allocations per Reorder (none expected).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>

#include "bench/AllocCounter.h"
#include "engine/core/Engine.h"
#include "game/core/EvtDispatcher.h"
#include "game/data/DataContral.h"
#include "game/progression/RankingListControl.h"

namespace {

// The board built from the game's tables on in-memory records, with the player in mid-table.
struct Board {
    std::unique_ptr<eng::Engine> engine;
    RankingListControl* board = nullptr;

    Board() {
        DataContral::Reset();
        EvtDispatcher::RemoveAllListener();
        engine = std::make_unique<eng::Engine>(COGMILL_BUILD_ASSETS);
        DataContral::Setup(engine.get(), nullptr);
        bool loaded = false;
        DataContral::LoadData([&] { loaded = true; });
        for (int i = 0; i < 120 && !loaded; ++i) engine->Tick(1.f / 60);
        if (!loaded) return;
        board = engine->CreateObject("RankingListControl")->AddComponent<RankingListControl>();
        board->Init();
        // A listener as the open main panel has one.
        EvtDispatcher::AddListener(Events::OnRankingListUpdate,
                                   EvtHandler::Lambda(this, [](const EvtArgs&) {}));
        SetPlayerBetween(500);
    }
    ~Board() {
        engine.reset();
        DataContral::Reset();
        EvtDispatcher::RemoveAllListener();
    }
    // The player's score halfway between the opponents now at places `place` - 1 and `place`.
    void SetPlayerBetween(int place) {
        std::vector<double> s;
        for (const BaseMember* m : board->Members)
            if (!m->IsPlayer) s.push_back(m->Score());
        DataContral::playerData->Score = (s[place - 2] + s[place - 1]) / 2;
        board->Reorder();
    }
    bool ok() const { return board && board->Members.size() == 1000; }
};

void Report(benchmark::State& state, long long allocs) {
    state.counters["allocs/reorder"] =
        benchmark::Counter(static_cast<double>(allocs) / static_cast<double>(state.iterations()));
}

// A money change that leaves the place as it is: one pass over the board.
void BM_ReorderSamePlace(benchmark::State& state) {
    Board b;
    if (!b.ok()) return state.SkipWithError("the tables did not load");
    const long long before = BenchAllocCount();
    for (auto _ : state) {
        DataContral::playerData->Score += 0.01;
        b.board->Reorder();
    }
    Report(state, BenchAllocCount() - before);
    state.counters["rank"] = b.board->playerMember.Rank();
}
BENCHMARK(BM_ReorderSamePlace);

// Each money change passes one opponent (the score moves back and forth across it).
void BM_ReorderPassOne(benchmark::State& state) {
    Board b;
    if (!b.ok()) return state.SkipWithError("the tables did not load");
    const BaseMember* above = b.board->Members[b.board->playerMember.Rank() - 2];
    const double low = DataContral::playerData->Score, high = above->Score() + (above->Score() - low);
    bool up = true;
    const long long before = BenchAllocCount();
    for (auto _ : state) {
        DataContral::playerData->Score = up ? high : low;
        up = !up;
        b.board->Reorder();
    }
    Report(state, BenchAllocCount() - before);
}
BENCHMARK(BM_ReorderPassOne);

// The 30-second update: every opponent advances, then the board is re-sorted.
void BM_UpdateAI(benchmark::State& state) {
    Board b;
    if (!b.ok()) return state.SkipWithError("the tables did not load");
    const long long before = BenchAllocCount();
    for (auto _ : state) b.board->UpdateAI();
    Report(state, BenchAllocCount() - before);
}
BENCHMARK(BM_UpdateAI);

// The worst case: the board in random order (the shuffle is not timed).
void BM_ReorderFullReshuffle(benchmark::State& state) {
    Board b;
    if (!b.ok()) return state.SkipWithError("the tables did not load");
    std::mt19937 rng(11);
    long long allocs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::shuffle(b.board->Members.begin(), b.board->Members.end(), rng);
        const long long before = BenchAllocCount();
        state.ResumeTiming();
        b.board->Reorder();
        allocs += BenchAllocCount() - before;
    }
    Report(state, allocs);
}
BENCHMARK(BM_ReorderFullReshuffle)->Unit(benchmark::kMicrosecond);

}  // namespace
