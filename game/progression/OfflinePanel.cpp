#include "game/progression/OfflinePanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/DataContral.h"
#include "game/floor/GameContral.h"
#include "game/platform/ADButton.h"
#include "game/ui/MainPanel.h"
#include "game/ui/UIRoot.h"

COG_COMPONENT(OfflinePanel) {}

double OfflinePanel::Amount(float minutes) {
    const float m = std::clamp(minutes, MinMinutes, MaxMinutes);
    const float speed = GameContral::CurrentEarningSpeed();
    const float floors = DataContral::Player ? DataContral::Player->FloorsItem.Value() : 0.f;
    return static_cast<double>(m * ShareOfEarnings * speed * (floors + 1.f));
}

void OfflinePanel::Awake() {
    CloseBtn = eng::ChildComponent<eng::Button>(transform(), "Close");
    Effect = transform()->Find("Root/Effect");
    Money = eng::ChildComponent<eng::Text>(transform(), "Root/Money/Num");
    CloseTxt = eng::ChildComponent<eng::Text>(transform(), "Close/Text");
    ADButton = eng::ChildComponent<eng::Button>(transform(), "ADButton");
}

void OfflinePanel::Init() {
    BasePanel::Init();
    if (CloseBtn) closeId_ = CloseBtn->onClick.AddListener([this] { CloseCB(); });
    if (ADButton) adId_ = ADButton->onClick.AddListener([this] { ADCB(); });
}

void OfflinePanel::SetTime(float minutes) {
    money = Amount(minutes);
    const std::string num = UIRoot::GetNumStr(money, 0);
    if (Money) Money->text = num;
    if (CloseTxt) CloseTxt->text = "get only $" + num;
}

void OfflinePanel::Close() {
    BasePanel::Close();
    if (CloseBtn && closeId_) CloseBtn->onClick.RemoveListener(closeId_);
    if (ADButton && adId_) ADButton->onClick.RemoveListener(adId_);
    closeId_ = adId_ = 0;
    // The cross-promotion canvas follows the offline panel.
    if (GameContral* gc = GameContral::Inst) {
        gc->IsShowAD = true;
        if (gc->AD) gc->AD->gameObject()->SetActive(true);
    }
}

void OfflinePanel::Pay(double amount) {
    if (paid_) return;
    paid_ = true;
    UIRoot* ui = UIRoot::Inst.Get();
    MainPanel* main = ui ? ui->Get<MainPanel>() : nullptr;
    // The money flies in from the close button and is credited at the end of the flight.
    if (main) main->ShowMoney(CloseBtn ? CloseBtn->transform()->position() : eng::Vec3(0.f), amount, false);
}

void OfflinePanel::CloseCB() {
    Pay(money);
    if (UIRoot* ui = UIRoot::Inst.Get()) ui->Close<OfflinePanel>();
}

void OfflinePanel::ADCB() {
    ::ADButton* ad = ADButton ? ADButton->gameObject()->GetComponent<::ADButton>() : nullptr;
    if (!ad || paid_) return;
    eng::WeakRef<OfflinePanel> self(this);
    ad->ShowRewardAD("offline", [self](bool watched) {
        OfflinePanel* p = self.Get();
        if (!p) return;
        p->Pay(watched ? 2 * p->money : p->money);
        if (UIRoot* ui = UIRoot::Inst.Get()) ui->Close<OfflinePanel>();
    });
}
