/*
 * Turns the minutes away into a money amount and hands it to the base panel's Offer through
 * SetTime. Closing the panel, however it was paid, also lets the promotion canvas show.
 */
#include "game/progression/OfflinePanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "game/data/DataContral.h"
#include "game/floor/GameContral.h"
#include "game/ui/UIRoot.h"

COG_COMPONENT(OfflinePanel) {}

double OfflinePanel::Amount(float minutes) {
    // Three hours away count as 120 minutes: at a speed of 100 with no floor bonus the offer is
    // 120 x 0.03 x 100 = 360.
    const float m = std::clamp(minutes, MinMinutes, MaxMinutes);
    const float speed = GameContral::CurrentEarningSpeed();
    // Without a player the bonus is 0, which leaves the factor at 1.
    const float floors = DataContral::Player ? DataContral::Player->FloorsItem.Value() : 0.f;
    return static_cast<double>(m * ShareOfEarnings * speed * (floors + 1.f));
}

void OfflinePanel::Awake() {
    MoneyRewardPanel::Awake();
    ADButton = eng::ChildComponent<eng::Button>(transform(), "ADButton");
}

void OfflinePanel::SetTime(float minutes) {
    Offer(Amount(minutes));
}

void OfflinePanel::Close() {
    MoneyRewardPanel::Close();
    // The cross-promotion canvas follows the offline panel.
    if (GameContral* gc = GameContral::Inst) {
        gc->IsShowAD = true;
        if (gc->AD) gc->AD->gameObject()->SetActive(true);
    }
}

void OfflinePanel::CloseSelf() {
    if (UIRoot* ui = UIRoot::Inst.Get()) ui->Close<OfflinePanel>();
}
