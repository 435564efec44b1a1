#pragma once
// The line pass of one camera: every LineRenderer on the camera's layers, blended over what the
// camera has drawn, depth-tested but not depth-writing.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/ShapeOcclusion.h"

namespace eng {
class Camera;
class DrawList;
class ShapeBatch;
}  // namespace eng

namespace eng::gl {

class GlShapePass;

// Returns the draw calls made (0 when no line is seen by `cam`). `scratch` is reused between calls.
// What `hidden` hides (boxes of a viewport of `viewportPx`) is left out.
int DrawLines(const DrawList& list, const Camera& cam, const Mat4& viewProj, GlShapePass& shapes,
              ShapeBatch& scratch, const std::vector<ShapeOcclusion::Inside>& hidden, Vec2 viewportPx);

}  // namespace eng::gl
