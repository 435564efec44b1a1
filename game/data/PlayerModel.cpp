/*
 * Builds the world and home item models over one player record and runs the new home's income
 * timer in it. Live seconds from OnTimeChange and offline seconds from SetOfflineTime both pass
 * through UpdataHomeTime, so they earn alike. GetHomeReward restarts the timer.
 */
#include "game/data/PlayerModel.h"

#include <algorithm>

#include "game/core/Const.h"
#include "game/data/Currency.h"
#include "game/data/DataContral.h"
#include "game/platform/SDKManager.h"

namespace {
constexpr int kHomeTimeMax = 300;
}

PlayerModel::PlayerModel(PlayerInfo& data)
    : Data(&data),
      WallsItem(1, data),
      FurnituresItem(2, data),
      FloorsItem(3, data),
      HomeItems{&WallsItem, &FurnituresItem, &FloorsItem},
      NewWallsItem(1, data.Walls, data),
      NewFurnituresItem(2, data.Furnitures, data),
      NewFloorsItem(3, data.Floors, data),
      NewHomeItems{&NewWallsItem, &NewFurnituresItem, &NewFloorsItem} {
    for (size_t i = 0; i < data.WorldInfos.size(); ++i) {
        auto w = std::make_unique<WorldModel>();
        // World ids start at 1, positions at 0. The model is given a reference to the list's
        // element, so the list must not be resized while the model lives.
        w->Init(static_cast<int>(i) + 1, data.WorldInfos[i], 8);
        WorldModels.push_back(std::move(w));
    }
    EvtDispatcher::AddListener(Events::OnTimeChange, {this, &PlayerModel::OnTimeChange});
}

PlayerModel::~PlayerModel() {
    // Names the same object and method as the constructor did; a listener left behind would call a
    // destroyed model.
    EvtDispatcher::RemoveListener(Events::OnTimeChange, {this, &PlayerModel::OnTimeChange});
}

// Income falls on seconds 60, 120, 180, 240 and 300; after that the timer stands still until
// GetHomeReward.
void PlayerModel::UpdataHomeTime() {
    if (Data->NewHomeTime >= kHomeTimeMax) return;
    Data->NewHomeTime += 1;
    if (Data->NewHomeTime % 60 != 0) return;
    // The saved figure: the factory may not be loaded (the home screens run this too).
    const WorldInfo* w = DataContral::CurrentWorldInfo();
    float earning = w ? w->EarningSpeed : 0.f;
    // Part values of 1, 2 and 2 at an earning speed of 10 add 50.
    Data->NewHomeMoney =
        Currency::Add(Data->NewHomeMoney,
                      (NewWallsItem.Value() + NewFurnituresItem.Value() + NewFloorsItem.Value()) * earning);
    EvtDispatcher::Trigger(Events::HomeMoneyUpdata);
}

void PlayerModel::SetOfflineTime(int time) {
    // Steps beyond 300 would change nothing, and a negative time counts as 0.
    int steps = std::clamp(time, 0, kHomeTimeMax);
    for (int i = 0; i < steps; ++i) UpdataHomeTime();
}

void PlayerModel::GetHomeReward() {
    Data->NewHomeTime = 0;
    Data->NewHomeMoney = 0;
    EvtDispatcher::Trigger(Events::HomeMoneyUpdata);
}

bool PlayerModel::CanUpHomeItem() const {
    if (SDKManager::Inst && SDKManager::Inst->CompareABValue(1)) {  // the new home
        if (std::any_of(NewHomeItems.begin(), NewHomeItems.end(),
                        [](const NewHomeItemModel* h) { return h->CanUp(); }))
            return true;
        // Strictly more: 180 seconds is not enough, 181 is.
        return Data->NewHomeTime > 180;
    }
    return std::any_of(HomeItems.begin(), HomeItems.end(), [](const HomeItemModel* h) { return h->CanUp(); });
}

bool PlayerModel::CanUnlockNewMap() const {
    // The size check comes first because position 1, the second world, is read next.
    if (Data->WorldInfos.size() < 2 || Data->WorldInfos[1].IsUnlock) return false;
    return Data->WorldInfos[0].ItemIndex >= Const::NewMapUnlockIndex;
}
