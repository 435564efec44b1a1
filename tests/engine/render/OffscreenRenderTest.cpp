#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/core/Engine.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/TextMesh.h"
#include "engine/render/gl/Offscreen.h"
#include "engine/scene/Camera.h"

using namespace eng;

namespace {

std::string OutPath(const std::string& name) {
    std::filesystem::path dir = std::filesystem::path(COGMILL_BIN_DIR) / ".." / "test-output";
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

struct Px {
    int r, g, b;
};

class OffscreenRender : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string err;
        off_ = gl::Offscreen::Create(270, 480, 4, &err);
        if (!off_) GTEST_SKIP() << "no offscreen GL context: " << err;
        off_->renderer().shadows = true;
    }
    Px At(const std::vector<uint8_t>& px, int x, int y) const {
        size_t i = (static_cast<size_t>(y) * static_cast<size_t>(off_->width()) + static_cast<size_t>(x)) * 4;
        return {px[i], px[i + 1], px[i + 2]};
    }
    // reference-screen point (1080 x 1920) to image pixel
    Px AtScreen(const std::vector<uint8_t>& px, Vec3 s) const {
        return At(px, static_cast<int>(s.x * off_->width() / 1080.f),
                  static_cast<int>(s.y * off_->height() / 1920.f));
    }
    Camera* MakeCamera(Engine& e) {
        GameObject* go = e.CreateObject("Main Camera");
        go->transform()->SetLocalPosition({0, 7, -6});
        go->transform()->SetLocalEulerAngles({50, 0, 0});
        auto* cam = go->AddComponent<Camera>();
        cam->backgroundColor = Color::FromHex(0x2B3A55);
        return cam;
    }
    MeshRenderer* Add(Engine& e, const char* name, const char* mesh, Vec3 pos, unsigned rgb) {
        GameObject* go = e.CreateObject(name);
        go->transform()->SetLocalPosition(pos);
        auto* mr = go->AddComponent<MeshRenderer>();
        mr->desc.mesh = mesh;
        mr->color = Color::FromHex(rgb);
        return mr;
    }
    std::unique_ptr<gl::Offscreen> off_;
};

}  // namespace

