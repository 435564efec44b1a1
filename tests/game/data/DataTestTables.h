#pragma once
// Small, exact tables for model tests, written in the table text the game's tables are authored in.
#include <map>
#include <string>

#include "game/data/config/GameConfigurationsHelper.h"

namespace datatest {

// Income Value = 10 + 2 x level, Consume = 100 + level; speed Value = 3 - level / 100, Consume 50;
// gear purchase Consume = 10 x (level + 1); three home levels per part; items 3 + 2 in two worlds.
inline GameConfigurations SmallTables() {
    std::map<std::string, std::string> t;
    std::string income = "// Lv\tValue\tConsume\n", speed = "// header\n", gear;
    for (int lv = 0; lv <= 80; ++lv) {
        income +=
            std::to_string(lv) + "\t" + std::to_string(10 + 2 * lv) + "\t" + std::to_string(100 + lv) + "\n";
        speed += std::to_string(lv) + "\t" + std::to_string(3.0 - lv / 100.0) + "\t50\t" +
                 std::to_string(lv) + "\t2\n";
    }
    for (int lv = 0; lv <= 400; ++lv)
        gear += std::to_string(lv) + "\t1\t" + std::to_string(10 * (lv + 1)) + "\n";
    t["IncomeData"] = income;
    t["SpeedData"] = speed;
    t["BuyGearData"] = gear;
    t["HomeIncomeData"] = "1\t0.1\t400\n2\t0.25\t5000\n3\t0.5\t0\n";
    t["HomeSpeedData"] = "1\t0\t450\n2\t0.2\t6000\n3\t0.35\t0\n";
    t["HomeOfflineData"] = "1\t0.125\t350\n2\t0.5\t4000\n3\t1\t0\n";
    t["HomeWallsData"] = "1\t0.1\t20\n2\t0.2\t45\n3\t0.4\t0\n";
    t["HomeFurnituresData"] = "1\t0.2\t18\n2\t0.3\t40\n3\t0.5\t0\n";
    t["HomeFloorsData"] = "1\t0.3\t22\n2\t0.4\t50\n3\t0.6\t0\n";
    t["NewItemData"] =
        "1\tLog\t0\t0\t0\n1\tSausage\t250\t0\t8\n2\tWalnut\t0\t0\t0\n1\tBamboo\t2500\t10\t25\n2\tCoconut\t400"
        "\t5\t12\n";
    t["OrderData"] = "1\t1,1\t20,41\t0\t5,11\t2\t180\t0\n";
    t["TaskTypeData"] = "1\tClick\tTap ? times\t50\t1\t5\n";
    t["AIData"] = "1\tAnna\t100\n";
    return GameConfigurationsHelper::Build([&](const std::string& name) -> std::optional<std::string> {
        auto it = t.find(name);
        return it == t.end() ? std::string() : it->second;
    });
}

}  // namespace datatest
