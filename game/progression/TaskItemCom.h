#pragma once
// One row of the task panel, bound to one task slot: the description, the bar and count, the
// diamond reward and the claim button of an active slot; the countdown and the wake-up
// advertisement of a sleeping one. Follows its slot through OnRefreshTaskUI / OnRefreshTaskTime.
#include "engine/core/Component.h"
#include "game/core/EvtDispatcher.h"

namespace eng {
class Button;
class Image;
class Text;
class Transform;
}  // namespace eng
class TaskItemModel;

class TaskItemCom : public eng::Component {
  public:
    // --- found below the row when it is created (null when the row lacks one) ---
    eng::Text* InfoTxt = nullptr;            // "Info"
    eng::Image* TimeRootImg = nullptr;       // "TimeRoot"
    eng::Image* DiamondsImg = nullptr;       // "Diamonds"
    eng::Button* ClamBtn = nullptr;          // "Clam"
    eng::Button* ADButton = nullptr;         // "ADButton"
    eng::Image* ProgressImg = nullptr;       // "Progress"
    eng::Text* TimeTxt = nullptr;            // "TimeRoot/Time"
    eng::Text* NumTxt = nullptr;             // "Diamonds/Num"
    eng::Image* ProgressValueImg = nullptr;  // "Progress/ProgressValue"
    eng::Text* ScaleTxt = nullptr;           // "Progress/Scale"
    eng::Image* UnFinishImg = nullptr;       // "Info/Image/UnFinish"
    ::TaskItemModel* TaskItemModel = nullptr;

    // Binds the row to a slot and shows it.
    void Init(::TaskItemModel* slot);
    void RefreshUI();    // the row's widgets
    void RefreshTime();  // the countdown
    void ClamBtnCB();    // claim the finished task
    void ADButtonCB();   // wake the sleeping slot by advertisement

    void Awake() override;
    void OnDestroy() override;

  private:
    void OnRefreshTaskUI(const EvtArgs& args);
    void OnRefreshTaskTime(const EvtArgs& args);
    bool IsMine(const EvtArgs& args) const;
    void Unbind();
    bool finished() const;
    int clamId_ = 0, adId_ = 0;
    bool bound_ = false;
};
