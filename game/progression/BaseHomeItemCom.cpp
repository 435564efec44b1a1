/*
 * Binds one home part to its texts and its button. Awake looks up the children, Init attaches the
 * model and two listeners, and from then on a currency event or a press leads back to Refresh,
 * which rebuilds the texts from the model. Unbind is the shared teardown, used before a new Init
 * and on destruction.
 */
#include "game/progression/BaseHomeItemCom.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/services/Vibration.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/BaseHomeItemModel.h"
#include "game/data/DataContral.h"
#include "game/ui/UIRoot.h"

void BaseHomeItemCom::Awake() {
    eng::Transform* t = transform();
    ConsumeTxt = eng::ChildComponent<eng::Text>(t, "Consume");
    LvTxt = eng::ChildComponent<eng::Text>(t, "Lv");
    NameTxt = eng::ChildComponent<eng::Text>(t, "Name");
    InfoTxt = eng::ChildComponent<eng::Text>(t, "Info");
    Btn = gameObject()->GetComponent<eng::Button>();
    BtnImage = gameObject()->GetComponent<eng::Image>();
}

void BaseHomeItemCom::Init(BaseHomeItemModel* item) {
    // A repeated Init has to drop the earlier click listener first; otherwise its id would be
    // overwritten and one press would run BuyCB twice.
    Unbind();
    HomeItem = item;
    Refresh();
    EvtDispatcher::AddListener(CurrencyEvent(), {this, &BaseHomeItemCom::Refresh});
    subscribed_ = true;
    if (Btn) btnId_ = Btn->onClick.AddListener([this] { BuyCB(); });
}

void BaseHomeItemCom::Unbind() {
    if (subscribed_) EvtDispatcher::RemoveListener(CurrencyEvent(), {this, &BaseHomeItemCom::Refresh});
    subscribed_ = false;
    // An id of 0 stands for no listener, so Unbind can run before Init or twice in a row.
    if (Btn && btnId_) Btn->onClick.RemoveListener(btnId_);
    btnId_ = 0;
}

void BaseHomeItemCom::OnDestroy() {
    Unbind();
}

void BaseHomeItemCom::Refresh(const EvtArgs&) {
    if (!HomeItem || !IsAlive()) return;
    const BaseHomeItemModel& m = *HomeItem;
    const bool isMax = m.IsMax();
    if (ConsumeTxt) ConsumeTxt->text = isMax ? "MAX" : UIRoot::GetNumStr(m.Consume(), 0);
    // The level is checked besides CanUp: at level 5 of 5 the button is off even if CanUp holds.
    if (Btn) Btn->interactable = m.CanUp() && m.LV() < m.MaxLv();
    if (LvTxt) LvTxt->text = "Lvl." + std::to_string(m.LV());
    if (InfoTxt) InfoTxt->text = m.Info();
}

void BaseHomeItemCom::BuyCB() {
    if (!HomeItem || !HomeItem->CanUp()) return;
    HomeItem->AddLV();
    Refresh();
    // Tweens still running on the widget are completed before the new punch starts, so quick
    // presses do not stack punches.
    eng::Tweens::Complete(transform());
    eng::Tweens::PunchScale(transform(), eng::Vec3(-0.2f), 0.15f, 1, 0);
    if (DataContral::playerData && DataContral::playerData->HasVibrations)
        if (auto* v = engine().Get<eng::Vibration>()) v->Vibrate(20, 80);
}
