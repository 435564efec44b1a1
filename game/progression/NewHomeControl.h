#pragma once
// The new home's scene controller (scene "NewHome"): the parts bought with diamonds, and the home
// income waiting to be collected: one coin stack per full minute on the timer (up to five), the
// reward button with the stored amount, the bar of the running minute (hidden at five minutes,
// when the income stops until it is collected) and the earning speed it pays by.
#include "game/core/EvtDispatcher.h"
#include "game/progression/BaseHomeControl.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

class NewHomeControl : public BaseHomeControl {
  public:
    static NewHomeControl* Inst;  // set when the component is created

    eng::Transform* Moneys = nullptr;  // child "Moneys": the five coin stacks
    // --- under the canvas, found in the first frame ---
    eng::Button* Reward = nullptr;      // "Reward"; its child "Text" shows the amount
    eng::Text* EarningSpeed = nullptr;  // "EarningSpeed"
    eng::Image* Progress = nullptr;     // "Progress/Image": the running minute

    std::vector<BaseHomeItemModel*> Items() const override;  // PlayerModel.NewHomeItems

    // Coin stacks, the reward button and the bar's visibility from the home timer.
    void RefreshMoney(const EvtArgs& = EvtDispatcher::EmptyArgs());
    // The bar's fill: (NewHomeTime mod 60 + 1) / 60.
    void RefreshProgress(const EvtArgs& = EvtDispatcher::EmptyArgs());
    // Opens the home reward panel with the stored amount.
    void RewardCB();
    // The number of coin stacks shown: min(5, NewHomeTime / 60).
    static int Stacks();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  protected:
    void FindSceneObjects() override;
    void Init() override;

  private:
    int rewardId_ = 0;
    eng::WeakRef<eng::Button> rewardRef_;  // the canvas may go first on a scene change
    bool subscribed_ = false;
};
