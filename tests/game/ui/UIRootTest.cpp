/*
 * Drives UIRoot's panel stack on a bare engine with small fake panels: opening, closing, lookup by
 * class, sort layers, the broadcast on return to the main screen, click routing and the mapping of
 * scene points onto the UI. The fixture registers a generated template for most of the panel
 * classes and then instantiates UIRoot; Add finds a template by the panel's class name. The tests
 * steer UIRoot through the fixture's `factory` flag and read broadcasts from `backs`. Both are
 * wired through static hooks that have to be removed after each test. Time moves only through
 * Tick, so effects that need a frame are checked after one.
 */
#include <gtest/gtest.h>

#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/input/Input.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIGeometry.h"
#include "game/core/EvtDispatcher.h"
#include "game/ui/UIGraphicRaycaster.h"
#include "game/ui/UIRoot.h"

using namespace eng;

namespace {
// Stand-ins that open under the real class names the panel stack looks for.
struct FakeMainPanel : BasePanel {
    // This name selects the template "UI/MainPanel" and is what OpenPanelNames reports, while the
    // component inside the template is still registered as FakeMainPanel.
    static constexpr const char* ClassName = "MainPanel";
    int inits = 0;
    void Init() override { ++inits; }  // the main panel does not call the base Init
};
struct FakeTutorialPanel : BasePanel {
    static constexpr const char* ClassName = "TutorialPanel";
};
// `inits` tells a new instance (1 again) from an open panel that was merely shown again (still 1,
// same pointer) or wrongly initialised twice (2).
struct TestPanelA : BasePanel {
    int inits = 0;
    void Init() override {
        BasePanel::Init();
        ++inits;
    }
};
struct TestPanelB : BasePanel {};
// Exists for the exact-class test: a lookup that accepted derived classes would return it for
// TestPanelA.
struct TestPanelASub : TestPanelA {};
// Has no template registered under its name, so opening it must fail.
struct TestPanelNoTemplate : BasePanel {};
// Has a template, but one that carries a TestPanelB component, which is the other way an opening
// can fail.
struct TestPanelWrongTemplate : BasePanel {};
}  // namespace
// The templates name these types in their "type" fields, so every fake panel has to be registered
// as a component.
COG_COMPONENT(FakeMainPanel) {}
COG_COMPONENT(FakeTutorialPanel) {}
COG_COMPONENT(TestPanelA) {}
COG_COMPONENT(TestPanelB) {}
COG_COMPONENT(TestPanelASub) {}
COG_COMPONENT(TestPanelNoTemplate) {}
COG_COMPONENT(TestPanelWrongTemplate) {}

namespace {
// A stretch panel with a full-screen backdrop (it blocks clicks below) and a button at the top right.
Json PanelTemplate(const std::string& type, bool backdrop = true) {
    // Anchors from 0 to 1 with zero offsets make the panel fill its parent.
    Json comps = Json::array({{{"type", "RectTransform"},
                               {"anchorMin", {0, 0}},
                               {"anchorMax", {1, 1}},
                               {"offsetMin", {0, 0}},
                               {"offsetMax", {0, 0}}},
                              {{"type", type}}});
    if (backdrop) comps.push_back({{"type", "Image"}, {"color", {0, 0, 0, 0.5}}});
    // The scale of 2 is there to be overruled: an opened panel must end up at scale 1. The button
    // is 100 wide and set 20 in from the top right corner.
    return {{"scale", 2},
            {"components", comps},
            {"children",
             {{{"name", "Close"},
               {"components",
                {{{"type", "RectTransform"},
                  {"anchorMin", {1, 1}},
                  {"anchorMax", {1, 1}},
                  {"pivot", {1, 1}},
                  {"sizeDelta", {100, 100}},
                  {"anchoredPosition", {-20, -20}}},
                 {{"type", "Image"}},
                 {{"type", "Button"}}}}}}}};
}

struct PanelStack : ::testing::Test {
    // Members are initialised in the order they are declared, so the engine has to stay above the
    // input and event system built on it.
    Engine e{COGMILL_BUILD_ASSETS};
    Input* input = e.Emplace<Input>(e);
    EventSystem* es = &EventSystem::Install(e);
    UIRoot* root = nullptr;
    bool factory = true;
    int backs = 0;

