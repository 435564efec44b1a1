/*
 * Boots a headless game into its first world, then closes and reopens the main panel to see how
 * the state dump follows it. The fixture owns the game and its temporary data directory. The test
 * writes money straight into the current world's record, so the panel must be rebuilt or told to
 * refresh before its texts can be compared.
 */
#include <gtest/gtest.h>

#include "app/Application.h"
#include "engine/core/Json.h"
#include "game/data/DataContral.h"
#include "game/floor/GameContral.h"
#include "game/ui/BaseItemCom.h"
#include "game/ui/MainPanel.h"
#include "game/ui/UIRoot.h"
#include "tests/support/TestDirs.h"

using cog::app::Application;

namespace {
// The game booted from its start scene into the first world.
class UIDump : public ::testing::Test {
  protected:
    void SetUp() override {
        app = std::make_unique<Application>(cog::test::HeadlessOptions(dir.path()));
        std::string err;
        ASSERT_TRUE(app->Boot(err)) << err;
        // Stops after 600 frames, so a world that never becomes ready fails below with the stop
        // reason instead of hanging.
        for (int i = 0; i < 600 && !(GameContral::Inst && GameContral::Inst->IsReady); ++i) app->Frame();
        ASSERT_TRUE(GameContral::Inst && GameContral::Inst->IsReady) << app->StopReason();
        ASSERT_TRUE(UIRoot::Inst);
    }
    void TearDown() override { app.reset(); }
    // Declared before app, so it is destroyed after it and the directory outlives the game.
    cog::test::TempDir dir{"uidump"};
    std::unique_ptr<Application> app;
};
}  // namespace

TEST_F(UIDump, ListsTheOpenPanelsWidgetsByPath) {
    DataContral::CurrentWorldInfo()->Money = 1234;
    UIRoot::Inst->Close<MainPanel>();
    // No frame runs in between: closing drops the panel's key at once.
    EXPECT_FALSE(app->Dump()["ui"].contains("MainPanel"));
    MainPanel* panel = UIRoot::Inst->Add<MainPanel>();
    ASSERT_NE(panel, nullptr);
    app->Frame();
    eng::Json ui = app->Dump()["ui"];
    ASSERT_TRUE(ui.contains("MainPanel")) << ui.dump();
    const eng::Json& mp = ui["MainPanel"];
    // 1234 is shown in thousands with two decimals.
    EXPECT_EQ(mp["Top/Money/Num"]["text"], "1.23K");
    EXPECT_EQ(mp["Top/Money/Num"]["active"], true);
    // the income widget: affordable (price 100), its price and value texts, its bar
    EXPECT_EQ(mp["Buttom/ItemComs/Stack"]["interactable"], true);
    EXPECT_EQ(mp["Buttom/ItemComs/Stack/Consume"]["text"], "100");
    EXPECT_EQ(mp["Buttom/ItemComs/Stack/Progress/ProgressValue"]["fill"], 0.0);
    EXPECT_EQ(mp["Buttom/ItemComs/Stack/AdvancedRoot"]["active"], false);
    // markers and hidden parts are there by name, texts or not
    for (const char* p :
         {"Buttom/NewItem/RedPoint", "Buttom/HomeBtn/RedPoint", "Trash", "MultipleGearTip", "Buttom/Buffs"})
        EXPECT_TRUE(mp.contains(p)) << p;
    EXPECT_EQ(mp["Trash"]["active"], false);
    // The key is absent, not false.
    EXPECT_FALSE(mp["Trash"].contains("interactable"));
    // a state change shows in the next dump
    DataContral::CurrentWorldInfo()->Money = 50;
    // The 0 is not the new balance: the text then reads 50, the record's value, which is below the
    // price of 100.
    panel->SetMoney(0);
    eng::Json after = app->Dump()["ui"]["MainPanel"];
    EXPECT_EQ(after["Top/Money/Num"]["text"], "50");
    EXPECT_EQ(after["Buttom/ItemComs/Stack"]["interactable"], false);
    UIRoot::Inst->Close<MainPanel>();
    EXPECT_FALSE(app->Dump()["ui"].contains("MainPanel"));
}
