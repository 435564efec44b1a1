#pragma once
// One part of the old home (1 walls, 2 furnitures, 3 floors), bought with the world's money; its
// Value is a permanent bonus (income, gear speed, offline payment). Level = the stored level.
#include <string>

#include "game/data/PlayerInfo.h"

class HomeItemModel {
  public:
    HomeItemModel(int id, PlayerInfo& data) : ID(id), m_data(&data) {}

    int ID;

    // The analytics word of a part (both homes): "wall", "furniture", "ground".
    static const char* PartWord(int id) { return id == 1 ? "wall" : id == 2 ? "furniture" : "ground"; }

    int LV() const;
    void SetLV(int lv);
    int MaxLv() const;  // rows of the part's table
    bool IsMax() const { return LV() >= MaxLv(); }
    float Value() const;           // row LV - 1
    float Consume() const;         // price of LV -> LV + 1
    std::string ValueStr() const;  // "+10%"
    std::string Info() const;
    bool CanUp() const;
    void AddLV();

  private:
    PlayerInfo* m_data;
};