    void SetUp() override {
        e.assets().RegisterTemplate("UI/MainPanel", PanelTemplate("FakeMainPanel"));
        e.assets().RegisterTemplate("UI/TutorialPanel", PanelTemplate("FakeTutorialPanel", false));
        e.assets().RegisterTemplate("UI/TestPanelA", PanelTemplate("TestPanelA"));
        e.assets().RegisterTemplate("UI/TestPanelB", PanelTemplate("TestPanelB"));
        e.assets().RegisterTemplate("UI/TestPanelASub", PanelTemplate("TestPanelASub"));
        // Deliberately mismatched: the name belongs to one class and the component to another.
        e.assets().RegisterTemplate("UI/TestPanelWrongTemplate", PanelTemplate("TestPanelB"));
        GameObject* go = e.Instantiate("UIRoot");
        ASSERT_NE(go, nullptr);
        root = go->GetComponent<UIRoot>();
        ASSERT_EQ(UIRoot::Inst.Get(), root);
        // The hook is static and captures this fixture, so leaving it set after the test would
        // leave it pointing at a dead object. TearDown clears it and the listener.
        UIRoot::factoryExists = [this] { return factory; };
        EvtDispatcher::AddListener(Events::OnBackMainPanel,
                                   EvtHandler::Lambda(this, [this](const EvtArgs&) { ++backs; }));
    }
    void TearDown() override {
        UIRoot::factoryExists = nullptr;
        EvtDispatcher::RemoveListener(Events::OnBackMainPanel);
    }
    // Closing a panel that is not open changes nothing, so all four can be closed blindly.
    // TestPanelASub is not among them; a test that opens it cannot rely on this helper.
    void CloseAll() {
        root->Close<FakeMainPanel>();
        root->Close<FakeTutorialPanel>();
        root->Close<TestPanelA>();
        root->Close<TestPanelB>();
        e.Tick(1.f / 60);
    }
    void Tap(Vec2 p) {
        // Press and release are both fed before the first tick.
        input->FeedPointerDown(p);
        input->FeedPointerUp(p);
        e.Tick(1.f / 60);
        e.Tick(1.f / 60);
    }
    // The path must exist and have a screen rectangle; the result is dereferenced without a check.
    static Vec2 CentreOf(BasePanel* p, const char* path) {
        return UIGeometry::ScreenRectOf(
                   p->transform()->Find(path)->gameObject()->GetComponent<RectTransform>())
            ->center;
    }
};
}  // namespace

TEST_F(PanelStack, RootTemplateCoversTheScreenAndSurvivesSceneLoads) {
    ASSERT_TRUE(root->Root);
    ASSERT_TRUE(root->UICamera);
    ASSERT_TRUE(root->Banner);
    auto full = UIGeometry::ScreenRectOf(root->Root.Get());
    ASSERT_TRUE(full);
    EXPECT_NEAR(full->min.x, 0, 1e-2);
    EXPECT_NEAR(full->min.y, 0, 1e-2);
    EXPECT_NEAR(full->max.x, 1080, 1e-2);
    EXPECT_NEAR(full->max.y, 1920, 1e-2);
    auto banner = UIGeometry::ScreenRectOf(root->Banner->GetComponent<RectTransform>());
    // Screen y grows downwards, so a strip 150 high at the bottom of a 1920 screen starts at 1770.
    EXPECT_NEAR(banner->min.y, 1920 - 150, 1e-2) << "the banner strip sits at the bottom";
    e.RegisterScene("S1", [](Engine& en) { en.CreateObject("Board"); });
    e.LoadScene("S1");
    e.Tick(1.f / 60);
    // Loading a scene must leave the same UIRoot in place, not a second one or none.
    EXPECT_EQ(UIRoot::Inst.Get(), root);
    EXPECT_NE(e.Find("UIRoot/Root"), nullptr);
}

