/*
 * Checks which UI graphic a screen point hits, and which button a press, release or submit
 * reaches. Most tests build canvases and images with the UIFixture helpers, then query in one of
 * two ways. TopName and Raycast ask the event system directly and see hierarchy or field changes
 * without a tick, while Tap feeds pointer events through Input and needs engine ticks before
 * handlers run. The later tests repeat the query through world-space and camera-space canvases,
 * where a camera's pose and depth matter, and the last one reads the back-to-front draw list
 * itself.
 */
#include <gtest/gtest.h>

#include "engine/scene/Camera.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDrawOrder.h"
#include "engine/ui/UIGeometry.h"
#include "tests/engine/ui/UIFixture.h"

using namespace eng;
using Mode = eng::Canvas::RenderMode;

using HitTest = UIFixture;

// Screen point of a canvas-local point of an overlay canvas (y up, origin at the centre).
static Vec2 S(float x, float y) {
    // 540 and 960 are half of the 1080 x 1920 screen. Screen y grows downwards, so canvas y is
    // subtracted: S(0, 300) is (540, 660), above the centre, and S(0, -600) is (540, 1560).
    return {540 + x, 960 - y};
}

// OnHigh covers canvas x -100..100 and OnLow covers -50..150. They overlap at x 0, where sorting
// order has to decide, while x 140 belongs to OnLow alone.
TEST_F(HitTest, HigherSortingOrderWinsOverHierarchyOrder) {
    GameObject* high = Canvas("High", Mode::Overlay, 5);
    GameObject* low = Canvas("Low", Mode::Overlay, 1);  // later in the hierarchy, lower order
    Img("OnHigh", high->transform(), {0, 0}, {200, 200});
    Img("OnLow", low->transform(), {50, 0}, {200, 200});
    EXPECT_EQ(TopName(S(0, 0)), "OnHigh");
    EXPECT_EQ(TopName(S(140, 0)), "OnLow") << "only the low canvas is there";
    // Raycast returns the covered graphics as well, front to back, so the lower canvas has to be
    // the second entry. The ASSERT on the size guards the index used below.
    auto hits = es->Raycast(S(0, 0));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[1].gameObject->name, "OnLow");
    // Written straight to the field with no tick after it: the next query has to read the current
    // order, 9 against 5, and not a list sorted earlier.
    low->GetComponent<eng::Canvas>()->sortingOrder = 9;
    EXPECT_EQ(TopName(S(0, 0)), "OnLow");
}

// A covers x -100..100, AChild -25..25 and B 0..200. At x 0 all three are hit (B just at its left
// edge), so the answer there depends on drawing order alone.
TEST_F(HitTest, SameOrderLaterInHierarchyIsOnTop) {
    GameObject* c = Canvas("C");
    GameObject* a = Img("A", c->transform(), {0, 0}, {200, 200});
    Img("AChild", a->transform(), {0, 0}, {50, 50});
    Img("B", c->transform(), {100, 0}, {200, 200});
    EXPECT_EQ(TopName(S(0, 0)), "B") << "a later sibling covers an earlier one and its children";
    EXPECT_EQ(TopName(S(-90, 0)), "A");
    // The drawing order becomes B, A, AChild. A's whole subtree moves with it, which is why the
    // child now wins over B.
    a->transform()->SetAsLastSibling();
    EXPECT_EQ(TopName(S(0, 0)), "AChild") << "a child is drawn over its parent";
    // Nested canvas sorting on its own goes above; one that does not sorts with its parent.
    GameObject* nested = Canvas("Nested", Mode::Overlay, 3, c->transform());
    // Covers x -70..-50, where A is the other graphic. The canvas is made first sibling next, so
    // hierarchy order alone would put it underneath A and its sorting order 3 is what lifts it.
    Img("InNested", nested->transform(), {-60, 0}, {20, 20});
    nested->transform()->SetAsFirstSibling();
    EXPECT_EQ(TopName(S(-60, 0)), "InNested");
    // Without its own sorting the nested canvas takes its place as C's first child, so A, drawn
    // later, covers it.
    nested->GetComponent<eng::Canvas>()->overrideSorting = false;
    EXPECT_EQ(TopName(S(-60, 0)), "A");
}

