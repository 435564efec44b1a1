// The layout check of every screen the player sees: the main screen at 9:16 (1080 x 1920) and at
// 9:21 (1080 x 2520), and every template under assets/templates/UI/ over it: the panels opened
// through the panel stack, the strips the game puts under the UI root itself.
//
// What counts:
// - An interactive element is an object active in the hierarchy with a Button or an InputField.
//   Objects that are not active are not on the screen (an ADButton shows one of its Active and
//   UnActive states; the other is inactive), so they are not checked.
// - An interactive element inside another one belongs to it (a card that is a button with its own
//   buy button on it is one element): two elements overlap when neither holds the other and their
//   screen rectangles share more than 1 point each way.
// - Every interactive element is at least 88 x 88 points and lies wholly on the screen.
// - Every active text fits its box (wrapped at spaces, no line and no block larger than the box)
//   as it stands and at its longest expected content. A figure the game's number format wrote in
//   its suffix form ("1.23K", "4.56aa") may take any value of that suffix ("888.88K"); a figure
//   that is one of the player's balances (money and coins, booted large enough to show the suffix
//   form) grows without end and is measured at the widest figure of every suffix ("888.88" and
//   the widest suffix).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <set>

#include "engine/core/Assets.h"
#include "engine/core/ReferenceScreen.h"
#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIGeometry.h"
#include "game/core/LoadPanel.h"
#include "game/platform/PrivacyPanel.h"
#include "game/progression/HomeRewardPanel.h"
#include "game/progression/MapPanel.h"
#include "game/progression/OfflinePanel.h"
#include "game/progression/OrderPanel.h"
#include "game/progression/RankingListPanel.h"
#include "game/progression/RankingRewardPanel.h"
#include "game/progression/TaskPanel.h"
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
#include "tests/game/progression/BoostGame.h"

namespace {

struct Element {
    eng::GameObject* go;
    eng::ScreenRect rect;
};

std::string PathOf(eng::GameObject* go, eng::GameObject* root) {
    std::string path = go->name;
    for (eng::Transform* t = go->transform()->parent(); t && t->gameObject() != root; t = t->parent())
        path = t->gameObject()->name + "/" + path;
    return path;
}

bool Holds(eng::GameObject* outer, eng::GameObject* inner) {
    for (eng::Transform* t = inner->transform()->parent(); t; t = t->parent())
        if (t->gameObject() == outer) return true;
    return false;
}

// The widest figure of the number format: three wide digits, two decimals, the widest suffix.
std::string WidestFigure(eng::Font& font) {
    std::string widest;
    float best = -1;
    for (const std::string& unit : UIRoot::units) {
        const std::string s = "888.88" + unit;
        eng::TextStyle style;
        style.fontSize = 40;
        const float w = eng::TextLayout::Layout(font, s, style, {1e6f, 1e6f}).size.x;
        if (w > best) best = w, widest = s;
    }
    return widest;
}

// `text` with each figure of the suffix form at its widest: the player's growing counters (figures
// in `counters`) at the widest of every suffix, any other figure at the widest of its own suffix.
std::string AtLongest(const std::string& text, const std::string& widest,
                      const std::set<std::string>& counters) {
    static const std::regex figure(R"((^|[ $+x\-])([0-9]{1,3}\.[0-9]{2}(K|m|b|t|[ab][a-z]))(?=$|[ %<]))");
    std::string out;
    size_t from = 0;
    for (std::sregex_iterator it(text.begin(), text.end(), figure), end; it != end; ++it) {
        const std::smatch& m = *it;
        out += text.substr(from, static_cast<size_t>(m.position(0)) - from) + m.str(1) +
               (counters.count(m.str(2)) ? widest : "888.88" + m.str(3));
        from = static_cast<size_t>(m.position(0) + m.length(0));
    }
    return out + text.substr(from);
}

class LayoutCheck : public BoostGame {
  protected:
    // Every failure of the rules above for what lies under `root`, one line each.
    std::vector<std::string> Check(eng::GameObject* root, const std::string& what) {
        std::vector<std::string> out;
        const eng::Vec2 screen = eng::ReferenceScreen::Size();
        std::vector<Element> elements;
        std::vector<eng::Button*> buttons;
        root->GetComponentsInChildren<eng::Button>(buttons);
        std::vector<eng::InputField*> fields;
        root->GetComponentsInChildren<eng::InputField>(fields);
        std::set<eng::GameObject*> seen;
        std::vector<eng::GameObject*> gos;
        for (eng::Button* b : buttons) gos.push_back(b->gameObject());
        for (eng::InputField* f : fields) gos.push_back(f->gameObject());
        for (eng::GameObject* go : gos) {
            if (!go->activeInHierarchy() || !seen.insert(go).second) continue;
            auto r = eng::UIGeometry::ScreenRectOf(go->GetComponent<eng::RectTransform>());
            const std::string name = what + "/" + PathOf(go, root);
            if (!r) {
                out.push_back(name + " is on no canvas");
                continue;
            }
            const eng::Vec2 size = r->max - r->min;
            if (size.x < 88.f - 0.5f || size.y < 88.f - 0.5f)
                out.push_back(name + " is " + std::to_string(int(size.x)) + " x " +
                              std::to_string(int(size.y)));
            if (r->min.x < -0.5f || r->min.y < -0.5f || r->max.x > screen.x + 0.5f ||
                r->max.y > screen.y + 0.5f)
                out.push_back(name + " lies off the screen");
            elements.push_back({go, *r});
        }
        for (size_t i = 0; i < elements.size(); ++i)
            for (size_t j = i + 1; j < elements.size(); ++j) {
                const Element& a = elements[i];
                const Element& b = elements[j];
                if (Holds(a.go, b.go) || Holds(b.go, a.go)) continue;
                const float w = std::min(a.rect.max.x, b.rect.max.x) - std::max(a.rect.min.x, b.rect.min.x);
                const float h = std::min(a.rect.max.y, b.rect.max.y) - std::max(a.rect.min.y, b.rect.min.y);
                if (w > 1.f && h > 1.f)
                    out.push_back(what + "/" + PathOf(a.go, root) + " overlaps " + PathOf(b.go, root));
            }
        std::vector<eng::Text*> texts;
        root->GetComponentsInChildren<eng::Text>(texts);
        for (eng::Text* t : texts) {
            if (!t->gameObject()->activeInHierarchy() || t->text.empty()) continue;
            const eng::Vec2 box = t->gameObject()->GetComponent<eng::RectTransform>()->rect().size;
            eng::TextStyle style;
            style.fontSize = static_cast<float>(t->fontSize);
            style.lineSpacing = t->lineSpacing;
            for (const std::string& s : {t->text, AtLongest(t->text, widest_, counters_)}) {
                const eng::TextLayoutResult laid = eng::TextLayout::Layout(*font_, s, style, box);
                bool fits = laid.size.y <= box.y + 1;
                for (float w : laid.lineWidths) fits = fits && w <= box.x + 1;
                if (!fits) {
                    const eng::Vec2 need = eng::TextLayout::Measure(*font_, s, style.fontSize);
                    out.push_back(what + "/" + PathOf(t->gameObject(), root) + " \"" + s +
                                  "\" does not fit " + std::to_string(int(box.x)) + " x " +
                                  std::to_string(int(box.y)) + " (one line is " +
                                  std::to_string(int(need.x)) + " x " + std::to_string(int(need.y)) + ")");
                    break;
                }
            }
        }
        return out;
    }

