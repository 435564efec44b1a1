/*
 * Exercises the world canvas made from its asset template: the parts it looks up, the power gauge,
 * the payment labels, the boost countdown and the gear offer. Each test starts with a fresh
 * engine, in which VFX is instantiated before the canvas, and calls the canvas directly through
 * wc. Most results are read right after the call. Only the merging test steps frames, because
 * whether two labels join also depends on the time between them.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/VFX.h"
#include "game/floor/WorldCanvas.h"
#include "tests/game/machines/MachineTestWorld.h"

namespace {

constexpr float kFrame = 1.f / 60;

class WorldCanvasTest : public ::testing::Test {
  protected:
    // Declared before the engine, so it is destroyed after it: the record is still there while the
    // engine takes its objects down.
    machinetest::TestWorld world;
    eng::Engine e{COGMILL_BUILD_ASSETS};
    WorldCanvas* wc = nullptr;

    void SetUp() override {
        ASSERT_NE(e.Instantiate("VFX"), nullptr);
        eng::GameObject* go = e.Instantiate("WorldCanvas");
        ASSERT_NE(go, nullptr);
        wc = go->GetComponent<WorldCanvas>();
        ASSERT_EQ(WorldCanvas::Inst, wc);
    }
};

TEST_F(WorldCanvasTest, FindsItsPartsAndHidesTheClickBoostCountdown) {
    EXPECT_NE(wc->Tip, nullptr);
    EXPECT_NE(wc->PowerUI, nullptr);
    EXPECT_NE(wc->FinalPowerUI, nullptr);
    EXPECT_NE(wc->GearTip, nullptr);
    EXPECT_NE(wc->GearTipBtn, nullptr);
    EXPECT_NE(wc->BuffTime, nullptr);
    EXPECT_NE(wc->BuffProgress, nullptr);
    ASSERT_NE(wc->ClickBuffTimeTra, nullptr);
    EXPECT_FALSE(wc->ClickBuffTimeTra->gameObject()->activeSelf());
}

TEST_F(WorldCanvasTest, PowerGaugeFillsMoreForAShorterCycle) {
    // The expected fills follow (3 - t) / 2.5 * 0.6666, where t is power for the green part and
    // power - finalPower for the red. For 2 and 0.5, green is 0.4 * 0.6666 = 0.2666 and red is 0.6
    // * 0.6666 = 0.3999. A power of 0 is a case of its own, since the formula would give more than
    // a full gauge.
    struct Case {
        float power, finalPower, green, red;
    } cases[] = {
        {0, 0.7f, 0, 0},  // unpowered: both empty, whatever the boost
        {3, 0, 0, 0},     // the slowest cycle
        {0.5f, 0, 0.6666f, 0.6666f},
        {1.75f, 0, 0.3333f, 0.3333f},
        {2, 0.5f, 0.2666f, 0.3999f},  // the boost fills the red part further
    };
    for (const Case& c : cases) {
        wc->RefreshPowerUI(c.power, c.finalPower);
        EXPECT_NEAR(wc->PowerUI->fillAmount, c.green, 1e-4) << c.power << "/" << c.finalPower;
        EXPECT_NEAR(wc->FinalPowerUI->fillAmount, c.red, 1e-4) << c.power << "/" << c.finalPower;
    }
}

TEST_F(WorldCanvasTest, TipShowsTheAmountOnTheBoardAndNothingForZero) {
    wc->ShowTip({1.5f, -0.18f, 2.f}, 0);
    EXPECT_EQ(wc->transform()->Find("WorldTip"), nullptr);
    wc->ShowTip({1.5f, -0.18f, 2.f}, 12.5f);
    eng::Transform* tip = wc->transform()->Find("WorldTip");
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->gameObject()->activeSelf());
    EXPECT_NEAR(tip->position().x, 1.5f, 1e-4);
    // x and z pass through unchanged, but the height does not: -0.18 goes in and the label stands
    // at 0.1.
    EXPECT_NEAR(tip->position().y, 0.1f, 1e-4);
    EXPECT_NEAR(tip->position().z, 2.f, 1e-4);
    eng::Transform* text = tip->Find("Tip/Text");
    ASSERT_NE(text, nullptr);
    ASSERT_NE(text->gameObject()->GetComponent<eng::Text>(), nullptr);
    EXPECT_EQ(text->gameObject()->GetComponent<eng::Text>()->text, "12.5");
}

// Payments of neighbouring gears at once read as one sum; apart in place or in time, as two labels.
TEST_F(WorldCanvasTest, TipsThatWouldOverlapMergeIntoOneSum) {
    // How near is too near depends on the text width: at 1.6 apart two "11.0" labels stay
    // separate, while two "1.00m" labels join into "2.00m" and need 2.4.
    struct Case {
        const char* what;
        eng::Vec3 second;
        float after;  // seconds between the two payments
        std::vector<std::string> labels;
        float amount = 11;  // each payment
    } cases[] = {
        {"neighbour in the row", {0.79f, -0.18f, 2.f}, 0, {"22.0"}},
        {"neighbour in the next row", {0.f, -0.18f, 2.79f}, 0.2f, {"22.0"}},
        {"two gears apart", {1.6f, -0.18f, 2.f}, 0, {"11.0", "11.0"}},
        {"the same gear a cycle later", {0.f, -0.18f, 2.f}, 0.6f, {"11.0", "11.0"}},
        {"long figures two gears apart", {1.6f, -0.18f, 2.f}, 0, {"2.00m"}, 1e6f},
        {"long figures three gears apart", {2.4f, -0.18f, 2.f}, 0, {"1.00m", "1.00m"}, 1e6f},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 120; ++i) e.Tick(kFrame);  // every earlier label gone
        wc->ShowTip({0.f, -0.18f, 2.f}, c.amount);
        // Adding 0.5 rounds to the nearest frame, so 0.6 s gives 36 frames even if the product
        // falls just below 36.
        for (int i = 0; i < static_cast<int>(c.after * 60 + 0.5f); ++i) e.Tick(kFrame);
        wc->ShowTip(c.second, c.amount);
        std::vector<std::string> labels;
        for (int i = 0; i < wc->transform()->childCount(); ++i) {
            eng::Transform* t = wc->transform()->GetChild(i);
            // The canvas has other children too, and a label that has run out may remain as an
            // inactive child, so both name and active state are checked.
            if (t->gameObject()->name != "WorldTip" || !t->gameObject()->activeSelf()) continue;
            labels.push_back(t->Find("Tip/Text")->gameObject()->GetComponent<eng::Text>()->text);
        }
        EXPECT_EQ(labels, c.labels) << c.what;
    }
}

TEST_F(WorldCanvasTest, ClickBoostCountdownReadsWholeSecondsAndFillsByTheRemainder) {
    // The text drops the fraction, 89.9 reading "89s", while the bar keeps it and fills to 89.9 /
    // 90. In the last second the text therefore already reads "0s".
    wc->RefreshClickBuffTime(89.9f);
    EXPECT_EQ(wc->BuffTime->text, "89s");
    EXPECT_NEAR(wc->BuffProgress->fillAmount, 89.9f / 90, 1e-5);
    wc->RefreshClickBuffTime(0.4f);
    EXPECT_EQ(wc->BuffTime->text, "0s");
}

TEST_F(WorldCanvasTest, GearOfferShowsOnlyThePictureOfTheOfferedGear) {
    // The picture index is the reward's level less one: MergeRewardLV 5 offers level 4, which is
    // child 3 of the list.
    world.info().GearLvInfo.MergeRewardLV = 5;  // the reward is a level-4 gear
    world.info().GearLvInfo.HasGetReward = false;
    wc->Init();
    ASSERT_TRUE(wc->GearTip->gameObject()->activeSelf());
    eng::Transform* list = wc->GearTip->Find("List");
    for (int i = 0; i < list->childCount(); ++i)
        EXPECT_EQ(list->GetChild(i)->gameObject()->activeSelf(), i == 3) << i;
    wc->HideGearTip();
    EXPECT_FALSE(wc->GearTip->gameObject()->activeSelf());
    // With the reward marked as taken, Init has to leave the offer hidden although MergeRewardLV
    // is still 5.
    world.info().GearLvInfo.HasGetReward = true;
    wc->Init();
    EXPECT_FALSE(wc->GearTip->gameObject()->activeSelf());
}

}  // namespace
