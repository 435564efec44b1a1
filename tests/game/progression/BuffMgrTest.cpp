// The boost manager on its own: starting, lengthening, the per-frame clock, ending and lookups.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/progression/BuffMgr.h"
#include "game/progression/CashBuff.h"
#include "game/progression/ClickBuff.h"
#include "game/progression/DoubleBuff.h"

namespace {

// What a boost's actions saw: starts, ends and the seconds left of every frame.
struct Trace {
    int starts = 0;
    int ends = 0;
    std::vector<float> lefts;
    std::vector<std::string>* order = nullptr;  // shared log of ends across boosts
};

// The actions hold tr by reference, so the Trace must outlive every call the manager can make;
// name is copied because callers pass temporaries.
template <class T>
std::shared_ptr<T> Make(const std::string& name, float duration, Trace& tr) {
    return std::make_shared<T>(
        name, duration, [&tr] { ++tr.starts; }, [&tr](float left) { tr.lefts.push_back(left); },
        [&tr, name] {
            ++tr.ends;
            if (tr.order) tr.order->push_back(name);
        });
}

class BuffMgrTest : public ::testing::Test {
  protected:
    // The manager is one shared instance, so boosts or clock time left by one test would shift the
    // next; Init on both sides clears them.
    void SetUp() override { mgr.Init(); }
    void TearDown() override { mgr.Init(); }
    // Frames of `dt` until `seconds` have passed.
    void Run(float seconds, float dt = 0.5f) {
        // The 1e-4 margin keeps float rounding in t from adding a frame. Run(1.5f) with dt 0.5
        // steps at t = 0, 0.5 and 1, which makes three updates; a span that is no multiple of dt
        // rounds up to a whole frame.
        for (float t = 0; t < seconds - 1e-4f; t += dt) mgr.BuffUpdate(dt);
    }
    BuffMgr& mgr = BuffMgr::Inst();
};

TEST_F(BuffMgrTest, ABoostStartsOnceCountsDownAndEndsOnce) {
    Trace tr;
    mgr.AddBuff(Make<ClickBuff>("ClickBuff", 2, tr));
    EXPECT_EQ(tr.starts, 1);
    EXPECT_TRUE(mgr.HasBuff());
    Run(1.5f);
    // The clock moves before the frame action is called, so the first value is 2 - 0.5 = 1.5 and
    // not 2.
    EXPECT_EQ(tr.lefts, (std::vector<float>{1.5f, 1.f, 0.5f}));
    EXPECT_EQ(tr.ends, 0);
    mgr.BuffUpdate(0.5f);  // left reaches 0: last frame step, then removed and ended
    EXPECT_EQ(tr.lefts.back(), 0.f);
    EXPECT_EQ(tr.ends, 1);
    EXPECT_FALSE(mgr.HasBuff());
    Run(2);
    EXPECT_EQ(tr.ends, 1);
    EXPECT_EQ(tr.starts, 1);
}

TEST_F(BuffMgrTest, ASecondBoostOfTheSameClassLengthensTheFirstInsteadOfStarting) {
    Trace first, second;
    mgr.AddBuff(Make<ClickBuff>("ClickBuff", 90, first));
    Run(30);
    auto extra = Make<ClickBuff>("ClickBuff", 90, second);
    mgr.AddBuff(extra);
    EXPECT_EQ(second.starts, 0);
    ASSERT_EQ(mgr.allbuffs.size(), 1u);
    EXPECT_EQ(mgr.allbuffs[0]->duration, 180.f);
    // The start time stays at 0 and only the duration grows: with the clock at 30, 90 + 90 - 30 =
    // 150 is left.
    EXPECT_EQ(mgr.Left(*mgr.allbuffs[0]), 150.f);
    Run(149);
    EXPECT_EQ(first.ends, 0);
    Run(1);
    EXPECT_EQ(first.ends, 1);  // 180 s in all
    EXPECT_EQ(first.starts, 1);
    EXPECT_EQ(second.ends, 0);
    EXPECT_TRUE(second.lefts.empty());
}

TEST_F(BuffMgrTest, DifferentClassesRunSideBySideAndEndOnTheirOwnTime) {
    std::vector<std::string> ended;
    Trace click, twice, cash;
    click.order = twice.order = cash.order = &ended;
    mgr.AddBuff(Make<ClickBuff>("ClickBuff", 90, click));
    Run(10);
    mgr.AddBuff(Make<DoubleBuff>("DoubleBuff", 45, twice));
    mgr.AddBuff(Make<CashBuff>("CashBuff", 20, cash));
    EXPECT_EQ(mgr.allbuffs.size(), 3u);
    // Double and cash both started at clock 10, so they are due at 10 + 45 = 55 and 10 + 20 = 30,
    // and click at 90; the three runs stop the clock exactly on those moments.
    Run(20);
    EXPECT_EQ(ended, (std::vector<std::string>{"CashBuff"}));
    Run(25);
    EXPECT_EQ(ended, (std::vector<std::string>{"CashBuff", "DoubleBuff"}));
    EXPECT_TRUE(mgr.HasBuff("ClickBuff"));
    Run(35);
    EXPECT_EQ(ended, (std::vector<std::string>{"CashBuff", "DoubleBuff", "ClickBuff"}));
    // Every boost was updated in every frame it ran, the frame it ended in included.
    EXPECT_EQ(click.lefts.size(), 180u);
    EXPECT_EQ(twice.lefts.size(), 90u);
    EXPECT_EQ(cash.lefts.size(), 40u);
}

TEST_F(BuffMgrTest, BoostsEndingInOneFrameDoNotSkipTheOthers) {
    Trace a, b, c;
    mgr.AddBuff(Make<ClickBuff>("A", 1, a));
    mgr.AddBuff(Make<DoubleBuff>("B", 1, b));
    mgr.AddBuff(Make<CashBuff>("C", 5, c));
    mgr.BuffUpdate(1);
    EXPECT_EQ(a.ends + b.ends, 2);
    // C stands behind the two that end, so a walk that lost its place on removal would miss it;
    // the single value 5 - 1 = 4 shows exactly one update.
    EXPECT_EQ(c.lefts, (std::vector<float>{4.f}));
    EXPECT_EQ(mgr.allbuffs.size(), 1u);
}

TEST_F(BuffMgrTest, EndlessBoostsSeeMinusOneNeverEndAndCannotBeLengthened) {
    Trace tr, other;
    mgr.AddBuff(Make<ClickBuff>("ClickBuff", -1, tr));
    // Simply adding the durations would turn -1 into 89 and give the endless boost an end, so the
    // second one must be dropped.
    mgr.AddBuff(Make<ClickBuff>("ClickBuff", 90, other));
    Run(1000, 10);
    EXPECT_EQ(mgr.allbuffs.size(), 1u);
    EXPECT_EQ(mgr.allbuffs[0]->duration, -1.f);
    EXPECT_EQ(tr.lefts.front(), -1.f);
    EXPECT_EQ(tr.lefts.back(), -1.f);
    EXPECT_EQ(tr.ends, 0);
    EXPECT_EQ(other.starts, 0);
}

TEST_F(BuffMgrTest, OverlyingBoostsRunBesideTheirKind) {
    Trace a, b;
    mgr.AddBuff(Make<DoubleBuff>("DoubleBuff", 10, a));
    auto second = Make<DoubleBuff>("DoubleBuff", 4, b);
    // The flag is read from the boost being added: with it set, AddBuff starts that boost although
    // its class is already running.
    second->canOverlying = true;
    Run(2);
    mgr.AddBuff(second);
    EXPECT_EQ(b.starts, 1);
    // AddBuff stamps the current clock, 2, so this boost is due at 2 + 4 = 6 while the first runs
    // on to 10.
    EXPECT_EQ(second->startTime, 2.f);
    Run(4);
    EXPECT_EQ(b.ends, 1);
    EXPECT_EQ(a.ends, 0);
    EXPECT_EQ(mgr.allbuffs[0]->duration, 10.f);
}

TEST_F(BuffMgrTest, LookupsByExactClassAndByName) {
    Trace tr;
    auto plain = std::make_shared<BaseBuff>("ClickBuff", 5, nullptr, nullptr, nullptr);
    mgr.AddBuff(plain);
    // A plain boost named like the click boost is found by name, not as a ClickBuff.
    EXPECT_TRUE(mgr.HasBuff("ClickBuff"));
    EXPECT_FALSE(mgr.HasBuff<ClickBuff>());
    EXPECT_TRUE(mgr.HasBuff(typeid(BaseBuff)));
    auto click = Make<ClickBuff>("Other", 5, tr);
    mgr.AddBuff(click);  // another class: not a lengthening of the plain one
    EXPECT_EQ(tr.starts, 1);
    EXPECT_EQ(mgr.GetBuff<ClickBuff>(), click.get());
    EXPECT_EQ(mgr.GetBuff("ClickBuff"), plain.get());
    EXPECT_EQ(mgr.GetBuff("clickbuff"), nullptr);  // ordinal comparison
    EXPECT_EQ(mgr.GetBuff<DoubleBuff>(), nullptr);
    EXPECT_FALSE(mgr.HasBuff("DoubleBuff"));
}

TEST_F(BuffMgrTest, StopAllEndsEachOnceInListOrderAndEmpties) {
    std::vector<std::string> ended;
    Trace click, twice, cash;
    click.order = twice.order = cash.order = &ended;
    // The order of adding differs from the order of time left, which after 5 s is 15 for cash, 40
    // for double and 85 for click, so sorting by time would give another list.
    mgr.AddBuff(Make<DoubleBuff>("DoubleBuff", 45, twice));
    mgr.AddBuff(Make<ClickBuff>("ClickBuff", 90, click));
    mgr.AddBuff(Make<CashBuff>("CashBuff", 20, cash));
    Run(5);
    mgr.StopAllBuff();
    EXPECT_EQ(ended, (std::vector<std::string>{"DoubleBuff", "ClickBuff", "CashBuff"}));
    EXPECT_FALSE(mgr.HasBuff());
    Run(100);
    EXPECT_EQ(ended.size(), 3u);
}

TEST_F(BuffMgrTest, ActionsMayStartOrStopBoostsWhileTheManagerUpdates) {
    // An end action that starts a boost of its own kind, and a frame action that stops everything.
    Trace next;
    // The finished boost has to leave the list before its end action runs. Otherwise the new
    // ClickBuff would find its class still there and lengthen that boost, and next.starts would
    // stay 0.
    auto chained = std::make_shared<ClickBuff>("ClickBuff", 1, nullptr, nullptr,
                                               [&] { mgr.AddBuff(Make<ClickBuff>("ClickBuff", 3, next)); });
    mgr.AddBuff(chained);
    mgr.BuffUpdate(1);
    EXPECT_EQ(next.starts, 1);
    ASSERT_EQ(mgr.allbuffs.size(), 1u);
    EXPECT_EQ(mgr.Left(*mgr.allbuffs[0]), 3.f);

    int stopperEnds = 0;
    auto stopper = std::make_shared<DoubleBuff>(
        "DoubleBuff", 10, nullptr, [&](float) { mgr.StopAllBuff(); }, [&] { ++stopperEnds; });
    mgr.AddBuff(stopper);
    stopper.reset();  // the manager holds the only reference while its action runs
    // The frame action empties the list while the update is walking it. The update must keep the
    // boost alive until its action returns, although the list has let go of it, and must not end
    // it a second time.
    mgr.BuffUpdate(0.1f);
    EXPECT_FALSE(mgr.HasBuff());
    EXPECT_EQ(next.ends, 1);
    EXPECT_EQ(stopperEnds, 1);
}

TEST_F(BuffMgrTest, TheClockOnlyMovesWithTheFramesItIsGiven) {
    Trace tr;
    mgr.AddBuff(Make<DoubleBuff>("DoubleBuff", 45, tr));
    for (int i = 0; i < 100; ++i) mgr.BuffUpdate(0);  // a paused game: frame time 0
    EXPECT_EQ(mgr.GetEnemyTime(), 0.f);
    // Frames of zero length still call the frame action, with the time left unchanged.
    EXPECT_EQ(tr.lefts.back(), 45.f);
    Run(10);
    EXPECT_EQ(mgr.GetEnemyTime(), 10.f);
    mgr.Init();
    EXPECT_EQ(mgr.GetEnemyTime(), 0.f);
    EXPECT_FALSE(mgr.HasBuff());
}

}  // namespace
