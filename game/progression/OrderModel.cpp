/*
 * Moves a world's saved order record from the offers to a running order and on to its end.
 * CreatItems draws the offers and ReceivingOrder writes one into the record; after that the clock
 * and item handlers advance the elapsed time and the counts until one of them clears IsDoing.
 * Which one did so is not stored: time left means won, none left means lost. Finish empties the
 * record and AddTime sets it running again. Views follow through the order events and read the
 * values back from here.
 */
#include "game/progression/OrderModel.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/services/Random.h"
#include "game/core/Const.h"
#include "game/core/ToolManager.h"
#include "game/data/DataContral.h"
#include "game/data/WorldModel.h"
#include "game/data/config/GameConfigurations.pb.h"
#include "game/floor/GameContral.h"
#include "game/platform/SDKManager.h"

namespace {

constexpr int kOffers = 3;
// Upper limit on the kinds that take part in a draw, however far the world has come.
constexpr int kMaxKinds = 8;

// A whole number in [lower, upper) from a bounds array; the lower bound when the range is empty,
// the only element of a one-element array.
int DrawBetween(const google::protobuf::RepeatedField<int32_t>& bounds) {
    if (bounds.empty()) return 0;
    if (bounds.size() == 1) return bounds[0];
    return eng::Random::Of(eng::Engine::Current()).Range(bounds[0], bounds[1]);
}

int At(const std::vector<int>& v, int i, int fallback) {
    return i >= 0 && static_cast<size_t>(i) < v.size() ? v[static_cast<size_t>(i)] : fallback;
}

}  // namespace

// The table rows are copied into Data. Without loaded tables it stays empty, and the fixed first
// order is then the only one CreatItems can offer.
OrderModel::OrderModel(OrderInfo& info, WorldModel& world) : orderInfo(&info), World(&world) {
    if (const GameConfigurations* cfg = DataContral::ExcleData.get())
        Data.assign(cfg->m_orderdata().begin(), cfg->m_orderdata().end());
    EvtDispatcher::AddListener(Events::OnTimeChange, {this, &OrderModel::OnTimeChange});
    EvtDispatcher::AddListener(Events::OnItemCreat, {this, &OrderModel::OnItemCreat});
}

// The handlers were registered with this object's address, so they must leave the bus before the
// object goes.
OrderModel::~OrderModel() {
    EvtDispatcher::RemoveListener(Events::OnTimeChange, {this, &OrderModel::OnTimeChange});
    EvtDispatcher::RemoveListener(Events::OnItemCreat, {this, &OrderModel::OnItemCreat});
}

// The result is -1 both without an order and for the second line of a one-item order, so callers
// need to test just one value.
int OrderModel::Kind(int line) const {
    return HasOrder() ? At(orderInfo->OrderItem->ItemIndexs, line, -1) : -1;
}
int OrderModel::Needed(int line) const {
    return HasOrder() ? At(orderInfo->OrderItem->ItemNums, line, 0) : 0;
}
int OrderModel::Finished(int line) const {
    return orderInfo->FinishItemNums ? At(*orderInfo->FinishItemNums, line, 0) : 0;
}

// Both lines are added before dividing: 10 of 30 and 5 of 20 give 15 / 50 = 0.3. The test on the
// sum keeps the division away from 0.
float OrderModel::Progress() const {
    int need = Needed(0) + Needed(1);
    if (!HasOrder() || need <= 0) return 0;
    return static_cast<float>(Finished(0) + Finished(1)) / static_cast<float>(need);
}

float OrderModel::GetRemainingTime() const {
    if (!HasOrder()) return 0;
    return std::max(0.f, orderInfo->OrderItem->Time - orderInfo->DurationTime);
}

// Tests whether a list was drawn, not whether it has entries, so an empty result is kept and not
// drawn again on each call.
std::vector<OrderItem>& OrderModel::OrderItems() {
    if (!orderItems) CreatItems();
    return *orderItems;
}

