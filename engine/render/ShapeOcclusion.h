#pragma once
// Opaque UI hides what lies below it, which then need not be drawn. A rectangle of one opaque colour
// (a quad as ShapeBatch writes one) keeps that colour whole wherever the rounded-rectangle cut lies
// deeper inside than its edge smoothing: inside the rectangle inset by the corner radius along one
// axis and by a margin of a few pixels along both. Those insides, as boxes on screen, leave out of
// what is drawn before them the triangles they cover wholly and the covered part of rectangles
// upright on screen, cut along whole pixels so that every pixel left is still drawn exactly once.
// The picture stays the same.
#include <cstddef>
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/ShapeBatch.h"

namespace eng {

class ShapeOcclusion {
  public:
    // A box of the viewport (x0, y0, x1, y1: pixels from its lower left corner, on pixel edges) that
    // hides the triangles of its own batch placed before `before` (vertex index / 3), and everything
    // drawn before its batch (`before` = kAll once the box is handed to what is drawn earlier).
    struct Inside {
        Vec4 box;
        float before;
    };
    static constexpr float kAll = std::numeric_limits<float>::infinity();

    // Appends the insides of the opaque rectangles among `vertices` seen through `viewProj` on a
    // viewport of `viewportPx` pixels: rectangles the projection keeps upright and unforeshortened,
    // insides of at least a few pixels each way.
    static void Find(const std::vector<ShapeVertex>& vertices, const Mat4& viewProj, Vec2 viewportPx,
                     std::vector<Inside>& out);
    // Leaves out of `vertices` what `insides` hide. Returns the number of triangles left out.
    static size_t Cut(std::vector<ShapeVertex>& vertices, const Mat4& viewProj, Vec2 viewportPx,
                      const std::vector<Inside>& insides);
    // Whether one of `insides` hides all of `box` (x0, y0, x1, y1, viewport pixels) from everything
    // drawn before it.
    static bool Hides(const std::vector<Inside>& insides, const Vec4& box);
};

}  // namespace eng
