/*
 * Checks the scenario runner's pointer, key and resize commands, both parsed alone for their exact
 * error texts and played against a booted headless game. In the played tests listeners or a probe
 * component record what reaches the game, so order, position and frame can be compared with the
 * script. Points are judged while parsing, against the screen in effect at that point of the
 * script, so a runner for a taller screen needs SetScreen before Parse.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/Application.h"
#include "app/ScenarioRunner.h"
#include "engine/core/ReferenceScreen.h"
#include "engine/input/Input.h"
#include "tests/support/TestDirs.h"

using cog::app::Application;
using cog::app::ScenarioRunner;

namespace {

// One pointer event as the listener got it: kind is 'd' for down, 'u' for up and 'm' for anything
// else, frame the engine's frame count on arrival.
struct Seen {
    char kind;
    eng::Vec2 pos;
    uint64_t frame;
};

class FloorVerbs : public ::testing::Test {
  protected:
    // Declared before app and so destroyed after it: the game is torn down while its directory
    // object still lives.
    cog::test::TempDir dir{"floorverbs"};
    void SetUp() override {
        app = std::make_unique<Application>(cog::test::HeadlessOptions(dir.path()));
        std::string err;
        ASSERT_TRUE(app->Boot(err)) << err;
        eng::Input* in = app->engine().Get<eng::Input>();
        ASSERT_NE(in, nullptr);
        in->AddListener([this, in](const eng::Input::PointerEvent& e) {
            char k = e.kind == eng::Input::PointerEvent::Kind::Down ? 'd'
                     : e.kind == eng::Input::PointerEvent::Kind::Up ? 'u'
                                                                    : 'm';
            seen.push_back({k, e.pos, app->engine().time().frameCount});
            (void)in;
        });
    }
    void Play(const std::string& script) {
        ScenarioRunner r;
        std::string err;
        ASSERT_TRUE(r.Parse(script, err)) << err;
        ASSERT_TRUE(r.Run(*app, err)) << err;
    }
    std::unique_ptr<Application> app;
    // Grows for as long as the fixture runs, as the listener stays registered; a test clears it
    // before a script whose events it counts from zero.
    std::vector<Seen> seen;
};

}  // namespace

TEST_F(FloorVerbs, PointerCommandsFeedTheFingerFrameByFrame) {
    Play("tap 540 960\n");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].kind, 'd');
    EXPECT_EQ(seen[1].kind, 'u');
    EXPECT_EQ(seen[1].frame, seen[0].frame + 1);  // down and up in a frame pair
    EXPECT_EQ(seen[1].pos, eng::Vec2(540, 960));

    seen.clear();
    Play("down 100 200\nmove 150 250\nup\n");
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].pos, eng::Vec2(100, 200));
    EXPECT_EQ(seen[1].kind, 'm');
    EXPECT_EQ(seen[1].pos, eng::Vec2(150, 250));
    EXPECT_EQ(seen[2].kind, 'u');
    EXPECT_EQ(seen[2].pos, eng::Vec2(150, 250));  // a bare up lifts the finger where it is

    seen.clear();
    uint64_t start = app->engine().time().frameCount;
    Play("drag 100 100 400 700 0.5\n");
    ASSERT_EQ(seen.size(), 32u);  // down, 30 moves (0.5 s), up after a still moment
    EXPECT_EQ(seen.front().kind, 'd');
    EXPECT_EQ(seen.back().kind, 'u');
    EXPECT_EQ(seen.back().pos, eng::Vec2(400, 700));
    // Index 0 is the down, so index 15 is the 15th of 30 moves, halfway: 100 + 300 * 15 / 30 =
    // 250.
    EXPECT_NEAR(seen[15].pos.x, 100 + 300 * 15 / 30.f, 1e-3);
    // 38 frames for 32 events, so at least six frames pass without one.
    EXPECT_EQ(app->engine().time().frameCount - start, 38u);
    EXPECT_FALSE(app->engine().Get<eng::Input>()->pointerHeld());
}

TEST_F(FloorVerbs, KeyReachesTheFrameAfterIt) {
    bool sawSpace = false;
    struct Probe : eng::Component {
        bool* flag;
        void Update() override {
            if (engine().Get<eng::Input>()->GetKeyDown("Space")) *flag = true;
        }
    };
    // flag has to be set before the first frame, as Update writes through it unchecked. It points
    // at a local, so no frame may run after the test body.
    app->engine().CreateObject("probe")->AddComponent<Probe>()->flag = &sawSpace;
    app->Frame();
    Play("key Space\n");
    EXPECT_TRUE(sawSpace);
}

TEST(FloorVerbsParse, BadPointsAndArityAreRejectedWithTheLine) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"tap 1081 10\n", "line 1: tap: point outside the 1080 x 1920 screen"},
        {"wait 1\ndown 10 -1\n", "line 2: down: point outside the 1080 x 1920 screen"},
        {"move 10\n", "line 1: move: expects 2 argument(s), got 1"},
        {"up 3\n", "line 1: up: expects 0 argument(s), got 1"},
        {"drag 0 0 10 10 -1\n", "line 1: drag: negative time"},
        {"drag 0 0 10 x 1\n", "line 1: drag: not a number 'x'"},
        {"key\n", "line 1: key: expects 1 argument(s), got 0"},
    };
    for (const Case& c : cases) {
        ScenarioRunner r;
        std::string err;
        EXPECT_FALSE(r.Parse(c.text, err)) << c.text;
        EXPECT_EQ(err, c.error) << c.text;
    }
}

// The screen's edge is still inside: y = 2520 passes at height 2520 and 2521 fails. A resize keeps
// the width at 1080 and scales the height, so 540 x 1260 pixels give 1260 * 1080 / 540 = 2520 and
// a tap at 2400 then fits.
TEST(FloorVerbsParse, ScreenPointsMeasureAgainstTheScreenInUse) {
    struct Case {
        float bootHeight;
        const char* text;
        const char* error;  // empty: parses
    } cases[] = {
        {1920, "tap 540 2400\n", "line 1: tap: point outside the 1080 x 1920 screen"},
        {2520, "tap 540 2400\ndown 0 2520\nup\n", ""},
        {2520, "drag 0 0 540 2521 1\n", "line 1: drag: point outside the 1080 x 2520 screen"},
        // a resize changes the screen for the commands after it
        {1920, "resize 540 1260\ntap 540 2400\n", ""},
        {2520, "tap 540 2400\nresize 540 960\nmove 540 2400\n",
         "line 3: move: point outside the 1080 x 1920 screen"},
        {1920, "resize 0 960\n", "line 1: resize: expects a width and a height of 1 to 16384 pixels"},
        {1920, "resize 540.5 960\n", "line 1: resize: expects a width and a height of 1 to 16384 pixels"},
        {1920, "resize 540\n", "line 1: resize: expects 2 argument(s), got 1"},
    };
    for (const Case& c : cases) {
        ScenarioRunner r;
        r.SetScreen({1080, c.bootHeight});
        std::string err;
        EXPECT_EQ(r.Parse(c.text, err), std::string(c.error).empty()) << c.text << err;
        EXPECT_EQ(err, c.error) << c.text;
        // every parse starts again from the boot screen
        EXPECT_EQ(r.Parse("tap 540 1900\n", err), true) << err;
        // Holds even after a row whose script resized the screen.
        EXPECT_EQ(r.screen(), eng::Vec2(1080, c.bootHeight));
    }
}

TEST(FloorVerbsPlay, TapsBelow1920ReachATallerScreen) {
    cog::test::TempDir dir("tallscreen");
    cog::app::Options o = cog::test::HeadlessOptions(dir.path());
    o.screenHeight = 2520;
    Application app(o);
    std::string err;
    ASSERT_TRUE(app.Boot(err)) << err;
    std::vector<eng::Vec2> downs;
    app.engine().Get<eng::Input>()->AddListener([&downs](const eng::Input::PointerEvent& e) {
        if (e.kind == eng::Input::PointerEvent::Kind::Down) downs.push_back(e.pos);
    });
    ScenarioRunner r;
    r.SetScreen(Application::BootScreen(o));
    // The reference size is shared by the whole process and the script's resize changes it, so the
    // size found after the boot is put back at the end.
    const eng::Vec2 saved = eng::ReferenceScreen::Size();
    ASSERT_TRUE(r.Parse("tap 540 2400\nresize 540 960\ntap 540 1900\n", err)) << err;
    ASSERT_TRUE(r.Run(app, err)) << err;
    // Both taps arrive in reference units: after the resize to 540 x 960 pixels the second is
    // still (540, 1900), not halved to window pixels.
    const std::vector<eng::Vec2> want = {{540, 2400}, {540, 1900}};
    EXPECT_EQ(downs, want);
    EXPECT_EQ(eng::ReferenceScreen::Size(), eng::Vec2(1080, 1920));
    eng::ReferenceScreen::Set(saved);
}
