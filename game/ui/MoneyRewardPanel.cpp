/*
 * Pays out an offered amount of money at most once per panel object. Offer stores the figure that
 * both buttons later read, so it has to run before either is pressed. CloseCB pays at once, ADCB
 * waits for the video's result, and both go through Pay, where paid_ blocks a second payment.
 */
#include "game/ui/MoneyRewardPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/platform/ADButton.h"
#include "game/ui/MainPanel.h"
#include "game/ui/UIRoot.h"

void MoneyRewardPanel::Awake() {
    CloseBtn = eng::ChildComponent<eng::Button>(transform(), "Close");
    Effect = transform()->Find("Root/Effect");
    Money = eng::ChildComponent<eng::Text>(transform(), "Root/Money/Num");
    CloseTxt = eng::ChildComponent<eng::Text>(transform(), "Close/Text");
}

void MoneyRewardPanel::Init() {
    BasePanel::Init();
    if (CloseBtn) closeId_ = CloseBtn->onClick.AddListener([this] { CloseCB(); });
    // Close asks AdButton again to remove this listener, so a subclass must return the same button
    // for as long as the panel is open.
    if (eng::Button* ad = AdButton()) adId_ = ad->onClick.AddListener([this] { ADCB(); });
}

void MoneyRewardPanel::Offer(double amount) {
    money = amount;
    const std::string num = UIRoot::GetNumStr(money, 0);
    if (Money) Money->text = num;
    if (CloseTxt) CloseTxt->text = "get only $" + num;
}

void MoneyRewardPanel::Close() {
    BasePanel::Close();
    if (CloseBtn && closeId_) CloseBtn->onClick.RemoveListener(closeId_);
    if (eng::Button* ad = AdButton(); ad && adId_) ad->onClick.RemoveListener(adId_);
    closeId_ = adId_ = 0;
}

void MoneyRewardPanel::Pay(double amount) {
    if (paid_) return;
    paid_ = true;
    UIRoot* ui = UIRoot::Inst.Get();
    MainPanel* main = ui ? ui->Get<MainPanel>() : nullptr;
    // The money flies in from the close button and is credited at the end of the flight.
    if (main) main->ShowMoney(CloseBtn ? CloseBtn->transform()->position() : eng::Vec3(0.f), amount, false);
}

void MoneyRewardPanel::CloseCB() {
    // Pay comes before closing because it reads the position of this panel's close button.
    Pay(money);
    CloseSelf();
}

void MoneyRewardPanel::ADCB() {
    eng::Button* button = AdButton();
    ADButton* ad = button ? button->gameObject()->GetComponent<ADButton>() : nullptr;
    if (!ad || paid_) return;
    // The panel may be closed while the video runs; the weak reference then yields null and the
    // callback does nothing.
    eng::WeakRef<MoneyRewardPanel> self(this);
    ad->ShowRewardAD(Placement(), [self](bool watched) {
        MoneyRewardPanel* p = self.Get();
        if (!p) return;
        // An offer of 500 pays 1000 after a watched video and still 500 when it was not completed.
        p->Pay(watched ? 2 * p->money : p->money);
        p->CloseSelf();
    });
}
