#pragma once
// The draws of one ShapeBatch: shapes and glyphs go to two fragment programs (a software renderer
// runs every branch of a shared one for every pixel), so the batch is cut into runs of one kind and
// each run is moved as early as the runs it overlaps allow: a run joins the earliest draw of its kind
// that comes after every overlapping run of the other kind, and after the overlapping runs of its own
// kind drawn before it. Overlap is judged by the runs' boxes on screen, so the picture is the same as
// drawing the batch in its order, with a handful of draws instead of one per run.
#include <cstddef>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/ShapeBatch.h"

namespace eng {

class ShapeDrawPlan {
  public:
    struct Draw {
        bool glyphs;  // true: glyphs from the font atlas; false: shapes
        size_t first, count;
    };
    // Plans `batch` as seen through `viewProj`. Empty batches plan no draw.
    void Build(const ShapeBatch& batch, const Mat4& viewProj);
    // The batch's vertices in draw order, and the draws over them.
    const std::vector<ShapeVertex>& vertices() const { return vertices_; }
    const std::vector<Draw>& draws() const { return draws_; }

  private:
    struct Run {
        size_t first, count;
        bool glyphs;
        Vec2 min, max;  // normalised device coordinates
        int layer;
    };
    std::vector<Run> runs_;
    std::vector<size_t> order_;
    std::vector<ShapeVertex> vertices_;
    std::vector<Draw> draws_;
};

}  // namespace eng
