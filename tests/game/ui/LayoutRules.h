#pragma once
// The rules of the layout check, for every screen the player sees at 9:16 (1080 x 1920) and at 9:21
// (1080 x 2520): the main screen in either world, every template under assets/templates/UI/ over
// it, the two homes, and the world canvas (the UI lying on the ground of the world).
//
// What counts:
// - An interactive element is an object active in the hierarchy with a Button or an InputField.
//   Objects that are not active are not on the screen (an ADButton shows one of its Active and
//   UnActive states; the other is inactive), so they are not checked.
// - An interactive element inside another one belongs to it (a card that is a button with its own
//   buy button on it is one element): two elements overlap when neither holds the other and their
//   screen rectangles share more than 1 point each way.
// - Every interactive element is at least 88 x 88 points and lies wholly on the screen. On the
//   world canvas the size is the button's rectangle as the game camera shows it (its shorter
//   projected edges): a tap reaches a lock area's price through that rectangle only; the lock
//   area's box collider keeps gears off locked ground and takes no tap.
// - Every active text fits its box (wrapped at spaces, no line and no block larger than the box)
//   as it stands and at its longest expected content. A figure the game's number format wrote in
//   its suffix form ("1.23K", "4.56aa") may take any value of that suffix ("888.88K", or
//   "1000.00K" where the quotient rounds up); a figure that is one of the player's balances (money,
//   coins, the leaderboard score, the new home's stored income, booted large enough to show the
//   suffix form), or a rate per minute ("$12/MIN", "$12/min") grows without end and is measured
//   at the widest figure of every suffix; diamonds, a 32-bit count, at the widest up to "b". A text
//   of the world canvas also shows its letters at least kLegible points high through the game
//   camera.
// - On the main screen, in either world, the machine and the board (their meshes' bounds projected
//   through the game camera) lie wholly on the screen and nothing interactive or opaque (an image
//   at least half opaque) of the main panel covers them by more than 1 point each way; the same for
//   the trash bin while a gear is held, and for each piece of the world canvas (lock areas, power
//   gauge, click-boost timer, gear-reward offer, payout tips), which also lie apart from each other.
//   The slots' level labels lie over the board frame and inside the board.
// - In a home, no button or opaque image of the UI root covers the home's buttons and texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/core/ReferenceScreen.h"
#include "engine/render/Font.h"
#include "engine/render/MeshGen.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextMarkup.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIGeometry.h"
#include "game/ui/UIRoot.h"
#include "tests/game/progression/BoostGame.h"

