/*
 * Fills one GameConfigurations message from thirteen table texts. FromDirectory gives Build a file
 * reader and a path label; Build fetches a table's text by name and passes it to ReadTable
 * together with the target list and the row builder. ReadTable lets DataTable split the text into
 * rows and appends one record per row. The builders take their fields from the DataRow with Pull
 * and know nothing of files. A missing text ends the whole build with a TableError, so the caller
 * gets a full message or none.
 */
#include "game/data/config/GameConfigurationsHelper.h"

#include <fstream>
#include <sstream>

#include "game/data/config/DataTable.h"
#include "game/data/config/TableError.h"

namespace {
// The eight level curves share their three fields.
template <class Row>
Row GetCurve(DataRow& row) {
    // Row can be any message with set_lv, set_value and set_consume; a record class lacking one of
    // them fails to compile.
    Row r;
    r.set_lv(row.Pull<int32_t>("Lv"));
    r.set_value(row.Pull<float>("Value"));
    r.set_consume(row.Pull<float>("Consume"));
    return r;
}

// Appends in order; an empty vector adds nothing, so the repeated field stays empty.
template <class Field>
void AddAll(Field* repeated, const std::vector<int32_t>& values) {
    for (int32_t v : values) repeated->Add(v);
}

// Row is deduced from the builder's return type, and List from the message's own repeated field,
// which owns the records added here.
template <class Row, class List>
void ReadTable(const std::pair<std::string, std::string>& named, List* list, Row (*build)(DataRow&)) {
    const auto& [file, text] = named;
    // The label may be a whole path: "cfg/AIData.tsv" gives "AIData" for the end-of-row check.
    std::string name = std::filesystem::path(file).stem().string();
    DataTable table(file, text);
    // The right side of the assignment runs first (C++17), so a builder that throws leaves no
    // blank record in the list.
    for (DataRow& row : table.rows()) {
        *list->Add() = build(row);
        // Has to follow the builder, which must have pulled all its fields by then.
        row.ExpectEnd(name.c_str());
    }
}
}  // namespace

AIData GameConfigurationsHelper::GetAIData(DataRow& row) {
    AIData r;
    r.set_id(row.Pull<int32_t>("ID"));
    r.set_name(row.Pull<std::string>("Name"));
    // The one number read as a double; the fractional fields of the other tables are floats.
    r.set_basevalue(row.Pull<double>("BaseValue"));
    return r;
}

// A named function per record class, though the bodies match, gives ReadTable a plain function
// pointer for each table.
BuyGearData GameConfigurationsHelper::GetBuyGearData(DataRow& row) {
    return GetCurve<BuyGearData>(row);
}
HomeFloorsData GameConfigurationsHelper::GetHomeFloorsData(DataRow& row) {
    return GetCurve<HomeFloorsData>(row);
}
HomeFurnituresData GameConfigurationsHelper::GetHomeFurnituresData(DataRow& row) {
    return GetCurve<HomeFurnituresData>(row);
}
HomeIncomeData GameConfigurationsHelper::GetHomeIncomeData(DataRow& row) {
    return GetCurve<HomeIncomeData>(row);
}
HomeOfflineData GameConfigurationsHelper::GetHomeOfflineData(DataRow& row) {
    return GetCurve<HomeOfflineData>(row);
}
HomeSpeedData GameConfigurationsHelper::GetHomeSpeedData(DataRow& row) {
    return GetCurve<HomeSpeedData>(row);
}
HomeWallsData GameConfigurationsHelper::GetHomeWallsData(DataRow& row) {
    return GetCurve<HomeWallsData>(row);
}
IncomeData GameConfigurationsHelper::GetIncomeData(DataRow& row) {
    return GetCurve<IncomeData>(row);
}

NewItemData GameConfigurationsHelper::GetNewItemData(DataRow& row) {
    NewItemData r;
    r.set_worldid(row.Pull<int32_t>("WorldID"));
    r.set_name(row.Pull<std::string>("Name"));
    r.set_unlockmoney(row.Pull<float>("UnlockMoney"));
    r.set_unlockcoin(row.Pull<float>("UnlockCoin"));
    r.set_value(row.Pull<float>("Value"));
    return r;
}

OrderData GameConfigurationsHelper::GetOrderData(DataRow& row) {
    OrderData r;
    r.set_id(row.Pull<int32_t>("ID"));
    // A list cell arrives as a whole vector; the lengths of the four lists are not compared with
    // each other.
    AddAll(r.mutable_weight(), row.Pull<std::vector<int32_t>>("Weight"));
    AddAll(r.mutable_neednum1(), row.Pull<std::vector<int32_t>>("NeedNum1"));
    AddAll(r.mutable_neednum2(), row.Pull<std::vector<int32_t>>("NeedNum2"));
    AddAll(r.mutable_coinreward(), row.Pull<std::vector<int32_t>>("CoinReward"));
    r.set_moneyreward(row.Pull<int32_t>("MoneyReward"));
    r.set_needtime(row.Pull<float>("NeedTime"));
    r.set_needad(row.Pull<int32_t>("NeedAD"));
    return r;
}

