#pragma once
// One entry of the leaderboard: an opponent or the player.
#include <string>

class BaseMember {
  public:
    virtual ~BaseMember() = default;

    bool IsPlayer = false;
    int rank = 0;  // place, 1 = first; 0 before the first sort

    virtual void Init() {}
    virtual const std::string& Name() const;
    virtual double Score() const { return 0; }
    virtual int Rank() const { return rank; }
    virtual void SetRank(int value) { rank = value; }
};