TEST_F(OffscreenRender, DrawsMeshesWhereTheCameraProjectsThem) {
    Engine e;
    Camera* cam = MakeCamera(e);
    e.CreateObject("Sun")->AddComponent<Light>();
    e.Find("Sun")->transform()->SetLocalEulerAngles({55, -30, 0});
    MeshRenderer* board = Add(e, "Board", "box", {0, -0.1f, 0}, 0x3FA34D);
    board->desc.size = {8, 0.2f, 10};
    MeshRenderer* box = Add(e, "Red", "box", {-1.5f, 0.5f, 0}, 0xE53935);
    MeshRenderer* gear = Add(e, "Gear", "gear", {1.5f, 0.15f, 0}, 0xFFB300);
    gear->desc.radius = 0.9f;
    gear->desc.height = 0.3f;
    gear->desc.innerRadius = 0.35f;
    MeshRenderer* glow = Add(e, "Glow", "sphere", {0, 0.4f, 2}, 0x202020);
    glow->desc.radius = 0.35f;
    glow->emission = Color::FromHex(0x40E0FF);
    GameObject* label = e.CreateObject("LV");
    label->transform()->SetLocalPosition({0, 0.02f, -2.2f});
    label->transform()->SetLocalEulerAngles({90, 0, 0});  // lying on the board, read from above
    auto* tm = label->AddComponent<TextMesh>();
    tm->text = "LV.12";
    tm->fontSize = 0.9f;
    e.Tick(1.f / 60);

    gl::FrameStats stats = off_->Render(e);
    EXPECT_GE(stats.drawCalls, 5);  // the meshes (both boxes are one), their shadows and the text
    auto px = off_->ReadPixels();
    ASSERT_TRUE(off_->SavePng(OutPath("scene.png")));

    std::set<int> colours;
    for (size_t i = 0; i < px.size(); i += 4 * 7) colours.insert(px[i] << 16 | px[i + 1] << 8 | px[i + 2]);
    EXPECT_GT(colours.size(), 20u) << "image looks blank";

    Px sky = At(px, 2, 2);
    EXPECT_NEAR(sky.r, 0x2B, 2);
    EXPECT_NEAR(sky.b, 0x55, 2);
    Px red = AtScreen(px, cam->WorldToScreenPoint({-1.5f, 1.0f, 0}));  // the box's top face
    EXPECT_GT(red.r, red.g + 60);
    EXPECT_GT(red.r, red.b + 60);
    Px amber =
        AtScreen(px, cam->WorldToScreenPoint({1.5f + 0.6f, 0.3f, 0}));  // on the gear's top, off the hole
    EXPECT_GT(amber.r, amber.b + 80);
    EXPECT_GT(amber.g, amber.b + 40);
    Px hole = AtScreen(px, cam->WorldToScreenPoint({1.5f, 0.f, 0}));  // the board shows through the hole
    EXPECT_GT(hole.g, hole.r);
    Px lit = AtScreen(px, cam->WorldToScreenPoint({0, 0.6f, 2}));
    EXPECT_GT(lit.b, 150);  // emission glows on a dark material
    EXPECT_GT(lit.g, 120);

    // the grey tint replaces the material of a switched-off gear
    gear->inactive = true;
    off_->Render(e);
    auto grey = off_->ReadPixels();
    Px g = AtScreen(grey, cam->WorldToScreenPoint({1.5f + 0.6f, 0.3f, 0}));
    EXPECT_LT(std::abs(g.r - g.b), 25);
    EXPECT_LT(std::abs(g.r - g.g), 25);

    // the label draws white glyph pixels around its position, none far from it
    Vec3 at = cam->WorldToScreenPoint({0, 0, -2.2f});
    int cx = static_cast<int>(at.x * off_->width() / 1080.f),
        cy = static_cast<int>(at.y * off_->height() / 1920.f);
    int white = 0;
    for (int y = cy - 12; y <= cy + 12; ++y)
        for (int x = cx - 50; x <= cx + 50; ++x) {
            Px p = At(px, x, y);
            if (p.r > 200 && p.g > 200 && p.b > 200) ++white;
        }
    EXPECT_GT(white, 40);
    (void)box;
}

TEST_F(OffscreenRender, CastersDarkenWhatLiesBelowThem) {
    Engine e;
    Camera* cam = MakeCamera(e);
    GameObject* sun = e.CreateObject("Sun");
    sun->transform()->SetLocalEulerAngles({90, 0, 0});  // straight down
    sun->AddComponent<Light>();
    MeshRenderer* board = Add(e, "Board", "box", {0, -0.1f, 0}, 0xBDBDBD);
    board->desc.size = {8, 0.2f, 10};
    board->castShadows = false;
    Add(e, "Float", "box", {0, 1.5f, 0}, 0xE53935);
    off_->Render(e);
    auto px = off_->ReadPixels();
    Px under = AtScreen(px, cam->WorldToScreenPoint({0, 0, 0}));
    Px open = AtScreen(px, cam->WorldToScreenPoint({2, 0, 0}));
    EXPECT_LT(under.r + under.g + under.b + 60, open.r + open.g + open.b);
    off_->renderer().shadows = false;
    off_->Render(e);
    auto flat = off_->ReadPixels();
    Px noShadow = AtScreen(flat, cam->WorldToScreenPoint({0, 0, 0}));
    EXPECT_NEAR(noShadow.r, open.r, 3);
}

