#pragma once
// Level and rank of an upgradable item.
#include "game/data/SaveInfo.h"

class BaseItemInfo : public SaveInfo<BaseItemInfo> {
  public:
    int Rank = 0;
    int Lv = 0;

    void InitDefault() override;
    static constexpr auto Fields() {
        using SaveFields::F;
        return std::tuple{F("Rank", &BaseItemInfo::Rank), F("Lv", &BaseItemInfo::Lv)};
    }
};
