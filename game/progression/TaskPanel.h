#pragma once
// The mission screen of the current world: one row per task slot and, above them, the group
// meter (one marker per claim) with the group reward once four tasks were claimed: 15 diamonds,
// or 30 after an advertisement. Template "UI/TaskPanel".
#include <vector>

#include "game/core/EvtDispatcher.h"
#include "game/ui/BasePanel.h"

namespace eng {
class Button;
class RectTransform;
class Text;
}  // namespace eng
class TaskItemCom;
class TaskModel;

class TaskPanel : public BasePanel {
  public:
    // --- found below the panel when it is created (null when the template lacks one) ---
    eng::RectTransform* RootTra = nullptr;        // "Root"
    eng::Text* TitleTxt = nullptr;                // "Root/Title"
    eng::Button* CloseBtn = nullptr;              // "Root/Close"
    eng::RectTransform* ListTra = nullptr;        // "Root/List": one row per slot
    eng::Text* RewardNumTxt = nullptr;            // "Root/RewardNum"
    eng::RectTransform* FinishLishTra = nullptr;  // "Root/FinishLish": four claim markers
    eng::Button* ClamBtn = nullptr;               // "Root/Clam": collect the group reward
    eng::Button* ADButton = nullptr;              // "Root/ADButton": collect it doubled
    eng::Button* ShowBtn = nullptr;               // "Root/ShowBtn": while not yet available
    std::vector<TaskItemCom*> TaskItemComs;
    ::TaskModel* TaskModel = nullptr;

    // Every object path below the panel that the code reads (rows' paths relative to a row).
    static const std::vector<std::string>& NamedPaths();
    static const std::vector<std::string>& RowPaths();

    void Init() override;
    void Close() override;
    // The meter: n markers, the group buttons from four claims on.
    void RefreshFinishList();
    void ClamBtnCB();
    void ADButtonCB();
    void CloseBtnCB();

    void Awake() override;

  private:
    void OnTaskGetReward() { RefreshFinishList(); }
    int closeId_ = 0, clamId_ = 0, adId_ = 0;
    bool wired_ = false;
};