TEST_F(OffscreenRender, DrawsParticlesAndFollowsCullingMasks) {
    Engine e;
    Camera* cam = MakeCamera(e);
    GameObject* fx = e.CreateObject("Fx");
    fx->SetActive(false);
    auto* pb = fx->AddComponent<ParticleBurst>();
    pb->count = 40;
    pb->speed = 0.01f;
    pb->gravity = {0, 0, 0};
    pb->size = 0.6f;
    pb->endSize = 0.6f;
    pb->color = pb->endColor = Color::FromHex(0xFFEE00);
    fx->SetActive(true);
    e.Tick(1.f / 60);
    MeshRenderer* hidden = Add(e, "OtherLayer", "box", {2, 0.5f, 0}, 0xFF00FF);
    hidden->gameObject()->layer = 3;
    cam->cullingMask = ~(1 << 3);
    off_->Render(e);
    auto px = off_->ReadPixels();
    Px spark = AtScreen(px, cam->WorldToScreenPoint({0, 0, 0}));
    EXPECT_GT(spark.r, 200);
    EXPECT_GT(spark.g, 200);
    EXPECT_LT(spark.b, 80);
    Px culled = AtScreen(px, cam->WorldToScreenPoint({2, 0.5f, 0}));
    EXPECT_NEAR(culled.r, 0x2B, 3);
}

TEST_F(OffscreenRender, BenchmarkReportsFramesAndDrawCalls) {
    Engine e;
    MakeCamera(e);
    for (int i = 0; i < 6; ++i)
        Add(e, "G", "gear", {static_cast<float>(i) - 3, 0, 0}, i % 2 ? 0x44AAFF : 0xFF7043);
    Add(e, "B", "box", {0, 0, 2}, 0x44AAFF);
    auto r = gl::BenchFrames(e, 5, 135, 240, true, 0);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->frames, 5);
    EXPECT_EQ(e.time().frameCount, 5u);
    // one draw per mesh whatever the colours, the gears' and the box's (twice with shadows)
    EXPECT_GE(r->drawCalls, 2);
    EXPECT_LE(r->drawCalls, 4);
    EXPECT_GE(r->p95Ms, r->medianMs);
    EXPECT_NE(r->Line().find("frames: 5 median_ms="), std::string::npos);
    EXPECT_NE(r->Line().find(" draw_calls="), std::string::npos);
}

#include "engine/render/AdBreakOverlay.h"
#include "engine/services/PublisherSdk.h"

TEST_F(OffscreenRender, AdvertisementBreakCoversTheScreenWithItsCloseButton) {
    Engine e;
    MakeCamera(e);
    Add(e, "Red", "box", {0, 0.5f, 0}, 0xE53935);
    PublisherSdk::Settings s;
    s.adSeconds = 3;
    auto* sdk = e.Provide<PublisherSdk>(std::make_shared<PublisherSdk>(e, s));
    sdk->Init();
    for (int i = 0; i < 5; ++i) e.Tick(1.f / 60);
    ASSERT_TRUE(sdk->IsRewardedVideoAvailable());
    sdk->ShowRewardedVideo("circuitboard1");
    e.Tick(1.f / 60);
    ASSERT_TRUE(sdk->showing().has_value());
    off_->Render(e);
    auto px = off_->ReadPixels();
    ASSERT_TRUE(off_->SavePng(OutPath("adbreak.png")));
    Vec4 c = AdBreakOverlay::CloseButtonRect();
    Px close = AtScreen(px, {c.x + c.z * 0.5f + 40, c.y + c.w * 0.5f, 0});  // off the cross, on the disc
    EXPECT_GT(close.r, 200);
    EXPECT_GT(close.b, 200);
    Px dim = AtScreen(px, {540, 1800, 0});  // below the card: the dimmed screen
    EXPECT_LT(dim.r + dim.g + dim.b, 60);
    EXPECT_TRUE(AdBreakOverlay::HitsClose({c.x + 5, c.y + 5}));
    EXPECT_FALSE(AdBreakOverlay::HitsClose({540, 960}));
    sdk->CloseEarly();
    e.Tick(1.f / 60);
    off_->Render(e);
    auto after = off_->ReadPixels();
    Px sky = At(after, 2, 2);
    EXPECT_NEAR(sky.r, 0x2B, 2);  // the break is gone
}

