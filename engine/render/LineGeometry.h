#pragma once
// Turns a LineRenderer into ShapeBatch vertices in world space: each segment (and a lone point) is a
// capsule facing the viewer, drawn by the shape shader's rounded-rectangle distance; the halo is a
// wider, fainter capsule with a soft edge under the core.
#include "engine/core/Math.h"
#include "engine/render/ShapeBatch.h"

namespace eng {

class LineRenderer;

class LineGeometry {
  public:
    // `world` places the renderer's points; `viewDir` is the camera's forward direction (world).
    static void Append(const LineRenderer& line, const Mat4& world, const Vec3& viewDir, ShapeBatch& out);
};

}  // namespace eng
