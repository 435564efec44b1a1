/*
 * Tests the areas that keep part of the board locked until the player pays money or watches an
 * advertisement. SetUp puts the SDK services, the effects and five areas into an engine; a test
 * then prepares the world record and calls InitAll, which makes the areas read that record.
 * Opening is recorded in LockAreas first, the area then shrinks, and UnlockCB runs when the shrink
 * ends. Presses, money events and ticks drive the tests, and the results are read from the record,
 * the analytics events and the physics queries.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/services/Analytics.h"
#include "engine/services/PublisherSdk.h"
#include "engine/services/ReviewPrompt.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Const.h"
#include "game/core/EvtDispatcher.h"
#include "game/core/VFX.h"
#include "game/floor/LockArea.h"
#include "game/platform/ADButton.h"
#include "game/platform/SDKManager.h"
#include "tests/game/machines/MachineTestWorld.h"

namespace {

constexpr float kFrame = 1.f / 60;

// The world canvas template with five lock areas under "LockAreas", as the world scene has them,
// the effect front, and the SDK facade over the stand-in publisher SDK.
class LockAreaTest : public ::testing::Test {
  protected:
    // Declared before the engine, so it is built first and destroyed last: the world record
    // outlives the objects that use it.
    machinetest::TestWorld world;
    eng::Engine e{COGMILL_BUILD_ASSETS};
    eng::PublisherSdk* sdk = nullptr;
    eng::Analytics* analytics = nullptr;
    std::vector<LockArea*> areas;
    std::vector<int> unlocked;  // UnlockCB calls by area index

    void SetUp() override {
        eng::PublisherSdk::Settings s;
        // A short video keeps the number of ticks low; the waits in the tests below are chosen for
        // it.
        s.adSeconds = 1;
        sdk = e.Emplace<eng::PublisherSdk>(e, s);
        analytics = e.Emplace<eng::Analytics>();
        e.Emplace<eng::ReviewPrompt>(e);
        e.CreateObject("SDKManager")->AddComponent<SDKManager>()->Init();
        ASSERT_NE(e.Instantiate("VFX"), nullptr);
        eng::GameObject* canvas = e.Instantiate("WorldCanvas");
        ASSERT_NE(canvas, nullptr);
        eng::Transform* parent = canvas->transform()->Find("LockAreas");
        ASSERT_NE(parent, nullptr);
        // Index 1 has no price because it is the one area opened by an advertisement; the others
        // are paid for, and the tests below rely on 300 at index 0 and 3000 at index 2.
        const float prices[] = {300, 0, 3000, 12000, 40000};
        for (int i = 0; i < 5; ++i) {
            // Created in order under one parent, so the sibling position, the record index and the
            // position in `areas` agree.
            eng::GameObject* go = e.Instantiate("LockArea", parent);
            ASSERT_NE(go, nullptr);
            go->name = "LockArea" + std::to_string(i + 1);
            go->transform()->SetLocalPosition({-420.f + 210.f * static_cast<float>(i), 390, 0});
            LockArea* a = go->GetComponent<LockArea>();
            a->Num = prices[i];
            a->IsADUnlock = i == 1;
            areas.push_back(a);
        }
        Run(0.1f);  // the SDK is ready, the reward buttons refreshed
    }
    // Kept out of SetUp so that a test can change the record first: Init decides from it whether
    // an area starts hidden.
    void InitAll() {
        for (LockArea* a : areas) {
            a->Init();
            int index = a->Index;
            // The index is captured by value, since the callback runs long after this loop has
            // ended.
            a->UnlockCB = [this, index] { unlocked.push_back(index); };
        }
    }
    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i) e.Tick(kFrame);
    }
    // Counts the recorded ad clicks, which tells a press that asked for a video from one that was
    // ignored.
    long AdClicks() const {
        return std::count_if(analytics->recent().begin(), analytics->recent().end(),
                             [](const std::string& s) { return s.find(":adclick:") != std::string::npos; });
    }
    // Writing Money tells nobody; the event is what makes the areas set their pay buttons again.
    void SetMoney(float m) {
        world.info().Money = m;
        EvtDispatcher::Trigger(Events::OnMoneyChange, {EvtArg(0.f)});
    }
};

TEST_F(LockAreaTest, FindsItsPartsAndIndexesTheRecordBySiblingPosition) {
    for (int i = 0; i < 5; ++i) {
        LockArea* a = areas[static_cast<size_t>(i)];
        EXPECT_EQ(a->Index, i);
        ASSERT_NE(a->UnlockBtn, nullptr);
        ASSERT_NE(a->ADBtn, nullptr);
        ASSERT_NE(a->NumTxt, nullptr);
        EXPECT_EQ(a->gameObject()->layer, 9) << "the placement check finds it on the lock-area layer";
    }
    // The event name counts from one, so index 2 reports circuitboard3.
    EXPECT_EQ(areas[2]->EventName(), "circuitboard3");
    EXPECT_EQ(areas[0]->EventName(), "circuitboard1");
}

TEST_F(LockAreaTest, InitShowsPriceAndTheOneButtonOfItsKind) {
    // Set before InitAll, because the area hides itself during Init.
    world.info().LockAreas[3] = true;
    InitAll();
    EXPECT_EQ(areas[0]->NumTxt->text, "300");
    // Large prices are shortened with two decimals, 40000 to 40.00K, while 300 stays as it is.
    EXPECT_EQ(areas[4]->NumTxt->text, "40.00K");
    EXPECT_TRUE(areas[0]->UnlockBtn->gameObject()->activeSelf());
    EXPECT_FALSE(areas[0]->ADBtn->gameObject()->activeSelf());
    EXPECT_FALSE(areas[1]->UnlockBtn->gameObject()->activeSelf());
    EXPECT_TRUE(areas[1]->ADBtn->gameObject()->activeSelf());
    EXPECT_TRUE(areas[3]->IsUnlock());
    EXPECT_FALSE(areas[3]->gameObject()->activeSelf()) << "an area opened before starts hidden";
    EXPECT_TRUE(areas[0]->gameObject()->activeSelf());
}

TEST_F(LockAreaTest, PayButtonFollowsMoneyOnEveryChange) {
    InitAll();
    struct Case {
        float money;
        // 299 and 300 pin the limit: money equal to the price is enough. The last case, 0, shows
        // that an enabled button goes off again.
        bool enabled;
    } cases[] = {{299, false}, {300, true}, {5000, true}, {0, false}};
    for (const Case& c : cases) {
        SetMoney(c.money);
        EXPECT_EQ(areas[0]->UnlockBtn->interactable, c.enabled) << c.money;
        EXPECT_EQ(areas[2]->UnlockBtn->interactable, c.money >= 3000) << c.money;
    }
}

TEST_F(LockAreaTest, LockedAreaBlocksPlacementQueriesUntilOpened) {
    InitAll();
    eng::Vec3 centre = areas[1]->transform()->position();
    auto& physics = eng::PhysicsWorld::Of(e);
    // The query filters by the lock-area layer, so a hit can come from nothing but an area's
    // collider.
    EXPECT_FALSE(physics.OverlapSphere({centre.x, -0.18f, centre.z}, 0.4f, Const::LockArea).empty());
    areas[1]->ADBtn->OnSubmit();
    // Long enough for the 1 s video, the 0.5 s until its outcome and the shrink, after which the
    // hidden area no longer answers the query.
    Run(2.5f);
    EXPECT_TRUE(physics.OverlapSphere({centre.x, -0.18f, centre.z}, 0.4f, Const::LockArea).empty());
}

TEST_F(LockAreaTest, AdvertisementThatPaysOpensTheAreaOnceEvenWhenPressedAgain) {
    InitAll();
    LockArea* a = areas[1];
    a->ADBtn->OnSubmit();
    EXPECT_EQ(AdClicks(), 1);
    EXPECT_FALSE(a->IsUnlock()) << "nothing before the video has paid out";
    // The video runs 1 s of real time, its outcome follows 0.5 s later.
    for (int i = 0; i < 200 && !a->IsUnlock(); ++i) e.Tick(kFrame);
    ASSERT_TRUE(a->IsUnlock()) << "recorded open as soon as the video paid";
    EXPECT_TRUE(a->IsOpening());
    EXPECT_TRUE(a->gameObject()->activeSelf()) << "still shrinking";
    EXPECT_EQ(analytics->recent().back(), "world1:adsuccess:circuitboard2");
    a->ADBtn->OnSubmit();  // a second press during the shrink
    EXPECT_EQ(AdClicks(), 1) << "no second video is requested";
    Run(0.3f);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_EQ(unlocked, std::vector<int>{1}) << "UnlockCB runs once, at the end of the shrink";
    EXPECT_EQ(world.info().LockAreas, (std::vector<bool>{false, true, false, false, false}));
}

TEST_F(LockAreaTest, AdvertisementClosedEarlyOrUnavailableLeavesTheAreaLocked) {
    InitAll();
    LockArea* a = areas[1];
    // Both modes run on the same area without a new Init, so the first failed attempt must also
    // leave it ready for another.
    for (eng::AdMode mode : {eng::AdMode::Close, eng::AdMode::Unavailable}) {
        sdk->SetMode(mode);
        Run(0.1f);
        // Calls the handler itself, so the outcome does not depend on whether the button would
        // accept a press in this mode.
        a->ADBtnCB();
        Run(3);
        EXPECT_FALSE(a->IsUnlock()) << eng::ToString(mode);
        EXPECT_FALSE(a->IsOpening());
        EXPECT_TRUE(a->gameObject()->activeSelf());
        // Full scale shows that no shrink was begun and then abandoned.
        EXPECT_EQ(a->transform()->localScale(), eng::Vec3(1));
        EXPECT_TRUE(unlocked.empty());
    }
}

TEST_F(LockAreaTest, PayButtonNeverOpensAnAreaTheWorldCannotAfford) {
    InitAll();
    // Below the price of 300, so the handler has to check the money itself and take nothing.
    SetMoney(100);
    areas[0]->UnlockBtnCB();  // called directly, past the disabled button
    Run(0.5f);
    EXPECT_FALSE(areas[0]->IsUnlock());
    EXPECT_FLOAT_EQ(world.info().Money, 100);
    EXPECT_TRUE(areas[0]->gameObject()->activeSelf());
}

TEST_F(LockAreaTest, AreaBeyondTheRecordGrowsItInsteadOfWritingPastIt) {
    world.info().LockAreas.resize(1);  // an old record with fewer entries than the board has areas
    InitAll();
    // A missing entry reads as locked.
    EXPECT_FALSE(areas[1]->IsUnlock());
    areas[1]->ADBtn->OnSubmit();
    Run(3);
    // The record grows just far enough for index 1, to two entries and not to all five.
    ASSERT_EQ(world.info().LockAreas.size(), 2u);
    EXPECT_TRUE(world.info().LockAreas[1]);
}

}  // namespace