TEST_F(PanelStack, ScenePositionsMapOntoTheUIPlane) {
    Vec3 p{1, 0, 2};
    EXPECT_EQ(UIRoot::GetUIPos(p), p) << "no scene camera: unchanged";
    GameObject* camObj = e.CreateObject("Main Camera");
    auto* cam = camObj->AddComponent<Camera>();
    camObj->transform()->SetLocalPosition({0, 10, -10});
    camObj->transform()->SetLocalEulerAngles({45, 0, 0});
    // The result is checked by projecting twice: the scene point through the scene camera and the
    // mapped point through the UI camera must land on the same pixel.
    Vec3 ui = UIRoot::GetUIPos(p);
    Vec3 want = cam->WorldToScreenPoint(p);
    Vec3 got = root->UICamera->WorldToScreenPoint(ui);
    EXPECT_NEAR(got.x, want.x, 1e-2);
    EXPECT_NEAR(got.y, want.y, 1e-2);
    Vec3 onPlane = root->Root->transform()->InverseTransformPoint(ui);
    EXPECT_NEAR(onPlane.z, 0, 1e-3) << "in the plane of Root";

    // Screen coordinates start at the top left with y down, UI coordinates at the centre with y
    // up: x - 540 and 960 - y, so (0, 0) becomes (-540, 960).
    Vec2 tl = UIRoot::ScreenToUIPos({0, 0});
    EXPECT_NEAR(tl.x, -540, 1e-2);
    EXPECT_NEAR(tl.y, 960, 1e-2);
    Vec2 c = UIRoot::ScreenToUIPos({540, 960});
    EXPECT_NEAR(c.x, 0, 1e-2);
    EXPECT_NEAR(c.y, 0, 1e-2);
}

TEST_F(PanelStack, OpeningAttachesUnderRootWithItsOwnCanvas) {
    auto* a = root->Add<TestPanelA>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->className(), "TestPanelA");
    EXPECT_EQ(a->transform()->parent(), root->Root->transform());
    // The panel takes the layer of the root, but the change must not be passed down to its
    // children.
    EXPECT_EQ(a->gameObject()->layer, root->gameObject()->layer);
    EXPECT_EQ(a->transform()->Find("Close")->gameObject()->layer, 0) << "children keep their layers";
    EXPECT_EQ(a->transform()->localScale(), Vec3(1.f));
    auto* c = a->gameObject()->GetComponent<eng::Canvas>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->renderMode, eng::Canvas::RenderMode::CameraSpace);
    EXPECT_EQ(c->camera(), root->UICamera.Get());
    EXPECT_TRUE(c->overrideSorting);
    EXPECT_EQ(c->sortingOrder, 1);
    EXPECT_EQ(a->GetCurrentSortLayer(), 1);
    auto* rc = a->gameObject()->GetComponent<UIGraphicRaycaster>();
    ASSERT_NE(rc, nullptr);
    EXPECT_EQ(rc->blockingMask, 32);
    EXPECT_FALSE(rc->ignoreReversedGraphics);
    // The template's stretch layout survives: the close button sits in the top-right corner.
    auto close =
        UIGeometry::ScreenRectOf(a->transform()->Find("Close")->gameObject()->GetComponent<RectTransform>());
    // The left edge lies 100 + 20 = 120 in from the right side, which holds only if the template's
    // scale of 2 was reset.
    EXPECT_NEAR(close->min.x, 1080 - 120, 1e-2);
    EXPECT_NEAR(close->min.y, 20, 1e-2);
    EXPECT_EQ(a->inits, 1);
    // The first-frame hook turns the canvas's own sorting on.
    c->overrideSorting = false;
    // The flag was already true after Add. It is cleared by hand first, since otherwise this check
    // would pass without the hook.
    e.Tick(1.f / 60);
    EXPECT_TRUE(c->overrideSorting);
}

// A second Add on an open panel only makes it visible. It runs no Init, takes no new layer and
// does not move the panel in the stack: A stays on 1, and the counter stays at 2.
TEST_F(PanelStack, OpeningAnOpenPanelShowsTheSameOneUnchanged) {
    auto* a = root->Add<TestPanelA>();
    root->Add<TestPanelB>();
    a->Hide();
    EXPECT_FALSE(a->gameObject()->activeSelf());
    auto* again = root->Add<TestPanelA>();
    EXPECT_EQ(again, a);
    EXPECT_TRUE(a->gameObject()->activeSelf());
    EXPECT_EQ(a->inits, 1);
    EXPECT_EQ(a->GetCurrentSortLayer(), 1);
    EXPECT_EQ(root->currentUILayer, 2);
    EXPECT_EQ(root->OpenPanelNames(), (std::vector<std::string>{"TestPanelA", "TestPanelB"}));
}

