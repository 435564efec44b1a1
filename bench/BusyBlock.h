#pragma once
// The busy board of the board benchmarks: a 5 x 3 block of level-1 gears hanging off the drive
// gear (both worlds have it at the same place).
#include "game/core/Const.h"
#include "game/floor/BaseGear.h"
#include "game/floor/GameContral.h"

namespace cog::bench {

// Places the block on the loaded board; true when all 15 gears turn and the board has power.
inline bool PlaceBusyBlock() {
    GameContral* gc = GameContral::Inst;
    if (!gc || !gc->IsReady) return false;
    // Neighbours 0.79 apart mesh (radius 0.42 each); the top right one touches the drive gear.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 5; ++col) gc->CreatGrea(1, {-0.79f * col, Const::GearH, 3.3f - 0.79f * row});
    gc->RefreshAllGearState(true);
    int active = 0;
    for (BaseGear* g : gc->Gears) active += g->IsActive() ? 1 : 0;
    return active == 15 && gc->BasePower > 0;
}

}  // namespace cog::bench
