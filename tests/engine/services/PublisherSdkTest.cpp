/*
 * Checks the ad service by the notices it sends to listeners, written down as strings with their
 * frame numbers. The service starts with Init, reports loaded and then ready, and from then on
 * plays videos and interstitials as the engine ticks. Tests step whole frames at 60 per second, so
 * durations in seconds become exact frame counts. The fixture shares one engine, one service and
 * one recorder; tests that need several configurations build their own inside a loop.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/services/PublisherSdk.h"

using namespace eng;

namespace {

// Records every notice as "kind[:unit][:placement|available]" with the frame it arrived in.
struct Recorder {
    std::vector<std::string> notices;
    std::vector<uint64_t> frames;
    // The listener keeps pointers to this recorder and to the engine, so both must stay where they
    // are for as long as notices can arrive.
    void Attach(PublisherSdk& sdk, Engine& e) {
        sdk.AddListener([this, &e](const AdNotice& n) {
            std::string s = ToString(n.kind);
            if (n.kind == AdNotice::Kind::Opened || n.kind == AdNotice::Kind::Closed)
                s += std::string(":") + ToString(n.unit) + ":" + n.placement;
            if (n.kind == AdNotice::Kind::PaidOut) s += ":" + n.placement;
            if (n.kind == AdNotice::Kind::AvailabilityChanged) s += n.available ? ":yes" : ":no";
            notices.push_back(s);
            frames.push_back(e.time().frameCount);
        });
    }
};

// Fixed steps of 1/60 s, so 60 frames are one second whatever the real speed of the machine.
void Frames(Engine& e, int frames) {
    for (int i = 0; i < frames; ++i) e.Tick(1.f / 60);
}

struct PublisherSdkTest : ::testing::Test {
    Engine e;
    PublisherSdk* sdk = nullptr;
    Recorder rec;
    // The recorder is attached before Init can be called, so the startup notices are seen as well.
    void Make(PublisherSdk::Settings s = {}) {
        sdk = e.Emplace<PublisherSdk>(e, std::move(s));
        rec.Attach(*sdk, e);
    }
    // Loading arrives on frame 1 and ready one frame later by default, so three frames are enough.
    // The startup notices are then cleared, leaving only what the test itself causes. A failed
    // assertion here returns from this helper only, not from the test.
    void MakeReady(PublisherSdk::Settings s = {}) {
        Make(std::move(s));
        sdk->Init();
        Frames(e, 3);
        ASSERT_TRUE(sdk->ready());
        rec.notices.clear();
        rec.frames.clear();
    }
};

}  // namespace

TEST_F(PublisherSdkTest, LoadedThenReadyOneFrameLaterAndNothingBeforeInit) {
    Make();
    Frames(e, 5);
    EXPECT_TRUE(rec.notices.empty());
    EXPECT_FALSE(sdk->IsRewardedVideoAvailable());
    sdk->Init();
    // A restart would show up as repeated notices in the exact list below.
    sdk->Init();  // a second start is ignored
    Frames(e, 3);
    std::vector<std::string> want{"loaded", "ready", "availability changed:yes"};
    EXPECT_EQ(rec.notices, want);
    ASSERT_EQ(rec.frames.size(), 3u);
    EXPECT_EQ(rec.frames[1], rec.frames[0] + 1);
    EXPECT_TRUE(sdk->IsRewardedVideoAvailable());
}

TEST_F(PublisherSdkTest, ReadyDelayIsConfigurableAndNegativeMeansNever) {
    for (int delay : {0, 4, -1}) {
        Engine eng;
        PublisherSdk::Settings s;
        s.readyDelayFrames = delay;
        PublisherSdk sdk(eng, s);
        // Zero stands for never heard, which works because the first tick is already frame 1.
        uint64_t loadedAt = 0, readyAt = 0;
        sdk.AddListener([&](const AdNotice& n) {
            if (n.kind == AdNotice::Kind::Loaded) loadedAt = eng.time().frameCount;
            if (n.kind == AdNotice::Kind::Ready) readyAt = eng.time().frameCount;
        });
        sdk.Init();
        Frames(eng, 30);
        EXPECT_EQ(loadedAt, 1u) << delay;
        if (delay < 0) {
            EXPECT_EQ(readyAt, 0u);
            EXPECT_FALSE(sdk.IsRewardedVideoAvailable());
        } else {
            // Delay 0 puts both notices on frame 1, and delay 4 puts ready on frame 5.
            EXPECT_EQ(readyAt, loadedAt + static_cast<uint64_t>(delay)) << delay;
        }
    }
}

TEST_F(PublisherSdkTest, RemoteConfigByKey) {
    PublisherSdk::Settings s;
    s.remoteConfig["Progression2"] = "2";
    // Text is an integer only if all of it parses, so "2x" gives no number, though its raw value
    // can still be read.
    s.remoteConfig["Bad"] = "2x";
    Make(s);
    EXPECT_EQ(sdk->RemoteConfigInt("Progression2"), 2);
    EXPECT_EQ(sdk->RemoteConfigValue("Missing"), std::nullopt);
    EXPECT_EQ(sdk->RemoteConfigInt("Missing"), std::nullopt);
    EXPECT_EQ(sdk->RemoteConfigInt("Bad"), std::nullopt);
    EXPECT_EQ(sdk->RemoteConfigValue("Bad"), "2x");
    sdk->SetRemoteConfig("Progression2", "-1");
    EXPECT_EQ(sdk->RemoteConfigInt("Progression2"), -1);
}

TEST_F(PublisherSdkTest, WatchedVideoRunsOnUnscaledTimeAndPaysBeforeClosing) {
    PublisherSdk::Settings s;
    s.adSeconds = 2;
    MakeReady(s);
    e.SetTimeScale(0);  // the break must run while game time stands still
    double gameTime = e.time().time;
    sdk->ShowRewardedVideo("offline");
    ASSERT_TRUE(sdk->showing());
    EXPECT_EQ(sdk->showing()->placement, "offline");
    EXPECT_TRUE(sdk->showing()->pays);
    // Two seconds are 120 frames, stepped as 60, 59 and 1: half the time is left after the first
    // part, the video is still on screen at 119 and gone at 120.
    Frames(e, 60);
    ASSERT_TRUE(sdk->showing());
    EXPECT_NEAR(sdk->showing()->secondsLeft, 1.0f, 0.02f);
    EXPECT_EQ(sdk->State()["showing"]["placement"], "offline");
    Frames(e, 59);
    EXPECT_TRUE(sdk->showing());
    Frames(e, 1);
    EXPECT_FALSE(sdk->showing());
    EXPECT_TRUE(sdk->State()["showing"].is_null());
    std::vector<std::string> want{"opened:rewarded:offline", "paid out:offline", "closed:rewarded:offline"};
    EXPECT_EQ(rec.notices, want);
    // The game clock has not moved, so the countdown ran on unscaled time.
    EXPECT_EQ(e.time().time, gameTime);
}

TEST_F(PublisherSdkTest, ModesDecideAvailabilityAndPayout) {
    struct Case {
        AdMode mode;
        bool closeEarly;
        std::vector<std::string> want;
    };
    std::vector<Case> cases{
        {AdMode::Watch, false, {"opened:rewarded:p", "paid out:p", "closed:rewarded:p"}},
        {AdMode::Watch, true, {"opened:rewarded:p", "closed:rewarded:p"}},
        {AdMode::Close, false, {"availability changed:yes", "opened:rewarded:p", "closed:rewarded:p"}},
        {AdMode::Unavailable, false, {"availability changed:no"}},
    };
    for (const Case& c : cases) {
        Engine eng;
        PublisherSdk::Settings s;
        // The starting mode decides whether SetMode flips availability: Close starts from
        // Unavailable and reports yes, Unavailable starts from Watch and reports no, and Watch
        // starts from itself and reports nothing.
        s.mode = c.mode == AdMode::Close ? AdMode::Unavailable : AdMode::Watch;
        PublisherSdk sdk(eng, s);
        sdk.Init();
        Frames(eng, 3);
        Recorder r;
        // Attached after startup, so the loaded and ready notices stay out of the expected lists.
        r.Attach(sdk, eng);
        sdk.SetMode(c.mode);
        EXPECT_EQ(sdk.IsRewardedVideoAvailable(), c.mode != AdMode::Unavailable);
        // With no video available this does nothing, hence no opened notice in the last case.
        sdk.ShowRewardedVideo("p");
        if (c.closeEarly) {
            // Half a second in, well before the end, so closing early forfeits the payout.
            Frames(eng, 30);
            sdk.CloseEarly();
        }
        Frames(eng, 200);
        EXPECT_EQ(r.notices, c.want) << ToString(c.mode) << c.closeEarly;
        EXPECT_FALSE(sdk.showing());
    }
}

TEST_F(PublisherSdkTest, AvailabilityNoticeOnlyWhenItFlips) {
    MakeReady();
    // Watch and Close both count as available, so this changes how the video ends but sends no
    // notice. Repeating Unavailable is silent too.
    sdk->SetMode(AdMode::Close);  // still available
    sdk->SetMode(AdMode::Unavailable);
    sdk->SetMode(AdMode::Unavailable);
    sdk->SetMode(AdMode::Watch);
    std::vector<std::string> want{"availability changed:no", "availability changed:yes"};
    EXPECT_EQ(rec.notices, want);
}

TEST_F(PublisherSdkTest, LatePayoutArrivesAfterClose) {
    PublisherSdk::Settings s;
    s.adSeconds = 1;
    s.payoutAfterClose = 0.3f;
    MakeReady(s);
    sdk->ShowRewardedVideo("cash");
    Frames(e, 60);
    std::vector<std::string> want{"opened:rewarded:cash", "closed:rewarded:cash"};
    EXPECT_EQ(rec.notices, want);
    // The payout is due 0.3 s, or 18 frames, after closing. It must be absent at 17 frames and
    // present at 19, which leaves a frame of room for rounding.
    Frames(e, 17);
    EXPECT_EQ(rec.notices.size(), 2u);
    Frames(e, 2);
    want.push_back("paid out:cash");
    EXPECT_EQ(rec.notices, want);
}

TEST_F(PublisherSdkTest, SecondShowWhileOnScreenIsIgnored) {
    MakeReady();
    sdk->ShowRewardedVideo("a");
    // Both later requests are dropped and not queued; 200 frames would be long enough for a queued
    // one to open.
    sdk->ShowRewardedVideo("b");
    sdk->ShowInterstitial();
    Frames(e, 200);
    std::vector<std::string> want{"opened:rewarded:a", "paid out:a", "closed:rewarded:a"};
    EXPECT_EQ(rec.notices, want);
}

TEST_F(PublisherSdkTest, InterstitialsByHandAndBySchedule) {
    PublisherSdk::Settings s;
    s.interstitialSeconds = 1;
    MakeReady(s);
    sdk->ShowInterstitial();
    Frames(e, 30);
    sdk->CloseEarly();
    std::vector<std::string> want{"opened:interstitial:", "closed:interstitial:"};
    EXPECT_EQ(rec.notices, want);
    Frames(e, 600);  // default schedule is off
    EXPECT_EQ(rec.notices, want);

    // Settings are read while running, so the schedule can be switched on after Init.
    sdk->settings().interstitialEvery = 2;
    sdk->ShowInterstitial();
    Frames(e, 60);  // closes by itself; the next comes 2 s later
    EXPECT_EQ(rec.notices.size(), 4u);
    // The interval counts from the close, not from the opening: 119 frames later is just short of
    // 2 s, and two more frames pass it.
    Frames(e, 119);
    EXPECT_EQ(rec.notices.size(), 4u);
    Frames(e, 2);
    EXPECT_EQ(rec.notices.size(), 5u);
    EXPECT_EQ(rec.notices.back(), "opened:interstitial:");
}

TEST_F(PublisherSdkTest, ListenerMayRemoveItselfDuringANotice) {
    MakeReady();
    int calls = 0;
    // Declared before the listener because the lambda needs its own id, which is only known once
    // AddListener returns.
    int id = 0;
    id = sdk->AddListener([&](const AdNotice&) {
        ++calls;
        sdk->RemoveListener(id);
    });
    sdk->SetMode(AdMode::Unavailable);
    sdk->SetMode(AdMode::Watch);
    EXPECT_EQ(calls, 1);
    // Removing a listener in the middle of a notice must not make the others miss it.
    EXPECT_EQ(rec.notices.size(), 2u);  // the other listener heard both
}

TEST(AdModeNames, ParseRoundTrip) {
    for (AdMode m : {AdMode::Watch, AdMode::Close, AdMode::Unavailable})
        EXPECT_EQ(ParseAdMode(ToString(m)), m);
    // Names are matched exactly, so a capital letter makes the mode unknown.
    EXPECT_EQ(ParseAdMode("Watch"), std::nullopt);
    EXPECT_EQ(ParseAdMode(""), std::nullopt);
}
