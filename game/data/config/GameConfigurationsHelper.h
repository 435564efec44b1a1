#pragma once
// Builds the configuration records from table texts: one builder per record class fills a fresh
// record field by field (proto field order) with DataRow::Pull.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/data/config/DataRow.h"
#include "game/data/config/GameConfigurations.pb.h"

class GameConfigurationsHelper {
  public:
    static AIData GetAIData(DataRow& row);
    static BuyGearData GetBuyGearData(DataRow& row);
    static HomeFloorsData GetHomeFloorsData(DataRow& row);
    static HomeFurnituresData GetHomeFurnituresData(DataRow& row);
    static HomeIncomeData GetHomeIncomeData(DataRow& row);
    static HomeOfflineData GetHomeOfflineData(DataRow& row);
    static HomeSpeedData GetHomeSpeedData(DataRow& row);
    static HomeWallsData GetHomeWallsData(DataRow& row);
    static IncomeData GetIncomeData(DataRow& row);
    static NewItemData GetNewItemData(DataRow& row);
    static OrderData GetOrderData(DataRow& row);
    static SpeedData GetSpeedData(DataRow& row);
    static TaskTypeData GetTaskTypeData(DataRow& row);

    // The table names, which are also the record class names and the file names without ".tsv".
    static const std::vector<std::string>& TableNames();

    // Builds every table; `readText(name)` returns the text of table `name`, or nothing when it
    // does not exist; `fileLabel(name)` names it in errors (default "<name>.tsv"). Throws
    // TableError (a missing table is an error at line 0).
    static GameConfigurations Build(
        const std::function<std::optional<std::string>(const std::string&)>& readText,
        const std::function<std::string(const std::string&)>& fileLabel = {});
    // Reads DIR/<Table>.tsv for every table name.
    static GameConfigurations FromDirectory(const std::filesystem::path& dir);
};
