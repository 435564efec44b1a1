/*
 * Checks the SDKManager against the publisher SDK, analytics and review services: readiness, the
 * AB value, video outcomes, event names and survival across scene loads. Tests advance the engine
 * frame by frame, because notices and outcomes arrive on later frames, not at the call. A video
 * pauses time while it shows, and its outcome reaches the callback half a second after it closes.
 * Table tests call Fresh for each case where state could carry over.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/Analytics.h"
#include "engine/services/PublisherSdk.h"
#include "engine/services/ReviewPrompt.h"
#include "game/core/EvtDispatcher.h"
#include "game/platform/SDKManager.h"
#include "tests/game/platform/PlatformFixture.h"

using SDKManagerTest = PlatformFixture;

TEST_F(SDKManagerTest, ReadyNoticeSetsABValueAndRaisesStateChange) {
    // The AB value comes from this remote setting, as text, and must not be visible before the
    // ready notice.
    Make(With([](Settings& s) { s.remoteConfig["Progression2"] = "1"; }));
    int changes = 0;
    Listen(Events::OnRewardADStateChange, [&] { ++changes; });
    EXPECT_FALSE(mgr->IsReadey);
    EXPECT_FALSE(mgr->CompareABValue(1));  // 0 before the ready notice
    EXPECT_TRUE(mgr->CompareABValue(0));
    EXPECT_FALSE(mgr->IsRewardADReady());
    mgr->Init();
    Frames(1);  // loaded
    EXPECT_FALSE(mgr->IsReadey);
    EXPECT_EQ(changes, 0);
    Frames(1);  // ready
    EXPECT_TRUE(mgr->IsReadey);
    EXPECT_EQ(mgr->ABTestValue, 1);
    EXPECT_TRUE(mgr->CompareABValue(1));
    EXPECT_TRUE(mgr->IsRewardADReady());
    EXPECT_EQ(changes, 1);
    Frames(1);  // the availability notice that came with ready, moved a frame on
    // One notice came with ready and one a frame later for availability.
    EXPECT_EQ(changes, 2);
}

TEST_F(SDKManagerTest, ABValueDefaultsToZero) {
    struct Case {
        std::optional<std::string> value;
        int want;
    };
    // Covers a missing setting, a number and text that isn't a number; the first and last both
    // give 0.
    for (const Case& c : {Case{std::nullopt, 0}, Case{"2", 2}, Case{"x", 0}}) {
        Settings s;
        if (c.value) s.remoteConfig["Progression2"] = *c.value;
        Fresh(s);
        ReadyUp();
        EXPECT_EQ(mgr->ABTestValue, c.want) << c.value.value_or("(none)");
    }
}

TEST_F(SDKManagerTest, WithoutPublisherSdkReadyAtOnceWithoutVideos) {
    MakeBare();
    mgr->Init();
    // Checked without running a frame: with no SDK to wait for, Init() must finish the job itself.
    EXPECT_TRUE(mgr->IsReadey);
    EXPECT_EQ(mgr->ABTestValue, 0);
    EXPECT_FALSE(mgr->IsRewardADReady());
}

TEST_F(SDKManagerTest, VideoOutcomeArrivesHalfASecondAfterClose) {
    Make(With([](Settings& s) { s.adSeconds = 1; }));
    ReadyUp();
    std::vector<bool> got;
    mgr->ShowRewardAD("offline", [&](bool t) { got.push_back(t); });
    EXPECT_EQ(e.timeScale(), 0.f);  // opened
    // 60 frames are the whole one-second video. Time resumes at its close, but the outcome is
    // still held back.
    Frames(60);
    EXPECT_FALSE(sdk->showing());
    EXPECT_EQ(e.timeScale(), 1.f);  // closed
    EXPECT_TRUE(mgr->HasGetReward);
    // 25 frames are about 0.42 s, still short of the half second; the next 10 bring it to about
    // 0.58 s.
    Frames(25);
    EXPECT_TRUE(got.empty());
    Frames(10);
    EXPECT_EQ(got, std::vector<bool>{true});
    // Both the reward flag and the callback are cleared after delivery, so the next video starts
    // without an old result.
    EXPECT_FALSE(mgr->HasGetReward);
    EXPECT_FALSE(mgr->RewardADEvent);
}

TEST_F(SDKManagerTest, OutcomeFollowsThePaidOutNotice) {
    struct Case {
        const char* name;
        eng::AdMode mode;
        // Delay in seconds between the close and the paid-out notice; when empty, the SDK's usual
        // order applies.
        std::optional<float> payoutAfterClose;
        bool closeEarly;
        bool want;
    };
    // The half-second wait decides the last two cases: a payout at 0.3 s still counts, while one
    // at 0.8 s comes after the outcome was already given as false.
    for (const Case& c : {
             Case{"watched", eng::AdMode::Watch, std::nullopt, false, true},
             Case{"closed early", eng::AdMode::Watch, std::nullopt, true, false},
             Case{"close mode", eng::AdMode::Close, std::nullopt, false, false},
             Case{"paid 0.3 s after close", eng::AdMode::Watch, 0.3f, false, true},
             Case{"paid 0.8 s after close", eng::AdMode::Watch, 0.8f, false, false},
         }) {
        Fresh(With([&](Settings& s) {
            s.mode = c.mode;
            s.adSeconds = 1;
            s.payoutAfterClose = c.payoutAfterClose;
        }));
        ReadyUp();
        std::vector<bool> got;
        mgr->ShowRewardAD("cash", [&](bool t) { got.push_back(t); });
        if (c.closeEarly) {
            Frames(20);
            sdk->CloseEarly();
        }
        // 150 frames, or 2.5 s, go past the latest payout at 1.8 s, so a second callback would
        // show up as an extra entry in `got`.
        Frames(150);
        EXPECT_EQ(got, std::vector<bool>{c.want}) << c.name;
        EXPECT_EQ(e.timeScale(), 1.f) << c.name;
    }
}

TEST_F(SDKManagerTest, InterstitialOnlyPausesTime) {
    Make(With([](Settings& s) { s.interstitialSeconds = 1; }));
    ReadyUp();
    int changes = 0;
    // Registered after ReadyUp, so the start-up notices aren't counted.
    Listen(Events::OnRewardADStateChange, [&] { ++changes; });
    bool called = false;
    mgr->RewardADEvent = [&](bool) { called = true; };  // a pending outcome must stay untouched
    sdk->ShowInterstitial();
    EXPECT_EQ(e.timeScale(), 0.f);
    Frames(30);
    EXPECT_EQ(e.timeScale(), 0.f);
    // 120 frames in total, twice the length of the interstitial, so it has surely closed.
    Frames(90);
    EXPECT_EQ(e.timeScale(), 1.f);
    EXPECT_FALSE(called);
    EXPECT_TRUE(mgr->RewardADEvent);
    EXPECT_EQ(changes, 0);
}

TEST_F(SDKManagerTest, SecondRequestReplacesThePendingCallback) {
    struct Case {
        const char* name;
        int framesBetween;  // 0: while the first video shows; 70: in the 0.5 s after it closed
    };
    for (const Case& c : {Case{"while showing", 0}, Case{"after close", 70}}) {
        Fresh(With([](Settings& s) { s.adSeconds = 1; }));
        ReadyUp();
        int first = 0, second = 0;
        mgr->ShowRewardAD("a", [&](bool) { ++first; });
        // 70 frames are the 60 of the video plus 10 of the roughly 30 in the wait, so the first
        // outcome is still pending.
        Frames(c.framesBetween);
        mgr->ShowRewardAD("b", [&](bool) { ++second; });
        // Long enough for both videos and their waits, so a late call to the replaced callback
        // would be caught.
        Frames(300);
        EXPECT_EQ(first, 0) << c.name;
        EXPECT_EQ(second, 1) << c.name;
        EXPECT_EQ(e.timeScale(), 1.f) << c.name;
    }
}

TEST_F(SDKManagerTest, CallbackMayAskForTheNextVideo) {
    Make(With([](Settings& s) { s.adSeconds = 1; }));
    ReadyUp();
    std::vector<std::string> got;
    mgr->ShowRewardAD("a", [&](bool t) {
        got.push_back(std::string("a:") + (t ? "1" : "0"));
        // This request stores its callback while the first one is still running, so the manager
        // must not clear the pending callback after the call, or "b" would be lost.
        mgr->ShowRewardAD("b", [&](bool t2) { got.push_back(std::string("b:") + (t2 ? "1" : "0")); });
    });
    Frames(300);
    EXPECT_EQ(got, (std::vector<std::string>{"a:1", "b:1"}));
}

TEST_F(SDKManagerTest, SendEventIdentifiers) {
    Make();
    // Gives the world prefix its number in the cases that ask for it.
    SetWorld(2);
    struct Case {
        const char *s1, *s2, *s3;
        bool world;
        const char* want;
    };
    for (const Case& c : {
             Case{"tutorial", "homeguide", "", false, "tutorial:homeguide"},
             Case{"upgrade", "speed", "", true, "world2:upgrade:speed"},
             Case{"cutting", "Item3", "50", true, "world2:cutting:Item3:50"},
             Case{"map_unlock_2", "", "", true, "world2:map_unlock_2"},
             Case{"upgrade", "", "7", false, "upgrade:7"},
         }) {
        // A new capture for each case, so the text found in the log belongs to this event.
        eng::Log::Capture cap;
        mgr->SendEvent(c.s1, c.s2, c.s3, c.world);
        ASSERT_FALSE(analytics->recent().empty());
        EXPECT_EQ(analytics->recent().back(), c.want);
        EXPECT_TRUE(cap.Contains(c.want)) << c.want;
    }
}

TEST_F(SDKManagerTest, WorldPrefixWithoutALoadedWorldIsLeftOut) {
    Make();
    eng::Log::Capture cap;
    // SetWorld was not called, so the event must still be sent, without its prefix, and the log
    // must say why.
    mgr->SendEvent("upgrade", "speed", "", true);
    EXPECT_EQ(analytics->recent().back(), "upgrade:speed");
    EXPECT_TRUE(cap.Contains("no current world"));
}

TEST_F(SDKManagerTest, ReviewPromptLinesBySuccessAndFailure) {
    struct Case {
        bool failRequest, failLaunch;
        std::vector<std::string> want, absent;
    };
    // A failed request and a failed launch log the same error line, and in both cases the end line
    // must be missing.
    for (const Case& c : {
             Case{false, false, {"OpenAndroidReview Start!", "OpenAndroidReview End!"}, {"Error"}},
             Case{true, false, {"OpenAndroidReview Start!", "requestFlowOperation Error:7"}, {"End!"}},
             Case{false, true, {"requestFlowOperation Error:7"}, {"End!"}},
         }) {
        Fresh();
        review->settings().failRequest = c.failRequest;
        review->settings().failLaunch = c.failLaunch;
        review->settings().errorCode = 7;
        // Opened before GoodReceived(), so that the start line is captured too.
        eng::Log::Capture cap;
        mgr->GoodReceived();
        Frames(5);
        for (auto& w : c.want) EXPECT_TRUE(cap.Contains(w)) << w;
        for (auto& w : c.absent) EXPECT_FALSE(cap.Contains(w)) << w;
        // The prompt counts as launched only when both steps succeed.
        EXPECT_EQ(review->launches(), c.failRequest || c.failLaunch ? 0 : 1);
    }
}

TEST_F(SDKManagerTest, FacadeSurvivesSceneLoads) {
    Make();
    e.RegisterScene("S1", [](eng::Engine& en) { en.CreateObject("Board"); });
    e.LoadScene("S1");
    Frames(1);
    EXPECT_EQ(e.sceneName(), "S1");
    EXPECT_EQ(SDKManager::Inst, mgr);
    EXPECT_NE(e.Find("SDKManager"), nullptr);
    // Finding the new scene's object proves that the load really took place, so the manager did
    // survive it.
    EXPECT_NE(e.Find("Board"), nullptr);
}
