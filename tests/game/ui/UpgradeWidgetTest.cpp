/*
 * Checks the three upgrade cards of the main panel, Stack for income, Speed for the machine and
 * Num for buying gears, against the model and the money record of a booted game. A test prepares
 * the record, has the panel reopened on it, sets the money, presses a card and then compares
 * level, money, events and what the card shows. Where an advertisement pays, the press only asks
 * for it, and the level or rank is checked after WatchAd. Cards show the state of their last
 * redraw, so money or gears changed behind the panel need a refresh before the buttons are read.
 * The last test leaves the presses aside and measures the card texts against their boxes.
 */
#include <gtest/gtest.h>

#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Const.h"
#include "game/data/config/GameConfigurations.pb.h"
#include "game/machines/BaseMachine.h"
#include "game/ui/NewGearPanel.h"
#include "game/ui/NewMachinePanel.h"
#include "tests/game/ui/MainPanelFixture.h"

namespace {

class UpgradeWidget : public MainPanelWorld {
  protected:
    // Boots with the tutorial off, then applies the test's own changes to the record. Afterwards
    // panel points to the newly opened instance, and one tick has run on it.
    void BootWidgets(eng::AdMode ads = eng::AdMode::Watch,
                     const std::function<void(WorldInfo&)>& prepare = {}) {
        BootUI(
            [&](WorldInfo& w) {
                DataContral::playerData->ShowNewPlayerTutorial = false;
                if (prepare) prepare(w);
            },
            ads);
        UIRoot::Inst->Close<MainPanel>();  // reopened on the record as prepared
        panel = UIRoot::Inst->Add<MainPanel>();
        ASSERT_NE(panel, nullptr);
        engine->Tick(kFrame);
    }
    WorldModel& model() { return *DataContral::CurrentWorld(); }
    // Money set without the panel, then every widget redrawn as a money change would.
    void SetMoneyTo(float m) {
        // SetMoney takes a difference, so adding 0 keeps the amount at m and leaves just the
        // redraw.
        world().Money = m;
        panel->SetMoney(0);
    }
    void FillBoard() {
        // One gear per slot is enough to fill the board, whatever number of slots the world has.
        for (size_t i = 0; i < gc().birthPlaces.size(); ++i) gc().AddGear(1);
        ASSERT_FALSE(gc().HasEmptyPlace());
        // The gears were added past the panel, so without this redraw the card would still show
        // the buttons from when a slot was free.
        panel->Num->RefreshUI();
    }
    // A null button reads as not interactable, and a null text as "(none)", so a missing widget
    // doesn't crash the test.
    static bool Interactable(const eng::Button* b) { return b && b->interactable; }
    static std::string TextOf(const eng::Text* t) { return t ? t->text : "(none)"; }
};

}  // namespace

TEST_F(UpgradeWidget, AffordabilityDrivesColourButtonsAndTheOffer) {
    BootWidgets();
    BaseItemCom* w = panel->Stack;
    const float price = model().Income.Consume();
    ASSERT_EQ(price, 100.f);
    struct Case {
        float money;
        bool affordable;
    };
    // With a price of 100 the amounts are 100, 99.5, 1000 and 0: having exactly the price is
    // enough, half a unit less is not. The results alternate, so each redraw has to undo what the
    // one before it set.
    for (const Case& c :
         {Case{price, true}, Case{price - 0.5f, false}, Case{price * 10, true}, Case{0, false}}) {
        SCOPED_TRACE(c.money);
        SetMoneyTo(c.money);
        EXPECT_EQ(Interactable(w->Btn), c.affordable);
        EXPECT_EQ(Interactable(w->ShowBtn), c.affordable);
        EXPECT_EQ(w->NameTxt->color, c.affordable ? w->InitColor : BaseItemCom::Grey);
        EXPECT_EQ(Active(w->ADButton), !c.affordable) << "the free level is offered only when out of reach";
        EXPECT_EQ(w->IsWaitAD, !c.affordable);
    }
    EXPECT_EQ(TextOf(w->ConsumeTxt), "100");
    // The card counts levels from 1, so LV() 0 reads "Lv.1". The gear card shows its rank + 1 in
    // the same way.
    EXPECT_EQ(TextOf(w->LvTxt), "+0 Lv.1");
    EXPECT_EQ(TextOf(panel->Num->LvTxt), "lvl.1");
    EXPECT_FLOAT_EQ(w->ProgressValue->fillAmount, 0.f);
}

