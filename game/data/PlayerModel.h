#pragma once
// The player model: one world model per world, the six home items, and the new home's income
// timer (0..300 s, income added each full minute, at most five minutes waiting).
#include <memory>
#include <vector>

#include "game/core/EvtDispatcher.h"
#include "game/data/HomeItemModel.h"
#include "game/data/NewHomeItemModel.h"
#include "game/data/PlayerInfo.h"
#include "game/data/WorldModel.h"

class PlayerModel {
  public:
    // Builds the models on `data`, which must outlive the model; listens to OnTimeChange.
    explicit PlayerModel(PlayerInfo& data);
    ~PlayerModel();
    PlayerModel(const PlayerModel&) = delete;
    PlayerModel& operator=(const PlayerModel&) = delete;

    PlayerInfo* Data;
    std::vector<std::unique_ptr<WorldModel>> WorldModels;  // same order as Data->WorldInfos
    HomeItemModel WallsItem, FurnituresItem, FloorsItem;
    std::vector<HomeItemModel*> HomeItems;  // walls, furnitures, floors
    NewHomeItemModel NewWallsItem, NewFurnituresItem, NewFloorsItem;
    std::vector<NewHomeItemModel*> NewHomeItems;

    // One second of the new home's timer.
    void UpdataHomeTime();
    // Advances the timer by min(time, 300) seconds, one second at a time.
    void SetOfflineTime(int time);
    // Resets the timer and the stored money (the caller pays it out first).
    void GetHomeReward();
    bool CanUpHomeItem() const;
    bool CanUnlockNewMap() const;

  private:
    void OnTimeChange(const EvtArgs&) { UpdataHomeTime(); }
};
