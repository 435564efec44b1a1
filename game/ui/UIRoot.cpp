/*
 * Keeps the stack of open panels and offers helpers for UI positions and number and time texts.
 * Open names a panel, gives it a sorting layer, attaches it under Root, lists it and only then
 * runs its Init and Show. CloseExact unlists and destroys it, and sends OnBackMainPanel when the
 * main panel is what remains. The list holds weak references, so lookups prune dead entries first.
 * The static helpers reach the live root through Inst and have fallbacks for when there is none.
 */
#include "game/ui/UIRoot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/ReferenceScreen.h"
#include "engine/core/Registry.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIGeometry.h"
#include "game/core/EvtDispatcher.h"
#include "game/ui/UIGraphicRaycaster.h"

COG_COMPONENT(UIRoot) {}

eng::WeakRef<UIRoot> UIRoot::Inst;
std::function<bool()> UIRoot::factoryExists;

namespace {
constexpr int kUILayer = 5;  // the layer named "UI"

std::array<std::string, 57> MakeUnits() {
    // Index k stands for 1000 to the power k. The loop fills 5 to 30 with "aa" to "az" and 31 to
    // 56 with "ba" to "bz", which makes 57 entries.
    std::array<std::string, 57> u{"", "K", "m", "b", "t"};
    for (int i = 0; i < 26; ++i) {
        u[5 + i] = std::string("a") + static_cast<char>('a' + i);
        u[31 + i] = std::string("b") + static_cast<char>('a' + i);
    }
    return u;
}

// `v` with `decimals` digits after the point, rounded half away from zero on its 15 significant
// digits (how the game's number patterns round: 2.5 -> "3", 0.15 -> "0.2"). No "-0".
std::string Fixed(double v, int decimals) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    bool neg = v < 0;
    char buf[64];
    // One digit before the point and 14 after give the 15 significant digits; rounding then works
    // on this text, not on the binary value.
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(v));  // d.dddddddddddddde+XX
    std::string digits;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digits.push_back(*p);
    int exp = std::atoi(p + 1);
    int intDigits = exp + 1;
    // For 0.15 with one decimal the exponent is -1, so keep is 0 + 1 = 1: kept is "1", the next
    // digit 5 rounds it up to "2", and the padding below makes "02", printed as "0.2". A negative
    // keep means the value lies too far below the last place to round up, so kept stays empty and
    // the result is zero.
    int keep = intDigits + decimals;  // digits before the rounding position
    std::string kept;
    bool up = false;
    if (keep >= 0) {
        kept = digits.substr(0, std::min<size_t>(static_cast<size_t>(keep), digits.size()));
        up = static_cast<size_t>(keep) < digits.size() && digits[static_cast<size_t>(keep)] >= '5';
        while (static_cast<int>(kept.size()) < keep) kept.push_back('0');
    }
    if (up) {
        // The carry turns trailing nines into zeros. 9.99 with one decimal keeps "99", becomes
        // "00", and gets a leading 1: "100", printed as "10.0". An empty kept also lands in the
        // insert, so 0.05 gives "0.1".
        int i = static_cast<int>(kept.size()) - 1;
        for (; i >= 0 && kept[static_cast<size_t>(i)] == '9'; --i) kept[static_cast<size_t>(i)] = '0';
        if (i >= 0)
            ++kept[static_cast<size_t>(i)];
        else
            kept.insert(kept.begin(), '1');
    }
    // kept is the value times 10^decimals, as an integer
    while (static_cast<int>(kept.size()) < decimals + 1) kept.insert(kept.begin(), '0');
    std::string intPart = kept.substr(0, kept.size() - static_cast<size_t>(decimals));
    size_t nz = intPart.find_first_not_of('0');
    intPart = nz == std::string::npos ? "0" : intPart.substr(nz);
    std::string out = intPart;
    if (decimals > 0) out += "." + kept.substr(kept.size() - static_cast<size_t>(decimals));
    // The sign is decided after rounding, so -0.4 without decimals gives "0".
    bool zero = std::all_of(kept.begin(), kept.end(), [](char c) { return c == '0'; });
    return neg && !zero ? "-" + out : out;
}

std::string TwoDigits(long long v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld", v);
    return buf;
}
}  // namespace

const std::array<std::string, 57> UIRoot::units = MakeUnits();

// --- life cycle ------------------------------------------------------------------------------