#include "engine/core/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
const char* kHud = R"({"name":"HUD","components":[{"type":"Canvas","renderMode":"Overlay","sortingOrder":1}],
 "children":[
  {"name":"Panel","components":[{"type":"RectTransform","anchoredPosition":[0,700],"sizeDelta":[1000,260]},
     {"type":"Image","sprite":"Rounded","color":"#2E7DFF"}],
   "children":[{"name":"Money","components":[{"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],
     "sizeDelta":[0,0]},{"type":"Text","text":"<color=#FFD54F>1.25K</color> money","fontSize":96},
     {"type":"Outline","effectColor":[0,0,0,0.8],"effectDistance":[4,4]}]}]},
  {"name":"Bar","components":[{"type":"RectTransform","anchoredPosition":[0,400],"sizeDelta":[800,60]},
     {"type":"Image","sprite":"Pill","color":"#FF3D00","imageType":"Filled","fillMethod":"Horizontal","fillAmount":0.5}]},
  {"name":"Timer","components":[{"type":"RectTransform","anchoredPosition":[-300,0],"sizeDelta":[200,200]},
     {"type":"Image","sprite":"Circle","color":"#FFEB3B","imageType":"Filled","fillMethod":"Radial360",
      "fillOrigin":2,"fillAmount":0.25}]},
  {"name":"BuyBtn","components":[{"type":"RectTransform","anchoredPosition":[0,-600],"sizeDelta":[600,160]},
     {"type":"Image","sprite":"Pill","color":"#43A047"},{"type":"Button","interactable":false}],
   "children":[{"name":"Text","components":[{"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],
     "sizeDelta":[0,0]},{"type":"Text","text":"BUY","fontSize":70}]}]},
  {"name":"OkBtn","components":[{"type":"RectTransform","anchoredPosition":[0,-800],"sizeDelta":[600,160]},
     {"type":"Image","sprite":"Rounded","color":"#43A047"},{"type":"Button"}],
   "children":[{"name":"Text","components":[{"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],
     "sizeDelta":[0,0]},{"type":"Text","text":"OK","fontSize":70}]}]}
 ]})";
const char* kWorldCanvas = R"({"name":"WorldCanvas","pos":[0,0.05,0],"rot":[90,0,0],"scale":[0.01,0.01,0.01],
 "components":[{"type":"RectTransform","sizeDelta":[300,200]},{"type":"Canvas","renderMode":"World"}],
 "children":[{"name":"Lock","components":[{"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],
   "sizeDelta":[0,0]},{"type":"Image","sprite":"Rounded","color":"#D81B60"}]}]})";
}  // namespace

