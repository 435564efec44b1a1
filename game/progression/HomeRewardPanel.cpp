/*
 * Pays out the stored home income once per panel. The close button and the advertisement both end
 * in Collect, one with the plain amount and the other with it multiplied by ADTimes, and Collect
 * starts the coins, calls GetHomeReward and closes the panel. Until then OnHomeMoney keeps Money
 * equal to the stored amount.
 */
#include "game/progression/HomeRewardPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/DataContral.h"
#include "game/platform/ADButton.h"
#include "game/ui/MainPanel.h"
#include "game/ui/UIRoot.h"

COG_COMPONENT(HomeRewardPanel) {}

void HomeRewardPanel::Awake() {
    CloseBtn = eng::ChildComponent<eng::Button>(transform(), "Root/Close");
    ADBtn = eng::ChildComponent<eng::Button>(transform(), "Root/ADButton");
    Info = eng::ChildComponent<eng::Text>(transform(), "Root/Info");
}

void HomeRewardPanel::Init() {
    BasePanel::Init();
    if (CloseBtn) closeId_ = CloseBtn->onClick.AddListener([this] { CloseCB(); });
    if (ADBtn) adId_ = ADBtn->onClick.AddListener([this] { ADBtnCB(); });
    EvtDispatcher::AddListener(Events::HomeMoneyUpdata, {this, &HomeRewardPanel::OnHomeMoney});
    subscribed_ = true;
}

void HomeRewardPanel::Close() {
    BasePanel::Close();
    if (CloseBtn && closeId_) CloseBtn->onClick.RemoveListener(closeId_);
    if (ADBtn && adId_) ADBtn->onClick.RemoveListener(adId_);
    // Zeroed ids and the cleared flag let a second Close pass without removing anything again.
    closeId_ = adId_ = 0;
    if (subscribed_)
        EvtDispatcher::RemoveListener(Events::HomeMoneyUpdata, {this, &HomeRewardPanel::OnHomeMoney});
    subscribed_ = false;
}

void HomeRewardPanel::SetMoney(float money) {
    Money = money;
    if (Info) Info->text = "You Have Stored <color=#00ff2e>$" + UIRoot::GetNumStr(money, 0) + "</color>";
}

void HomeRewardPanel::OnHomeMoney(const EvtArgs&) {
    if (!paid_ && DataContral::playerData) SetMoney(DataContral::playerData->NewHomeMoney);
}

void HomeRewardPanel::Collect(float amount) {
    UIRoot* ui = UIRoot::Inst.Get();
    MainPanel* main = ui ? ui->Get<MainPanel>() : nullptr;
    if (paid_ || !main) return;  // nothing to pay through: the money stays stored
    // Set before the calls below: if GetHomeReward raises HomeMoneyUpdata, OnHomeMoney then leaves
    // the shown amount alone, and a second press cannot pay again.
    paid_ = true;
    // The coins fly in from the advertisement button; the money is credited when they land.
    main->CreateObjEffect(ADBtn ? ADBtn->transform()->position() : eng::Vec3(0.f), amount, main->CoinIconTra,
                          0);
    if (DataContral::Player) DataContral::Player->GetHomeReward();
    if (ui) ui->Close<HomeRewardPanel>();
}

void HomeRewardPanel::CloseCB() {
    Collect(Money);
}

void HomeRewardPanel::ADBtnCB() {
    ::ADButton* ad = ADBtn ? ADBtn->gameObject()->GetComponent<::ADButton>() : nullptr;
    if (!ad || paid_) return;
    // The answer may come after the panel is gone, so the callback holds a weak reference and does
    // nothing in that case.
    eng::WeakRef<HomeRewardPanel> self(this);
    ad->ShowRewardAD("freemoney", [self](bool watched) {
        HomeRewardPanel* p = self.Get();
        // Money is read when the answer arrives, not when the video starts: 100 stored plus 20
        // earned meanwhile pays 360.
        if (p && watched) p->Collect(ADTimes * p->Money);
    });
}