TEST_F(HitTest, OnlyActiveRaycastTargetsOnCanvasesWithARaycasterAreHit) {
    GameObject* c = Canvas("C");
    Img("Under", c->transform(), {0, 0}, {300, 300});
    GameObject* over = Img("Over", c->transform(), {0, 0}, {100, 100});
    auto* overImg = over->GetComponent<Image>();
    // Each case switches one thing off and back on. set and undo capture by reference and act on
    // the same Over object, so a case that failed to undo its change would spoil the ones after
    // it.
    struct Case {
        const char* what;
        std::function<void()> set, undo;
    } cases[] = {
        {"raycastTarget off", [&] { overImg->raycastTarget = false; },
         [&] { overImg->raycastTarget = true; }},
        {"object inactive", [&] { over->SetActive(false); }, [&] { over->SetActive(true); }},
        {"graphic disabled", [&] { overImg->SetEnabled(false); }, [&] { overImg->SetEnabled(true); }},
        {"fully transparent still hits", [&] { overImg->color.a = 0; }, [&] { overImg->color.a = 1; }},
    };
    for (auto& k : cases) {
        // Run before each change as well, which proves that the previous case's undo took effect.
        EXPECT_EQ(TopName(S(0, 0)), "Over") << k.what;
        k.set();
        // The expected name is chosen by comparing the case's label text, so rewording the
        // transparent case's label means changing this string too. Alpha 0 hides the image but
        // leaves it a raycast target.
        EXPECT_EQ(TopName(S(0, 0)), std::string(k.what) == "fully transparent still hits" ? "Over" : "Under")
            << k.what;
        k.undo();
    }
    // Over is 100 x 100 around the centre, so (50, 50) is exactly its corner and still counts. One
    // unit further, at x 51, the hit falls through to Under.
    EXPECT_EQ(TopName(S(50, 50)), "Over") << "edges are inside";
    EXPECT_EQ(TopName(S(51, 0)), "Under");
    // A nested canvas without its own raycaster is not hit until it gets one.
    GameObject* top = Canvas("Top", Mode::Overlay, 9, c->transform(), false);
    // Covers x 75..125, clear of Over, so at x 100 the choice is between this image and Under.
    // Sorting order 9 doesn't help until the canvas has a raycaster.
    Img("TopImg", top->transform(), {100, 0}, {50, 50});
    EXPECT_EQ(TopName(S(100, 0)), "Under");
    top->AddComponent<GraphicRaycaster>();
    EXPECT_EQ(TopName(S(100, 0)), "TopImg");
    // A switched-off canvas hides its tree.
    c->GetComponent<eng::Canvas>()->SetEnabled(false);
    EXPECT_EQ(TopName(S(0, 0)), "-");
}

// The counters carry on from step to step, so each expectation is a running total: a stays at 1
// from the first tap to the end of the test.
TEST_F(HitTest, ClicksGoToTheButtonThatWasPressedAndReleased) {
    GameObject* c = Canvas("C");
    int a = 0, b = 0, parent = 0;
    Button* ba = Btn("A", c->transform(), {-200, 0}, {100, 100}, &a);
    Btn("B", c->transform(), {200, 0}, {100, 100}, &b);
    Button* bp = Btn("Parent", c->transform(), {0, 300}, {300, 100}, &parent);
    Img("Icon", bp->transform(), {0, 0}, {50, 50});  // a child graphic leads to the parent's button

    // Press and release both land on A, whose button covers x -250..-150. The same press marks the
    // pointer as being over UI.
    Tap(S(-200, 0));
    EXPECT_EQ(a, 1);
    EXPECT_TRUE(input->pressOverUI);
    // Pressed on A, released on B. A click needs both ends on the same button, so neither counter
    // moves.
    Tap(S(-200, 0), S(200, 0));
    EXPECT_EQ(a, 1) << "released over another button";
    EXPECT_EQ(b, 0);
    // The topmost graphic here is Icon, which has no button of its own. The click climbs to the
    // nearest handler above it, Parent.
    Tap(S(0, 300));
    EXPECT_EQ(parent, 1);
    // y -600 lies below all three buttons and the canvas has no graphic there, so this press has
    // to clear the pressOverUI flag the earlier ones set.
    Tap(S(0, -600));
    EXPECT_FALSE(input->pressOverUI);

    // A disabled button still takes the press, so pressOverUI stays true and game code behind it
    // doesn't react to the tap.
    ba->interactable = false;
    Tap(S(-200, 0));
    EXPECT_EQ(a, 0 + 1) << "not interactable: the click is swallowed and does not fire";
    EXPECT_TRUE(input->pressOverUI);
    EXPECT_TRUE(ba->showsDisabled());
    // Read through DrawColor, the colour used for drawing, and not the image's own color field:
    // the disabled tint has to show in the result.
    EXPECT_FLOAT_EQ(ba->gameObject()->GetComponent<Image>()->DrawColor().a, ba->disabledColor.a);
    ba->interactable = true;

    // A button that goes inactive between press and release does not fire.
    input->FeedPointerDown(S(-200, 0));
    e.Tick(1.f / 60);
    // The tick above delivered the press, so the event system now holds A's object as pressed.
    // Without this check the test could pass just because no press was registered.
    EXPECT_EQ(es->pressedObject(), ba->gameObject());
    ba->gameObject()->SetActive(false);
    input->FeedPointerUp(S(-200, 0));
    e.Tick(1.f / 60);
    EXPECT_EQ(a, 1);
}

