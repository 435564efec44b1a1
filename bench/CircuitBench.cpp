// One frame of the circuit display at its default settings, with its lines grown and running: the
// steps, the cap ageing and the renderer points of every line (goal: under 20 microseconds).
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/services/Random.h"
#include "game/effects/DynamicCircuit.h"

// Arg 1: no spawn delay, so the grid stays as full as it gets (the busiest frame).
static void BM_CircuitFrame(benchmark::State& state) {
    eng::Engine engine;
    eng::Random::Of(&engine).Seed(11);
    auto* fx = engine.CreateObject("Circuit")->AddComponent<DynamicCircuit>();
    if (state.range(0) == 1) fx->lineSpawnDelay = 0;
    for (int i = 0; i < 60 * 30; ++i) engine.Tick(1.f / 60.f);  // 30 s: every line has spawned
    double lines = 0;
    for (auto _ : state) {
        engine.Tick(1.f / 60.f);
        lines += static_cast<double>(fx->lineList.size());
    }
    state.counters["lines"] = benchmark::Counter(lines, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CircuitFrame)->Arg(0)->Arg(1);

// The empty frame of the same engine, to tell the display's share from the frame's own cost.
static void BM_EmptyFrame(benchmark::State& state) {
    eng::Engine engine;
    engine.CreateObject("Nothing");
    for (auto _ : state) engine.Tick(1.f / 60.f);
}
BENCHMARK(BM_EmptyFrame);
