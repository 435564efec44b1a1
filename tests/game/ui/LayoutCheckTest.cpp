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
//   its suffix form ("1.23K", "4.56aa") may take any value of that suffix ("888.88K", or
//   "1000.00K" where the quotient rounds up); a figure that is one of the player's balances (money,
//   coins and the leaderboard score, booted large enough to show the suffix form) grows without end
//   and is measured at the widest figure of every suffix; diamonds, a 32-bit count, at the widest
//   up to "b".
// - On the main screen, in either world, the machine and the board (their meshes' bounds projected
//   through the game camera) lie wholly on the screen and nothing interactive or opaque (an image
//   at least half opaque) of the main panel covers them by more than 1 point each way; the same for
//   the trash bin while a gear is held and for the gear-reward offer of the world canvas. The slots'
//   level labels lie over the board frame and inside the board.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>

#include "engine/core/Assets.h"
#include "engine/core/ReferenceScreen.h"
#include "engine/input/Input.h"
#include "engine/render/Font.h"
#include "engine/render/MeshGen.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextMarkup.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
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

// The widest figure of the number format with one of the suffixes [1, units]: three wide digits
// and two decimals, or the four digits it writes where the quotient rounds up to the next thousand
// (999999 is "1000.00K").
std::string WidestFigure(eng::Font& font, size_t units = UIRoot::units.size() - 1) {
    std::string widest;
    float best = -1;
    for (size_t u = 1; u <= units && u < UIRoot::units.size(); ++u)
        for (const char* digits : {"888.88", "1000.00"}) {
            const std::string s = digits + UIRoot::units[u];
            eng::TextStyle style;
            style.fontSize = 40;
            const float w = eng::TextLayout::Layout(font, s, style, {1e6f, 1e6f}).size.x;
            if (w > best) best = w, widest = s;
        }
    return widest;
}

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> out;
    std::string word;
    for (char c : text + " ") {
        if (c == ' ' || c == '\n') {
            if (!word.empty()) out.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    return out;
}

size_t UnitIndex(const std::string& unit) {
    for (size_t i = 1; i < UIRoot::units.size(); ++i)
        if (UIRoot::units[i] == unit) return i;
    return 0;
}

// `text` with each figure of the suffix form at its widest: the player's growing counters (figures
// in `counters`, with the widest figure each can reach) at that, any other figure at the widest of
// its own suffix.
std::string AtLongest(eng::Font& font, const std::string& text,
                      const std::map<std::string, std::string>& counters) {
    static const std::regex figure(R"((^|[ $+x\-])([0-9]{1,3}\.[0-9]{2}(K|m|b|t|[ab][a-z]))(?=$|[ %<]))");
    std::string out;
    size_t from = 0;
    for (std::sregex_iterator it(text.begin(), text.end(), figure), end; it != end; ++it) {
        const std::smatch& m = *it;
        auto counter = counters.find(m.str(2));
        out += text.substr(from, static_cast<size_t>(m.position(0)) - from) + m.str(1) +
               (counter != counters.end() ? counter->second : WidestFigure(font, UnitIndex(m.str(3))));
        from = static_cast<size_t>(m.position(0) + m.length(0));
    }
    return out + text.substr(from);
}

// The screen rectangle of every visible mesh under `root`, through the main camera.
std::optional<eng::ScreenRect> ScreenBoundsOf(eng::GameObject* root) {
    std::vector<eng::MeshRenderer*> meshes;
    root->GetComponentsInChildren<eng::MeshRenderer>(meshes);
    std::optional<eng::ScreenRect> out;
    for (eng::MeshRenderer* m : meshes) {
        if (!m->gameObject()->activeInHierarchy() || !m->visible) continue;
        eng::Vec3 lo, hi;
        eng::MeshGen::Build(m->desc).Bounds(lo, hi);
        const eng::Mat4 world = m->transform()->WorldMatrix();
        for (int c = 0; c < 8; ++c) {
            const eng::Vec3 corner{c & 1 ? hi.x : lo.x, c & 2 ? hi.y : lo.y, c & 4 ? hi.z : lo.z};
            const eng::Vec3 s =
                eng::Camera::main->WorldToScreenPoint(eng::Vec3(world * eng::Vec4(corner, 1.f)));
            const eng::Vec2 p{s.x, s.y};
            if (!out) out = eng::ScreenRect{p, p, p};
            out->min = glm::min(out->min, p);
            out->max = glm::max(out->max, p);
        }
    }
    if (out) out->center = (out->min + out->max) * 0.5f;
    return out;
}

// Interactive, or an image at least half opaque: what hides the world under it or takes its taps.
bool Covers(eng::GameObject* go) {
    const auto* image = go->GetComponent<eng::Image>();
    const bool opaque = image && image->enabled() && image->color.a >= 0.5f;
    return opaque || go->GetComponent<eng::Button>() || go->GetComponent<eng::InputField>();
}

bool Overlap(const eng::ScreenRect& a, const eng::ScreenRect& b) {
    const float w = std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x);
    const float h = std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y);
    return w > 1.f && h > 1.f;
}

