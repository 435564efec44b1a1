#pragma once
// Bending of mesh points around an axis, as pure maths (the renderer applies it to vertices).
//
// Points are bent in the plane of `axis` (the long axis, which curls) and `direction` (the way it
// curls to). Measured from `center`, a point at distance s along `axis` turns by
// angle x s / span, where span is `length` or, when that is 0, the extent of the mesh along `axis`;
// the points at the centre do not move and lengths along the axis are kept (a point's distance
// from the bent neutral line is kept too). With `limited`, only the stretch [lower, upper] (relative
// to the centre) bends; beyond it the mesh carries on straight along the bent direction.
#include <vector>

#include "engine/core/Math.h"

namespace eng {

struct MeshBender {
    float angle = 0.f;  // degrees over the span; negative curls the other way
    int axis = 2;       // 0 = x, 1 = y, 2 = z
    int direction = 1;  // a different axis
    Vec3 center{0.f};
    float length = 0.f;
    bool limited = false;
    float lower = 0.f, upper = 0.f;

    Vec3 Bend(const Vec3& p, float span) const;
    // A normal (or any direction) at p, turned with the surface.
    Vec3 BendNormal(const Vec3& p, const Vec3& n, float span) const;
    // The span used for a mesh: `length`, or the points' extent along `axis`.
    float SpanFor(const std::vector<Vec3>& points) const;
    // Bends every point (and normal, when given) of a mesh; `normals` may be null.
    void Apply(const std::vector<Vec3>& points, std::vector<Vec3>& out,
               const std::vector<Vec3>* normals = nullptr, std::vector<Vec3>* normalsOut = nullptr) const;
    bool identity() const { return angle == 0.f; }
};

}  // namespace eng
