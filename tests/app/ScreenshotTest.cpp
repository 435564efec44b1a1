#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "app/Application.h"
#include "app/ScenarioRunner.h"
#include "app/WindowRunner.h"
#include "engine/core/Json.h"
#include "engine/render/gl/Offscreen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDrawOrder.h"
#include "engine/ui/UIGeometry.h"
#include "tests/support/TestDirs.h"

namespace {

std::string OutPath(const std::string& name) {
    std::filesystem::path dir = std::filesystem::path(COGMILL_BIN_DIR) / ".." / "test-output";
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

struct Picture {
    std::vector<uint8_t> px;
    int w, h;
    eng::Color At(eng::Vec2 screen) const {  // a reference-screen point
        int x = std::clamp(static_cast<int>(screen.x * static_cast<float>(w) / 1080.f), 0, w - 1);
        int y = std::clamp(static_cast<int>(screen.y * static_cast<float>(h) / 1920.f), 0, h - 1);
        size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
        return {px[i] / 255.f, px[i + 1] / 255.f, px[i + 2] / 255.f, 1};
    }
    size_t Colours() const {
        std::set<uint32_t> c;
        for (size_t i = 0; i < px.size(); i += 4 * 5) c.insert(px[i] << 16 | px[i + 1] << 8 | px[i + 2]);
        return c.size();
    }
};

// Every plain, opaque image whose centre no later graphic covers shows its own colour there: the
// picture puts UI elements where their rectangles say. Returns how many were checked.
int CheckImagesSitInTheirRectangles(eng::Engine& e, const Picture& pic) {
    auto items = eng::UIDrawOrder::Collect(e);
    std::vector<std::optional<eng::ScreenRect>> rects;
    for (auto& it : items) rects.push_back(eng::UIGeometry::ScreenRectOf(it.graphic->rectTransform()));
    int checked = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        auto* img = dynamic_cast<eng::Image*>(items[i].graphic);
        if (!img || !rects[i] || items[i].rootCanvas->renderMode == eng::Canvas::RenderMode::WorldSpace)
            continue;
        if (img->type == eng::Image::Type::Filled || img->gameObject()->GetComponent<eng::Button>()) continue;
        // A gear is drawn with a hub in its middle: its centre is not its colour.
        if (img->sprite == "Gear" || img->sprite == "gear") continue;
        eng::Color c = img->DrawColor();
        if (c.a < 0.999f) continue;
        const eng::ScreenRect& r = *rects[i];
        if (r.max.x - r.min.x < 40 || r.max.y - r.min.y < 40) continue;
        eng::Vec2 centre = r.center;
        if (centre.x < 0 || centre.y < 0 || centre.x > 1080 || centre.y > 1920) continue;
        bool covered = false;
        for (size_t j = i + 1; j < items.size() && !covered; ++j)
            if (rects[j] && centre.x >= rects[j]->min.x - 4 && centre.x <= rects[j]->max.x + 4 &&
                centre.y >= rects[j]->min.y - 4 && centre.y <= rects[j]->max.y + 4)
                covered = true;
        if (covered) continue;
        eng::Color got = pic.At(centre);
        SCOPED_TRACE(img->gameObject()->name);
        EXPECT_NEAR(got.r, c.r, 0.03f);
        EXPECT_NEAR(got.g, c.g, 0.03f);
        EXPECT_NEAR(got.b, c.b, 0.03f);
        ++checked;
    }
    return checked;
}

Picture Render(eng::gl::Offscreen& off, eng::Engine& e, const std::string& png) {
    off.Render(e);
    EXPECT_TRUE(off.SavePng(OutPath(png)));
    return {off.ReadPixels(), off.width(), off.height()};
}

}  // namespace

TEST(Screenshot, BootAndWorldScenesDrawTheirUiWhereItsRectanglesSay) {
    std::string err;
    auto off = eng::gl::Offscreen::Create(540, 960, 4, &err);
    if (!off) GTEST_SKIP() << "no offscreen GL context: " << err;
    off->renderer().shadows = true;
    cog::test::TempDir dir("shot");
    cog::app::Application app(cog::test::HeadlessOptions(dir.path()));
    ASSERT_TRUE(app.Boot(err)) << err;
    eng::Engine& e = app.engine();
    for (int i = 0; i < 3; ++i) app.Frame();

    // the boot: the loading panel over the whole screen
    Picture boot = Render(*off, e, "boot.png");
    EXPECT_GT(boot.Colours(), 10u) << "the boot picture looks blank";
    EXPECT_GT(CheckImagesSitInTheirRectangles(e, boot), 0);

    // the world after the loading panel has gone
    for (int i = 0; i < 60 * 4; ++i) app.Frame();
    Picture world = Render(*off, e, "world.png");
    EXPECT_GT(world.Colours(), 40u) << "the world picture looks blank";
    CheckImagesSitInTheirRectangles(e, world);

    // the command line's entry point writes the same kind of file
    std::string path = OutPath("world-cli.png");
    std::filesystem::remove(path);
    ASSERT_TRUE(cog::app::RenderScreenshot(app, path, err)) << err;
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
}

// A busy board built through real drags (the benchmark's scenario): gears in their level colours,
// the machine running, every panel element where its rectangle says.
TEST(Screenshot, BusyBoardReadsAsABusyBoard) {
    std::string err;
    auto off = eng::gl::Offscreen::Create(540, 960, 4, &err);
    if (!off) GTEST_SKIP() << "no offscreen GL context: " << err;
    cog::test::TempDir dir("shot");
    cog::app::Application app(cog::test::HeadlessOptions(dir.path()));
    ASSERT_TRUE(app.Boot(err)) << err;
    std::ifstream f(std::string(COGMILL_SOURCE_DIR) + "/bench/scenarios/busy-board.txt");
    std::stringstream text;
    text << f.rdbuf();
    cog::app::ScenarioRunner runner;
    ASSERT_TRUE(runner.Parse(text.str(), err)) << err;
    testing::internal::CaptureStdout();  // the scenario's dump line
    ASSERT_TRUE(runner.Run(app, err)) << err;
    eng::Json dump = eng::Json::parse(testing::internal::GetCapturedStdout());
    int onBoard = 0;
    for (const eng::Json& g : dump["floor"]["gears"])
        onBoard += g["active"].get<bool>() && !g["onSlot"].get<bool>();
    EXPECT_GE(onBoard, 10) << "the drags should have built a chain off the drive gear";
    EXPECT_GT(dump["floor"]["basePower"].get<float>(), 0.f);

    Picture busy = Render(*off, app.engine(), "busy-board.png");
    EXPECT_GT(busy.Colours(), 60u) << "the busy board looks blank";
    EXPECT_GT(CheckImagesSitInTheirRectangles(app.engine(), busy), 0);
    // Gears on the slots show their level colours: the slot centres are not the board's colour.
    size_t distinct = 0;
    std::set<uint32_t> seen;
    for (const eng::Json& s : dump["floor"]["slots"]) {
        eng::Color c = busy.At({s["screen"][0].get<float>(), s["screen"][1].get<float>() - 18});
        seen.insert(uint32_t(c.r * 8) << 8 | uint32_t(c.g * 8) << 4 | uint32_t(c.b * 8));
    }
    distinct = seen.size();
    EXPECT_GE(distinct, 4u) << "gears of different levels should read in different colours";
}
