/*
 * Plays keyframed clips against a small engine scene and checks the results: named events, float
 * and flag channels, transform tracks and the component fields they write to. Most tests build a
 * Rig, call Play, then move time on either with Engine::Tick, which passes through the time scale,
 * or with Animator::Advance, which takes seconds directly. Key and event times in the clips are
 * fractions of the clip length, so an expected time in seconds is the fraction times the length.
 * Handlers record events as they fire, and the tests compare their count, order and game time.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Registry.h"

using namespace eng;

namespace {

constexpr float kDt = 1.f / 60;

// A machine-like clip: 2 s per loop, advance until 0.4, cut from 0.45 to 0.9.
Json MachineClip() {
    // The events are listed out of time order on purpose: they must still fire as 0.4, 0.45, 0.9.
    // Rotation keys are Euler angles in degrees and have to be blended as angles, because 0 and
    // 360 are the same orientation and blending orientations would not turn the knife at all.
    return Json::parse(R"({
        "name": "Play", "length": 2, "loop": true,
        "events": [ {"t": 0.9, "name": "EndCut"}, {"t": 0.4, "name": "End"}, {"t": 0.45, "name": "StartCut"} ],
        "floats": [ {"name": "Value", "keys": [[0.45, 0], [0.9, 1]], "field": "Value"} ],
        "flags":  [ {"name": "IsMove", "spans": [[0, 0.4]], "field": "AnimProbe.IsMove"} ],
        "tracks": [ {"path": "Knife", "position": [[0, 0, 1, 0], [0.5, 0, 0, 0], [1, 0, 1, 0]],
                     "rotation": [[0, 0, 0, 0], [1, 0, 360, 0]]} ]
    })");
}

struct AnimProbe : Component {
    float Value = -1;
    bool IsMove = false;
};

struct Rig {
    // Declared first, so it is built before the objects it makes and destroyed after the other
    // members. The raw pointers below belong to it.
    Engine e;
    GameObject* go;
    Animator* anim;
    AnimProbe* probe;
    std::vector<std::pair<std::string, double>> fired;  // event, game time
    Rig() {
        // The child's name has to match the "Knife" track path, which is resolved from the
        // animator's object.
        go = e.CreateObject("Machine");
        e.CreateObject("Knife", go->transform());
        probe = go->AddComponent<AnimProbe>();
        anim = go->AddComponent<Animator>();
        anim->playOnEnable = false;
        anim->clips = Json::array({MachineClip()});
        // Each handler keeps the Rig's address, so a Rig must stay where it was built and not be
        // copied or moved.
        for (const char* ev : {"End", "StartCut", "EndCut"})
            anim->AddEventHandler(ev, [this, ev] { fired.emplace_back(ev, e.time().time); });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) e.Tick(kDt);
    }
    int Count(const std::string& ev) const {
        return static_cast<int>(
            std::count_if(fired.begin(), fired.end(), [&](auto& f) { return f.first == ev; }));
    }
};

}  // namespace
// Registers the fields by name, which is how the clip reaches them: "Value" is given bare,
// "AnimProbe.IsMove" with its component type.
COG_COMPONENT(AnimProbe) {
    t.Field("Value", &AnimProbe::Value).Field("IsMove", &AnimProbe::IsMove);
}

TEST(Animator, EventsFireOncePerLoopAtTheirTimes) {
    Rig r;
    ASSERT_TRUE(r.anim->Play("Play"));
    EXPECT_FALSE(r.anim->Play("Missing"));
    EXPECT_EQ(r.anim->currentClip(), "Play");
    r.Frames(120);  // one loop
    // With a length of 2 s the events fall at 0.4 * 2 = 0.8, 0.9 and 1.8 s. A handler runs in the
    // frame that crosses its time, so the recorded time may be off by up to one frame.
    ASSERT_EQ(r.fired.size(), 3u);
    EXPECT_EQ(r.fired[0].first, "End");
    EXPECT_EQ(r.fired[1].first, "StartCut");
    EXPECT_EQ(r.fired[2].first, "EndCut");
    EXPECT_NEAR(r.fired[0].second, 0.8, kDt + 1e-4);
    EXPECT_NEAR(r.fired[1].second, 0.9, kDt + 1e-4);
    EXPECT_NEAR(r.fired[2].second, 1.8, kDt + 1e-4);
    r.Frames(360);  // three more
    EXPECT_EQ(r.Count("End"), 4);
    EXPECT_EQ(r.Count("StartCut"), 4);
    EXPECT_EQ(r.Count("EndCut"), 4);
    // After 480 frames playback sits on a loop boundary, where rounding could give 3 or 4. Ten
    // more frames move it clear of that.
    r.Frames(10);
    EXPECT_EQ(r.anim->loops(), 4);
}

TEST(Animator, ChannelsAndFieldsFollowTheClip) {
    Rig r;
    r.anim->Play("Play");
    Transform* knife = r.go->transform()->Find("Knife");
    // Worked example: 81 frames of 120 is 0.675 of the loop. Value is (0.675 - 0.45) / 0.45 = 0.5,
    // the flag's span ended at 0.4, and the knife is at (0.675 - 0.5) / 0.5 = 0.35 on its way back
    // up.
    struct Case {
        int frames;  // from the start of a loop
        float value;
        bool moving;
        float knifeY;
    } cases[] = {
        {6, 0.f, true, 0.9f}, {50, 0.f, false, 1.f / 6.f}, {81, 0.5f, false, 0.35f}, {108, 1.f, false, 0.8f}};
    int at = 0;
    for (const Case& c : cases) {
        // Only the difference to the previous case is played, so the cases must be in ascending
        // frame order.
        r.Frames(c.frames - at);
        at = c.frames;
        EXPECT_NEAR(r.anim->Value("Value"), c.value, 0.02f) << c.frames;
        EXPECT_NEAR(r.probe->Value, c.value, 0.02f) << c.frames;
        EXPECT_EQ(r.anim->Flag("IsMove"), c.moving) << c.frames;
        EXPECT_EQ(r.probe->IsMove, c.moving) << c.frames;
        EXPECT_NEAR(knife->localPosition().y, c.knifeY, 0.02f) << c.frames;
    }
    // A quarter loop turns the knife a quarter circle.
    r.anim->Play("Play", 0.25f);
    // No Tick lies between Play and this read, so Play itself has to pose the object at the start
    // fraction it was given.
    Vec3 fwd = knife->localRotation() * Vec3(0, 0, 1);
    EXPECT_NEAR(fwd.x, 1.f, 1e-3f);
    // A channel the clip does not have reads as zero.
    EXPECT_EQ(r.anim->Value("Nothing"), 0.f);
}

TEST(Animator, SpeedScalesPlaybackAndZeroOrTimeScaleZeroStop) {
    // Over 2 s a 2 s clip covers as many loops as its speed, and "End" lies at 0.4, 1.4, 2.4.
    // Speed 4/3 stops at 1.33, just short of the second one, while 0.5 still passes the first.
    struct Case {
        float speed;
        int ends;  // "End" calls over 2 s
    } cases[] = {{1.f, 1}, {2.f, 2}, {0.5f, 1}, {4.f / 3.f, 1}, {3.f, 3}, {0.f, 0}};
    for (const Case& c : cases) {
        Rig r;
        r.anim->SetFloat("Speed", c.speed);
        r.anim->Play("Play");
        r.Frames(120);
        EXPECT_EQ(r.Count("End"), c.ends) << c.speed;
    }
    Rig r;
    r.anim->Play("Play");
    // Half a second is 0.25 of the loop, before the first event, so the list stays empty until
    // playback runs backwards.
    r.Frames(30);
    float t = r.anim->normalizedTime();
    r.e.SetTimeScale(0);
    r.Frames(200);
    EXPECT_EQ(r.anim->normalizedTime(), t);
    EXPECT_TRUE(r.fired.empty());
    r.e.SetTimeScale(1);
    r.anim->SetFloat("Speed", 0);
    r.Frames(200);
    EXPECT_EQ(r.anim->normalizedTime(), t);
    EXPECT_TRUE(r.fired.empty());
    // Backwards: time runs down and events still fire once per crossing.
    r.anim->SetFloat("Speed", -1);
    // One loop back from 0.25 ends at -0.75. On the way it passes EndCut at -0.1 and End at -0.6,
    // and crossing 0 makes the loop count negative.
    r.Frames(120);
    EXPECT_LT(r.anim->loops(), 0);
    EXPECT_EQ(r.Count("End"), 1);
    EXPECT_EQ(r.Count("EndCut"), 1);
}

TEST(Animator, LongFramesFireEveryLoopInOrderAndTheStartCounts) {
    Rig r;
    Json clip = MachineClip();
    clip["events"].push_back({{"t", 0.0}, {"name", "Begin"}});
    r.anim->clips = Json::array({clip});
    int begins = 0;
    r.anim->AddEventHandler("Begin", [&] { ++begins; });
    r.anim->Play("Play");
    r.anim->Advance(0.f);  // no time, nothing happens
    EXPECT_EQ(begins, 0);
    // Covers 0 to 2.5 loops, so "Begin" is due at 0, 1 and 2. The event at 0 waits for the first
    // step that takes time; neither Play nor an empty Advance fires it.
    r.anim->Advance(2.f * 2.5f);  // two and a half loops in one go
    EXPECT_EQ(begins, 3);         // the start, then two loop starts
    std::vector<std::string> order;
    for (auto& f : r.fired) order.push_back(f.first);
    EXPECT_EQ(order, (std::vector<std::string>{"End", "StartCut", "EndCut", "End", "StartCut", "EndCut",
                                               "End", "StartCut"}));
    EXPECT_NEAR(r.anim->normalizedTime(), 0.5f, 1e-4f);
}

TEST(Animator, HandlersOfDestroyedOwnersAreSkippedAndPlayFromAHandlerWins) {
    Rig r;
    GameObject* other = r.e.CreateObject("Listener");
    Component* owner = other->AddComponent<Component>();
    int owned = 0;
    // The last argument ties the handler to a component. Once that is destroyed the handler is
    // skipped, while the Rig's own "End" handler goes on counting.
    r.anim->AddEventHandler(
        "End", [&] { ++owned; }, owner);
    r.anim->Play("Play");
    r.Frames(120);
    EXPECT_EQ(owned, 1);
    r.e.Destroy(other);
    r.Frames(120);
    EXPECT_EQ(owned, 1);
    EXPECT_EQ(r.Count("End"), 2);

    // Restarting from a handler: the rest of that frame's events belong to the old playback.
    Rig s;
    s.anim->AddEventHandler("End", [&] { s.anim->Play("Play"); });
    s.anim->Play("Play");
    s.anim->Advance(2.f * 0.42f);  // past End, then StartCut would follow in the same frame
    EXPECT_EQ(s.Count("StartCut"), 0);
    // The restart decides the final time: the step that was under way must not write its own 0.42
    // over it.
    EXPECT_NEAR(s.anim->normalizedTime(), 0.f, 1e-6f);
}

TEST(Animator, OneShotClipsStopAtTheEnd) {
    Rig r;
    AnimationClip once = AnimationClip::FromJson(Json::parse(
        R"({"name": "Pop", "length": 0.5, "loop": false, "events": [{"t": 1, "name": "Done"}],
            "floats": [{"name": "s", "keys": [[0, 0], [1, 2]]}]})"));
    r.anim->AddClip(once);
    int done = 0;
    r.anim->AddEventHandler("Done", [&] { ++done; });
    r.anim->Play("Pop");
    // One second is twice the clip's length. The event at the very end still fires, only once, and
    // the channel holds its last key.
    r.Frames(60);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(r.anim->isPlaying());
    EXPECT_EQ(r.anim->Value("s"), 2.f);
    EXPECT_NE(r.anim->FindClip("Play"), nullptr);  // described clips stay next to added ones
}

TEST(Animator, BuiltFromATemplateWithAClipFile) {
    Engine e;
    // Registered before the object is built, because the animator looks the clip up by this path
    // when it starts playing on enable.
    e.assets().RegisterTemplate(
        "Clips/Spin",
        Json::parse(
            R"({"name": "Spin", "length": 1, "tracks": [{"path": "", "rotation": [[0, 0, 0, 0], [1, 0, 360, 0]]}]})"));
    GameObject* go = e.InstantiateJson(Json::parse(
        R"({"name": "Drive", "components": [{"type": "Animator", "clips": ["Clips/Spin"], "parameters": {"Speed": 2}}]})"));
    auto* anim = go->GetComponent<Animator>();
    ASSERT_NE(anim, nullptr);
    EXPECT_TRUE(anim->isPlaying());  // plays its first clip on enable
    EXPECT_EQ(anim->currentClip(), "Spin");
    for (int i = 0; i < 15; ++i) e.Tick(1.f / 120);  // 0.125 s at double speed: a quarter turn
    Vec3 fwd = go->transform()->localRotation() * Vec3(0, 0, 1);
    EXPECT_NEAR(fwd.x, 1.f, 1e-3f);
    Json d = e.Describe(go);
    EXPECT_EQ(d["components"][0]["parameters"]["Speed"], 2.f);
}
