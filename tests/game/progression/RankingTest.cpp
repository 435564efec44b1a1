// The leaderboard: scores of the simulated opponents, the stable sort and the places, the prize
// meter and its reward panel, the opponents' clocks in the world record, the leaderboard panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>

#include "engine/core/Json.h"
#include "game/progression/RankItem.h"
#include "game/progression/RankingListPanel.h"
#include "game/progression/RankingRewardPanel.h"
#include "tests/game/progression/ProgressionFixture.h"

namespace {

// An entry with a fixed score and a label, for sorting on its own.
struct Fixed : BaseMember {
    double s;
    // The entry's place in the input. It tells entries with equal scores apart, which the scores
    // alone cannot do.
    int label;
    Fixed(double score, int l) : s(score), label(l) {}
    double Score() const override { return s; }
};

// The plain early-exit bubble sort the board's sort must match swap for swap.
void PlainBubbleSort(std::vector<BaseMember*>& a) {
    const size_t n = a.size();
    // Written as p + 1 < n because n - 1 would wrap around for an empty list. Each pass moves the
    // lowest remaining score to the end, so the inner loop gets one shorter each time.
    for (size_t p = 0; p + 1 < n; ++p) {
        bool swapped = false;
        for (size_t j = 0; j + 1 < n - p; ++j)
            if (a[j]->Score() < a[j + 1]->Score()) {
                std::swap(a[j], a[j + 1]);
                swapped = true;
            }
        if (!swapped) break;
    }
}

std::vector<int> Labels(const std::vector<BaseMember*>& a) {
    std::vector<int> l;
    // The cast is valid only for lists made up of Fixed entries, as the sort test builds them.
    for (const BaseMember* m : a) l.push_back(static_cast<const Fixed*>(m)->label);
    return l;
}

class Ranking : public ProgressionWorld {};

}  // namespace

// Runs the board's sort against two references on the same input: the plain bubble sort above and
// std::stable_sort. Labels are compared instead of scores, so a swap of two equal entries is
// noticed.
TEST(RankingSort, MatchesThePlainBubbleSortAndIsStable) {
    // The fixed seed gives the generator the same sequence on each run, so a failure can be
    // repeated.
    std::mt19937 rng(7);
    struct Case {
        const char* name;
        std::function<std::vector<double>(int)> scores;
    };
    auto uniform = [&](int n) {
        std::vector<double> s(n);
        for (double& v : s) v = std::uniform_int_distribution<int>(0, 40)(rng);  // many ties
        return s;
    };
    auto nearlySorted = [&](int n) {
        std::vector<double> s(n);
        for (int i = 0; i < n; ++i) s[i] = 5000 - i;
        s[n - 1] = 4000;  // the last entry climbs many places
        s[n / 2] = 10;    // one in the middle falls far
        std::swap(s[3], s[4]);
        return s;
    };
    auto reversed = [](int n) {
        std::vector<double> s(n);
        // Integer division makes runs of three. Seven entries score 0 0 0 1 1 1 2 and must come
        // out with labels 6, 3 4 5, 0 1 2: the runs are reversed, but the order inside each run is
        // kept.
        for (int i = 0; i < n; ++i) s[i] = i / 3;  // ascending with runs of equal values
        return s;
    };
    auto equal = [](int n) { return std::vector<double>(n, 5.0); };
    for (const Case& c : {Case{"random with ties", uniform}, Case{"nearly sorted", nearlySorted},
                          Case{"reversed", reversed}, Case{"all equal", equal}}) {
        for (int n : {0, 1, 2, 3, 17, 1000}) {
            // The nearly sorted input writes to entries 3 and 4, so it needs at least five
            // entries; the sizes up to 3 are left out.
            if (n < 6 && std::string(c.name) == "nearly sorted") continue;
            SCOPED_TRACE(std::string(c.name) + " n=" + std::to_string(n));
            std::vector<double> s = c.scores(n);
            // Owns the entries while the lists below hold plain pointers to them. Each entry has
            // its own allocation, so growth of this vector does not move it.
            std::vector<std::unique_ptr<Fixed>> owned;
            std::vector<BaseMember*> a, b;
            for (int i = 0; i < n; ++i) {
                owned.push_back(std::make_unique<Fixed>(s[i], i));
                a.push_back(owned.back().get());
            }
            // Both copies are taken before the first sort, so all three sorts start from the same
            // order.
            b = a;
            std::vector<BaseMember*> stable = a;
            RankingListControl::BubbleSort(a);
            PlainBubbleSort(b);
            std::stable_sort(stable.begin(), stable.end(), [](const BaseMember* x, const BaseMember* y) {
                return x->Score() > y->Score();
            });
            EXPECT_EQ(Labels(a), Labels(b));
            EXPECT_EQ(Labels(a), Labels(stable)) << "best first, equal scores in their previous order";
        }
    }
}

