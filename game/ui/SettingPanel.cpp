/*
 * Runs the settings panel on top of the shared player record. Init hooks the buttons through Bind
 * and puts both switches in the record's state without animation; a tap flips the record first and
 * then animates the switch to match. Close removes every listener that Bind noted. SetButtonOnOff
 * does the drawing for both paths, with a time of 0 for the first and 0.5 s for the second.
 */
#include "game/ui/SettingPanel.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "game/data/DataContral.h"
#include "game/platform/SDKManager.h"
#include "game/ui/DebugPanel.h"
#include "game/ui/UIRoot.h"

COG_COMPONENT(SettingPanel) {
    t.Inherits<BasePanel>();
}

namespace {
const eng::Color kOn{34 / 255.f, 212 / 255.f, 95 / 255.f, 1};
const eng::Color kOff{144 / 255.f, 148 / 255.f, 160 / 255.f, 1};

eng::Graphic* GraphicOf(eng::Transform* t) {
    return t ? t->gameObject()->GetComponent<eng::Graphic>() : nullptr;
}
void FadeTo(eng::Transform* t, float alpha, float time) {
    eng::Graphic* g = GraphicOf(t);
    if (!g) return;
    // A fade still running from an earlier tap would keep writing alpha against the new one, so it
    // is stopped even when the value is set at once.
    eng::Tweens::Kill(g);
    if (time <= 0)
        g->color.a = alpha;
    else
        eng::UITweens::Fade(g, alpha, time);
}
}  // namespace

void SettingPanel::Awake() {
    eng::Transform* t = transform();
    CloseBtn = eng::ChildComponent<eng::Button>(t, "Root/Close");
    PrivacyBtn = eng::ChildComponent<eng::Button>(t, "Root/Privacy");
    Debug = eng::ChildComponent<eng::Button>(t, "Root/Debug");
    MusicBtn = eng::ChildComponent<eng::Button>(t, "Root/MusicBtn");
    VibrationtBtn = eng::ChildComponent<eng::Button>(t, "Root/VibrationtBtn");
    LVTxt = eng::ChildComponent<eng::Text>(t, "Root/LV");
    time = 0;
}

void SettingPanel::Bind(eng::Button* b, void (SettingPanel::*fn)()) {
    // Missing buttons are never stored, so Close can use each binding's button without a null
    // check.
    if (b) bindings_.push_back({b, b->onClick.AddListener([this, fn] { (this->*fn)(); })});
}

void SettingPanel::Init() {
    BasePanel::Init();
    Bind(CloseBtn, &SettingPanel::CloseBtnCB);
    Bind(PrivacyBtn, &SettingPanel::PrivacyBtnCB);
    Bind(Debug, &SettingPanel::DebugBtnCB);
    Bind(MusicBtn, &SettingPanel::MusicBtnCB);
    Bind(VibrationtBtn, &SettingPanel::VibrationtBtnCB);
    if (LVTxt) LVTxt->text = fmt::format("V {}", COGMILL_VERSION);
    if (const PlayerInfo* p = DataContral::playerData.get()) {
        // Time 0 makes the switches open in their saved state instead of sliding into it.
        if (MusicBtn) SetButtonOnOff(p->HasMusic, MusicBtn->transform(), 0);
        if (VibrationtBtn) SetButtonOnOff(p->HasVibrations, VibrationtBtn->transform(), 0);
    }
}

void SettingPanel::Close() {
    BasePanel::Close();
    for (const Binding& b : bindings_) b.button->onClick.RemoveListener(b.id);
    // Emptied so that the next Init starts a fresh list and no id is removed twice.
    bindings_.clear();
}

void SettingPanel::SetButtonOnOff(bool isOn, eng::Transform* _btn, float _time) {
    if (!_btn) return;
    if (auto* img = _btn->gameObject()->GetComponent<eng::Image>()) {
        eng::Tweens::Kill(img);
        if (_time <= 0)
            img->color = isOn ? kOn : kOff;
        else
            eng::UITweens::ColorTo(img, isOn ? kOn : kOff, _time);
    }
    eng::Transform* knob = _btn->childCount() > 0 ? _btn->GetChild(0) : nullptr;
    if (!knob) return;
    // The knob sits 30 units right of its anchor for on and 30 left for off; only x changes, y
    // keeps the template's value.
    const float x = isOn ? 30.f : -30.f;
    if (auto* rt = knob->gameObject()->GetComponent<eng::RectTransform>()) {
        eng::Tweens::Kill(knob);
        if (_time <= 0)
            rt->SetAnchoredPosition({x, rt->anchoredPosition().y});
        else
            eng::UITweens::AnchorPosX(rt, x, _time);
    }
    // The knob's first child is the "off" picture and the second the "on" picture, so they
    // cross-fade: on takes the first to alpha 0 and the second to 1.
    FadeTo(knob->childCount() > 0 ? knob->GetChild(0) : nullptr, isOn ? 0.f : 1.f, _time);
    FadeTo(knob->childCount() > 1 ? knob->GetChild(1) : nullptr, isOn ? 1.f : 0.f, _time);
}

void SettingPanel::CloseBtnCB() {
    if (UIRoot* ui = UIRoot::Inst.Get()) ui->Close<SettingPanel>();
}

void SettingPanel::PrivacyBtnCB() {
    if (SDKManager::Inst) SDKManager::Inst->ShowPrivacyPolicy();
}

void SettingPanel::DebugBtnCB() {
    // The tenth tap leaves time at 10, which is not above 10; the eleventh opens the panel and
    // restarts the count.
    if (++time > 10) {
        time = 0;
        if (UIRoot* ui = UIRoot::Inst.Get()) ui->Add<DebugPanel>();
    }
}

void SettingPanel::MusicBtnCB() {
    PlayerInfo* p = DataContral::playerData.get();
    if (!p) return;
    // The record changes even when the button is missing; the switch is drawn from the new value.
    p->HasMusic = !p->HasMusic;
    if (MusicBtn) SetButtonOnOff(p->HasMusic, MusicBtn->transform(), 0.5f);
}

void SettingPanel::VibrationtBtnCB() {
    PlayerInfo* p = DataContral::playerData.get();
    if (!p) return;
    p->HasVibrations = !p->HasVibrations;
    if (VibrationtBtn) SetButtonOnOff(p->HasVibrations, VibrationtBtn->transform(), 0.5f);
}