// Builds one offer from a table row. The money reward grows with the earning speed (speed 200 and
// a row value of 5 give 1000), while the coins come straight from the row's range. Weights beyond
// the unlocked kinds are left out, and an unlocked kind without a weight keeps 0.
OrderItem OrderModel::DrawOffer(const ::OrderData& row, int kinds, float earning) const {
    OrderItem item;
    item.RewardCoinNum = static_cast<float>(DrawBetween(row.coinreward()));
    item.RewardMoneyNum = earning * static_cast<float>(row.moneyreward());
    item.Time = row.needtime();
    item.NeedAD = row.needad() == 1;
    std::vector<int> w(static_cast<size_t>(kinds), 0);
    for (int j = 0; j < kinds && j < row.weight_size(); ++j) w[static_cast<size_t>(j)] = row.weight(j);
    // Asks for no more picks than there are kinds, so a world with one kind gets a one-item order.
    std::vector<int> picks = ToolManager::GetIndexByWeight(std::min(2, kinds), w);
    // Tables without a positive weight among the unlocked kinds: the first item, always unlocked.
    if (picks.empty()) picks.push_back(0);
    // At least one item is asked for, even when the row has no bounds and DrawBetween returns 0.
    int first = std::max(1, DrawBetween(row.neednum1()));
    // A single number in the second range marks a one-item row: the number is not used, and the
    // second line is stored as kind -1 with count 0.
    if (row.neednum2_size() == 1 || picks.size() < 2) {
        item.ItemIndexs = {picks[0], -1};
        item.ItemNums = {first, 0};
    } else {
        item.ItemIndexs = {picks[0], picks[1]};
        item.ItemNums = {first, std::max(1, DrawBetween(row.neednum2()))};
    }
    return item;
}

void OrderModel::CreatItems() {
    orderItems.emplace();
    // An index of 2 means three kinds (0 to 2). The limits keep at least one kind for an index
    // below 0 and cut an index of 11 down to 8 kinds.
    int kinds = std::clamp(World->Info->ItemIndex + 1, 1, kMaxKinds);
    // The running factory's speed is preferred; the saved speed stands in when there is no
    // controller.
    float earning = GameContral::Inst ? GameContral::Inst->EarningSpeed() : World->Info->EarningSpeed;
    int rows = std::min<int>(kOffers, static_cast<int>(Data.size()));
    for (int i = 0; i < rows; ++i)
        orderItems->push_back(DrawOffer(Data[static_cast<size_t>(i)], kinds, earning));
    // Done after the draw, so just slot 0 is replaced and the other offers stay as drawn. With no
    // rows the fixed order becomes the whole list.
    if (DataContral::playerData && DataContral::playerData->IsFristOrder) {
        OrderItem first;
        first.Time = kFirstTime;
        first.RewardMoneyNum = kFirstMoney;
        first.RewardCoinNum = kFirstCoins;
        first.ItemIndexs = {kFirstKind, -1};
        first.ItemNums = {kFirstNum, 0};
        first.NeedAD = false;
        if (orderItems->empty())
            orderItems->push_back(first);
        else
            (*orderItems)[0] = first;
    }
}

// The record is complete before the first event, because listeners read it back at once. Elapsed
// time and both counts start from 0, so nothing carries over from an earlier order.
void OrderModel::ReceivingOrder(const OrderItem& item) {
    orderInfo->OrderItem = item;
    orderInfo->IsDoing = true;
    orderInfo->DurationTime = 0;
    orderInfo->FinishItemNums = std::vector<int>{0, 0};
    EvtDispatcher::Trigger(Events::OnOrderTimeChange);
    EvtDispatcher::Trigger(Events::OnOrderItemNumChange);
    ChangeItemTime = 0;
    // The first order of the game has been made: later offer lists are drawn freely. (The order
    // tutorial clears the flag too; without it the fixed order would come back after every order.)
    if (DataContral::playerData) DataContral::playerData->IsFristOrder = false;
    SendEvent("startorder");
}