// Uses a second engine because the fixture has already installed the event system on its own one,
// which leaves no chance to add a listener before it.
TEST_F(HitTest, UIListenerRunsBeforeListenersAddedEarlier) {
    Engine e2;
    auto* in = e2.Emplace<Input>(e2);
    bool seenOverUI = false;
    // Registered before EventSystem::Install on purpose. It samples pressOverUI during the Down
    // event, so it sees true only if the event system's listener has already run for that same
    // event.
    in->AddListener([&](const Input::PointerEvent& ev) {
        if (ev.kind == Input::PointerEvent::Kind::Down) seenOverUI = in->pressOverUI;
    });
    EventSystem::Install(e2);
    GameObject* c = e2.CreateObject("C");
    c->AddComponent<eng::Canvas>();
    c->AddComponent<GraphicRaycaster>();
    GameObject* img = e2.CreateObject("I", c->transform());
    img->AddComponent<Image>();
    in->FeedPointerDown(S(0, 0));
    e2.Tick(1.f / 60);
    EXPECT_TRUE(seenOverUI);
}

// Submit acts on the exact object it is given. Unlike a tap on a child graphic, it doesn't climb
// to the parent's button.
TEST_F(HitTest, SubmitPressesTheButtonOnThatObjectOnly) {
    GameObject* c = Canvas("C");
    int n = 0;
    Button* b = Btn("B", c->transform(), {0, 0}, {100, 100}, &n);
    GameObject* child = Img("Child", b->transform(), {0, 0}, {10, 10});
    EXPECT_TRUE(es->Submit(b->gameObject()));
    EXPECT_EQ(n, 1);
    EXPECT_FALSE(es->Submit(child)) << "no handler on the child itself";
    b->interactable = false;
    // The return value is left unchecked; what counts is that a button that isn't interactable
    // doesn't fire, so n stays at 1.
    es->Submit(b->gameObject());
    EXPECT_EQ(n, 1);
}

TEST_F(HitTest, WorldSpaceCanvasIsHitThroughTheMainCamera) {
    GameObject* camObj = e.CreateObject("Main Camera");
    auto* cam = camObj->AddComponent<Camera>();
    camObj->transform()->SetLocalPosition({0, 0, -10});
    // The canvas is given no camera of its own, so everything below depends on this one being the
    // main camera. The ASSERT stops the test here if it isn't.
    ASSERT_EQ(Camera::main, cam);
    GameObject* wc = Canvas("World", Mode::WorldSpace);
    wc->transform()->SetLocalScale(Vec3(0.01f));  // 100 canvas units per world unit
    // At scale 0.01 this is 4 x 2 world units around the origin, x from -2 to 2.
    wc->GetComponent<RectTransform>()->SetSizeDelta({400, 200});
    int clicks = 0;
    Button* b = Btn("Unlock", wc->transform(), {100, 0}, {100, 100}, &clicks);  // world x 0.5..1.5
    Vec2 centre = UIGeometry::ScreenRectOf(b->gameObject()->GetComponent<RectTransform>())->center;
    // The button sits at canvas x 100, which is world x 1. Its projected centre has to agree with
    // the camera's own projection of that point.
    EXPECT_NEAR(centre.x, cam->WorldToScreenPoint({1, 0, 0}).x, 0.01);
    EXPECT_NEAR(centre.y, 960, 0.01);
    Tap(centre);
    EXPECT_EQ(clicks, 1);
    // World x -1 is canvas x -100: inside the canvas rectangle, but the button covers only
    // 50..150. The rectangle alone is not a target.
    EXPECT_EQ(TopName(cam->WorldToScreenPoint({-1, 0, 0})), "-") << "canvas rectangle without graphics";

    // Tilted canvas: still hit where the camera sees it.
    wc->transform()->SetLocalEulerAngles({60, 0, 0});
    // The tilt turns about the x axis, on which the button's centre lies, so the centre stays at
    // world (1, 0, 0) while the button's face is now oblique to the view ray.
    Vec3 onButton = b->transform()->TransformPoint({0, 0, 0});
    Vec3 s = cam->WorldToScreenPoint(onButton);
    EXPECT_EQ(TopName({s.x, s.y}), "Unlock");
    // Turned to show its back: skipped only when the raycaster ignores reversed graphics.
    wc->transform()->SetLocalEulerAngles({0, 180, 0});
    // The half turn about y carries the button from world x 1 to x -1, so the screen point has to
    // be worked out again before asking.
    s = cam->WorldToScreenPoint(b->transform()->TransformPoint({0, 0, 0}));
    EXPECT_EQ(TopName({s.x, s.y}), "-");
    wc->GetComponent<GraphicRaycaster>()->ignoreReversedGraphics = false;
    EXPECT_EQ(TopName({s.x, s.y}), "Unlock");
    // Behind the camera: not hit.
    wc->transform()->SetLocalEulerAngles({0, 0, 0});
    camObj->transform()->SetLocalPosition({0, 0, 10});
    camObj->transform()->SetLocalEulerAngles({0, 180, 0});
    EXPECT_EQ(TopName(centre), "-");
}