namespace layout {

struct Element {
    eng::GameObject* go;
    eng::ScreenRect rect;
};

inline std::string PathOf(eng::GameObject* go, eng::GameObject* root) {
    std::string path = go->name;
    for (eng::Transform* t = go->transform()->parent(); t && t->gameObject() != root; t = t->parent())
        path = t->gameObject()->name + "/" + path;
    return path;
}

inline bool Holds(eng::GameObject* outer, eng::GameObject* inner) {
    for (eng::Transform* t = inner->transform()->parent(); t; t = t->parent())
        if (t->gameObject() == outer) return true;
    return false;
}

// The widest figure of the number format with one of the suffixes [1, units]: three wide digits
// and two decimals, or the four digits it writes where the quotient rounds up to the next thousand
// (999999 is "1000.00K").
inline std::string WidestFigure(eng::Font& font, size_t units = UIRoot::units.size() - 1) {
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

inline std::vector<std::string> Words(const std::string& text) {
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

inline size_t UnitIndex(const std::string& unit) {
    for (size_t i = 1; i < UIRoot::units.size(); ++i)
        if (UIRoot::units[i] == unit) return i;
    return 0;
}

// `text` with each figure of the suffix form at its widest: the player's growing counters (figures
// in `counters`, with the widest figure each can reach) and rates per minute ("$1.23K/MIN", which
// grow with the income) at the widest figure of every suffix, any other figure at the widest of its
// own suffix.
inline std::string AtLongest(eng::Font& font, const std::string& given,
                             const std::map<std::string, std::string>& counters) {
    static const std::regex rate(R"([0-9]+(\.[0-9]+)?(K|m|b|t|[ab][a-z])?(?=/(MIN|min)))");
    static const std::regex figure(
        R"((^|[ $+x\-])([0-9]{1,3}\.[0-9]{2}(K|m|b|t|[ab][a-z]))(?=$|[ %<]|/(MIN|min)))");
    const std::string text = std::regex_replace(given, rate, WidestFigure(font));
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

// Calls `f` with the eight world-space corners of the bounds of every visible mesh under `root`.
template <class F>
void ForEachMeshCorner(eng::GameObject* root, F&& f) {
    std::vector<eng::MeshRenderer*> meshes;
    if (root) root->GetComponentsInChildren<eng::MeshRenderer>(meshes);
    for (eng::MeshRenderer* m : meshes) {
        if (!m->gameObject()->activeInHierarchy() || !m->visible) continue;
        eng::Vec3 lo, hi;
        eng::MeshGen::Build(m->desc).Bounds(lo, hi);
        const eng::Mat4 world = m->transform()->WorldMatrix();
        for (int c = 0; c < 8; ++c)
            f(eng::Vec3(world *
                        eng::Vec4(c & 1 ? hi.x : lo.x, c & 2 ? hi.y : lo.y, c & 4 ? hi.z : lo.z, 1.f)));
    }
}

// The screen rectangle of every visible mesh under `root`, through the main camera.
inline std::optional<eng::ScreenRect> ScreenBoundsOf(eng::GameObject* root) {
    std::optional<eng::ScreenRect> out;
    ForEachMeshCorner(root, [&](const eng::Vec3& corner) {
        const eng::Vec3 s = eng::Camera::main->WorldToScreenPoint(corner);
        const eng::Vec2 p{s.x, s.y};
        if (!out) out = eng::ScreenRect{p, p, p};
        out->min = glm::min(out->min, p);
        out->max = glm::max(out->max, p);
    });
    if (out) out->center = (out->min + out->max) * 0.5f;
    return out;
}

// Interactive, or an image at least half opaque: what hides the world under it or takes its taps.
inline bool Covers(eng::GameObject* go) {
    const auto* image = go->GetComponent<eng::Image>();
    const bool opaque = image && image->enabled() && image->color.a >= 0.5f;
    return opaque || go->GetComponent<eng::Button>() || go->GetComponent<eng::InputField>();
}

inline bool Overlap(const eng::ScreenRect& a, const eng::ScreenRect& b) {
    const float w = std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x);
    const float h = std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y);
    return w > 1.f && h > 1.f;
}

// The world-space box around every visible mesh under `root`.
inline void WorldBoundsOf(eng::GameObject* root, eng::Vec3& lo, eng::Vec3& hi) {
    lo = eng::Vec3(1e9f);
    hi = eng::Vec3(-1e9f);
    ForEachMeshCorner(root, [&](const eng::Vec3& p) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    });
}

// The width and height a rectangle shows on the screen: its shorter projected edges, so that a
// rectangle on the tilted ground counts at its far, narrower side.
inline std::optional<eng::Vec2> ProjectedSize(eng::RectTransform* rt) {
    eng::Canvas* c = rt ? rt->canvas() : nullptr;
    eng::Camera* cam = c ? c->eventCamera() : nullptr;
    if (!c || (!cam && c->rootCanvas()->renderMode == eng::Canvas::RenderMode::WorldSpace))
        return std::nullopt;
    c->rootCanvas()->UpdatePlacement();
    eng::Vec3 w[4];  // bottom left, top left, top right, bottom right
    rt->GetWorldCorners(w);
    eng::Vec2 s[4];
    for (int i = 0; i < 4; ++i) s[i] = eng::UIGeometry::WorldToScreen(cam, w[i]);
    return eng::Vec2{std::min(glm::length(s[3] - s[0]), glm::length(s[2] - s[1])),
                     std::min(glm::length(s[1] - s[0]), glm::length(s[2] - s[3]))};
}

// The screen rectangle the letters of `t` cover: its laid-out block, centred in its box.
inline std::optional<eng::ScreenRect> InkRectOf(eng::Font& font, eng::Text* t) {
    auto* rt = t->gameObject()->GetComponent<eng::RectTransform>();
    eng::Canvas* c = rt ? rt->canvas() : nullptr;
    eng::Camera* cam = c ? c->eventCamera() : nullptr;
    if (!cam) return std::nullopt;
    c->rootCanvas()->UpdatePlacement();
    eng::TextStyle style;
    style.fontSize = static_cast<float>(t->fontSize);
    const eng::UIRect box = rt->rect();
    const eng::Vec2 half = eng::TextLayout::Layout(font, t->text, style, box.size).size * 0.5f;
    const eng::Vec2 mid = box.center();
    eng::ScreenRect out{eng::Vec2(1e9f), eng::Vec2(-1e9f), {}};
    for (int i = 0; i < 4; ++i) {
        const eng::Vec3 local{mid.x + (i & 1 ? half.x : -half.x), mid.y + (i & 2 ? half.y : -half.y), 0.f};
        const eng::Vec2 p = eng::UIGeometry::WorldToScreen(cam, t->transform()->TransformPoint(local));
        out.min = glm::min(out.min, p);
        out.max = glm::max(out.max, p);
    }
    out.center = (out.min + out.max) * 0.5f;
    return out;
}

inline std::string RectText(const eng::ScreenRect& r) {
    return "(" + std::to_string(int(r.min.x)) + ", " + std::to_string(int(r.min.y)) + ") - (" +
           std::to_string(int(r.max.x)) + ", " + std::to_string(int(r.max.y)) + ")";
}

class LayoutCheck : public BoostGame {
  protected:
    static constexpr float kLegible = 24.f;  // the smallest letters that read at arm's length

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
            const eng::Vec2 size =
                ProjectedSize(go->GetComponent<eng::RectTransform>()).value_or(r->max - r->min);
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

