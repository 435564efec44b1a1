// The start-up sequence, the one-second clock, the autosave and saving on focus changes, played
// on a real boot (real assets, a fresh data dir per test).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/Application.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/services/PublisherSdk.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "game/core/GameSupport.h"
#include "game/core/LoadPanel.h"
#include "game/data/DataContral.h"
#include "game/data/GameData.h"
#include "game/data/PlayerInfo.h"
#include "game/ui/UIRoot.h"

using cog::app::Application;
using cog::app::Options;

namespace {

class BootTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char tmpl[] = "/tmp/cogmill-boot-XXXXXX";
        dir_ = mkdtemp(tmpl);
        opts_.headless = true;
        opts_.dataDir = dir_;
        opts_.assetsDir = COGMILL_BUILD_ASSETS;
    }
    void TearDown() override {
        app_.reset();
        std::filesystem::remove_all(dir_);
    }
    Application& Boot() {
        app_ = std::make_unique<Application>(opts_);
        std::string err;
        EXPECT_TRUE(app_->Boot(err)) << err;
        return *app_;
    }
    // Frames of 1/60 s until pred holds (false after `limit` seconds).
    template <class Pred>
    bool RunUntil(Pred pred, double limit = 10) {
        for (int i = 0; i < limit * 60; ++i) {
            if (pred()) return true;
            app_->Frame();
        }
        return pred();
    }
    void RunSeconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) app_->Frame();
    }
    int StoredGameTime() {
        eng::KeyValueStore store(eng::KeyValueStore::FileIn(dir_));
        auto j = store.Get("GameData");
        return j ? j->value("GameTime", -1) : -1;
    }

    std::string dir_;
    Options opts_;
    std::unique_ptr<Application> app_;
};

TEST_F(BootTest, FirstStartStoresDefaultsThenEntersWorldOne) {
    eng::Log::Capture log;
    Application& app = Boot();
    EXPECT_EQ(app.engine().sceneName(), "S0");
    ASSERT_TRUE(RunUntil([&] { return app.engine().sceneName() == "S1"; }));
    // The records were written before the world scene was requested.
    eng::KeyValueStore store(eng::KeyValueStore::FileIn(dir_));
    ASSERT_TRUE(store.Has("PlayerInfo"));
    ASSERT_TRUE(store.Has("GameData"));
    EXPECT_EQ(store.Get("PlayerInfo")->value("CurrentWorldId", 0), 1);
    for (const char* line : {"start!!!!", "LoadDataFinish", "start"}) EXPECT_TRUE(log.Contains(line)) << line;
    // The loading panel covers the scene load and closes about a second later.
    ASSERT_NE(UIRoot::Inst->Get<LoadPanel>(), nullptr);
    EXPECT_EQ(UIRoot::Inst->Get<LoadPanel>()->GetCurrentSortLayer(), 99);
    RunSeconds(1.1);
    EXPECT_EQ(UIRoot::Inst->Get<LoadPanel>(), nullptr);
}

TEST_F(BootTest, WithoutTheSdkReadyNoticeTheLoadingPanelStaysAndCyclesItsDots) {
    Application& app = Boot();
    app.engine().Get<eng::PublisherSdk>()->settings().readyDelayFrames = -1;  // never ready
    app.Frame();  // the boot component starts in the first frame
    eng::WeakRef<LoadPanel> panel(UIRoot::Inst->Get<LoadPanel>());
    ASSERT_TRUE(panel);
    std::vector<std::string> seen{panel->text->text};
    for (int i = 0; i < 180; ++i) {
        app.Frame();
        ASSERT_TRUE(panel);
        if (seen.back() != panel->text->text) seen.push_back(panel->text->text);
    }
    // The label is authored as "LOADING", which the first change keeps; then a change a little
    // more than every 0.3 s.
    ASSERT_GE(seen.size(), 6u);
    EXPECT_EQ(
        std::vector<std::string>(seen.begin(), seen.begin() + 6),
        (std::vector<std::string>{"LOADING", "LOADING.", "LOADING..", "LOADING...", "LOADING", "LOADING."}));
    EXPECT_EQ(app.engine().sceneName(), "S0");
    EXPECT_FALSE(GameSupport::Inst->IsInit);
}

TEST_F(BootTest, ClockTicksOncePerSecondAndOnlyOncePerLongFrame) {
    Application& app = Boot();
    ASSERT_TRUE(RunUntil([&] { return GameSupport::Inst && GameSupport::Inst->IsInit; }));
    int t0 = DataContral::gameData->GameTime;
    // Frames of 1/60 s sum to just under 1 after 60 frames: a tick every 61 frames.
    RunSeconds(5.1);
    EXPECT_EQ(DataContral::gameData->GameTime - t0, 5);
    app.Frame(3.f);  // one long frame: one tick, not three
    EXPECT_EQ(DataContral::gameData->GameTime - t0, 6);
    app.engine().SetTimeScale(0);  // an advertisement is open
    RunSeconds(4);
    EXPECT_EQ(DataContral::gameData->GameTime - t0, 6);
}

TEST_F(BootTest, AutosaveNeedsMoreThanSixtySecondsAndFocusChangesSave) {
    Application& app = Boot();
    ASSERT_TRUE(RunUntil([&] { return GameSupport::Inst && GameSupport::Inst->IsInit; }));
    int stored = StoredGameTime();
    GameSupport::Inst->SaveTimeValue = 0;
    for (int i = 0; i < 4; ++i) app.Frame(15.f);  // exactly 60 s: no save yet
    EXPECT_EQ(StoredGameTime(), stored);
    app.Frame(0.5f);
    int afterAutosave = StoredGameTime();
    EXPECT_EQ(afterAutosave, DataContral::gameData->GameTime);
    EXPECT_GT(afterAutosave, stored);

    for (bool focus : {false, true}) {
        DataContral::gameData->GameTime += 100;
        app.engine().SetFocus(focus);
        EXPECT_EQ(StoredGameTime(), DataContral::gameData->GameTime) << "focus " << focus;
    }
}

TEST_F(BootTest, SecondRunLoadsWhatTheFirstSaved) {
    Boot();
    ASSERT_TRUE(RunUntil([&] { return app_->engine().sceneName() == "S1"; }));
    RunSeconds(3);
    DataContral::playerData->Diamonds = 42;
    app_->Quit();
    int savedTime = DataContral::gameData->GameTime;
    app_.reset();

    Boot();
    ASSERT_TRUE(RunUntil([&] { return DataContral::playerData != nullptr; }));
    EXPECT_EQ(DataContral::playerData->Diamonds, 42);
    EXPECT_EQ(DataContral::gameData->GameTime, savedTime);
}

TEST_F(BootTest, UnreadableTablesStopTheBootOnTheLoadingPanel) {
    // A copy of the assets whose tables file is garbage.
    std::string assets = dir_ + "/assets";
    std::filesystem::copy(COGMILL_BUILD_ASSETS, assets, std::filesystem::copy_options::recursive);
    std::ofstream(assets + "/GameConfigurations.bin", std::ios::trunc) << "\xff\xff\xff not a message";
    opts_.assetsDir = assets;
    opts_.dataDir = dir_ + "/data";
    Application& app = Boot();
    RunSeconds(3);
    EXPECT_EQ(app.engine().sceneName(), "S0");
    EXPECT_NE(UIRoot::Inst->Get<LoadPanel>(), nullptr);
    EXPECT_FALSE(app.StopReason().empty());
}

}  // namespace
