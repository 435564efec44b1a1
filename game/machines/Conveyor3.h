#pragma once
// A set of belts whose surface pattern scrolls downwards with the belt travel, each at its own
// speed.
#include <string>
#include <vector>

#include "game/machines/BaseConveyor.h"

namespace eng {
class MeshRenderer;
}

class Conveyor3 : public BaseConveyor {
  public:
    std::vector<std::string> Conveyors;         // belt paths below this object (authored)
    std::vector<float> Speeds;                  // scroll speed per belt (authored)
    std::vector<eng::MeshRenderer*> Materials;  // each belt's look, gathered when created

    void Awake() override;
    void MoveUpdate(float multiple) override;
};
