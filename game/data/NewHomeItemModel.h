#pragma once
// One part of the new home (1 walls, 2 furnitures, 3 floors), bought with diamonds; its Value is
// home income in minutes of earnings per minute. Level = SaveInfo.Lv + 1.
#include <string>

#include "game/data/BaseItemInfo.h"
#include "game/data/PlayerInfo.h"

class NewHomeItemModel {
  public:
    NewHomeItemModel(int id, BaseItemInfo& saveInfo, PlayerInfo& data)
        : SaveInfo(&saveInfo), ID(id), m_data(&data) {}

    BaseItemInfo* SaveInfo;
    int ID;

    int LV() const { return SaveInfo->Lv + 1; }
    void SetLV(int lv) { SaveInfo->Lv = lv - 1; }
    int MaxLv() const;
    bool IsMax() const { return LV() >= MaxLv(); }
    float Value() const;
    float Consume() const;     // in diamonds
    std::string Info() const;  // "$ <share of the home income>/MIN"
    bool CanUp() const;
    void AddLV();

  private:
    PlayerInfo* m_data;
};