TEST_F(OffscreenRender, UiCanvasesDrawWhereTheirRectanglesSay) {
    Engine e;
    Camera* cam = MakeCamera(e);
    MeshRenderer* board = Add(e, "Board", "box", {0, -0.1f, 0}, 0x3FA34D);
    board->desc.size = {8, 0.2f, 10};
    e.assets().RegisterTemplate("T/HUD", Json::parse(kHud));
    e.assets().RegisterTemplate("T/World", Json::parse(kWorldCanvas));
    ASSERT_NE(e.Instantiate("T/HUD"), nullptr);
    ASSERT_NE(e.Instantiate("T/World"), nullptr);
    e.Tick(1.f / 60);
    off_->Render(e);
    auto px = off_->ReadPixels();
    ASSERT_TRUE(off_->SavePng(OutPath("ui.png")));

    // panel: screen rect x 40..1040, y 130..390 (overlay canvas: y up from the centre)
    Px panel = AtScreen(px, {80, 160, 0});
    EXPECT_NEAR(panel.r, 0x2E, 6);
    EXPECT_NEAR(panel.g, 0x7D, 6);
    EXPECT_NEAR(panel.b, 0xFF, 6);
    Px outside = AtScreen(px, {20, 100, 0});
    EXPECT_NEAR(outside.r, 0x2B, 3);  // the sky
    // rounded corner: the very corner pixel of the rectangle is not filled
    Px corner = AtScreen(px, {42, 132, 0});
    EXPECT_NEAR(corner.r, 0x2B, 12);
    // half a bar: x 140..940 at y 560, filled up to 540
    Px barL = AtScreen(px, {300, 560, 0});
    EXPECT_GT(barL.r, 220);
    EXPECT_LT(barL.g, 110);
    Px barR = AtScreen(px, {800, 560, 0});
    EXPECT_LT(barR.r, 120);
    // radial quarter from the top, clockwise: the upper right quarter of the disc at (240, 960)
    Px q1 = AtScreen(px, {290, 910, 0});
    EXPECT_GT(q1.r, 220);
    EXPECT_GT(q1.g, 200);
    Px q3 = AtScreen(px, {190, 1010, 0});
    EXPECT_LT(q3.r, 150);  // the board, not the yellow disc
    // the disabled button reads grey, the live one green
    Px buy = AtScreen(px, {300, 1560, 0});
    EXPECT_LT(std::abs(buy.r - buy.g), 30);
    Px ok = AtScreen(px, {300, 1760, 0});
    EXPECT_GT(ok.g, ok.r + 40);
    // the money text: golden glyph pixels in the left part of the panel, white ones further right
    int gold = 0, white = 0;
    for (int y = 200; y < 330; y += 2)
        for (int x = 100; x < 1000; x += 2) {
            Px p = AtScreen(px, {static_cast<float>(x), static_cast<float>(y), 0});
            if (p.r > 220 && p.g > 180 && p.b < 120) ++gold;
            if (p.r > 230 && p.g > 230 && p.b > 230) ++white;
        }
    EXPECT_GT(gold, 40);
    EXPECT_GT(white, 40);
    // the world canvas lies on the board at the origin
    Px lock = AtScreen(px, cam->WorldToScreenPoint({0, 0.05f, 0}));
    EXPECT_GT(lock.r, 180);
    EXPECT_LT(lock.g, 80);
}

// Copies of one mesh are drawn together, each in its own colour, tint and glow.
TEST_F(OffscreenRender, CopiesOfOneMeshKeepTheirOwnLooks) {
    Engine e;
    Camera* cam = MakeCamera(e);
    e.CreateObject("Sun")->AddComponent<Light>();
    Add(e, "Red", "box", {-2, 0.5f, 0}, 0xE53935);
    Add(e, "Blue", "box", {0, 0.5f, 0}, 0x1E88E5);
    Add(e, "Off", "box", {2, 0.5f, 0}, 0xE53935)->inactive = true;
    Add(e, "Glow", "box", {0, 0.5f, 2.5f}, 0x000000)->emission = Color::FromHex(0x00FF00);
    e.Tick(1.f / 60);
    gl::FrameStats stats = off_->Render(e);
    EXPECT_LE(stats.drawCalls, 2) << "one mesh: one draw (and one for its shadows)";
    auto px = off_->ReadPixels();
    Px red = AtScreen(px, cam->WorldToScreenPoint({-2, 1, 0}));
    Px blue = AtScreen(px, cam->WorldToScreenPoint({0, 1, 0}));
    Px off = AtScreen(px, cam->WorldToScreenPoint({2, 1, 0}));
    Px glow = AtScreen(px, cam->WorldToScreenPoint({0, 1, 2.5f}));
    EXPECT_GT(red.r, red.b + 60);
    EXPECT_GT(blue.b, blue.r + 60);
    EXPECT_LT(std::abs(off.r - off.b), 30) << "the switched-off grey, not red";
    EXPECT_GT(glow.g, glow.r + 100);
}