// Layers are not handed back on closing. A took 1 and B took 2, so the new A gets 3; reusing a
// count of open panels would give it 2, level with B.
TEST_F(PanelStack, ReopeningSortsAboveEverythingOpenedBefore) {
    root->Add<TestPanelA>();
    auto* b = root->Add<TestPanelB>();
    root->Close<TestPanelA>();
    // No tick has passed, so the panel has to leave the stack during Close and not when its object
    // is destroyed.
    EXPECT_EQ(root->Get<TestPanelA>(), nullptr);
    auto* a = root->Add<TestPanelA>();
    EXPECT_GT(a->GetCurrentSortLayer(), b->GetCurrentSortLayer());
    EXPECT_EQ(a->GetCurrentSortLayer(), 3);
    EXPECT_EQ(a->inits, 1) << "a new instance";
}

TEST_F(PanelStack, ClassesMatchExactly) {
    auto* sub = root->Add<TestPanelASub>();
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(root->Get<TestPanelA>(), nullptr);
    EXPECT_EQ(root->Get<TestPanelASub>(), sub);
    root->Close<TestPanelA>();
    EXPECT_EQ(root->Get<TestPanelASub>(), sub) << "closing the base class leaves the subclass";
    auto* base = root->Add<TestPanelA>();
    EXPECT_NE(static_cast<BasePanel*>(base), static_cast<BasePanel*>(sub));
}

TEST_F(PanelStack, ClosingWhatIsNotOpenAndBadTemplatesChangeNothing) {
    root->Add<FakeMainPanel>();
    root->Close<TestPanelB>();
    EXPECT_EQ(backs, 0);
    EXPECT_EQ(root->Get<TestPanelB>(), nullptr);
    // Collects the log from here on, so both failed openings can be checked for a message that
    // names the cause.
    Log::Capture cap;
    EXPECT_EQ(root->Add<TestPanelNoTemplate>(), nullptr);
    EXPECT_TRUE(cap.Contains("UI/TestPanelNoTemplate"));
    EXPECT_EQ(root->Add<TestPanelWrongTemplate>(), nullptr);
    EXPECT_TRUE(cap.Contains("has no TestPanelWrongTemplate component"));
    // Gives a deferred destroy time to finish before the children are counted. A failed opening
    // must leave no object behind and use up no layer.
    e.Tick(1.f / 60);
    EXPECT_EQ(root->OpenPanelNames(), std::vector<std::string>{"MainPanel"});
    EXPECT_EQ(root->Root->transform()->childCount(), 1);
    EXPECT_EQ(root->currentUILayer, 1);
}

// The object is destroyed directly, without Close. The stack must notice that by itself, and Add
// must build a new panel instead of returning the dead one.
TEST_F(PanelStack, APanelDestroyedOtherwiseLeavesTheStack) {
    auto* a = root->Add<TestPanelA>();
    e.Destroy(a->gameObject());
    e.Tick(1.f / 60);
    EXPECT_EQ(root->Get<TestPanelA>(), nullptr);
    EXPECT_TRUE(root->OpenPanelNames().empty());
    auto* fresh = root->Add<TestPanelA>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->inits, 1);
}

// A Close broadcasts when what remains counts as the main screen: the main panel alone, or with
// the tutorial over it. Closing B leaves A open and is silent; closing A then raises `backs` from
// 1 to 2.
TEST_F(PanelStack, BackToTheMainScreenIsBroadcastOnce) {
    root->Add<FakeMainPanel>();
    EXPECT_EQ(backs, 0) << "opening never broadcasts";
    root->Add<TestPanelA>();
    {
        Log::Capture cap;
        root->Close<TestPanelA>();
        EXPECT_EQ(backs, 1);
        EXPECT_TRUE(cap.Contains("Back!"));
    }
    root->Add<FakeTutorialPanel>();
    root->Add<TestPanelA>();
    root->Add<TestPanelB>();
    root->Close<TestPanelB>();
    EXPECT_EQ(backs, 1) << "another panel is still above the main panel";
    root->Close<TestPanelA>();
    EXPECT_EQ(backs, 2) << "main panel and tutorial overlay remain";
    root->Close<FakeTutorialPanel>();
    EXPECT_EQ(backs, 3);

    // Checks both ways of having no factory: the hook answers false, and the hook is not set at
    // all.
    factory = false;
    root->Add<TestPanelA>();
    root->Close<TestPanelA>();
    EXPECT_EQ(backs, 3) << "never without a factory controller";
    UIRoot::factoryExists = nullptr;
    root->Add<TestPanelA>();
    root->Close<TestPanelA>();
    EXPECT_EQ(backs, 3);
}

