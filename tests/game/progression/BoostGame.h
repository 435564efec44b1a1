#pragma once
// A booted game for boost tests: a headless run on the built assets with its own data dir, played
// until the first world's factory controller is ready. Pressing goes through the real UI hit test.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/services/PublisherSdk.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIGeometry.h"
#include "game/data/DataContral.h"
#include "game/data/PlayerInfo.h"
#include "game/data/WorldInfo.h"
#include "game/floor/GameContral.h"
#include "game/progression/BuffMgr.h"
#include "game/ui/MainPanel.h"
#include "game/ui/UIRoot.h"
#include "tests/support/TestDirs.h"

class BoostGame : public ::testing::Test {
  protected:
    static constexpr float kFrame = cog::app::Application::kFrame;

    void TearDown() override { app.reset(); }

    bool tutorials = false;  // set before Boot to run with the guided tutorials
    float screenHeight = 0;  // set before Boot for a screen other than 1080 x 1920
    int abValue = 0;         // set before Boot: the remote A/B value (1 sends HOME to the new home)

    // Boots and plays until the world scene's controller is ready. `prepare` changes the freshly
    // loaded records before the world scene starts.
    void Boot(const std::function<void(PlayerInfo&, WorldInfo&)>& prepare = {}) {
        cog::app::Options o = cog::test::HeadlessOptions(dir.path(), tutorials);
        o.adSeconds = 1;
        o.screenHeight = screenHeight;
        o.ab = abValue;
        app = std::make_unique<cog::app::Application>(o);
        std::string err;
        ASSERT_TRUE(app->Boot(err)) << err;
        ASSERT_TRUE(RunUntil([] { return DataContral::playerData && DataContral::CurrentWorldInfo(); }, 5));
        ASSERT_EQ(engine().sceneName(), "S0");
        if (prepare) prepare(*DataContral::playerData, *DataContral::CurrentWorldInfo());
        ASSERT_TRUE(RunUntil([] { return GameContral::Inst && GameContral::Inst->IsReady; }, 15));
    }
    // Boots and plays until the main panel has released its boost buttons (which restarts the
    // boost-offer timer), so that a test's own timer calls come after it.
    void BootReleased() {
        Boot(Returning(true));
        ASSERT_NE(UIRoot::Inst->Get<MainPanel>(), nullptr);
        ASSERT_TRUE(RunUntil([] { return UIRoot::Inst->Get<MainPanel>()->IsShowBuff; }, 21));
        app->Frame();
    }
    // A player past the first-start tutorial; `homeAndOrder` also past the home and order ones.
    static std::function<void(PlayerInfo&, WorldInfo&)> Returning(bool homeAndOrder = true) {
        return [homeAndOrder](PlayerInfo& p, WorldInfo&) {
            p.ShowNewPlayerTutorial = false;
            if (homeAndOrder) p.ShowHomeTutorial = p.ShowOrderTutorial = false;
        };
    }
    // Frames of 1/60 s until pred holds; false if it still does not after `limit` seconds.
    bool RunUntil(const std::function<bool()>& pred, double limit) {
        for (int i = 0; i < limit * 60; ++i) {
            if (pred()) return true;
            app->Frame();
        }
        return pred();
    }
    void Play(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) app->Frame();
    }
    // A tap on the centre of the UI element at `path` (from a scene root), as the player makes it.
    void Press(const std::string& path) {
        eng::GameObject* go = engine().Find(path);
        ASSERT_NE(go, nullptr) << path;
        ASSERT_TRUE(go->activeInHierarchy()) << path;
        auto rect = eng::UIGeometry::ScreenRectOf(go->GetComponent<eng::RectTransform>());
        ASSERT_TRUE(rect.has_value()) << path;
        eng::Input* in = engine().Get<eng::Input>();
        in->FeedPointerDown(rect->center);
        in->FeedPointerUp(rect->center);
        app->Frame();
        app->Frame();
    }
    // Plays until the rewarded video on screen (if any) has closed and its outcome has arrived.
    void FinishAd() {
        RunUntil([this] { return !sdk()->showing().has_value(); }, 10);
        Play(1);
    }

    eng::Engine& engine() { return app->engine(); }
    eng::PublisherSdk* sdk() { return engine().Get<eng::PublisherSdk>(); }
    GameContral& gc() { return *GameContral::Inst; }
    BuffMgr& buffs() { return BuffMgr::Inst(); }

    cog::test::TempDir dir{"boosts"};
    std::unique_ptr<cog::app::Application> app;
};
