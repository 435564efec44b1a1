/*
 * Registers the bend settings under their field names; the values are plain data that bender()
 * copies into a MeshBender, where the maths and the range checks are.
 */
#include "engine/anim/BendDeformer.h"

#include "engine/core/Registry.h"

namespace eng {

COG_COMPONENT(BendDeformer) {
    t.Field("angle", &BendDeformer::angle)
        .Field("axis", &BendDeformer::axis)
        .Field("direction", &BendDeformer::direction)
        .Field("offset", &BendDeformer::offset)
        .Field("length", &BendDeformer::length)
        .Field("limited", &BendDeformer::limited)
        .Field("lower", &BendDeformer::lower)
        .Field("upper", &BendDeformer::upper);
}

}  // namespace eng
