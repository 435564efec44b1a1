// The settings panel (switches that really mute and survive a restart, the hidden debug entry, the
// privacy screen), the debug panel, the exchange shop and the floating tips' rise and fade,
// pressed through the real UI of a booted game.
#include <gtest/gtest.h>

#include "app/ScenarioRunner.h"
#include "engine/audio/Audio.h"
#include "engine/core/Json.h"
#include "engine/services/Analytics.h"
#include "engine/services/Vibration.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/VFX.h"
#include "game/platform/PrivacyPanel.h"
#include "game/ui/BaseItemCom.h"
#include "game/ui/DebugPanel.h"
#include "game/ui/DiamondsItemCom.h"
#include "game/ui/SettingPanel.h"
#include "game/ui/ShopPanel.h"
#include "game/ui/Tip.h"
#include "tests/game/progression/BoostGame.h"

namespace {

// Press takes a full object path, so the tests append only the button's name: "Close" becomes
// "UIRoot/Root/SettingPanel/Root/Close".
constexpr const char* kSettings = "UIRoot/Root/SettingPanel/Root/";

// The helpers work on the running app, so a test calls Boot before using them. Panel pointers they
// hand out belong to that app and to that opening of the panel: fetch them again after a close or
// a restart.
class SettingsShopPanels : public BoostGame {
  protected:
    // A failed ASSERT leaves only this helper, not the test that called it, so the calling test
    // runs on with the failure recorded.
    void Script(const std::string& text) {
        cog::app::ScenarioRunner r;
        std::string err;
        ASSERT_TRUE(r.Parse(text, err)) << err;
        ASSERT_TRUE(r.Run(*app, err)) << err;
    }
    // Gives null when the press did not open the panel, because the lookup finds open panels only.
    SettingPanel* OpenSettings() {
        Press("UIRoot/Root/MainPanel/Buttom/Setting");
        return UIRoot::Inst->Get<SettingPanel>();
    }
    // A bought gear dragged onto the drive gear's chain: the machine cuts, the board earns.
    void PowerBoard() {
        // The positions are fixed, so a changed layout would make the drag miss. The check on
        // BasePower reports that here, before later tests of earnings fail for a reason that is
        // harder to see.
        Script("tap 540 1862\nwait 0.4\ndrag 261 1302 593 738 0.4\nwait 0.3\n");
        ASSERT_GT(gc().BasePower, 0.f);
    }
    // Sounds asked for and vibrations made over `n` taps on the board, 1.5 s apart: the machine
    // cuts meanwhile.
    std::pair<uint64_t, uint64_t> Taps(int n) {
        // Both counters run on from earlier play, so the result is the difference between two
        // readings. The services are looked up on each call because a test may have replaced one.
        auto* audio = engine().Get<eng::Audio>();
        auto* vib = engine().Get<eng::Vibration>();
        uint64_t s = audio->playCount(), v = vib->count();
        for (int i = 0; i < n; ++i) Script("tap 300 800\nwait 1.5\n");
        return {audio->playCount() - s, vib->count() - v};
    }
    // The component must share its object with an Image; there is no check for null.
    static eng::Color ColorOf(const eng::Component* c) {
        return c->gameObject()->GetComponent<eng::Image>()->color;
    }
    // Asks for a Graphic, not an Image, so the object may carry another kind of graphic. The
    // object must have one.
    static float Alpha(eng::Transform* t) { return t->gameObject()->GetComponent<eng::Graphic>()->color.a; }
};

TEST_F(SettingsShopPanels, SwitchesMuteEverySoundAndVibrationAndSurviveARestart) {
    Boot(Returning());
    // Comes after Boot and before the first count, so that the baseline and the muted run are
    // measured on the same instance.
    engine().Emplace<eng::Audio>(false);  // counts the sounds asked for, plays none
    PowerBoard();
    // This is the baseline: the same three taps must make sounds and vibrations while the switches
    // are on, or the zeros further down would prove nothing.
    auto [sounds, vibrations] = Taps(3);
    ASSERT_GT(sounds, 0u) << "the knife chops";
    ASSERT_GT(vibrations, 0u);

    SettingPanel* s = OpenSettings();
    ASSERT_NE(s, nullptr);
    // The knob is the button's first child and has two children of its own. In the off state child
    // 0 is opaque and child 1 is transparent.
    eng::Transform* knob = s->MusicBtn->transform()->GetChild(0);
    EXPECT_NEAR(ColorOf(s->MusicBtn).g, 212 / 255.f, 1e-3) << "on: green";
    EXPECT_FLOAT_EQ(knob->gameObject()->GetComponent<eng::RectTransform>()->anchoredPosition().x, 30);
    Press(std::string(kSettings) + "MusicBtn");
    Press(std::string(kSettings) + "VibrationtBtn");
    // The saved flags change with the press itself, while the look moves over time. They are
    // therefore checked before Play, and colours and positions after it.
    EXPECT_FALSE(DataContral::playerData->HasMusic);
    EXPECT_FALSE(DataContral::playerData->HasVibrations);
    // Longer than the half second the switch takes to change, so the values read next are final
    // ones: the knob has gone from x = 30 to x = -30.
    Play(0.6);
    EXPECT_NEAR(ColorOf(s->MusicBtn).r, 144 / 255.f, 1e-3) << "off: grey, after half a second";
    EXPECT_NEAR(knob->gameObject()->GetComponent<eng::RectTransform>()->anchoredPosition().x, -30, 1e-3);
    EXPECT_NEAR(Alpha(knob->GetChild(0)), 1, 1e-3);
    EXPECT_NEAR(Alpha(knob->GetChild(1)), 0, 1e-3);
    EXPECT_EQ(app->Dump()["settings"], eng::Json({{"music", false}, {"vibration", false}}));
    Press(std::string(kSettings) + "Close");

    // Every sound of the game: cuts, merges, rewards.
    const uint64_t before = engine().Get<eng::Audio>()->playCount();
    auto [mutedSounds, mutedVibrations] = Taps(3);
    // Taps has already taken its closing reading, so sounds from here on are caught only by
    // comparing the total with `before`.
    DataContral::CurrentWorld()->BuyGear.Advanced();  // the new-gear panel plays its fanfare
    gc().ShowEffect(eng::Vec3(0.f));                  // the merge effect's click
    Play(3);
    EXPECT_EQ(mutedSounds, 0u);
    EXPECT_EQ(mutedVibrations, 0u);
    EXPECT_EQ(engine().Get<eng::Audio>()->playCount(), before);

    // A quit saves; the next run starts muted, and its panel shows it.
    Script("quit\n");
    // The old app must be gone before the next one boots. `s` and `knob` point into it and are
    // invalid from here until `s` is fetched again.
    app.reset();
    // No profile is passed, unlike the first Boot, so the flags checked next come from the save
    // and not from test data.
    Boot();
    EXPECT_FALSE(DataContral::playerData->HasMusic);
    EXPECT_FALSE(DataContral::playerData->HasVibrations);
    s = OpenSettings();
    EXPECT_NEAR(ColorOf(s->VibrationtBtn).r, 144 / 255.f, 1e-3);
    Press(std::string(kSettings) + "MusicBtn");
    EXPECT_TRUE(DataContral::playerData->HasMusic);
}

// The panel counts presses in `time`, and the count goes back to zero on a new opening and once
// the debug panel has opened. Ten presses, a close and ten more must therefore not add up to
// twenty.
TEST_F(SettingsShopPanels, TheEleventhTapOnTheHiddenButtonOpensTheDebugPanel) {
    Boot(Returning());
    SettingPanel* s = OpenSettings();
    EXPECT_EQ(s->LVTxt->text, std::string("V ") + COGMILL_VERSION);
    for (int i = 0; i < 10; ++i) Press(std::string(kSettings) + "Debug");
    EXPECT_EQ(UIRoot::Inst->Get<DebugPanel>(), nullptr) << "ten taps do nothing";
    Press(std::string(kSettings) + "Close");
    s = OpenSettings();
    EXPECT_EQ(s->time, 0) << "a new opening counts again";
    for (int i = 0; i < 10; ++i) Press(std::string(kSettings) + "Debug");
    EXPECT_EQ(UIRoot::Inst->Get<DebugPanel>(), nullptr);
    Press(std::string(kSettings) + "Debug");
    DebugPanel* d = UIRoot::Inst->Get<DebugPanel>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(s->time, 0);
    EXPECT_EQ(d->ABTestValue->text, "ABTestValue:0");

    // Typed as the scenario verb types: minus 500 adds 500; an empty field adds nothing.
    WorldInfo& w = *DataContral::CurrentWorldInfo();
    const float money = w.Money, coins = w.Coin;
    // The button reads both fields through the same conversion: "-500" becomes 500 for money and
    // the empty text becomes 0 for coins.
    Script(
        "type DebugPanel:Root/Money/InputField -500\ntype DebugPanel:Root/Coin/InputField \"\"\n"
        "press DebugPanel:Root/Add\n");
    // A range is needed because the board goes on earning while the script runs.
    EXPECT_GE(w.Money, money + 500);
    EXPECT_LT(w.Money, money + 500 + 50) << "500 and at most a few cuts";
    EXPECT_FLOAT_EQ(w.Coin, coins);
    Press("UIRoot/Root/DebugPanel/Close");
    EXPECT_EQ(UIRoot::Inst->Get<DebugPanel>(), nullptr);
}

TEST(DebugPanelNumbers, TypedTextBecomesAPositiveNumberOrNothing) {
    // The sign is dropped and spaces around the number are accepted. Text after the number rejects
    // the whole input, so "5x" gives 0 and not 5; infinity gives 0 as well.
    const std::pair<const char*, float> cases[] = {
        {"-500", 500}, {"", 0},   {"12.5", 12.5f}, {" 7 ", 7}, {"+3", 3},
        {"abc", 0},    {"5x", 0}, {"1e3", 1000},   {"inf", 0},
    };
    for (auto [text, want] : cases) EXPECT_FLOAT_EQ(DebugPanel::GetNum(text), want) << '"' << text << '"';
}

TEST_F(SettingsShopPanels, PrivacyButtonShowsThePublishersPolicyScreen) {
    Boot(Returning());
    OpenSettings();
    Press(std::string(kSettings) + "Privacy");
    // The press has two effects, checked apart: the SDK counts one showing, and the game opens its
    // own panel. Closing that panel must leave the settings open beneath it.
    EXPECT_EQ(sdk()->privacyPolicyShown(), 1);
    ASSERT_NE(UIRoot::Inst->Get<PrivacyPanel>(), nullptr);
    Press("UIRoot/Root/PrivacyPanel/Root/Close");
    EXPECT_EQ(UIRoot::Inst->Get<PrivacyPanel>(), nullptr);
    EXPECT_NE(UIRoot::Inst->Get<SettingPanel>(), nullptr);
}

TEST_F(SettingsShopPanels, ShopOffersAreFixedWhenItOpensAndPayThroughTheFlyIn) {
    // Returning() fills the profile first and the diamonds are set afterwards, so the 60 cannot be
    // overwritten by it.
    Boot([](PlayerInfo& p, WorldInfo& w) {
        Returning()(p, w);
        p.Diamonds = 60;
    });
    MainPanel* main = UIRoot::Inst->Get<MainPanel>();
    Press("UIRoot/Root/MainPanel/Buttom/ShopBtn");
    ShopPanel* shop = UIRoot::Inst->Get<ShopPanel>();
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->DiamondsItemComs.size(), 3u);
    EXPECT_EQ(main->Top->gameObject()->GetComponent<eng::Canvas>()->sortingOrder, 99)
        << "money stays visible";
    const float speed = GameContral::CurrentEarningSpeed();
    for (DiamondsItemCom* o : shop->DiamondsItemComs) {
        EXPECT_FLOAT_EQ(o->MoneyValue, speed * o->RewardNum);
        EXPECT_EQ(o->NumTxt->text, UIRoot::GetNumStr(o->MoneyValue, 0));
        EXPECT_EQ(o->ConsumeNumTxt->text, "x" + std::to_string(o->ConsumeNum));
        // An offer costing exactly 60 can still be bought.
        EXPECT_EQ(o->BuyBtn->interactable, o->ConsumeNum <= 60);
    }
    // No gears on the board: an earning speed of 0 pays 0 and still costs its diamonds.
    DiamondsItemCom* first = shop->DiamondsItemComs[0];
    ASSERT_EQ(first->MoneyValue, 0.f);
    const float money = DataContral::CurrentWorldInfo()->Money;
    Press("UIRoot/Root/ShopPanel/Root/DiamondsItems/Offer1/Buy");
    EXPECT_EQ(DataContral::playerData->Diamonds, 60 - first->ConsumeNum);
    EXPECT_TRUE(engine().Get<eng::Analytics>()->Contains("world1:shop:diamond:money1"));
    // Waits out the fly-in, so that a late credit would show up in the comparison.
    Play(2);
    EXPECT_FLOAT_EQ(DataContral::CurrentWorldInfo()->Money, money);

