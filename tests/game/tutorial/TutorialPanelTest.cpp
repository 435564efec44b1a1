// The tutorial overlay on a loaded world with its main panel: the step loop, click steps on UI
// targets, the drag hint, the turned marker, and steps whose target is missing or hidden.
#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "game/progression/TaskPanel.h"
#include "game/tutorial/ClickTutorial.h"
#include "game/tutorial/CustomTutorial.h"
#include "game/tutorial/TutorialPanel.h"
#include "tests/game/ui/MainPanelFixture.h"

namespace {

// Drives TutorialPanel with small hand-made step lists over a booted main panel, apart from the
// real scripts. StartTutorial takes over the steps; the panel's update ends the current one once
// it is finished and moves index on, and after the last one the finish callback runs. Click steps
// put a hand on a UI target and let just that target's click through, while event steps wait for
// an EvtDispatcher broadcast. Tests therefore tick a frame after each tap or event before they
// look at the result.
class TutorialPanelTest : public MainPanelWorld {
  protected:
    void SetUp() override {
        BootUI([](WorldInfo&) { DataContral::playerData->ShowNewPlayerTutorial = false; });
        tut = UIRoot::Inst->Add<TutorialPanel>();
        ASSERT_NE(tut, nullptr);
        engine->Tick(kFrame);
    }
    using Steps = std::vector<std::unique_ptr<BaseTutorial>>;
    // An initializer list would have to copy its elements, which unique_ptr forbids, so the fold
    // moves them in one at a time, left to right. That keeps the step order and lets one list mix
    // step types.
    template <class... S>
    static Steps List(std::unique_ptr<S>... s) {
        Steps v;
        (v.push_back(std::move(s)), ...);
        return v;
    }
    std::unique_ptr<ClickTutorial> ClickOn(std::function<eng::Transform*()> target, bool rotate = false) {
        return std::make_unique<ClickTutorial>(tut, true, std::move(target), nullptr, "", true, rotate);
    }
    // Taps where the hand points.
    void TapHand() { Tap(tut->HandScreen()); }

    TutorialPanel* tut = nullptr;
    bool finished = false;
};

}  // namespace

TEST_F(TutorialPanelTest, EventStepsEndOneAFrameInOrderAndIgnoreEarlyEvents) {
    // Each end is stored with its frame number, so two ends in one frame can be told from ends a
    // frame apart.
    std::vector<std::pair<std::string, uint64_t>> ended;
    // The name serves twice: as the banner text while the step runs and as its mark in the list of
    // ended steps.
    auto step = [&](Events e, const char* name) {
        return std::make_unique<CustomTutorial>(
            tut, e, nullptr,
            [&ended, name, this] {
                ended.push_back({name, engine->time().frameCount});
            },
            name);
    };
    tut->StartTutorial(List(step(Events::OnGearMerge, "merge"), step(Events::OnGearActive, "active")),
                       [&] { finished = true; });
    EXPECT_EQ(*tut->Banner(), "merge");
    EvtDispatcher::Trigger(Events::OnGearActive);  // before its step: nothing
    engine->Tick(kFrame);
    engine->Tick(kFrame);
    EXPECT_TRUE(ended.empty());
    EvtDispatcher::Trigger(Events::OnGearMerge);
    EXPECT_TRUE(ended.empty()) << "ended in the next update, not at the event";
    engine->Tick(kFrame);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(*tut->Banner(), "active");
    EXPECT_FALSE(tut->currentTutorial->IsFinish()) << "the early broadcast did not count";
    // Both finished within one frame: each is ended in its own update.
    EvtDispatcher::Trigger(Events::OnGearActive);
    engine->Tick(kFrame);
    ASSERT_EQ(ended.size(), 2u);
    EXPECT_EQ(ended[1].first, "active");
    // A higher frame number shows that one update never ended both steps.
    EXPECT_GT(ended[1].second, ended[0].second);
    EXPECT_TRUE(finished);
    EXPECT_FALSE(tut->isPlaying);
    EXPECT_EQ(tut->Banner(), nullptr);
}

TEST_F(TutorialPanelTest, AClickStepPassesExactlyItsTargetsClickAndTheTargetActs) {
    tut->StartTutorial(List(ClickOn([this] { return panel->TaskBtn->transform(); })),
                       [&] { finished = true; });
    EXPECT_EQ(tut->Target(), panel->TaskBtn->gameObject());
    // Another button under the overlay does not act.
    Press(panel->OrderBtn);
    Press(panel->ShopBtn);
    // Had either press gone through, its panel would be in this list.
    EXPECT_EQ(UIRoot::Inst->OpenPanelNames(), (std::vector<std::string>{"MainPanel", "TutorialPanel"}));
    EXPECT_FALSE(tut->currentTutorial->IsFinish());
    // One tap has two effects at different times: the button opens TaskPanel at once, while the
    // step is merely marked finished and ended by the next update.
    TapHand();
    EXPECT_NE(UIRoot::Inst->Get<TaskPanel>(), nullptr) << "the target's own action ran";
    engine->Tick(kFrame);
    EXPECT_TRUE(finished) << "the same click finished the step";
    EXPECT_FALSE(tut->ClickRoot->gameObject()->activeSelf()) << "disarmed";
}

