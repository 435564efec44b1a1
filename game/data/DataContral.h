#pragma once
// The static holder of the configuration tables, the loaded records and the player model, for the
// whole run. Setup() gives it the engine (for the read-only assets and routines) and the store.
#include <cxxabi.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/data/GameData.h"
#include "game/data/PlayerInfo.h"
#include "game/data/PlayerModel.h"
#include "game/data/config/GameConfigurationsFwd.h"

namespace eng {
class Engine;
}

class DataContral {
  public:
    static inline std::shared_ptr<GameConfigurations> ExcleData;  // written only by the loader (and tests)
    static inline std::shared_ptr<GameData> gameData;
    static inline std::shared_ptr<PlayerInfo> playerData;
    static inline std::shared_ptr<PlayerModel> Player;

    // The engine (null: the current one) and the store the records live in (null: none, records
    // stay in memory).
    static void Setup(eng::Engine* engine, eng::KeyValueStore* store);
    // Forgets every loaded thing and the setup (tests, a second boot in one process).
    static void Reset();

    // Reads and decodes "GameConfigurations.bin" from the assets in a routine on the utility
    // singleton, then loads the records, builds the player model and calls `callback` (a frame or
    // more later). On a read or decode failure it writes an error line, keeps LastError() and
    // never calls the callback. Without an engine it runs at once.
    static void LoadData(std::function<void()> callback);
    // Runs BeforeSave (the floor writes its gears into the world record), then writes both
    // records in one transaction; false (with an error line) when that failed.
    static bool SaveData();
    // Why the last write of a record failed, or else why the last copy of the store to lasting
    // storage failed; empty once both work again.
    static const std::string& SaveError() { return s_saveError.empty() ? s_copyError : s_saveError; }
    // Where the store is only a working copy (the browser page keeps it in memory and copies it to
    // the browser's storage after each write), the outcome of the last copy: empty when it worked.
    // A failed copy counts as a failed save until a later copy works.
    static void SetCopyError(const std::string& why);
    // Copies what lives only in scene objects into the records; set by the scene that owns it.
    static inline std::function<void()> BeforeSave;
    // Why the last LoadData stopped; empty while nothing failed.
    static const std::string& LastError() { return s_lastError; }

    // The record stored under T's class name rebuilt on T's defaults, field by field: a field that
    // does not fit takes its default (a copy of the record as stored is kept aside). A missing or
    // unparsable record gets the defaults, stored at once (an unparsable one is kept aside first).
    // Throws when the store itself cannot be read: defaults must never replace a record unseen.
    // Load and Save exist for PlayerInfo and GameData (instantiated in DataContral.cpp).
    template <class T>
    static std::shared_ptr<T> Load();
    // Stores the record; false (with an error line, and SaveError set) when that failed.
    template <class T>
    static bool Save(const T& data);

    // The world being played (position CurrentWorldId - 1, kept inside the list); null before loading.
    static WorldModel* CurrentWorld();
    static WorldInfo* CurrentWorldInfo();
    static std::string GetStreamingAssetsPath();

    // The record class's name, which is its key: "PlayerInfo", "GameData".
    template <class T>
    static std::string KeyOf() {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> n(
            abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
        std::string s = status == 0 && n ? n.get() : typeid(T).name();
        auto colon = s.rfind("::");
        return colon == std::string::npos ? s : s.substr(colon + 2);
    }

  private:
    static eng::KeyValueStore* Store();
    // Runs one write; a failure is logged and kept in SaveError.
    static bool Write(const std::function<void()>& write);
    static bool LoadTables();
    static void LoadRecords(const std::function<void()>& callback);

    static inline eng::Engine* s_engine = nullptr;
    static inline eng::KeyValueStore* s_store = nullptr;
    static inline std::string s_lastError;
    static inline std::string s_saveError;
    static inline std::string s_copyError;
    friend struct DataContralLoader;
};
