// The panels of the unlock, reward, settings and shop screens, each opened over the main screen:
// every button is at least 88 x 88 reference pixels (a fingertip) and lies on the screen.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/UIGeometry.h"
#include "game/platform/PrivacyPanel.h"
#include "game/ui/DebugPanel.h"
#include "game/ui/MergeRewardPanel.h"
#include "game/ui/MoneyPanel.h"
#include "game/ui/NewGearPanel.h"
#include "game/ui/NewMachinePanel.h"
#include "game/ui/NewMoneyPanel.h"
#include "game/ui/SettingPanel.h"
#include "game/ui/ShopPanel.h"
#include "game/ui/TipPanel.h"
#include "tests/game/progression/BoostGame.h"

namespace {

class PanelSizes : public BoostGame {};

TEST_F(PanelSizes, EveryButtonIsFingerSizedAndOnTheScreen) {
    Boot(Returning());
    const std::vector<std::function<BasePanel*()>> panels = {
        [] { return UIRoot::Inst->Add<MoneyPanel>(); },
        [] { return UIRoot::Inst->Add<NewMoneyPanel>(); },
        [] { return UIRoot::Inst->Add<NewMachinePanel>(); },
        [] { return UIRoot::Inst->Add<NewGearPanel>(); },
        [] { return UIRoot::Inst->Add<MergeRewardPanel>(); },
        [] { return UIRoot::Inst->Add<TipPanel>(); },
        [] { return UIRoot::Inst->Add<SettingPanel>(); },
        [] { return UIRoot::Inst->Add<ShopPanel>(); },
        [] { return UIRoot::Inst->Add<DebugPanel>(); },
        [] { return UIRoot::Inst->Add<PrivacyPanel>(); },
    };
    for (const auto& open : panels) {
        BasePanel* p = open();
        ASSERT_NE(p, nullptr);
        Play(0.6);  // past the pop-ins
        std::vector<eng::Button*> buttons;
        p->gameObject()->GetComponentsInChildren<eng::Button>(buttons);
        EXPECT_FALSE(buttons.empty()) << p->className();
        for (eng::Button* b : buttons) {
            auto r = eng::UIGeometry::ScreenRectOf(b->gameObject()->GetComponent<eng::RectTransform>());
            ASSERT_TRUE(r) << p->className() << " " << b->gameObject()->name;
            const std::string what = p->className() + "/" + b->gameObject()->name;
            EXPECT_GE(r->max.x - r->min.x, 88.f) << what;
            EXPECT_GE(r->max.y - r->min.y, 88.f) << what;
            EXPECT_GE(r->min.x, 0.f) << what;
            EXPECT_GE(r->min.y, 0.f) << what;
            EXPECT_LE(r->max.x, 1080.f) << what;
            EXPECT_LE(r->max.y, 1920.f) << what;
        }
    }
}

}  // namespace