// Every size of a box or wedge is the one unit mesh, stretched by its instance: one draw. A striped
// mesh keeps its own (stripes follow surface coordinates that do not stretch), so a striped wedge
// whose stripes are its own colour shows how the stretched one must look, light and shape alike.
TEST_F(OffscreenRender, MeshesOfEverySizeAreOneStretchedMesh) {
    off_->renderer().shadows = false;
    Engine e;
    Camera* cam = MakeCamera(e);
    e.CreateObject("Sun")->AddComponent<Light>();
    Add(e, "Long", "box", {0, 0.2f, -1.5f}, 0xE53935)->desc.size = {4, 0.4f, 0.4f};
    Add(e, "Cube", "box", {-2.5f, 0.5f, 1.5f}, 0x1E88E5);
    for (float x : {-1.2f, 1.2f}) {
        MeshRenderer* w = Add(e, x < 0 ? "Plain" : "Striped", "wedge", {x, 0.4f, 1.5f}, 0xFFB300);
        w->desc.size = {1.2f, 0.8f, 1.6f};
        w->transform()->SetLocalEulerAngles({0, 0, 180});  // the sharp edge up: a roof
        if (x > 0) w->stripes = 3, w->stripeColor = w->color;
    }
    e.Tick(1.f / 60);
    gl::FrameStats stats = off_->Render(e);
    EXPECT_EQ(stats.calls[static_cast<size_t>(gl::DrawKind::Meshes)], 3) << "box, wedge, striped wedge";
    auto px = off_->ReadPixels();
    Px end = AtScreen(px, cam->WorldToScreenPoint({1.8f, 0.4f, -1.5f}));
    Px past = AtScreen(px, cam->WorldToScreenPoint({2.4f, 0.4f, -1.5f}));
    EXPECT_GT(end.r, end.b + 60) << "the long box reaches its end";
    EXPECT_LT(past.r, past.b) << "and no further";
    for (float side : {-0.4f, 0.4f}) {  // the two slopes of each roof, lit by their own slant
        Px plain = AtScreen(px, cam->WorldToScreenPoint({-1.2f, 0.4f, 1.5f + side}));
        Px striped = AtScreen(px, cam->WorldToScreenPoint({1.2f, 0.4f, 1.5f + side}));
        EXPECT_GT(plain.r, plain.b + 60);
        EXPECT_NEAR(plain.r, striped.r, 3);
        EXPECT_NEAR(plain.g, striped.g, 3);
        EXPECT_NEAR(plain.b, striped.b, 3);
    }
}

namespace {
// The game's layout in small: a board seen by the main camera, with a world canvas on it, and over it
// a camera-space UI (its own orthographic camera) with a bar, buttons, a full-screen dimmer and a
// panel with an outline, cards and texts, and a tilted badge that hides nothing.
const char* kUiRoot = R"({"name":"UIRoot","layer":5,
 "components":[{"type":"RectTransform"},{"type":"Canvas","renderMode":"Camera","cameraPath":"UICamera","planeDistance":100}],
 "children":[
  {"name":"UICamera","layer":5,"pos":[0,0,-100],"components":[{"type":"Camera","orthographic":true,
     "orthographicSize":960,"nearClip":0.3,"farClip":1000,"depth":10,"cullingMask":32,"clearColor":false}]},
  {"name":"Bar","layer":5,"components":[{"type":"RectTransform","anchoredPosition":[0,860],"sizeDelta":[1000,140]},
     {"type":"Image","sprite":"Rounded","color":"#37474F"}],
   "children":[{"name":"Money","layer":5,"components":[{"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],
     "sizeDelta":[0,0]},{"type":"Text","text":"1.61K","fontSize":80}]}]},
  {"name":"Shop","layer":5,"components":[{"type":"RectTransform","anchoredPosition":[-300,-500],"sizeDelta":[260,200]},
     {"type":"Image","sprite":"Rounded","color":"#1E88E5"},{"type":"Button"}]},
  {"name":"Buy","layer":5,"components":[{"type":"RectTransform","anchoredPosition":[300,-820],"sizeDelta":[400,220]},
     {"type":"Image","sprite":"RoundedLarge","color":"#43A047"},{"type":"Button"}]},
  {"name":"Dim","layer":5,"components":[{"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0]},
     {"type":"Image","color":[0,0,0,0.6]}]},
  {"name":"Panel","layer":5,"components":[{"type":"RectTransform","anchoredPosition":[0,0],"sizeDelta":[960,1400]},
     {"type":"Image","sprite":"RoundedLarge","color":"#2F3E55"},
     {"type":"Outline","effectColor":[0.9,0.9,0.9,1],"effectDistance":[6,6]}],
   "children":[
    {"name":"Card","layer":5,"components":[{"type":"RectTransform","anchoredPosition":[-220,300],"sizeDelta":[420,300]},
       {"type":"Image","sprite":"Rounded","color":"#ECEFF1"}],
     "children":[{"name":"Name","layer":5,"components":[{"type":"RectTransform","anchoredPosition":[0,60],"sizeDelta":[400,80]},
       {"type":"Text","text":"Sausage","fontSize":56,"color":"#263238"}]},
      {"name":"Go","layer":5,"components":[{"type":"RectTransform","anchoredPosition":[0,-80],"sizeDelta":[360,100]},
       {"type":"Image","sprite":"Pill","color":"#F39C12"},{"type":"Button"}]}]},
    {"name":"Card2","layer":5,"components":[{"type":"RectTransform","anchoredPosition":[220,300],"sizeDelta":[420,300]},
       {"type":"Image","sprite":"Rounded","color":"#ECEFF1"}]},
    {"name":"Badge","layer":5,"rot":[0,0,20],"components":[{"type":"RectTransform","anchoredPosition":[0,-300],"sizeDelta":[300,300]},
       {"type":"Image","sprite":"Rounded","color":"#E53935"}]}]}
 ]})";
}  // namespace