    // Every active text under `root` (on a canvas in the world) whose letters show smaller than
    // kLegible points: its font size times the screen height one unit of its rectangle takes.
    std::vector<std::string> CheckLegible(eng::GameObject* root, const std::string& what) {
        std::vector<std::string> out;
        std::vector<eng::Text*> texts;
        root->GetComponentsInChildren<eng::Text>(texts);
        for (eng::Text* t : texts) {
            if (!t->gameObject()->activeInHierarchy() || t->text.empty()) continue;
            auto* rt = t->gameObject()->GetComponent<eng::RectTransform>();
            auto size = ProjectedSize(rt);
            const float h = rt->rect().size.y;
            if (!size || h <= 0) continue;
            const float shown = static_cast<float>(t->fontSize) * size->y / h;
            if (shown < kLegible - 0.05f)
                out.push_back(what + "/" + PathOf(t->gameObject(), root) + " \"" + t->text + "\" shows " +
                              std::to_string(int(shown + 0.5f)) + " pt high (font " +
                              std::to_string(t->fontSize) + ")");
        }
        return out;
    }

    // Every two of `pieces` (active ones) whose screen rectangles overlap.
    static std::vector<std::string> CheckApart(eng::GameObject* root,
                                               const std::vector<eng::Transform*>& pieces) {
        std::vector<std::string> out;
        std::vector<std::pair<eng::Transform*, eng::ScreenRect>> shown;
        for (eng::Transform* t : pieces) {
            if (!t || !t->gameObject()->activeInHierarchy()) continue;
            auto r = eng::UIGeometry::ScreenRectOf(t->gameObject()->GetComponent<eng::RectTransform>());
            if (r) shown.emplace_back(t, *r);
        }
        for (size_t i = 0; i < shown.size(); ++i)
            for (size_t j = i + 1; j < shown.size(); ++j)
                if (Overlap(shown[i].second, shown[j].second))
                    out.push_back(PathOf(shown[i].first->gameObject(), root) + " " +
                                  RectText(shown[i].second) + " overlaps " +
                                  PathOf(shown[j].first->gameObject(), root) + " " +
                                  RectText(shown[j].second));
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
            p.NewHomeMoney = 6666666;  // the new home's stored income: grows with the income
            p.NewHomeTime = 150;       // two coin stacks and the timer to the next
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
                     {UIRoot::GetNumStr(6666666, 0), widest},
                     {UIRoot::GetNumStr(888888, 0), WidestFigure(*font_, 3)}};
        Play(0.6);
    }

    std::shared_ptr<eng::Font> font_;
    std::map<std::string, std::string> counters_;  // a balance's figure -> the widest it can reach
};

inline std::string Lines(const std::vector<std::string>& v) {
    std::string s;
    for (const std::string& l : v) s += "\n  " + l;
    return s;
}

}  // namespace layout
