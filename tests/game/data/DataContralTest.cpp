#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/WriteFaultVfs.h"
#include "game/data/DataContral.h"
#include "game/data/config/GameConfigurations.pb.h"

namespace fs = std::filesystem;
using eng::Json;

namespace {
struct TempDir {
    fs::path path;
    TempDir() {
        std::string tmpl = (fs::temp_directory_path() / "cogmill-data-XXXXXX").string();
        path = mkdtemp(tmpl.data());
    }
    ~TempDir() { fs::remove_all(path); }
};

// A bare engine on some assets, a store in a temp dir, and DataContral set up on both.
class DataContralTest : public ::testing::Test {
  protected:
    TempDir dir;
    std::unique_ptr<eng::Engine> engine;
    std::unique_ptr<eng::KeyValueStore> store;

    void Boot(const std::string& assets = COGMILL_BUILD_ASSETS) {
        DataContral::Reset();
        store.reset();
        engine.reset();
        engine = std::make_unique<eng::Engine>(assets);
        store = std::make_unique<eng::KeyValueStore>(eng::KeyValueStore::FileIn(dir.path.string()));
        DataContral::Setup(engine.get(), store.get());
    }
    // LoadData, then frames until the callback ran (or a second passed).
    bool LoadAndWait() {
        bool done = false;
        DataContral::LoadData([&] { done = true; });
        EXPECT_FALSE(done);  // the file request completes in a later frame
        for (int i = 0; i < 60 && !done; ++i) engine->Tick(1.f / 60);
        return done;
    }
    void TearDown() override {
        DataContral::Reset();
        store.reset();
        engine.reset();
    }
};
}  // namespace

TEST_F(DataContralTest, FirstStartCreatesAndStoresDefaults) {
    Boot();
    ASSERT_TRUE(LoadAndWait());
    ASSERT_TRUE(DataContral::ExcleData);
    EXPECT_EQ(DataContral::ExcleData->m_aidata_size(), 999);
    EXPECT_TRUE(store->Has("PlayerInfo"));
    EXPECT_TRUE(store->Has("GameData"));
    // stored at once with the defaults, before the world models filled in their item counts
    Json stored = *store->Get("PlayerInfo");
    EXPECT_EQ(stored["CurrentWorldId"], 1);
    EXPECT_TRUE(stored["WorldInfos"][0]["CuttingItemNum"].is_null());
    EXPECT_EQ(stored["WorldInfos"][1]["AIActiveTimes"].size(), 999u);
    EXPECT_EQ(DataContral::playerData->CurrentWorldId, 1);
    ASSERT_EQ(DataContral::Player->WorldModels.size(), 2u);
    EXPECT_EQ(DataContral::CurrentWorld()->ID, 1);
    EXPECT_EQ(DataContral::CurrentWorldInfo(), &DataContral::playerData->WorldInfos[0]);
    EXPECT_EQ(DataContral::CurrentWorldInfo()->Money, 100.f);
    // the world model filled the absent counts with eight zeros, in the live record
    EXPECT_EQ(DataContral::CurrentWorldInfo()->CuttingItemNum, std::vector<int>(8, 0));
    EXPECT_EQ(DataContral::GetStreamingAssetsPath(), COGMILL_BUILD_ASSETS);
    EXPECT_TRUE(DataContral::LastError().empty());
}

TEST_F(DataContralTest, SecondRunLoadsWhatTheFirstSaved) {
    Boot();
    ASSERT_TRUE(LoadAndWait());
    DataContral::playerData->CurrentWorldId = 2;
    DataContral::playerData->WorldInfos[1].Money = 4321.5f;
    DataContral::playerData->WorldInfos[1].AIActiveTimes[500] = 17.f;
    DataContral::gameData->GameTime = 99;
    ASSERT_TRUE(DataContral::SaveData());
    Json saved = DataContral::playerData->ToJson();

    Boot();
    ASSERT_TRUE(LoadAndWait());
    EXPECT_TRUE(DataContral::playerData->ToJson() == saved);
    EXPECT_EQ(DataContral::gameData->GameTime, 99);
    EXPECT_EQ(DataContral::CurrentWorld()->ID, 2);
    EXPECT_EQ(DataContral::CurrentWorldInfo(), &DataContral::playerData->WorldInfos[1]);
    EXPECT_EQ(DataContral::CurrentWorldInfo()->Money, 4321.5f);
}

