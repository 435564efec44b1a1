/*
 * Checks how a reward button shows whether a video is available, and how a request travels from
 * ShowRewardAD to the callback, the analytics events and the time scale. Most tests build the
 * engine with Make, bring the SDK up with ReadyUp, create the button and give it a frame to
 * settle. Tests that compare event names call SetWorld first, because the names carry the world's
 * number. Time is counted in frames of 1/60 s, so a one-second video takes 60 of them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "game/core/EvtDispatcher.h"
#include "game/platform/ADButton.h"
#include "tests/game/platform/PlatformFixture.h"

namespace {

// A reward button as the panels author it: Button + ADButton, children "Active" and "UnActive".
class ADButtonTest : public PlatformFixture {
  public:
    ADButton* MakeButton(bool active = true) {
        eng::Json desc = eng::Json::parse(R"({"name":"ADButton",
            "components":[{"type":"Button"},{"type":"ADButton"}],
            "children":[{"name":"Active"},{"name":"UnActive"}]})");
        // Set before the object is built, so a hidden button has never been active when the test
        // first shows it.
        desc["active"] = active;
        eng::GameObject* go = e.InstantiateJson(desc);
        return go->GetComponent<ADButton>();
    }
    // Interactable, "Active" shown and "UnActive" hidden all agree with `ready`.
    static void ExpectLook(const ADButton* b, bool ready, const char* when) {
        // The pointers are asserted first because the checks below dereference them.
        ASSERT_NE(b->Btn, nullptr);
        ASSERT_NE(b->Active, nullptr);
        ASSERT_NE(b->UnActive, nullptr);
        EXPECT_EQ(b->Btn->interactable, ready) << when;
        EXPECT_EQ(b->Active->gameObject()->activeSelf(), ready) << when;
        EXPECT_EQ(b->UnActive->gameObject()->activeSelf(), !ready) << when;
    }
    // Analytics events sent since `from` (an index into the count of all events).
    std::vector<std::string> EventsSince(size_t from) const {
        std::vector<std::string> out(analytics->recent().begin(), analytics->recent().end());
        // recent() may hold fewer events than count() has seen, so the start is worked out from
        // the end. With 12 events counted, `from` at 10 and 8 still held, skip is 8 - (12 - 10) =
        // 6, which leaves the last two. The events since `from` must all still be held, or the
        // unsigned subtraction wraps.
        size_t skip = analytics->recent().size() - (analytics->count() - from);
        return {out.begin() + static_cast<long>(skip), out.end()};
    }
};

}  // namespace

TEST_F(ADButtonTest, GreyedBeforeReadyActiveAfterTheReadyNotice) {
    Make();
    ADButton* b = MakeButton();
    ExpectLook(b, false, "created before the SDK started");
    Frames(1);
    ExpectLook(b, false, "first frame");
    // From Init() the SDK takes one frame to load and another to become ready, and the button must
    // stay grey through the first.
    mgr->Init();
    Frames(1);  // loaded
    ExpectLook(b, false, "loaded");
    Frames(1);  // ready: OnRewardADStateChange
    ExpectLook(b, true, "ready");
}

TEST_F(ADButtonTest, FollowsAvailabilityOneFrameLaterAndOnEnable) {
    Make();
    ReadyUp();
    ADButton* b = MakeButton();
    Frames(1);
    ExpectLook(b, true, "available");
    sdk->SetMode(eng::AdMode::Unavailable);
    ExpectLook(b, true, "same frame as the notice");
    Frames(1);
    ExpectLook(b, false, "next frame");

    b->gameObject()->SetActive(false);
    sdk->SetMode(eng::AdMode::Watch);
    // Lets the availability notice pass while the button is inactive.
    Frames(2);
    b->Btn->interactable = false;  // spoil the look: enabling must refresh it
    b->gameObject()->SetActive(true);
    // No frame runs after SetActive, so the refresh has to happen within the activation itself.
    ExpectLook(b, true, "enabled again");
}

TEST_F(ADButtonTest, HiddenButtonRefreshesOnFirstActivation) {
    Make();
    ReadyUp();
    ADButton* b = MakeButton(false);
    // The button missed the ready notice, so it must ask for the current state when it is shown.
    b->gameObject()->SetActive(true);
    ExpectLook(b, true, "first shown");
}

TEST_F(ADButtonTest, NoVideoAvailable) {
    Make(With([](Settings& s) { s.mode = eng::AdMode::Unavailable; }));
    SetWorld(1);
    ReadyUp();
    ADButton* b = MakeButton();
    Frames(1);
    int finished = 0;
    Listen(Events::OnFinishRewardVideo, [&] { ++finished; });
    std::vector<bool> got;
    float scaleInCallback = -1;
    size_t from = analytics->count();
    b->ShowRewardAD("cash", [&](bool t) {
        got.push_back(t);
        // Records the scale inside the callback, since afterwards it is already back at 1.
        scaleInCallback = e.timeScale();
    });
    // No frame has run since the request, so a refusal must reach the caller before ShowRewardAD
    // returns.
    EXPECT_EQ(got, std::vector<bool>{false});  // at once
    EXPECT_EQ(scaleInCallback, 0.f);           // the callback runs before time resumes
    EXPECT_EQ(e.timeScale(), 1.f);
    EXPECT_EQ(EventsSince(from), (std::vector<std::string>{"world1:adclick:cash", "world1:adfailure:cash"}));
    // OnFinishRewardVideo belongs to rewarded videos only, not to refused requests.
    EXPECT_EQ(finished, 0);
}

TEST_F(ADButtonTest, WatchedVideoPaysAndTimeStandsMeanwhile) {
    Make(With([](Settings& s) { s.adSeconds = 2; }));
    SetWorld(2);
    ReadyUp();
    ADButton* b = MakeButton();
    Frames(1);
    int finished = 0;
    Listen(Events::OnFinishRewardVideo, [&] { ++finished; });
    std::vector<bool> got;
    size_t from = analytics->count();
    double gameTime = e.time().time;
    b->ShowRewardAD("offline", [&](bool t) { got.push_back(t); });
    EXPECT_EQ(e.timeScale(), 0.f);
    // The video lasts 2 s, or 120 frames, so after 119 it is still showing.
    Frames(119);
    EXPECT_EQ(e.time().time, gameTime);  // game time stood still during the video
    EXPECT_TRUE(got.empty());
    // 179 frames in total pass the end of the video at 120 and the half-second wait for the
    // outcome, about 30 more.
    Frames(60);
    EXPECT_EQ(got, std::vector<bool>{true});
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(e.timeScale(), 1.f);
    EXPECT_EQ(EventsSince(from),
              (std::vector<std::string>{"world2:adclick:offline", "world2:adsuccess:offline"}));
}

TEST_F(ADButtonTest, VideoThatDoesNotPay) {
    struct Case {
        const char* name;
        eng::AdMode mode;
        bool closeEarly;
    };
    for (const Case& c :
         {Case{"closed early", eng::AdMode::Watch, true}, Case{"close mode", eng::AdMode::Close, false}}) {
        // Each case gets its own engine, so no time scale or pending callback carries over.
        Fresh(With([&](Settings& s) {
            s.mode = c.mode;
            s.adSeconds = 1;
        }));
        SetWorld(1);
        ReadyUp();
        ADButton* b = MakeButton();
        Frames(1);
        int finished = 0;
        Listen(Events::OnFinishRewardVideo, [&] { ++finished; });
        std::vector<bool> got;
        size_t from = analytics->count();
        b->ShowRewardAD("double", [&](bool t) { got.push_back(t); });
        if (c.closeEarly) {
            // 10 of the 60 frames have played, so the video is closed well before its end.
            Frames(10);
            sdk->CloseEarly();
        }
        // Enough for the full video and the wait after it, 60 + 30 frames, in the case that isn't
        // cut short.
        Frames(120);
        EXPECT_EQ(got, std::vector<bool>{false}) << c.name;
        EXPECT_EQ(finished, 0) << c.name;
        EXPECT_EQ(e.timeScale(), 1.f) << c.name;
        EXPECT_EQ(EventsSince(from),
                  (std::vector<std::string>{"world1:adclick:double", "world1:adfailure:double"}))
            << c.name;
        // The test framework calls TearDown again after the body, when the listener list is
        // already empty.
        TearDown();  // drop this case's listener before its locals go
    }
}

TEST_F(ADButtonTest, OutcomeArrivesAfterTheButtonIsGone) {
    Make(With([](Settings& s) { s.adSeconds = 1; }));
    SetWorld(1);
    ReadyUp();
    ADButton* b = MakeButton();
    Frames(1);
    std::vector<bool> got;
    b->ShowRewardAD("levelbonus", [&](bool t) { got.push_back(t); });
    // The callback must not depend on the button staying alive, because the outcome is still to
    // come.
    e.Destroy(b->gameObject());  // the panel closes at once, without waiting
    Frames(120);
    EXPECT_EQ(got, std::vector<bool>{true});
    EXPECT_EQ(e.timeScale(), 1.f);
}

TEST_F(ADButtonTest, FailingRewardStillResumesTime) {
    Make(With([](Settings& s) { s.adSeconds = 1; }));
    SetWorld(1);
    ReadyUp();
    ADButton* b = MakeButton();
    Frames(1);
    // The exception is thrown while frames are running. The loop must still finish, with time
    // moving again and the pending callback cleared.
    b->ShowRewardAD("cash", [](bool) { throw std::runtime_error("grant failed"); });
    Frames(120);
    EXPECT_EQ(e.timeScale(), 1.f);
    EXPECT_FALSE(mgr->RewardADEvent);
}
