/*
 * Checks how a cursor position in window units becomes a point on the 1080 x 1920 reference
 * screen, using the viewport that FitViewport centres in the framebuffer.
 */
#include <gtest/gtest.h>

#include "app/WindowRunner.h"
#include "engine/render/gl/GlRenderer.h"

using cog::app::WindowToReference;
using eng::Vec2;
using eng::Vec4;

TEST(WindowRunner, CursorMapsThroughTheLetterboxToTheReferenceScreen) {
    struct Case {
        const char* label;
        Vec2 win, fb, cursor, want;
    };
    // Worked case: in a 1280 x 960 window the picture is 540 wide with bars of (1280 - 540) / 2 =
    // 370. Cursor x 640 is 270 into the picture, doubled to 540; x 10 lies in the bar and clamps
    // to 0.
    Case cases[] = {
        {"portrait default, centre", {540, 960}, {540, 960}, {270, 480}, {540, 960}},
        {"portrait default, corner", {540, 960}, {540, 960}, {0, 0}, {0, 0}},
        {"wide window: bars left and right", {1280, 960}, {1280, 960}, {640, 0}, {540, 0}},
        {"wide window: left bar clamps", {1280, 960}, {1280, 960}, {10, 480}, {0, 960}},
        {"tall window: bars top and bottom", {540, 1200}, {540, 1200}, {540, 600}, {1080, 960}},
        {"tall window: top edge of the picture", {540, 1200}, {540, 1200}, {270, 120}, {540, 0}},
        {"high density framebuffer", {540, 960}, {1080, 1920}, {135, 240}, {270, 480}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        eng::gl::Viewport vp = eng::gl::FitViewport(static_cast<int>(c.fb.x), static_cast<int>(c.fb.y));
        Vec2 got = WindowToReference(c.cursor, c.win, c.fb, Vec4(vp.x, vp.y, vp.w, vp.h));
        EXPECT_NEAR(got.x, c.want.x, 1.5f);
        EXPECT_NEAR(got.y, c.want.y, 1.5f);
    }
    eng::gl::Viewport wide = eng::gl::FitViewport(1280, 960);
    EXPECT_EQ(wide.h, 960);
    EXPECT_EQ(wide.w, 540);
    EXPECT_EQ(wide.x, 370);
    eng::gl::Viewport tall = eng::gl::FitViewport(540, 1200);
    EXPECT_EQ(tall.y, 120);
}
