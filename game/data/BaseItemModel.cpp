/*
 * Works out an upgradable item's level cap, value, price and progress from its saved record and
 * the curve tables. The rank picks the current cap from MaxList: AddLV raises the level up to that
 * cap, and Advanced then moves to the next rank, which opens a higher one. Init must come first,
 * since it supplies the record and the list the other methods read.
 */
#include "game/data/BaseItemModel.h"

#include <algorithm>

#include "game/core/EvtDispatcher.h"
#include "game/data/DataContral.h"
#include "game/data/config/GameConfigurations.pb.h"
#include "game/floor/GameContral.h"
#include "game/machines/BaseMachine.h"
#include "game/ui/NewGearPanel.h"
#include "game/ui/NewMachinePanel.h"
#include "game/ui/UIRoot.h"

namespace {
void OpenNewMachinePanel(int index) {
    if (UIRoot::Inst)
        if (NewMachinePanel* p = UIRoot::Inst->Add<NewMachinePanel>()) p->Select(index);
}

// Row `lv` of a curve; a level past the last row reads the last row, so a level beyond the content
// never reads outside the table.
template <class Rows, class F>
float Read(const Rows& rows, int lv, F field) {
    if (rows.empty()) return 0;
    return field(rows.Get(std::clamp(lv, 0, rows.size() - 1)));
}

// Gives 0 while no tables are loaded and 1 for an id without a curve, for prices and values alike.
template <class F>
float FromCurve(int id, int lv, F field) {
    const GameConfigurations* cfg = DataContral::ExcleData.get();
    if (!cfg) return 0;
    switch (id) {
        case 1:
            return Read(cfg->m_incomedata(), lv, field);
        case 2:
            return Read(cfg->m_buygeardata(), lv, field);
        case 3:
            return Read(cfg->m_speeddata(), lv, field);
        default:
            return 1;
    }
}

// A rank outside the list (a damaged save) reads as the nearest rank.
int RankIndex(int rank, const std::vector<int>& list) {
    // The list must not be empty, or the upper bound falls below the lower one.
    return std::clamp(rank, 0, static_cast<int>(list.size()) - 1);
}
}  // namespace

// Keeps a pointer to info, so the record must outlive this model. The caps in maxlist should rise
// from rank to rank, as Progress divides by their difference.
void BaseItemModel::Init(int id, BaseItemInfo& info, std::vector<int> maxlist) {
    ID = id;
    Info = &info;
    MaxList = std::move(maxlist);
}

int BaseItemModel::MaxLv() const {
    return MaxList[RankIndex(Rank(), MaxList)];
}

bool BaseItemModel::IsMax() const {
    // Compares with the last rank's cap, not the current one: with caps 10, 25 an item at level 10
    // is not at its maximum.
    return LV() >= MaxList.back();
}

float BaseItemModel::Value() const {
    return FromCurve(ID, LV(), [](const auto& r) { return r.value(); });
}

float BaseItemModel::Consume() const {
    return FromCurve(ID, LV(), [](const auto& r) { return r.consume(); });
}

std::string BaseItemModel::ValueStr() const {
    switch (ID) {
        case 1:
            return std::string("+").append(UIRoot::GetNumStr(Value() - 10, 0));
        // Levels start at 0: a new world would read "+-1%", so the first two levels both read "+0%".
        case 3:
            // Level 4 reads "+3%".
            return std::string("+").append(std::to_string(std::max(LV() - 1, 0))).append("%");
        default:
            return "";
    }
}

bool BaseItemModel::CanUp() const {
    // Tests only the money; the level cap is checked in AddLV.
    const WorldInfo* w = DataContral::CurrentWorldInfo();
    return w && Consume() <= w->Money;
}

void BaseItemModel::AddLV() {
    if (LV() >= MaxLv()) return;
    // The level is set before the event goes out, so that listeners find the new one.
    SetLV(LV() + 1);
    if (ID == 3)
        EvtDispatcher::Trigger(Events::OnUpSpeed);
    else if (ID == 1)
        EvtDispatcher::Trigger(Events::OnUpIncome);
}

float BaseItemModel::Progress() const {
    int r = RankIndex(Rank(), MaxList);
    float hi = static_cast<float>(MaxList[r]);
    // Progress counts within the current rank. With caps 10, 25, level 4 at rank 0 gives 4 / 10 =
    // 0.4, and level 16 at rank 1 gives (16 - 10) / (25 - 10) = 0.4.
    if (r == 0) return static_cast<float>(LV()) / hi;
    float lo = static_cast<float>(MaxList[r - 1]);
    return (static_cast<float>(LV()) - lo) / (hi - lo);
}

bool BaseItemModel::CanAdvanced() const {
    // True only at the current cap while a higher one remains, so it is false at the last rank.
    return LV() == MaxLv() && MaxLv() < MaxList.back();
}

void BaseItemModel::Advanced() {
    // The last rank has no successor: stepping past it would leave MaxLv without a rank limit.
    if (Rank() >= static_cast<int>(MaxList.size()) - 1) return;
    // The rank counts even when no game controller or UI exists; only the visual updates below are
    // skipped.
    Info->Rank += 1;
    GameContral* g = GameContral::Inst;
    switch (ID) {
        case 1:
            if (g && g->Machine) g->Machine->SelectModel(Rank());
            if (g) g->RefreshPlanesMat();
            // Items 1 and 3 share this panel with different offsets: reaching rank 1 selects index
            // 0 here and index 2 for item 3.
            OpenNewMachinePanel(Rank() - 1);
            break;
        case 2:
            if (UIRoot::Inst)
                if (NewGearPanel* p = UIRoot::Inst->Add<NewGearPanel>()) p->Select(Rank());
            break;
        case 3:
            if (g) {
                g->SelectDefaultGear(Rank());
                g->RefreshBoardsMat();
            }
            OpenNewMachinePanel(Rank() + 1);
            break;
        default:
            break;
    }
}
