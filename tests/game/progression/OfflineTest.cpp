// Offline earnings: the packed last-seen moment, the time away measured when the world starts and
// when focus comes back, the offline panel and its doubled payment, the time handed on.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <ctime>

#include "app/Application.h"
#include "app/ScenarioRunner.h"
#include "engine/core/Json.h"
#include "engine/services/Clock.h"
#include "game/progression/OfflineControl.h"
#include "game/progression/OfflinePanel.h"
#include "game/progression/OrderModel.h"
#include "game/progression/PackedDate.h"
#include "game/progression/TaskItemModel.h"
#include "game/progression/TaskModel.h"
#include "tests/game/progression/ProgressionFixture.h"
#include "tests/support/TestDirs.h"

namespace {

constexpr int64_t kNow = 1'700'000'000;  // 2023-11-14 22:13:20 UTC

// The process's time zone for one scope.
class ZoneScope {
  public:
    explicit ZoneScope(const char* tz) {
        if (const char* old = std::getenv("TZ")) old_ = old, had_ = true;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~ZoneScope() {
        if (had_)
            setenv("TZ", old_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

  private:
    std::string old_;
    bool had_ = false;
};

class Offline : public ProgressionWorld {
  protected:
    // Boots the world with the clock pinned at kNow and the world last seen `away` seconds ago
    // (no value: a new world). A gear is placed before the controller measures, so the factory
    // earns money; the new home timer starts at 0.
    void BootAway(std::optional<int64_t> away, eng::AdMode ads = eng::AdMode::Watch) {
        Boot(
            [&](WorldInfo& w) {
                clock = engine->Emplace<eng::Clock>();
                clock->SetFixed(kNow);
                DataContral::playerData->ShowNewPlayerTutorial = false;
                DataContral::playerData->NewHomeTime = 0;
                DataContral::playerData->NewHomeMoney = 0;
                w.OfflineTime = away ? PackedDate::FromUnix(kNow - *away) : 0;
                InstallUIServices(ads);
            },
            /*untilReady=*/false);
        panel = UIRoot::Inst->Add<MainPanel>();
        ASSERT_NE(panel, nullptr);
        PlaceEarningGear();
        for (int i = 0; i < 120 && !gc().IsReady; ++i) engine->Tick(kFrame);
        ASSERT_TRUE(gc().IsReady);
        speed = gc().EarningSpeed();
    }
    // What the panel pays for `minutes`, in the game's single precision.
    float Expected(float minutes) const {
        const float floors = DataContral::Player->FloorsItem.Value();
        return std::clamp(minutes, 5.f, 120.f) * 0.03f * speed * (floors + 1.f);
    }
    OfflinePanel* Shown() { return UIRoot::Inst->Get<OfflinePanel>(); }
    int HomeTime() const { return DataContral::playerData->NewHomeTime; }

    eng::Clock* clock = nullptr;
    float speed = 0;
};

}  // namespace

TEST(PackedDateTest, LocalFlagAndUniversalTicksSinceYearOne) {
    // 1970-01-01 is 621355968000000000 ticks after 0001-01-01; bit 63 marks a local date.
    EXPECT_EQ(static_cast<uint64_t>(PackedDate::FromUnix(0)), 621355968000000000ull | (1ull << 63));
    EXPECT_EQ(static_cast<uint64_t>(PackedDate::FromUnix(kNow)), 638355968000000000ull | (1ull << 63));
    EXPECT_LT(PackedDate::FromUnix(kNow), 0) << "stored as a signed 64-bit value";
    for (int64_t t : {int64_t{0}, kNow, kNow + 59, int64_t{4'102'444'800}})
        EXPECT_EQ(PackedDate::ToUnix(PackedDate::FromUnix(t)), t);
    {
        ZoneScope utc("UTC");
        EXPECT_EQ(PackedDate::LocalTicks(PackedDate::FromUnix(kNow)), 638355968000000000);
    }
    {
        ZoneScope india("IST-5:30");  // five and a half hours ahead of universal time
        EXPECT_EQ(PackedDate::LocalTicks(PackedDate::FromUnix(kNow)),
                  638355968000000000 + 19800 * PackedDate::TicksPerSecond)
            << "read back in local time";
        EXPECT_EQ(PackedDate::FromUnix(kNow), static_cast<int64_t>(638355968000000000ull | (1ull << 63)))
            << "the stored moment does not depend on the zone";
        // A value written without the local flag is a local date already.
        EXPECT_EQ(PackedDate::LocalTicks(638355968000000000), 638355968000000000);
    }
}

TEST_F(Offline, NewWorldSavesTheMomentAndPaysNothing) {
    BootAway(std::nullopt);
    EXPECT_EQ(world().OfflineTime, PackedDate::FromUnix(kNow));
    Play(11);
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_EQ(HomeTime(), 0);
}

TEST_F(Offline, TheMomentIsSavedOnEveryTick) {
    BootAway(300);
    clock->SetFixed(kNow + 40);
    EvtDispatcher::Trigger(Events::OnTimeChange);
    EXPECT_EQ(world().OfflineTime, PackedDate::FromUnix(kNow + 40));
    // The same moment again after the controller measured once more (focus gained).
    clock->SetFixed(kNow + 41);
    engine->SetFocus(true);
    EvtDispatcher::Trigger(Events::OnTimeChange);
    EXPECT_EQ(world().OfflineTime, PackedDate::FromUnix(kNow + 41));
    // Once the world scene is gone, nothing writes it any more.
    OfflineControl* ctl = OfflineControl::Inst;
    ASSERT_NE(ctl, nullptr);
    engine->Destroy(ctl->gameObject());
    Play(kFrame);
    EXPECT_EQ(OfflineControl::Inst, nullptr);
    clock->SetFixed(kNow + 99);
    EvtDispatcher::Trigger(Events::OnTimeChange);
    EXPECT_EQ(world().OfflineTime, PackedDate::FromUnix(kNow + 41));
}

TEST_F(Offline, TimeAwayDecidesThePanelAndIsHandedOnInWholeSeconds) {
    struct Case {
        const char* name;
        int64_t away;  // seconds
        bool panel;
        float paidMinutes;  // what the panel pays for
        int homeTime;       // the new home's timer after the hand-over (capped at 300)
    };
    for (const Case& c :
         {Case{"4 minutes", 240, false, 0, 240}, Case{"exactly 5 minutes", 300, false, 0, 300},
          Case{"7.5 minutes", 450, true, 7.5f, 300}, Case{"3 hours", 10800, true, 120, 300}}) {
        SCOPED_TRACE(c.name);
        BootAway(c.away);
        // The hand-over happened with the controller's start (before any panel).
        EXPECT_EQ(HomeTime(), c.homeTime);
        EXPECT_EQ(world().OfflineTime, PackedDate::FromUnix(kNow)) << "saved again at once";
        Play(0.1f);
        ASSERT_EQ(Shown() != nullptr, c.panel);
        if (!c.panel) continue;
        OfflinePanel* p = Shown();
        EXPECT_DOUBLE_EQ(p->money, static_cast<double>(Expected(c.paidMinutes)));
        EXPECT_GT(p->money, 0);
        EXPECT_EQ(p->Money->text, UIRoot::GetNumStr(p->money, 0));
        EXPECT_EQ(p->CloseTxt->text, "get only $" + UIRoot::GetNumStr(p->money, 0));
    }
}

TEST(OfflineSeconds, WholeSecondsTruncatedAndNeverNegative) {
    struct Case {
        double minutes;
        int seconds;
    };
    for (const Case& c : {Case{7.5, 450}, Case{180, 10800}, Case{0.0166, 0}, Case{4.999, 299}, Case{-60, 0},
                          Case{-0.5, 0}, Case{1e12, INT_MAX}})
        EXPECT_EQ(OfflineControl::OfflineSeconds(c.minutes), c.seconds) << c.minutes;
}

TEST_F(Offline, ClockSetBackShowsNothingAndMovesNothing) {
    BootAway(-3600);  // last seen an hour "in the future"
    EXPECT_EQ(HomeTime(), 0);
    EXPECT_EQ(world().OfflineTime, PackedDate::FromUnix(kNow + 3600))
        << "the latest moment seen stays the mark: the clock set back does not move it";
    Play(11);
    EXPECT_EQ(Shown(), nullptr);
}

// Turning the clock back and forward again gains nothing: each pair used to pay the offline cap.
// Only time beyond the latest moment ever seen counts, and a running order survives the jumps,
// including jumps off the calendar (which used to overflow the date arithmetic).
TEST_F(Offline, ClockJumpsPayOnlyForTimeBeyondTheLatestMomentSeen) {
    BootAway(std::nullopt);
    WorldModel& w = *DataContral::CurrentWorld();
    w.Order->ReceivingOrder(w.Order->OrderItems().at(0));
    w.Order->AddTime(600);
    const int64_t mark = world().OfflineTime;
    const auto returnAt = [&](int64_t unix) {
        clock->SetFixed(unix);
        engine->SetFocus(false);
        engine->SetFocus(true);  // the controller measures again
        Play(11);
    };
    for (int pair = 0; pair < 3; ++pair) {
        SCOPED_TRACE(pair);
        returnAt(kNow - 86400);  // a day back
        EXPECT_EQ(world().OfflineTime, mark);
        returnAt(kNow);  // and forward again to where it was
        EXPECT_EQ(Shown(), nullptr) << "no time beyond the latest moment: nothing to pay";
        EXPECT_LE(HomeTime(), 11 * 2 * (pair + 1)) << "the home timer moved only with play";
        EXPECT_EQ(world().OfflineTime, mark);
    }
    for (int64_t jump :
         {int64_t{-1'000'000'000'000}, int64_t{1'000'000'000'000}, INT64_MIN / 2, INT64_MAX / 2}) {
        SCOPED_TRACE(jump);
        returnAt(kNow + jump);
        EXPECT_EQ(Shown(), nullptr);
        EXPECT_EQ(world().OfflineTime, mark) << "a clock off the calendar moves nothing";
        EXPECT_GE(OfflineControl::Inst->GetOfflineTime(), 0);
    }
    EXPECT_TRUE(w.Order->IsRunning()) << "the order was not lost to the jumps";
    EXPECT_GE(w.Order->GetRemainingTime(), 600 - 10 * 11 - 2) << "only the seconds played counted";
    // Real time beyond the mark still counts, once.
    returnAt(kNow + 420);
    EXPECT_NE(Shown(), nullptr) << "seven minutes beyond the latest moment seen";
    EXPECT_EQ(world().OfflineTime, PackedDate::FromUnix(kNow + 420));
    EXPECT_EQ(DataContral::gameData->LatestTime, kNow + 420);
}

// A world first played with the clock set back starts at the latest moment the game has seen.
TEST_F(Offline, NewWorldStartsNoEarlierThanTheLatestMomentSeen) {
    BootAway(std::nullopt);
    EXPECT_EQ(DataContral::gameData->LatestTime, kNow);
    world().OfflineTime = 0;  // as a world opened now
    clock->SetFixed(kNow - 86400);
    OfflineControl::Inst->Init();
    EXPECT_EQ(world().OfflineTime, PackedDate::FromUnix(kNow));
}

TEST(PackedDateTest, FarOffMomentsStayOnTheCalendarWithoutOverflow) {
    for (int64_t t : {INT64_MIN, INT64_MIN / 2, int64_t{-1'000'000'000'000}, PackedDate::MinUnix - 1}) {
        EXPECT_EQ(PackedDate::ToUnix(PackedDate::FromUnix(t)), PackedDate::MinUnix) << t;
        EXPECT_EQ(PackedDate::LocalTicksOfUnix(t), PackedDate::LocalTicksOfUnix(PackedDate::MinUnix)) << t;
    }
    for (int64_t t : {INT64_MAX, INT64_MAX / 2, int64_t{1'000'000'000'000}, PackedDate::MaxUnix + 1})
        EXPECT_EQ(PackedDate::ToUnix(PackedDate::FromUnix(t)), PackedDate::MaxUnix) << t;
    EXPECT_EQ(PackedDate::ToUnix(PackedDate::FromUnix(PackedDate::MaxUnix)), PackedDate::MaxUnix);
    EXPECT_EQ(PackedDate::ToUnix(PackedDate::FromUnix(PackedDate::MinUnix)), PackedDate::MinUnix);
}

TEST_F(Offline, TimeAwayAdvancesTheRunningOrderAndTheSleepingTaskSlot) {
    struct Case {
        const char* name;
        int64_t away;
        bool orderRunning;     // still running after the hand-over
        float orderRemaining;  // seconds
        bool slotAwake;
        float slotSleep;  // seconds left while still asleep
    };
    // An order with 600 s left and a slot with 500 s of sleep left when the player went away.
    for (const Case& c :
         {Case{"4 minutes", 240, true, 360, false, 260}, Case{"3 hours", 10800, false, 0, true, 0},
          Case{"clock set back an hour", -3600, true, 600, false, 500}}) {
        SCOPED_TRACE(c.name);
        BootAway(std::nullopt);  // builds the models; the absence is prepared on them below
        WorldModel& w = *DataContral::CurrentWorld();
        ASSERT_TRUE(w.Order && w.TaskModel);
        w.Order->ReceivingOrder(w.Order->OrderItems().at(0));
        w.Order->AddTime(600);
        ASSERT_TRUE(w.Order->IsRunning());
        TaskItemModel& slot = *w.TaskModel->TaskItemModels.at(0);
        slot.Info->TimeValue = 500;
        slot.StartSleep(false);
        ASSERT_TRUE(slot.IsSleeping());
        world().OfflineTime = PackedDate::FromUnix(kNow - c.away);
        OfflineControl::Inst->Init();
        EXPECT_EQ(w.Order->IsRunning(), c.orderRunning);
        EXPECT_FLOAT_EQ(w.Order->GetRemainingTime(), c.orderRemaining);
        if (!c.orderRunning) {
            EXPECT_TRUE(w.Order->IsLost()) << "more time away than the order had left";
        }
        EXPECT_EQ(slot.IsSleeping(), !c.slotAwake);
        if (c.slotAwake)
            EXPECT_TRUE(slot.IsActive()) << "woken with a new task";
        else
            EXPECT_FLOAT_EQ(slot.Info->TimeValue, c.slotSleep);
    }
}

TEST_F(Offline, PanelPaysOnCloseAndDoublesAfterAWatchedAdvertisement) {
    struct Case {
        const char* name;
        eng::AdMode ads;
        bool viaAd;
        int factor;
    };
    for (const Case& c : {Case{"closed", eng::AdMode::Watch, false, 1},
                          Case{"advertisement watched", eng::AdMode::Watch, true, 2},
                          Case{"advertisement closed early", eng::AdMode::Close, true, 1}}) {
        SCOPED_TRACE(c.name);
        BootAway(10800, c.ads);
        std::vector<float>& paid = HearPayments();
        Play(0.1f);
        OfflinePanel* p = Shown();
        ASSERT_NE(p, nullptr);
        const float amount = Expected(120);
        ASSERT_DOUBLE_EQ(p->money, amount);
        paid.clear();
        if (c.viaAd) {
            Press(p->ADButton);
            WatchAd();
        } else {
            Press(p->CloseBtn);
        }
        EXPECT_EQ(Shown(), nullptr) << "closed in every case";
        Play(1.5f);  // a money fly-in credits at its end
        EXPECT_EQ(CountOf(paid, static_cast<float>(c.factor * static_cast<double>(amount))), 1);
        EXPECT_EQ(CountOf(paid, static_cast<float>((3 - c.factor) * static_cast<double>(amount))), 0);
        EXPECT_TRUE(gc().IsShowAD) << "the cross-promotion canvas follows";
        if (gc().AD) {
            EXPECT_TRUE(gc().AD->gameObject()->activeSelf());
        }
        if (c.viaAd) {
            EXPECT_TRUE(
                Sent(c.ads == eng::AdMode::Watch ? "world1:adsuccess:offline" : "world1:adfailure:offline"));
        }
    }
}

TEST_F(Offline, WithoutAnAdvertisementThePanelWaitsTenSecondsAndTheButtonPaysOnce) {
    BootAway(3600, eng::AdMode::Unavailable);
    Play(9.8f);
    EXPECT_EQ(Shown(), nullptr) << "still waiting for a video";
    Play(0.4f);
    OfflinePanel* p = Shown();
    ASSERT_NE(p, nullptr);
    EXPECT_DOUBLE_EQ(p->money, Expected(60));
    std::vector<float>& paid = HearPayments();
    EXPECT_FALSE(p->ADButton->interactable);
    p->ADCB();  // a failed request pays the plain amount and closes
    EXPECT_EQ(Shown(), nullptr);
    Play(1.5f);
    EXPECT_EQ(CountOf(paid, Expected(60)), 1);
    EXPECT_EQ(CountOf(paid, 2 * Expected(60)), 0);
}

TEST_F(Offline, FocusGainedAfterTwoHoursPaysAndHandsTheTimeOn) {
    BootAway(std::nullopt);
    Play(2);
    ASSERT_EQ(Shown(), nullptr);
    DataContral::playerData->NewHomeTime = 0;
    engine->SetFocus(false);
    clock->Advance(7200);
    engine->SetFocus(true);
    EXPECT_EQ(HomeTime(), 300);
    EXPECT_EQ(world().OfflineTime, PackedDate::FromUnix(kNow + 7200));
    Play(0.1f);
    ASSERT_NE(Shown(), nullptr);
    EXPECT_DOUBLE_EQ(Shown()->money, Expected(120));
    // Losing focus alone does nothing; another return a moment later pays nothing more, and
    // the tick still saves the moment once.
    UIRoot::Inst->Close<OfflinePanel>();
    const size_t ticking = EvtDispatcher::ListenerCount(Events::OnTimeChange);
    engine->SetFocus(false);
    engine->SetFocus(true);
    EXPECT_EQ(HomeTime(), 300);
    EXPECT_EQ(EvtDispatcher::ListenerCount(Events::OnTimeChange), ticking);
    Play(11);
    EXPECT_EQ(Shown(), nullptr);
}

TEST_F(Offline, ASecondReturnReplacesThePendingOpening) {
    BootAway(std::nullopt, eng::AdMode::Unavailable);
    clock->Advance(600);
    engine->SetFocus(true);
    Play(5);
    ASSERT_EQ(Shown(), nullptr);
    clock->Advance(1800);
    engine->SetFocus(true);
    Play(9.7f);
    EXPECT_EQ(Shown(), nullptr) << "the first opening was dropped, the second still waits";
    Play(0.5f);
    ASSERT_NE(Shown(), nullptr);
    EXPECT_DOUBLE_EQ(Shown()->money, Expected(30)) << "the second return's time away";
}

TEST(OfflineGame, ReturningToTheBootedGameOpensTheOfflinePanel) {
    cog::test::TempDir dir("offline");
    cog::app::Application app(cog::test::HeadlessOptions(dir.path()));
    std::string err;
    ASSERT_TRUE(app.Boot(err)) << err;
    eng::Clock* clock = app.engine().Emplace<eng::Clock>();
    clock->SetFixed(kNow);
    cog::app::ScenarioRunner first;
    ASSERT_TRUE(first.Parse("wait 3\n", err)) << err;
    ASSERT_TRUE(first.Run(app, err)) << err;
    eng::Json d = app.Dump();
    EXPECT_EQ(d["scene"], "S1");
    EXPECT_EQ(d["offline"]["timestamp"].get<int64_t>(), PackedDate::FromUnix(kNow));
    const eng::Json& lb = d["leaderboard"];
    EXPECT_EQ(lb["rank"], 1000);
    EXPECT_EQ(lb["meter"], 0);
    ASSERT_EQ(lb["rows"].size(), 6u);
    EXPECT_EQ(lb["rows"][5]["name"], "You");
    EXPECT_EQ(lb["rows"][0]["rank"], 1);
    EXPECT_GT(lb["rows"][0]["score"].get<double>(), lb["rows"][1]["score"].get<double>());

    cog::app::ScenarioRunner back;
    ASSERT_TRUE(back.Parse("focus lost\nclock +7200\nfocus gained\nwait 0.5\n", err)) << err;
    ASSERT_TRUE(back.Run(app, err)) << err;
    d = app.Dump();
    EXPECT_EQ(d["offline"]["timestamp"].get<int64_t>(), PackedDate::FromUnix(kNow + 7200));
    bool open = false;
    for (const auto& n : d["panels"]) open |= n == "OfflinePanel";
    EXPECT_TRUE(open) << d["panels"].dump();
}