    // Reopened with earnings: the figure is taken at the opening and kept while open.
    Press("UIRoot/Root/ShopPanel/Root/Close");
    // Closing the shop must undo the raise to 99 and put the top bar back on the main panel's own
    // layer.
    EXPECT_EQ(main->Top->gameObject()->GetComponent<eng::Canvas>()->sortingOrder,
              main->GetCurrentSortLayer());
    PowerBoard();
    Press("UIRoot/Root/MainPanel/Top/Diamonds");
    shop = UIRoot::Inst->Get<ShopPanel>();
    ASSERT_NE(shop, nullptr) << "the diamond counter opens the shop too";
    DiamondsItemCom* second = shop->DiamondsItemComs[1];
    const float fixed = second->MoneyValue;
    ASSERT_GT(fixed, 0.f);
    main->Stack->AddLV(false);  // an income level: the figure moves, the offer does not
    main->Stack->AddLV(false);
    Play(0.2);
    // Guards the next check: had the earning speed not moved, an offer that followed it would look
    // just as fixed.
    ASSERT_NE(GameContral::CurrentEarningSpeed() * second->RewardNum, fixed);
    EXPECT_FLOAT_EQ(second->MoneyValue, fixed);
    ASSERT_TRUE(second->BuyBtn->interactable);
    const float before = DataContral::CurrentWorldInfo()->Money;
    Press("UIRoot/Root/ShopPanel/Root/DiamondsItems/Offer2/Buy");
    // Read straight after the press, with no Play between, so the reward is still on its way.
    // Afterwards the check is "at least", since the board keeps earning.
    EXPECT_LT(DataContral::CurrentWorldInfo()->Money, before + fixed) << "credited when the icons arrive";
    Play(1.5);
    EXPECT_GE(DataContral::CurrentWorldInfo()->Money, before + fixed);
    EXPECT_FALSE(second->BuyBtn->interactable) << "too few diamonds left";
}

