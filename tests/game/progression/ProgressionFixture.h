#pragma once
// A loaded world "S1" with the UI, the SDK facade and the main panel (the first-start tutorial
// done), plus the leaderboard controller on its own persistent object, as the start scene has it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/data/config/GameConfigurations.pb.h"
#include "game/progression/RankingListControl.h"
#include "tests/game/ui/MainPanelFixture.h"

class ProgressionWorld : public MainPanelWorld {
  protected:
    void BootGame(const std::function<void(WorldInfo&)>& prepare = {}, eng::AdMode ads = eng::AdMode::Watch) {
        BootUI(
            [&](WorldInfo& w) {
                DataContral::playerData->ShowNewPlayerTutorial = false;
                if (prepare) prepare(w);
            },
            ads);
        UIRoot::Inst->Close<MainPanel>();  // reopened without the tutorial's hidden parts
        panel = UIRoot::Inst->Add<MainPanel>();
        ASSERT_NE(panel, nullptr);
        eng::GameObject* go = engine->CreateObject("RankingListControl");
        go->AddComponent<RankingListControl>();
        board = RankingListControl::Inst;
        ASSERT_NE(board, nullptr);
        engine->Tick(kFrame);
    }

    // The opponents' table replaced by these base values (names "AI0", "AI1", ...), with a
    // matching list of run times in the current world; then the board built.
    void InitBoard(const std::vector<double>& bases, const std::vector<float>& times = {}) {
        auto* rows = DataContral::ExcleData->mutable_m_aidata();
        rows->Clear();
        for (size_t i = 0; i < bases.size(); ++i) {
            AIData* r = rows->Add();
            r->set_id(static_cast<int>(i) + 1);
            r->set_name("AI" + std::to_string(i));
            r->set_basevalue(bases[i]);
        }
        std::vector<float> t = times;
        t.resize(bases.size(), 0.f);
        world().AIActiveTimes = t;
        board->Init();
    }
    // n opponents from 1e6 down, each 1 % below the one before: the draws of an update (at most
    // 0.4 % apart) never reorder them.
    void InitSpacedBoard(int n) {
        std::vector<double> b;
        for (int i = 0; i < n; ++i) b.push_back(1e6 * std::pow(0.99, i));
        InitBoard(b);
    }
    // The opponents' scores, best first.
    std::vector<double> OpponentScores() const {
        std::vector<double> s;
        for (const BaseMember* m : board->Members)
            if (!m->IsPlayer) s.push_back(m->Score());
        return s;
    }
    // Earns money through the main panel so that the score ends between the opponents now at
    // places `place` - 1 and `place` (1-based): the player takes place `place`.
    void EarnUpTo(int place) {
        std::vector<double> s = OpponentScores();
        const int i = place - 1;  // the opponent the player must pass
        double target = i == 0 ? s[0] + 10 : (s[i - 1] + s[i]) / 2;
        panel->SetMoney(static_cast<float>(target - DataContral::playerData->Score));
    }
    const PlayerMember& me() const { return board->playerMember; }
    // The first gear beside the drive gear: the board earns money from then on.
    void PlaceEarningGear() {
        eng::Vec3 d = gc().DefaultGear->transform()->position();
        Place(2, d.x - 1.205f, d.z);
        ASSERT_GT(gc().EarningSpeed(), 0.f);
    }
    // Every positive money change from now on.
    std::vector<float>& HearPayments() {
        EvtDispatcher::AddListener(Events::OnMoneyChange, EvtHandler::Lambda(this, [this](const EvtArgs& a) {
                                       if (float v = std::get<float>(a[0]); v > 0) payments_.push_back(v);
                                   }));
        return payments_;
    }
    static int CountOf(const std::vector<float>& v, float x) {
        int n = 0;
        for (float f : v) n += f == x;
        return n;
    }

    RankingListControl* board = nullptr;
    std::vector<float> payments_;
};
