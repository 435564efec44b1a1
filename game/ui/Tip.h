#pragma once
// The rise-and-fade of a floating tip (pooled "UITip", "WorldTip"): each time the object is shown,
// its child "Tip" grows from nothing, rises to LocalH and fades out, once.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace eng {
class Graphic;
class Transform;
}  // namespace eng

class Tip : public eng::Component {
  public:
    float LocalH = 100;                // set in the template: the height the tip rises to, in its local units
    eng::Transform* TipTra = nullptr;  // child "Tip"
    std::vector<eng::WeakRef<eng::Graphic>> AllImages;  // every image below TipTra
    std::vector<eng::WeakRef<eng::Graphic>> AllTexts;   // every text below TipTra
    eng::Sequence sequence;

    void Awake() override;
    void Start() override { ResetTip(); }
    void OnEnable() override { Play(); }
    void OnDisable() override { ResetTip(); }

    // TipTra back at the origin with scale zero, every image and text opaque.
    void ResetTip();
    void Play();
};
