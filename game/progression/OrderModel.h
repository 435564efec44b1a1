#pragma once
// A world's orders: three drawn offers, the taken order counting the machine's matching items
// against its clock, and the end of it, won or lost. Bound to the world's saved OrderInfo; the
// offers live in memory only and are drawn again after a restart.
//
// Every world has one (WorldModel::Order); all of them hear the clock and the processed items,
// only the current world's reacts. States, read from the record: no order; running; won (ended
// with time left); lost (ended without).
#include <optional>
#include <vector>

#include "game/core/EvtDispatcher.h"
#include "game/data/OrderInfo.h"
#include "game/data/config/GameConfigurationsFwd.h"

class WorldModel;

class OrderModel {
  public:
    // Fixed first order of a new player, offered in slot 0 while PlayerInfo::IsFristOrder is set.
    static constexpr float kFirstTime = 120;
    static constexpr float kFirstMoney = 500;
    static constexpr float kFirstCoins = 30;
    static constexpr int kFirstKind = 1;
    static constexpr int kFirstNum = 30;
    // Seconds without an order after which the offers are drawn again.
    static constexpr int kRefreshSeconds = 301;

    // Both must outlive the model. Takes the order rows of the loaded tables and listens to the
    // clock and to processed items until destroyed.
    OrderModel(OrderInfo& orderInfo, WorldModel& world);
    ~OrderModel();
    OrderModel(const OrderModel&) = delete;
    OrderModel& operator=(const OrderModel&) = delete;

    OrderInfo* orderInfo;
    std::optional<std::vector<OrderItem>> orderItems;  // the offers; absent until first drawn
    int ChangeItemTime = 0;                            // idle seconds toward the next redraw
    std::vector<::OrderData> Data;                     // row i feeds offer i
    WorldModel* World;

    bool HasOrder() const { return orderInfo->OrderItem.has_value(); }
    bool IsRunning() const { return HasOrder() && orderInfo->IsDoing; }
    bool IsWon() const { return HasOrder() && !orderInfo->IsDoing && GetRemainingTime() > 0; }
    bool IsLost() const { return HasOrder() && !orderInfo->IsDoing && GetRemainingTime() <= 0; }
    // Items counted over items asked, 0..1; 0 without an order.
    float Progress() const;
    // The offers, drawn first if there are none yet.
    std::vector<OrderItem>& OrderItems();
    // Draws fresh offers: one per order row, at most three.
    void CreatItems();
    // Takes an offer as the running order (a copy: the offer list stays as it is).
    void ReceivingOrder(const OrderItem& item);
    OrderInfo& Info() { return *orderInfo; }
    // max(0, allowed - elapsed); 0 without an order.
    float GetRemainingTime() const;
    std::optional<OrderItem>& CurrentItem() { return orderInfo->OrderItem; }
    // Ends the order once the panel has paid (true) or cancelled (false) it; draws fresh offers.
    // Nothing happens without an order.
    void Finish(bool isSuccess);
    // Advances a running order by whole seconds spent away. Negative time away (the device clock
    // went back) is ignored: it would give a running order its time back.
    void SetOfflineTime(int offlineTime);
    // A new allowance of `time` seconds from now, running again; the counts stay.
    void AddTime(float time);

    // Counted items of kind line 0 or 1 (0 for a line the order lacks).
    int Finished(int line) const;
    // Asked items of line 0 or 1, and its kind (-1 for none).
    int Needed(int line) const;
    int Kind(int line) const;

    void OnTimeChange(const EvtArgs&);
    void OnItemCreat(const EvtArgs&);

  private:
    bool IsCurrentWorld() const;
    OrderItem DrawOffer(const ::OrderData& row, int kinds, float earning) const;
    void Count(int line);
    void SendEvent(const char* action) const;
};
