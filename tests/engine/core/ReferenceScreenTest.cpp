#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/ReferenceScreen.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Canvas.h"

using namespace eng;

namespace {
// Restores the binary-wide screen whatever the test does.
struct ScreenGuard {
    Vec2 saved = ReferenceScreen::Size();
    ~ScreenGuard() { ReferenceScreen::Set(saved); }
};
}  // namespace

TEST(ReferenceScreen, NewCamerasAndCanvasesTakeTheSizeSet) {
    ScreenGuard guard;
    ReferenceScreen::Set({720.f, 1280.f});
    EXPECT_EQ(ReferenceScreen::Size(), Vec2(720.f, 1280.f));
    EXPECT_EQ(Camera().screenSize, Vec2(720.f, 1280.f));
    EXPECT_EQ(Canvas().referenceResolution, Vec2(720.f, 1280.f));
}

TEST(ReferenceScreen, SizesThatAreNotPositiveAreIgnored) {
    ScreenGuard guard;
    ReferenceScreen::Set({720.f, 1280.f});
    const Vec2 bad[] = {{0.f, 1280.f}, {720.f, 0.f}, {-1.f, 5.f}, {NAN, 5.f}, {5.f, NAN}};
    for (Vec2 b : bad) {
        ReferenceScreen::Set(b);
        EXPECT_EQ(ReferenceScreen::Size(), Vec2(720.f, 1280.f)) << b.x << " x " << b.y;
    }
}

TEST(ReferenceScreen, FitFollowsTheAspectWithinItsRangeAndHoldsAtTheEnds) {
    struct Case {
        Vec2 framebuffer;
        float height;
    } cases[] = {
        {{540, 960}, 1920},    // 9:16
        {{1080, 2340}, 2340},  // 9:19.5
        {{540, 1260}, 2520},   // 9:21
        {{800, 600}, 1920},    // wider than 9:16: the shortest, letterboxed at the sides
        {{400, 2000}, 2520},   // taller than 9:21: the tallest, letterboxed above and below
        {{0, 960}, 1920},      // no area (a minimised window)
        {{540, 0}, 1920},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReferenceScreen::Fit(c.framebuffer, 1080, 1920, 2520), Vec2(1080, c.height))
            << c.framebuffer.x << " x " << c.framebuffer.y;
}

namespace {
struct ResizeProbe : Component {
    std::vector<Vec2> heard;  // previous sizes, with the size then current
    void OnScreenResize(Vec2 previous) override {
        heard.push_back(previous);
        heard.push_back(ReferenceScreen::Size());
    }
};
}  // namespace

TEST(ReferenceScreen, AResizeMovesWhatCoveredTheScreenAndTellsEveryComponent) {
    ScreenGuard guard;
    ReferenceScreen::Set({1080, 1920});
    Engine e;
    GameObject* go = e.CreateObject("Screen");
    auto* cam = go->AddComponent<Camera>();
    auto* canvas = go->AddComponent<Canvas>();
    GameObject* own = e.CreateObject("OwnSize");
    auto* ownCam = own->AddComponent<Camera>();
    ownCam->screenSize = {256, 256};  // a camera that renders its own square keeps it
    auto* ownCanvas = own->AddComponent<Canvas>();
    ownCanvas->referenceResolution = {400, 300};
    GameObject* off = e.CreateObject("Off");
    auto* offProbe = off->AddComponent<ResizeProbe>();
    auto* offCam = off->AddComponent<Camera>();
    off->SetActive(false);  // switched off now, shown later: it must not wake up on the old screen
    auto* probe = go->AddComponent<ResizeProbe>();

    e.SetScreenSize({1080, 2340});
    EXPECT_EQ(ReferenceScreen::Size(), Vec2(1080, 2340));
    EXPECT_EQ(cam->screenSize, Vec2(1080, 2340));
    EXPECT_EQ(canvas->referenceResolution, Vec2(1080, 2340));
    EXPECT_EQ(offCam->screenSize, Vec2(1080, 2340));
    EXPECT_EQ(ownCam->screenSize, Vec2(256, 256));
    EXPECT_EQ(ownCanvas->referenceResolution, Vec2(400, 300));
    const std::vector<Vec2> once = {{1080, 1920}, {1080, 2340}};
    EXPECT_EQ(probe->heard, once);
    EXPECT_EQ(offProbe->heard, once);

    e.SetScreenSize({1080, 2340});  // the same size again: nothing to tell
    e.SetScreenSize({0, 5});        // no size: ignored like ReferenceScreen::Set
    EXPECT_EQ(probe->heard, once);
    EXPECT_EQ(ReferenceScreen::Size(), Vec2(1080, 2340));
}
