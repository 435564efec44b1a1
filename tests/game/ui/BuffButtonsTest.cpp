// The main panel's boost buttons in a booted game: the 20-second release and what the pending
// tutorials keep back, each button's advertisement with both outcomes, the buttons' return when
// their boost ends, and the boost-offer timer they restart.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Const.h"
#include "game/core/EvtDispatcher.h"
#include "game/floor/BaseGear.h"
#include "game/floor/DefaultGear.h"
#include "game/progression/BuffActions.h"
#include "game/ui/ClickBuffPanel.h"
#include "game/ui/MainPanel.h"
#include "game/ui/UIRoot.h"
#include "tests/game/progression/BoostGame.h"

namespace {

// Takes the main panel's click, double and cash boost buttons through their full round in a booted
// app: press, advertisement, boost running with the button hidden, button back when the boost
// ends. Time is simulated with Play and RunUntil, so the 20-second release and the 90-second offer
// timer are checked shortly before and shortly after they are due. The buttons share the list of
// running boosts, the IsShowBuff flag and one offer timer, which both the release and a returning
// button restart. Tests that need the buttons visible from the start begin with BootReleased.
constexpr const char* kClick = "UIRoot/Root/MainPanel/Buttom/Buffs/ClickBuff";
constexpr const char* kDouble = "UIRoot/Root/MainPanel/Buttom/Buffs/DoubleBuff";
constexpr const char* kCash = "UIRoot/Root/MainPanel/Buttom/Buffs/CashBuff";

// Uses activeInHierarchy, so a button that is active itself still counts as hidden while a parent
// such as Buffs is inactive. A null pointer counts as not shown.
bool Shown(const eng::Component* c) {
    return c && c->gameObject()->activeInHierarchy();
}
bool Shown(const eng::Transform* t) {
    return t && t->gameObject()->activeInHierarchy();
}

class BuffButtonsTest : public BoostGame {
  protected:
    MainPanel& panel() { return *UIRoot::Inst->Get<MainPanel>(); }
    bool Offered() { return UIRoot::Inst->Get<ClickBuffPanel>() != nullptr; }
    // A level-1 gear meshing with the drive gear: the machine runs and the gear pays.
    void PowerUp() {
        eng::Vec3 d = gc().DefaultGear->transform()->position();
        // The distance is 0.05 less than Radius + 0.42, so the gears overlap a little instead of
        // just touching. BasePower above zero then confirms that the machine runs.
        gc().CreatGrea(1, {d.x, Const::GearH, d.z - (gc().DefaultGear->Radius + 0.42f - 0.05f)});
        gc().RefreshAllGearState(true);
        ASSERT_GT(gc().BasePower, 0.f);
    }
    std::string CashText() {
        eng::Transform* num = panel().CashBuffBtn->transform()->Find("Num");
        return num ? num->gameObject()->GetComponent<eng::Text>()->text : "<none>";
    }
};

TEST_F(BuffButtonsTest, ButtonsComeOutAfterTwentySecondsOfGameTimeAndStartTheOfferTimer) {
    Boot(Returning());
    MainPanel& m = panel();
    EXPECT_FALSE(Shown(m.ClickBuffBtn));
    Play(10);
    engine().SetTimeScale(0);  // an advertisement: the wait stands still
    Play(30);
    engine().SetTimeScale(1);
    // The 30 s at time scale 0 do not count: 10 + 9.5 = 19.5 s of game time, just short of the
    // release. The next second brings it to 20.5.
    Play(9.5);
    EXPECT_FALSE(m.IsShowBuff);
    EXPECT_FALSE(Shown(m.ClickBuffBtn));
    Play(1);
    EXPECT_TRUE(m.IsShowBuff);
    EXPECT_TRUE(Shown(m.Buffs));
    EXPECT_TRUE(Shown(m.ClickBuffBtn));
    EXPECT_TRUE(Shown(m.DoubleBuffBtn));
    EXPECT_TRUE(Shown(m.CashBuffBtn));
    // No earnings yet: the cash boost offers 500.
    EXPECT_EQ(m.CashBuffMoney, 500.f);
    EXPECT_EQ(CashText(), "500");
    // The release restarted the boost-offer timer.
    Play(89);
    // The release came at 20 s and the clock stood at 20.5 before this wait, so the timer is at
    // about 89.5 s here and at 91 after the next step.
    EXPECT_FALSE(Offered());
    Play(1.5);
    EXPECT_TRUE(Offered());
}

TEST_F(BuffButtonsTest, PendingTutorialsKeepTheirButtonsBack) {
    tutorials = true;
    Boot();  // a first start: the first-start tutorial keeps every boost button away
    Play(25);
    EXPECT_FALSE(panel().IsShowBuff);
    for (auto* b : {panel().ClickBuffBtn, panel().DoubleBuffBtn, panel().CashBuffBtn}) EXPECT_FALSE(Shown(b));

    struct Case {
        bool home, order;
        bool doubleShown, cashShown;
    };
    // All four combinations: a pending home tutorial holds back the double button and a pending
    // order tutorial the cash button. Neither of them holds back the click button.
    for (Case c : {Case{true, true, false, false}, Case{true, false, false, true},
                   Case{false, true, true, false}, Case{false, false, true, true}}) {
        SCOPED_TRACE(testing::Message() << "home " << c.home << " order " << c.order);
        // Hidden again for each row, since the row before leaves its buttons showing. The second
        // row shows the cash button, for example, and the third expects it hidden.
        for (auto* b : {panel().ClickBuffBtn, panel().DoubleBuffBtn, panel().CashBuffBtn})
            b->gameObject()->SetActive(false);
        DataContral::playerData->ShowHomeTutorial = c.home;
        DataContral::playerData->ShowOrderTutorial = c.order;
        panel().InitBuff();
        EXPECT_TRUE(Shown(panel().ClickBuffBtn));
        EXPECT_EQ(Shown(panel().DoubleBuffBtn), c.doubleShown);
        EXPECT_EQ(Shown(panel().CashBuffBtn), c.cashShown);
    }
}

TEST_F(BuffButtonsTest, WithoutTutorialsANewPlayerGetsEveryButton) {
    Boot();  // a first start, but nothing in this build would ever reveal held-back buttons
    // The limit of 21 s leaves one second beyond the 20-second release.
    ASSERT_TRUE(RunUntil([this] { return panel().IsShowBuff; }, 21));
    for (auto* b : {panel().ClickBuffBtn, panel().DoubleBuffBtn, panel().CashBuffBtn}) EXPECT_TRUE(Shown(b));
}

TEST_F(BuffButtonsTest, ClickButtonStartsItsBoostAndReturnsWhenItEnds) {
    BootReleased();
    Press(kClick);
    EXPECT_EQ(sdk()->showing()->placement, "autoclick");
    FinishAd();
    EXPECT_FALSE(Shown(panel().ClickBuffBtn));
    ASSERT_TRUE(buffs().HasBuff(Const::ClickBuffName));
    EXPECT_TRUE(Shown(gc().ClickHand));
    // While it runs no offer comes (the release's timer finds a boost running).
    ASSERT_TRUE(RunUntil([this] { return !buffs().HasBuff(); }, Const::ClickBuffTime + 1));
    EXPECT_FALSE(Offered());
    // RunUntil stops as soon as no boost is left; one more frame lets the button and the hand
    // follow.
    app->Frame();
    EXPECT_TRUE(Shown(panel().ClickBuffBtn));
    EXPECT_FALSE(Shown(gc().ClickHand));
    // Its return restarted the offer timer.
    Play(89.5);
    // Counted from the button's return, 89.5 s is just short of the 90-second timer and the next
    // second takes it past.
    EXPECT_FALSE(Offered());
    Play(1);
    EXPECT_TRUE(Offered());
}

TEST_F(BuffButtonsTest, AFailedAdvertisementLeavesEveryButtonAsItWas) {
    for (eng::AdMode mode : {eng::AdMode::Close, eng::AdMode::Unavailable}) {
        SCOPED_TRACE(eng::ToString(mode));
        BootReleased();
        sdk()->SetMode(mode);
        app->Frame();
        float money = DataContral::CurrentWorldInfo()->Money;
        // Calls the handlers directly, so both modes run the same code even if a greyed button
        // would take no press.
        panel().ClickBuffBtnCB();
        FinishAd();
        panel().DoubleBuffBtnCB();
        FinishAd();
        panel().CashBuffBtnCB();
        FinishAd();
        Play(2);
        EXPECT_FALSE(buffs().HasBuff());
        for (auto* b : {panel().ClickBuffBtn, panel().DoubleBuffBtn, panel().CashBuffBtn})
            EXPECT_TRUE(Shown(b));
        EXPECT_EQ(DataContral::CurrentWorldInfo()->Money, money);
        // An advertisement stops game time, so a failed one must also set the scale back to 1 or
        // the game would stand still.
        EXPECT_EQ(engine().timeScale(), 1.f);
        // The app is torn down here so that the next mode boots a fresh one.
        app.reset();
    }
}

TEST_F(BuffButtonsTest, DoubleBoostDoublesEveryCutAndGearPayment) {
    BootReleased();
    PowerUp();
    const float cut = gc().OnceCuttingProfit();
    const float gear = gc().GearProfit();
    // Payments are told apart by their amount alone. If the two were equal, each payment would be
    // counted twice in the sums below.
    ASSERT_NE(cut, gear);
    // A multiset, because the same amount arrives many times and the checks need to know how
    // often.
    std::multiset<float> paid;
    EvtDispatcher::AddListener(Events::OnMoneyChange, EvtHandler::Lambda(this, [&](const EvtArgs& a) {
                                   paid.insert(std::get<float>(a.at(0)));
                               }));
    Play(8);
    ASSERT_GT(paid.count(cut), 0u);
    ASSERT_GT(paid.count(gear), 0u);
    // The two counts make up the whole set, so no other amount was paid, in particular no doubled
    // one before the boost.
    EXPECT_EQ(paid.count(cut) + paid.count(gear), paid.size());

    Press(kDouble);
    EXPECT_EQ(sdk()->showing()->placement, "double");
    FinishAd();
    EXPECT_FALSE(Shown(panel().DoubleBuffBtn));
    EXPECT_TRUE(Shown(gc().DoubleEffect));
    ASSERT_TRUE(buffs().HasBuff(Const::DoubleBuffName));
    // Drops what was paid at the single rate before the boost began; from here on a single payment
    // would break the sum below.
    paid.clear();
    // Stops 3 s early, so that no payment after the boost's end gets into the set.
    Play(Const::DoubleBuffTime - 3);
    EXPECT_GT(paid.count(2 * cut), 0u);
    EXPECT_GT(paid.count(2 * gear), 0u);
    // Doubling a float is exact, so looking up 2 * cut and 2 * gear by equality finds the
    // payments.
    EXPECT_EQ(paid.count(2 * cut) + paid.count(2 * gear), paid.size());

    ASSERT_TRUE(RunUntil([this] { return !buffs().HasBuff(); }, 5));
    app->Frame();
    EXPECT_TRUE(Shown(panel().DoubleBuffBtn));
    EXPECT_FALSE(Shown(gc().DoubleEffect));
    paid.clear();
    Play(8);
    EXPECT_EQ(paid.count(cut) + paid.count(gear), paid.size());
    EXPECT_GT(paid.size(), 0u);
}

TEST_F(BuffButtonsTest, CashButtonPaysOnceByTheFlyInAndReturnsWithAFreshAmount) {
    BootReleased();
    PowerUp();
    // The release set the amount before the gear was running. Showing the button again works it
    // out anew from the present EarningSpeed.
    panel().ShowCashBuffBtn(true);  // now with earnings
    const float offered = panel().CashBuffMoney;
    EXPECT_FLOAT_EQ(offered, gc().EarningSpeed() * Const::CashBuffValue);
    EXPECT_EQ(CashText(), UIRoot::GetNumStr(offered, 0));

    int credits = 0;
    EvtDispatcher::AddListener(Events::OnMoneyChange, EvtHandler::Lambda(this, [&](const EvtArgs& a) {
                                   // The machine keeps paying through the same event, so just a
                                   // payment equal to the offer counts; the comparison adds 1 or
                                   // 0.
                                   credits += std::get<float>(a.at(0)) == offered;
                               }));
    Press(kCash);
    EXPECT_EQ(sdk()->showing()->placement, "cash");
    ASSERT_TRUE(RunUntil([this] { return !Shown(panel().CashBuffBtn); }, 10));
    EXPECT_EQ(credits, 0);  // the icons fly first
    Play(1.2);
    EXPECT_EQ(credits, 1);
    ASSERT_TRUE(buffs().HasBuff(Const::CashBuffName));
    // The boost's time starts when the button goes, not when the money lands, so the 1.2 s of the
    // flight are already used up.
    EXPECT_NEAR(buffs().Left(*buffs().GetBuff(Const::CashBuffName)), Const::CashBuffTime - 1.2, 0.1);
    // 1.2 s plus CashBuffTime - 2 is 0.8 s short of the end; the second after that passes it by
    // 0.2 s.
    Play(Const::CashBuffTime - 2);
    EXPECT_FALSE(Shown(panel().CashBuffBtn));
    Play(1);
    EXPECT_TRUE(Shown(panel().CashBuffBtn));
    EXPECT_EQ(credits, 1);
    EXPECT_FLOAT_EQ(panel().CashBuffMoney, gc().EarningSpeed() * Const::CashBuffValue);
}

TEST_F(BuffButtonsTest, AnUnknownBoostShowsNoButtonButRestartsTheOfferTimer) {
    BootReleased();
    // All hidden first, so a button seen afterwards could only come from the ShowBuff call.
    for (auto* b : {panel().ClickBuffBtn, panel().DoubleBuffBtn, panel().CashBuffBtn})
        b->gameObject()->SetActive(false);
    Play(60);
    panel().ShowBuff(4);
    for (auto* b : {panel().ClickBuffBtn, panel().DoubleBuffBtn, panel().CashBuffBtn}) EXPECT_FALSE(Shown(b));
    Play(89.5);  // 149.5 s after the release: its timer would have fired at 90
    EXPECT_FALSE(Offered());
    Play(1);
    EXPECT_TRUE(Offered());
}

TEST_F(BuffButtonsTest, TheOfferPanelHidesTheClickButtonUntilItsBoostEnds) {
    BootReleased();
    // Opened by hand, which saves waiting for the offer timer.
    ClickBuffPanel* offer = UIRoot::Inst->Add<ClickBuffPanel>();
    ASSERT_NE(offer, nullptr);
    app->Frame();
    Press("UIRoot/Root/ClickBuffPanel/Root/ADButton");
    FinishAd();
    EXPECT_FALSE(Offered());
    EXPECT_FALSE(Shown(panel().ClickBuffBtn));
    ASSERT_TRUE(buffs().HasBuff(Const::ClickBuffName));
    Play(Const::ClickBuffTime - 3);
    EXPECT_FALSE(Shown(panel().ClickBuffBtn));
    // The wait before stopped 3 s short of the boost's full length, so 3 s more must be enough to
    // reach its end.
    ASSERT_TRUE(RunUntil([this] { return !buffs().HasBuff(); }, 3));
    app->Frame();
    EXPECT_TRUE(Shown(panel().ClickBuffBtn));
}

}  // namespace
