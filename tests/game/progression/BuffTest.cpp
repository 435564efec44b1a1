// The game's boosts in a running world: what they show, the click boost's own taps, resuming
// after the world scene is loaded again, ending them all, and their section of the state dump.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/scene/Camera.h"
#include "engine/services/Vibration.h"
#include "game/core/Const.h"
#include "game/core/EvtDispatcher.h"
#include "game/floor/WorldCanvas.h"
#include "game/progression/BuffActions.h"
#include "tests/game/progression/BoostGame.h"

namespace {

bool Shown(const eng::Transform* t) {
    return t && t->gameObject()->activeSelf();
}

class BuffGame : public BoostGame {
  protected:
    // Counts every acceleration step and every tap the player's taps broadcast.
    void Count() {
        EvtDispatcher::AddListener(Events::OnAccelerate,
                                   EvtHandler::Lambda(
                                       this, [this](const EvtArgs&) { ++accelerations; }, 1));
        EvtDispatcher::AddListener(Events::OnClickAccelerate,
                                   EvtHandler::Lambda(
                                       this, [this](const EvtArgs&) { ++playerTaps; }, 2));
    }
    // A player's tap on an empty spot of the board, past the double-tap window of the last one.
    void TapBoard() {
        eng::Vec3 s = eng::Camera::main->WorldToScreenPoint({-2.f, 0.f, 2.f});
        eng::Input* in = engine().Get<eng::Input>();
        in->FeedPointerDown({s.x, s.y});
        in->FeedPointerUp({s.x, s.y});
        Play(0.5);
    }
    float LeftOf(const std::string& name) {
        BaseBuff* b = buffs().GetBuff(name);
        return b ? buffs().Left(*b) : -100.f;
    }
    int accelerations = 0;
    int playerTaps = 0;
};

TEST_F(BuffGame, ClickBoostShowsTheHandTapsAboutSixTimesASecondAndMutesThePlayer) {
    Boot();
    Count();
    TapBoard();  // without the boost a tap accelerates and is broadcast
    EXPECT_EQ(playerTaps, 1);
    EXPECT_EQ(accelerations, 1);
    Play(1);

    buffs().AddBuff(BuffActions::NewClickBuff());
    EXPECT_TRUE(Shown(gc().ClickHand));
    accelerations = playerTaps = 0;
    uint64_t vibrations = engine().Get<eng::Vibration>()->count();
    Play(3);
    // Every frame that brings more than 0.15 s together taps once: 6 to 6.7 per second.
    EXPECT_GE(accelerations, 18);
    EXPECT_LE(accelerations, 20);
    TapBoard();
    TapBoard();
    EXPECT_EQ(playerTaps, 0);
    EXPECT_EQ(engine().Get<eng::Vibration>()->count(), vibrations);

    Play(Const::ClickBuffTime - 3);
    EXPECT_FALSE(buffs().HasBuff(Const::ClickBuffName));
    EXPECT_FALSE(Shown(gc().ClickHand));
    accelerations = 0;
    Play(2);
    EXPECT_EQ(accelerations, 0);
    TapBoard();
    EXPECT_EQ(playerTaps, 1);
}

TEST_F(BuffGame, ASecondClickBoostLengthensTheRunningOne) {
    Boot();
    buffs().AddBuff(BuffActions::NewClickBuff());
    Play(10);
    buffs().AddBuff(BuffActions::NewClickBuff());
    ASSERT_EQ(buffs().allbuffs.size(), 1u);
    EXPECT_NEAR(LeftOf(Const::ClickBuffName), 2 * Const::ClickBuffTime - 10, 0.05);
    Play(2 * Const::ClickBuffTime - 10 - 0.5);
    EXPECT_TRUE(buffs().HasBuff(Const::ClickBuffName));
    EXPECT_TRUE(Shown(gc().ClickHand));
    Play(1);
    EXPECT_FALSE(buffs().HasBuff(Const::ClickBuffName));
    EXPECT_FALSE(Shown(gc().ClickHand));
}

TEST_F(BuffGame, DoubleBoostShowsItsEffectForItsTime) {
    Boot();
    buffs().AddBuff(BuffActions::NewDoubleBuff());
    EXPECT_TRUE(Shown(gc().DoubleEffect));
    Play(Const::DoubleBuffTime - 0.5);
    EXPECT_TRUE(Shown(gc().DoubleEffect));
    Play(1);
    EXPECT_FALSE(Shown(gc().DoubleEffect));
    EXPECT_FALSE(buffs().HasBuff());
}

TEST_F(BuffGame, BoostsStandStillAwayFromTheWorldAndShowAgainWhenItIsBack) {
    Boot();
    engine().RegisterScene("Away", [](eng::Engine&) {});
    int cashStarts = 0;
    buffs().AddBuff(BuffActions::NewClickBuff());
    buffs().AddBuff(BuffActions::NewDoubleBuff());
    auto cash = BuffActions::NewCashBuff();
    cash->StartCB = [&cashStarts] { ++cashStarts; };
    buffs().AddBuff(cash);
    EXPECT_EQ(cashStarts, 1);
    Play(10);
    float click = LeftOf(Const::ClickBuffName);
    EXPECT_NEAR(click, Const::ClickBuffTime - 10, 0.05);

    engine().LoadScene("Away");
    Play(60);  // no factory controller: the boosts' clock stands
    EXPECT_EQ(GameContral::Inst, nullptr);
    EXPECT_NEAR(LeftOf(Const::ClickBuffName), click, 0.05);
    EXPECT_TRUE(buffs().HasBuff(Const::CashBuffName));

    engine().LoadScene("S1");
    ASSERT_TRUE(RunUntil([] { return GameContral::Inst && GameContral::Inst->IsReady; }, 5));
    EXPECT_TRUE(Shown(gc().ClickHand));
    EXPECT_TRUE(Shown(gc().DoubleEffect));
    EXPECT_EQ(cashStarts, 1);  // the cash boost is not started again
    // The countdown went on from where it stood (a second of start-up has passed meanwhile).
    EXPECT_NEAR(LeftOf(Const::ClickBuffName), click - 1, 0.1);
    Count();
    Play(1);
    EXPECT_GE(accelerations, 6);  // and the boost taps again
}

TEST_F(BuffGame, StopAllEndsEveryBoostOnceAndHidesWhatTheyShowed) {
    Boot();
    int ends = 0;
    auto click = BuffActions::NewClickBuff();
    auto twice = BuffActions::NewDoubleBuff();
    auto cash = BuffActions::NewCashBuff();
    for (BaseBuff* b : {static_cast<BaseBuff*>(click.get()), static_cast<BaseBuff*>(twice.get()),
                        static_cast<BaseBuff*>(cash.get())}) {
        auto end = b->EndCB;
        b->EndCB = [end, &ends] {
            ++ends;
            end();
        };
    }
    buffs().AddBuff(click);
    buffs().AddBuff(twice);
    buffs().AddBuff(cash);
    Play(5);
    buffs().StopAllBuff();
    EXPECT_EQ(ends, 3);
    EXPECT_FALSE(buffs().HasBuff());
    EXPECT_FALSE(Shown(gc().ClickHand));
    EXPECT_FALSE(Shown(gc().DoubleEffect));
    Play(100);
    EXPECT_EQ(ends, 3);
}

TEST_F(BuffGame, DumpListsEachRunningBoostWithItsSecondsLeft) {
    Boot();
    EXPECT_EQ(app->Dump()["boosts"], eng::Json::array());
    buffs().AddBuff(BuffActions::NewDoubleBuff());
    Play(5);
    buffs().AddBuff(BuffActions::NewCashBuff());
    eng::Json list = app->Dump()["boosts"];
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]["name"], "DoubleBuff");
    EXPECT_NEAR(list[0]["left"].get<double>(), Const::DoubleBuffTime - 5, 0.05);
    EXPECT_EQ(list[1]["name"], "CashBuff");
    EXPECT_NEAR(list[1]["left"].get<double>(), Const::CashBuffTime, 0.001);
}

}  // namespace
