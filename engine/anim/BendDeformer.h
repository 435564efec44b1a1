#pragma once
// A bend on the mesh of its object (see MeshBender): the renderer bends the object's mesh with
// bender() when it draws it. `offset` moves the centre of the bend in the mesh's space (a slice
// being cut eases its offset along its forward axis back to none).
#include "engine/anim/MeshBender.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class BendDeformer : public Component {
  public:
    float angle = 0.f;
    int axis = 2;
    int direction = 1;
    Vec3 offset{0.f};
    float length = 0.f;
    bool limited = false;
    float lower = 0.f, upper = 0.f;

    MeshBender bender() const {
        return MeshBender{angle, axis, direction, offset, length, limited, lower, upper};
    }
};

}  // namespace eng
