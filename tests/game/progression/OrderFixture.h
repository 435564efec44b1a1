#pragma once
// A fresh player on small tables with three known order rows, an engine with analytics and the
// SDK facade, and a log of the order events in the order they were raised.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/services/Analytics.h"
#include "game/core/EvtDispatcher.h"
#include "game/data/DataContral.h"
#include "game/platform/SDKManager.h"
#include "game/progression/OrderModel.h"
#include "tests/game/data/DataTestTables.h"

class OrderFixture : public ::testing::Test {
  protected:
    struct Raised {
        Events evt;
        EvtArgs args;
    };

    std::optional<eng::Engine> engine_;
    eng::Analytics* analytics = nullptr;
    SDKManager* sdk = nullptr;
    std::vector<Raised> raised;
    static constexpr Events kWatched[] = {Events::OnOrderTimeChange, Events::OnOrderItemNumChange,
                                          Events::OnOrderFinish};

    // Row 0: one kind, 20..40 items, 5..10 coins, 2 minutes of earnings, 180 s; its weights past
    // the eighth kind are huge, so a draw that looked past eight kinds would show it.
    // Row 1: two kinds, 300 s. Row 2: two kinds, 420 s, taken by advertisement.
    static void AddOrderRows(GameConfigurations& cfg) {
        cfg.clear_m_orderdata();
        auto row = [&](int id, std::vector<int> w, std::vector<int> n1, std::vector<int> n2,
                       std::vector<int> coin, int money, float time, int ad) {
            ::OrderData* r = cfg.add_m_orderdata();
            r->set_id(id);
            for (int v : w) r->add_weight(v);
            for (int v : n1) r->add_neednum1(v);
            for (int v : n2) r->add_neednum2(v);
            for (int v : coin) r->add_coinreward(v);
            r->set_moneyreward(money);
            r->set_needtime(time);
            r->set_needad(ad);
        };
        row(1, {10, 9, 8, 7, 6, 5, 4, 3, 100000, 100000}, {20, 41}, {0}, {5, 11}, 2, 180, 0);
        row(2, {5, 6, 7, 8, 8, 7, 6, 5}, {20, 36}, {10, 21}, {10, 21}, 4, 300, 0);
        row(3, {3, 4, 5, 6, 7, 8, 9, 10}, {40, 61}, {20, 31}, {25, 41}, 8, 420, 1);
    }

    void SetUp() override {
        DataContral::Reset();
        EvtDispatcher::RemoveAllListener();
        engine_.emplace(COGMILL_BUILD_ASSETS);
        analytics = engine_->Emplace<eng::Analytics>();
        sdk = engine_->CreateObject("SDKManager")->AddComponent<SDKManager>();
        auto cfg = std::make_shared<GameConfigurations>(datatest::SmallTables());
        AddOrderRows(*cfg);
        DataContral::ExcleData = cfg;
        DataContral::playerData = std::make_shared<PlayerInfo>();
        DataContral::playerData->InitDefault();
        DataContral::playerData->IsFristOrder = false;
        for (WorldInfo& w : DataContral::playerData->WorldInfos) w.EarningSpeed = 100;
        DataContral::Player = std::make_shared<PlayerModel>(*DataContral::playerData);
        for (Events evt : kWatched)
            EvtDispatcher::AddListener(evt, EvtHandler::Lambda(
                                                this,
                                                [this, evt](const EvtArgs& a) {
                                                    raised.push_back({evt, a});
                                                },
                                                static_cast<int>(evt)));
    }
    void TearDown() override {
        DataContral::Reset();
        EvtDispatcher::RemoveAllListener();
        engine_.reset();
    }

    eng::Engine& e() { return *engine_; }
    WorldModel& world(int i = 0) { return *DataContral::Player->WorldModels[static_cast<size_t>(i)]; }
    OrderModel& order(int i = 0) { return *world(i).Order; }
    OrderInfo& info(int i = 0) { return world(i).Info->OrderInfo; }

    static OrderItem Offer(std::vector<int> kinds, std::vector<int> nums, float time, float money = 100,
                           float coins = 10, bool ad = false) {
        OrderItem o;
        o.ItemIndexs = std::move(kinds);
        o.ItemNums = std::move(nums);
        o.Time = time;
        o.RewardMoneyNum = money;
        o.RewardCoinNum = coins;
        o.NeedAD = ad;
        return o;
    }
    static void Tick(int seconds = 1) {
        for (int i = 0; i < seconds; ++i) EvtDispatcher::Trigger(Events::OnTimeChange);
    }
    // One processed item of `kind` in the current world.
    static void Item(int kind, int times = 1) {
        DataContral::CurrentWorldInfo()->CurrentItemIndex = kind;
        for (int i = 0; i < times; ++i) EvtDispatcher::Trigger(Events::OnItemCreat);
    }
    // The names of the order events raised since the last call, with a counted line as "(n)".
    std::vector<std::string> TakeRaised() {
        std::vector<std::string> out;
        for (const Raised& r : raised) {
            std::string s(EventsInfo::Name(r.evt));
            if (!r.args.empty())
                s.append(1, '(').append(std::to_string(std::get<int>(r.args[0]))).append(1, ')');
            out.push_back(s);
        }
        raised.clear();
        return out;
    }
    std::vector<std::string> Analytics() const {
        return {analytics->recent().begin(), analytics->recent().end()};
    }
};
