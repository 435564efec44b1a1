/*
 * Builds a new player's record, with two worlds and the first one unlocked.
 */
#include "game/data/PlayerInfo.h"

#include "game/data/RecordFields.h"

void PlayerInfo::InitDefault() {
    CurrentWorldId = 1;
    WorldInfos.assign(2, WorldInfo());
    // The assigned copies carry no defaults until this call.
    for (WorldInfo& w : WorldInfos) w.InitDefault();
    WorldInfos[0].IsUnlock = true;
    ShowNewPlayerTutorial = true;
    ShowHomeTutorial = true;
    ShowOrderTutorial = true;
    Diamonds = 0;
    Score = 0;
    WallsLV = 1;
    FloorsLV = 1;
    FurnituresLV = 1;
    IsFristOrder = true;
    HasMusic = true;
    HasVibrations = true;
    Walls.InitDefault();
    Floors.InitDefault();
    Furnitures.InitDefault();
    // One minute is already counted, so the next income comes at 120.
    NewHomeTime = 60;
    NewHomeMoney = 100;
}

template class SaveInfo<PlayerInfo>;
