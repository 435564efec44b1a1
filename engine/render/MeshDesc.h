#pragma once
// The parameters a generated mesh is made from. The same description always gives the same mesh,
// so the renderer shares one GPU copy between renderers whose descriptions hash alike.
//
//   box       size                                   centred on the origin
//   plane     size.x by size.z                       at y = 0, facing +y
//   cylinder  radius, height, segments               axis y, centred
//   cone      radius, height, segments               base at -height/2, tip at +height/2
//   sphere    radius, segments                       segments around, segments/2 rings
//   gear      teeth, radius (tip), toothDepth, height (thickness), innerRadius (hole)   axis y
//   ring      radius (outer), innerRadius, height, segments                            axis y
//   torus     radius (centre of the tube), tubeRadius, segments, tubeSegments         in the xz plane
//   tube      points, tubeRadius, tubeSegments        a round pipe along the points, capped
//   wedge     size                                   a prism: full at the bottom, an edge at the top
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

struct MeshDesc {
    std::string mesh = "box";
    Vec3 size{1.f};
    float radius = 0.5f;
    float innerRadius = 0.f;
    float height = 1.f;
    int teeth = 12;
    float toothDepth = -1.f;  // < 0: a fifth of the radius
    int segments = 24;
    float tubeRadius = 0.05f;
    int tubeSegments = 8;
    std::vector<Vec3> points;
    Vec3 offset{0.f};  // moves the whole mesh in its local space

    uint64_t Hash() const;
};

}  // namespace eng
