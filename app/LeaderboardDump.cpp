// The "leaderboard" section of the state dump: the player's place, score and last move, the prize
// meter of the current world and the leaderboard panel's rows.
#include "app/Application.h"
#include "engine/core/Json.h"
#include "game/data/DataContral.h"
#include "game/progression/RankingListControl.h"

namespace cog::app {
namespace {

[[maybe_unused]] const bool registered = [] {
    Application::AddDumpSection("leaderboard", [](Application&) -> eng::Json {
        RankingListControl* board = RankingListControl::Inst;
        if (!board || !board->IsInitFinish) return nullptr;
        const PlayerMember& me = board->playerMember;
        eng::Json j;
        j["rank"] = me.Rank();
        j["score"] = me.Score();
        j["state"] = me.State;
        const WorldInfo* w = DataContral::CurrentWorldInfo();
        j["meter"] = w ? w->RankRewardValue : 0;
        eng::Json rows = eng::Json::array();
        for (const BaseMember* m : board->GetRankingList())
            rows.push_back({{"rank", m->Rank()}, {"name", m->Name()}, {"score", m->Score()}});
        j["rows"] = std::move(rows);
        return j;
    });
    return true;
}();

}  // namespace
}  // namespace cog::app
