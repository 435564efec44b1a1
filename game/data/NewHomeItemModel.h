#pragma once
// One part of the new home (1 walls, 2 furnitures, 3 floors), bought with diamonds; its Value is
// home income in minutes of earnings per minute. Level = SaveInfo.Lv + 1.
#include <string>

#include "game/data/BaseHomeItemModel.h"
#include "game/data/BaseItemInfo.h"

class NewHomeItemModel : public BaseHomeItemModel {
  public:
    NewHomeItemModel(int id, BaseItemInfo& saveInfo, PlayerInfo& data)
        : BaseHomeItemModel(id, Home::New, data), SaveInfo(&saveInfo) {}

    BaseItemInfo* SaveInfo;

    int LV() const override { return SaveInfo->Lv + 1; }
    void SetLV(int lv) override { SaveInfo->Lv = lv - 1; }
    std::string Info() const override;  // "$ <share of the home income>/MIN"

  protected:
    float Wallet() const override;       // the player's diamonds
    void Pay(float price) override;      // through the main panel's diamond step
    void ShowNewLevel() const override;  // the new home's controller, when it is shown
};
