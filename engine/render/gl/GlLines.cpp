/*
 * Gathers the lines a camera sees into the scratch batch as shapes, cuts away what is hidden on
 * screen, and draws the rest with additive blending. GL state is changed only once something is
 * left to draw.
 */
#include "engine/render/gl/GlLines.h"

#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/LineGeometry.h"
#include "engine/render/ShapeBatch.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlShapePass.h"
#include "engine/scene/Camera.h"

namespace eng::gl {

int DrawLines(const DrawList& list, const Camera& cam, const Mat4& viewProj, GlShapePass& shapes,
              ShapeBatch& scratch, const std::vector<ShapeOcclusion::Inside>& hidden, Vec2 viewportPx) {
    scratch.Clear();
    const Vec3 viewDir = cam.transform()->forward();
    for (const LineItem& l : list.lines) {
        // A layer outside 0..31 has no mask bit, so such a line is drawn for every camera.
        if (l.layer >= 0 && l.layer <= 31 && (cam.cullingMask & (1 << l.layer)) == 0) continue;
        LineGeometry::Append(*l.line, l.world, viewDir, scratch);
    }
    ShapeOcclusion::Cut(scratch.vertices, viewProj, viewportPx, hidden);
    if (scratch.vertices.empty()) return 0;
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);  // additive: overlapping glow brightens
    int calls = shapes.Draw(scratch, viewProj);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Depth writes must come back on, or a later depth clear would have no effect.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    return calls;
}

}  // namespace eng::gl
