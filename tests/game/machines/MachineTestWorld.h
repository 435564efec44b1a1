#pragma once
// A fresh player on the small exact tables, for machine and floor tests that read the world record.
#include "game/data/DataContral.h"
#include "tests/game/data/DataTestTables.h"

namespace machinetest {

struct TestWorld {
    TestWorld() {
        DataContral::Reset();
        DataContral::ExcleData = std::make_shared<GameConfigurations>(datatest::SmallTables());
        DataContral::playerData = std::make_shared<PlayerInfo>();
        DataContral::playerData->InitDefault();
        DataContral::Player = std::make_shared<PlayerModel>(*DataContral::playerData);
    }
    ~TestWorld() { DataContral::Reset(); }
    WorldInfo& info() { return *DataContral::CurrentWorldInfo(); }
    WorldModel& model() { return *DataContral::CurrentWorld(); }
};

}  // namespace machinetest
