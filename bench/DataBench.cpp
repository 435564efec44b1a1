// The data layer's costs: decoding the tables file, one full save of the records (two worlds with
// 999 opponent times each) and loading them back with Fill.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/store/KeyValueStore.h"
#include "game/data/DataContral.h"
#include "game/data/config/GameConfigurationsFile.h"

namespace fs = std::filesystem;

namespace {
// Reads the whole file in binary mode, so no byte is translated. A file that cannot be opened
// raises no error here: the result is an empty vector.
std::vector<uint8_t> ReadConfig() {
    std::ifstream in(fs::path(COGMILL_BUILD_ASSETS) / "GameConfigurations.bin", std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A store in a fresh temp dir with a played-looking player record.
struct SaveFixture {
    fs::path dir;
    std::unique_ptr<eng::KeyValueStore> store;
    SaveFixture() {
        std::string tmpl = (fs::temp_directory_path() / "cogmill-bench-XXXXXX").string();
        // mkdtemp writes the final name over the X's in place, so it needs the string's own
        // writable buffer.
        dir = mkdtemp(tmpl.data());
        store = std::make_unique<eng::KeyValueStore>(eng::KeyValueStore::FileIn(dir.string()));
        DataContral::Reset();
        DataContral::Setup(nullptr, store.get());
        DataContral::gameData = std::make_shared<GameData>();
        DataContral::gameData->InitDefault();
        DataContral::playerData = std::make_shared<PlayerInfo>();
        PlayerInfo& p = *DataContral::playerData;
        p.InitDefault();
        for (WorldInfo& w : p.WorldInfos) {
            // The times rise by 0.37 from 100, so with 999 entries the last is about 469.26.
            for (size_t i = 0; i < w.AIActiveTimes.size(); ++i) w.AIActiveTimes[i] = 100.f + 0.37f * float(i);
            for (int g = 0; g < 12; ++g) {
                w.GearPoss.push_back({0.5f * float(g), 0.f, -1.25f * float(g)});
                // Pushed together with the position, so one index means the same gear in both
                // lists. Levels run 1 to 10, then 1 and 2 for the last two gears.
                w.GearLvs.push_back(g % 10 + 1);
            }
            w.CuttingItemNum = std::vector<int>{120, 80, 33, 0, 0, 0, 0, 0};
        }
    }
    ~SaveFixture() {
        // The order matters: Setup was given a bare pointer to the store, so DataContral is reset
        // while the store still exists, and the directory goes only after the store that was
        // opened in it.
        DataContral::Reset();
        store.reset();
        fs::remove_all(dir);
    }
};
}  // namespace

static void BM_DecodeGameConfigurations(benchmark::State& state) {
    // Read once before the loop, so file access stays out of the decoding time.
    std::vector<uint8_t> bytes = ReadConfig();
    for (auto _ : state) {
        auto cfg = GameConfigurationsFile::Decode(bytes);
        benchmark::DoNotOptimize(cfg);
    }
    state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(BM_DecodeGameConfigurations)->Unit(benchmark::kMicrosecond);

static void BM_SaveData(benchmark::State& state) {
    SaveFixture f;
    for (auto _ : state) {
        DataContral::playerData->WorldInfos[0].Money += 1;  // a new document each time
        if (!DataContral::SaveData()) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveData)->Unit(benchmark::kMicrosecond);

static void BM_LoadWithFill(benchmark::State& state) {
    SaveFixture f;
    // One untimed save gives the loads below records to read, as the fixture fills them only in
    // memory and its store starts in an empty directory.
    DataContral::SaveData();
    for (auto _ : state) {
        auto p = DataContral::Load<PlayerInfo>();
        auto g = DataContral::Load<GameData>();
        benchmark::DoNotOptimize(p);
        benchmark::DoNotOptimize(g);
    }
}
BENCHMARK(BM_LoadWithFill)->Unit(benchmark::kMicrosecond);