TEST_F(TutorialPanelTest, MissingOrHiddenTargetsEndTheirStepAndTheTutorialGoesOn) {
    panel->ShopBtn->gameObject()->SetActive(false);
    // The object is later deactivated, not destroyed, so this pointer stays valid to the end of
    // the test.
    eng::GameObject* doomed = panel->TaskBtn->gameObject();
    tut->StartTutorial(
        List(ClickOn([] { return nullptr; }), ClickOn([this] { return panel->ShopBtn->transform(); }),
             ClickOn([doomed] { return doomed->transform(); }),
             ClickOn([this] { return panel->OrderBtn->transform(); })),
        [&] { finished = true; });
    for (int i = 0; i < 3; ++i) engine->Tick(kFrame);
    ASSERT_EQ(tut->index, 2) << "a missing and a hidden target: both steps skipped";
    EXPECT_EQ(tut->Target(), doomed);
    doomed->SetActive(false);  // gone while its step runs
    for (int i = 0; i < 3; ++i) engine->Tick(kFrame);
    // The last target is visible, so this step is not skipped and needs a real tap.
    ASSERT_EQ(tut->index, 3);
    TapHand();
    engine->Tick(kFrame);
    EXPECT_TRUE(finished);
}

TEST_F(TutorialPanelTest, ATurnedMarkerStaysTurnedForLaterSteps) {
    // Only the first step asks for the turn. The second passes false, which leaves the marker as
    // it is and does not turn it back.
    tut->StartTutorial(List(ClickOn([this] { return panel->TaskBtn->transform(); }, true),
                            ClickOn([this] { return panel->OrderBtn->transform(); })),
                       nullptr);
    // The quaternion's y is the sine of half the angle: sin(90°) = 1 for a half turn and 0 for
    // none. The abs is needed because q and -q are the same rotation.
    auto turned = [&] { return std::abs(tut->FocusHand->localRotation().y) > 0.99f; };  // 180 about y
    EXPECT_TRUE(turned());
    TapHand();
    // The tap really opened TaskPanel, so it is closed to give the second step the main screen
    // again.
    UIRoot::Inst->Close<TaskPanel>();
    engine->Tick(kFrame);
    ASSERT_EQ(tut->index, 1);
    EXPECT_TRUE(turned());
    // A turned marker could end up pointing beside its target, so the hand's position is compared
    // with the button's rectangle on the screen.
    auto r = eng::UIGeometry::ScreenRectOf(panel->OrderBtn->gameObject()->GetComponent<eng::RectTransform>());
    eng::Vec2 h = tut->HandScreen();
    EXPECT_TRUE(h.x >= r->min.x && h.x <= r->max.x && h.y >= r->min.y && h.y <= r->max.y)
        << "the hand is on the target all the same: " << h.x << "," << h.y;
}

TEST_F(TutorialPanelTest, TheDragHintLoopsUntilEndedAndLetsTheStartThrough) {
    BaseGear* g = Place(1, -1.15f, -1.85f);
    ASSERT_NE(g, nullptr);
    tut->StartHandMove(false, g->transform(), gc().DefaultGear->transform());
    eng::Vec2 from, to;
    ASSERT_TRUE(tut->Drag(from, to));
    EXPECT_LT(glm::distance(from, Screen(g)), 1.f);
    EXPECT_TRUE(tut->PassesThrough(from)) << "the gear can be picked up";
    EXPECT_FALSE(tut->PassesThrough(to)) << "elsewhere the mask holds";
    // 2.7 s is 0.1 s more than one loop, so the checks fall 0.1, 0.2 and 0.3 s into a new loop. A
    // hint that played just once would already have stopped at the first.
    for (int loop = 0; loop < 3; ++loop) {
        Play(2.7f);  // one loop: grow 0.6 s, move 2 s
        EXPECT_TRUE(tut->MoveRoot->gameObject()->activeSelf());
        EXPECT_TRUE(eng::Tweens::IsTweening(tut->MoveHand)) << "loop " << loop;
    }
    tut->EndHandMove();
    // Ending a hint that has already ended must change nothing.
    tut->EndHandMove();
    EXPECT_FALSE(tut->MoveRoot->gameObject()->activeSelf());
    EXPECT_FALSE(tut->Mask->gameObject()->activeSelf());
    EXPECT_FALSE(tut->Drag(from, to));
    // Longer than a whole loop, so a restart left over from the hint would show up as a running
    // tween.
    Play(3.f);
    EXPECT_FALSE(eng::Tweens::IsTweening(tut->MoveHand));
}