// The UI root arrangement: a camera-space canvas with its camera as a child.
TEST_F(HitTest, CameraSpaceCanvasPlacesItsOwnCameraAndCoversTheScreen) {
    // The canvas has no explicit size: it has to fit itself to the screen through the camera,
    // which is also its child.
    GameObject* root = Canvas("UIRoot", Mode::CameraSpace);
    GameObject* camObj = e.CreateObject("UICamera", root->transform());
    auto* cam = camObj->AddComponent<Camera>();
    cam->orthographic = true;
    cam->depth = 10;
    root->GetComponent<eng::Canvas>()->cameraPath = "UICamera";
    GameObject* sceneCam = e.CreateObject("Main Camera");
    sceneCam->AddComponent<Camera>();
    // A world canvas through the scene camera (depth 0) sorts below the UI camera's canvas.
    GameObject* wc = Canvas("World", Mode::WorldSpace, 50);
    wc->transform()->SetLocalPosition({0, 0, 20});
    wc->transform()->SetLocalScale(Vec3(0.01f));
    Img("WorldImg", wc->transform(), {0, 0}, {100, 100});

    int n = 0;
    // Canvas y -800 is screen y 960 + 800 = 1760. With height 100 that gives 1710..1810, and width
    // 200 around x 540 starts at 440.
    Button* b = Btn("Btn", root->transform(), {0, -800}, {200, 100}, &n);
    auto sr = UIGeometry::ScreenRectOf(b->gameObject()->GetComponent<RectTransform>());
    ASSERT_TRUE(sr);
    EXPECT_NEAR(sr->min.x, 440, 1e-2);
    EXPECT_NEAR(sr->min.y, 1710, 1e-2);
    EXPECT_NEAR(sr->max.y, 1810, 1e-2);
    // Half of the 1920 units of screen height. The test never sets this value; placing the canvas
    // does.
    EXPECT_NEAR(cam->orthographicSize, 960, 1e-3);
    // The UI root's one graphic so far is the button near the bottom, so at the centre the world
    // image shows through.
    EXPECT_EQ(TopName(S(0, 0)), "WorldImg");
    // Fills the whole 1080 x 1920 canvas. It wins although its canvas has sorting order 0 against
    // 50, so camera depth, 10 against 0, is compared before sorting order.
    GameObject* cover = Img("Cover", root->transform(), {0, 0}, {1080, 1920});
    EXPECT_EQ(TopName(S(0, 0)), "Cover") << "UI camera draws after the scene camera";
    // Cover is a later sibling of the button and would take the tap meant for it.
    cover->SetActive(false);
    Tap(sr->center);
    EXPECT_EQ(n, 1);

    // Moving the canvas brings its camera along: the screen layout does not change.
    root->transform()->SetLocalPosition({500, 300, 0});
    root->transform()->SetLocalScale(Vec3(0.5f));
    // Position and scale of the root both changed, yet the button's screen centre has to match the
    // value measured before.
    auto moved = UIGeometry::ScreenRectOf(b->gameObject()->GetComponent<RectTransform>());
    EXPECT_NEAR(moved->center.x, sr->center.x, 1e-2);
    EXPECT_NEAR(moved->center.y, sr->center.y, 1e-2);
}

