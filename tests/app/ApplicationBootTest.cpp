// What a boot sets up before the first frame.
#include <gtest/gtest.h>

#include "app/Application.h"
#include "engine/core/ReferenceScreen.h"
#include "tests/support/TestDirs.h"

TEST(ApplicationBoot, LaysTheGameOutOnItsPortraitReferenceScreen) {
    eng::ReferenceScreen::Set({1, 1});  // what a fresh process starts with
    cog::test::TempDir dir{"boot"};
    cog::app::Application app(cog::test::HeadlessOptions(dir.path()));
    std::string err;
    ASSERT_TRUE(app.Boot(err)) << err;
    EXPECT_EQ(eng::ReferenceScreen::Size(), eng::Vec2(1080, 1920));
}
