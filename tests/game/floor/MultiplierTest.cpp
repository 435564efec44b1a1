// Multiplier gears on the board: their marks while locked and open, opening one by paying for its
// area, and the hint a tap on a locked one brings up.
#include "engine/render/TextMesh.h"
#include "engine/services/Vibration.h"
#include "game/floor/LockArea.h"
#include "game/ui/MainPanel.h"
#include "game/ui/UIRoot.h"
#include "tests/game/floor/FloorFixture.h"

namespace {
bool Shown(eng::Transform* t) {
    return t && t->gameObject()->activeSelf();
}
}  // namespace

TEST_F(FloorWorld, MultiplierMarksFollowTheLockAndTheChain) {
    Boot([](WorldInfo& w) { w.LockAreas[4] = true; });
    MultipleGear* locked = gc().MultipleGears[0];
    MultipleGear* open = gc().MultipleGears[4];  // centre of the board, bonus 1.5 x 2
    EXPECT_TRUE(Shown(locked->Lock));
    EXPECT_FALSE(Shown(locked->Active));
    EXPECT_FALSE(Shown(locked->UnActive));
    EXPECT_EQ(locked->Num->gameObject()->GetComponent<eng::TextMesh>()->text, "2x");  // 0.5 reads 2x
    EXPECT_EQ(open->Num->gameObject()->GetComponent<eng::TextMesh>()->text, "4x");
    EXPECT_FALSE(Shown(open->Lock));
    EXPECT_FALSE(open->IsActive());
    EXPECT_TRUE(Shown(open->UnActive));
    EXPECT_FALSE(Shown(open->Active));

    // A chain from the drive gear down to the open multiplier: it turns and its mark lights up.
    eng::Vec3 d = gc().DefaultGear->transform()->position();
    eng::Vec3 m = open->transform()->position();
    const int n = 4;
    std::vector<BaseGear*> chain;
    for (int i = 1; i <= n; ++i) {
        float t = static_cast<float>(i) / (n + 1);
        chain.push_back(Place(2, d.x + (m.x - d.x) * t, d.z + (m.z - d.z) * t));
    }
    gc().RefreshAllGearState(true);
    for (BaseGear* g : chain) ASSERT_TRUE(g->IsActive());
    EXPECT_TRUE(open->IsActive());
    EXPECT_TRUE(Shown(open->Active));
    EXPECT_FALSE(Shown(open->UnActive));
    EXPECT_EQ(open->Num->gameObject()->GetComponent<eng::TextMesh>()->color, eng::Color(0, 1, 0, 1));
    // Every chain gear is linked to the multiplier through ordinary gears.
    for (BaseGear* g : chain) EXPECT_FLOAT_EQ(g->CurrentMultiple, open->Multiple());
    EXPECT_FLOAT_EQ(gc().PowerValue, n * 0.02f + 0.03f) << "the multiplier's own level counts too";
}

TEST_F(FloorWorld, PayingForAnAreaUnlocksItsMultiplierForTheNextWalk) {
    Boot([](WorldInfo& w) { w.Money = 1000; });
    LockArea* area = gc().LockAreas[0];
    MultipleGear* mg = gc().MultipleGears[0];
    ASSERT_FALSE(mg->IsUnlock());
    eng::Vec3 p = mg->transform()->position();
    BaseGear* g = Place(1, p.x + 0.97f, p.z);  // touching the multiplier
    EXPECT_EQ(g->CurrentMultiple, 0.f);
    area->UnlockBtnCB();
    EXPECT_TRUE(mg->IsUnlock()) << "recorded at once";
    Play(0.4f);  // the area shrinks, then the multiplier unlocks
    EXPECT_FALSE(area->gameObject()->activeSelf());
    EXPECT_FALSE(Shown(mg->Lock));
    EXPECT_EQ(g->CurrentMultiple, 0.f) << "until the next chain walk";
    gc().RefreshAllGearState(true);
    EXPECT_FLOAT_EQ(g->CurrentMultiple, mg->Multiple());
}

TEST_F(FloorWorld, TapOnALockedMultiplierShowsItsHint) {
    Boot();
    MainPanel* mp = UIRoot::Inst->Get<MainPanel>();
    ASSERT_NE(mp, nullptr);
    ASSERT_NE(mp->MultipleGearTip, nullptr);
    EXPECT_FALSE(mp->MultipleGearTip->gameObject()->activeSelf());
    // The multiplier in the middle of the board; its lock area's button lies below its centre.
    Tap(Screen(gc().MultipleGears[4]->transform()->position() + eng::Vec3(0, 0, 0.3f)));
    EXPECT_TRUE(mp->MultipleGearTip->gameObject()->activeSelf());
    Play(1.2f);
    EXPECT_FALSE(mp->MultipleGearTip->gameObject()->activeSelf()) << "gone after a second";
}

TEST_F(FloorWorld, TapsVibrateOnlyWhenThePlayerAllowsIt) {
    for (bool allowed : {true, false}) {
        SCOPED_TRACE(allowed);
        Boot();
        DataContral::playerData->HasVibrations = allowed;
        auto* v = engine->Get<eng::Vibration>();
        uint64_t before = v->count();
        Tap(Screen(eng::Vec3(-2.f, 0, 2.f)));
        EXPECT_EQ(v->count() - before, allowed ? 1u : 0u);
        if (allowed) {
            EXPECT_EQ(v->last().milliseconds, 20);
            EXPECT_EQ(v->last().amplitude, 80);
        }
    }
}

TEST_F(FloorWorld, TouchStartIsRaisedEveryFrameTheFingerIsDown) {
    Boot();
    int touches = 0;
    EvtDispatcher::AddListener(Events::OnTouchStart,
                               EvtHandler::Lambda(this, [&](const EvtArgs&) { ++touches; }));
    input->FeedPointerDown(Screen(eng::Vec3(-2.f, 0, 2.f)));
    for (int i = 0; i < 10; ++i) engine->Tick(kFrame);
    input->FeedPointerUp();
    for (int i = 0; i < 5; ++i) engine->Tick(kFrame);
    EXPECT_EQ(touches, 10);
}
