#pragma once
// A triangle list with one normal per face (the flat low-poly look): every three vertices are one
// triangle, wound so that cross(b - a, c - a) points out of the solid.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;  // surface coordinates in local units; the stripe pattern runs along v
};

// The triangles of a MeshData over shared vertices: each distinct vertex once (bit for bit), and
// `indices` naming them in the triangle list's order.
struct IndexedMesh {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
};

struct MeshData {
    std::vector<MeshVertex> vertices;

    size_t triangleCount() const { return vertices.size() / 3; }
    bool empty() const { return vertices.empty(); }
    // Axis-aligned bounds of the vertices; both zero for an empty mesh.
    void Bounds(Vec3& min, Vec3& max) const;
    // The same triangles drawn from shared vertices (a face's corners are shared within the face).
    IndexedMesh Indexed() const;
};

}  // namespace eng
