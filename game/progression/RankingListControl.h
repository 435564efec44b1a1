#pragma once
// The leaderboard: the player against the table's simulated opponents. The board is re-sorted on
// every gain of money (MainPanel::SetMoney) and every Const::AIUpdateTime seconds, when the
// opponents advance; every 50 places climbed open the reward panel.
//
// Lives on an object of the start scene that survives every scene load; built once by the boot.
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "game/progression/AIMember.h"
#include "game/progression/PlayerMember.h"

class RankingListControl : public eng::Component {
  public:
    static constexpr int RewardPlaces = 50;  // places climbed per prize
    static RankingListControl* Inst;         // set when the component is created

    std::vector<AIMember> AIMembers;  // the opponents in table order
    PlayerMember playerMember;
    std::vector<BaseMember*> Members;  // every entry, best first after each sort
    float TimeValue = 0;               // seconds toward the next opponent update
    bool IsInitFinish = false;         // nothing advances before Init

    // Builds the board from the table and the current world's saved run times, then sorts.
    void Init();
    // Sorts, numbers the places and raises OnRankingListUpdate. Allocates nothing.
    void Reorder();
    // Stable sort by score, best first: entries with equal scores keep their order. Early-exit
    // bubble sort that skips the pairs a pass has shown to be in order, so a nearly sorted board
    // costs about one pass.
    static void BubbleSort(std::span<BaseMember*> array);
    // Every opponent advances by a fresh draw from 0.6 to 1.4, then Reorder().
    void UpdateAI();
    // The leaderboard panel's six rows: places 1 to 6, or the top three and the player with
    // the neighbours (the two above when the player is last).
    std::vector<BaseMember*> GetRankingList() const;
    // Adds climbed places to the current world's prize meter; at 50 the reward panel opens and
    // the meter starts again at 0 (places beyond 50 are not carried over).
    void AddRankRewardValue(int num);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};
