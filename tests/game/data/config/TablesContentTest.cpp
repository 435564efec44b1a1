// The shipped tables hold what the game relies on, and the first minutes are playable.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "game/data/config/GameConfigurationsFile.h"

namespace {
GameConfigurations Shipped() {
    std::ifstream in(std::filesystem::path(COGMILL_BUILD_ASSETS) / "GameConfigurations.bin",
                     std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string s = ss.str();
    auto cfg = GameConfigurationsFile::Decode(reinterpret_cast<const uint8_t*>(s.data()), s.size());
    EXPECT_TRUE(cfg.has_value());
    return cfg ? *cfg : GameConfigurations();
}
}  // namespace

TEST(TablesContent, EveryTableIsLongEnough) {
    GameConfigurations c = Shipped();
    EXPECT_EQ(c.m_aidata_size(), 999);  // one per opponent time slot of a world
    EXPECT_EQ(c.m_incomedata_size(), 81);
    EXPECT_EQ(c.m_speeddata_size(), 81);
    EXPECT_GE(c.m_buygeardata_size(), 401);
    EXPECT_GE(c.m_orderdata_size(), 3);
    for (int n : {c.m_homeincomedata_size(), c.m_homespeeddata_size(), c.m_homeofflinedata_size(),
                  c.m_homewallsdata_size(), c.m_homefurnituresdata_size(), c.m_homefloorsdata_size()})
        EXPECT_GE(n, 3);
    ASSERT_EQ(c.m_tasktypedata_size(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(c.m_tasktypedata(i).id(), i + 1);
        EXPECT_NE(c.m_tasktypedata(i).taskinfo().find('?'), std::string::npos);
        EXPECT_GT(c.m_tasktypedata(i).rewardvalue(), 0);
    }
    for (int i = 0; i < c.m_speeddata_size(); ++i) EXPECT_EQ(c.m_speeddata(i).lv(), i);
}

TEST(TablesContent, CurvesRunTheRightWay) {
    GameConfigurations c = Shipped();
    EXPECT_FLOAT_EQ(c.m_speeddata(0).value(), 3.f);
    EXPECT_NEAR(c.m_speeddata(80).value(), 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(c.m_incomedata(0).value(), 10.f);  // the widget shows Value - 10: "+0" at the start
    for (int i = 1; i < 81; ++i) {
        EXPECT_LT(c.m_speeddata(i).value(), c.m_speeddata(i - 1).value());
        EXPECT_LE(c.m_speeddata(i).creattime(), c.m_speeddata(i - 1).creattime());
        EXPECT_GE(c.m_speeddata(i).gearspeed(), c.m_speeddata(i - 1).gearspeed());
        EXPECT_GE(c.m_incomedata(i).value(), c.m_incomedata(i - 1).value());
        EXPECT_GT(c.m_incomedata(i).consume(), c.m_incomedata(i - 1).consume());
        EXPECT_GT(c.m_speeddata(i).consume(), c.m_speeddata(i - 1).consume());
    }
    for (int i = 1; i < c.m_buygeardata_size(); ++i)
        EXPECT_GT(c.m_buygeardata(i).consume(), c.m_buygeardata(i - 1).consume());
}

TEST(TablesContent, FirstMinutesArePlayable) {
    GameConfigurations c = Shipped();
    EXPECT_LE(c.m_buygeardata(0).consume(), 100.f);  // a new world holds 100
    // the order tutorial unlocks the second item once the world holds 350, with no coins yet
    std::vector<const NewItemData*> w1, w2;
    for (const auto& r : c.m_newitemdata()) (r.worldid() == 1 ? w1 : w2).push_back(&r);
    ASSERT_EQ(w1.size(), 8u);
    ASSERT_EQ(w2.size(), 8u);
    for (auto* w : {&w1, &w2}) {
        EXPECT_EQ((*w)[0]->unlockmoney(), 0.f);
        EXPECT_EQ((*w)[0]->unlockcoin(), 0.f);
        EXPECT_LE((*w)[1]->unlockcoin(), 0.f);
        for (size_t i = 1; i < w->size(); ++i) {
            EXPECT_GT((*w)[i]->unlockmoney(), (*w)[i - 1]->unlockmoney());
            EXPECT_GT((*w)[i]->value(), (*w)[i - 1]->value());
        }
    }
    EXPECT_LE(w1[1]->unlockmoney(), 350.f);
    // the home tutorial buys an old-home level once the world holds 500
    EXPECT_LE(c.m_homeincomedata(0).consume(), 500.f);
    // the old home's level 1 is free of bonuses; bonuses grow with the level
    EXPECT_EQ(c.m_homeincomedata(0).value(), 0.f);
}

TEST(TablesContent, OpponentsHaveDistinctNamesAndANewPlayerStartsAtTheBottom) {
    GameConfigurations c = Shipped();
    std::set<std::string> names;
    double prev = 1e300;
    for (const auto& a : c.m_aidata()) {
        EXPECT_FALSE(a.name().empty());
        names.insert(a.name());
        EXPECT_GT(a.basevalue(), 0.0);  // a player with 0 earned is last
        EXPECT_LE(a.basevalue(), prev);
        prev = a.basevalue();
    }
    EXPECT_EQ(names.size(), 999u);
    // the last fifty are within reach of the first minutes of earning
    EXPECT_LT(c.m_aidata(998).basevalue(), 100.0);
    EXPECT_LT(c.m_aidata(949).basevalue(), 50000.0);
}

TEST(TablesContent, OrdersCanAlwaysDrawTwoKinds) {
    GameConfigurations c = Shipped();
    for (const auto& o : c.m_orderdata()) {
        ASSERT_GE(o.weight_size(), 8);
        int positive = 0;
        for (int k = 0; k < 8; ++k) positive += o.weight(k) > 0;
        EXPECT_EQ(positive, 8);
        ASSERT_EQ(o.neednum1_size(), 2);
        EXPECT_LT(o.neednum1(0), o.neednum1(1));
        ASSERT_EQ(o.coinreward_size(), 2);
        EXPECT_TRUE(o.neednum2_size() == 1 || o.neednum2_size() == 2);
        EXPECT_GT(o.needtime(), 0.f);
    }
}
