#pragma once
// An order offer, and once taken the running order. A plain record: no defaults of its own.
#include <tuple>
#include <vector>

#include "game/data/RecordFieldList.h"

class OrderItem {
  public:
    float RewardMoneyNum = 0;
    float RewardCoinNum = 0;
    std::vector<int> ItemIndexs;  // two item kinds; the second -1 for a one-kind order
    std::vector<int> ItemNums;    // the required count of each kind
    float Time = 0;               // seconds allowed
    bool NeedAD = false;

    static constexpr auto Fields() {
        using SaveFields::F;
        return std::tuple{F("RewardMoneyNum", &OrderItem::RewardMoneyNum),
                          F("RewardCoinNum", &OrderItem::RewardCoinNum),
                          F("ItemIndexs", &OrderItem::ItemIndexs),
                          F("ItemNums", &OrderItem::ItemNums),
                          F("Time", &OrderItem::Time),
                          F("NeedAD", &OrderItem::NeedAD)};
    }
};
