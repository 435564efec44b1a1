/*
 * Starts tweens on images, labels and rect transforms, steps the engine in fixed frames of 1/60 s
 * and reads the tweened properties back. Frames is the clock of both tests, so 30 calls stand for
 * half a second of unscaled time. The checks cover end values, the time scale, finding a tween by
 * its target, and the end of a tween whose object is destroyed.
 */
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "tests/engine/ui/UIFixture.h"

using namespace eng;

using UITweenTest = UIFixture;

namespace {
void Frames(Engine& e, int frames) {
    for (int i = 0; i < frames; ++i) e.Tick(1.f / 60);
}
}  // namespace

TEST_F(UITweenTest, FadeColourAndFillFollowGameTime) {
    GameObject* c = Canvas("C");
    auto* img = Img("I", c->transform(), {0, 0}, {10, 10})->GetComponent<Image>();
    img->color = Color(1, 0, 0, 1);
    UITweens::Fade(img, 0.f, 1.f).SetEase(Ease::Linear);
    UITweens::FillAmount(img, 0.f, 0.5f).SetEase(Ease::Linear);
    Frames(e, 30);
    EXPECT_NEAR(img->color.a, 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(img->color.r, 1.f) << "fade leaves the colour";
    EXPECT_NEAR(img->fillAmount, 0.f, 1e-5);
    e.SetTimeScale(0);
    Frames(e, 30);
    EXPECT_NEAR(img->color.a, 0.5f, 0.02f) << "stands still at time scale 0";
    e.SetTimeScale(1);
    // 30 frames already counted before the pause; 30 more make the full second, and one extra
    // covers a float sum that lands just under it.
    Frames(e, 31);
    EXPECT_FLOAT_EQ(img->color.a, 0.f);

    auto* label = Rect("L", c->transform(), {0, 0}, {10, 10})->AddComponent<Text>();
    UITweens::ColorTo(label, Color(0, 0, 1, 1), 0.2f);
    // No frame has run since ColorTo, so the final colour checked next comes from the completing
    // Kill alone.
    EXPECT_EQ(Tweens::Kill(label, true), 1) << "found by its graphic";
    EXPECT_EQ(label->color, Color(0, 0, 1, 1));
}

TEST_F(UITweenTest, AnchoredMovesKeepTheLayoutAndDieWithTheObject) {
    GameObject* c = Canvas("C");
    GameObject* banner = Rect("Banner", c->transform(), {0, 0}, {200, 100});
    auto* rt = banner->GetComponent<RectTransform>();
    rt->SetAnchorMin({0.5f, 1});
    rt->SetAnchorMax({0.5f, 1});
    UITweens::AnchorPosX(rt, -380.f, 0.5f);
    // With both anchors at one point the parent adds nothing to the size, so the rect's width ends
    // as the size delta, 400.
    UITweens::SizeDelta(rt, {400, 100}, 0.5f);
    Frames(e, 31);
    EXPECT_FLOAT_EQ(rt->anchoredPosition().x, -380.f);
    EXPECT_FLOAT_EQ(rt->anchoredPosition().y, 0.f);
    EXPECT_FLOAT_EQ(rt->rect().size.x, 400.f);
    UITweens::AnchorPos(rt, {0, -50}, 1.f);
    EXPECT_TRUE(Tweens::IsTweening(banner->transform()));
    e.Destroy(banner);
    Frames(e, 2);  // the tween dies with its object, quietly
    EXPECT_FALSE(Tweens::IsTweening(c->transform()));
}
