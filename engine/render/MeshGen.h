#pragma once
// Builds meshes from their descriptions (see MeshDesc.h for the generators and their parameters).
#include <string>
#include <vector>

#include "engine/render/MeshData.h"
#include "engine/render/MeshDesc.h"

namespace eng {

class MeshGen {
  public:
    // The mesh a description names; an unknown generator name gives a unit box (and a log line).
    static MeshData Build(const MeshDesc& d);
    static bool IsKnown(const std::string& name);

    static MeshData Box(Vec3 size);
    static MeshData Plane(Vec2 size);
    static MeshData Cylinder(float radius, float height, int segments);
    static MeshData Cone(float radius, float height, int segments);
    static MeshData Sphere(float radius, int segments);
    static MeshData Gear(int teeth, float radius, float toothDepth, float height, float hole);
    static MeshData Ring(float outer, float inner, float height, int segments);
    static MeshData Torus(float radius, float tubeRadius, int segments, int tubeSegments);
    static MeshData Tube(const std::vector<Vec3>& points, float tubeRadius, int tubeSegments);
    static MeshData Wedge(Vec3 size);
};

}  // namespace eng
