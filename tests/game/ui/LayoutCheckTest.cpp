// The layout check of the main screen, at 9:16 (1080 x 1920) and at 9:21 (1080 x 2520) in either
// world, and of every template under assets/templates/UI/ opened over it: the panels opened through
// the panel stack, the strips the game puts under the UI root itself. The rules are in LayoutRules.h.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "engine/core/Assets.h"
#include "engine/core/ReferenceScreen.h"
#include "engine/input/Input.h"
#include "engine/render/Font.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIGeometry.h"
#include "game/core/LoadPanel.h"
#include "game/floor/BaseGear.h"
#include "game/floor/BirthPlace.h"
#include "game/floor/GameContral.h"
#include "game/floor/WorldCanvas.h"
#include "game/platform/PrivacyPanel.h"
#include "game/progression/HomeRewardPanel.h"
#include "game/progression/MapPanel.h"
#include "game/progression/OfflinePanel.h"
#include "game/progression/OrderPanel.h"
#include "game/progression/RankingListPanel.h"
#include "game/progression/RankingRewardPanel.h"
#include "game/progression/TaskPanel.h"
#include "game/tutorial/ClickTutorial.h"
#include "game/tutorial/CustomTutorial.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialPanel.h"
#include "game/ui/ClickBuffPanel.h"
#include "game/ui/DebugPanel.h"
#include "game/ui/MergeRewardPanel.h"
#include "game/ui/MoneyPanel.h"
#include "game/ui/NewGearPanel.h"
#include "game/ui/NewMachinePanel.h"
#include "game/ui/NewMoneyPanel.h"
#include "game/ui/SettingPanel.h"
#include "game/ui/ShopPanel.h"
#include "game/ui/TipPanel.h"
#include "tests/game/ui/LayoutRules.h"

