// The support object's boost-offer timer: the offer panel opens 90 s of game time after the last
// restart, not while a boost runs, and only once the factory controller is ready.
#include <gtest/gtest.h>

#include "engine/services/PublisherSdk.h"
#include "game/core/GameSupport.h"
#include "game/progression/BuffActions.h"
#include "game/ui/ClickBuffPanel.h"
#include "game/ui/UIRoot.h"
#include "tests/game/progression/BoostGame.h"

namespace {

class BoostOfferTimer : public BoostGame {
  protected:
    bool Offered() { return UIRoot::Inst->Get<ClickBuffPanel>() != nullptr; }
    GameSupport& support() { return *GameSupport::Inst.Get(); }
};

TEST_F(BoostOfferTimer, ARestartPutsTheWaitBackToTheStart) {
    BootReleased();
    support().ShowClickPanel();
    Play(50);
    support().ShowClickPanel();
    Play(89.5);  // 139.5 s after the first call
    EXPECT_FALSE(Offered());
    Play(1);
    EXPECT_TRUE(Offered());
}

TEST_F(BoostOfferTimer, TheWaitIsGameTime) {
    BootReleased();
    support().ShowClickPanel();
    Play(60);
    engine().SetTimeScale(0);  // as while an advertisement plays
    Play(60);
    engine().SetTimeScale(1);
    Play(29.5);
    EXPECT_FALSE(Offered());
    Play(1);
    EXPECT_TRUE(Offered());
}

TEST_F(BoostOfferTimer, NoOfferWhileABoostRunsAndNoneLaterWithoutARestart) {
    BootReleased();
    support().ShowClickPanel();
    Play(80);
    // Still running at 90 s; its end restarts nothing (the game's boosts restart the timer through
    // the main panel when they end).
    buffs().AddBuff(std::make_shared<BaseBuff>("Test", 20.f, nullptr, nullptr, nullptr));
    Play(200);
    EXPECT_FALSE(buffs().HasBuff());
    EXPECT_FALSE(Offered());
    support().ShowClickPanel();
    Play(90.5);
    EXPECT_TRUE(Offered());
}

TEST_F(BoostOfferTimer, TheOfferWaitsForTheFactoryToBeReady) {
    BootReleased();
    engine().RegisterScene("Away", [](eng::Engine&) {});
    support().ShowClickPanel();
    Play(85);
    engine().LoadScene("Away");
    Play(20);  // 90 s passed without a factory: the timer waits
    EXPECT_FALSE(Offered());
    engine().LoadScene("S1");
    Play(0.5);
    EXPECT_FALSE(Offered());  // the new controller is not ready in its first second
    ASSERT_TRUE(RunUntil([] { return GameContral::Inst && GameContral::Inst->IsReady; }, 5));
    Play(0.1);
    EXPECT_TRUE(Offered());
}

}  // namespace
