/*
 * Boots and saves the game's data through static state. The configuration tables are decoded
 * first, then both records are read from the store, and the player model is built last, on the
 * player record. Setup has to come before LoadData, because it supplies the store; without one the
 * records exist only in memory. Loading runs as a routine when the utility singleton exists and
 * directly otherwise, through the same two steps. Load, write and copy failures are each kept in
 * their own string.
 */
#include "game/data/DataContral.h"

#include <algorithm>

#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Json.h"
#include "game/core/ToolManager.h"
#include "game/data/RecordFields.h"
#include "game/data/config/GameConfigurationsFile.h"

namespace {
const char* kConfigFile = "GameConfigurations.bin";
}

template <class T>
std::shared_ptr<T> DataContral::Load() {
    const std::string key = KeyOf<T>();
    // Has and Get stand outside the try below, so an exception from the store itself leaves Load
    // and reaches LoadRecords instead of turning into defaults.
    if (eng::KeyValueStore* s = Store(); s && s->Has(key)) {
        if (std::optional<eng::Json> stored = s->Get(key)) {
            auto fresh = std::make_shared<T>();
            // Must exist before Fill runs: it is not passed in, yet it lists afterwards the fields
            // that did not fit.
            SaveFields::Problems problems;
            try {
                fresh->Fill(*stored);
                if (!problems.empty()) {
                    eng::Log::Error("DataContral: stored {}: fields that took their default: {}", key,
                                    problems.Joined());
                    // The record is usable, but the next save overwrites the stored values that
                    // were rejected, so a copy is kept now.
                    s->KeepCopy(key, "fields that took their default: " + problems.Joined());
                }
                return fresh;
            } catch (const std::exception& e) {
                eng::Log::Error("DataContral: stored {} does not fit the record: {}", key, e.what());
                // Set aside before control falls through to the defaults below, whose Save writes
                // over the same key.
                s->Quarantine(key, e.what());
            }
        }
    }
    auto fresh = std::make_shared<T>();
    fresh->InitDefault();
    // A failed write is recorded by Write and does not stop the load; the defaults are returned
    // either way.
    Save(*fresh);
    return fresh;
}

template <class T>
bool DataContral::Save(const T& data) {
    eng::KeyValueStore* s = Store();
    if (!s) return false;
    // ToJson runs inside the callback so that an exception while serialising is handled like a
    // failed write.
    return Write([&] { s->Set(KeyOf<T>(), data.ToJson()); });
}

// The template bodies are visible only in this file, so a further record type needs its own pair
// of lines here.
template std::shared_ptr<PlayerInfo> DataContral::Load<PlayerInfo>();
template std::shared_ptr<GameData> DataContral::Load<GameData>();
template bool DataContral::Save<PlayerInfo>(const PlayerInfo&);
template bool DataContral::Save<GameData>(const GameData&);

// The loading routine, hosted on the utility singleton so that it outlives scene loads.
struct DataContralLoader {
    // The callback is taken by value: the coroutine frame then owns it across the wait, after
    // LoadData has returned.
    static eng::Routine Run(std::function<void()> callback) {
        eng::Log::Debug("DataContral: requesting {}/{}", DataContral::GetStreamingAssetsPath(), kConfigFile);
        co_await eng::Wait::Frame();  // the request completes in a later frame
        // LoadTables has already set the last error; ending here is what keeps the callback from
        // being called.
        if (!DataContral::LoadTables()) co_return;
        DataContral::LoadRecords(callback);
    }
};

void DataContral::Setup(eng::Engine* engine, eng::KeyValueStore* store) {
    s_engine = engine;
    s_store = store;
}

// The model is released before the record it points into.
void DataContral::Reset() {
    Player.reset();
    playerData.reset();
    gameData.reset();
    ExcleData.reset();
    s_engine = nullptr;
    s_store = nullptr;
    s_lastError.clear();
    s_saveError.clear();
    s_copyError.clear();
    BeforeSave = nullptr;
}

eng::KeyValueStore* DataContral::Store() {
    return s_store;
}

bool DataContral::LoadTables() {
    eng::Engine* e = s_engine ? s_engine : eng::Engine::Current();
    if (!e) {
        s_lastError = "no engine to read the assets from";
        eng::Log::Error("DataContral: {}", s_lastError);
        return false;
    }
    std::optional<std::vector<uint8_t>> bytes = e->assets().ReadFile(kConfigFile);
    if (!bytes) {
        s_lastError = "cannot read " + e->assets().root() + "/" + kConfigFile;
        eng::Log::Error("DataContral: {}", s_lastError);
        return false;
    }
    std::string error;
    std::optional<GameConfigurations> cfg = GameConfigurationsFile::Decode(*bytes, &error);
    if (!cfg) {
        s_lastError = std::string(kConfigFile) + ": " + error;
        eng::Log::Error("DataContral: {}", s_lastError);
        return false;
    }
    // Replaced only after a complete decode, so a failed reload leaves the earlier tables in
    // place.
    ExcleData = std::make_shared<GameConfigurations>(std::move(*cfg));
    eng::Log::Debug("DataContral: configuration loaded ({} bytes)", bytes->size());
    return true;
}