TEST_F(Ranking, OpponentScoreGrowsWithItsRunTimeAndIsSavedInTheCurrentWorld) {
    BootGame();
    InitBoard({100, 50});
    AIMember& m = board->AIMembers[0];
    // Building the board has already advanced this clock by a random draw, so it is set to zero
    // for an exact result.
    m.RunTime = 0;
    // SetTime adds to the clock. 200 x 0.005 gives an exponent of 1, so the score is 100 x e;
    // adding -200 brings the clock back to 0 and the score to its base of 100.
    m.SetTime(200);
    EXPECT_NEAR(m.Score(), 271.83, 0.01) << "100 x e^1";
    EXPECT_FLOAT_EQ(world().AIActiveTimes[0], 200.f);
    m.SetTime(-200);
    EXPECT_NEAR(m.Score(), 100.0, 1e-4);
    EXPECT_EQ(m.Name(), "AI0");
    EXPECT_EQ(me().Name(), "You");
}

TEST_F(Ranking, BoardIsBuiltFromTheTableAndTheSavedRunTimes) {
    BootGame();
    InitBoard({300, 200, 100}, {10, 0, 400});
    // Three opponents and the player.
    ASSERT_EQ(board->Members.size(), 4u);
    ASSERT_TRUE(board->IsInitFinish);
    // Each opponent took its saved run time plus one update's draw.
    const float saved[] = {10, 0, 400};
    for (int i = 0; i < 3; ++i) {
        const AIMember& m = board->AIMembers[i];
        EXPECT_GE(m.RunTime, saved[i] + 0.6f) << i;
        EXPECT_LE(m.RunTime, saved[i] + 1.4f) << i;
        EXPECT_FLOAT_EQ(world().AIActiveTimes[i], m.RunTime) << "written back to the world record";
        // The exponent is narrowed to float before exp, and the expected value repeats that step.
        // An exp taken in double would differ by more than this comparison allows.
        EXPECT_DOUBLE_EQ(m.Score(), m.Data->basevalue() *
                                        static_cast<double>(std::exp(static_cast<float>(m.RunTime * 0.005))));
    }
    // 100 x e^2.0x beats 200 x e^0.05: the slow opponent with the long clock leads.
    EXPECT_EQ(board->Members[0]->Name(), "AI2");
    for (size_t i = 0; i < board->Members.size(); ++i)
        EXPECT_EQ(board->Members[i]->Rank(), static_cast<int>(i) + 1);
    // The player (score 0) is last; the first placement counts as a move down, not as a climb.
    EXPECT_EQ(me().Rank(), 4);
    EXPECT_EQ(me().State, 0) << "the second sort of Init found the same place";
    EXPECT_EQ(world().RankRewardValue, 0);
}

