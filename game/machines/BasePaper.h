#pragma once
// One sheet of a paper stack: struck by the knife (the object named "Cutting"), it falls.
#include "engine/core/Component.h"

class BasePaper : public eng::Component {
  public:
    static constexpr const char* KnifeTag = "Cutting";
    void OnCollisionEnter(eng::Collider* other) override;
};