void OrderModel::Finish(bool isSuccess) {
    if (!HasOrder()) return;  // a second press of a reward button finds nothing to finish
    if (isSuccess) {
        SendEvent("finishorder");
        // Triggered while the order is still in the record, so a listener can read what was
        // finished.
        EvtDispatcher::Trigger(Events::OnOrderFinish);
    } else {
        SendEvent("failure");
    }
    // The new offers are drawn and the record emptied before the two events, so their listeners
    // find no order. ChangeItemTime needs no reset: ReceivingOrder set it to 0 and it stands still
    // while there is an order.
    CreatItems();
    orderInfo->OrderItem.reset();
    EvtDispatcher::Trigger(Events::OnOrderTimeChange);
    EvtDispatcher::Trigger(Events::OnOrderItemNumChange);
}

void OrderModel::SetOfflineTime(int offlineTime) {
    // An order that has ended is left alone: more elapsed time could use up the time left on a won
    // order and turn it into a lost one.
    if (!IsRunning() || offlineTime < 0) return;
    // With 300 seconds allowed, 250 elapsed and 120 away, the elapsed time becomes 370, nothing
    // remains and the order is lost.
    orderInfo->DurationTime += static_cast<float>(offlineTime);
    if (GetRemainingTime() <= 0) orderInfo->IsDoing = false;
    EvtDispatcher::Trigger(Events::OnOrderTimeChange);
}

void OrderModel::AddTime(float time) {
    if (!HasOrder()) return;
    // The allowance is replaced, not extended: a lost 300-second order given 60 has 60 seconds
    // left, not 360.
    orderInfo->OrderItem->Time = time;
    orderInfo->DurationTime = 0;
    // Running before anyone hears of it, so listeners never see a renewed order as won.
    orderInfo->IsDoing = true;
    EvtDispatcher::Trigger(Events::OnOrderTimeChange);
    EvtDispatcher::Trigger(Events::OnOrderItemNumChange);
}

bool OrderModel::IsCurrentWorld() const {
    return DataContral::CurrentWorld() == World;
}

void OrderModel::OnTimeChange(const EvtArgs&) {
    if (!IsCurrentWorld()) return;
    if (!HasOrder()) {
        // Each tick without an order counts one idle second, and the 301st draws new offers. No
        // event goes out for this; a card on screen keeps its own copy, so what it shows is still
        // what it takes.
        if (++ChangeItemTime >= kRefreshSeconds) {
            ChangeItemTime = 0;
            CreatItems();
        }
        return;
    }
    if (!orderInfo->IsDoing) return;  // won or lost: waiting for the player
    orderInfo->DurationTime += 1;
    // A 120-second order ends on the 120th tick, when the remaining time reaches 0. The flag is
    // cleared before the event, so listeners already see the order as lost.
    if (GetRemainingTime() <= 0) orderInfo->IsDoing = false;
    EvtDispatcher::Trigger(Events::OnOrderTimeChange);
}

void OrderModel::OnItemCreat(const EvtArgs&) {
    if (!IsCurrentWorld() || !IsRunning()) return;
    int c = World->Info->CurrentItemIndex;
    // This must come before the comparisons: a one-item order has kind -1 in its second line,
    // which an index of -1 would match.
    if (c < 0) return;
    if (c == Kind(0))
        Count(0);
    else if (c == Kind(1))
        Count(1);
}

void OrderModel::Count(int line) {
    std::vector<int>& done =
        orderInfo->FinishItemNums ? *orderInfo->FinishItemNums : orderInfo->FinishItemNums.emplace(2, 0);
    if (done.size() < 2) done.resize(2, 0);  // a save cut short counts from 0
    int& n = done[static_cast<size_t>(line)];
    // Stops at the number asked: with 30 asked, the 31st item leaves the count at 30, so a surplus
    // of one kind cannot raise Progress in place of the other.
    n = std::min(n + 1, Needed(line));
    // Clearing the flag with time left is what makes the order won. A one-item order passes the
    // second test as 0 >= 0.
    if (done[0] >= Needed(0) && done[1] >= Needed(1)) orderInfo->IsDoing = false;
    EvtDispatcher::Trigger(Events::OnOrderItemNumChange, {EvtArg(line)});
}

void OrderModel::SendEvent(const char* action) const {
    if (SDKManager::Inst) SDKManager::Inst->SendEvent(Const::E_Order, action, "", true);
}
