#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "engine/render/ShapeOcclusion.h"

using namespace eng;

namespace {

// A 1000 x 1000 pixel viewport on which batch point (x, y) is pixel (x, y).
const Vec2 kViewport(1000.f, 1000.f);
const Mat4 kScreen = glm::ortho(0.f, 1000.f, 0.f, 1000.f, -1.f, 1.f);
const Color kOpaque{0.2f, 0.5f, 0.9f, 1.f};

}  // namespace

// Which rectangles hide what lies below them, and the boxes they hide: within the rectangle, off
// its rounded corners and soft edge, on whole pixels.
TEST(ShapeOcclusion, OnlyOpaqueUprightRectanglesHideAndOnlyTheirInsides) {
    struct Case {
        const char* what;
        std::function<void(ShapeBatch&)> paint;
        std::vector<Vec4> boxes;  // expected, in order
    };
    // the margin at one batch unit per pixel: 1.5 x (1 + 1) = 3 pixels
    const std::vector<Case> cases = {
        {"a square rectangle",
         [](ShapeBatch& b) {
             b.RoundRect({100, 100, 400, 300}, 0, kOpaque);
         },
         {{103, 103, 497, 397}}},
        {"a rounded one: the cross between its corners",
         [](ShapeBatch& b) {
             b.RoundRect({100, 100, 400, 300}, 24, kOpaque);
         },
         {{127, 103, 473, 397}, {103, 127, 497, 373}}},
        {"off whole pixels: the pixels wholly inside",
         [](ShapeBatch& b) {
             b.RoundRect({100.4f, 100.6f, 400, 300}, 0, kOpaque);
         },
         {{104, 104, 497, 397}}},
        {"at half the size: a margin of six units",
         [](ShapeBatch& b) {
             b.transform = glm::scale(Mat4(1.f), Vec3(0.5f, 0.5f, 1.f));
             b.RoundRect({200, 200, 800, 600}, 0, kOpaque);
         },
         {{103, 103, 497, 397}}},
        {"half filled: only the filled half",
         [](ShapeBatch& b) {
             b.FilledRect({100, 100, 400, 300}, 0, kOpaque, FillMethod::Horizontal, 0.5f);
         },
         {{103, 103, 297, 397}}},
        {"translucent",
         [](ShapeBatch& b) {
             b.RoundRect({100, 100, 400, 300}, 0, {1, 1, 1, 0.99f});
         },
         {}},
        {"with a soft edge",
         [](ShapeBatch& b) {
             b.RoundRect({100, 100, 400, 300}, 0, kOpaque, 4.f);
         },
         {}},
        {"a polygon",
         [](ShapeBatch& b) {
             b.Fan({300, 300}, {{100, 100}, {500, 100}, {500, 500}}, kOpaque);
         },
         {}},
        {"a sliver",
         [](ShapeBatch& b) {
             b.RoundRect({100, 100, 400, 9}, 0, kOpaque);
         },
         {}},
        {"turned on screen",
         [](ShapeBatch& b) {
             b.transform = glm::rotate(Mat4(1.f), 0.5f, Vec3(0, 0, 1));
             b.RoundRect({300, 100, 400, 300}, 0, kOpaque);
         },
         {}},
        {"beyond the far plane",
         [](ShapeBatch& b) {
             b.transform = glm::translate(Mat4(1.f), Vec3(0, 0, -2));
             b.RoundRect({100, 100, 400, 300}, 0, kOpaque);
         },
         {}},
    };
    for (const Case& c : cases) {
        ShapeBatch b;
        c.paint(b);
        std::vector<ShapeOcclusion::Inside> found;
        ShapeOcclusion::Find(b.vertices, kScreen, kViewport, found);
        ASSERT_EQ(found.size(), c.boxes.size()) << c.what;
        for (size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].box, c.boxes[i]) << c.what;
            EXPECT_EQ(found[i].before, 0.f) << c.what;  // its rectangle is the batch's first triangle
        }
    }
}

