/*
 * Scores the player from the saved data and turns a better place into progress toward the prize.
 */
#include "game/progression/PlayerMember.h"

#include "game/data/DataContral.h"
#include "game/progression/RankingListControl.h"

const std::string& PlayerMember::Name() const {
    static const std::string you = "You";
    return you;
}

double PlayerMember::Score() const {
    return DataContral::playerData ? DataContral::playerData->Score : 0.0;
}

void PlayerMember::SetRank(int value) {
    if (value < rank) {
        State = 1;
        // Needs the old rank, so it runs before the overwrite below: 12 to 9 adds 3.
        if (Owner) Owner->AddRankRewardValue(rank - value);
    } else {
        State = value == rank ? 0 : -1;
    }
    rank = value;
}
