#include "game/data/HomeItemModel.h"

#include <algorithm>
#include <charconv>

#include "game/core/Const.h"
#include "game/core/EvtDispatcher.h"
#include "game/data/DataContral.h"
#include "game/platform/SDKManager.h"

namespace {

// Row level - 1 of the part's table (clamped to the table), read with `field`.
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
            return read(cfg->m_homeincomedata());
        case 2:
            return read(cfg->m_homespeeddata());
        case 3:
            return read(cfg->m_homeofflinedata());
        default:
            return 0;
    }
}

// The float's shortest decimal text: 10, 2.5, 12.5.
std::string FloatText(float f) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}
}  // namespace

int HomeItemModel::LV() const {
    switch (ID) {
        case 1:
            return m_data->WallsLV;
        case 2:
            return m_data->FurnituresLV;
        case 3:
            return m_data->FloorsLV;
        default:
            return 0;
    }
}

void HomeItemModel::SetLV(int lv) {
    switch (ID) {
        case 1:
            m_data->WallsLV = lv;
            break;
        case 2:
            m_data->FurnituresLV = lv;
            break;
        case 3:
            m_data->FloorsLV = lv;
            break;
        default:
            break;
    }
}

int HomeItemModel::MaxLv() const {
    const GameConfigurations* cfg = DataContral::ExcleData.get();
    if (!cfg) return 0;
    switch (ID) {
        case 1:
            return cfg->m_homeincomedata_size();
        case 2:
            return cfg->m_homespeeddata_size();
        case 3:
            return cfg->m_homeofflinedata_size();
        default:
            return 0;
    }
}

float HomeItemModel::Value() const {
    return Row(ID, LV(), [](const auto& r) { return r.value(); });
}

float HomeItemModel::Consume() const {
    return Row(ID, LV(), [](const auto& r) { return r.consume(); });
}

std::string HomeItemModel::ValueStr() const {
    return std::string("+").append(FloatText(Value() * 100.f)).append("%");
}

std::string HomeItemModel::Info() const {
    const char* head = ID == 1   ? "Income boost <color=#F0FF00>"
                       : ID == 2 ? "Speed boost <color=#F0FF00>"
                                 : "Offine boost <color=#F0FF00>";
    return head + ValueStr() + "</color>";
}

bool HomeItemModel::CanUp() const {
    const WorldInfo* w = DataContral::CurrentWorldInfo();
    return w && Consume() <= w->Money && LV() < MaxLv();
}

void HomeItemModel::AddLV() {
    if (LV() >= MaxLv()) return;
    // Payment (MainPanel.SetMoney with -Consume) goes through the main panel; the home scene shows
    // the new variant and its effect.
    SetLV(LV() + 1);
    if (SDKManager::Inst)
        SDKManager::Inst->SendEvent(Const::E_Upgrade, PartWord(ID), std::to_string(LV()), false);
    EvtDispatcher::Trigger(Events::OnHomeItemLvUp);
}
