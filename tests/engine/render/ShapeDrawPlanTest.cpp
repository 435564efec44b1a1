#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/render/ShapeDrawPlan.h"

using namespace eng;

namespace {

// One quad per element, at x0..x1, y0..y1 in clip space; its id rides in the colour.
struct Element {
    char kind;  // 's' shape, 'g' glyph
    float x0, y0, x1, y1;
    float w = 1;  // the clip w the plan's projection gives it (see Projected)
};

// A projection whose clip w is the batch z: an element with w <= 0 lies behind the eye.
Mat4 Projected() {
    Mat4 m(1.f);
    m[2][3] = 1;
    m[3][3] = 0;
    return m;
}

ShapeBatch Batch(const std::vector<Element>& elements) {
    ShapeBatch b;
    uint32_t id = 0;
    for (const Element& e : elements) {
        const Vec3 c[6] = {{e.x0, e.y0, e.w}, {e.x1, e.y0, e.w}, {e.x1, e.y1, e.w},
                           {e.x0, e.y0, e.w}, {e.x1, e.y1, e.w}, {e.x0, e.y1, e.w}};
        for (const Vec3& p : c)
            b.vertices.push_back({p, {0, 0}, id, 0, Vec4(0.f), e.kind == 'g' ? 1.f : 0.f});
        ++id;
    }
    return b;
}

// The draws as text: "s01 g2" = a shape draw of elements 0 and 1, then a glyph draw of element 2.
std::string Describe(const ShapeDrawPlan& plan) {
    std::string out;
    for (const ShapeDrawPlan::Draw& d : plan.draws()) {
        if (!out.empty()) out += ' ';
        out += d.glyphs ? 'g' : 's';
        for (size_t v = d.first; v < d.first + d.count; v += 6)
            out += std::to_string(plan.vertices()[v].color);
    }
    return out;
}

bool Overlap(const Element& a, const Element& b) {
    return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

}  // namespace

TEST(ShapeDrawPlan, RunsMoveForwardOnlyPastWhatTheyDoNotOverlap) {
    struct Case {
        const char* what;
        std::vector<Element> elements;
        const char* draws;
    };
    const Element under{'s', -1, -1, 1, 1};
    const Case cases[] = {
        {"text on a panel, a button on the text",
         {under, {'g', 0, 0, .5f, .5f}, {'s', .2f, .2f, .3f, .3f}},
         "s0 g1 s2"},
        {"cards side by side, each with its label",
         {{'s', -1, 0, -.1f, 1}, {'g', -.9f, .1f, -.2f, .9f}, {'s', .1f, 0, 1, 1}, {'g', .2f, .1f, .9f, .9f}},
         "s02 g13"},
        {"a label under a later card is not lifted over it",
         {{'g', 0, 0, .5f, .5f}, {'s', .4f, .4f, 1, 1}, {'g', -1, -1, -.5f, -.5f}},
         "g02 s1"},
        {"shapes over shapes keep their order",
         {under, {'s', 0, 0, .5f, .5f}, {'s', -.2f, -.2f, .2f, .2f}},
         "s012"},
        {"touching edges count as overlapping", {{'g', 0, 0, .5f, .5f}, {'s', .5f, 0, 1, .5f}}, "g0 s1"},
        {"glyphs only", {{'g', 0, 0, .5f, .5f}, {'g', .2f, .2f, .6f, .6f}}, "g01"},
    };
    ShapeDrawPlan plan;
    for (const Case& c : cases) {
        plan.Build(Batch(c.elements), Mat4(1.f));
        EXPECT_EQ(Describe(plan), c.draws) << c.what;
    }
    plan.Build(ShapeBatch{}, Mat4(1.f));
    EXPECT_TRUE(plan.draws().empty());
    EXPECT_TRUE(plan.vertices().empty());
}

// Whatever the batch, each pair of overlapping elements is drawn in its order and nothing is lost.
TEST(ShapeDrawPlan, RandomBatchesKeepTheOrderOfEveryOverlappingPair) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> at(-1, 1), size(0.02f, 0.6f);
    ShapeDrawPlan plan;
    for (int round = 0; round < 200; ++round) {
        std::vector<Element> els(static_cast<size_t>(rng() % 40 + 1));
        for (Element& e : els) {
            e.kind = rng() % 2 ? 'g' : 's';
            e.x0 = at(rng), e.y0 = at(rng);
            e.x1 = e.x0 + size(rng), e.y1 = e.y0 + size(rng);
        }
        plan.Build(Batch(els), Mat4(1.f));
        ASSERT_EQ(plan.vertices().size(), els.size() * 6);
        std::vector<size_t> drawnAt(els.size(), SIZE_MAX);
        for (const ShapeDrawPlan::Draw& d : plan.draws())
            for (size_t v = d.first; v < d.first + d.count; v += 6) {
                uint32_t id = plan.vertices()[v].color;
                ASSERT_EQ(drawnAt[id], SIZE_MAX) << "element " << id << " drawn twice";
                drawnAt[id] = v;
                ASSERT_EQ(d.glyphs, els[id].kind == 'g')
                    << "element " << id << " in a draw of the other kind";
            }
        for (size_t a = 0; a < els.size(); ++a)
            for (size_t b = a + 1; b < els.size(); ++b)
                if (Overlap(els[a], els[b])) {
                    ASSERT_LT(drawnAt[a], drawnAt[b]) << "round " << round << ": " << a << " over " << b;
                }
    }
}

// Boxes are judged where the elements land on screen; one partly behind the eye may land anywhere.
TEST(ShapeDrawPlan, OverlapIsJudgedWhereTheProjectionPutsTheElements) {
    ShapeDrawPlan plan;
    plan.Build(Batch({{'g', 0, 0, .1f, .1f}, {'s', .5f, .5f, .6f, .6f}}), Projected());
    EXPECT_EQ(Describe(plan), "s1 g0");
    plan.Build(Batch({{'g', 0, 0, .1f, .1f}, {'s', .5f, .5f, .6f, .6f, 10}}), Projected());
    EXPECT_EQ(Describe(plan), "g0 s1") << "ten times as far, the shape shrinks onto the glyph";
    plan.Build(Batch({{'g', 0, 0, .1f, .1f}, {'s', .5f, .5f, .6f, .6f, -1}}), Projected());
    EXPECT_EQ(Describe(plan), "g0 s1") << "behind the eye";
}
