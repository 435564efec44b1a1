// Lines turn into camera-facing capsules: a halo and a core per segment, a dot for a lone point,
// nothing for points gathered on one spot; the ribbon's width follows the object's scale.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/LineGeometry.h"
#include "engine/render/LineRenderer.h"

using namespace eng;

TEST(LineGeometry, SegmentsDotsAndGatheredPoints) {
    struct Case {
        std::vector<Vec3> points;
        float glow;
        size_t quads;
    };
    const Vec3 a(0, 0, 0), b(10, 0, 0), c(10, 10, 0);
    // Two segments with a glow give 2 x 2 = 4 quads, and without it the halo drops out and 2
    // remain. In {a, b, b, b} the repeated points have no length, so the one real segment is left.
    for (const Case& k : {Case{{a, b, c}, 1.5f, 4}, Case{{a, b, c}, 0.f, 2}, Case{{a}, 1.5f, 2},
                          Case{{a, a, a}, 0.f, 0}, Case{{a, b, b, b}, 0.f, 1}, Case{{}, 1.f, 0}}) {
        SCOPED_TRACE(k.points.size());
        Engine e;
        auto* line = e.CreateObject("L")->AddComponent<LineRenderer>();
        line->points = k.points;
        line->glow = k.glow;
        ShapeBatch out;
        LineGeometry::Append(*line, Mat4(1.f), Vec3(0, 0, 1), out);
        // A quad is two triangles with unshared corners, hence 6 vertices.
        EXPECT_EQ(out.vertices.size(), 6 * k.quads);
    }
}

TEST(LineGeometry, RibbonFacesTheViewerAndScalesWithTheObject) {
    Engine e;
    GameObject* go = e.CreateObject("L");
    go->transform()->SetLocalScale(Vec3(4.f));
    auto* line = go->AddComponent<LineRenderer>();
    line->points = {Vec3(0, 0, 0), Vec3(1, 0, 0)};
    line->startWidth = line->endWidth = 0.5f;
    line->glow = 0;
    // Collected through the draw list, so that the world matrix passed on carries the object's
    // scale of 4.
    DrawList list;
    list.Collect(e);
    ASSERT_EQ(list.lines.size(), 1u);
    ShapeBatch out;
    LineGeometry::Append(*list.lines[0].line, list.lines[0].world, Vec3(0, 0, 1), out);
    ASSERT_EQ(out.vertices.size(), 6u);
    float minY = 1e9f, maxY = -1e9f;
    for (const ShapeVertex& v : out.vertices) {
        EXPECT_FLOAT_EQ(v.pos.z, 0.f) << "in the plane facing a viewer looking along z";
        // The spread in y is measured on the quad itself, which must reach past the nominal width
        // stored in `shape.y` to leave room for the soft edge.
        minY = std::min(minY, v.pos.y), maxY = std::max(maxY, v.pos.y);
        EXPECT_FLOAT_EQ(v.shape.y, 1.f) << "half width 0.5 x 0.5 x scale 4";
    }
    EXPECT_GT(maxY - minY, 2.f) << "core width 2 plus its soft edge";
    line->visible = false;
    // The same list is used again: collecting must drop the earlier entry as well as skip the
    // hidden line.
    list.Collect(e);
    EXPECT_TRUE(list.lines.empty());
}
