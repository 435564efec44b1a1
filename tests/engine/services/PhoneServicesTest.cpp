/*
 * Checks three small services through their visible results: analytics events go to a sink, the
 * log and a bounded recent list; a review prompt finishes its request and its launch on later
 * frames; a vibration pulse expires with time. The last two live in an engine and advance only
 * when it ticks, so the tests step frames by hand.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/services/Analytics.h"
#include "engine/services/ReviewPrompt.h"
#include "engine/services/Vibration.h"

using namespace eng;

TEST(Analytics, EventsReachSinkLogAndRecentWindow) {
    // The window holds three events, so the fourth pushes out e1, while count() goes on to 4.
    Analytics a(3);
    std::vector<std::string> stored;
    a.SetSink([&](const std::string& id) { stored.push_back(id); });
    Log::Capture cap;
    for (const char* id : {"e1", "e2", "e3", "e4"}) a.DesignEvent(id);
    EXPECT_EQ(stored, (std::vector<std::string>{"e1", "e2", "e3", "e4"}));
    EXPECT_EQ(a.recent(), (std::deque<std::string>{"e2", "e3", "e4"}));
    EXPECT_EQ(a.count(), 4u);
    EXPECT_FALSE(a.Contains("e1"));
    EXPECT_TRUE(cap.Contains("design event e4"));
    EXPECT_EQ(a.State()["recent"].size(), 3u);
}

TEST(Analytics, FailingSinkIsLoggedAndEventStillCounts) {
    Analytics a;
    // The exception must not escape DesignEvent; it is logged and the event is recorded all the
    // same.
    a.SetSink([](const std::string&) { throw std::runtime_error("disk full"); });
    Log::Capture cap;
    a.DesignEvent("tutorial:homeguide");
    EXPECT_TRUE(cap.Contains("disk full"));
    EXPECT_TRUE(a.Contains("tutorial:homeguide"));
    EXPECT_EQ(a.count(), 1u);
}

TEST(ReviewPrompt, RequestThenLaunchCompleteOnFramesEvenWhenTimeStands) {
    struct Case {
        bool failRequest, failLaunch;
        bool requestOk, launchOk;
        int launches;
    };
    for (Case c : {Case{false, false, true, true, 1}, Case{true, false, false, false, 0},
                   Case{false, true, true, false, 0}}) {
        Engine e;
        ReviewPrompt::Settings s;
        s.failRequest = c.failRequest;
        s.failLaunch = c.failLaunch;
        s.errorCode = 7;
        auto* r = e.Emplace<ReviewPrompt>(e, s);
        // With game time stopped, only the passing of frames can complete the two flows.
        e.SetTimeScale(0);
        auto info = r->RequestReviewFlow();
        EXPECT_FALSE(info->done);
        e.Tick(1.f / 60);
        ASSERT_TRUE(info->done);
        EXPECT_EQ(info->ok, c.requestOk);
        if (!info->ok) {
            EXPECT_EQ(info->errorCode, 7);
        }
        auto flow = r->LaunchReviewFlow(info);
        e.Tick(1.f / 60);
        ASSERT_TRUE(flow->done);
        EXPECT_EQ(flow->ok, c.launchOk);
        // A failed request still counts as a request, but a failed launch does not count as a
        // launch.
        EXPECT_EQ(r->requests(), 1);
        EXPECT_EQ(r->launches(), c.launches);
    }
}

TEST(Vibration, RemembersLastPulseForItsDuration) {
    Engine e;
    auto* v = e.Emplace<Vibration>(e);
    EXPECT_FALSE(v->active());
    Log::Capture cap;
    v->Vibrate(20, 80);
    EXPECT_TRUE(cap.Contains("20 ms at amplitude 80"));
    EXPECT_EQ(v->count(), 1u);
    EXPECT_EQ(v->last().milliseconds, 20);
    EXPECT_EQ(v->last().amplitude, 80);
    EXPECT_TRUE(v->active());
    // One frame is 16.7 ms, so the 20 ms pulse is still on; after the second, at 33.3 ms, it has
    // ended.
    e.Tick(1.f / 60);
    EXPECT_TRUE(v->active());
    e.Tick(1.f / 60);
    EXPECT_FALSE(v->active());
}
