// The reward fly-in: fifteen pooled icons under the panel's "Top/Icons", the amount credited in
// one piece about 1.1 s of real time after the call, each burst its own credit.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/pool/ObjectPool.h"
#include "engine/ui/Text.h"
#include "game/core/EvtDispatcher.h"
#include "game/core/VFX.h"
#include "game/ui/MainPanel.h"
#include "game/ui/UIRoot.h"
#include "tests/game/progression/BoostGame.h"

namespace {

// Records the argument of each money event in order, so tests can tell when a reward was credited
// and whether it came in one piece.
class RewardFlyInTest : public BoostGame {
  protected:
    // Each test calls this first. The listener is added after Boot, so payments made while booting
    // are not in money.
    void SetUpWorld() {
        Boot(Returning());
        m = UIRoot::Inst->Get<MainPanel>();
        ASSERT_NE(m, nullptr);
        from = m->Buffs ? m->Buffs->position() : eng::Vec3(0.f);
        EvtDispatcher::AddListener(Events::OnMoneyChange, EvtHandler::Lambda(this, [this](const EvtArgs& a) {
                                       money.push_back(std::get<float>(a.at(0)));
                                   }));
    }
    // Credits of exactly these amounts, ignoring whatever else the world pays meanwhile.
    std::vector<float> Credited(std::initializer_list<float> amounts) {
        // The result follows the order of the credits, not of the list. Floats are compared
        // exactly, which holds for the whole amounts used here. List an amount once: naming it
        // twice would report each matching credit twice.
        std::vector<float> out;
        for (float v : money)
            for (float a : amounts)
                if (v == a) out.push_back(v);
        return out;
    }
    int Spawned(const char* name) { return VFX::pool->SpawnedCount(name); }

    MainPanel* m = nullptr;
    eng::Vec3 from{0.f};
    std::vector<float> money;
};

TEST_F(RewardFlyInTest, TwoQuickRewardsFlyTwoBurstsAndCreditEachAboutASecondLater) {
    SetUpWorld();
    const float money0 = DataContral::CurrentWorldInfo()->Money;
    // Timeline from this call: the first credit is due at about 1.1 s, the second at 0.3 + 1.1 =
    // 1.4 s. The checks at 1.0, 1.15 and 1.45 s fall just before, between and just after them.
    m->ShowMoney(from, 100, false);
    Play(0.3);
    m->ShowMoney(from, 50, false);
    EXPECT_EQ(Spawned("MoneyIcon"), 15);  // the first burst is out, the second leaves next frame
    Play(0.7);                            // 1.0 s after the first call
    EXPECT_TRUE(Credited({100, 50}).empty());
    EXPECT_EQ(Spawned("MoneyIcon"), 30);
    Play(0.15);
    EXPECT_EQ(Credited({100, 50}), std::vector<float>{100});
    Play(0.3);
    EXPECT_EQ(Credited({100, 50}), (std::vector<float>{100, 50}));
    // At least, not exactly, since the world may pay other money meanwhile.
    EXPECT_GE(DataContral::CurrentWorldInfo()->Money, money0 + 150);
    Play(1);
    EXPECT_EQ(Spawned("MoneyIcon"), 0);                       // every icon went back to the pool
    EXPECT_EQ(m->CoinIconTra->localScale(), eng::Vec3(1.f));  // the bump settled
    EXPECT_EQ(Credited({100, 50}).size(), 2u);
}

TEST_F(RewardFlyInTest, ZeroStillFliesAndCreditsZero) {
    SetUpWorld();
    int zeros = 0;
    // The world may have raised zero events of its own, so they are counted beforehand and exactly
    // one more is expected.
    for (float v : money) zeros += v == 0;
    m->ShowMoney(from, 0, false);
    Play(0.5);
    EXPECT_EQ(Spawned("MoneyIcon"), 15);
    Play(0.7);
    int after = 0;
    for (float v : money) after += v == 0;
    EXPECT_EQ(after, zeros + 1);
}

TEST_F(RewardFlyInTest, TheTipShowsAtOnceWhenAsked) {
    SetUpWorld();
    int tips = Spawned("UITip");
    m->ShowMoney(from, 1234, true);
    // Checked with no frame in between: the tip does not wait for the icons. Counts are relative
    // to the tips already out.
    EXPECT_EQ(Spawned("UITip"), tips + 1);
    bool found = false;
    for (eng::Transform* c : m->Top->children())
        if (c->gameObject()->name == "UITip" && c->gameObject()->activeSelf())
            if (eng::Transform* t = c->Find("Tip/Text"))
                found = found || t->gameObject()->GetComponent<eng::Text>()->text == "$ 1.23K";
    EXPECT_TRUE(found);
    m->ShowMoney(from, 5, false);
    EXPECT_EQ(Spawned("UITip"), tips + 1);
}

TEST_F(RewardFlyInTest, DiamondsFlyToTheirCounterAndCountWhole) {
    SetUpWorld();
    const int d0 = DataContral::playerData->Diamonds;
    m->ShowDiamonds(from, 7.9);
    Play(0.5);
    EXPECT_EQ(Spawned("DiamondsIcon"), 15);
    EXPECT_EQ(Spawned("MoneyIcon"), 0);
    // Half a second in, the icons are flying but the balance has not moved yet.
    EXPECT_EQ(DataContral::playerData->Diamonds, d0);
    Play(0.7);
    // 7.9 is credited as 7, the fraction being dropped.
    EXPECT_EQ(DataContral::playerData->Diamonds, d0 + 7);
    EXPECT_EQ(m->DiamondsTxt->text, UIRoot::GetNumStr(d0 + 7, 0));
}

TEST_F(RewardFlyInTest, RealTimeCreditsEvenWhileTheGameIsPaused) {
    SetUpWorld();
    // Scaled time stands still from here, so a credit timed by the game clock would never arrive
    // within the 1.2 s played.
    engine().SetTimeScale(0);
    m->ShowMoney(from, 77, false);
    Play(1.2);
    EXPECT_EQ(Credited({77}), std::vector<float>{77});
    engine().SetTimeScale(1);
}

TEST_F(RewardFlyInTest, UnknownTypeFliesAndCreditsNothing) {
    SetUpWorld();
    const int d0 = DataContral::playerData->Diamonds;
    // The last argument is the reward type. 2 is neither money nor diamonds, so no icon is spawned
    // and the 42 reaches neither balance, even 1.5 s later.
    m->CreateObjEffect(from, 42, m->CoinIconTra, 2);
    Play(0.5);
    EXPECT_EQ(Spawned("MoneyIcon") + Spawned("DiamondsIcon"), 0);
    Play(1);
    EXPECT_TRUE(Credited({42}).empty());
    EXPECT_EQ(DataContral::playerData->Diamonds, d0);
}

TEST_F(RewardFlyInTest, APanelClosedBeforeTheCreditCreditsNothing) {
    SetUpWorld();
    m->ShowMoney(from, 321, false);
    Play(0.5);
    // Closed at 0.5 s, before the credit is due at about 1.1 s; playing on to 2 s covers that
    // moment. The listener belongs to the test, not to the panel, so it would still hear a late
    // credit.
    UIRoot::Inst->Close<MainPanel>();
    Play(1.5);
    EXPECT_TRUE(Credited({321}).empty());
}

}  // namespace
