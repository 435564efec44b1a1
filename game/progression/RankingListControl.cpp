#include "game/progression/RankingListControl.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/services/Random.h"
#include "game/core/Const.h"
#include "game/core/EvtDispatcher.h"
#include "game/data/DataContral.h"
#include "game/data/config/GameConfigurations.pb.h"
#include "game/progression/RankingRewardPanel.h"
#include "game/ui/UIRoot.h"

RankingListControl* RankingListControl::Inst = nullptr;

COG_COMPONENT(RankingListControl) {
    t.Field("TimeValue", &RankingListControl::TimeValue)
        .Field("IsInitFinish", &RankingListControl::IsInitFinish);
}

void RankingListControl::Awake() {
    Inst = this;
    gameObject()->DontDestroyOnLoad();
}

void RankingListControl::OnDestroy() {
    if (Inst == this) Inst = nullptr;
}

void RankingListControl::Init() {
    TimeValue = 0;
    IsInitFinish = false;
    const GameConfigurations* cfg = DataContral::ExcleData.get();
    WorldInfo* world = DataContral::CurrentWorldInfo();
    const int rows = cfg ? cfg->m_aidata_size() : 0;
    // One run time per table row. A saved list of another length (an old or damaged record) is
    // fitted to the table, so that every slot of the board holds an entry.
    if (world) world->AIActiveTimes.resize(rows, 0.f);

    AIMembers.clear();
    AIMembers.reserve(rows);  // Members points into it: no reallocation after this
    Members.assign(rows + 1, nullptr);
    for (int i = 0; i < rows; ++i) {
        AIMember& m = AIMembers.emplace_back();
        m.IsPlayer = false;
        m.Index = i;
        m.Data = &cfg->m_aidata(i);
        m.SetTime(world ? world->AIActiveTimes[i] : 0.f);
        Members[i] = &m;
    }
    playerMember = PlayerMember();
    playerMember.IsPlayer = true;
    playerMember.Owner = this;
    Members[rows] = &playerMember;

    UpdateAI();
    Reorder();
    IsInitFinish = true;
}

void RankingListControl::Update() {
    if (!IsInitFinish) return;
    TimeValue += engine().deltaTime();
    if (TimeValue > Const::AIUpdateTime) {
        UpdateAI();
        TimeValue = 0;
    }
}

void RankingListControl::UpdateAI() {
    eng::Random& rng = eng::Random::Of(eng::Engine::Current());
    for (AIMember& m : AIMembers) m.SetTime(rng.Range(0.6f, 1.4f));
    Reorder();
}

void RankingListControl::Reorder() {
    BubbleSort(Members);
    for (size_t i = 0; i < Members.size(); ++i) {
        BaseMember* m = Members[i];
        const int place = static_cast<int>(i) + 1;
        // An opponent's place is only stored, so one that kept its place needs no call; the
        // player's is always set, its State says whether it moved.
        if (m->IsPlayer || m->rank != place) m->SetRank(place);
    }
    EvtDispatcher::Trigger(Events::OnRankingListUpdate, EvtDispatcher::EmptyArgs());
}

void RankingListControl::BubbleSort(std::span<BaseMember*> a) {
    const size_t n = a.size();
    if (n < 2) return;
    // The swaps are exactly those of the plain early-exit bubble sort. A pass only needs to start
    // one before the previous pass's first swap (the pairs before it were in order and are
    // untouched) and to end before its last swap (the tail after it is final).
    size_t first = 0, last = n - 1;  // pass compares pairs (j, j + 1) for first <= j < last
    for (size_t p = 0; p + 1 < n && first < last; ++p) {
        bool swapped = false;
        size_t firstSwap = 0, lastSwap = 0;
        double right = a[first]->Score();
        for (size_t j = first; j < last; ++j) {
            const double left = right;
            right = a[j + 1]->Score();
            if (left < right) {
                std::swap(a[j], a[j + 1]);
                if (!swapped) firstSwap = j;
                swapped = true;
                lastSwap = j;
                right = left;  // the smaller entry travels on
            }
        }
        if (!swapped) break;
        first = firstSwap > 0 ? firstSwap - 1 : 0;
        last = lastSwap;
    }
}

std::vector<BaseMember*> RankingListControl::GetRankingList() const {
    std::vector<BaseMember*> list;
    const int n = static_cast<int>(Members.size());
    const int r = playerMember.Rank();
    auto add = [&](int i) {
        if (i >= 0 && i < n) list.push_back(Members[i]);
    };
    if (r <= 5) {
        for (int i = 0; i < 6; ++i) add(i);
        return list;
    }
    for (int i = 0; i < 3; ++i) add(i);
    if (r == n) {
        for (int i = n - 3; i < n; ++i) add(i);
    } else {
        for (int i = r - 2; i <= r; ++i) add(i);
    }
    return list;
}

void RankingListControl::AddRankRewardValue(int num) {
    WorldInfo* world = DataContral::CurrentWorldInfo();
    if (!world) return;
    world->RankRewardValue += num;
    if (world->RankRewardValue >= RewardPlaces) {
        if (UIRoot* ui = UIRoot::Inst.Get()) ui->Add<RankingRewardPanel>();
        world->RankRewardValue = 0;
    }
}