void UIRoot::Awake() {
    Inst.Reset(this);
    gameObject()->DontDestroyOnLoad();
    eng::Transform* t = transform();
    if (eng::Transform* r = t->Find("Root")) Root.Reset(r->gameObject()->GetComponent<eng::RectTransform>());
    if (eng::Transform* b = t->Find("Banner")) Banner.Reset(b->gameObject());
    if (eng::Transform* c = t->Find("UICamera")) UICamera.Reset(c->gameObject()->GetComponent<eng::Camera>());
    // The UI sees the whole reference screen, whatever its height.
    if (auto* canvas = gameObject()->GetComponent<eng::Canvas>())
        canvas->referenceResolution = eng::ReferenceScreen::Size();
    if (eng::Camera* cam = UICamera.Get()) {
        // The orthographic size is half the visible height, so one world unit equals one reference
        // unit.
        cam->orthographicSize = eng::ReferenceScreen::Height() * 0.5f;
        cam->screenSize = eng::ReferenceScreen::Size();
    }
}

void UIRoot::OnDestroy() {
    // Inst is left alone when another live root has already taken it over.
    if (Inst.Get() == this || !Inst) Inst.Reset();
}

// --- the panel stack -----------------------------------------------------------------------

void UIRoot::Prune() {
    std::erase_if(m_currentUI, [](const eng::WeakRef<BasePanel>& p) { return !p; });
}

BasePanel* UIRoot::FindExact(const std::type_info& t) {
    Prune();
    // The type must match exactly; a panel of a derived class is not found.
    for (auto& w : m_currentUI)
        if (BasePanel* p = w.Get(); p && typeid(*p) == t) return p;
    return nullptr;
}

BasePanel* UIRoot::FindOpen(const std::string& className) {
    Prune();
    for (auto& w : m_currentUI)
        if (BasePanel* p = w.Get(); p && p->className() == className) return p;
    return nullptr;
}

std::vector<std::string> UIRoot::OpenPanelNames() {
    Prune();
    std::vector<std::string> out;
    // Prune has just removed dead references, so each one can be dereferenced here.
    for (auto& w : m_currentUI) out.push_back(w->className());
    return out;
}

eng::GameObject* UIRoot::InstantiatePanel(const std::string& name) {
    eng::GameObject* go = engine().Instantiate("UI/" + name);
    if (!go) eng::Log::Error("panel template 'UI/{}' is missing", name);
    return go;
}

BasePanel* UIRoot::Reject(eng::GameObject* go, const std::string& name) {
    eng::Log::Error("panel template 'UI/{}' has no {} component", name, name);
    // The instance is destroyed so that no panel without its component stays in the scene.
    engine().Destroy(go);
    return nullptr;
}

void UIRoot::AttachUnderRoot(BasePanel* panel) {
    eng::GameObject* go = panel->gameObject();
    auto* rt = go->GetComponent<eng::RectTransform>();
    eng::Vec2 omin{0.f}, omax{0.f};
    if (rt) {
        // The template's offsets are read before the parent changes and written back afterwards,
        // so the panel keeps its margins relative to Root.
        omin = rt->offsetMin();
        omax = rt->offsetMax();
    }
    if (eng::RectTransform* root = Root.Get()) go->transform()->SetParent(root->transform());
    go->layer = gameObject()->layer;
    if (rt) {
        rt->SetOffsetMin(omin);
        rt->SetOffsetMax(omax);
    }
    go->transform()->SetLocalPosition(eng::Vec3(0.f));
    go->transform()->SetLocalScale(eng::Vec3(1.f));
    if (rt) {
        rt->Sync();
        rt->SyncTree();  // positions read in Init are laid out against Root already
    }
}

void UIRoot::Open(BasePanel* panel, const std::string& name) {
    panel->className_ = name;
    int layer = panel->GetCurrentSortLayer();
    // -1 means no layer was set. Such panels take the next number, so each lands above those
    // numbered before it; a panel with its own layer keeps it and does not advance the counter.
    if (layer == -1) {
        layer = ++currentUILayer;
        panel->SetCurrentSortLayer(layer);
    }
    AttachUnderRoot(panel);
    eng::GameObject* go = panel->gameObject();
    auto* canvas = go->GetComponent<eng::Canvas>();
    // Canvas and raycaster are added only where the template lacks them, so a template may bring
    // its own.
    if (!canvas) canvas = go->AddComponent<eng::Canvas>();
    canvas->renderMode = eng::Canvas::RenderMode::CameraSpace;
    canvas->SetCamera(UICamera.Get());
    canvas->overrideSorting = true;
    canvas->sortingOrder = layer;
    auto* rc = go->GetComponent<UIGraphicRaycaster>();
    if (!rc) rc = go->AddComponent<UIGraphicRaycaster>();
    rc->SetLayerMask(1 << kUILayer);
    rc->ignoreReversedGraphics = false;
    // Listed before Init, so code run from Init or Show already finds the panel open.
    m_currentUI.emplace_back(panel);
    panel->Init();
    panel->Show();
}

