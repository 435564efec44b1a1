// libFuzzer target: the save record loader. The first byte picks the record; the rest is stored
// as its text in a real database file, then loaded the way the game loads it. Whatever the text,
// the load must end with a record whose currencies are finite and not negative, and which saves.
// New worlds start with a few opponents instead of the game's 999: the loader treats the list
// the same at any length, and every run saves the record once or twice.
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/data/DataContral.h"
#include "game/data/GameData.h"
#include "game/data/PlayerInfo.h"
#include "game/data/WorldInfo.h"

namespace {
eng::KeyValueStore& Store() {
    static std::unique_ptr<eng::KeyValueStore> store = [] {
        spdlog::set_level(spdlog::level::off);
        WorldInfo::OpponentCount = 8;
        const char* tmp = std::getenv("TMPDIR");
        std::string dir =
            std::string(tmp && *tmp ? tmp : "/tmp") + "/cogmill-fuzz-" + std::to_string(getpid());
        std::filesystem::create_directories(dir);
        static std::string removeAtExit = dir;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(removeAtExit, ignored);
        });
        auto kv = std::make_unique<eng::KeyValueStore>(eng::KeyValueStore::FileIn(dir));
        // one process owns the file: no file lock taken and dropped around every statement
        kv->db().Exec("PRAGMA locking_mode=EXCLUSIVE;");
        return kv;
    }();
    return *store;
}

void Check(bool ok) {
    if (!ok) std::abort();
}

void CheckCurrency(double v) {
    Check(std::isfinite(v) && v >= 0);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    eng::KeyValueStore& store = Store();
    const bool player = (data[0] & 1) == 0;
    const std::string key = player ? "PlayerInfo" : "GameData";
    {
        auto s = store.db().Prepare(
            "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = ?2;");
        s.Bind(1, key).Bind(2, std::string_view(reinterpret_cast<const char*>(data + 1), size - 1)).Run();
    }
    DataContral::Setup(nullptr, &store);
    if (player) {
        std::shared_ptr<PlayerInfo> p = DataContral::Load<PlayerInfo>();
        CheckCurrency(p->Diamonds);
        CheckCurrency(p->Score);
        CheckCurrency(p->NewHomeMoney);
        for (const WorldInfo& w : p->WorldInfos) {
            CheckCurrency(w.Money);
            CheckCurrency(w.Coin);
        }
        DataContral::Save(*p);
    } else {
        std::shared_ptr<GameData> g = DataContral::Load<GameData>();
        DataContral::Save(*g);
    }
    store.db().Exec("DELETE FROM quarantine;");
    DataContral::Reset();
    return 0;
}