TEST_F(DataContralTest, MissingOrUndecodableConfigurationStopsWithoutCallback) {
    TempDir assets;
    for (bool garbage : {false, true}) {
        SCOPED_TRACE(garbage ? "garbage" : "missing");
        if (garbage) std::ofstream(assets.path / "GameConfigurations.bin", std::ios::binary) << "\x0f\x01";
        Boot(assets.path.string());
        eng::Log::Capture cap;
        EXPECT_FALSE(LoadAndWait());
        EXPECT_FALSE(DataContral::LastError().empty());
        EXPECT_TRUE(cap.Contains(DataContral::LastError())) << DataContral::LastError();
        EXPECT_FALSE(DataContral::playerData);
        EXPECT_FALSE(store->Has("PlayerInfo"));
    }
}

TEST_F(DataContralTest, UnreadableOrUnfittingRecordIsKeptAsideAndDefaultsUsed) {
    const std::string bad[] = {"{\"CurrentWorldId\": 2, \"WorldInf", "[1, 2]"};
    for (const std::string& text : bad) {
        SCOPED_TRACE(text);
        Boot();
        {
            auto st = store->db().Prepare("INSERT OR REPLACE INTO kv(key, value) VALUES('PlayerInfo', ?1);");
            st.Bind(1, text).Run();
        }
        ASSERT_TRUE(LoadAndWait());
        EXPECT_EQ(DataContral::playerData->CurrentWorldId, 1);  // defaults
        auto q = store->Quarantined();
        ASSERT_FALSE(q.empty());
        EXPECT_EQ(q.back().key, "PlayerInfo");
        EXPECT_EQ(q.back().value, text);
        Json stored = *store->Get("PlayerInfo");  // the defaults were stored in its place
        EXPECT_EQ(stored["CurrentWorldId"], 1);
        EXPECT_EQ(stored["WorldInfos"].size(), 2u);
    }
}

// One bad field no longer costs the player everything: it takes its default, the rest loads, and
// the record as stored is kept aside for inspection. A number too large for a double (which no
// JSON reader holds) counts as one bad field too.
TEST_F(DataContralTest, BadFieldTakesItsDefaultTheRestOfTheRecordLoads) {
    const auto record = [](const std::string& diamonds) {
        return R"({"CurrentWorldId": 2, "Diamonds": )" + diamonds +
               R"(, "WorldInfos": [{"IsUnlock": true, "Money": 250}, {"IsUnlock": true, "ItemIndex": 6}]})";
    };
    // (stored text, what the error line names)
    const std::pair<std::string, std::string> bad[] = {
        {record("\"x\""), "Diamonds"}, {record("1e309"), "1e309"}, {record("-4"), "Diamonds"}};
    for (const auto& [text, named] : bad) {
        SCOPED_TRACE(text);
        Boot();
        {
            auto st = store->db().Prepare("INSERT OR REPLACE INTO kv(key, value) VALUES('PlayerInfo', ?1);");
            st.Bind(1, text).Run();
        }
        eng::Log::Capture cap;
        ASSERT_TRUE(LoadAndWait());
        const PlayerInfo& p = *DataContral::playerData;
        EXPECT_EQ(p.Diamonds, 0);
        EXPECT_EQ(p.CurrentWorldId, 2);
        EXPECT_EQ(p.WorldInfos[0].Money, 250);
        EXPECT_EQ(p.WorldInfos[1].ItemIndex, 6);
        EXPECT_TRUE(p.WorldInfos[1].IsUnlock);
        EXPECT_TRUE(cap.Contains(named)) << "the error line names the field or the value";
        auto q = store->Quarantined();
        ASSERT_FALSE(q.empty());
        EXPECT_EQ(q.back().key, "PlayerInfo");
        EXPECT_EQ(q.back().value, text) << "kept aside as stored";
        ASSERT_TRUE(DataContral::SaveData());
        EXPECT_EQ((*store->Get("PlayerInfo"))["Diamonds"], 0);
    }
}

