#pragma once
// Text standing in the 3D scene (labels on the board). It lies in the object's local x/y plane,
// read from the side the object's forward axis points away from (the camera looks along +z), and
// is anchored at the object's origin by `alignX`/`alignY` (0.5/0.5: centred). Markup as TextMarkup.h.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class TextMesh : public Component {
  public:
    std::string text;
    Color color{1, 1, 1, 1};
    float fontSize = 0.3f;  // em size in world units
    float alignX = 0.5f;
    float alignY = 0.5f;
    Color outlineColor{0, 0, 0, 1};
    float outlineWidth = 0;  // fraction of the em size; 0: no outline
    bool billboard = false;  // turn to face the camera
    bool visible = true;
};

}  // namespace eng
