/*
 * Tests easing curves, single tweens and sequences by stepping a real Engine through fixed 60 Hz
 * frames and comparing the animated values with ones worked out by hand. Each tween test builds
 * its own Engine, starts tweens that write to locals or to a Transform, then calls Advance, whose
 * ticks drive the tweens and their callbacks. Times within a test add up across Advance calls, so
 * changing one shifts every later expectation. Linear easing is set wherever a value is checked
 * halfway, because then progress equals elapsed time over duration.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"

using namespace eng;

namespace {

// Also the tolerance for callback times, since a callback runs on a tick and may come up to a
// frame after its exact moment.
constexpr float kFrame = 1.f / 60;

// Rounds to whole frames, so 0.25 s is 15 ticks. The rounding happens per call; use multiples of
// 1/60 s, or the error adds up over several calls. Seconds here are unscaled: a time scale set on
// the engine changes how much game time these ticks cover.
void Advance(Engine& e, float seconds) {
    int n = static_cast<int>(std::lround(seconds * 60));
    for (int i = 0; i < n; ++i) e.Tick(kFrame);
}

// The endpoint checks run over this list alone, so a new curve has to be added here to be covered.
const Ease kAllEases[] = {
    Ease::Linear,      Ease::InSine,    Ease::OutSine,    Ease::InOutSine,    Ease::InQuad,   Ease::OutQuad,
    Ease::InOutQuad,   Ease::InCubic,   Ease::OutCubic,   Ease::InOutCubic,   Ease::InQuart,  Ease::OutQuart,
    Ease::InOutQuart,  Ease::InQuint,   Ease::OutQuint,   Ease::InOutQuint,   Ease::InExpo,   Ease::OutExpo,
    Ease::InOutExpo,   Ease::InCirc,    Ease::OutCirc,    Ease::InOutCirc,    Ease::InBack,   Ease::OutBack,
    Ease::InOutBack,   Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, Ease::InBounce, Ease::OutBounce,
    Ease::InOutBounce,
};

TEST(Ease, EndpointsAndShapes) {
    for (Ease e : kAllEases) {
        EXPECT_EQ(EaseValue(e, 0.f), 0.f) << static_cast<int>(e);
        EXPECT_EQ(EaseValue(e, 1.f), 1.f) << static_cast<int>(e);
        // Just inside the ends the value must still be close, which catches a curve that jumps
        // there. The tolerance is wide because the circular curves are steep: OutCirc at 0.0001 is
        // already about 0.014.
        EXPECT_NEAR(EaseValue(e, 1e-4f), 0.f, 0.02f) << static_cast<int>(e);
        EXPECT_NEAR(EaseValue(e, 1 - 1e-4f), 1.f, 0.02f) << static_cast<int>(e);
    }
    struct Mid {
        Ease e;
        float t, want;
    };
    // Points with values known by hand: OutSine at a third is sin(30 degrees) = 0.5, and OutBounce
    // first touches 1 at 1/2.75.
    for (Mid m : {Mid{Ease::Linear, 0.25f, 0.25f}, Mid{Ease::InQuad, 0.5f, 0.25f},
                  Mid{Ease::OutQuad, 0.5f, 0.75f}, Mid{Ease::InCubic, 0.5f, 0.125f},
                  Mid{Ease::OutCubic, 0.5f, 0.875f}, Mid{Ease::InOutQuad, 0.5f, 0.5f},
                  Mid{Ease::InOutSine, 0.5f, 0.5f}, Mid{Ease::InQuart, 0.5f, 0.0625f},
                  Mid{Ease::OutSine, 1.f / 3, 0.5f}, Mid{Ease::OutBounce, 1 / 2.75f, 1.f}})
        EXPECT_NEAR(EaseValue(m.e, m.t), m.want, 1e-4f) << static_cast<int>(m.e);
    // Back overshoots past the end (out) and dips below the start (in).
    float maxOutBack = 0, minInBack = 0;
    for (int i = 0; i <= 100; ++i) {
        maxOutBack = std::max(maxOutBack, EaseValue(Ease::OutBack, i / 100.f));
        minInBack = std::min(minInBack, EaseValue(Ease::InBack, i / 100.f));
    }
    EXPECT_NEAR(maxOutBack, 1.1f, 0.01f);
    EXPECT_NEAR(minInBack, -0.1f, 0.01f);
}

TEST(Tween, FloatToFollowsGameTimeAndCompletesOnce) {
    Engine e;
    float v = 2;
    int completes = 0, updates = 0, starts = 0;
    Tween t = Tweens::To(
                  e, [&] { return v; }, [&](const float& x) { v = x; }, 4.f, 1.f)
                  .SetEase(Ease::Linear)
                  .OnStart([&] { ++starts; })
                  .OnUpdate([&] { ++updates; })
                  .OnComplete([&] { ++completes; });
    EXPECT_TRUE(t.IsPlaying());
    Advance(e, 0.5f);
    EXPECT_NEAR(v, 3.f, 1e-3f);
    e.SetTimeScale(0);  // paused with the game clock
    Advance(e, 2.f);
    EXPECT_NEAR(v, 3.f, 1e-3f);
    EXPECT_TRUE(t.IsPlaying());
    // At double speed 0.2 s covers 0.4 s of the tween, so progress is 0.9 and the value 2 + 0.9 *
    // 2 = 3.8. The next 0.1 s would reach 1.1, and the value must stop at exactly 4.
    e.SetTimeScale(2);  // and faster with it
    Advance(e, 0.2f);
    EXPECT_NEAR(v, 3.8f, 1e-3f);
    Advance(e, 0.1f);
    EXPECT_EQ(v, 4.f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(starts, 1);
    // A lower bound: 30 frames at normal speed and 12 at double speed already give 42 updates,
    // whether or not the paused frames count.
    EXPECT_GE(updates, 40);
    EXPECT_FALSE(t.IsActive());
    Advance(e, 1.f);
    EXPECT_EQ(completes, 1);
    t.Kill(true);  // dead handle: nothing
    EXPECT_EQ(completes, 1);
    // A finished tween must also leave the manager, not just report itself inactive.
    EXPECT_EQ(TweenManager::Of(e).ActiveCount(), 0u);
}

TEST(Tween, UnscaledTweenRunsWhileGameTimeStands) {
    Engine e;
    e.SetTimeScale(0);
    float v = 0;
    Tweens::To(
        e, [&] { return v; }, [&](const float& x) { v = x; }, 1.f, 0.5f)
        .SetUpdate(true);
    // No ease is set here, so only the end value is compared.
    Advance(e, 0.5f);
    EXPECT_EQ(v, 1.f);
}

TEST(Tween, DelayReadsTheStartValueWhenItBegins) {
    Engine e;
    float v = 0;
    int starts = 0;
    Tweens::To(
        e, [&] { return v; }, [&](const float& x) { v = x; }, 10.f, 1.f)
        .SetEase(Ease::Linear)
        .SetDelay(0.5f)
        .OnStart([&] { ++starts; });
    Advance(e, 0.25f);
    v = 6;  // changed during the delay: the tween starts from here
    Advance(e, 0.25f);
    EXPECT_EQ(starts, 1);
    // Halfway from 6 to 10 is 8. A start value read at creation would give 5 instead.
    Advance(e, 0.5f);
    EXPECT_NEAR(v, 8.f, 0.05f);
    Advance(e, 0.5f);
    EXPECT_EQ(v, 10.f);
}

TEST(Tween, KillWithAndWithoutComplete) {
    Engine e;
    GameObject* go = e.CreateObject("Box");
    Transform* t = go->transform();
    int completes = 0;
    Tween a = Tweens::LocalMoveX(t, 10.f, 1.f).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
    Advance(e, 0.5f);
    // A plain kill freezes the value where it is, 5 of 10, and skips OnComplete. Kill(true)
    // further down jumps to the end value and does call it.
    a.Kill();
    EXPECT_FALSE(a.IsActive());
    EXPECT_NEAR(t->localPosition().x, 5.f, 1e-3f);
    Advance(e, 1.f);
    EXPECT_NEAR(t->localPosition().x, 5.f, 1e-3f);
    EXPECT_EQ(completes, 0);

    Tween b = Tweens::Scale(t, 3.f, 1.f).OnComplete([&] { ++completes; });
    Advance(e, 0.25f);
    b.Kill(true);
    EXPECT_EQ(t->localScale(), Vec3(3.f));
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(b.IsActive());

    // Completing by target, also an endless one: it ends at the end of its current loop.
    Tweens::LocalMoveY(t, 2.f, 1.f).SetLoops(-1, LoopType::Yoyo);
    Tweens::ScaleY(t, 7.f, 1.f).SetDelay(5.f);  // not yet started: completes from its start value
    Advance(e, 0.5f);
    EXPECT_TRUE(Tweens::IsTweening(t));
    // Counts the tweens it finished: the endless move and the scale still in its delay. The two
    // killed above are gone and add nothing. The move is in its first, forward loop, so it ends at
    // 2.
    EXPECT_EQ(Tweens::Complete(t), 2);
    EXPECT_EQ(t->localPosition().y, 2.f);
    EXPECT_EQ(t->localScale().y, 7.f);
    EXPECT_FALSE(Tweens::IsTweening(t));
}

TEST(Tween, LoopsRestartAndYoyo) {
    Engine e;
    float r = 0, y = 0;
    int completes = 0;
    Tweens::To(
        e, [&] { return r; }, [&](const float& x) { r = x; }, 1.f, 1.f)
        .SetEase(Ease::Linear)
        .SetLoops(3);
    Tweens::To(
        e, [&] { return y; }, [&](const float& x) { y = x; }, 1.f, 1.f)
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete([&] { ++completes; });
    // Both are 0.25 s into their second loop: the restarting one has climbed to 0.25 again, while
    // the yoyo has come down from 1 to 0.75.
    Advance(e, 1.25f);
    EXPECT_NEAR(r, 0.25f, 1e-3f);
    EXPECT_NEAR(y, 0.75f, 1e-3f);
    Advance(e, 1.f);
    EXPECT_EQ(y, 0.f);  // back where it began
    EXPECT_EQ(completes, 1);
    // 3.25 s in total, past the three loops of the restarting tween, which rests at its end value.
    Advance(e, 1.f);
    EXPECT_EQ(r, 1.f);
    EXPECT_EQ(TweenManager::Of(e).ActiveCount(), 0u);
}

TEST(Tween, SequenceTimeline) {
    Engine e;
    GameObject* go = e.CreateObject("Tip");
    Transform* t = go->transform();
    t->SetLocalScale(Vec3(0.f));
    // Callback names with the game time at which they ran, to check both order and moment.
    std::vector<std::pair<std::string, float>> log;
    auto now = [&] { return static_cast<float>(e.time().time); };
    float alpha = 1;
    Sequence s = Tweens::NewSequence(e);
    s.Append(Tweens::Scale(t, 1.f, 0.3f).SetEase(Ease::Linear))
        .Join(Tweens::LocalMoveY(t, 5.f, 0.6f).SetEase(Ease::Linear).SetDelay(0.18f))
        .Insert(0.6f, Tweens::To(
                          e, [&] { return alpha; }, [&](const float& a) { alpha = a; }, 0.f, 0.6f)
                          .SetEase(Ease::Linear))
        .AppendInterval(0.2f)
        .AppendCallback([&] { log.emplace_back("end", now()); })
        .InsertCallback(0.5f, [&] { log.emplace_back("mid", now()); })
        .PrependInterval(0.1f)
        .OnComplete([&] { log.emplace_back("done", now()); });
    // Before the prepend, scale runs 0 to 0.3, the joined move 0.18 to 0.78 after its delay, and
    // alpha 0.6 to 1.2. The interval follows the latest end, giving 1.4, where "end" sits.
    // Prepending 0.1 shifts everything, callbacks included: "mid" lands at 0.6 and the total is
    // 1.5.
    EXPECT_NEAR(s.Duration(), 1.5f, 1e-5f);
    Advance(e, 0.25f);  // 0.15 s into the timeline
    EXPECT_NEAR(t->localScale().x, 0.5f, 1e-3f);
    EXPECT_EQ(t->localPosition().y, 0.f);  // its delay runs until 0.28
    Advance(e, 0.3f);                      // 0.45 in
    EXPECT_EQ(t->localScale().x, 1.f);
    EXPECT_NEAR(t->localPosition().y, 5.f * (0.45f - 0.18f) / 0.6f, 1e-3f);
    EXPECT_EQ(alpha, 1.f);
    // 1.1 s on the engine clock. Alpha began at 0.6 on the timeline, so 0.4 of its 0.6 s are done
    // and a third is left.
    Advance(e, 0.55f);  // 1.0 in
    EXPECT_NEAR(alpha, 1 - 0.4f / 0.6f, 1e-3f);
    Advance(e, 0.6f);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].first, "mid");
    EXPECT_NEAR(log[0].second, 0.6f, kFrame);
    // "end" sits at the very end of the timeline, so it must still run, and before OnComplete.
    EXPECT_EQ(log[1].first, "end");
    EXPECT_NEAR(log[1].second, 1.5f, kFrame);
    EXPECT_EQ(log[2].first, "done");
    EXPECT_EQ(alpha, 0.f);
    EXPECT_EQ(t->localPosition().y, 5.f);
    EXPECT_FALSE(s.IsActive());
}

TEST(Tween, LoopingSequenceRestartsFromCapturedStarts) {
    Engine e;
    GameObject* hand = e.CreateObject("Hand");
    Transform* t = hand->transform();
    t->SetLocalScale(Vec3(0.f));
    int loopsSeen = 0;
    Sequence s = Tweens::NewSequence(e);
    s.Append(Tweens::Scale(t, 1.f, 0.5f).SetEase(Ease::Linear))
        .Append(Tweens::LocalMoveX(t, 4.f, 0.5f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++loopsSeen; })
        .SetLoops(-1);
    // One loop lasts 1 s, so this is 0.25 s into the second. The scale must replay from its first
    // start, 0; reading the start again would find 1 and leave nothing to animate.
    Advance(e, 1.25f);
    EXPECT_EQ(loopsSeen, 1);
    EXPECT_NEAR(t->localScale().x, 0.5f, 1e-3f);
    EXPECT_EQ(t->localPosition().x, 0.f);  // back at its start for the new loop
    Advance(e, 1.f);
    EXPECT_EQ(loopsSeen, 2);
    EXPECT_TRUE(s.IsPlaying());
    // The result is 1 although two steps animate this target, because the sequence counts once.
    EXPECT_EQ(Tweens::Kill(t), 1);  // a tween of the target inside the sequence kills the sequence
    EXPECT_FALSE(s.IsActive());
}

TEST(Tween, NestedSequenceRunsBackOnYoyo) {
    Engine e;
    float x = 0, y = 0;
    Sequence inner = Tweens::NewSequence(e);
    inner.Append(Tweens::To(
                     e, [&] { return x; }, [&](const float& v) { x = v; }, 1.f, 0.5f)
                     .SetEase(Ease::Linear));
    Sequence outer = Tweens::NewSequence(e);
    outer.Append(inner)
        .Append(Tweens::To(
                    e, [&] { return y; }, [&](const float& v) { y = v; }, 1.f, 0.5f)
                    .SetEase(Ease::Linear))
        .SetLoops(2, LoopType::Yoyo);
    EXPECT_EQ(TweenManager::Of(e).ActiveCount(), 1u);  // the inner one is run by the outer
    struct Point {
        float at, x, y;
    };
    float clock = 0;
    // Each pass takes 1 s, x in the first half and y in the second. The way back undoes y first,
    // so 1.25 matches 0.75 and 1.75 matches 0.25.
    for (Point p : {Point{0.25f, 0.5f, 0.f}, Point{0.75f, 1.f, 0.5f}, Point{1.25f, 1.f, 0.5f},
                    Point{1.75f, 0.5f, 0.f}, Point{2.f, 0.f, 0.f}}) {
        // Points hold absolute times, while Advance takes the time since the last one.
        Advance(e, p.at - clock);
        clock = p.at;
        EXPECT_NEAR(x, p.x, 1e-3f) << p.at;
        EXPECT_NEAR(y, p.y, 1e-3f) << p.at;
    }
    EXPECT_FALSE(outer.IsActive());
}

TEST(Tween, DestroyedTargetDiesSilently) {
    Engine e;
    GameObject* a = e.CreateObject("A");
    GameObject* b = e.CreateObject("B");
    int completes = 0;
    Tween ta = Tweens::LocalMoveX(a->transform(), 1.f, 1.f).OnComplete([&] { ++completes; });
    Sequence s = Tweens::NewSequence(e);
    s.Append(Tweens::LocalMoveX(b->transform(), 1.f, 0.5f))
        .Join(Tweens::LocalMoveY(a->transform(), 1.f, 0.5f))
        .OnComplete([&] { ++completes; });
    Advance(e, 0.25f);
    e.Destroy(a);
    // Checked without a tick in between: destroying the object ends its tween immediately, not on
    // the next update.
    EXPECT_FALSE(ta.IsActive());  // at once
    Advance(e, 1.f);
    EXPECT_EQ(completes, 1);  // only the sequence, which goes on for B
    EXPECT_EQ(b->transform()->localPosition().x, 1.f);
    EXPECT_EQ(TweenManager::Of(e).ActiveCount(), 0u);
}

TEST(Tween, StepOfADestroyedTargetNeitherReadsNorWritesIt) {
    Engine e;
    GameObject* a = e.CreateObject("A");
    GameObject* b = e.CreateObject("B");
    int reads = 0, writes = 0;
    Sequence s = Tweens::NewSequence(e);
    // The second step would begin at 0.5 s. Its getter and setter only count calls, and SetTarget
    // is what ties them to the object, so any count above zero means the step ran after its target
    // was gone.
    s.Append(Tweens::LocalMoveX(b->transform(), 1.f, 0.5f))
        .Append(Tweens::To(
                    e,
                    [&] {
                        ++reads;
                        return 0.f;
                    },
                    [&](const float&) { ++writes; }, 1.f, 0.5f)
                    .SetTarget(a));
    Advance(e, 0.25f);
    e.Destroy(a);  // before its step begins, which reads the start value then
    Advance(e, 1.f);
    EXPECT_EQ(reads, 0);
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(b->transform()->localPosition().x, 1.f);
}

TEST(Tween, PunchScaleSettlesBackAndElasticityKeepsSide) {
    Engine e;
    GameObject* go = e.CreateObject("Strip");
    Transform* t = go->transform();
    float lowest = 1, highest = 1;
    // With 0 as the last argument the punch stays on its own side: the scale never drops below 1
    // nor exceeds 1 + 0.2. The callback samples the extremes on each update, since the final value
    // alone shows only that it settled.
    Tweens::PunchScale(t, Vec3(0.2f), 0.3f, 6, 0.f).OnUpdate([&] {
        lowest = std::min(lowest, t->localScale().x);
        highest = std::max(highest, t->localScale().x);
    });
    Advance(e, 0.4f);
    EXPECT_EQ(t->localScale(), Vec3(1.f));
    EXPECT_GE(lowest, 1.f);
    EXPECT_GT(highest, 1.1f);
    EXPECT_LE(highest, 1.2f);

    lowest = 1;
    // The same from the other side: a negative punch has to dip clearly and then return to exactly
    // 1.
    Tweens::PunchScale(t, Vec3(-0.2f), 0.15f, 1, 0.f).OnUpdate([&] {
        lowest = std::min(lowest, t->localScale().x);
    });
    Advance(e, 0.2f);
    EXPECT_LT(lowest, 0.95f);
    EXPECT_EQ(t->localScale(), Vec3(1.f));
}

TEST(Tween, RotateTakesTheShortestWay) {
    Engine e;
    GameObject* go = e.CreateObject("Icon");
    Transform* t = go->transform();
    t->SetLocalEulerAngles({0, 0, 30});
    // The short way from 30 to -30 is 60 degrees, so half the time ends at 0.
    Tweens::LocalRotate(t, {0, 0, -30}, 1.f).SetEase(Ease::Linear);
    Advance(e, 0.5f);
    EXPECT_NEAR(std::fabs(t->localEulerAngles().z), 0.f, 0.1f);  // through 0, not through 180
    Advance(e, 0.5f);
    EXPECT_NEAR(t->localEulerAngles().z, -30.f, 0.1f);
    Tweens::LocalRotateEuler(t, {0, 0, 330}, 1.f).SetEase(Ease::Linear);
    Advance(e, 0.5f);
    EXPECT_NEAR(t->localEulerAngles().z, 150.f, 0.2f);  // -30 to 330 as numbers: a whole turn, not none
}

TEST(Tween, CallbacksMayCreateAndKillTweens) {
    Engine e;
    float a = 0, b = 0, c = 0;
    Tween tb = Tweens::To(
        e, [&] { return b; }, [&](const float& x) { b = x; }, 1.f, 1.f);
    // This tween finishes during a tick and, from inside that update, kills one tween and starts
    // another, so the manager's set of tweens changes while it is being run.
    Tweens::To(
        e, [&] { return a; }, [&](const float& x) { a = x; }, 1.f, 0.1f)
        .OnComplete([&] {
            tb.Kill();
            Tweens::To(
                e, [&] { return c; }, [&](const float& x) { c = x; }, 1.f, 0.1f);
        });
    Advance(e, 0.1f);
    EXPECT_EQ(a, 1.f);
    EXPECT_FALSE(tb.IsActive());
    float frozen = b;
    // Twice the new tween's length, so it finishes whether its first step falls in the tick that
    // created it or in the next one.
    Advance(e, 0.2f);
    EXPECT_EQ(b, frozen);
    EXPECT_EQ(c, 1.f);
}

TEST(Tween, HandlesOutliveTheirEngine) {
    Tween t;
    {
        Engine e;
        float v = 0;
        t = Tweens::To(
            e, [&] { return v; }, [&](const float& x) { v = x; }, 1.f, 1.f);
        EXPECT_TRUE(t.IsActive());
    }
    EXPECT_FALSE(t.IsActive());
    // Completing would write to v, which no longer exists, so the call must do nothing once the
    // engine is gone.
    t.Kill(true);
    // A handle never bound to a tween counts as inactive too.
    EXPECT_FALSE(Tween().IsActive());
}

}  // namespace
