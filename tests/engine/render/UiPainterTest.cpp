#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/render/ShapeBatch.h"
#include "engine/render/UiPainter.h"

using namespace eng;

namespace {
float Area(const ShapeBatch& b, size_t from = 0) {
    double a = 0;
    for (size_t i = from; i + 2 < b.vertices.size(); i += 3) {
        Vec3 p = b.vertices[i].pos, q = b.vertices[i + 1].pos, r = b.vertices[i + 2].pos;
        a += std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5;
    }
    return static_cast<float>(a);
}
Vec2 Centroid(const ShapeBatch& b) {
    Vec2 c(0.f);
    for (auto& v : b.vertices) c += Vec2(v.pos);
    return c / static_cast<float>(b.vertices.size());
}
}  // namespace

TEST(ShapeBatch, FillsUncoverTheirShareOfTheRectangle) {
    const Vec4 rect(100, 200, 300, 120);
    for (FillMethod m : {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial})
        for (int origin = 0; origin < 4; ++origin)
            for (bool cw : {true, false})
                for (float amount : {0.1f, 0.25f, 0.5f, 0.8f, 1.f}) {
                    if (m != FillMethod::Radial && (origin > 1 || !cw)) continue;
                    SCOPED_TRACE(testing::Message() << "method " << static_cast<int>(m) << " origin "
                                                    << origin << " cw " << cw << " amount " << amount);
                    ShapeBatch b;
                    b.FilledRect(rect, 0, {1, 1, 1, 1}, m, amount, origin, cw);
                    if (m == FillMethod::Radial) {
                        // a sweep of a fraction of the turn covers that fraction of the angle, not of the
                        // area; a quarter from any side's middle does cover a quarter of the area
                        if (amount == 0.25f || amount == 0.5f || amount == 1.f) {
                            EXPECT_NEAR(Area(b), amount * rect.z * rect.w, 1.f);
                        }
                    } else {
                        EXPECT_NEAR(Area(b), amount * rect.z * rect.w, 0.5f);
                    }
                    for (auto& v : b.vertices) {
                        EXPECT_GE(v.pos.x, rect.x - 1e-3f);
                        EXPECT_LE(v.pos.x, rect.x + rect.z + 1e-3f);
                        EXPECT_GE(v.pos.y, rect.y - 1e-3f);
                        EXPECT_LE(v.pos.y, rect.y + rect.w + 1e-3f);
                    }
                }
    // which part: a left-origin horizontal fill sits on the left, a vertical one from the bottom at the
    // bottom (y down), a quarter turn clockwise from the top in the upper right
    ShapeBatch h, v, r, rc;
    h.FilledRect(rect, 0, {}, FillMethod::Horizontal, 0.3f, 0);
    EXPECT_LT(Centroid(h).x, rect.x + rect.z * 0.2f);
    v.FilledRect(rect, 0, {}, FillMethod::Vertical, 0.3f, 0);
    EXPECT_GT(Centroid(v).y, rect.y + rect.w * 0.8f);
    r.FilledRect(rect, 0, {}, FillMethod::Radial, 0.25f, 2, true);
    EXPECT_GT(Centroid(r).x, rect.x + rect.z * 0.5f);
    EXPECT_LT(Centroid(r).y, rect.y + rect.w * 0.5f);
    rc.FilledRect(rect, 0, {}, FillMethod::Radial, 0.25f, 2, false);
    EXPECT_LT(Centroid(rc).x, rect.x + rect.z * 0.5f);
    ShapeBatch none;
    none.FilledRect(rect, 0, {}, FillMethod::Radial, 0, 0);
    EXPECT_TRUE(none.vertices.empty());
}

