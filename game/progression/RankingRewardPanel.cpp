/*
 * Offers a cash prize based on the current earning speed. The base panel is given the amount, the
 * advertisement button and the way to close.
 */
#include "game/progression/RankingRewardPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "game/floor/GameContral.h"
#include "game/ui/UIRoot.h"

COG_COMPONENT(RankingRewardPanel) {}

double RankingRewardPanel::Prize() {
    // Outside a world scene (the home) the figure saved with the world stands in.
    const float speed = GameContral::CurrentEarningSpeed();
    // A speed of 150 gives a prize of 300.
    return 2.0 * speed;
}

void RankingRewardPanel::Awake() {
    MoneyRewardPanel::Awake();
    ADBtn = eng::ChildComponent<eng::Button>(transform(), "ADButton");
}

void RankingRewardPanel::Init() {
    MoneyRewardPanel::Init();
    // The amount is worked out anew at each Init, after the base has been set up.
    Offer(Prize());
}

void RankingRewardPanel::CloseSelf() {
    if (UIRoot* ui = UIRoot::Inst.Get()) ui->Close<RankingRewardPanel>();
}
