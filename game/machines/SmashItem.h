#pragma once
// One item of the smashing machine's row: a whole model (child 0) and its fragments (child 1,
// hidden until the burst). The first contact with something on the cut-item layer (the tool's
// striking collider) bursts it: it pays one processed item, leaves the row, shows its fragments,
// shrinks them away and destroys itself.
#include <vector>

#include "engine/core/Component.h"

namespace eng {
class Transform;
class Collider;
}  // namespace eng

class SmashItem : public eng::Component {
  public:
    static constexpr int CutItemLayer = 11;  // the tool's striking collider lies on it

    eng::Transform* ShowTra = nullptr;  // child 0: the whole model
    eng::Transform* Root = nullptr;     // child 1: the fragments, hidden when created
    std::vector<eng::Transform*> Tras;  // the fragments, in order
    bool IsFrist = true;                // true until the item bursts

    void Awake() override;
    void OnTriggerEnter(eng::Collider* other) override;

    // Bursts once: pays, the "Knock" effect, leaves the row, fragments shrink for 1.5 s (the last
    // 1.55 s), then DestroySelf. Later calls do nothing.
    void Explode();
    // Pays one processed item through the machine of the loaded world.
    void GetReward();
    // Destroys the item's object if it still exists.
    virtual void DestroySelf();
};
