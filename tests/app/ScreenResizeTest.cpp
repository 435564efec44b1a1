// The window resized while the game runs: the game lays itself out on the new screen exactly as it
// would have booted on it (from 9:16 to 9:21), and holds the nearest end of that range beyond it.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/Application.h"
#include "engine/core/ReferenceScreen.h"
#include "engine/scene/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIGeometry.h"
#include "game/ui/MainPanel.h"
#include "game/ui/UIRoot.h"
#include "tests/support/TestDirs.h"

using cog::app::Application;

namespace {

constexpr int kFrames = 240;  // past the world scene's start and the main panel's opening

struct Picture {
    eng::Vec2 screen;
    float fieldOfView = 0;
    eng::Vec2 cameraScreen;
    std::map<std::string, eng::ScreenRect> rects;  // every rectangle of the main panel, by path
};

void Walk(const eng::Transform* t, const std::string& path, Picture& p) {
    for (const eng::Transform* c : t->children()) {
        const std::string at = path + "/" + c->gameObject()->name;
        if (auto* rt = c->gameObject()->GetComponent<eng::RectTransform>())
            if (auto r = eng::UIGeometry::ScreenRectOf(rt)) p.rects[at] = *r;
        Walk(c, at, p);
    }
}

Picture Take() {
    Picture p;
    p.screen = eng::ReferenceScreen::Size();
    if (eng::Camera* cam = eng::Camera::main) {
        p.fieldOfView = cam->fieldOfView;
        p.cameraScreen = cam->screenSize;
    }
    if (MainPanel* main = UIRoot::Inst ? UIRoot::Inst->Get<MainPanel>() : nullptr)
        Walk(main->transform(), "MainPanel", p);
    return p;
}

class ScreenResize : public ::testing::Test {
  protected:
    void TearDown() override { eng::ReferenceScreen::Set(saved_); }  // for the tests after this one
    const eng::Vec2 saved_ = eng::ReferenceScreen::Size();

    // A game booted on `screenHeight` (0: 1920) that plays kFrames frames, resized by `resize`
    // (when given) before its last frame; what it shows then.
    Picture Run(float screenHeight, std::optional<eng::Vec2> resize = {}) {
        cog::test::TempDir dir("resize");
        cog::app::Options o = cog::test::HeadlessOptions(dir.path());
        o.screenHeight = screenHeight;
        Application app(o);
        std::string err;
        EXPECT_TRUE(app.Boot(err)) << err;
        for (int i = 0; i < kFrames - 1; ++i) app.Frame();
        if (resize) app.Resize(*resize);
        app.Frame();
        Picture p = Take();
        app.Quit();
        return p;
    }

    static void ExpectSame(const Picture& got, const Picture& want, const std::string& what) {
        EXPECT_EQ(got.screen, want.screen) << what;
        EXPECT_EQ(got.cameraScreen, want.cameraScreen) << what;
        EXPECT_NEAR(got.fieldOfView, want.fieldOfView, 1e-3) << what;
        ASSERT_FALSE(want.rects.empty()) << what << ": no main panel";
        EXPECT_EQ(got.rects.size(), want.rects.size()) << what;
        for (const auto& [path, r] : want.rects) {
            auto it = got.rects.find(path);
            if (it == got.rects.end()) {
                ADD_FAILURE() << what << ": " << path << " is missing";
                continue;
            }
            const eng::ScreenRect& g = it->second;
            EXPECT_TRUE(glm::all(glm::lessThan(glm::abs(g.min - r.min), eng::Vec2(0.5f))) &&
                        glm::all(glm::lessThan(glm::abs(g.max - r.max), eng::Vec2(0.5f))))
                << what << ": " << path << " at (" << g.min.x << ", " << g.min.y << ")-(" << g.max.x << ", "
                << g.max.y << "), booted there (" << r.min.x << ", " << r.min.y << ")-(" << r.max.x << ", "
                << r.max.y << ")";
        }
    }
};

TEST_F(ScreenResize, AResizedGameShowsWhatAGameBootedOnThatScreenShows) {
    const Picture tall = Run(2340);  // 9:19.5
    const Picture phone = Run(0);
    ASSERT_EQ(phone.screen, eng::Vec2(1080, 1920));
    // something must move for the comparison to mean anything: the bottom row goes down
    ASSERT_TRUE(tall.rects.count("MainPanel/Buttom/ItemComs"));
    EXPECT_GT(tall.rects.at("MainPanel/Buttom/ItemComs").max.y,
              phone.rects.at("MainPanel/Buttom/ItemComs").max.y + 400);

    ExpectSame(Run(0, eng::Vec2(540, 1170)), tall, "9:16 resized to 9:19.5");
    ExpectSame(Run(2340, eng::Vec2(1080, 1920)), phone, "9:19.5 resized to 9:16");
    // beyond the range the nearest end is laid out, and the window letterboxes it
    ExpectSame(Run(2340, eng::Vec2(800, 600)), phone, "9:19.5 resized to a landscape window");
    ExpectSame(Run(0, eng::Vec2(300, 1500)), Run(2520), "9:16 resized to 1:5");
}

}  // namespace