// A read-only or full disk while a bad record is loaded: the game still starts (no endless
// loading), says the save failed, and the record as stored is kept aside with the first write that
// works again, before anything replaces it.
TEST_F(DataContralTest, DiskThatCannotBeWrittenNeitherStopsTheLoadNorLosesTheBadRecord) {
    const std::string unparsable = "{\"CurrentWorldId\": 2, \"WorldInf";
    Boot();
    {
        auto st = store->db().Prepare("INSERT OR REPLACE INTO kv(key, value) VALUES('PlayerInfo', ?1);");
        st.Bind(1, unparsable).Run();
    }
    eng::WriteFaultVfs::SetFailing(true);
    eng::Log::Capture cap;
    ASSERT_TRUE(LoadAndWait()) << "the records load even when nothing can be written";
    EXPECT_EQ(DataContral::playerData->CurrentWorldId, 1);
    EXPECT_FALSE(DataContral::SaveError().empty());
    EXPECT_FALSE(DataContral::SaveData());
    EXPECT_TRUE(cap.Contains("saving failed"));
    eng::WriteFaultVfs::SetFailing(false);
    EXPECT_TRUE(store->Quarantined().empty()) << "nothing could be written yet";
    ASSERT_TRUE(DataContral::SaveData());
    EXPECT_TRUE(DataContral::SaveError().empty());
    auto q = store->Quarantined();
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].value, unparsable);
    EXPECT_EQ((*store->Get("PlayerInfo"))["CurrentWorldId"], 1);
}

// Where the store is a working copy (the browser page), a copy to lasting storage that failed is
// a failed save: a write that works meanwhile does not hide it, a disk error wins while both fail,
// and only a copy that works clears it.
TEST_F(DataContralTest, FailedCopyOfTheStoreCountsAsAFailedSaveUntilACopyWorks) {
    Boot();
    ASSERT_TRUE(LoadAndWait());
    eng::Log::Capture cap;
    DataContral::SetCopyError("QuotaExceededError");
    EXPECT_EQ(DataContral::SaveError(), "QuotaExceededError");
    EXPECT_TRUE(cap.Contains("could not be kept"));
    ASSERT_TRUE(DataContral::SaveData());
    EXPECT_EQ(DataContral::SaveError(), "QuotaExceededError") << "the write worked, its copy has not yet";

    eng::WriteFaultVfs::SetFailing(true);
    DataContral::gameData->GameTime += 1;  // something to write
    EXPECT_FALSE(DataContral::SaveData());
    EXPECT_NE(DataContral::SaveError(), "QuotaExceededError") << "the disk's own error comes first";
    eng::WriteFaultVfs::SetFailing(false);
    ASSERT_TRUE(DataContral::SaveData());
    EXPECT_EQ(DataContral::SaveError(), "QuotaExceededError");

    DataContral::SetCopyError("");
    EXPECT_TRUE(DataContral::SaveError().empty());
    EXPECT_TRUE(cap.Contains("kept again"));
}

// A store that cannot be read at all stops the load with a reason, and writes nothing: defaults
// must never replace a record that was not seen.
TEST_F(DataContralTest, StoreThatCannotBeReadStopsTheLoadWithAReason) {
    Boot();
    store->db().Exec("DROP TABLE kv;");
    ASSERT_FALSE(LoadAndWait());
    EXPECT_NE(DataContral::LastError().find("cannot read the saved game"), std::string::npos)
        << DataContral::LastError();
    EXPECT_EQ(DataContral::playerData, nullptr);
}

TEST_F(DataContralTest, OutOfRangeWorldNumberStaysInsideTheWorldList) {
    Boot();
    ASSERT_TRUE(LoadAndWait());
    DataContral::playerData->CurrentWorldId = 7;
    EXPECT_EQ(DataContral::CurrentWorld()->ID, 2);
    DataContral::playerData->CurrentWorldId = 0;
    EXPECT_EQ(DataContral::CurrentWorld()->ID, 1);
}

TEST_F(DataContralTest, LoadSaveOfAnyRecordUsesItsClassName) {
    Boot();
    EXPECT_EQ(DataContral::KeyOf<PlayerInfo>(), "PlayerInfo");
    EXPECT_EQ(DataContral::KeyOf<GameData>(), "GameData");
    auto g = DataContral::Load<GameData>();  // missing: defaults, stored at once
    EXPECT_EQ(g->GameTime, 0);
    EXPECT_EQ(*store->Get("GameData"), (Json{{"GameTime", 0}, {"LatestTime", 0}}));
    g->GameTime = 5;
    DataContral::Save(*g);
    EXPECT_EQ(DataContral::Load<GameData>()->GameTime, 5);
}
