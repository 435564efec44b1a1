#pragma once
// The player's leaderboard entry: its score is all money ever earned; a climb fills the prize meter.
#include "game/progression/BaseMember.h"

class RankingListControl;

class PlayerMember : public BaseMember {
  public:
    int State = 0;                        // last sort: 1 moved up, 0 unchanged, -1 moved down
    RankingListControl* Owner = nullptr;  // whose prize meter a climb fills

    const std::string& Name() const override;
    double Score() const override;
    // A climb sets State 1 and adds the places climbed to the prize meter; otherwise State 0
    // (same place) or -1 (lower place, also the first placement from 0).
    void SetRank(int value) override;
};