void UIRoot::CloseExact(const std::type_info& t) {
    BasePanel* panel = FindExact(t);
    if (!panel) return;
    // Unlisted before Destroy, so the check below counts only the panels that remain.
    std::erase_if(m_currentUI, [panel](const eng::WeakRef<BasePanel>& p) { return p.Get() == panel; });
    panel->Destroy();
    if (ChackIsMainPanel()) {
        EvtDispatcher::Trigger(Events::OnBackMainPanel, EvtDispatcher::EmptyArgs());
        eng::Log::Debug("Back!");
    }
}

bool UIRoot::ChackIsMainPanel() {
    // Without the factory callback, or when it says no, the answer is false and closing a panel
    // sends no event.
    if (!factoryExists || !factoryExists()) return false;
    Prune();
    if (m_currentUI.size() == 1) return m_currentUI[0]->className() == "MainPanel";
    // With two panels open only the second is checked: a tutorial on top still counts as being on
    // the main panel.
    if (m_currentUI.size() == 2) return m_currentUI[1]->className() == "TutorialPanel";
    return false;
}

// --- positions -------------------------------------------------------------------------------

eng::Vec3 UIRoot::GetUIPos(eng::Vec3 coinPos) {
    UIRoot* self = Inst.Get();
    eng::Camera* scene = eng::Camera::main;
    if (!self || !scene) return coinPos;
    // The scene camera turns the position into a screen point, which the UI camera then projects
    // onto Root's plane. If that projection fails, the raw screen point is returned.
    eng::Vec3 sp = scene->WorldToScreenPoint(coinPos);
    eng::Vec3 world;
    if (eng::UIGeometry::ScreenPointToWorldPointInRectangle(self->Root.Get(), {sp.x, sp.y},
                                                            self->UICamera.Get(), &world))
        return world;
    return sp;
}

eng::Vec2 UIRoot::ScreenToUIPos(eng::Vec2 pos) {
    UIRoot* self = Inst.Get();
    eng::Vec2 local{0.f};
    if (!self) return local;
    eng::UIGeometry::ScreenPointToLocalPointInRectangle(
        self->gameObject()->GetComponent<eng::RectTransform>(), pos, self->UICamera.Get(), &local);
    return local;
}

// --- texts -----------------------------------------------------------------------------------

std::string UIRoot::GetNumStr(double num, int index) {
    // Infinity has to leave here, since dividing never brings it below 1000 and it would end up
    // with the last unit.
    if (std::isinf(num)) return Fixed(num, 0);
    if (num < 1000 || std::isnan(num)) return Fixed(num, index == 1 ? 1 : 0);
    int k = 0;
    // 1234567 is divided twice to 1.234567 with k = 2, giving "1.23m". The loop stops at the last
    // unit, so larger values just grow in front of "bz".
    while (num >= 1000 && k < static_cast<int>(units.size()) - 1) {
        num /= 1000;
        ++k;
    }
    return Fixed(num, 2) + units[static_cast<size_t>(k)];
}

std::string UIRoot::GetTimeStr(float s, bool remainMS) {
    if (std::isinf(s)) return "000";
    if (std::isnan(s) || s < 0) s = 0;
    s = std::min(s, 8.64e17f);  // 10^13 days: the parts stay in range
    float days = std::trunc(s / 86400.f);
    // Float rounding can make the product slightly larger than s; the clamp keeps the remainder
    // from going negative.
    s = std::max(0.f, s - days * 86400.f);
    float hours = std::trunc(s / 3600.f);
    s = std::max(0.f, s - hours * 3600.f);
    float minutes = std::trunc(s / 60.f);
    float seconds = std::max(0.f, std::trunc(s - minutes * 60.f));
    auto d = static_cast<long long>(days), h = static_cast<long long>(hours);
    std::string out;
    if (d > 0) out += TwoDigits(d) + ":";
    // Hours appear once there are days, even when zero, so the fields keep their places: 3725 s
    // gives "01:02:05" and 65 s gives "01:05" without remainMS.
    if (d > 0 || h > 0) out += TwoDigits(h) + ":";
    out += TwoDigits(static_cast<long long>(minutes)) + ":";
    out += remainMS ? "00:" + TwoDigits(static_cast<long long>(seconds))
                    : TwoDigits(static_cast<long long>(seconds));
    return out;
}
