#pragma once
// One row of the leaderboard panel: place, name and score, with the "Mine" highlight on the
// player's own row.
#include "engine/core/Component.h"

namespace eng {
class Text;
class Transform;
}  // namespace eng
class BaseMember;

class RankItem : public eng::Component {
  public:
    eng::Transform* Mine = nullptr;  // "Mine"
    eng::Text* RankTxt = nullptr;    // "Rank"
    eng::Text* NameTxt = nullptr;    // "Name"
    eng::Text* ScoreTxt = nullptr;   // "Score"

    void Refresh(const BaseMember& member);

    void Awake() override;
};
