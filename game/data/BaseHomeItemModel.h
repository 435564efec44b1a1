#pragma once
// What the two homes' parts share: a part (1 walls, 2 furnitures, 3 floors) with a level read off
// a curve table (row level - 1; the number of rows is the highest level), bought one level at a
// time. The old home pays with the world's money, the new home with diamonds; each says where its
// level is kept, how it pays and which home shows the new level.
#include <string>

#include "game/data/PlayerInfo.h"

class BaseHomeItemModel {
  public:
    virtual ~BaseHomeItemModel() = default;
    BaseHomeItemModel(const BaseHomeItemModel&) = delete;
    BaseHomeItemModel& operator=(const BaseHomeItemModel&) = delete;

    int ID;  // 1 walls, 2 furnitures, 3 floors

    // The analytics word of a part: "wall", "furniture", "ground".
    static const char* PartWord(int id) { return id == 1 ? "wall" : id == 2 ? "furniture" : "ground"; }

    virtual int LV() const = 0;
    virtual void SetLV(int lv) = 0;
    int MaxLv() const;  // rows of the part's table
    bool IsMax() const { return LV() >= MaxLv(); }
    float Value() const;    // row LV - 1
    float Consume() const;  // the price of LV -> LV + 1 (money or diamonds)
    virtual std::string Info() const = 0;
    // Affordable now and not at the top.
    bool CanUp() const { return Consume() <= Wallet() && LV() < MaxLv(); }
    // Buys the next level: pays Consume, raises the level by one, sends "upgrade:<part>:<level>",
    // lets the home on screen show it, raises OnHomeItemLvUp. Does not test the price (the widgets
    // only offer what CanUp allows); nothing at the top level.
    void AddLV();

  protected:
    enum class Home { Old, New };
    BaseHomeItemModel(int id, Home home, PlayerInfo& data) : ID(id), m_data(&data), home_(home) {}

    virtual float Wallet() const = 0;       // what the player has of the part's currency
    virtual void Pay(float price) = 0;      // takes price of that currency
    virtual void ShowNewLevel() const = 0;  // the home scene's variant and effect, when shown

    PlayerInfo* m_data;

  private:
    Home home_;
};