TEST_F(Ranking, ARecordWithTooFewRunTimesIsFittedToTheTable) {
    BootGame();
    world().AIActiveTimes = {5};  // an old or damaged save
    InitBoard({100, 90, 80}, {5});
    // InitBoard has just padded the list to the size of the table. It is cut back to one entry so
    // that Init itself meets the short record.
    world().AIActiveTimes.resize(1);
    board->Init();
    ASSERT_EQ(world().AIActiveTimes.size(), 3u);
    for (const BaseMember* m : board->Members) ASSERT_NE(m, nullptr);
    // The run time that was there must be kept and not restarted: it began at 5 and has gained at
    // least one draw of 0.6.
    EXPECT_GE(board->AIMembers[0].RunTime, 5.6f);
}

TEST_F(Ranking, PlayerTiedWithAnOpponentStaysBelowIt) {
    BootGame();
    InitSpacedBoard(10);
    ASSERT_EQ(me().Rank(), 11);
    std::vector<double> s = OpponentScores();
    // The player comes from place 11 and draws level with the opponent in place 5. The stable sort
    // keeps that opponent ahead, so the player ends at 6, which is still a climb and sets State to
    // 1.
    DataContral::playerData->Score = s[4];  // equal to the opponent in place 5
    board->Reorder();
    EXPECT_EQ(me().Rank(), 6) << "an equal score does not pass";
    EXPECT_EQ(me().State, 1);
    EXPECT_EQ(board->Members[4]->Score(), s[4]);
    EXPECT_FALSE(board->Members[4]->IsPlayer);
    // The next double above the opponent's score is the smallest lead there can be.
    DataContral::playerData->Score = std::nextafter(s[4], 1e9);
    board->Reorder();
    EXPECT_EQ(me().Rank(), 5) << "a strictly higher score does";
    // Once above, an opponent catching up exactly stays below the player.
    auto* passed = static_cast<AIMember*>(board->Members[5]);
    // The score is written directly, without touching the run time, because an exact tie could
    // hardly be reached through the clock.
    passed->score = DataContral::playerData->Score;
    board->Reorder();
    EXPECT_EQ(me().Rank(), 5);
    EXPECT_EQ(me().State, 0);
}

// The meter adds up climbed places and starts again from 0 when it reaches 50. From place 101, a
// move to 71 gives 30; a move on to 46 adds 25, which passes 50, opens the panel and empties the
// meter.
TEST_F(Ranking, ClimbingFillsThePrizeMeterAndEveryFiftyPlacesOpenTheRewardPanel) {
    struct Step {
        int place;   // where the next gain takes the player
        int state;   // State after it
        int meter;   // RankRewardValue after it
        bool panel;  // the reward panel opened by this step
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // From place 101 (last of 100 opponents).
    const Case cases[] = {
        {"30 then 25", {{71, 1, 30, false}, {46, 1, 0, true}}},
        {"exactly 50", {{51, 1, 0, true}}},
        {"49, then 1", {{52, 1, 49, false}, {51, 1, 0, true}}},
        {"60 in one jump drops the extra 10", {{41, 1, 0, true}, {40, 1, 1, false}}},
        {"unchanged", {{101, 0, 0, false}}},
    };
    BootGame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Score and meter are cleared before the board is rebuilt, so each case starts in last
        // place with nothing carried over from the case before.
        DataContral::playerData->Score = 0;
        world().RankRewardValue = 0;
        InitSpacedBoard(100);
        ASSERT_EQ(me().Rank(), 101);
        for (const Step& s : c.steps) {
            SCOPED_TRACE(s.place);
            // Makes sure that a panel found after the step was opened by this step.
            ASSERT_EQ(UIRoot::Inst->Get<RankingRewardPanel>(), nullptr);
            // A tiny gain still triggers a re-sort but passes nobody, which is how State becomes 0
            // with the meter unchanged.
            if (s.place == me().Rank())
                panel->SetMoney(0.001f);
            else
                EarnUpTo(s.place);
            EXPECT_EQ(me().Rank(), s.place);
            EXPECT_EQ(me().State, s.state);
            EXPECT_EQ(world().RankRewardValue, s.meter);
            EXPECT_EQ(UIRoot::Inst->Get<RankingRewardPanel>() != nullptr, s.panel);
            // A reward panel left open would fail the check at the start of the next step.
            UIRoot::Inst->Close<RankingRewardPanel>();
        }
    }
}

