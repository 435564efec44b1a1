/*
 * Checks the triangles that UI drawing emits, by looking at vertices rather than rendered pixels.
 * Shape fills are judged by covered area and position, canvases by registering a JSON template,
 * instantiating it in an engine and painting it into batches, and data-driven sprites by parsing,
 * error text and painted geometry. A template or sprite must be registered, or its file written,
 * before the painting that uses it. Overlay positions follow from a canvas whose centre is (540,
 * 960) with y pointing up, while sprite data has y pointing down.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>

#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/ShapeBatch.h"
#include "engine/render/UiPainter.h"
#include "engine/render/VectorSprite.h"
#include "tests/support/TestDirs.h"

using namespace eng;

namespace {
// Takes the vertices in threes as separate triangles and adds up half of each cross product. The
// absolute value makes winding irrelevant, and overlapping triangles count twice, so a fill that
// drew a part double would miss its expected area. The sum is kept in double to limit rounding.
float Area(const ShapeBatch& b, size_t from = 0) {
    double a = 0;
    for (size_t i = from; i + 2 < b.vertices.size(); i += 3) {
        Vec3 p = b.vertices[i].pos, q = b.vertices[i + 1].pos, r = b.vertices[i + 2].pos;
        a += std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5;
    }
    return static_cast<float>(a);
}
// Plain average of the vertices, not weighted by area, so it is only good for telling which side a
// fill lies on. The batch must not be empty, or this divides by zero.
Vec2 Centroid(const ShapeBatch& b) {
    Vec2 c(0.f);
    for (auto& v : b.vertices) c += Vec2(v.pos);
    return c / static_cast<float>(b.vertices.size());
}
}  // namespace

TEST(ShapeBatch, FillsUncoverTheirShareOfTheRectangle) {
    // x, y, width and height; the full area is 36000.
    const Vec4 rect(100, 200, 300, 120);
    for (FillMethod m : {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial})
        for (int origin = 0; origin < 4; ++origin)
            for (bool cw : {true, false})
                for (float amount : {0.1f, 0.25f, 0.5f, 0.8f, 1.f}) {
                    // Straight fills are tried with origins 0 and 1 and one direction only; the
                    // four origins and both directions are for the radial fill.
                    if (m != FillMethod::Radial && (origin > 1 || !cw)) continue;
                    SCOPED_TRACE(testing::Message() << "method " << static_cast<int>(m) << " origin "
                                                    << origin << " cw " << cw << " amount " << amount);
                    ShapeBatch b;
                    b.FilledRect(rect, 0, {1, 1, 1, 1}, m, amount, origin, cw);
                    if (m == FillMethod::Radial) {
                        // a sweep of a fraction of the turn covers that fraction of the angle, not of the
                        // area; a quarter from any side's middle does cover a quarter of the area
                        if (amount == 0.25f || amount == 0.5f || amount == 1.f) {
                            // A quarter turn from the middle of a side sweeps exactly one
                            // quadrant, 150 x 60 = 9000, which is 0.25 of 36000. A tenth of a turn
                            // has no such simple share, so it is left out.
                            EXPECT_NEAR(Area(b), amount * rect.z * rect.w, 1.f);
                        }
                    } else {
                        EXPECT_NEAR(Area(b), amount * rect.z * rect.w, 0.5f);
                    }
                    // The radial sweep must be cut off at the rectangle's edges, not drawn as a
                    // round pie reaching beyond them.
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
    // Covers x 100..190, so its middle is 145, left of the limit at 160.
    h.FilledRect(rect, 0, {}, FillMethod::Horizontal, 0.3f, 0);
    EXPECT_LT(Centroid(h).x, rect.x + rect.z * 0.2f);
    // Covers the lowest 36 units, y 284..320, so its middle is 302, below the limit at 296.
    v.FilledRect(rect, 0, {}, FillMethod::Vertical, 0.3f, 0);
    EXPECT_GT(Centroid(v).y, rect.y + rect.w * 0.8f);
    // Origin 2 is the top for a radial fill. Turning the other way, as rc does below, covers the
    // upper left instead.
    r.FilledRect(rect, 0, {}, FillMethod::Radial, 0.25f, 2, true);
    EXPECT_GT(Centroid(r).x, rect.x + rect.z * 0.5f);
    EXPECT_LT(Centroid(r).y, rect.y + rect.w * 0.5f);
    rc.FilledRect(rect, 0, {}, FillMethod::Radial, 0.25f, 2, false);
    EXPECT_LT(Centroid(rc).x, rect.x + rect.z * 0.5f);
    ShapeBatch none;
    // An amount of zero must emit nothing, not triangles without area.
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
    // One canvas gives one batch, and an overlay canvas carries no camera.
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].camera, nullptr);
    const auto& v = out[0].shapes.vertices;
    ASSERT_EQ(v.size(), 12u);  // two quads, nothing for the inactive one
    // overlay world space: screen x, y up; the back image spans x 340..740, y 860..1060
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    // The first six vertices are the Back image, as siblings are drawn in the order they are
    // listed. Its 400 x 200 size around the centre (540, 960) gives x 540 ± 200 and y 960 ± 100.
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
    // A pill's radius is half the shorter side: 40 / 2 = 20.
    EXPECT_FLOAT_EQ(UiPainter::SpriteRadius("Pill", 100, 40), 20.f);
    // The usual radius of 24 is capped at half the shorter side, here 30 / 2 = 15; the 300 x 300
    // panel below gets the full 24. Names match in any letter case.
    EXPECT_FLOAT_EQ(UiPainter::SpriteRadius("Rounded", 100, 30), 15.f);
    EXPECT_FLOAT_EQ(UiPainter::SpriteRadius("AnyPanel", 300, 300), 24.f);
    EXPECT_FLOAT_EQ(UiPainter::SpriteRadius("circle", 100, 40), 20.f);
    EXPECT_FLOAT_EQ(UiPainter::SpriteRadius("roundedsmall", 100, 100), 12.f);
}

namespace {
// One 200 x 100 image (x 440..640, y 910..1010 on the overlay) showing `sprite`; its vertices.
std::vector<ShapeVertex> PaintOne(Engine& e, const std::string& sprite, const char* color = "#40C0FF") {
    // The colour and sprite name are pasted into the JSON as they are, so they must not contain
    // quotes or backslashes. The instance stays in the engine after the return, which lets a
    // caller paint it again, but a second call on the same engine would add another canvas.
    e.assets().RegisterTemplate(
        "T/I", Json::parse(std::string(R"({"name":"C","components":[{"type":"Canvas"}],"children":[
            {"name":"I","components":[{"type":"RectTransform","sizeDelta":[200,100]},
              {"type":"Image","color":")") +
                           color + R"(","sprite":")" + sprite + R"("}]}]})"));
    if (!e.Instantiate("T/I")) return {};
    std::vector<UiBatch> out;
    UiPainter::Paint(e, nullptr, out);
    // Only the first batch is returned, and an empty list when nothing was instantiated or drawn,
    // so callers check the size before indexing.
    return out.empty() ? std::vector<ShapeVertex>{} : out[0].shapes.vertices;
}

// Parses a sprite that is expected to be valid. A failure is recorded with the parser's message
// and an empty sprite is returned, so the test carries on without dereferencing a missing result.
VectorSprite Sprite(const char* json) {
    std::string error;
    auto s = VectorSprite::Parse(Json::parse(json), error);
    EXPECT_TRUE(s) << error;
    return s ? *s : VectorSprite{};
}

// Hue in degrees of a packed colour whose lowest byte is red. For #40C0FF blue is largest, so h =
// 4 + (64 - 192) / 191, about 3.33, or 200 degrees. Adding 360 before the fmod brings the negative
// values of the red sector into 0..360.
float Hue(uint32_t packed) {
    float r = static_cast<float>(packed & 255), g = static_cast<float>((packed >> 8) & 255),
          b = static_cast<float>((packed >> 16) & 255);
    float mx = std::max({r, g, b}), mn = std::min({r, g, b});
    if (mx - mn < 1) return -1;  // grey: no hue
    float h = mx == r ? (g - b) / (mx - mn) : mx == g ? 2 + (b - r) / (mx - mn) : 4 + (r - g) / (mx - mn);
    return std::fmod(h * 60 + 360, 360);
}
}  // namespace

TEST(UiPainter, ASpriteFromDataIsDrawnInTheCentredSquareInItsShades) {
    Engine e;
    e.assets().RegisterSprite("Flag", Sprite(R"({"shapes": [
        {"rect": [0, 0, 0.5, 0.5]},
        {"circle": [0.75, 0.75, 0.25], "fill": "dark"},
        {"poly": [[0.5, 0], [1, 0], [1, 0.5]], "fill": "light", "amount": 0.5},
        {"rect": [0, 0.5, 0.5, 0.5], "fill": "#FF000080"}]})"));
    // in any letter case; the image is 50% opaque
    auto v = PaintOne(e, "fLAG", "#40C0FF80");
    // The shapes follow one another in the order of the data, so they start at vertices 0, 6, 12
    // and 21.
    ASSERT_EQ(v.size(), 6u + 6u + 9u + 6u);  // a triangle fans out in three
    // The alpha byte 80 is 128 of 255.
    const Color base = Color::FromHex(0x40C0FF, 128 / 255.f);
    // the square is x 490..590, y 910..1010 (overlay y up: the sprite's top is y 1010)
    auto bounds = [&](size_t from, size_t n) {
        Vec4 b(1e9f, 1e9f, -1e9f, -1e9f);
        for (size_t i = from; i < from + n; ++i)
            b = {std::min(b.x, v[i].pos.x), std::min(b.y, v[i].pos.y), std::max(b.z, v[i].pos.x),
                 std::max(b.w, v[i].pos.y)};
        return b;
    };
    Vec4 top = bounds(0, 6), disc = bounds(6, 6);
    // The sprite's top-left quarter is x 490..540. Since its y runs down and the overlay's runs
    // up, it lands in the upper half, y 960..1010.
    EXPECT_NEAR(top.x, 490, 1e-3f);
    EXPECT_NEAR(top.z, 540, 1e-3f);
    EXPECT_NEAR(top.y, 960, 1e-3f);
    EXPECT_NEAR(top.w, 1010, 1e-3f);
    // Centre 0.75 and radius 0.25 span 0.5..1 of the square, which is x 540..590; in y that is the
    // lower half, from 910.
    EXPECT_NEAR(disc.x, 540, 1e-3f);
    EXPECT_NEAR(disc.z, 590, 1e-3f);
    EXPECT_NEAR(disc.y, 910, 1e-3f);
    EXPECT_FLOAT_EQ(v[6].shape.z, 25.f);  // a disc: its radius is half its side
    EXPECT_EQ(v[0].color, ShapeBatch::Pack(base));
    // Dark without an amount multiplies each colour channel by 0.55 and leaves alpha alone.
    EXPECT_EQ(v[6].color, ShapeBatch::Pack({base.r * 0.55f, base.g * 0.55f, base.b * 0.55f, base.a}));
    // Light with amount 0.5 goes halfway to white: red 0.251 becomes about 0.625.
    EXPECT_EQ(v[12].color, ShapeBatch::Pack({base.r + (1 - base.r) * 0.5f, base.g + (1 - base.g) * 0.5f,
                                             base.b + (1 - base.b) * 0.5f, base.a}));
    // A fixed fill ignores the image's colour but not its alpha; the two alphas multiply, 0.502 *
    // 0.502 = 0.252.
    EXPECT_EQ(v[21].color, ShapeBatch::Pack({1, 0, 0, 128 / 255.f * base.a}));  // fixed, faded with the image
}

TEST(UiPainter, UnknownAndFaultySpritesFallBackToARoundedRectangle) {
    cog::test::TempDir dir("sprites");
    std::filesystem::create_directories(dir.path() + "/sprites");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before an engine reads it. The first shape is valid, yet the two-point polygon makes the
    // whole sprite fall back.
    std::ofstream(dir.path() + "/sprites/Bad.json")
        << R"({"shapes": [{"rect": [0, 0, 1, 1]}, {"poly": [[0, 0], [1, 0]]}]})";
    std::ofstream(dir.path() + "/sprites/Broken.json") << R"({"shapes": [)";
    std::ofstream(dir.path() + "/sprites/Good.json") << R"({"shapes": [{"circle": [0.5, 0.5, 0.5]}]})";
    const struct {
        const char* sprite;
        const char* logged;  // null: nothing
        size_t vertices;
    } cases[] = {
        {"NoSuchSprite", nullptr, 6},
        {"bad", "sprites/Bad.json: shapes[1] (poly): 'poly' needs at least 3 [x, y] points", 6},
        {"Broken", "sprites/Broken.json: ", 6},
        {"GOOD", nullptr, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sprite);
        // A new engine for each case, because a fault is reported once per engine. The capture
        // starts only after the engine is built and still sees the fault, so sprite files are read
        // on use and not at startup.
        Engine e(dir.path());
        Log::Capture log;
        auto v = PaintOne(e, c.sprite);
        ASSERT_EQ(v.size(), c.vertices);
        if (std::string(c.sprite) == "GOOD") {
            EXPECT_FLOAT_EQ(v[0].shape.z, 50.f);  // the disc of the file, on the image's short side
        } else {
            // The shape's x is half the width, so 100 means that the fallback fills the image
            // instead of the centred square.
            EXPECT_FLOAT_EQ(v[0].shape.x, 100.f);  // the whole 200 x 100 image, rounded like "Rounded"
            EXPECT_FLOAT_EQ(v[0].shape.z, 24.f);
        }
        // Counts the captured lines that mention a sprite file; each comparison adds 0 or 1.
        auto reports = [&] {
            size_t n = 0;
            for (const std::string& l : log.lines()) n += l.find("sprites/") != std::string::npos;
            return n;
        };
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged));
            // reported once, not every frame
            std::vector<UiBatch> out;
            UiPainter::Paint(e, nullptr, out);
            EXPECT_EQ(reports(), 1u);
        } else {
            EXPECT_EQ(reports(), 0u);
        }
    }
    Engine e(dir.path());
    // Names are the file names without extension, in sorted order, and faulty files are listed too
    // since listing does not parse them.
    EXPECT_EQ(e.assets().SpriteNames(), (std::vector<std::string>{"Bad", "Broken", "Good"}));
}

TEST(VectorSprite, FaultyEntriesAreNamed) {
    // Each expected error is looked for as a substring. An entry like "shapes[0]: " therefore
    // fixes only which shape is named and leaves the wording open. Indices count from zero.
    const struct {
        const char* json;
        const char* error;
    } cases[] = {
        {R"([])", "a sprite is an object with a \"shapes\" array"},
        {R"({"shape": []})", "a sprite is an object with a \"shapes\" array"},
        {R"({"shapes": [{"rect": [0, 0, 1, 1]}, {"square": [0, 0, 1]}]})",
         "shapes[1]: a shape needs exactly one of rect, circle, ellipse, poly, line, arc"},
        {R"({"shapes": [{"rect": [0, 0, 1, 1], "circle": [0, 0, 1]}]})",
         "shapes[0]: a shape needs exactly one of"},
        {R"({"shapes": [{"rect": [0, 0, 1]}]})", "shapes[0] (rect): 'rect' needs 4 numbers"},
        {R"({"shapes": [{"rect": [0, 0, "1", 1]}]})", "shapes[0] (rect): 'rect' must be a number"},
        {R"({"shapes": [{"rect": [0, 0, 0, 1]}]})", "shapes[0] (rect): 'rect width' must be above 0"},
        {R"({"shapes": [{"circle": [0, 0, -1]}]})", "shapes[0] (circle): 'circle radius' must be above 0"},
        {R"({"shapes": [{"circle": [0, 0, 1], "fill": "blue"}]})", "'fill' \"blue\" is none of"},
        {R"({"shapes": [{"circle": [0, 0, 1], "fill": "#12"}]})", "'fill' \"#12\" is none of"},
        {R"({"shapes": [{"circle": [0, 0, 1], "fill": "dark", "amount": 1.5}]})",
         "'amount' must lie in 0..1"},
        {R"({"shapes": [{"poly": [[0, 0], [1, 0], [1, 1], [0.9, 0.1]]}]})",
         "shapes[0] (poly): the polygon is not star-shaped"},
        {R"({"shapes": [{"line": [[0, 0], [1, 1]]}]})", "shapes[0] (line): 'width' must be a number"},
        {R"({"shapes": [{"line": [[0, 0], [1, 1]], "width": 0.1, "round": "yes"}]})", "shapes[0]: "},
        {R"({"shapes": [{"arc": [0.5, 0.5, 0.3], "width": 0.1, "from": 90, "to": 90}]})",
         "shapes[0] (arc): 'from' and 'to' must differ"},
        {R"({"shapes": [{"ellipse": [0.5, 0.5, 0.3], "rotate": 10}]})", "'ellipse' needs 4 numbers"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        std::string error;
        EXPECT_FALSE(VectorSprite::Parse(Json::parse(c.json), error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(VectorSprite, ShapesCoverTheirArea) {
    // Areas follow from the data scaled by 100: the first rectangle is 50 x 40 = 2000, the bent
    // line is 160 long and 10 wide, and the arc is half a ring between radii 25 and 35, about 942.
    // Curves get a wider tolerance because they are approximated by straight edges.
    const struct {
        const char* shape;
        float area;  // in a 100 x 100 square
        float tolerance;
    } cases[] = {
        {R"({"rect": [0.1, 0.2, 0.5, 0.4]})", 2000, 0.5f},
        {R"({"rect": [0.2, 0.2, 0.6, 0.2], "rotate": 30})", 1200, 0.5f},
        {R"({"ellipse": [0.5, 0.5, 0.4, 0.2], "rotate": 45})", 3.14159f * 40 * 20, 20},
        {R"({"poly": [[0, 0], [1, 0], [0, 1]]})", 5000, 0.5f},
        {R"({"line": [[0.1, 0.5], [0.9, 0.5]], "width": 0.1})", 800, 0.5f},
        {R"({"line": [[0.1, 0.1], [0.1, 0.9], [0.9, 0.9]], "width": 0.1})", 1600, 0.5f},
        {R"({"arc": [0.5, 0.5, 0.3], "width": 0.1, "from": 180, "to": 360})",
         3.14159f * (35 * 35 - 25 * 25) / 2, 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shape);
        VectorSprite s = Sprite((std::string(R"({"shapes": [)") + c.shape + "]}").c_str());
        ShapeBatch b;
        s.Paint(b, 100, 100, {1, 1, 1, 1});
        // A single quad may be larger than the shape it shows, so its area comes from the half
        // extents: 25 * 20 * 4 = 2000. Plain triangles carry a huge shape.x instead and are
        // measured by their own area.
        if (b.vertices.size() == 6 && b.vertices[0].shape.x < 1e5f) {
            EXPECT_NEAR(b.vertices[0].shape.x * b.vertices[0].shape.y * 4, c.area, c.tolerance);
        } else {
            EXPECT_NEAR(Area(b), c.area, c.tolerance);
        }
        for (auto& p : b.vertices) {
            EXPECT_GE(p.pos.x, -1e-3f);
            EXPECT_LE(p.pos.x, 100 + 1e-3f);
            EXPECT_GE(p.pos.y, -1e-3f);
            EXPECT_LE(p.pos.y, 100 + 1e-3f);
        }
    }
    // a quarter turn stands a wide rectangle upright: 20 wide, 80 high about the same centre
    ShapeBatch b;
    Sprite(R"({"shapes": [{"rect": [0.1, 0.4, 0.8, 0.2], "rotate": 90}]})").Paint(b, 100, 100, {});
    Vec4 box(1e9f, 1e9f, -1e9f, -1e9f);
    for (auto& p : b.vertices)
        box = {std::min(box.x, p.pos.x), std::min(box.y, p.pos.y), std::max(box.z, p.pos.x),
               std::max(box.w, p.pos.y)};
    // Before the turn the rectangle is x 10..90, y 40..60. A quarter turn about (50, 50) swaps the
    // two ranges.
    EXPECT_NEAR(box.x, 40, 1e-3f);
    EXPECT_NEAR(box.z, 60, 1e-3f);
    EXPECT_NEAR(box.y, 10, 1e-3f);
    EXPECT_NEAR(box.w, 90, 1e-3f);
}

TEST(UiPainter, TheShippedSpritesLoadAndDrawInTheirSquareInShadesOfTheirColour) {
    // This engine only supplies the list of names.
    Engine e(COGMILL_BUILD_ASSETS);
    std::vector<std::string> names = e.assets().SpriteNames();
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // Each sprite gets its own engine, so the first batch and the captured log belong to it
        // alone.
        Engine one(COGMILL_BUILD_ASSETS);
        Log::Capture log;
        auto v = PaintOne(one, name);
        EXPECT_FALSE(log.Contains("sprites/"));
        // The fallback is a single quad of six vertices, so more than six proves that the sprite's
        // own shapes were drawn.
        ASSERT_GT(v.size(), 6u) << "a plain rounded rectangle: the sprite did not load";
        std::set<uint32_t> colours;
        for (const auto& p : v) {
            colours.insert(p.color);
            EXPECT_GE(p.pos.x, 490 - 1e-3f);
            EXPECT_LE(p.pos.x, 590 + 1e-3f);
            EXPECT_GE(p.pos.y, 910 - 1e-3f);
            EXPECT_LE(p.pos.y, 1010 + 1e-3f);
        }
        EXPECT_GE(colours.size(), 2u) << "a silhouette with details in another shade";
        // The image's unchanged colour must be among the shades.
        EXPECT_TRUE(colours.count(ShapeBatch::Pack(Color::FromHex(0x40C0FF))));
        // shades of the image's colour only, so a picture greys out or recolours as a whole
        for (uint32_t c : colours) EXPECT_NEAR(Hue(c), Hue(ShapeBatch::Pack(Color::FromHex(0x40C0FF))), 4.f);
    }
}