TEST_F(UpgradeWidget, BuyingALevelPaysThePriceAndAppliesIt) {
    BootWidgets();
    // The money goes 1000, 900, 750, 700, as the first levels cost 100, 150 and 50.
    SetMoneyTo(1000);
    // income
    Press(panel->Stack);
    EXPECT_EQ(model().Income.LV(), 1);
    EXPECT_FLOAT_EQ(world().Money, 900.f) << "the price before the level rose";
    EXPECT_EQ(TextOf(panel->Stack->ConsumeTxt), "120");
    EXPECT_EQ(TextOf(panel->Stack->LvTxt), "+1 Lv.2");
    // Rank 0 of income is full at level 10, so one level fills a tenth of the bar.
    EXPECT_FLOAT_EQ(panel->Stack->ProgressValue->fillAmount, 0.1f);
    EXPECT_TRUE(Sent("world1:upgrade:profits"));
    EXPECT_EQ(TextOf(panel->MoneyTxt), "900");

    // speed: the factory's figures follow at once
    float creatBefore = gc().CreatPowerTime;
    Press(panel->Speed);
    EXPECT_EQ(model().Speed.LV(), 1);
    EXPECT_FLOAT_EQ(world().Money, 750.f);
    EXPECT_TRUE(Sent("world1:upgrade:speed"));
    // The configured time is lowered by the current buff, so the buff has to come off here too
    // before the two are compared.
    EXPECT_FLOAT_EQ(gc().CreatPowerTime, model().CurrentSpeedData().creattime() - gc().CreatPowerTimeBuff);
    EXPECT_LT(gc().CreatPowerTime, creatBefore);

    // gear purchase: the event, then a gear of rank + 1 on the first free slot
    Press(panel->Num);
    EXPECT_EQ(model().BuyGear.LV(), 1);
    EXPECT_FLOAT_EQ(world().Money, 700.f);
    EXPECT_TRUE(Sent("world1:levelprogression:buy"));
    ASSERT_EQ(gc().Gears.size(), 1u);
    EXPECT_EQ(OnSlot(0), gc().Gears[0]);
    EXPECT_EQ(gc().Gears[0]->LV, 1);
}

TEST_F(UpgradeWidget, GearPurchaseNeedsAFreeSlot) {
    BootWidgets(eng::AdMode::Watch, [](WorldInfo& w) { w.Money = 5000; });
    BaseItemCom* w = panel->Num;
    EXPECT_TRUE(Interactable(w->Btn));
    FillBoard();
    // Counted after the board is filled, so any gear beyond this number would come from the
    // refused purchase.
    size_t gears = gc().Gears.size();
    EXPECT_FALSE(Interactable(w->Btn)) << "enough money but nowhere to put the gear";
    EXPECT_FALSE(Interactable(w->ShowBtn));
    float money = world().Money;
    Press(w);
    w->AddLV(true);  // even called directly: paying for a gear that cannot appear would lose the money
    EXPECT_FLOAT_EQ(world().Money, money);
    EXPECT_EQ(model().BuyGear.LV(), 0);
    EXPECT_EQ(gc().Gears.size(), gears);

    // the advertisement offer for a full board shows the "NO SPACE" refusal, not a video
    SetMoneyTo(0);
    // No money brings up the offer even though the board is full, so the refusal has to come from
    // the press and not from a hidden button.
    ASSERT_TRUE(Active(w->ADButton));
    Press(w->ADButton);
    EXPECT_FALSE(sdk->showing().has_value()) << "no video is requested";
    // Run even though no video shows: had one been requested after all, it would finish here and
    // the level below would rise.
    WatchAd();
    EXPECT_EQ(model().BuyGear.LV(), 0);
    EXPECT_FALSE(Sent("world1:adclick:gearpurchase"));
}

