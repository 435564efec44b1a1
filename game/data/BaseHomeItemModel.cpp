#include "game/data/BaseHomeItemModel.h"

#include <algorithm>

#include "game/core/Const.h"
#include "game/core/EvtDispatcher.h"
#include "game/data/DataContral.h"
#include "game/data/config/GameConfigurations.pb.h"
#include "game/platform/SDKManager.h"

namespace {

// Calls f with the part's table (a list of rows with value and consume); 0 without tables.
template <class F>
float WithTable(bool oldHome, int id, F f) {
    const GameConfigurations* cfg = DataContral::ExcleData.get();
    if (!cfg) return 0;
    switch (oldHome ? id : id + 3) {
        case 1:
            return f(cfg->m_homeincomedata());
        case 2:
            return f(cfg->m_homespeeddata());
        case 3:
            return f(cfg->m_homeofflinedata());
        case 4:
            return f(cfg->m_homewallsdata());
        case 5:
            return f(cfg->m_homefurnituresdata());
        case 6:
            return f(cfg->m_homefloorsdata());
        default:
            return 0;
    }
}

// Row lv - 1, clamped to the table (saved levels never leave it; a short table is a content fault).
template <class F>
float Row(bool oldHome, int id, int lv, F field) {
    return WithTable(oldHome, id, [&](const auto& rows) -> float {
        if (rows.empty()) return 0;
        return field(rows.Get(std::clamp(lv - 1, 0, rows.size() - 1)));
    });
}

}  // namespace

int BaseHomeItemModel::MaxLv() const {
    return static_cast<int>(
        WithTable(home_ == Home::Old, ID, [](const auto& rows) { return static_cast<float>(rows.size()); }));
}

float BaseHomeItemModel::Value() const {
    return Row(home_ == Home::Old, ID, LV(), [](const auto& r) { return r.value(); });
}

float BaseHomeItemModel::Consume() const {
    return Row(home_ == Home::Old, ID, LV(), [](const auto& r) { return r.consume(); });
}

void BaseHomeItemModel::AddLV() {
    if (LV() >= MaxLv()) return;
    Pay(Consume());  // the price of the level being left, read before it rises
    SetLV(LV() + 1);
    if (SDKManager::Inst)
        SDKManager::Inst->SendEvent(Const::E_Upgrade, PartWord(ID), std::to_string(LV()), false);
    ShowNewLevel();
    EvtDispatcher::Trigger(Events::OnHomeItemLvUp);
}