// Has the three curve fields plus two of its own, so GetCurve would leave GearSpeed and CreatTime
// unread.
SpeedData GameConfigurationsHelper::GetSpeedData(DataRow& row) {
    SpeedData r;
    r.set_lv(row.Pull<int32_t>("Lv"));
    r.set_value(row.Pull<float>("Value"));
    r.set_consume(row.Pull<float>("Consume"));
    r.set_gearspeed(row.Pull<float>("GearSpeed"));
    r.set_creattime(row.Pull<float>("CreatTime"));
    return r;
}

TaskTypeData GameConfigurationsHelper::GetTaskTypeData(DataRow& row) {
    TaskTypeData r;
    r.set_id(row.Pull<int32_t>("ID"));
    r.set_tasktype(row.Pull<std::string>("TaskType"));
    r.set_taskinfo(row.Pull<std::string>("TaskInfo"));
    r.set_targetvalue(row.Pull<float>("TargetValue"));
    r.set_rewardtype(row.Pull<int32_t>("RewardType"));
    r.set_rewardvalue(row.Pull<int32_t>("RewardValue"));
    return r;
}

const std::vector<std::string>& GameConfigurationsHelper::TableNames() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Build does not loop over this list: a new table needs an entry here and a ReadTable
    // call there.
    static const std::vector<std::string> names{
        "AIData",          "BuyGearData",   "HomeFloorsData", "HomeFurnituresData", "HomeIncomeData",
        "HomeOfflineData", "HomeSpeedData", "HomeWallsData",  "IncomeData",         "NewItemData",
        "OrderData",       "SpeedData",     "TaskTypeData"};
    return names;
}

GameConfigurations GameConfigurationsHelper::Build(
    const std::function<std::optional<std::string>(const std::string&)>& readText,
    const std::function<std::string(const std::string&)>& fileLabel) {
    GameConfigurations cfg;
    // (file label, text) of one table
    auto text = [&](const std::string& name) {
        // An empty fileLabel tests false, so "AIData" becomes "AIData.tsv".
        std::string label = fileLabel ? fileLabel(name) : name + ".tsv";
        std::optional<std::string> t = readText(name);
        // Line and column 0 and an empty field drop out of the message: "AIData.tsv: missing
        // table".
        if (!t) throw TableError(label, 0, 0, "", "missing table");
        return std::pair<std::string, std::string>(label, std::move(*t));
    };
    // The compiler checks that list and builder share a record type, but not that the quoted name
    // belongs to them. The first faulty table ends the sequence.
    ReadTable(text("AIData"), cfg.mutable_m_aidata(), &GetAIData);
    ReadTable(text("BuyGearData"), cfg.mutable_m_buygeardata(), &GetBuyGearData);
    ReadTable(text("HomeFloorsData"), cfg.mutable_m_homefloorsdata(), &GetHomeFloorsData);
    ReadTable(text("HomeFurnituresData"), cfg.mutable_m_homefurnituresdata(), &GetHomeFurnituresData);
    ReadTable(text("HomeIncomeData"), cfg.mutable_m_homeincomedata(), &GetHomeIncomeData);
    ReadTable(text("HomeOfflineData"), cfg.mutable_m_homeofflinedata(), &GetHomeOfflineData);
    ReadTable(text("HomeSpeedData"), cfg.mutable_m_homespeeddata(), &GetHomeSpeedData);
    ReadTable(text("HomeWallsData"), cfg.mutable_m_homewallsdata(), &GetHomeWallsData);
    ReadTable(text("IncomeData"), cfg.mutable_m_incomedata(), &GetIncomeData);
    ReadTable(text("NewItemData"), cfg.mutable_m_newitemdata(), &GetNewItemData);
    ReadTable(text("OrderData"), cfg.mutable_m_orderdata(), &GetOrderData);
    ReadTable(text("SpeedData"), cfg.mutable_m_speeddata(), &GetSpeedData);
    ReadTable(text("TaskTypeData"), cfg.mutable_m_tasktypedata(), &GetTaskTypeData);
    return cfg;
}

GameConfigurations GameConfigurationsHelper::FromDirectory(const std::filesystem::path& dir) {
    auto path = [&](const std::string& name) { return dir / (name + ".tsv"); };
    return Build(
        [&](const std::string& name) -> std::optional<std::string> {
            // Binary mode hands the bytes over unchanged, line endings included.
            std::ifstream in(path(name), std::ios::binary);
            // A file that cannot be opened becomes Build's "missing table" error, labelled with
            // its path.
            if (!in) return std::nullopt;
            std::ostringstream ss;
            // An empty file gives an empty text, which counts as present, not missing.
            ss << in.rdbuf();
            return ss.str();
        },
        [&](const std::string& name) { return path(name).string(); });
}