TEST_F(UpgradeWidget, TheLastSlotTakenByAPurchaseGreysTheButtonAtOnce) {
    BootWidgets(eng::AdMode::Watch, [](WorldInfo& w) { w.Money = 5000; });
    // Leaves exactly one slot free. Writing i + 1 < size() avoids size() - 1, which would wrap
    // round for an empty list.
    for (size_t i = 0; i + 1 < gc().birthPlaces.size(); ++i) gc().AddGear(1);
    ASSERT_TRUE(gc().HasEmptyPlace());
    panel->Num->RefreshUI();
    Press(panel->Num);
    EXPECT_FALSE(gc().HasEmptyPlace());
    // There is no RefreshUI after the press, so the purchase itself must redraw the card once its
    // gear has taken the last slot.
    EXPECT_FALSE(Interactable(panel->Num->Btn));
    float money = world().Money;
    Press(panel->Num);
    EXPECT_FLOAT_EQ(world().Money, money);
}

TEST_F(UpgradeWidget, FreeLevelForAnAdvertisementThenAPause) {
    BootWidgets();
    // 10 is far below the price of 100, so the card offers the free level, and the money must
    // still be 10 after it.
    SetMoneyTo(10);
    BaseItemCom* w = panel->Stack;
    ASSERT_TRUE(Active(w->ADButton));
    ASSERT_TRUE(Interactable(w->ADButton)) << "a video is available";
    Press(w->ADButton);
    EXPECT_TRUE(sdk->showing().has_value());
    WatchAd();
    EXPECT_EQ(model().Income.LV(), 1);
    EXPECT_FLOAT_EQ(world().Money, 10.f) << "no payment";
    EXPECT_TRUE(Sent("world1:adsuccess:profitup"));
    EXPECT_TRUE(Sent("world1:upgrade:profits"));
    EXPECT_FALSE(w->ShowAD);
    EXPECT_FALSE(Active(w->ADButton));
    panel->SetMoney(1);  // still out of reach: the offer stays away during the pause
    EXPECT_FALSE(Active(w->ADButton));
    // The two waits bracket the pause: no offer after 29 s, and the offer is back by 30.5 s.
    Play(29.f);
    EXPECT_FALSE(Active(w->ADButton));
    Play(1.5f);
    EXPECT_TRUE(w->ShowAD);
    EXPECT_TRUE(Active(w->ADButton));
}

TEST_F(UpgradeWidget, PauseSurvivesTheBottomBarBeingHidden) {
    BootWidgets();
    SetMoneyTo(10);
    BaseItemCom* w = panel->Speed;
    Press(w->ADButton);
    WatchAd();
    ASSERT_EQ(model().Speed.LV(), 1);
    ASSERT_FALSE(w->ShowAD);
    // Hiding the bar cuts the routine that waits out the pause. The 10 s spent hidden must still
    // count: 10 + 19 = 29 s is too early, 31 s is past the end. A pause that stopped or restarted
    // here would have run just 21 s by then.
    panel->HideButtom();
    Play(10.f);
    panel->ShowButtom();
    Play(19.f);
    EXPECT_FALSE(w->ShowAD);
    Play(2.f);
    EXPECT_TRUE(w->ShowAD) << "the pause ends on time although its routine was cut";
    EXPECT_TRUE(Active(w->ADButton));
}

TEST_F(UpgradeWidget, FailedOrMissingAdvertisementGrantsNothing) {
    for (eng::AdMode mode : {eng::AdMode::Close, eng::AdMode::Unavailable}) {
        SCOPED_TRACE(eng::ToString(mode));
        BootWidgets(mode);
        SetMoneyTo(10);
        BaseItemCom* w = panel->Speed;
        ASSERT_TRUE(Active(w->ADButton));
        if (mode == eng::AdMode::Unavailable) {
            EXPECT_FALSE(Interactable(w->ADButton)) << "greyed out without a video";
            // Calls the callback directly to get past the greyed button, so the callback itself
            // has to handle a missing video and report the failure.
            w->ADButtonCB();  // as if it were pressed anyway
        } else {
            Press(w->ADButton);
        }
        WatchAd();
        EXPECT_EQ(model().Speed.LV(), 0);
        EXPECT_TRUE(w->ShowAD);
        EXPECT_TRUE(Active(w->ADButton)) << "the offer stays";
        EXPECT_TRUE(Sent("world1:adfailure:speedup"));
        // Game time must run at normal speed again however the advertisement ended.
        EXPECT_EQ(engine->timeScale(), 1.f);
        // The loop boots a second game within one test, so the first has to be taken down by hand.
        // The framework calls TearDown once more after the body, so it must stand being run twice.
        TearDown();
    }
}