    void BootBusy() {
        Boot([](PlayerInfo& p, WorldInfo& w) {
            Returning()(p, w);
            p.Diamonds = 888;  // diamonds come a few at a time: three digits is the long end
            w.Money = 7777777;
            w.Coin = 88888;
            w.ItemIndex = 6;
        });
        font_ = eng::Font::Default();
        ASSERT_TRUE(font_);
        widest_ = WidestFigure(*font_);
        counters_ = {UIRoot::GetNumStr(7777777, 0), UIRoot::GetNumStr(88888, 0)};
        Play(0.6);
    }

    std::shared_ptr<eng::Font> font_;
    std::string widest_;
    std::set<std::string> counters_;
};

std::string Lines(const std::vector<std::string>& v) {
    std::string s;
    for (const std::string& l : v) s += "\n  " + l;
    return s;
}

class MainScreenLayout : public LayoutCheck, public ::testing::WithParamInterface<float> {};

TEST_P(MainScreenLayout, ButtonsApartFingerSizedOnScreenAndTextsFit) {
    screenHeight = GetParam();
    BootBusy();
    MainPanel* main = UIRoot::Inst->Get<MainPanel>();
    ASSERT_NE(main, nullptr);
    // the boost buttons are hidden until released: show them, as the player sees them later
    if (!main->IsShowBuff) {
        ASSERT_TRUE(RunUntil([main] { return main->IsShowBuff; }, 25));
    }
    Play(0.6);
    const std::vector<std::string> failures = Check(main->gameObject(), "MainPanel");
    EXPECT_TRUE(failures.empty()) << Lines(failures);
}

INSTANTIATE_TEST_SUITE_P(Aspects, MainScreenLayout, ::testing::Values(1920.f, 2520.f));

TEST_F(LayoutCheck, EveryPanelOverTheMainScreen) {
    BootBusy();
    // Every panel template, opened as the game opens it. Templates that are not panels are listed
    // apart, so that a panel added later without a line here fails below.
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
        {"OfflinePanel", [] { return UIRoot::Inst->Add<OfflinePanel>(); }},
        {"OrderPanel", [] { return UIRoot::Inst->Add<OrderPanel>(); }},
        {"PrivacyPanel", [] { return UIRoot::Inst->Add<PrivacyPanel>(); }},
        {"RankingListPanel", [] { return UIRoot::Inst->Add<RankingListPanel>(); }},
        {"RankingRewardPanel", [] { return UIRoot::Inst->Add<RankingRewardPanel>(); }},
        {"SettingPanel", [] { return UIRoot::Inst->Add<SettingPanel>(); }},
        {"ShopPanel", [] { return UIRoot::Inst->Add<ShopPanel>(); }},
        {"TaskPanel", [] { return UIRoot::Inst->Add<TaskPanel>(); }},
        {"TipPanel", [] { return UIRoot::Inst->Add<TipPanel>(); }},
        {"TutorialPanel", [] { return UIRoot::Inst->Add<TutorialPanel>(); }},
    };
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

}  // namespace
