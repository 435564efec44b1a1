/*
 * Exercises the ToolManager singleton and its static helpers, mostly on a bare engine built inside
 * the test. Delayed actions are queued through ToolManager::inst() and come due only as the engine
 * is ticked, so the tests count frames of 1/60 s to place a check before or after a deadline. The
 * random helpers are run after seeding the engine's eng::Random service, which makes their results
 * repeatable. The value and parsing helpers are called without an engine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/Random.h"
#include "game/core/ToolManager.h"

namespace {

constexpr float kFrame = 1.f / 60;

void RunFrames(eng::Engine& e, int n) {
    for (int i = 0; i < n; ++i) e.Tick(kFrame);
}

// A second singleton type whose counter belongs to the instance, so a replacement created after a
// destruction starts again from 0.
struct Counted : MonoSingleton<Counted> {
    int inits = 0;
    void OnInit() override { ++inits; }
};

TEST(MonoSingleton, FirstUseCreatesOnePersistentObjectNamedAfterTheType) {
    eng::Engine e;
    e.RegisterScene("Other", [](eng::Engine& en) { en.CreateObject("Thing"); });
    ToolManager* tm = ToolManager::inst();
    ASSERT_NE(tm, nullptr);
    EXPECT_EQ(tm->gameObject()->name, "ToolManager");
    EXPECT_TRUE(tm->gameObject()->persistent());
    EXPECT_EQ(ToolManager::inst(), tm);
    e.LoadScene("Other");
    e.Tick(kFrame);
    EXPECT_EQ(ToolManager::inst(), tm);
    EXPECT_EQ(e.Find("ToolManager"), tm->gameObject());
    // Find would be satisfied by one match, so the roots are counted to show that the scene load
    // left no second ToolManager.
    int count = 0;
    for (eng::GameObject* r : e.Roots()) count += r->name == "ToolManager";
    EXPECT_EQ(count, 1);
}

TEST(MonoSingleton, FindsAnExistingComponentAndCallsOnInitOnce) {
    eng::Engine e;
    auto* placed = e.CreateObject("Placed")->AddComponent<Counted>();
    EXPECT_EQ(Counted::inst(), placed);
    EXPECT_EQ(Counted::inst(), placed);
    EXPECT_EQ(placed->inits, 1);
    EXPECT_FALSE(placed->gameObject()->persistent());  // found, not created: left where it is
    e.Destroy(placed->gameObject());
    // A frame passes between the destruction and the next lookup, which then has to create a new
    // instance.
    e.Tick(kFrame);
    Counted* fresh = Counted::inst();  // a destroyed instance counts as none
    ASSERT_NE(fresh, nullptr);
    // Compared by name and not by pointer, since the memory of a destroyed object may be handed
    // out again.
    EXPECT_NE(fresh->gameObject()->name, "Placed");
    EXPECT_EQ(fresh->inits, 1);
}

TEST(ToolManagerActions, DelayedActionFollowsGameTime) {
    eng::Engine e;
    int calls = 0;
    ToolManager::inst()->DoAction(1.f, [&] { ++calls; });
    e.SetTimeScale(0);
    RunFrames(e, 300);  // five real seconds, no game time
    EXPECT_EQ(calls, 0);
    e.SetTimeScale(1);
    // 55 frames are about 0.92 s and the next 10 bring it to about 1.08 s. The deadline at 1 s
    // lies well between the two checks, so rounding in the summed frame times cannot tip either of
    // them.
    RunFrames(e, 55);
    EXPECT_EQ(calls, 0);
    RunFrames(e, 10);
    EXPECT_EQ(calls, 1);
    RunFrames(e, 120);
    EXPECT_EQ(calls, 1);
}

TEST(ToolManagerActions, NextFrameActionAndAbsentAction) {
    eng::Engine e;
    int calls = 0;
    ToolManager::inst()->DoAction([&] { ++calls; });
    // An absent action has to be accepted in both forms. The 60 frames below run past the 0.5 s of
    // the delayed one, so it is also shown to do nothing when its time has come.
    ToolManager::inst()->DoAction(nullptr);
    ToolManager::inst()->DoAction(0.5f, nullptr);
    EXPECT_EQ(calls, 0);
    e.Tick(kFrame);
    EXPECT_EQ(calls, 1);
    RunFrames(e, 60);
    EXPECT_EQ(calls, 1);
}

TEST(ToolManagerActions, StopAllActionsCancelsPending) {
    eng::Engine e;
    int calls = 0;
    ToolManager::inst()->DoAction(3.f, [&] { ++calls; });
    ToolManager::inst()->DoAction([&] { ++calls; });
    // Half a second: enough for the next-frame action, while the one due at 3 s is still pending
    // when everything is stopped.
    RunFrames(e, 30);
    EXPECT_EQ(calls, 1);
    ToolManager::inst()->StopAllActions();
    // Five more seconds carry the clock past the 3 s at which the cancelled action would have run.
    RunFrames(e, 300);
    EXPECT_EQ(calls, 1);
    // Still usable afterwards.
    ToolManager::inst()->DoAction(0.1f, [&] { ++calls; });
    RunFrames(e, 10);
    EXPECT_EQ(calls, 2);
}

TEST(ToolManagerActions, ActionsSurviveSceneLoadsAndDestroyObjWaits) {
    eng::Engine e;
    e.RegisterScene("A", [](eng::Engine& en) { en.CreateObject("InA"); });
    e.RegisterScene("B", [](eng::Engine& en) { en.CreateObject("InB"); });
    e.LoadScene("A");
    e.Tick(kFrame);
    int calls = 0;
    ToolManager::inst()->DoAction(1.f, [&] { ++calls; });
    eng::GameObject* victim = e.CreateObject("Victim");
    // Made persistent so that loading scene B does not remove it. Its disappearance further down
    // can then only come from DestroyObj.
    victim->DontDestroyOnLoad();
    ToolManager::inst()->DestroyObj(0.5f, victim);
    e.LoadScene("B");
    e.Tick(kFrame);
    EXPECT_EQ(e.Find("InA"), nullptr);
    ASSERT_NE(e.Find("InB"), nullptr);
    EXPECT_NE(e.Find("Victim"), nullptr);
    // With the tick after the load this makes 41 frames, about 0.68 s: past the 0.5 s of
    // DestroyObj but short of the 1 s action. The 30 frames that follow reach about 1.18 s.
    RunFrames(e, 40);
    EXPECT_EQ(e.Find("Victim"), nullptr);
    EXPECT_EQ(calls, 0);
    RunFrames(e, 30);
    EXPECT_EQ(calls, 1);
}

TEST(ToolManagerChildren, SetAllChildActiveStateBothForms) {
    eng::Engine e;
    eng::GameObject* parent = e.CreateObject("P");
    for (int i = 0; i < 5; ++i) e.CreateObject("C" + std::to_string(i), parent->transform());
    auto states = [&] {
        std::vector<bool> s;
        for (eng::Transform* c : parent->transform()->children()) s.push_back(c->gameObject()->activeSelf());
        return s;
    };
    // In this form the listed indices get the opposite of the flag: false with {2} leaves only
    // child 2 active, and true with {0, 4} turns just those two off.
    ToolManager::SetAllChildActiveState(parent->transform(), false, {2});
    EXPECT_EQ(states(), (std::vector<bool>{false, false, true, false, false}));
    ToolManager::SetAllChildActiveState(parent->transform(), true, {0, 4});
    EXPECT_EQ(states(), (std::vector<bool>{false, true, true, true, false}));
    // With the flag first, the number is a starting index: children from 3 on get the flag and
    // those before it get the opposite. Child 0 was inactive until now and becomes active. Only
    // the argument order and the last argument tell the two forms apart.
    ToolManager::SetAllChildActiveState(false, parent->transform(), 3);
    EXPECT_EQ(states(), (std::vector<bool>{true, true, true, false, false}));
    ToolManager::SetAllChildActiveState(true, parent->transform(), 0);
    EXPECT_EQ(states(), (std::vector<bool>(5, true)));

    struct Tag : eng::Component {};
    parent->transform()->GetChild(1)->gameObject()->AddComponent<Tag>();
    std::vector<Tag*> tags;
    ToolManager::AddChildrenToList<Tag>(tags, parent->transform());
    ASSERT_EQ(tags.size(), 5u);
    // A child without the component still takes a slot, as nullptr, so list positions match child
    // indices.
    EXPECT_EQ(tags[0], nullptr);
    EXPECT_NE(tags[1], nullptr);
    std::map<int, Tag*> byKey;
    ToolManager::AddChildrenToDictionary<Tag>(byKey, parent->transform());
    EXPECT_EQ(byKey.size(), 5u);
    // The dictionary counts from 1, so key 2 belongs to the child at index 1.
    EXPECT_EQ(byKey.at(2), tags[1]);
}

TEST(ToolManagerRandom, WeightedDrawNeverPicksZeroWeights) {
    eng::Engine e;
    e.Get<eng::Random>()->Seed(7);
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) seen.insert(ToolManager::GetIndexByWeight(std::vector<int>{0, 5, 0, 5}));
    EXPECT_EQ(seen, (std::set<int>{1, 3}));
    eng::Log::Capture cap;
    // With nothing to choose from, all weights zero or no weights, the result is -1 and one line
    // is logged.
    EXPECT_EQ(ToolManager::GetIndexByWeight(std::vector<int>{0, 0}), -1);
    EXPECT_EQ(ToolManager::GetIndexByWeight(std::vector<int>{}), -1);
    ASSERT_EQ(cap.lines().size(), 2u);
    EXPECT_EQ(cap.lines()[0], "1---1");
    int one = ToolManager::GetIndexByWeight(std::vector<int>{0, 0, 9});
    EXPECT_EQ(one, 2);
    // A successful draw is logged too. The line ends in two dashes and the index, which is also
    // why -1 above reads as three dashes and a 1.
    EXPECT_EQ(cap.lines().back().substr(cap.lines().back().size() - 3), "--2");
}

TEST(ToolManagerRandom, WeightedDrawFollowsTheWeights) {
    eng::Engine e;
    e.Get<eng::Random>()->Seed(11);
    int hits[3] = {0, 0, 0};
    // The result indexes the array directly, which holds only because the weights have a positive
    // sum and -1 cannot come back.
    for (int i = 0; i < 6000; ++i) ++hits[ToolManager::GetIndexByWeight(std::vector<int>{1, 2, 3})];
    // The weights add up to 6, so 6000 draws should give 1000, 2000 and 3000. The tolerances are
    // about five standard deviations wide.
    EXPECT_NEAR(hits[0], 1000, 150);
    EXPECT_NEAR(hits[1], 2000, 200);
    EXPECT_NEAR(hits[2], 3000, 200);
}

TEST(ToolManagerRandom, DrawWithoutReplacement) {
    eng::Engine e;
    e.Get<eng::Random>()->Seed(3);
    for (int round = 0; round < 20; ++round) {
        std::vector<int> w{3, 7};
        auto got = ToolManager::GetIndexByWeight(2, w);
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, (std::vector<int>{0, 1}));
        // The caller's list is changed: a drawn index has its weight set to 0 so that it cannot be
        // drawn again. Callers that still need the weights have to pass a copy.
        EXPECT_EQ(w, (std::vector<int>{0, 0}));
    }
    std::vector<int> w{4, 0, 0};
    EXPECT_EQ(ToolManager::GetIndexByWeight(3, w), (std::vector<int>{0}));  // stops when nothing is left
    std::vector<int> w2{1, 1, 1, 1};
    EXPECT_EQ(ToolManager::GetIndexByWeight(2, w2).size(), 2u);
    EXPECT_EQ(std::count(w2.begin(), w2.end(), 0), 2);
}

TEST(ToolManagerRandom, SameSeedSameDraws) {
    auto draw = [](uint32_t seed) {
        // A new engine for each call, so no random state carries over from one sequence to the
        // next.
        eng::Engine e;
        e.Get<eng::Random>()->Seed(seed);
        std::vector<int> out;
        for (int i = 0; i < 20; ++i)
            out.push_back(ToolManager::GetIndexByWeight(std::vector<int>{1, 1, 1, 1, 1}));
        return out;
    };
    EXPECT_EQ(draw(5), draw(5));
    EXPECT_NE(draw(5), draw(6));
}

TEST(ToolManagerRandom, ProbabilityAndDistinctDraws) {
    eng::Engine e;
    e.Get<eng::Random>()->Seed(1);
    for (int i = 0; i < 200; ++i) {
        // The chance is in percent, and values outside 0 to 100 act like the nearest end.
        EXPECT_FALSE(ToolManager::Probability(0));
        EXPECT_FALSE(ToolManager::Probability(-5));
        EXPECT_TRUE(ToolManager::Probability(100));
        EXPECT_TRUE(ToolManager::Probability(250));
    }
    auto r = ToolManager::getRandoms(5, 10, 20);
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(std::set<int>(r.begin(), r.end()).size(), 5u);
    // The upper bound is excluded: 20 must not appear.
    for (int v : r) EXPECT_TRUE(v >= 10 && v < 20);
    eng::Log::Capture cap;
    // Nine distinct values cannot come from the four in 0 to 3. The call logs a message and
    // returns all four instead of searching on.
    auto all = ToolManager::getRandoms(9, 0, 4);
    EXPECT_TRUE(cap.Contains("参数不对！"));
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<int>{0, 1, 2, 3}));
    // Probability table: 30% / 70%; r above the total gives -1.
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) seen.insert(ToolManager::GetIndexByProbability({0.3f, 0.7f}));
    EXPECT_EQ(seen, (std::set<int>{0, 1}));
    for (int i = 0; i < 50; ++i) EXPECT_EQ(ToolManager::GetIndexByProbability({0.f, 0.f}), -1);
}

TEST(ToolManagerValues, ExtremesAndParsing) {
    struct Case {
        std::vector<int> v;
        // Expected positions, not values: despite their names, GetMaxValue and GetMinValue return
        // an index. It is -1 when no element stands out (empty, single or all equal), and the
        // first position on a tie, so {5, 1, 5, 1} gives 0 and 1.
        int max, min;
    };
    for (const Case& c : std::vector<Case>{{{4, 4, 4}, -1, -1},
                                           {{9}, -1, -1},
                                           {{}, -1, -1},
                                           {{1, 9, 9}, 1, 0},
                                           {{5, 1, 5, 1}, 0, 1},
                                           {{-3, -1}, 1, 0}}) {
        EXPECT_EQ(ToolManager::GetMaxValue(c.v), c.max);
        EXPECT_EQ(ToolManager::GetMinValue(c.v), c.min);
    }
    EXPECT_EQ(ToolManager::GetMaxValue(std::vector<float>{0.5f, 2.5f, 2.5f}), 1);
    // Both numbers need more than 32 bits. Cut down to int they would both be 0, count as equal
    // and give -1.
    EXPECT_EQ(ToolManager::GetMaxValue(std::vector<long long>{1LL << 40, 1LL << 41}), 1);

    EXPECT_EQ(ToolManager::GetListFloatByStr("1.5,2,-0.25", ','), (std::vector<float>{1.5f, 2.f, -0.25f}));
    // The old content must be gone afterwards: the list is replaced, not appended to.
    std::vector<int> ints{99};
    ToolManager::GetListByStr(ints, "3|4|5", '|');
    EXPECT_EQ(ints, (std::vector<int>{3, 4, 5}));
    // Empty pieces are skipped here, whereas GetListByStr below throws on the same kind of gap.
    EXPECT_EQ(ToolManager::GetListIntByStr("1,,2,", ','), (std::vector<int>{1, 2}));
    EXPECT_THROW(ToolManager::GetListByStr(ints, "1,,2", ','), std::invalid_argument);
    EXPECT_THROW(ToolManager::GetListFloatByStr("1,x", ','), std::invalid_argument);
    EXPECT_THROW(ToolManager::GetListIntByStr("1.5", ','), std::invalid_argument);
    std::vector<double> d;
    ToolManager::ChangeListType(d, std::vector<int>{1, 2});
    EXPECT_EQ(d, (std::vector<double>{1.0, 2.0}));

    // Height is ignored: the offsets 3 and 4 give 5, although y differs by 12.
    EXPECT_FLOAT_EQ(ToolManager::DistanceXZ({0, 5, 0}, {3, -7, 4}), 5.f);
    // The limit itself is inside. 1, 1.5 and 0.5 are exact in binary, so the comparison does not
    // depend on rounding.
    EXPECT_TRUE(ToolManager::InOffsetRange(1.f, 1.5f, 0.5f));
    EXPECT_FALSE(ToolManager::InOffsetRange(1.f, 1.6f, 0.5f));
    // The path is 5 long to the first point and 6 to the second, so 11 at speed 2 takes 5.5. The
    // other form takes a single target, with the speed last.
    EXPECT_FLOAT_EQ(ToolManager::GetMoveTime({0, 0, 0}, 2.f, {{3, 4, 0}, {3, 4, 6}}), 5.5f);
    EXPECT_FLOAT_EQ(ToolManager::GetMoveTime({0, 0, 0}, {0, 0, 10}, 4.f), 2.5f);
}

}  // namespace
