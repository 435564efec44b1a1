// The layout check of the two homes, reached as a player reaches them (the HOME button; the remote
// A/B value picks the new home), at 9:16 and 9:21: the home's own screen (back button, part rows,
// the new home's reward and timer) and what of the UI root stays over it, then the new home's
// reward panel. Every part row is checked at every level up to MAX, bought one by one. The rules
// are in LayoutRules.h.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "game/data/DataContral.h"
#include "game/progression/BaseHomeControl.h"
#include "game/progression/HomeRewardPanel.h"
#include "game/progression/NewHomeControl.h"
#include "tests/game/ui/LayoutRules.h"

namespace {

using namespace layout;

// A screen height and the remote A/B value.
class HomeLayout : public LayoutCheck, public ::testing::WithParamInterface<std::tuple<float, int>> {
  protected:
    // The rules for the home's canvas, and no button or opaque image of the UI root over its
    // buttons and texts.
    std::vector<std::string> CheckHome(eng::GameObject* canvas, const std::string& what) {
        std::vector<std::string> out = Check(canvas, what);
        std::vector<eng::RectTransform*> mine;
        canvas->GetComponentsInChildren<eng::RectTransform>(mine);
        for (eng::RectTransform* rt : mine)
            if (rt->gameObject()->GetComponent<eng::Button>() || rt->gameObject()->GetComponent<eng::Text>())
                for (const std::string& l :
                     CheckUiInView(UIRoot::Inst->Root.Get()->gameObject(), rt->transform()))
                    out.push_back(what + ": " + l);
        return out;
    }
};

TEST_P(HomeLayout, BackPartRowsAndRewardApartFingerSizedOnScreenAndTextsFitAtEveryLevel) {
    screenHeight = std::get<0>(GetParam());
    abValue = std::get<1>(GetParam());
    const std::string scene = abValue == 1 ? "NewHome" : "Home";
    BootBusy();
    Press("UIRoot/Root/MainPanel/Buttom/HomeBtn");
    ASSERT_TRUE(RunUntil([&] { return engine().sceneName() == scene; }, 5)) << engine().sceneName();
    Play(1);
    // Rich enough for every level of every part.
    DataContral::CurrentWorldInfo()->Money = 7777777e6f;
    DataContral::playerData->Diamonds = 888888888;
    counters_[UIRoot::GetNumStr(7777777e6f, 0)] = WidestFigure(*font_);
    counters_[UIRoot::GetNumStr(888888888, 0)] = WidestFigure(*font_, 3);
    EvtDispatcher::Trigger(Events::OnMoneyChange, {EvtArg(0.f)});
    EvtDispatcher::Trigger(Events::OnDiamondsChange, {EvtArg(0.f)});
    Play(0.3);
    eng::GameObject* canvas = engine().Find("Canvas");
    ASSERT_NE(canvas, nullptr);

    const std::vector<std::string> failures = CheckHome(canvas, scene);
    EXPECT_TRUE(failures.empty()) << Lines(failures);
    // The room keeps its width on a taller screen: the new home's coin stacks, left and right at
    // its front, all five shown (what its reward pays out), lie on the screen.
    const eng::Vec2 screen = eng::ReferenceScreen::Size();
    if (eng::GameObject* moneys = engine().Find("NewHomeControl/Moneys")) {
        moneys->SetActive(true);
        for (eng::Transform* t : moneys->transform()->children()) {
            t->gameObject()->SetActive(true);
            std::optional<eng::ScreenRect> r = ScreenBoundsOf(t->gameObject());
            ASSERT_TRUE(r) << t->gameObject()->name;
            EXPECT_TRUE(r->min.x >= -0.5f && r->min.y >= -0.5f && r->max.x <= screen.x + 0.5f &&
                        r->max.y <= screen.y + 0.5f)
                << t->gameObject()->name << " " << RectText(*r) << " lies off the screen";
        }
        NewHomeControl::Inst->RefreshMoney();  // the stacks the stored time shows, again
    }
    EXPECT_EQ(engine().Find("NewHomeControl/Moneys") != nullptr, abValue == 1);

    // Each part bought up to its top level; its row checked at every level it shows.
    std::vector<std::string> levels;
    for (const char* part : {"Walls", "Furnitures", "Floors"}) {
        const std::string path = std::string("Canvas/Items/") + part;
        for (int lv = 0; lv < 10; ++lv) {
            eng::GameObject* row = engine().Find(path);
            ASSERT_NE(row, nullptr) << path << ": the home is gone";
            if (!row->GetComponent<eng::Button>()->interactable) break;
            Press(path);
            Play(0.3);  // past the punch
            ASSERT_EQ(engine().sceneName(), scene) << "a press on " << part << " left the home";
            for (const std::string& l : Check(engine().Find(path), scene + "/" + part)) levels.push_back(l);
        }
        EXPECT_EQ(engine().Find(path + "/Consume")->GetComponent<eng::Text>()->text, "MAX") << part;
    }
    EXPECT_TRUE(levels.empty()) << Lines(levels);

    if (abValue == 1) {
        // The stored income, collected through the reward button: its panel over the home.
        Press("Canvas/Reward");
        Play(0.6);
        HomeRewardPanel* panel = UIRoot::Inst->Get<HomeRewardPanel>();
        ASSERT_NE(panel, nullptr);
        const std::vector<std::string> reward = Check(panel->gameObject(), "HomeRewardPanel");
        EXPECT_TRUE(reward.empty()) << Lines(reward);
    }
}

INSTANTIATE_TEST_SUITE_P(AspectsAndHomes, HomeLayout,
                         ::testing::Combine(::testing::Values(1920.f, 2520.f), ::testing::Values(0, 1)));

}  // namespace
