#pragma once
// Camera-side companion used by the tutorial: moves the camera and holds a tap target.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/scene/Camera.h"

class CamEventPermeate : public eng::Component {
  public:
    eng::GameObject* target = nullptr;
    std::function<void()> ClickCB;
    eng::Ray ray;

    void SetTarget(eng::GameObject* t, std::function<void()> action);
    void Click(eng::Transform* hit) {}
    void MoveTo(eng::Vec3 position, std::function<void()> action);  // 1 s, default easing
    void OnPickItem(float hitDistance);
};
