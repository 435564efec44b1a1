/*
 * Sells money for diamonds in one shop row. Init fixes the payout from the present earning speed,
 * writes both labels and attaches the listeners. After that, each diamond change runs Refresh,
 * which decides whether the button takes taps. A purchase goes through the main panel, whose
 * SetDiamonds triggers that same event, so the button updates itself.
 */
#include "game/ui/DiamondsItemCom.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Const.h"
#include "game/data/DataContral.h"
#include "game/floor/GameContral.h"
#include "game/platform/SDKManager.h"
#include "game/ui/MainPanel.h"
#include "game/ui/UIRoot.h"

COG_COMPONENT(DiamondsItemCom) {
    t.Field("RewardNum", &DiamondsItemCom::RewardNum).Field("ConsumeNum", &DiamondsItemCom::ConsumeNum);
}

void DiamondsItemCom::Awake() {
    BuyBtn = eng::ChildComponent<eng::Button>(transform(), "Buy");
    NumTxt = eng::ChildComponent<eng::Text>(transform(), "Num");
    ConsumeNumTxt = eng::ChildComponent<eng::Text>(transform(), "Buy/Num");
}

void DiamondsItemCom::Init() {
    // At a speed of 3, a RewardNum of 60 pays 180.
    MoneyValue = GameContral::CurrentEarningSpeed() * static_cast<float>(RewardNum);
    if (NumTxt) NumTxt->text = UIRoot::GetNumStr(MoneyValue, 0);
    if (ConsumeNumTxt) ConsumeNumTxt->text = fmt::format("x{}", ConsumeNum);
    // The stored id keeps a repeated Init from adding a second listener, which would make one tap
    // buy twice.
    if (BuyBtn && !buyId_) buyId_ = BuyBtn->onClick.AddListener([this] { BuyBtnCB(); });
    if (!subscribed_) {
        EvtDispatcher::AddListener(Events::OnDiamondsChange, {this, &DiamondsItemCom::Refresh});
        subscribed_ = true;
    }
    Refresh();
}

void DiamondsItemCom::OnDestroy() {
    if (BuyBtn && buyId_) BuyBtn->onClick.RemoveListener(buyId_);
    buyId_ = 0;
    if (subscribed_)
        EvtDispatcher::RemoveListener(Events::OnDiamondsChange, {this, &DiamondsItemCom::Refresh});
    subscribed_ = false;
}

void DiamondsItemCom::Refresh(const EvtArgs&) {
    const PlayerInfo* p = DataContral::playerData.get();
    if (BuyBtn) BuyBtn->interactable = p && p->Diamonds >= ConsumeNum;
}

void DiamondsItemCom::BuyBtnCB() {
    MainPanel* main = UIRoot::Inst ? UIRoot::Inst->Get<MainPanel>() : nullptr;
    if (!main) return;
    // The label counts offers from 1: the first sibling reports "money1".
    if (SDKManager::Inst)
        SDKManager::Inst->SendEvent(Const::E_Shop, Const::E_Diamond,
                                    fmt::format("money{}", transform()->GetSiblingIndex() + 1), true);
    if (BuyBtn) {
        eng::Transform* t = BuyBtn->transform();
        // Ends a punch still running, so that quick taps do not start the next one from a shrunken
        // scale.
        eng::Tweens::Complete(t);
        eng::Tweens::PunchScale(t, eng::Vec3(-0.2f), 0.15f, 1, 0);
    }
    // Relies on Refresh having disabled the button whenever the balance is below ConsumeNum.
    main->SetDiamonds(-static_cast<float>(ConsumeNum));
    main->ShowMoney(BuyBtn ? BuyBtn->transform()->position() : transform()->position(), MoneyValue, false);
}