// With one panel open it has to be the main panel. With two, the second has to be the tutorial,
// which is why A with the tutorial counts but the tutorial followed by the main panel does not.
// Three panels do not count, and without a factory nothing does.
TEST_F(PanelStack, ChackIsMainPanel) {
    enum P { Main, Tut, A, B };
    struct Case {
        std::vector<P> open;
        bool factoryOn;
        bool want;
    } cases[] = {
        {{}, true, false},          {{Main}, true, true},
        {{Main}, false, false},     {{A}, true, false},
        {{Main, Tut}, true, true},  {{A, Tut}, true, true},  // the first one is not examined
        {{Main, A}, true, false},   {{Main, Tut, A}, true, false},
        {{Tut, Main}, true, false},
    };
    for (const Case& c : cases) {
        // Every case starts from an empty stack, because the result depends on the order in which
        // the panels were opened.
        CloseAll();
        for (P p : c.open) {
            if (p == Main) root->Add<FakeMainPanel>();
            if (p == Tut) root->Add<FakeTutorialPanel>();
            if (p == A) root->Add<TestPanelA>();
            if (p == B) root->Add<TestPanelB>();
        }
        factory = c.factoryOn;
        EXPECT_EQ(root->ChackIsMainPanel(), c.want) << "case with " << c.open.size() << " panels";
        factory = true;
    }
}

// Panels opened after the tutorial attach behind it in the child list, so each base Init has to
// move the overlay back to the end. The main panel skips that Init, but here it is opened before
// the overlay.
TEST_F(PanelStack, EveryInitLeavesTheTutorialOverlayLast) {
    root->Add<FakeMainPanel>();
    auto* tut = root->Add<FakeTutorialPanel>();
    root->Add<TestPanelA>();
    root->Add<TestPanelB>();
    Transform* r = root->Root->transform();
    EXPECT_EQ(r->GetChild(r->childCount() - 1), tut->transform());
    EXPECT_EQ(r->childCount(), 4);
}

TEST_F(PanelStack, APanelOpenedLaterTakesTheClicks) {
    auto* a = root->Add<TestPanelA>();
    int aClicks = 0, bClicks = 0;
    auto* aBtn = a->transform()->Find("Close")->gameObject()->GetComponent<Button>();
    aBtn->onClick.AddListener([&] { ++aClicks; });
    // Both panels come from the same layout, so this one point hits the Close button of either.
    Vec2 at = CentreOf(a, "Close");
    Tap(at);
    EXPECT_EQ(aClicks, 1);
    auto* b = root->Add<TestPanelB>();
    b->transform()->Find("Close")->gameObject()->GetComponent<Button>()->onClick.AddListener(
        [&] { ++bClicks; });
    Tap(at);
    EXPECT_EQ(aClicks, 1) << "the later panel covers the earlier one";
    EXPECT_EQ(bClicks, 1);
    // Hiding is enough to let clicks through to the panel below; B is still open in the stack.
    b->Hide();
    Tap(at);
    EXPECT_EQ(aClicks, 2);
    EXPECT_TRUE(input->pressOverUI);
}

TEST_F(PanelStack, WidgetTemplatesLoadCleanly) {
    // Starts before the templates are loaded, so that whatever loading them logs is caught. Each
    // line then becomes a failure of its own.
    Log::Capture cap;
    auto* a = root->Add<TestPanelA>();
    Transform* parent = a->transform();
    for (const char* w : {"UI/Widgets/Image", "UI/Widgets/Text", "UI/Widgets/Button",
                          "UI/Widgets/ProgressBar", "UI/Widgets/Panel"}) {
        GameObject* go = e.Instantiate(w, parent);
        ASSERT_NE(go, nullptr) << w;
        EXPECT_NE(go->GetComponent<RectTransform>(), nullptr) << w;
    }
    for (const std::string& line : cap.lines()) ADD_FAILURE() << line;
    auto* bar = parent->Find("Progress/Value")->gameObject()->GetComponent<Image>();
    EXPECT_EQ(bar->type, Image::Type::Filled);
    // the widget button is clickable through its label
    GameObject* btn = parent->Find("Button")->gameObject();
    // The Panel widget was added after the button and could cover it. As last sibling the button
    // is on top and gets the tap.
    btn->transform()->SetAsLastSibling();
    int n = 0;
    btn->GetComponent<Button>()->onClick.AddListener([&] { ++n; });
    // Aims at the label, not at the button's own graphic, so the click has to travel from the
    // child up to the Button.
    Tap(CentreOf(a, "Button/Text"));
    EXPECT_EQ(n, 1);
}
