/*
 * Checks that anchors, offsets, pivot, size and anchored position of a RectTransform describe one
 * and the same rectangle, and that it lands at the right place on a 1080 x 1920 screen. Tests set
 * some of these values, then read the others back or ask UIGeometry::ScreenRectOf, which needs no
 * tick in between. Later tests change something around the rectangle, such as the parent's size,
 * the parent itself or the Transform's position, and check what is kept. The last two cover
 * rectangles with no camera or canvas to show them and canvases parked outside the UI.
 */
#include <gtest/gtest.h>

#include "engine/core/Assets.h"
#include "engine/ui/UIDrawOrder.h"
#include "engine/ui/UIGeometry.h"
#include "tests/engine/ui/UIFixture.h"

using namespace eng;

namespace {
// Results pass through several float steps, so they are compared to a thousandth of a unit and not
// exactly.
void ExpectVec(Vec2 got, Vec2 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3) << what;
}
}  // namespace

using RectLayout = UIFixture;

// Screen rectangles of children of an overlay canvas (1080 x 1920, y down on screen).
TEST_F(RectLayout, AnchorsOffsetsAndPivotPlaceTheRectangle) {
    GameObject* canvas = Canvas("C");
    // Offsets are measured y up from the anchors, the screen rectangle y down. With margins {10,
    // 20} and {-30, -40}, the bottom margin 20 gives screen max y 1920 - 20 = 1900, and the top
    // margin 40 gives min y 40.
    struct Case {
        const char* name;
        Vec2 aMin, aMax, pivot, offMin, offMax;
        Vec2 screenMin, screenMax;
    } cases[] = {
        {"stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0}, {1080, 1920}},
        {"stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {10, 20}, {-30, -40}, {10, 40}, {1050, 1900}},
        {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, -200}, {0, 0}, {0, 0}, {1080, 200}},
        {"fixed top-left", {0, 1}, {0, 1}, {0, 1}, {50, -160}, {250, -60}, {50, 60}, {250, 160}},
        {"fixed centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {-50, -50},
         {50, 50},
         {490, 910},
         {590, 1010}},
        {"fixed bottom-right, pivot right",
         {1, 0},
         {1, 0},
         {1, 0},
         {-300, 0},
         {0, 100},
         {780, 1820},
         {1080, 1920}},
    };
    for (const Case& c : cases) {
        GameObject* go = e.CreateObject(c.name, canvas->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetAnchorMin(c.aMin);
        rt->SetAnchorMax(c.aMax);
        rt->SetPivot(c.pivot);
        // Offsets go in after anchors and pivot. A later pivot change would keep anchoredPosition
        // and sizeDelta and so shift the corners just set.
        rt->SetOffsetMin(c.offMin);
        rt->SetOffsetMax(c.offMax);
        auto sr = UIGeometry::ScreenRectOf(rt);
        ASSERT_TRUE(sr) << c.name;
        ExpectVec(sr->min, c.screenMin, std::string(c.name) + " min");
        ExpectVec(sr->max, c.screenMax, std::string(c.name) + " max");
        // The values have to survive the trip through whatever form the rectangle is stored in.
        ExpectVec(rt->offsetMin(), c.offMin, std::string(c.name) + " offsetMin read back");
        ExpectVec(rt->offsetMax(), c.offMax, std::string(c.name) + " offsetMax read back");
    }
}

TEST_F(RectLayout, SizeDeltaAndAnchoredPositionAgreeWithOffsets) {
    GameObject* canvas = Canvas("C");
    auto* rt = Rect("R", canvas->transform(), {0, 0}, {100, 100})->GetComponent<RectTransform>();
    rt->SetPivot({0.25f, 0.75f});
    rt->SetAnchoredPosition({10, 20});
    rt->SetSizeDelta({200, 80});
    // The pivot point is at (10, 20) and the size is 200 x 80. A quarter of the width, 50, lies to
    // its left and three quarters of the height, 60, below it, giving (-40, -40). The rest, 150
    // and 20, gives offsetMax (160, 40).
    ExpectVec(rt->offsetMin(), {10 - 50, 20 - 60}, "offsetMin");
    ExpectVec(rt->offsetMax(), {10 + 150, 20 + 20}, "offsetMax");
    rt->SetOffsetMin({0, 0});  // keeps offsetMax
    ExpectVec(rt->offsetMax(), {160, 40}, "offsetMax kept");
    // The corners are now (0, 0) and (160, 40), so the size is their difference. The pivot point
    // at a quarter and three quarters of it is (40, 30), which is the anchored position checked
    // next.
    ExpectVec(rt->sizeDelta(), {160, 40}, "sizeDelta follows");
    // A pivot change keeps anchoredPosition and sizeDelta: the rectangle moves around the pivot.
    ExpectVec(rt->anchoredPosition(), {40, 30}, "anchoredPosition follows");
    rt->SetPivot({0.5f, 0.5f});
    ExpectVec(rt->anchoredPosition(), {40, 30}, "anchoredPosition kept on pivot change");
    ExpectVec(rt->sizeDelta(), {160, 40}, "size kept on pivot change");
    // rect() is relative to the pivot: half of 160 x 40 on each side puts the minimum at (-80,
    // -20).
    ExpectVec(rt->rect().min, {-80, -20}, "rect around the new pivot");
}

TEST_F(RectLayout, ChildrenStayAnchoredWhenTheParentResizes) {
    GameObject* canvas = Canvas("C");
    GameObject* panel = Rect("Panel", canvas->transform(), {0, 0}, {400, 400});
    GameObject* top = Rect("Top", panel->transform(), {0, 0}, {100, 50});
    auto* trt = top->GetComponent<RectTransform>();
    // Anchors and pivot at the top centre tie the rectangle's top edge to the panel's top edge, 10
    // units below it.
    trt->SetAnchorMin({0.5f, 1});
    trt->SetAnchorMax({0.5f, 1});
    trt->SetPivot({0.5f, 1});
    trt->SetAnchoredPosition({0, -10});
    // The panel is centred at screen y 960 and is 400 high, so its top is at 760 and the child's
    // at 770. At height 1000 the same sum gives 960 - 500 + 10 = 470.
    EXPECT_NEAR(UIGeometry::ScreenRectOf(trt)->min.y, 960 - 200 + 10, 1e-3);
    panel->GetComponent<RectTransform>()->SetSizeDelta({400, 1000});
    EXPECT_NEAR(UIGeometry::ScreenRectOf(trt)->min.y, 960 - 500 + 10, 1e-3);
    ExpectVec(trt->anchoredPosition(), {0, -10}, "anchored position kept");
}

TEST_F(RectLayout, MovesThroughTheTransformBecomeTheAnchoredPosition) {
    GameObject* canvas = Canvas("C");
    GameObject* panel = Rect("Panel", canvas->transform(), {0, 0}, {400, 400});
    GameObject* item = Rect("Item", panel->transform(), {0, 0}, {10, 10});
    auto* rt = item->GetComponent<RectTransform>();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    // A different value from the one expected below, so the read-back has to come from the move
    // and not from this call.
    rt->SetAnchoredPosition({30, 40});
    // Code (a tween, a world-position set) moves the object through its Transform.
    item->transform()->SetPosition(panel->transform()->TransformPoint({-100, -100, 0}));
    // The panel's bottom-left corner is at (-200, -200) from its centre, so the point (-100, -100)
    // is (100, 100) away from that anchor.
    ExpectVec(rt->anchoredPosition(), {100, 100}, "read back against the bottom-left anchor");
    // and the move survives a later relayout of the parent
    panel->GetComponent<RectTransform>()->SetSizeDelta({600, 600});
    ExpectVec(rt->anchoredPosition(), {100, 100}, "kept through the parent's resize");
    auto sr = UIGeometry::ScreenRectOf(rt);
    // The panel is now 600 wide, so its left edge is at 540 - 300 = 240 and the item's centre at
    // 340.
    EXPECT_NEAR(sr->center.x, 540 - 300 + 100, 1e-3);
}

// A stretch panel built without a parent and re-parented with its offsets written back (the way
// panels are opened) lays out its anchored children against the new parent.
TEST_F(RectLayout, TemplateBuiltAloneThenReparentedKeepsItsLayout) {
    GameObject* canvas = Canvas("C");
    GameObject* root = e.CreateObject("Root", canvas->transform());
    root->AddComponent<RectTransform>()->SetStretch();
    // Corner lists its pivot after its offsets on purpose: applied field by field in that order,
    // the pivot would shift the corners. Close gives its position through "pos" instead of an
    // anchored position.
    e.assets().RegisterTemplate("T/Panel", Json::parse(R"({
        "name": "Panel",
        "components": [ { "type": "RectTransform", "anchorMin": [0,0], "anchorMax": [1,1],
                          "offsetMin": [0,0], "offsetMax": [0,0] } ],
        "children": [ { "name": "Close", "pos": [0, -20, 0],
                        "components": [ { "type": "RectTransform", "anchorMin": [1,1], "anchorMax": [1,1],
                                          "pivot": [1,1], "sizeDelta": [80,80] },
                                        { "type": "Image" } ] },
                      { "name": "Corner",
                        "components": [ { "type": "RectTransform", "anchorMin": [0,0], "anchorMax": [0,0],
                                          "offsetMin": [10,10], "offsetMax": [110,60], "pivot": [1,1] } ] } ] })"));
    GameObject* panel = e.Instantiate("T/Panel");
    auto* prt = panel->GetComponent<RectTransform>();
    // Taken while the panel has no parent, so there is no parent size to stretch to. They are
    // written back after SetParent, so that the panel again fills its new parent whatever the
    // re-parenting did to them.
    Vec2 omin = prt->offsetMin(), omax = prt->offsetMax();
    panel->transform()->SetParent(root->transform());
    prt->SetOffsetMin(omin);
    prt->SetOffsetMax(omax);
    panel->transform()->SetLocalPosition(Vec3(0.f));
    auto sr = UIGeometry::ScreenRectOf(
        panel->transform()->Find("Close")->gameObject()->GetComponent<RectTransform>());
    ASSERT_TRUE(sr);
    // Anchor and pivot are both the top-right corner, so the 80 x 80 rectangle ends at x 1080,
    // starts at 1000, and spans y 20..100.
    ExpectVec(sr->min, {1000, 20}, "top-right corner, 20 down (template pos is the anchored position)");
    ExpectVec(sr->max, {1080, 100}, "80 x 80");
    // offsets given with a pivot are the corners, whatever the order the fields come in
    auto corner = UIGeometry::ScreenRectOf(
        panel->transform()->Find("Corner")->gameObject()->GetComponent<RectTransform>());
    // Offsets {10, 10} and {110, 60} from the bottom-left corner become screen y 1920 - 60 = 1860
    // and 1920 - 10 = 1910.
    ExpectVec(corner->min, {10, 1920 - 60}, "corner min");
    ExpectVec(corner->max, {110, 1920 - 10}, "corner max");
    // A clone made through the registered fields lays out the same.
    GameObject* copy = e.Clone(panel, root->transform());
    auto sc = UIGeometry::ScreenRectOf(
        copy->transform()->Find("Close")->gameObject()->GetComponent<RectTransform>());
    ExpectVec(sc->min, sr->min, "clone min");
    ExpectVec(sc->max, sr->max, "clone max");
}

// ScreenRectOf returns an empty optional in both cases, so callers have to test the result before
// reading it.
TEST_F(RectLayout, ElementsOutsideAnyCanvasHaveNoScreenRect) {
    GameObject* loose = Rect("Loose", nullptr, {0, 0}, {10, 10});
    EXPECT_FALSE(UIGeometry::ScreenRectOf(loose->GetComponent<RectTransform>()));
    GameObject* world = Canvas("W", Canvas::RenderMode::WorldSpace);
    GameObject* item = Rect("I", world->transform(), {0, 0}, {10, 10});
    EXPECT_FALSE(UIGeometry::ScreenRectOf(item->GetComponent<RectTransform>()))
        << "no camera to see it through";
}

// A pooled widget with a canvas of its own, parked switched off outside any UI, is a root canvas
// there: layout must leave it where it is, or it comes back to its UI displaced.
TEST_F(RectLayout, AParkedCanvasOutsideTheUIIsNotPlaced) {
    // No parent and no raycaster: standing alone it counts as a root canvas, which layout would
    // normally place over the screen.
    eng::GameObject* parked = Canvas("Parked", eng::Canvas::RenderMode::Overlay, 0, nullptr, false);
    parked->GetComponent<eng::RectTransform>()->SetSizeDelta({320, 90});
    parked->transform()->SetPosition({5, 6, 7});
    parked->SetActive(false);
    eng::UIDrawOrder::SyncLayout(e);
    // Compared exactly: a switched-off canvas must not be touched at all, not even by a rounding
    // step.
    EXPECT_EQ(parked->transform()->position(), eng::Vec3(5, 6, 7));
    parked->SetActive(true);  // shown on its own it covers the screen as a root canvas does
    eng::UIDrawOrder::SyncLayout(e);
    EXPECT_NE(parked->transform()->position(), eng::Vec3(5, 6, 7));
}
