/*
 * Opens the exchange shop and starts its offers. Init hooks the close button, gathers the offer
 * components, initialises them and asks the main panel to show its top bar; Close unhooks the
 * button and hides the bar again, so the two calls must stay paired.
 */
#include "game/ui/ShopPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "game/ui/DiamondsItemCom.h"
#include "game/ui/MainPanel.h"
#include "game/ui/UIRoot.h"

COG_COMPONENT(ShopPanel) {
    t.Inherits<BasePanel>();
}

void ShopPanel::Awake() {
    CloseBtn = eng::ChildComponent<eng::Button>(transform(), "Root/Close");
}

void ShopPanel::Init() {
    BasePanel::Init();
    if (CloseBtn) closeId_ = CloseBtn->onClick.AddListener([this] { CloseBtnCB(); });
    // Init gathers the offers again each time, so old entries are dropped first to avoid
    // duplicates.
    DiamondsItemComs.clear();
    if (eng::Transform* items = transform()->Find("Root/DiamondsItems"))
        for (eng::Transform* c : items->children())
            if (auto* offer = c->gameObject()->GetComponent<DiamondsItemCom>())
                DiamondsItemComs.push_back(offer);
    for (DiamondsItemCom* offer : DiamondsItemComs) offer->Init();
    // The main panel may not be open, in which case the bar is left alone.
    if (MainPanel* main = UIRoot::Inst ? UIRoot::Inst->Get<MainPanel>() : nullptr) main->ShowTop();
}

void ShopPanel::Close() {
    BasePanel::Close();
    if (CloseBtn && closeId_) CloseBtn->onClick.RemoveListener(closeId_);
    closeId_ = 0;
    if (MainPanel* main = UIRoot::Inst ? UIRoot::Inst->Get<MainPanel>() : nullptr) main->HideTop();
}

void ShopPanel::CloseBtnCB() {
    if (UIRoot* ui = UIRoot::Inst.Get()) ui->Close<ShopPanel>();
}
