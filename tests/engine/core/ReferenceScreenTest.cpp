#include <gtest/gtest.h>

#include <cmath>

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