TEST_F(Ranking, AFallSetsStateDownAndLeavesTheMeter) {
    BootGame();
    InitSpacedBoard(20);
    EarnUpTo(10);
    // From place 21 to place 10 is 11 places.
    ASSERT_EQ(world().RankRewardValue, 11);
    // The opponents overtake the player: only their update can lower the player's place.
    for (AIMember& m : board->AIMembers) m.SetTime(2000);
    // An added run time of 2000 multiplies each opponent's score by e^10, about 22000, so all 20
    // end above the player.
    board->Reorder();
    EXPECT_EQ(me().Rank(), 21);
    EXPECT_EQ(me().State, -1);
    EXPECT_EQ(world().RankRewardValue, 11);
    // Spending money changes neither the score nor the place.
    const double score = DataContral::playerData->Score;
    // Spending must not take back score. State staying at -1 also shows that no sort took place,
    // since a sort that found the same place would have set it to 0.
    panel->SetMoney(-50);
    EXPECT_EQ(DataContral::playerData->Score, score);
    EXPECT_EQ(me().State, -1) << "no re-sort on a payment";
}

TEST_F(Ranking, OpponentsAdvanceEveryThirtySecondsOfGameTime) {
    BootGame();
    InitSpacedBoard(50);
    std::vector<float> before = world().AIActiveTimes;
    int updates = 0;
    EvtDispatcher::AddListener(Events::OnRankingListUpdate,
                               EvtHandler::Lambda(this, [&](const EvtArgs&) { ++updates; }));
    // Stops half a second before the update is due.
    Play(29.5f);
    EXPECT_EQ(world().AIActiveTimes, before);
    EXPECT_EQ(updates, 0);
    // Game time stands still while an advertisement is open.
    engine->SetTimeScale(0);
    // These five seconds must not count. If they did, the update would come here and not in the
    // one second played after the time scale is back at 1.
    Play(5);
    EXPECT_EQ(updates, 0);
    engine->SetTimeScale(1);
    Play(1);
    EXPECT_EQ(updates, 1);
    for (size_t i = 0; i < before.size(); ++i) {
        const float step = world().AIActiveTimes[i] - before[i];
        // The small margin covers float rounding in the subtraction of two run times.
        EXPECT_GE(step, 0.6f - 1e-4f) << i;
        EXPECT_LE(step, 1.4f + 1e-4f) << i;
    }
    std::vector<float> steps;
    for (size_t i = 0; i < before.size(); ++i) steps.push_back(world().AIActiveTimes[i] - before[i]);
    // The draws span 0.8, so 50 separate ones spread far wider than 0.1, while one draw shared by
    // all opponents would leave a spread near zero.
    EXPECT_GT(*std::max_element(steps.begin(), steps.end()) - *std::min_element(steps.begin(), steps.end()),
              0.1f)
        << "a fresh draw per opponent";
    Play(30.5f);
    EXPECT_EQ(updates, 2);
}