// Turns a std::exception from the write into a false result. The next successful write clears the
// error, which lets SaveError fall back to the copy error.
bool DataContral::Write(const std::function<void()>& write) {
    try {
        write();
        if (!s_saveError.empty()) eng::Log::Info("DataContral: saving works again");
        s_saveError.clear();
        return true;
    } catch (const std::exception& e) {
        s_saveError = e.what();
        eng::Log::Error("DataContral: saving failed: {}", e.what());
        return false;
    }
}

// Logs changes only: the same reason repeated after several writes gives one error line, and the
// first empty reason after it gives one recovery line.
void DataContral::SetCopyError(const std::string& why) {
    if (why.empty() && !s_copyError.empty()) eng::Log::Info("DataContral: the saved game is kept again");
    if (!why.empty() && why != s_copyError)
        eng::Log::Error("DataContral: the saved game could not be kept: {}", why);
    s_copyError = why;
}

void DataContral::LoadRecords(const std::function<void()>& callback) {
    try {
        gameData = Load<GameData>();
        playerData = Load<PlayerInfo>();
    } catch (const std::exception& e) {
        // The game stops here rather than start from defaults over records it could not read.
        gameData.reset();
        playerData.reset();
        s_lastError = std::string("cannot read the saved game: ") + e.what();
        eng::Log::Error("DataContral: {}", s_lastError);
        return;
    }
    // With two worlds, a stored id of 0 or 3 becomes 1.
    const int worlds = static_cast<int>(playerData->WorldInfos.size());
    if (playerData->CurrentWorldId < 1 || playerData->CurrentWorldId > worlds) {
        // A world the save does not hold has no scene either: play world 1, keep the rest.
        eng::Log::Warn("PlayerInfo: CurrentWorldId {} names no world; world 1 is loaded",
                       playerData->CurrentWorldId);
        playerData->CurrentWorldId = 1;
    }
    Player.reset();  // the old model stops listening before the new one starts
    Player = std::make_shared<PlayerModel>(*playerData);
    if (callback) callback();
}

// With the singleton this returns before anything is loaded; without it the callback runs inside
// this call. Code that needs the records therefore belongs in the callback.
void DataContral::LoadData(std::function<void()> callback) {
    s_lastError.clear();
    if (!s_store) eng::Log::Error("DataContral: no store; the records stay in memory");
    if (ToolManager* tm = ToolManager::inst()) {
        tm->StartRoutine(DataContralLoader::Run(std::move(callback)));
        return;
    }
    if (LoadTables()) LoadRecords(callback);
}

bool DataContral::SaveData() {
    eng::KeyValueStore* s = Store();
    if (!s) return false;
    // Has to precede the ToJson calls, or the documents would miss what the hook copies into the
    // records.
    if (BeforeSave) BeforeSave();
    std::vector<std::pair<std::string, eng::Json>> docs;
    if (playerData) docs.emplace_back(KeyOf<PlayerInfo>(), playerData->ToJson());
    if (gameData) docs.emplace_back(KeyOf<GameData>(), gameData->ToJson());
    // Nothing loaded means nothing to lose, so this counts as success.
    if (docs.empty()) return true;
    return Write([&] { s->SetMany(docs); });
}

WorldModel* DataContral::CurrentWorld() {
    if (!Player || !playerData || Player->WorldModels.empty()) return nullptr;
    int n = static_cast<int>(Player->WorldModels.size());
    // The empty check above keeps n at 1 or more, which std::clamp needs for valid bounds. With
    // two worlds, id 3 gives position 1 and id 0 gives position 0.
    return Player->WorldModels[static_cast<size_t>(std::clamp(playerData->CurrentWorldId, 1, n) - 1)].get();
}

WorldInfo* DataContral::CurrentWorldInfo() {
    WorldModel* w = CurrentWorld();
    return w ? w->Info : nullptr;
}

std::string DataContral::GetStreamingAssetsPath() {
    eng::Engine* e = s_engine ? s_engine : eng::Engine::Current();
    return e ? e->assets().root() : std::string();
}