TEST(UiPainter, OverlayGraphicsMapToTheirScreenRectanglesInDrawOrder) {
    Engine e;
    e.assets().RegisterTemplate("T/C",
                                Json::parse(R"({"name":"C","components":[{"type":"Canvas"}],"children":[
        {"name":"Back","components":[{"type":"RectTransform","anchoredPosition":[0,0],"sizeDelta":[400,200]},
          {"type":"Image","color":"#FF0000"}]},
        {"name":"Front","components":[{"type":"RectTransform","anchoredPosition":[100,50],"sizeDelta":[100,100]},
          {"type":"Image","sprite":"Circle","color":"#00FF00"}]},
        {"name":"Hidden","active":false,"components":[{"type":"RectTransform"},{"type":"Image"}]}]})"));
    ASSERT_NE(e.Instantiate("T/C"), nullptr);
    std::vector<UiBatch> out;
    UiPainter::Paint(e, nullptr, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].camera, nullptr);
    const auto& v = out[0].shapes.vertices;
    ASSERT_EQ(v.size(), 12u);  // two quads, nothing for the inactive one
    // overlay world space: screen x, y up; the back image spans x 340..740, y 860..1060
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (size_t i = 0; i < 6; ++i) {
        minX = std::min(minX, v[i].pos.x), maxX = std::max(maxX, v[i].pos.x);
        minY = std::min(minY, v[i].pos.y), maxY = std::max(maxY, v[i].pos.y);
    }
    EXPECT_NEAR(minX, 340, 1e-3f);
    EXPECT_NEAR(maxX, 740, 1e-3f);
    EXPECT_NEAR(minY, 860, 1e-3f);
    EXPECT_NEAR(maxY, 1060, 1e-3f);
    EXPECT_EQ(v[0].color, ShapeBatch::Pack(Color::FromHex(0xFF0000)));
    EXPECT_EQ(v[6].color, ShapeBatch::Pack(Color::FromHex(0x00FF00)));  // drawn after, on top
    EXPECT_FLOAT_EQ(v[6].shape.z, 50.f);  // a circle: the corner radius is half its side
    EXPECT_FLOAT_EQ(UiPainter::SpriteRadius("", 100, 40), 0.f);
    EXPECT_FLOAT_EQ(UiPainter::SpriteRadius("Pill", 100, 40), 20.f);
    EXPECT_FLOAT_EQ(UiPainter::SpriteRadius("Rounded", 100, 30), 15.f);
    EXPECT_FLOAT_EQ(UiPainter::SpriteRadius("AnyPanel", 300, 300), 24.f);
    EXPECT_FLOAT_EQ(UiPainter::SpriteRadius("circle", 100, 40), 20.f);
    EXPECT_FLOAT_EQ(UiPainter::SpriteRadius("roundedsmall", 100, 100), 12.f);
}

TEST(UiPainter, PictogramsAreDrawnInsideTheirCentredSquareInTwoShades) {
    // a misspelt name would fall back to a plain rounded rectangle (one quad of one colour)
    for (const char* name : {"Home", "lock", "Video", "Order", "Map", "Hand", "Check", "Bricks", "Sofa",
                             "Tiles", "Guillotine", "Hammer", "PowerGear"}) {
        SCOPED_TRACE(name);
        Engine e;
        e.assets().RegisterTemplate(
            "T/I", Json::parse(std::string(R"({"name":"C","components":[{"type":"Canvas"}],"children":[
            {"name":"I","components":[{"type":"RectTransform","sizeDelta":[200,100]},
              {"type":"Image","color":"#40C0FF","sprite":")") +
                               name + R"("}]}]})"));
        ASSERT_NE(e.Instantiate("T/I"), nullptr);
        std::vector<UiBatch> out;
        UiPainter::Paint(e, nullptr, out);
        ASSERT_EQ(out.size(), 1u);
        const auto& v = out[0].shapes.vertices;
        ASSERT_GT(v.size(), 6u);
        std::set<uint32_t> colours;
        for (const auto& p : v) {
            colours.insert(p.color);
            // the image spans x 440..640, y 910..1010: the square is x 490..590
            EXPECT_GE(p.pos.x, 490 - 2.f);
            EXPECT_LE(p.pos.x, 590 + 2.f);
            EXPECT_GE(p.pos.y, 910 - 2.f);
            EXPECT_LE(p.pos.y, 1010 + 2.f);
        }
        EXPECT_EQ(colours.size(), 2u) << "the silhouette and its darker details";
        EXPECT_TRUE(colours.count(ShapeBatch::Pack(Color::FromHex(0x40C0FF))));
    }
}