namespace {

using namespace layout;

// A screen height and a world.
class MainScreenLayout : public LayoutCheck, public ::testing::WithParamInterface<std::tuple<float, int>> {};

TEST_P(MainScreenLayout, ButtonsApartFingerSizedOnScreenTextsFitAndTheWorldInView) {
    screenHeight = std::get<0>(GetParam());
    BootBusy(std::get<1>(GetParam()));
    ASSERT_EQ(engine().sceneName(), "S" + std::to_string(std::get<1>(GetParam())));
    MainPanel* main = UIRoot::Inst->Get<MainPanel>();
    ASSERT_NE(main, nullptr);
    // the boost buttons are hidden until released: show them, as the player sees them later
    if (!main->IsShowBuff) {
        ASSERT_TRUE(RunUntil([main] { return main->IsShowBuff; }, 25));
    }
    Play(0.6);
    const std::vector<std::string> failures = Check(main->gameObject(), "MainPanel");
    EXPECT_TRUE(failures.empty()) << Lines(failures);
    const std::vector<std::string> covered = CheckWorldInView(
        main->gameObject(), {"GameContral/Machine", "GameContral/Planes", "GameContral/Boards"});
    EXPECT_TRUE(covered.empty()) << Lines(covered);

    // Every slot's level label lies over the board frame's top and, a line high, inside the board.
    eng::Vec3 planeLo, planeHi, frameLo, frameHi;
    WorldBoundsOf(engine().Find("GameContral/Planes"), planeLo, planeHi);
    WorldBoundsOf(engine().Find("GameContral/Boards"), frameLo, frameHi);
    for (BirthPlace* slot : GameContral::Inst->birthPlaces) {
        eng::Transform* label = slot->transform()->Find("LV");
        ASSERT_NE(label, nullptr);
        const float size = label->gameObject()->GetComponent<eng::TextMesh>()->fontSize;
        const eng::Vec3 at = label->position();
        EXPECT_GT(at.y, frameHi.y) << slot->gameObject()->name << ": the frame cuts its label";
        EXPECT_GT(at.z - size * 0.5f, planeLo.z)
            << slot->gameObject()->name << ": its label hangs off the board";
    }

    // The gear-reward offer on the world canvas: shown after a declined reward, in view, uncovered.
    WorldCanvas::Inst->ShowGearTip();
    Play(0.1);
    std::vector<std::string> offer = Check(WorldCanvas::Inst->GearTip->gameObject(), "GearTip");
    for (const std::string& l : CheckUiInView(main->gameObject(), WorldCanvas::Inst->GearTip))
        offer.push_back(l);
    EXPECT_TRUE(offer.empty()) << Lines(offer);
    WorldCanvas::Inst->HideGearTip();

    // A gear held long enough brings out the trash bin; the upgrade bar slides away for it.
    GameContral::Inst->AddGear(1);
    Play(0.3);
    ASSERT_FALSE(GameContral::Inst->Gears.empty());
    const eng::Vec3 at =
        eng::Camera::main->WorldToScreenPoint(GameContral::Inst->Gears.back()->transform()->position());
    app->engine().Get<eng::Input>()->FeedPointerDown({at.x, at.y});
    ASSERT_TRUE(RunUntil([] { return GameContral::Inst->Trash->gameObject()->activeSelf(); }, 3));
    Play(0.5);
    const std::vector<std::string> bin = CheckWorldInView(main->gameObject(), {"GameContral/Trash"});
    EXPECT_TRUE(bin.empty()) << Lines(bin);
    app->engine().Get<eng::Input>()->FeedPointerUp();
}

INSTANTIATE_TEST_SUITE_P(AspectsAndWorlds, MainScreenLayout,
                         ::testing::Combine(::testing::Values(1920.f, 2520.f), ::testing::Values(1, 2)));

// A screen height.
class PanelLayout : public LayoutCheck, public ::testing::WithParamInterface<float> {};

TEST_P(PanelLayout, EveryPanelOverTheMainScreen) {
    screenHeight = GetParam();
    BootBusy();
    // Every panel template, opened as the game opens it. Templates that are not panels are listed
    // apart, so that a panel added later without a line here fails below.
    constexpr double kRichAmount = 4444444;  // what the money panels offer: a figure in suffix form
    const std::map<std::string, std::function<BasePanel*()>> panels = {
        {"ClickBuffPanel", [] { return UIRoot::Inst->Add<ClickBuffPanel>(); }},
        {"DebugPanel", [] { return UIRoot::Inst->Add<DebugPanel>(); }},
        {"HomeRewardPanel", [] { return UIRoot::Inst->Add<HomeRewardPanel>(); }},
        {"LoadPanel", [] { return UIRoot::Inst->Add<LoadPanel>(); }},
        {"MapPanel", [] { return UIRoot::Inst->Add<MapPanel>(); }},
        {"MergeRewardPanel", [] { return UIRoot::Inst->Add<MergeRewardPanel>(); }},
        {"MoneyPanel", [] { return UIRoot::Inst->Add<MoneyPanel>(); }},
        {"NewGearPanel", [] { return UIRoot::Inst->Add<NewGearPanel>(); }},
        {"NewMachinePanel", [] { return UIRoot::Inst->Add<NewMachinePanel>(); }},
        {"NewMoneyPanel", [] { return UIRoot::Inst->Add<NewMoneyPanel>(); }},
        {"OfflinePanel",
         [] {
             OfflinePanel* p = UIRoot::Inst->Add<OfflinePanel>();
             p->Offer(kRichAmount);  // a long absence of a rich board (this one earns nothing)
             return p;
         }},
        {"OrderPanel", [] { return UIRoot::Inst->Add<OrderPanel>(); }},
        {"PrivacyPanel", [] { return UIRoot::Inst->Add<PrivacyPanel>(); }},
        {"RankingListPanel", [] { return UIRoot::Inst->Add<RankingListPanel>(); }},
        {"RankingRewardPanel",
         [] {
             RankingRewardPanel* p = UIRoot::Inst->Add<RankingRewardPanel>();
             p->Offer(kRichAmount);  // the prize of a rich board (two minutes of its income)
             return p;
         }},
        {"SettingPanel", [] { return UIRoot::Inst->Add<SettingPanel>(); }},
        {"ShopPanel", [] { return UIRoot::Inst->Add<ShopPanel>(); }},
        {"TaskPanel", [] { return UIRoot::Inst->Add<TaskPanel>(); }},
        {"TipPanel", [] { return UIRoot::Inst->Add<TipPanel>(); }},
        {"TutorialPanel", [] { return UIRoot::Inst->Add<TutorialPanel>(); }},
    };
    // The time-away amount and the rank prize grow with the income like a balance: measured at
    // every suffix's widest.
    counters_[UIRoot::GetNumStr(kRichAmount, 0)] = WidestFigure(*font_);
    // Strips the game puts under the UI root itself, not through the panel stack.
    const std::set<std::string> strips = {"SaveWarning"};
    const std::set<std::string> notPanels = {"MainPanel", "TaskItem"};
    std::set<std::string> templates;
    for (const auto& e : std::filesystem::directory_iterator(engine().assets().root() + "/templates/UI"))
        if (e.path().extension() == ".json") templates.insert(e.path().stem().string());
    for (const std::string& name : templates)
        EXPECT_TRUE(panels.count(name) || strips.count(name) || notPanels.count(name))
            << name << " has no line in this check";
    for (const auto& [name, open] : panels) {
        BasePanel* p = open();
        ASSERT_NE(p, nullptr) << name;
        Play(0.6);  // past the pop-ins
        const std::vector<std::string> failures = Check(p->gameObject(), name);
        EXPECT_TRUE(failures.empty()) << Lines(failures);
    }
    for (const std::string& name : strips) {
        eng::GameObject* strip = engine().Instantiate("UI/" + name, UIRoot::Inst->Root.Get()->transform());
        ASSERT_NE(strip, nullptr) << name;
        Play(0.1);
        const std::vector<std::string> failures = Check(strip, name);
        EXPECT_TRUE(failures.empty()) << Lines(failures);
    }
}

INSTANTIATE_TEST_SUITE_P(Aspects, PanelLayout, ::testing::Values(1920.f, 2520.f));

// The tutorial overlay with the banner of every step of every guided tutorial, each started as the
// game starts it.
TEST_P(PanelLayout, TutorialBannerOfEveryStep) {
    screenHeight = GetParam();
    BootBusy();
    const std::vector<std::pair<std::string, std::function<void()>>> tutorials = {
        {"first", [] { TutorialManager::GameFirstStartTutorial(); }},
        {"home", [] { TutorialManager::ShowHomeTutorial(); }},
        {"order", [] { TutorialManager::ShowOrderTutorial(); }},
    };
    std::set<std::string> banners;
    for (const auto& [name, start] : tutorials) {
        start();
        TutorialPanel* panel = UIRoot::Inst->Get<TutorialPanel>();
        ASSERT_NE(panel, nullptr) << name;
        for (const auto& step : panel->tutorials) {
            if (auto* c = dynamic_cast<ClickTutorial*>(step.get()); c && !c->ShowInfo.empty())
                banners.insert(c->ShowInfo);
            if (auto* c = dynamic_cast<CustomTutorial*>(step.get()); c && !c->ShowInfo.empty())
                banners.insert(c->ShowInfo);
        }
        Play(0.6);
        for (const std::string& banner : banners) {
            panel->ShowInfoScrollBanner(banner, true);
            Play(0.6);  // the banner slid in
            const std::vector<std::string> failures =
                Check(panel->gameObject(), "TutorialPanel(" + name + ")");
            EXPECT_TRUE(failures.empty()) << Lines(failures);
        }
        TutorialManager::OnFinish(panel, true);
        TutorialManager::hasShow = false;
        Play(0.3);
    }
    EXPECT_FALSE(banners.empty());
}

}  // namespace