// Opaque UI keeps what it covers from being drawn (meshes, the world canvas, the UI below it, the
// dimmer), and the picture is the same as drawing everything: at most a step of one in a colour
// channel, on the few pixels along the edges of a piece cut round it.
TEST_F(OffscreenRender, OpaqueUiHidesWhatItCoversWithoutChangingThePicture) {
    Engine e;
    MakeCamera(e);
    MeshRenderer* board = Add(e, "Board", "box", {0, -0.1f, 0}, 0x3FA34D);
    board->desc.size = {8, 0.2f, 10};
    for (int i = 0; i < 12; ++i)
        Add(e, "G", "gear", {static_cast<float>(i % 4) - 1.5f, 0.1f, static_cast<float>(i / 4) - 1.f},
            i % 2 ? 0x44AAFF : 0xFF7043);
    e.assets().RegisterTemplate("T/World", Json::parse(kWorldCanvas));
    e.assets().RegisterTemplate("T/UIRoot", Json::parse(kUiRoot));
    ASSERT_NE(e.Instantiate("T/World"), nullptr);
    ASSERT_NE(e.Instantiate("T/UIRoot"), nullptr);
    e.Tick(1.f / 60);
    auto draw = [&](bool occlusion, gl::FrameStats& stats) {
        off_->renderer().occlusion = occlusion;
        stats = off_->Render(e);
        return off_->ReadPixels();
    };
    gl::FrameStats all, hidden;
    const std::vector<uint8_t> want = draw(false, all), got = draw(true, hidden);
    ASSERT_TRUE(off_->SavePng(OutPath("occlusion.png")));
    ASSERT_EQ(want.size(), got.size());
    int differ = 0, most = 0;
    for (size_t i = 0; i < want.size(); ++i) {
        const int d = std::abs(static_cast<int>(want[i]) - static_cast<int>(got[i]));
        differ += d > 0;
        most = std::max(most, d);
    }
    EXPECT_LE(most, 1);
    EXPECT_LT(differ, static_cast<int>(want.size() / 1000));
    // the panel hides most gears and the world canvas, the dimmer and the buttons below it
    EXPECT_LT(hidden.triangles, all.triangles * 3 / 4);
    // the picture is what it should be: the panel's body, its outline and card, the bar over the dimmed board
    EXPECT_EQ(At(got, 135, 360).r, 0x2F);
    Px card = AtScreen(got, {540 - 220 - 150, 960 - 300 - 100, 0});
    EXPECT_EQ(card.r, 0xEC);
    Px bar = AtScreen(got, {100, 100, 0});
    EXPECT_NEAR(bar.r, 0x37 * 0.4, 2);  // dimmed
}