TEST_F(UpgradeWidget, FullRankOffersTheRankUpInsteadOfLevels) {
    BootWidgets(eng::AdMode::Watch, [](WorldInfo& w) {
        // Level 10 is the cap of rank 0. The money would cover many more levels, so what holds
        // them back is the cap and not the price.
        w.Income.Lv = 10;
        w.Money = 100000;
    });
    BaseItemCom* w = panel->Stack;
    EXPECT_TRUE(Active(w->AdvancedRoot));
    EXPECT_TRUE(Active(w->ProgressFinish));
    EXPECT_TRUE(Active(w->ProgressFinish->GetChild(0)->GetChild(0)))
        << "world 1, picture of rank 0's successor";
    EXPECT_FALSE(Active(w->ProgressFinish->GetChild(1)));
    EXPECT_FALSE(Active(w->Icon));
    EXPECT_FALSE(Active(w->NameTxt));
    EXPECT_FALSE(Active(w->ADButton));
    w->AddLV(true);  // the cap: nothing, even when pressed
    EXPECT_EQ(model().Income.LV(), 10);
    EXPECT_FLOAT_EQ(world().Money, 100000.f);

    // the income rank-up is paid with an advertisement
    Press(w->AdvancedBtn);
    WatchAd();
    EXPECT_TRUE(Sent("world1:adsuccess:machineup"));
    EXPECT_EQ(model().Income.Rank(), 1);
    EXPECT_FALSE(Active(w->AdvancedRoot));
    EXPECT_FALSE(Active(w->ProgressFinish));
    EXPECT_TRUE(Active(w->Icon));
    EXPECT_TRUE(Active(w->NameTxt));
    EXPECT_FLOAT_EQ(w->ProgressValue->fillAmount, 0.f);
    NewMachinePanel* shown = UIRoot::Inst->Get<NewMachinePanel>();
    ASSERT_NE(shown, nullptr) << "the new machine is shown over the screen";
    // The panel lies over the screen, so it is closed before the card is pressed.
    Press(shown->CloseBtn);
    Press(w);
    // Levels run on across ranks and don't restart: after the rank-up the next one is 11, while
    // the progress bar begins again at 0.
    EXPECT_EQ(model().Income.LV(), 11) << "levels can be bought again";
}

TEST_F(UpgradeWidget, FailedRankUpAdvertisementKeepsTheRank) {
    // Level 10 fills rank 0 of speed as well. The video opens but is closed early, so the rank
    // stays 0 and the rank-up stays on offer.
    BootWidgets(eng::AdMode::Close, [](WorldInfo& w) { w.Speed.Lv = 10; });
    Press(panel->Speed->AdvancedBtn);
    WatchAd();
    EXPECT_EQ(model().Speed.Rank(), 0);
    EXPECT_TRUE(Active(panel->Speed->AdvancedRoot));
}

TEST_F(UpgradeWidget, GearPurchaseRankUpIsFreeAndRaisesTheGearLevel) {
    // With no video available at all, a rank-up that asked for one could not succeed. Level 50 is
    // the cap of rank 0 for gear purchases.
    BootWidgets(eng::AdMode::Unavailable, [](WorldInfo& w) {
        w.BuyGear.Lv = 50;
        w.Money = 100000;
    });
    BaseItemCom* w = panel->Num;
    ASSERT_TRUE(Active(w->AdvancedRoot));
    EXPECT_TRUE(Interactable(w->AdvancedBtn)) << "no advertisement needed";
    Press(w->AdvancedBtn);
    EXPECT_EQ(model().BuyGear.Rank(), 1);
    // The event carries the new gear level, rank 1 + 1 = 2, the same figure as on the card, in the
    // panel and on the gear bought afterwards.
    EXPECT_TRUE(Sent("world1:upgrade:gearadvance:2"));
    EXPECT_FALSE(Active(w->AdvancedRoot));
    EXPECT_EQ(TextOf(w->LvTxt), "lvl.2");
    NewGearPanel* shown = UIRoot::Inst->Get<NewGearPanel>();
    ASSERT_NE(shown, nullptr) << "the new gear level is shown over the screen";
    EXPECT_EQ(TextOf(shown->NewLv), "lv.2");
    Press(shown->CloseBtn);
    Press(w);
    ASSERT_EQ(gc().Gears.size(), 1u);
    EXPECT_EQ(gc().Gears[0]->LV, 2) << "gears of rank + 1";
}