// The world-space box around every visible mesh under `root`.
void WorldBoundsOf(eng::GameObject* root, eng::Vec3& lo, eng::Vec3& hi) {
    lo = eng::Vec3(1e9f);
    hi = eng::Vec3(-1e9f);
    std::vector<eng::MeshRenderer*> meshes;
    if (root) root->GetComponentsInChildren<eng::MeshRenderer>(meshes);
    for (eng::MeshRenderer* m : meshes) {
        if (!m->gameObject()->activeInHierarchy() || !m->visible) continue;
        eng::Vec3 a, b;
        eng::MeshGen::Build(m->desc).Bounds(a, b);
        const eng::Mat4 world = m->transform()->WorldMatrix();
        for (int c = 0; c < 8; ++c) {
            const eng::Vec3 p =
                eng::Vec3(world * eng::Vec4(c & 1 ? b.x : a.x, c & 2 ? b.y : a.y, c & 4 ? b.z : a.z, 1.f));
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
    }
}

std::string RectText(const eng::ScreenRect& r) {
    return "(" + std::to_string(int(r.min.x)) + ", " + std::to_string(int(r.min.y)) + ") - (" +
           std::to_string(int(r.max.x)) + ", " + std::to_string(int(r.max.y)) + ")";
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
                if (Overlap(a.rect, b.rect))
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
            for (const std::string& s : {t->text, AtLongest(*font_, t->text, counters_)}) {
                const eng::TextLayoutResult laid = eng::TextLayout::Layout(*font_, s, style, box);
                bool fits = laid.size.y <= box.y + 1;
                for (float w : laid.lineWidths) fits = fits && w <= box.x + 1;
                // the layout breaks a word longer than the line inside it: "888.8" over "9K" is no fit
                for (const std::string& word : Words(eng::TextMarkup::Strip(s)))
                    fits =
                        fits && eng::TextLayout::Measure(*font_, word, style.fontSize, false).x <= box.x + 1;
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

    // The failures of the last rule for the scene objects at `paths`: what of the main panel covers them.
    std::vector<std::string> CheckWorldInView(eng::GameObject* panel, const std::vector<std::string>& paths) {
        std::vector<std::string> out;
        const eng::Vec2 screen = eng::ReferenceScreen::Size();
        std::vector<std::pair<std::string, eng::ScreenRect>> shown;
        for (const std::string& path : paths) {
            eng::GameObject* go = engine().Find(path);
            std::optional<eng::ScreenRect> r = go ? ScreenBoundsOf(go) : std::nullopt;
            if (!r) {
                out.push_back(path + " has no mesh in view");
                continue;
            }
            if (r->min.x < -0.5f || r->min.y < -0.5f || r->max.x > screen.x + 0.5f ||
                r->max.y > screen.y + 0.5f)
                out.push_back(path + " " + RectText(*r) + " lies off the screen");
            shown.emplace_back(path, *r);
        }
        std::vector<eng::RectTransform*> rects;
        panel->GetComponentsInChildren<eng::RectTransform>(rects);
        for (eng::RectTransform* rt : rects) {
            eng::GameObject* go = rt->gameObject();
            if (!go->activeInHierarchy()) continue;
            if (!Covers(go)) continue;
            auto r = eng::UIGeometry::ScreenRectOf(rt);
            if (!r) continue;
            for (const auto& [what, area] : shown) {
                if (Overlap(*r, area))
                    out.push_back(PathOf(go, panel) + " " + RectText(*r) + " covers " + what + " " +
                                  RectText(area));
            }
        }
        return out;
    }

    // What of the main panel covers the element at `t`, a part of the world canvas.
    std::vector<std::string> CheckUiInView(eng::GameObject* panel, eng::Transform* t) {
        std::vector<std::string> out;
        auto area = eng::UIGeometry::ScreenRectOf(t->gameObject()->GetComponent<eng::RectTransform>());
        if (!area) return {t->gameObject()->name + " is on no canvas"};
        std::vector<eng::RectTransform*> rects;
        panel->GetComponentsInChildren<eng::RectTransform>(rects);
        for (eng::RectTransform* rt : rects) {
            eng::GameObject* go = rt->gameObject();
            if (!go->activeInHierarchy() || !Covers(go)) continue;
            auto r = eng::UIGeometry::ScreenRectOf(rt);
            if (r && Overlap(*r, *area))
                out.push_back(PathOf(go, panel) + " " + RectText(*r) + " covers " + t->gameObject()->name +
                              " " + RectText(*area));
        }
        return out;
    }

    void BootBusy(int worldId = 1) {
        Boot([worldId](PlayerInfo& p, WorldInfo& w) {
            Returning()(p, w);
            p.CurrentWorldId = worldId;
            p.WorldInfos[static_cast<size_t>(worldId - 1)].BuyGear.Rank = 1;  // gears can be thrown away
            p.WorldInfos[static_cast<size_t>(worldId - 1)].IsUnlock = true;
            p.Diamonds = 888888;  // a 32-bit count: at most "2.15b"
            p.Score = 5555555;
            w.Money = 7777777;
            w.Coin = 88888;
            w.ItemIndex = 6;
        });
        font_ = eng::Font::Default();
        ASSERT_TRUE(font_);
        // money and coins grow without end; diamonds to the end of a 32-bit count (suffix "b")
        const std::string widest = WidestFigure(*font_);
        counters_ = {{UIRoot::GetNumStr(7777777, 0), widest},
                     {UIRoot::GetNumStr(88888, 0), widest},
                     {UIRoot::GetNumStr(5555555, 0), widest},
                     {UIRoot::GetNumStr(888888, 0), WidestFigure(*font_, 3)}};
        Play(0.6);
    }

    std::shared_ptr<eng::Font> font_;
    std::map<std::string, std::string> counters_;  // a balance's figure -> the widest it can reach
};

std::string Lines(const std::vector<std::string>& v) {
    std::string s;
    for (const std::string& l : v) s += "\n  " + l;
    return s;
}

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
