// The "order" section of the state dump: the current world's order state, its drawn offers (empty
// until first drawn; dumping never draws them) and the taken order.
#include "app/Application.h"
#include "engine/core/Json.h"
#include "game/data/DataContral.h"
#include "game/progression/OrderModel.h"

namespace cog::app {
namespace {

// Always gives two entries, so readers can index both. With fallback -1, {7} becomes [7, -1] and
// an empty list becomes [-1, -1]; entries past the second are dropped.
eng::Json Pair(const std::vector<int>& v, int fallback) {
    return eng::Json::array({v.size() > 0 ? v[0] : fallback, v.size() > 1 ? v[1] : fallback});
}

[[maybe_unused]] const bool registered = [] {
    Application::AddDumpSection("order", [](Application&) -> eng::Json {
        WorldModel* world = DataContral::CurrentWorld();
        if (!world || !world->Order) return nullptr;
        OrderModel& m = *world->Order;
        eng::Json j;
        // The tests run in this order: the running and won checks are reached only with an order
        // taken, and "lost" is what remains.
        j["state"] = !m.HasOrder() ? "none" : m.IsRunning() ? "running" : m.IsWon() ? "won" : "lost";
        // Starts as an empty array, so offers not yet drawn show as [] and not as null.
        j["offers"] = eng::Json::array();
        if (m.orderItems)
            for (const OrderItem& o : *m.orderItems)
                j["offers"].push_back({{"items", Pair(o.ItemIndexs, -1)},
                                       {"nums", Pair(o.ItemNums, 0)},
                                       {"time", o.Time},
                                       {"money", o.RewardMoneyNum},
                                       {"coins", o.RewardCoinNum},
                                       {"ad", o.NeedAD}});
        j["current"] = nullptr;
        // HasOrder guards the dereference of CurrentItem; without an order "current" stays null.
        if (m.HasOrder()) {
            const OrderItem& o = *m.CurrentItem();
            // "items", "nums" and "finished" correspond by position: entry 1 of each concerns the
            // second item.
            j["current"] = {{"items", Pair(o.ItemIndexs, -1)},
                            {"nums", Pair(o.ItemNums, 0)},
                            {"finished", {m.Finished(0), m.Finished(1)}},
                            {"remaining", m.GetRemainingTime()},
                            {"money", o.RewardMoneyNum},
                            {"coins", o.RewardCoinNum}};
        }
        return j;
    });
    return true;
}();

}  // namespace
}  // namespace cog::app
