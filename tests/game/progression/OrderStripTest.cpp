/*
 * Checks the small order display on the main panel: which of its three states is lit, the
 * remaining time and the progress bar. Orders go straight into the model or into the saved world
 * record, and events for made items and seconds move them on. The strip is read after each change,
 * with no frame ticked in between, so it has to follow the model's events directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Image.h"
#include "game/progression/OrderModel.h"
#include "game/progression/OrderPanel.h"
#include "tests/game/ui/MainPanelFixture.h"

namespace {

class OrderStripTest : public MainPanelWorld {
  protected:
    void Start() {
        BootUI([](WorldInfo&) { DataContral::playerData->ShowOrderTutorial = false; });
    }
    OrderModel& model() { return *DataContral::CurrentWorld()->Order; }
    // "Fail", "Finish", "Progress" or "" as the strip shows them; several joined by "+".
    std::string Strip() {
        // Joining the names makes an overlap visible: "Fail+Finish" equals none of the expected
        // single states.
        std::string out;
        for (const char* n : {"Fail", "Finish", "Progress"})
            if (Active(panel->OrderBtn->transform()->Find(n))) {
                if (!out.empty()) out += '+';
                out += n;
            }
        return out;
    }
    static void Seconds(int n) {
        for (int i = 0; i < n; ++i) EvtDispatcher::Trigger(Events::OnTimeChange);
    }
    void Items(int kind, int n) {
        world().CurrentItemIndex = kind;
        for (int i = 0; i < n; ++i) EvtDispatcher::Trigger(Events::OnItemCreat);
    }
};

}  // namespace

TEST_F(OrderStripTest, ShowsOneStateAtATimeAndFollowsTheOrder) {
    Start();
    EXPECT_EQ(Strip(), "");
    OrderItem o;
    o.ItemIndexs = {0, 2};
    o.ItemNums = {3, 1};
    o.Time = 70;
    model().ReceivingOrder(o);
    EXPECT_EQ(Strip(), "Progress");
    EXPECT_EQ(panel->OrderTimeTxt->text, "01:10");
    EXPECT_FLOAT_EQ(panel->OrderProgress->fillAmount, 0);
    Items(2, 1);
    // The bar counts pieces over both kinds together: 1 of 3 + 1 is 0.25. An average per kind
    // would give 0.5.
    EXPECT_FLOAT_EQ(panel->OrderProgress->fillAmount, 0.25f);
    Seconds(10);
    EXPECT_EQ(panel->OrderTimeTxt->text, "01:00");
    // 10 of the 70 seconds are used, so 60 seconds away take exactly the rest.
    model().SetOfflineTime(60);
    EXPECT_EQ(Strip(), "Fail");
    model().AddTime(OrderPanel::kAddTime);
    EXPECT_EQ(Strip(), "Progress") << "a renewed order shows as running at once";
    EXPECT_EQ(panel->OrderTimeTxt->text, "10:00");
    // The piece of kind 2 made before the loss still counts, so three of kind 0 complete the four.
    Items(0, 3);
    EXPECT_EQ(Strip(), "Finish");
    EXPECT_FLOAT_EQ(panel->OrderProgress->fillAmount, 1);
    model().Finish(true);
    EXPECT_EQ(Strip(), "");
}

TEST_F(OrderStripTest, StripStateOnOpeningAndTheButtonOpensTheOrderPanel) {
    // A lost order saved with the world shows as lost when the panel opens.
    BootUI([](WorldInfo& w) {
        DataContral::playerData->ShowOrderTutorial = false;
        OrderItem o;
        o.ItemIndexs = {0, -1};
        o.ItemNums = {5, 0};
        o.Time = 30;
        w.OrderInfo.OrderItem = o;
        w.OrderInfo.FinishItemNums = std::vector<int>{1, 0};
        // The elapsed time equals the order's full time and only 1 of 5 pieces is made, hence a
        // lost order with the bar at 0.2.
        w.OrderInfo.DurationTime = 30;
        w.OrderInfo.IsDoing = false;
    });
    EXPECT_EQ(Strip(), "Fail");
    EXPECT_FLOAT_EQ(panel->OrderProgress->fillAmount, 0.2f);
    Press(panel->OrderBtn);
    OrderPanel* p = UIRoot::Inst->Get<OrderPanel>();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->Fail->activeInHierarchy());

    // Closed, the main panel hears the order no more.
    UIRoot::Inst->Close<OrderPanel>();
    // The main panel has to go as well before the listener counts can reach zero.
    UIRoot::Inst->Close<MainPanel>();
    engine->Tick(kFrame);
    EXPECT_EQ(EvtDispatcher::ListenerCount(Events::OnOrderTimeChange), 0u);
    EXPECT_EQ(EvtDispatcher::ListenerCount(Events::OnOrderItemNumChange), 0u);
}