TEST_F(UpgradeWidget, LastLevelShowsMaxAndNoOffer) {
    BootWidgets(eng::AdMode::Watch, [](WorldInfo& w) {
        w.Speed.Rank = 2;
        w.Speed.Lv = 80;
        // No money would normally bring up the advertisement offer, so its absence below comes
        // from the last level being reached.
        w.Money = 0;
    });
    BaseItemCom* w = panel->Speed;
    EXPECT_EQ(TextOf(w->ConsumeTxt), "MAX");
    EXPECT_FALSE(Active(w->ADButton));
    EXPECT_FALSE(Active(w->AdvancedRoot));
    EXPECT_FALSE(Active(w->ProgressFinish->GetChild(0))) << "no rank ahead: no picture";
    EXPECT_TRUE(Active(w->Icon));
}

TEST_F(UpgradeWidget, EveryPurchaseChangesTheCardsFigure) {
    // the income curve repeats whole numbers and the first two speed levels share "+0%": the
    // level beside the bonus still tells one purchase from the next
    BootWidgets();
    // The gear card is left out, as its label follows the rank and not the single level.
    for (BaseItemCom* w : {panel->Stack, panel->Speed}) {
        SCOPED_TRACE(w->gameObject()->name);
        std::string before = TextOf(w->LvTxt);
        while (w->ItemModel->LV() < w->ItemModel->MaxLv()) {
            // Topped up before each press, so that rising prices never stop the climb to MaxLv().
            SetMoneyTo(1e9f);
            const int lv = w->ItemModel->LV();
            Press(w);
            // An assertion and not an expectation: if a press bought nothing, the level would stay
            // put and the loop would never end.
            ASSERT_EQ(w->ItemModel->LV(), lv + 1);
            EXPECT_NE(TextOf(w->LvTxt), before) << "level " << lv + 1;
            before = TextOf(w->LvTxt);
        }
    }
}

TEST_F(UpgradeWidget, CardTextsFitTheirBoxesAtEveryLevelAndNumberLength) {
    BootWidgets();
    std::shared_ptr<eng::Font> font = eng::Font::Default();
    ASSERT_TRUE(font);
    // Lays the text out in the label's own box and font size. Wrapping is allowed as long as all
    // lines together fit the height and each line fits the width, with one unit of tolerance for
    // both.
    auto fits = [&](const eng::Text* t, const std::string& text) {
        const eng::Vec2 box = t->gameObject()->GetComponent<eng::RectTransform>()->rect().size;
        eng::TextStyle style;
        style.fontSize = static_cast<float>(t->fontSize);
        const eng::TextLayoutResult laid = eng::TextLayout::Layout(*font, text, style, box);
        bool ok = laid.size.y <= box.y + 1;
        for (float lw : laid.lineWidths) ok = ok && lw <= box.x + 1;
        return ok;
    };
    for (BaseItemCom* w : {panel->Stack, panel->Num, panel->Speed}) {
        SCOPED_TRACE(w->gameObject()->name);
        // every level the curves hold, as the card draws it
        for (int lv = 0; lv <= w->ItemModel->MaxList.back(); ++lv) {
            w->ItemModel->SetLV(lv);
            // The last rank is the index of the last cap, so three caps give rank 2. With it set,
            // levels that fill an earlier rank don't turn the card to its rank-up view, and the
            // price and level are what gets measured.
            w->ItemModel->Info->Rank = static_cast<int>(w->ItemModel->MaxList.size()) - 1;
            w->RefreshUI();
            EXPECT_TRUE(fits(w->ConsumeTxt, w->ConsumeTxt->text)) << "\"" << w->ConsumeTxt->text << "\"";
            EXPECT_TRUE(fits(w->LvTxt, w->LvTxt->text)) << "\"" << w->LvTxt->text << "\"";
        }
        // a price of any length the number format gives, up to its last suffix
        for (double n = 9; n < 1e171; n = n * 10 + 9) {
            const std::string price = UIRoot::GetNumStr(n, 0);
            EXPECT_TRUE(fits(w->ConsumeTxt, price)) << "\"" << price << "\"";
        }
    }
}
