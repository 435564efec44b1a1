/*
 * Boots a headless game, sets the advertisement mode with scenario commands and reads the result
 * back from the "ads" section of the dump, first with a rewarded video on screen.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/Application.h"
#include "app/ScenarioRunner.h"
#include "engine/core/Json.h"
#include "engine/services/PublisherSdk.h"
#include "tests/support/TestDirs.h"

using cog::app::Application;
using cog::app::ScenarioRunner;

TEST(AdsDump, ReportsModeAndTheBreakOnScreen) {
    cog::test::TempDir dir("adsdump");
    Application app(cog::test::HeadlessOptions(dir.path()));
    std::string err;
    ASSERT_TRUE(app.Boot(err)) << err;
    auto* sdk = app.engine().Get<eng::PublisherSdk>();
    ASSERT_NE(sdk, nullptr);
    sdk->Init();
    ScenarioRunner r;
    ASSERT_TRUE(r.Parse("frames 3\nad close\n", err)) << err;
    ASSERT_TRUE(r.Run(app, err)) << err;
    EXPECT_EQ(sdk->mode(), eng::AdMode::Close);
    // Started on the SDK rather than by a script, after the mode became Close, so the break now
    // showing reports that it pays nothing.
    sdk->ShowRewardedVideo("offline");
    app.Frame();
    eng::Json ads = app.Dump()["ads"];
    EXPECT_EQ(ads["mode"], "close");
    EXPECT_EQ(ads["showing"]["placement"], "offline");
    EXPECT_EQ(ads["showing"]["pays"], false);
    ASSERT_TRUE(r.Parse("ad unavailable\n", err)) << err;
    ASSERT_TRUE(r.Run(app, err)) << err;
    EXPECT_EQ(app.Dump()["ads"]["available"], false);
}
