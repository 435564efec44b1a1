#pragma once
// A world's order state.
#include <optional>
#include <vector>

#include "game/data/OrderItem.h"
#include "game/data/SaveInfo.h"

class OrderInfo : public SaveInfo<OrderInfo> {
  public:
    std::optional<::OrderItem> OrderItem;            // the taken order; absent when there is none
    std::optional<std::vector<int>> FinishItemNums;  // counted items per kind; absent until an order is taken
    float DurationTime = 0;                          // seconds since the order was taken or renewed
    bool IsDoing = false;

    // No order, 0 s, not running; FinishItemNums is left as it is.
    void InitDefault() override;
    static constexpr auto Fields() {
        using SaveFields::F;
        return std::tuple{F("OrderItem", &OrderInfo::OrderItem),
                          F("FinishItemNums", &OrderInfo::FinishItemNums),
                          F("DurationTime", &OrderInfo::DurationTime), F("IsDoing", &OrderInfo::IsDoing)};
    }
};
