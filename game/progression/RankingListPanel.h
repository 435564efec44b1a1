#pragma once
// The leaderboard panel (template "UI/RankingListPanel"): six rows (the top three, the player and
// the neighbours) and the hint of how many places are left to the next cash prize. Follows every
// re-sort while open.
#include <vector>

#include "game/core/EvtDispatcher.h"
#include "game/ui/BasePanel.h"

namespace eng {
class Button;
class RectTransform;
class Text;
}  // namespace eng
class RankItem;

class RankingListPanel : public BasePanel {
  public:
    eng::Text* Title = nullptr;                 // "Title"
    eng::Text* Info = nullptr;                  // "Info"
    eng::Text* UpInfo = nullptr;                // "UpInfo": the prize hint
    eng::RectTransform* RankingList = nullptr;  // "RankingList": holds the rows
    eng::Button* CloseBtn = nullptr;            // "Close"
    std::vector<RankItem*> Items;               // the rows under "RankingList", hierarchy order

    // The hint and the rows from the leaderboard as it is now.
    void Refresh(const EvtArgs& = EvtDispatcher::EmptyArgs());

    void Awake() override;
    void Init() override;
    void Close() override;

  private:
    int closeId_ = 0;
};
