/*
 * Shows the prize hint and the leaderboard rows. Init gathers the row components and draws once,
 * then Refresh runs again on each re-sort event until Close unsubscribes. The rows are pulled from
 * the board each time, so the panel keeps no ranking of its own.
 */
#include "game/progression/RankingListPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/DataContral.h"
#include "game/progression/RankItem.h"
#include "game/progression/RankingListControl.h"
#include "game/ui/UIRoot.h"

COG_COMPONENT(RankingListPanel) {}

void RankingListPanel::Awake() {
    Title = eng::ChildComponent<eng::Text>(transform(), "Title");
    Info = eng::ChildComponent<eng::Text>(transform(), "Info");
    UpInfo = eng::ChildComponent<eng::Text>(transform(), "UpInfo");
    RankingList = eng::ChildComponent<eng::RectTransform>(transform(), "RankingList");
    CloseBtn = eng::ChildComponent<eng::Button>(transform(), "Close");
}

void RankingListPanel::Init() {
    BasePanel::Init();
    Items.clear();
    if (RankingList) RankingList->gameObject()->GetComponentsInChildren<RankItem>(Items, true);
    Refresh();
    // Registered as an object and method pair; Close has to pass the same pair to remove it.
    EvtDispatcher::AddListener(Events::OnRankingListUpdate, {this, &RankingListPanel::Refresh});
    if (CloseBtn)
        closeId_ = CloseBtn->onClick.AddListener([] {
            if (UIRoot* ui = UIRoot::Inst.Get()) ui->Close<RankingListPanel>();
        });
}

void RankingListPanel::Close() {
    BasePanel::Close();
    if (CloseBtn && closeId_) CloseBtn->onClick.RemoveListener(closeId_);
    // 0 stands for no listener held, so a repeated Close does not remove the id again.
    closeId_ = 0;
    EvtDispatcher::RemoveListener(Events::OnRankingListUpdate, {this, &RankingListPanel::Refresh});
}

void RankingListPanel::Refresh(const EvtArgs&) {
    // With 12 places on the meter the hint says 38; without a current world the old text stays.
    if (UpInfo)
        if (const WorldInfo* w = DataContral::CurrentWorldInfo())
            UpInfo->text = "Keep moving up <color=#8CD275>" +
                           std::to_string(RankingListControl::RewardPlaces - w->RankRewardValue) +
                           "</color> places for a cash prize!";
    // Without a board the list is empty, which hides the rows below.
    RankingListControl* board = RankingListControl::Inst;
    const std::vector<BaseMember*> rows = board ? board->GetRankingList() : std::vector<BaseMember*>();
    for (size_t i = 0; i < Items.size(); ++i) {
        if (!Items[i]) continue;
        // A board smaller than the panel leaves the spare rows empty.
        Items[i]->gameObject()->SetActive(i < rows.size());
        // The entries belong to the board; their pointers are used only during this call.
        if (i < rows.size()) Items[i]->Refresh(*rows[i]);
    }
}