TEST_F(Ranking, OpponentClocksSurviveASaveAndFollowTheCurrentWorld) {
    BootGame();
    InitSpacedBoard(30);
    // Gives the clocks several draws, so the values to be saved are neither zero nor equal to a
    // fresh start.
    for (int i = 0; i < 3; ++i) board->UpdateAI();
    const std::vector<float> saved = world().AIActiveTimes;
    // Written and read back as the game stores it.
    auto reloaded = std::make_shared<PlayerInfo>();
    reloaded->Fill(DataContral::playerData->ToJson());
    // The comparison is exact: the run times must come back from JSON without losing any
    // precision.
    EXPECT_EQ(reloaded->WorldInfos[0].AIActiveTimes, saved);
    DataContral::playerData->WorldInfos[0].AIActiveTimes = reloaded->WorldInfos[0].AIActiveTimes;
    board->Init();  // the next start of the game
    // Init goes on from the saved clock and adds one more draw, so a restart from zero would fall
    // below this bound.
    for (size_t i = 0; i < saved.size(); ++i)
        EXPECT_GE(board->AIMembers[i].RunTime, saved[i] + 0.6f - 1e-4f) << i;

    // Switching worlds keeps the clocks in memory and writes them into the new world's record.
    const std::vector<float> world1 = world().AIActiveTimes;
    // world() looks up the current world, so the reference on the next line must be taken after
    // this change.
    DataContral::playerData->CurrentWorldId = 2;
    WorldInfo& w2 = world();
    // Zeros in the new record show where the clocks come from: if the board read them back from
    // the world, the scores would drop to their base values.
    w2.AIActiveTimes.assign(30, 0.f);
    const double leader = board->Members[0]->Score();
    board->UpdateAI();
    EXPECT_GT(board->Members[0]->Score(), leader) << "the scores go on from where they were";
    EXPECT_EQ(DataContral::playerData->WorldInfos[0].AIActiveTimes, world1) << "world 1 is no longer written";
    for (size_t i = 0; i < saved.size(); ++i)
        EXPECT_FLOAT_EQ(w2.AIActiveTimes[i], board->AIMembers[i].RunTime);
    // The prize meter is per world.
    DataContral::playerData->WorldInfos[0].RankRewardValue = 20;
    w2.RankRewardValue = 3;
    board->AddRankRewardValue(2);
    EXPECT_EQ(w2.RankRewardValue, 5);
    EXPECT_EQ(DataContral::playerData->WorldInfos[0].RankRewardValue, 20);
}