// The camera has an arbitrary position and turn, so the layout below comes out right only if the
// canvas follows the camera's pose.
TEST_F(HitTest, CameraSpaceCanvasMovesInFrontOfAnOutsideCamera) {
    GameObject* camObj = e.CreateObject("Cam");
    auto* cam = camObj->AddComponent<Camera>();  // perspective
    camObj->transform()->SetLocalPosition({3, 4, 5});
    camObj->transform()->SetLocalEulerAngles({0, 30, 0});
    GameObject* c = Canvas("C", Mode::CameraSpace);
    c->GetComponent<eng::Canvas>()->SetCamera(cam);
    // Expected on screen at x 540 - 300 = 240 and y 960 - 500 = 460, still 100 pixels wide: in
    // front of a perspective camera one canvas unit remains one pixel.
    GameObject* img = Img("I", c->transform(), {-300, 500}, {100, 60});
    auto sr = UIGeometry::ScreenRectOf(img->GetComponent<RectTransform>());
    ASSERT_TRUE(sr);
    EXPECT_NEAR(sr->center.x, 240, 0.05);
    EXPECT_NEAR(sr->center.y, 460, 0.05);
    EXPECT_NEAR(sr->max.x - sr->min.x, 100, 0.05);
    EXPECT_EQ(TopName(sr->center), "I");
}

TEST_F(HitTest, BlockersNearerThanTheCanvasStopItsHits) {
    GameObject* camObj = e.CreateObject("Main Camera");
    camObj->AddComponent<Camera>();
    camObj->transform()->SetLocalPosition({0, 0, -10});
    GameObject* wc = Canvas("World", Mode::WorldSpace);
    wc->transform()->SetLocalScale(Vec3(0.01f));
    Img("I", wc->transform(), {0, 0}, {100, 100});
    int askedMask = 0;
    float blockerAt = 5;
    // Captures by reference, so the test can move the blocker through blockerAt and see in
    // askedMask which mask the raycaster passed on.
    es->blockingQuery = [&](const Ray&, int mask) -> std::optional<float> {
        askedMask = mask;
        return blockerAt;
    };
    wc->GetComponent<GraphicRaycaster>()->blockingMask = 1 << 3;
    EXPECT_EQ(TopName(S(0, 0)), "-");
    EXPECT_EQ(askedMask, 1 << 3);
    blockerAt = 15;  // behind the canvas (10 away)
    EXPECT_EQ(TopName(S(0, 0)), "I");
    wc->GetComponent<GraphicRaycaster>()->blockingMask = 0;
    // Back in front of the canvas, so the empty mask is the one thing that can let the hit
    // through.
    blockerAt = 5;
    EXPECT_EQ(TopName(S(0, 0)), "I") << "an empty mask blocks nothing";
}

// Canvases are created in an order that differs from their sorting orders (-5, 2, 1, 0), so a list
// in creation order would fail.
TEST_F(HitTest, DrawOrderListsGraphicsBackToFront) {
    GameObject* over = Canvas("Overlay", Mode::Overlay, -5);
    GameObject* a = Canvas("A", Mode::Overlay, 2);
    GameObject* b = Canvas("B", Mode::Overlay, 1);
    Img("o", over->transform(), {0, 0}, {1, 1});
    Img("a1", a->transform(), {0, 0}, {1, 1});
    Img("a2", a->transform(), {0, 0}, {1, 1});
    Img("b1", b->transform(), {0, 0}, {1, 1});
    // A Text without an Image: it has to be listed as a graphic too, after its earlier sibling b1.
    GameObject* label = Rect("label", b->transform(), {0, 0}, {1, 1});
    label->AddComponent<Text>();
    // a canvas deep below plain objects is found; an image in no canvas is not drawn
    GameObject* board = e.CreateObject("Board");
    GameObject* stand = e.CreateObject("Stand", board->transform());
    Img("d1", Canvas("Deep", Mode::Overlay, 0, stand->transform())->transform(), {0, 0}, {1, 1});
    Img("loose", board->transform(), {0, 0}, {1, 1});
    std::string order;
    for (auto& it : UIDrawOrder::Collect(e)) order += it.graphic->gameObject()->name + " ";
    // Canvas order first (-5, 0, 1, 2), then hierarchy order inside each canvas. Each name is
    // followed by a space, hence the one at the end.
    EXPECT_EQ(order, "o d1 b1 label a1 a2 ");
}
