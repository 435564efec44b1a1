#pragma once
// The widget on every button that offers a reward for watching an advertisement. It greys itself
// out while no rewarded video can be shown and runs the request, its analytics and the pause of
// game time around it.
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace eng {
class Button;
class Transform;
}  // namespace eng

class ADButton : public eng::Component {
  public:
    eng::Button* Btn = nullptr;          // the button on the same object
    eng::Transform* Active = nullptr;    // child "Active": the look while a video is available
    eng::Transform* UnActive = nullptr;  // child "UnActive": the look while none is

    // The one entry point of every rewarded advertisement: cb(true) after a video that paid out,
    // cb(false) otherwise (at once when none is available).
    void ShowRewardAD(const std::string& evtName, std::function<void(bool)> cb);

    // Interactable and "Active" exactly when a video can be shown now; "UnActive" otherwise.
    void RefreshState();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

  private:
    bool subscribed_ = false;
};
