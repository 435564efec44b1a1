// Delivery of one event to ten handlers. A counting global operator new in this binary shows
// that a delivery allocates nothing (counter "allocs/delivery").
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "bench/AllocCounter.h"
#include "game/core/EvtDispatcher.h"

namespace {
// Counts calls to the operator new below from the whole program, not just from this benchmark, so
// readers take the difference of two readings.
std::atomic<long long> g_allocs{0};
}

// g++ cannot see that these pair with the malloc above.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
    // Relaxed order is enough: the increment itself is atomic, and no other data is published
    // through the counter.
    g_allocs.fetch_add(1, std::memory_order_relaxed);
    // malloc may return null for size 0, while operator new must return a usable pointer or throw,
    // so an empty request asks for one byte.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

// The counter is local to this source file; benchmarks elsewhere read it through this function.
long long BenchAllocCount() {
    return g_allocs.load(std::memory_order_relaxed);
}

namespace {

struct Listener {
    float total = 0;
    void OnMoney(const EvtArgs& a) { total += std::get<float>(a[0]); }
};

// Five member handlers and five lambdas listen to one event. The handlers point at locals of this
// function, so they are removed before it returns.
void BM_EventDelivery10Handlers(benchmark::State& state) {
    // The listener list is shared by the whole program; clearing it first keeps the number of
    // handlers at ten.
    EvtDispatcher::RemoveAllListener();
    Listener members[5];
    float lambdaTotal = 0;
    for (auto& m : members) EvtDispatcher::AddListener(Events::OnMoneyChange, {&m, &Listener::OnMoney});
    for (int i = 0; i < 5; ++i)
        EvtDispatcher::AddListener(
            Events::OnMoneyChange,
            EvtHandler::Lambda(
                &lambdaTotal, [&lambdaTotal](const EvtArgs& a) { lambdaTotal += std::get<float>(a[0]); }, i));
    const EvtArgs args{EvtArg(1.5f)};
    // Read after the handlers and the argument list are built, so their allocations stay out of
    // the result.
    long long before = g_allocs.load();
    for (auto _ : state) {
        EvtDispatcher::Trigger(Events::OnMoneyChange, args);
        benchmark::ClobberMemory();
    }
    long long allocs = g_allocs.load() - before;
    // An average: 20 allocations over 10 iterations would show as 2.
    state.counters["allocs/delivery"] =
        benchmark::Counter(static_cast<double>(allocs) / static_cast<double>(state.iterations()));
    benchmark::DoNotOptimize(members[0].total);
    benchmark::DoNotOptimize(lambdaTotal);
    EvtDispatcher::RemoveAllListener();
}
BENCHMARK(BM_EventDelivery10Handlers);

void BM_EventDeliveryNoArgs(benchmark::State& state) {
    EvtDispatcher::RemoveAllListener();
    int hits = 0;
    for (int i = 0; i < 10; ++i)
        EvtDispatcher::AddListener(Events::OnTimeChange, EvtHandler::Lambda(
                                                             &hits, [&hits](const EvtArgs&) { ++hits; }, i));
    long long before = g_allocs.load();
    for (auto _ : state) EvtDispatcher::Trigger(Events::OnTimeChange);
    state.counters["allocs/delivery"] = benchmark::Counter(static_cast<double>(g_allocs.load() - before) /
                                                           static_cast<double>(state.iterations()));
    benchmark::DoNotOptimize(hits);
    EvtDispatcher::RemoveAllListener();
}
BENCHMARK(BM_EventDeliveryNoArgs);

}  // namespace
