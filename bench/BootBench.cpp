// A headless boot, from nothing to the first frame of the world scene "S1".
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/Application.h"

// Each iteration boots a new Application on a wiped data directory, so no boot finds records left
// by the one before. The wiping is untimed, but construction, Boot, the frames and the
// Application's destructor at the end of the body all count.
static void BM_HeadlessBootToWorld(benchmark::State& state) {
    char tmpl[] = "/tmp/cogmill-bench-XXXXXX";
    std::string dir = mkdtemp(tmpl);
    cog::app::Options opts;
    opts.headless = true;
    opts.assetsDir = COGMILL_BUILD_ASSETS;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(dir);
        state.ResumeTiming();
        opts.dataDir = dir;
        cog::app::Application app(opts);
        std::string err;
        if (!app.Boot(err)) {
            state.SkipWithError(err.c_str());
            break;
        }
        frames = 0;
        // The cap ends the wait if S1 never comes up; the counter then reads 600.
        while (app.engine().sceneName() != "S1" && frames < 600) {
            app.Frame();
            ++frames;
        }
        app.Frame();  // the first frame of S1
    }
    state.counters["frames"] = frames;
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_HeadlessBootToWorld)->Unit(benchmark::kMillisecond);
