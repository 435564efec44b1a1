#include "game/progression/RankingRewardPanel.h"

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

COG_COMPONENT(RankingRewardPanel) {}

double RankingRewardPanel::Prize() {
    // Outside a world scene (the home) the figure saved with the world stands in.
    const float speed = GameContral::CurrentEarningSpeed();
    return 2.0 * speed;
}

void RankingRewardPanel::Awake() {
    CloseBtn = eng::ChildComponent<eng::Button>(transform(), "Close");
    ADBtn = eng::ChildComponent<eng::Button>(transform(), "ADButton");
    Effect = transform()->Find("Root/Effect");
    Money = eng::ChildComponent<eng::Text>(transform(), "Root/Money/Num");
    CloseTxt = eng::ChildComponent<eng::Text>(transform(), "Close/Text");
}

void RankingRewardPanel::Init() {
    BasePanel::Init();
    if (CloseBtn) closeId_ = CloseBtn->onClick.AddListener([this] { CloseCB(); });
    if (ADBtn) adId_ = ADBtn->onClick.AddListener([this] { ADCB(); });
    money = Prize();
    const std::string num = UIRoot::GetNumStr(money, 0);
    if (Money) Money->text = num;
    if (CloseTxt) CloseTxt->text = "get only $" + num;
}

void RankingRewardPanel::Close() {
    BasePanel::Close();
    if (CloseBtn && closeId_) CloseBtn->onClick.RemoveListener(closeId_);
    if (ADBtn && adId_) ADBtn->onClick.RemoveListener(adId_);
    closeId_ = adId_ = 0;
}

void RankingRewardPanel::Pay(double amount) {
    if (paid_) return;
    paid_ = true;
    UIRoot* ui = UIRoot::Inst.Get();
    MainPanel* main = ui ? ui->Get<MainPanel>() : nullptr;
    // The money flies in from the close button and is credited at the end of the flight.
    if (main) main->ShowMoney(CloseBtn ? CloseBtn->transform()->position() : eng::Vec3(0.f), amount, false);
}

void RankingRewardPanel::CloseCB() {
    Pay(money);
    if (UIRoot* ui = UIRoot::Inst.Get()) ui->Close<RankingRewardPanel>();
}

void RankingRewardPanel::ADCB() {
    ADButton* ad = ADBtn ? ADBtn->gameObject()->GetComponent<ADButton>() : nullptr;
    if (!ad || paid_) return;
    eng::WeakRef<RankingRewardPanel> self(this);
    ad->ShowRewardAD("ranking", [self](bool watched) {
        RankingRewardPanel* p = self.Get();
        if (!p) return;
        p->Pay(watched ? 2 * p->money : p->money);
        if (UIRoot* ui = UIRoot::Inst.Get()) ui->Close<RankingRewardPanel>();
    });
}
