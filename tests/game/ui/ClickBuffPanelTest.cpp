// The boost offer panel: its text, closing it, and the "autoclickrv" advertisement with both
// outcomes, pressed through the real UI.
#include <gtest/gtest.h>

#include "engine/services/Analytics.h"
#include "engine/services/PublisherSdk.h"
#include "engine/ui/Text.h"
#include "game/core/Const.h"
#include "game/ui/ClickBuffPanel.h"
#include "game/ui/MainPanel.h"
#include "game/ui/UIRoot.h"
#include "tests/game/progression/BoostGame.h"

namespace {

// Opens the boost offer over a booted game, either by hand or by waiting for the offer timer, and
// answers its advertisement with success or failure. The panel stays open until the outcome
// arrives and then closes in both cases, but only a watched advertisement adds the click boost.
// The two paths name buttons in the UI tree, so Press goes through the real UI instead of calling
// the handler.
class ClickBuffPanelTest : public BoostGame {
  protected:
    ClickBuffPanel* Open() {
        ClickBuffPanel* p = UIRoot::Inst->Add<ClickBuffPanel>();
        app->Frame();
        return p;
    }
    bool IsOpen() { return UIRoot::Inst->Get<ClickBuffPanel>() != nullptr; }
    static constexpr const char* kAd = "UIRoot/Root/ClickBuffPanel/Root/ADButton";
    static constexpr const char* kClose = "UIRoot/Root/ClickBuffPanel/Root/Close";
};

TEST_F(ClickBuffPanelTest, ShowsTheBoostLengthAndClosingGrantsNothing) {
    Boot();
    ClickBuffPanel* p = Open();
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->Info, nullptr);
    EXPECT_EQ(p->Info->text, "Auto click for <color=#52FF00>90 </color>sec");
    Press(kClose);
    EXPECT_FALSE(IsOpen());
    Play(2);
    EXPECT_FALSE(buffs().HasBuff());
    EXPECT_FALSE(sdk()->showing().has_value());
}

TEST_F(ClickBuffPanelTest, AfterTheOfferIsClosedItComesBackOnlyWhenTheTimerIsRestarted) {
    BootReleased();  // the release started the timer
    // One second more than the 90-second timer.
    ASSERT_TRUE(RunUntil([this] { return IsOpen(); }, 91));
    Press(kClose);
    // More than two timer lengths, so a timer that repeated by itself would have opened the panel
    // again.
    Play(200);
    EXPECT_FALSE(IsOpen());
    UIRoot::Inst->Get<MainPanel>()->ShowBuff(1);  // a boost came to its end
    Play(90.5);
    EXPECT_TRUE(IsOpen());
}

TEST_F(ClickBuffPanelTest, AWatchedAdvertisementStartsTheClickBoostAndCloses) {
    Boot();
    Open();
    Press(kAd);
    ASSERT_TRUE(sdk()->showing().has_value());
    EXPECT_EQ(sdk()->showing()->placement, "autoclickrv");
    EXPECT_TRUE(IsOpen());  // open until the outcome arrives
    FinishAd();
    EXPECT_FALSE(IsOpen());
    ASSERT_TRUE(buffs().HasBuff(Const::ClickBuffName));
    // Exactly one boost: the outcome must not be handled twice or start another kind.
    EXPECT_EQ(buffs().allbuffs.size(), 1u);
    EXPECT_TRUE(gc().ClickHand->gameObject()->activeSelf());
    // The tolerance leaves room for time that passes while the advertisement is being finished.
    EXPECT_NEAR(buffs().Left(*buffs().GetBuff(Const::ClickBuffName)), Const::ClickBuffTime, 1.5);
}

TEST_F(ClickBuffPanelTest, AFailedAdvertisementClosesThePanelWithoutABoost) {
    for (eng::AdMode mode : {eng::AdMode::Close, eng::AdMode::Unavailable}) {
        SCOPED_TRACE(eng::ToString(mode));
        Boot();
        sdk()->SetMode(mode);
        Open();
        if (mode == eng::AdMode::Unavailable) {
            // The greyed button takes no press; its handler still answers with a failure.
            UIRoot::Inst->Get<ClickBuffPanel>()->ADBtnCB();
        } else {
            Press(kAd);
        }
        FinishAd();
        EXPECT_FALSE(IsOpen());
        EXPECT_FALSE(buffs().HasBuff());
        // The pause for the advertisement has to be lifted after a failure too.
        EXPECT_EQ(engine().timeScale(), 1.f);
        app.reset();
    }
}

}  // namespace
