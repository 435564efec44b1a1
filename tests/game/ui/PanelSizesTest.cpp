// The panels of the unlock, reward, settings and shop screens, each opened over the main screen:
// every button is at least 88 x 88 reference pixels (a fingertip) and lies on the screen, and every
// text shown fits its box (wrapped at spaces, no line and no block larger than the rectangle).
#include <gtest/gtest.h>

#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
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

TEST_F(PanelSizes, EveryButtonIsFingerSizedAndEveryTextFitsItsBox) {
    // Returning() fills both records first and the two values are set afterwards; in the other
    // order it could overwrite them.
    Boot([](PlayerInfo& p, WorldInfo& w) {
        Returning()(p, w);
        w.Coin = 88888;  // the widest counter a player reaches in this world
        w.ItemIndex = 6;
    });
    std::shared_ptr<eng::Font> font = eng::Font::Default();
    ASSERT_TRUE(font);
    // Each opener returns the common base type, so panels of different classes can share one loop.
    // Nothing here closes a panel, so each one opens over those before it.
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
        // Without this, a panel with no buttons would pass the size checks by skipping them.
        EXPECT_FALSE(buttons.empty()) << p->className();
        for (eng::Button* b : buttons) {
            auto r = eng::UIGeometry::ScreenRectOf(b->gameObject()->GetComponent<eng::RectTransform>());
            // Fatal, because the rectangle is dereferenced just below.
            ASSERT_TRUE(r) << p->className() << " " << b->gameObject()->name;
            const std::string what = p->className() + "/" + b->gameObject()->name;
            // Sizes and limits are compared in screen units, so the numbers count as reference
            // pixels as long as the test screen is 1080 x 1920.
            EXPECT_GE(r->max.x - r->min.x, 88.f) << what;
            EXPECT_GE(r->max.y - r->min.y, 88.f) << what;
            EXPECT_GE(r->min.x, 0.f) << what;
            EXPECT_GE(r->min.y, 0.f) << what;
            EXPECT_LE(r->max.x, 1080.f) << what;
            EXPECT_LE(r->max.y, 1920.f) << what;
        }
        std::vector<eng::Text*> texts;
        p->gameObject()->GetComponentsInChildren<eng::Text>(texts);
        for (eng::Text* t : texts) {
            // The text box is taken in the element's own units, the same units as its font size,
            // and not from the screen rectangle used for buttons.
            const eng::Vec2 box = t->gameObject()->GetComponent<eng::RectTransform>()->rect().size;
            eng::TextStyle style;
            style.fontSize = static_cast<float>(t->fontSize);
            style.lineSpacing = t->lineSpacing;
            // The layout is repeated here with the text's own size and spacing, so the check
            // measures what the box would have to hold.
            const eng::TextLayoutResult laid = eng::TextLayout::Layout(*font, t->text, style, box);
            const std::string what = p->className() + "/" + t->gameObject()->name + " \"" + t->text + "\"";
            // One unit of slack absorbs rounding: a box 40 high accepts a block of 41 but not 42.
            EXPECT_LE(laid.size.y, box.y + 1) << what;
            // Lines are checked one by one because wrapping happens at spaces: a single long word
            // stays whole and can stick out of a box whose height is fine.
            for (float w : laid.lineWidths) EXPECT_LE(w, box.x + 1) << what;
        }
    }
}

}  // namespace