TEST_F(SettingsShopPanels, FloatingTipsRiseAndFadeEachTimeTheyAreShown) {
    Boot(Returning());
    MainPanel* main = UIRoot::Inst->Get<MainPanel>();
    for (int round = 0; round < 2; ++round) {  // the second tip comes from the pool again
        main->ShowTip(eng::Vec3(0.f), 12);
        // One frame is enough for the tip to appear while its scale is still close to zero.
        app->Frame();
        std::vector<Tip*> tips;
        main->Top->gameObject()->GetComponentsInChildren<Tip>(tips);
        ASSERT_EQ(tips.size(), 1u) << round;
        Tip* tip = tips[0];
        EXPECT_LT(tip->TipTra->localScale().x, 0.2f) << "grows from nothing";
        // The readings follow one timeline: at about 0.4 s the tip is full size and opaque, at
        // 0.85 s it has risen to LocalH and is under half opacity, and at 1.45 s it is hidden.
        Play(0.4);
        EXPECT_NEAR(tip->TipTra->localScale().x, 1.f, 1e-3);
        EXPECT_GT(tip->TipTra->localPosition().y, 0.f);
        ASSERT_FALSE(tip->AllTexts.empty());
        EXPECT_FLOAT_EQ(tip->AllTexts[0].Get()->color.a, 1.f);
        Play(0.45);
        EXPECT_NEAR(tip->TipTra->localPosition().y, tip->LocalH, 1e-2);
        EXPECT_LT(tip->AllTexts[0].Get()->color.a, 0.5f) << "fading";
        Play(0.6);  // back in the pool
        // The pointer may still be used here because a finished tip is deactivated and kept, not
        // destroyed.
        EXPECT_FALSE(tip->gameObject()->activeSelf());
        EXPECT_FLOAT_EQ(tip->AllTexts[0].Get()->color.a, 1.f) << "reset when hidden";
        // The scale must be back at zero, or the next showing would start at full size and fail
        // the first check of round two.
        EXPECT_EQ(tip->TipTra->localScale().x, 0.f);
    }
}

}  // namespace
