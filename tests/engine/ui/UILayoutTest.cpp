/*
 * Checks that the layout pass redoes just what a change requires, and that the result equals a
 * full pass. The fixture builds a small tree and runs one frame to settle it; each step then
 * changes something, ticks, and compares the counters lastLaidOut and lastLookedAt with expected
 * numbers. Positions takes a snapshot of the tree, which is compared with a second one after
 * LayOutAllNext forces every rectangle through the pass.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/tween/Tweens.h"
#include "engine/ui/UILayout.h"
#include "tests/engine/ui/UIFixture.h"

using namespace eng;

namespace {

// A screen canvas holding a stretched panel with three rows, each with a label; a loose badge.
struct LayoutTree : UIFixture {
    // These initializers call the fixture's helpers and create the tree in declaration order: the
    // canvas has to exist before the panel and badge that hang from it.
    GameObject* canvas = Canvas("C");
    GameObject* panel = Rect("Panel", canvas->transform(), {0, 0}, {0, 0});
    GameObject* rows[3] = {};
    GameObject* badge = Rect("Badge", canvas->transform(), {300, 700}, {80, 80});
    UILayout& layout = UILayout::Of(e);

    LayoutTree() {
        auto* prt = panel->GetComponent<RectTransform>();
        prt->SetStretch();
        // Insets of 40 at the sides and 200 at top and bottom leave the panel 1000 x 1520 on a
        // 1080 x 1920 canvas.
        prt->SetOffsetMin({40, 200});
        prt->SetOffsetMax({-40, -200});
        for (int i = 0; i < 3; ++i) {
            // Rows sit at y 300, 0 and -300. Their width delta is 0, so once the anchors below
            // span the panel, they take its full width.
            rows[i] = Rect("Row", panel->transform(), {0, 300.f - 300.f * i}, {0, 200});
            auto* rt = rows[i]->GetComponent<RectTransform>();
            rt->SetAnchorMin({0, 0.5f});
            rt->SetAnchorMax({1, 0.5f});
            Rect("Label", rows[i]->transform(), {-100, 0}, {300, 60})
                ->GetComponent<RectTransform>()
                ->SetAnchorMin({1, 0.5f});
        }
        // Uses up the changes made while building, so that the tests start from a settled tree.
        Frame();
    }
    void Frame() { e.Tick(1.f / 60); }
    // Every rectangle's local x, y, keyed by object.
    std::map<const GameObject*, Vec2> Positions() {
        std::map<const GameObject*, Vec2> out;
        // A std::function, because the lambda has to call itself. An object without a
        // RectTransform isn't recorded, but the walk still goes on to its children.
        std::function<void(Transform*)> walk = [&](Transform* t) {
            if (t->gameObject()->GetComponent<RectTransform>())
                out[t->gameObject()] = {t->localPosition().x, t->localPosition().y};
            for (Transform* c : t->children()) walk(c);
        };
        walk(canvas->transform());
        return out;
    }
};

}  // namespace

// What one change lays out again at the next pass, how many rectangles the pass looks at to find it,
// and that the result is the one a pass over every rectangle gives (to the bit).
TEST_F(LayoutTree, AnIdleFrameLaysOutNothingAndAChangeOnlyWhatItMust) {
    Frame();
    EXPECT_EQ(layout.lastLaidOut(), 0) << "nothing changed";
    EXPECT_EQ(layout.lastLookedAt(), 0) << "nothing changed";
    Transform* label = rows[2]->transform()->GetChild(0);
    // The cases run in order on one tree, and each starts from what the last one left. The tree
    // begins with 9 rectangles: canvas, panel, badge, three rows and three labels. The new label
    // makes 10, the number laid out when the screen grows. Destroying row 1 takes its label and
    // the new one with it, leaving the 7 of the last case.
    struct Case {
        const char* what;
        std::function<void()> change;
        int laidOut, lookedAt;
    } cases[] = {
        {"a row's local x changes",
         [&] {
             rows[1]->transform()->SetLocalPositionAxis(0, rows[1]->transform()->localPosition().x + 7.5f);
         },
         1, 1},
        {"a tween moves a row", [&] { Tweens::LocalMoveY(rows[0]->transform(), 330, 0.f); }, 1, 1},
        {"a label moved with SetPosition",
         [&] {
             label->SetPosition({500, 400, 0});
         },
         1, 1},
        {"a label set where it is", [&] { label->SetPosition(label->position()); }, 0, 0},
        {"a row moved and put back before the pass",
         [&] {
             // Moving it away and back still marks the row, so the pass looks at 1 rectangle,
             // finds it where it was and lays out none.
             const float x = rows[1]->transform()->localPosition().x;
             rows[1]->transform()->SetLocalPositionAxis(0, x + 3);
             rows[1]->transform()->SetLocalPositionAxis(0, x);
         },
         0, 1},
        {"a label's depth and scale change, not its x, y",
         [&] {
             label->SetLocalPosition({label->localPosition().x, label->localPosition().y, 5});
             label->SetLocalScale(Vec3(2.f));
         },
         0, 0},
        // The setter lays out the tree below at once; the pass has nothing left to do.
        {"the panel grows",
         [&] {
             panel->GetComponent<RectTransform>()->SetOffsetMin({40, 100});
         },
         0, 0},
        {"a row goes under another row, with its label",
         [&] { rows[2]->transform()->SetParent(rows[0]->transform(), false); }, 2, 1},
        {"a new label",
         [&] {
             Rect("New", rows[1]->transform(), {0, 0}, {10, 10});
         },
         1, 1},
        {"the screen gets taller: the whole canvas",
         [&] { canvas->GetComponent<eng::Canvas>()->referenceResolution.y = 2400; }, 10, 1},
        {"a row is destroyed", [&] { e.Destroy(rows[1]); }, 0, 0},
        {"the canvas goes into the world, sized by its own rectangle: all that is left of it",
         [&] {
             // Three changes in one frame. The badge lies under the canvas, so the pass starts
             // from the canvas alone, looks at 1 rectangle and lays out each of the 7 once.
             badge->transform()->SetLocalPositionAxis(1, badge->transform()->localPosition().y - 1);
             canvas->GetComponent<RectTransform>()->SetSizeDelta({500, 500});
             canvas->GetComponent<eng::Canvas>()->renderMode = eng::Canvas::RenderMode::WorldSpace;
         },
         7, 1},
    };
    for (const Case& c : cases) {
        c.change();
        Frame();
        EXPECT_EQ(layout.lastLaidOut(), c.laidOut) << c.what;
        EXPECT_EQ(layout.lastLookedAt(), c.lookedAt) << c.what;
        // Taken before the full pass overwrites the positions, so it holds what the partial pass
        // produced.
        const auto incremental = Positions();
        layout.LayOutAllNext();
        Frame();
        // Both numbers count the rectangles under the canvas, which confirms that the forced pass
        // really covered them all.
        EXPECT_EQ(layout.lastLaidOut(), static_cast<int>(incremental.size())) << c.what << ": all of them";
        // Exact comparison of floats, with no tolerance: both passes have to reach the same bits.
        EXPECT_EQ(Positions(), incremental) << c.what << ": differs from laying out every rectangle";
        // One more frame shows that the full pass itself leaves nothing marked as changed, so the
        // next case's counts start from zero.
        Frame();
        EXPECT_EQ(layout.lastLaidOut(), 0) << c.what << ": settled";
        EXPECT_EQ(layout.lastLookedAt(), 0) << c.what << ": settled";
    }
}

// A canvas put under another canvas stops being a root: its tree is laid out as a nested one.
TEST_F(LayoutTree, ACanvasThatBecomesNestedIsLaidOutAgain) {
    GameObject* inner = Canvas("Inner", eng::Canvas::RenderMode::Overlay);
    Rect("Child", inner->transform(), {10, 10}, {50, 50});
    Frame();
    EXPECT_EQ(layout.lastLaidOut(), 2) << "the new canvas and its child";
    // From here the canvas is sized by its own rectangle under the panel and no longer by the
    // screen, so it and its child both have to be laid out again.
    inner->transform()->SetParent(panel->transform(), false);
    Frame();
    EXPECT_EQ(layout.lastLaidOut(), 2);
    // The same check as above: the partial result is kept, everything is laid out afresh, and the
    // two have to be identical.
    const auto incremental = Positions();
    layout.LayOutAllNext();
    Frame();
    EXPECT_EQ(Positions(), incremental);
}
