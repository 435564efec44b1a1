// Floating payout tips belong to the world under the panels: whatever panel is open, the money
// tips of the machine (on the main panel's top bar) and of the gears (on the world canvas) are
// drawn before every graphic of that panel, even where the panel raises the top bar over itself.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/UIDrawOrder.h"
#include "game/floor/WorldCanvas.h"
#include "game/progression/OrderPanel.h"
#include "game/progression/TaskPanel.h"
#include "game/ui/MoneyPanel.h"
#include "game/ui/SettingPanel.h"
#include "game/ui/ShopPanel.h"
#include "tests/game/progression/BoostGame.h"

namespace {

bool Below(const eng::GameObject* go, const eng::Transform* root) {
    for (const eng::Transform* t = go->transform(); t; t = t->parent())
        if (t == root) return true;
    return false;
}

template <class T>
std::pair<std::function<BasePanel*()>, std::function<void()>> Opener() {
    return {[] { return UIRoot::Inst->Add<T>(); }, [] { UIRoot::Inst->Close<T>(); }};
}

class TipDrawOrder : public BoostGame {
  protected:
    // Draw positions (back to front) of the graphics under `root`: first and last; -1 when none.
    std::pair<int, int> Span(const std::vector<eng::UIDrawItem>& order, const eng::Transform* root) {
        int first = -1, last = -1;
        for (int i = 0; i < static_cast<int>(order.size()); ++i)
            if (Below(order[i].graphic->gameObject(), root)) {
                if (first < 0) first = i;
                last = i;
            }
        return {first, last};
    }
};

TEST_F(TipDrawOrder, PayoutTipsStayUnderEveryOpenPanel) {
    Boot(Returning());
    MainPanel* main = UIRoot::Inst->Get<MainPanel>();
    ASSERT_NE(main, nullptr);
    ASSERT_NE(WorldCanvas::Inst, nullptr);
    // The shop and the missions raise the top bar (money, diamonds) over themselves.
    const std::map<std::string, std::pair<std::function<BasePanel*()>, std::function<void()>>> panels = {
        {"ShopPanel", Opener<ShopPanel>()},       {"TaskPanel", Opener<TaskPanel>()},
        {"OrderPanel", Opener<OrderPanel>()},     {"MoneyPanel", Opener<MoneyPanel>()},
        {"SettingPanel", Opener<SettingPanel>()},
    };
    for (const auto& [name, openClose] : panels) {
        BasePanel* panel = openClose.first();
        ASSERT_NE(panel, nullptr) << name;
        Play(0.5);  // past the pop-in
        main->ShowTip(UIRoot::GetUIPos({0, 0, 0}), 12.5f);
        WorldCanvas::Inst->ShowTip({0.5f, 0, 0.5f}, 3.5f);
        Play(0.2);  // the tips have grown in
        eng::Transform* uiTip = nullptr;
        for (eng::Transform* t : main->Top->children())
            if (t->gameObject()->name == "UITip" && t->gameObject()->activeSelf()) uiTip = t;
        ASSERT_NE(uiTip, nullptr) << name;
        const std::vector<eng::UIDrawItem> order = eng::UIDrawOrder::Collect(engine());
        const auto [panelFirst, panelLast] = Span(order, panel->transform());
        const auto [uiTipFirst, uiTipLast] = Span(order, uiTip);
        const auto [worldFirst, worldLast] = Span(order, WorldCanvas::Inst->transform());
        ASSERT_GE(panelFirst, 0) << name;
        ASSERT_GE(uiTipLast, 0) << name << ": the machine's tip draws nothing";
        ASSERT_GE(worldLast, 0) << name;
        EXPECT_LT(uiTipLast, panelFirst) << name << ": the machine's money tip is drawn over the panel";
        EXPECT_LT(worldLast, panelFirst) << name << ": a gear's money tip is drawn over the panel";
        if (name == "ShopPanel" || name == "TaskPanel") {
            // what the raised top bar is for: the counters stay in view over the panel
            eng::Transform* money = main->transform()->Find("Top/Money/Num");
            ASSERT_NE(money, nullptr);
            EXPECT_GT(Span(order, money).first, panelLast) << name;
        }
        openClose.second();
        Play(1.5);  // the tips have gone back to the pool
    }
}

}  // namespace
