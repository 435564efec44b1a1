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
    // The unit mesh that, stretched by `scale` along x, y, z and moved by d.offset, is the mesh `d`
    // describes: boxes, cylinders, gears... of every size share one unit mesh. Surface coordinates
    // are not stretched with it. False for meshes that are no stretched copy of one (tubes, tori),
    // and for a stretch that flattens the mesh.
    static bool Unit(const MeshDesc& d, MeshDesc& unit, Vec3& scale);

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
