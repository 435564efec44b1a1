#pragma once
// The line pass of one camera: every LineRenderer on the camera's layers, blended over what the
// camera has drawn, depth-tested but not depth-writing.
#include "engine/core/Math.h"

namespace eng {
class Camera;
class DrawList;
class ShapeBatch;
}  // namespace eng

namespace eng::gl {

class GlShapePass;

// Returns the draw calls made (0 when no line is seen by `cam`). `scratch` is reused between calls.
int DrawLines(const DrawList& list, const Camera& cam, const Mat4& viewProj, GlShapePass& shapes,
              ShapeBatch& scratch);

}  // namespace eng::gl