TEST_F(Ranking, PanelRowsShowTheTopThreeAndThePlayersNeighbourhood) {
    BootGame();
    InitSpacedBoard(999);
    // Asks the board again on each call, so it shows the places after the latest sort.
    auto places = [&] {
        std::vector<int> p;
        for (const BaseMember* m : board->GetRankingList()) p.push_back(m->Rank());
        return p;
    };
    EXPECT_EQ(places(), (std::vector<int>{1, 2, 3, 998, 999, 1000}))
        << "last: the two above, then the player";
    // In the middle, the lower three rows are the player with one neighbour on each side. At place
    // 3 the player is already among the top rows, so the lower rows become 4 to 6 and no one is
    // listed twice.
    EarnUpTo(7);
    EXPECT_EQ(places(), (std::vector<int>{1, 2, 3, 6, 7, 8}));
    EarnUpTo(3);
    EXPECT_EQ(places(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    UIRoot::Inst->Close<RankingRewardPanel>();  // 997 places climbed

    auto* list = UIRoot::Inst->Add<RankingListPanel>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Items.size(), 6u);
    std::vector<BaseMember*> rows = board->GetRankingList();
    for (size_t i = 0; i < 6; ++i) {
        const RankItem* r = list->Items[i];
        EXPECT_EQ(r->RankTxt->text, std::to_string(rows[i]->Rank()));
        EXPECT_EQ(r->NameTxt->text, rows[i]->Name());
        EXPECT_EQ(r->ScoreTxt->text, "$ " + UIRoot::GetNumStr(rows[i]->Score(), 0));
        EXPECT_EQ(r->Mine->gameObject()->activeSelf(), rows[i]->IsPlayer) << i;
    }
    EXPECT_EQ(list->Items[2]->NameTxt->text, "You");
    // Set before the fall below, which leaves the meter alone, so the text must show 50 - 12 = 38.
    world().RankRewardValue = 12;
    // It follows every re-sort while open: the player falls back to the last place.
    DataContral::playerData->Score = 0;
    board->Reorder();
    EXPECT_EQ(list->Items[5]->NameTxt->text, "You");
    EXPECT_EQ(list->Items[5]->RankTxt->text, "1000");
    EXPECT_EQ(list->UpInfo->text, "Keep moving up <color=#8CD275>38</color> places for a cash prize!");
    Press(list->CloseBtn);
    EXPECT_EQ(UIRoot::Inst->Get<RankingListPanel>(), nullptr);
    EXPECT_EQ(EvtDispatcher::ListenerCount(Events::OnRankingListUpdate), 1u)
        << "only the main panel listens on";
}

TEST_F(Ranking, MainPanelStripFollowsTheBoardAndOpensTheLeaderboard) {
    BootGame();
    InitSpacedBoard(100);
    EXPECT_EQ(panel->PlayerRankTxt->text, "#101");
    EXPECT_EQ(panel->PlayerScoreTxt->text, "$ 0");
    // Eleven places stay short of the 50 that would open the reward panel over the strip.
    EarnUpTo(90);
    EXPECT_EQ(panel->PlayerRankTxt->text, "#90");
    EXPECT_EQ(panel->PlayerScoreTxt->text, "$ " + UIRoot::GetNumStr(DataContral::playerData->Score, 0));
    Press(panel->RankingListTra->gameObject()->GetComponent<eng::Button>());
    EXPECT_NE(UIRoot::Inst->Get<RankingListPanel>(), nullptr);
}

TEST_F(Ranking, RewardPanelPaysTwiceTheEarningSpeedAndTwiceAgainForAnAdvertisement) {
    struct Case {
        const char* name;
        eng::AdMode ads;
        bool viaAd;
        float factor;  // x the earning speed
    };
    for (const Case& c : {Case{"closed", eng::AdMode::Watch, false, 2},
                          Case{"advertisement watched", eng::AdMode::Watch, true, 4},
                          Case{"advertisement closed early", eng::AdMode::Close, true, 2},
                          Case{"no advertisement", eng::AdMode::Unavailable, true, 2}}) {
        SCOPED_TRACE(c.name);
        // Each case boots again, because the advertisement outcome is handed over at boot.
        BootGame({}, c.ads);
        // The prize is twice the earning speed, so without a working gear there would be nothing
        // to tell the payouts apart.
        PlaceEarningGear();
        InitSpacedBoard(60);
        std::vector<float>& paid = HearPayments();
        EarnUpTo(10);  // 51 places
        auto* reward = UIRoot::Inst->Get<RankingRewardPanel>();
        ASSERT_NE(reward, nullptr);
        const float speed = gc().EarningSpeed();
        const double prize = 2.0 * speed;
        EXPECT_DOUBLE_EQ(reward->money, prize);
        EXPECT_EQ(reward->Money->text, UIRoot::GetNumStr(prize, 0));
        EXPECT_EQ(reward->CloseTxt->text, "get only $" + UIRoot::GetNumStr(prize, 0));
        // The gain that lifted the player is itself a money change; it is dropped here so that
        // only what follows is counted.
        paid.clear();
        if (c.viaAd) {
            if (c.ads == eng::AdMode::Unavailable) {
                EXPECT_FALSE(reward->ADBtn->interactable) << "greyed out without a video";
                reward->ADCB();
            } else {
                Press(reward->ADBtn);
                WatchAd();
            }
        } else {
            Press(reward->CloseBtn);
        }
        EXPECT_EQ(UIRoot::Inst->Get<RankingRewardPanel>(), nullptr) << "closed in every case";
        Play(1.5f);  // a money fly-in credits at its end
        // The gear may earn during the wait as well, so the test looks for one payment of the
        // exact amount instead of comparing the balance.
        EXPECT_EQ(CountOf(paid, static_cast<float>(c.factor * speed)), 1);
        // 6 - factor gives the other possible payout: 4 when 2 is expected and 2 when 4 is
        // expected. This rules out paying both.
        EXPECT_EQ(CountOf(paid, static_cast<float>((6 - c.factor) * speed)), 0);
        // The advertisement events are compared only where a video was started; one that could not
        // be shown is left out.
        if (c.viaAd && c.ads != eng::AdMode::Unavailable) {
            EXPECT_EQ(
                Sent(c.ads == eng::AdMode::Watch ? "world1:adsuccess:ranking" : "world1:adfailure:ranking"),
                true);
        }
    }
}
