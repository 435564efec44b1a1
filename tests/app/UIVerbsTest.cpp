/*
 * Drives the `press` and `type` script verbs and the panel list of the app's dump against a
 * headless Application. The fixture boots the app, clears the loading panel and hands out the UI
 * root, under which the tests build their own buttons and fields. Scripts pass through
 * ScenarioRunner's parse and then its run, and either step can refuse with a message. The last
 * panel test boots its own app, because it plays on the real main panel and not on test objects.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/Application.h"
#include "app/ScenarioRunner.h"
#include "engine/core/Assets.h"
#include "engine/core/Json.h"
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "game/core/LoadPanel.h"
#include "game/ui/UIRoot.h"
#include "tests/support/TestDirs.h"

using cog::app::Application;
using cog::app::ScenarioRunner;

namespace {
// An empty panel, so that the dump test can open and close something no other code opens.
struct DumpProbePanel : BasePanel {};
}  // namespace
COG_COMPONENT(DumpProbePanel) {}

namespace {
class UIVerbs : public ::testing::Test {
  protected:
    void SetUp() override {
        app = std::make_unique<Application>(cog::test::HeadlessOptions(dir.path()));
        std::string err;
        ASSERT_TRUE(app->Boot(err)) << err;
        eng::Engine& e = app->engine();
        if (!UIRoot::Inst) e.Instantiate("UIRoot");
        ASSERT_TRUE(UIRoot::Inst);
        // Past the boot's loading panel, which covers the whole screen.
        app->Frame();
        UIRoot::Inst->Close<LoadPanel>();
        root = UIRoot::Inst->Root->transform();
    }
    // Adds a 200 x 100 button under the UI root. The listener keeps the `clicks` pointer, so the
    // counter has to outlive every press on the button. Call order matters too: of two buttons at
    // one position, the one added later takes the tap.
    eng::Button* AddButton(const char* name, eng::Vec2 pos, int* clicks) {
        eng::GameObject* go = app->engine().CreateObject(name, root);
        auto* rt = go->AddComponent<eng::RectTransform>();
        rt->SetSizeDelta({200, 100});
        rt->SetAnchoredPosition(pos);
        go->AddComponent<eng::Image>();
        auto* b = go->AddComponent<eng::Button>();
        b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
    // False means either a parse error or a failed run. Only the text in `err` tells the two
    // apart, which is why the tests look into it.
    bool Play(const std::string& script, std::string& err) {
        ScenarioRunner r;
        if (!r.Parse(script, err)) return false;
        return r.Run(*app, err);
    }
    // Declared before `app`, so it is destroyed after it and the app's data directory outlasts the
    // app.
    cog::test::TempDir dir{"uiverbs"};
    std::unique_ptr<Application> app;
    eng::Transform* root = nullptr;
};
}  // namespace

TEST_F(UIVerbs, PressClicksTheElementThroughTheHitTest) {
    int a = 0, cover = 0;
    AddButton("A", {0, -600}, &a);
    std::string err;
    // The full path and the bare name reach the same button, hence two clicks from one script.
    ASSERT_TRUE(Play("press UIRoot/Root/A\npress A\n", err)) << err;
    EXPECT_EQ(a, 2);
    eng::Button* over = AddButton("Cover", {0, -600}, &cover);
    ASSERT_TRUE(Play("press A\n", err)) << err;
    EXPECT_EQ(a, 2) << "a covering element takes the tap, as under a finger";
    EXPECT_EQ(cover, 1);
    // An inactive object is still found by name, so it gets an error of its own, distinct from
    // that of a name nothing has.
    over->gameObject()->SetActive(false);
    EXPECT_FALSE(Play("press Cover\n", err));
    EXPECT_NE(err.find("not active"), std::string::npos) << err;
    EXPECT_FALSE(Play("press Nowhere\n", err));
    EXPECT_NE(err.find("no object 'Nowhere'"), std::string::npos) << err;
    EXPECT_FALSE(Play("press\n", err)) << "missing argument is a parse error";
}

TEST_F(UIVerbs, DumpListsTheOpenPanels) {
    app->engine().assets().RegisterTemplate(
        "UI/DumpProbePanel",
        eng::Json::parse(R"({"components": [{"type": "RectTransform"}, {"type": "DumpProbePanel"}]})"));
    // Counted first because the boot may leave other panels open; the test relies only on the
    // difference.
    size_t before = app->Dump()["panels"].size();
    ASSERT_NE(UIRoot::Inst->Add<DumpProbePanel>(), nullptr);
    eng::Json d = app->Dump();
    ASSERT_EQ(d["panels"].size(), before + 1);
    EXPECT_EQ(d["panels"].back(), "DumpProbePanel");
    UIRoot::Inst->Close<DumpProbePanel>();
    EXPECT_EQ(app->Dump()["panels"].size(), before);
}

// The panel forms of `press`: inside a named open panel, or inside the topmost panel that has the
// path. Played on a booted world: the main panel's task button opens the task panel, whose close
// button (found in the topmost panel) closes it again.
TEST(UIVerbsPanels, PressFindsPathsInsideOpenPanels) {
    cog::test::TempDir dir("uiverbs");
    Application app(cog::test::HeadlessOptions(dir.path()));
    std::string err;
    ASSERT_TRUE(app.Boot(err)) << err;
    ScenarioRunner r;
    ASSERT_TRUE(r.Parse("wait 3\npress MainPanel:Buttom/TaskBtn\n", err)) << err;
    ASSERT_TRUE(r.Run(app, err)) << err;
    EXPECT_NE(UIRoot::Inst->FindOpen("TaskPanel"), nullptr);
    ScenarioRunner close;
    ASSERT_TRUE(close.Parse("press Root/Close\nframes 2\n", err)) << err;
    ASSERT_TRUE(close.Run(app, err)) << err;
    EXPECT_EQ(UIRoot::Inst->FindOpen("TaskPanel"), nullptr);
    ScenarioRunner missing;
    // Parsing succeeds because panel names are looked up only when the script runs.
    ASSERT_TRUE(missing.Parse("press NoPanel:Buttom/TaskBtn\n", err)) << err;
    EXPECT_FALSE(missing.Run(app, err));
    EXPECT_NE(err.find("no object"), std::string::npos) << err;
}

TEST_F(UIVerbs, TypeSetsAnInputFieldsTextAndPathsMayHoldSpaces) {
    // Both names hold a space and the script has no quotes around the path: the last word of the
    // line is the text, all before it the path.
    eng::GameObject* box = app->engine().CreateObject("Money Box", root);
    box->AddComponent<eng::RectTransform>()->SetSizeDelta({400, 100});
    eng::GameObject* go = app->engine().CreateObject("Input Field", box->transform());
    go->AddComponent<eng::RectTransform>()->SetSizeDelta({400, 100});
    go->AddComponent<eng::Image>();
    auto* field = go->AddComponent<eng::InputField>();
    std::string ended;
    field->onEndEdit.AddListener([&](const std::string& s) { ended = s; });
    std::string err;
    ASSERT_TRUE(Play("type UIRoot/Root/Money Box/Input Field -500\n", err)) << err;
    EXPECT_EQ(field->text(), "-500");
    EXPECT_EQ(ended, "-500") << "typing ends with the edit's end, as on the phone";
    ASSERT_TRUE(Play("type UIRoot/Root/Money Box/Input Field \"\"\n", err)) << err;
    EXPECT_EQ(field->text(), "");
    int clicks = 0;
    eng::Button* b = AddButton("Two Words", {0, 300}, &clicks);
    ASSERT_TRUE(Play("press UIRoot/Root/Two Words\n", err)) << err;
    EXPECT_EQ(clicks, 1);
    b->gameObject()->SetActive(false);
    // Here 5 is the text and the path ends at Money Box, which exists but has only a
    // RectTransform.
    EXPECT_FALSE(Play("type UIRoot/Root/Money Box 5\n", err));
    EXPECT_NE(err.find("not an input field"), std::string::npos) << err;
    EXPECT_FALSE(Play("type OnlyAPath\n", err)) << "a text is required";
}