// What a panel hides is left out, and nothing else: at every point the rectangles seen there are
// the ones drawn there before, less (some of) those below an opaque rectangle's inside; below the
// panel's, none at all. A dimmer and a button below are cut round the inside (their pieces keep their
// own shape coordinates), a label below wholly goes, the label above stays.
TEST(ShapeOcclusion, APanelLeavesOutWhatItCoversAndOnlyWhatWasDrawnBeforeIt) {
    ShapeBatch b;
    b.RoundRect({0, 0, 1000, 1000}, 0, {0, 0, 0, 0.6f});  // a dimmer
    b.RoundRect({300, 300, 100, 50}, 12, {1, 0, 0, 1});   // a label below: left out
    b.RoundRect({450, 150, 100, 100}, 12, {0, 1, 0, 1});  // a button half below: cut
    b.RoundRect({200, 200, 600, 600}, 24, kOpaque);       // the panel
    b.RoundRect({300, 600, 100, 50}, 12, {1, 1, 0, 1});   // a label above
    std::vector<ShapeOcclusion::Inside> insides;
    ShapeOcclusion::Find(b.vertices, kScreen, kViewport, insides);
    ASSERT_EQ(insides.size(), 8u);  // the cross of each opaque rectangle
    const std::vector<ShapeVertex> drawn = b.vertices;
    EXPECT_EQ(ShapeOcclusion::Cut(b.vertices, kScreen, kViewport, insides), 2u);
    EXPECT_GT(b.vertices.size(), drawn.size());  // the dimmer and the button are in pieces

    // the colours seen at a point, bottom first: one per rectangle over it
    auto seen = [](const std::vector<ShapeVertex>& v, Vec2 p) {
        std::vector<uint32_t> out;
        for (size_t i = 0; i + 2 < v.size(); i += 3) {
            const Vec2 a(v[i].pos), c(v[i + 1].pos), d(v[i + 2].pos);
            auto side = [&](Vec2 e0, Vec2 e1) {
                return (e1.x - e0.x) * (p.y - e0.y) - (e1.y - e0.y) * (p.x - e0.x);
            };
            const float s0 = side(a, c), s1 = side(c, d), s2 = side(d, a);
            if ((s0 > 0 && s1 > 0 && s2 > 0) || (s0 < 0 && s1 < 0 && s2 < 0)) out.push_back(v[i].color);
        }
        return out;
    };
    const uint32_t panel = ShapeBatch::Pack(kOpaque);
    int underPanel = 0;
    for (float y = 0.37f; y < 1000; y += 7.f)
        for (float x = 0.41f; x < 1000; x += 7.f) {
            const std::vector<uint32_t> was = seen(drawn, {x, y}), is = seen(b.vertices, {x, y});
            // the latest rectangle with an inside here hides what lies below it: that may go
            float latest = -1;
            for (const auto& in : insides)
                if (x > in.box.x && x < in.box.z && y > in.box.y && y < in.box.w)
                    latest = std::max(latest, in.before);
            auto top = was.begin();
            if (latest >= 0)
                top = std::find(was.begin(), was.end(), drawn[static_cast<size_t>(latest) * 3].color);
            ASSERT_GE(is.size(), static_cast<size_t>(was.end() - top)) << "at " << x << ", " << y;
            ASSERT_TRUE(std::equal(top, was.end(), is.end() - (was.end() - top))) << "at " << x << ", " << y;
            ASSERT_TRUE(std::includes(was.begin(), top, is.begin(), is.end() - (was.end() - top),
                                      [&](uint32_t a, uint32_t c) {  // by place below
                                          return std::find(was.begin(), was.end(), a) <
                                                 std::find(was.begin(), was.end(), c);
                                      }))
                << "at " << x << ", " << y;
            // where the panel is the top, nothing below it is drawn any more
            if (latest == 6) {
                EXPECT_EQ(is.front(), panel) << "at " << x << ", " << y;
                ++underPanel;
            }
        }
    EXPECT_GT(underPanel, 5000);
    for (const ShapeVertex& v : b.vertices)
        if (v.color == drawn[0].color) {
            EXPECT_NEAR(v.uv.x, v.pos.x - 500.f, 1e-3f);  // the dimmer's centre is its shape's origin
            EXPECT_NEAR(v.uv.y, v.pos.y - 500.f, 1e-3f);
        }
}

// Insides of a layer drawn later hide all of an earlier one; an inside of the same batch only what
// comes before it. Hides answers for things that are not shapes (a mesh's box on screen).
TEST(ShapeOcclusion, InsidesHideByDrawOrder) {
    ShapeBatch b;
    b.RoundRect({300, 300, 100, 100}, 0, kOpaque);
    const std::vector<ShapeOcclusion::Inside> later = {{{200, 200, 600, 600}, ShapeOcclusion::kAll}},
                                              after = {{{200, 200, 600, 600}, 5}},
                                              before = {{{200, 200, 600, 600}, 1}};
    for (const auto& [insides, left] : std::vector<std::pair<std::vector<ShapeOcclusion::Inside>, size_t>>{
             {later, 2}, {after, 2}, {before, 0}}) {
        ShapeBatch c = b;
        EXPECT_EQ(ShapeOcclusion::Cut(c.vertices, kScreen, kViewport, insides), left);
        EXPECT_EQ(c.vertices.size(), 6 - 3 * left);
    }
    EXPECT_TRUE(ShapeOcclusion::Hides(later, {250, 250, 550, 550}));
    EXPECT_FALSE(ShapeOcclusion::Hides(later, {150, 250, 550, 550}));  // sticks out
    EXPECT_FALSE(ShapeOcclusion::Hides(after, {250, 250, 550, 550}));  // drawn with it, not after it
}
