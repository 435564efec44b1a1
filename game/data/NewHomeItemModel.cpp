#include "game/data/NewHomeItemModel.h"

#include <algorithm>

#include "game/core/Const.h"
#include "game/core/EvtDispatcher.h"
#include "game/data/DataContral.h"
#include "game/data/HomeItemModel.h"
#include "game/platform/SDKManager.h"
#include "game/ui/UIRoot.h"

namespace {
template <class F>
float Row(int id, int lv, F field) {
    const GameConfigurations* cfg = DataContral::ExcleData.get();
    if (!cfg) return 0;
    auto read = [&](const auto& rows) -> float {
        if (rows.empty()) return 0;
        return field(rows.Get(std::clamp(lv - 1, 0, rows.size() - 1)));
    };
    switch (id) {
        case 1:
            return read(cfg->m_homewallsdata());
        case 2:
            return read(cfg->m_homefurnituresdata());
        case 3:
            return read(cfg->m_homefloorsdata());
        default:
            return 0;
    }
}
}  // namespace

int NewHomeItemModel::MaxLv() const {
    const GameConfigurations* cfg = DataContral::ExcleData.get();
    if (!cfg) return 0;
    switch (ID) {
        case 1:
            return cfg->m_homewallsdata_size();
        case 2:
            return cfg->m_homefurnituresdata_size();
        case 3:
            return cfg->m_homefloorsdata_size();
        default:
            return 0;
    }
}

float NewHomeItemModel::Value() const {
    return Row(ID, LV(), [](const auto& r) { return r.value(); });
}

float NewHomeItemModel::Consume() const {
    return Row(ID, LV(), [](const auto& r) { return r.consume(); });
}

std::string NewHomeItemModel::Info() const {
    const WorldInfo* w = DataContral::CurrentWorldInfo();
    double earning = w ? w->EarningSpeed : 0.0;
    return std::string("$ ").append(UIRoot::GetNumStr(earning * Value(), 0)).append("/MIN");
}

bool NewHomeItemModel::CanUp() const {
    return Consume() <= static_cast<float>(m_data->Diamonds) && LV() < MaxLv();
}

void NewHomeItemModel::AddLV() {
    if (LV() >= MaxLv()) return;
    // Payment (MainPanel.SetDiamonds with -Consume) goes through the main panel; the new home scene
    // shows the new variant and its effect.
    SaveInfo->Lv += 1;
    if (SDKManager::Inst)
        SDKManager::Inst->SendEvent(Const::E_Upgrade, HomeItemModel::PartWord(ID), std::to_string(LV()),
                                    false);
    EvtDispatcher::Trigger(Events::OnHomeItemLvUp);
}
