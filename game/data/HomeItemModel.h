#pragma once
// One part of the old home (1 walls, 2 furnitures, 3 floors), bought with the world's money; its
// Value is a permanent bonus (income, gear speed, offline payment). Level = the stored level
// (WallsLV, FurnituresLV, FloorsLV).
#include <string>

#include "game/data/BaseHomeItemModel.h"

class HomeItemModel : public BaseHomeItemModel {
  public:
    HomeItemModel(int id, PlayerInfo& data) : BaseHomeItemModel(id, Home::Old, data) {}

    int LV() const override;
    void SetLV(int lv) override;
    std::string ValueStr() const;  // "+10%"
    std::string Info() const override;

  protected:
    float Wallet() const override;       // the current world's money
    void Pay(float price) override;      // through the main panel's money step
    void ShowNewLevel() const override;  // the old home's controller, when it is shown
};
