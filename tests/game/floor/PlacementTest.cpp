// Where a released gear goes: a slot, a free spot (alone, pushed out of one gear, between two),
// or back to where it was picked up.
#include "tests/game/floor/FloorFixture.h"

namespace {
// Two level 1 gears therefore rest 0.42 + 0.42 - 0.05 = 0.79 apart, and one against the drive gear
// 0.8 + 0.42 - 0.05 = 1.17.
constexpr float kContact = 0.05f;  // overlap left between meshing gears
}

// In each case a bought gear is dragged from slot 0 to the drop point and must return, stay, be
// pushed to meshing distance from one neighbour, or settle against two. In the case where the
// circles do not meet, the neighbours stand 1.63 apart; the drop is 0.815 from both, so it
// overlaps them, but a gear can mesh with both only up to 2 x 0.79 = 1.58.
TEST_F(FloorWorld, ReleasedGearSettlesByItsNeighbours) {
    enum class Expect { Back, Stay, Contact, Between };
    struct Case {
        const char* what;
        // The middle component carries the level, not a height; Place puts the gear at the board's
        // own height.
        std::vector<eng::Vec3> others;  // (x, lv, z) of free gears placed first
        eng::Vec2 drop;                 // (x, z)
        Expect expect;
    };
    // The drive gear stands at (0, 4.1) with radius 0.8; level 1 has radius 0.42.
    const Case cases[] = {
        {"open board", {}, {-2.0f, 2.0f}, Expect::Stay},
        {"touching the drive gear", {}, {0.9f, 3.5f}, Expect::Contact},
        {"touching one free gear", {{-2.0f, 1, 1.6f}}, {-1.6f, 2.2f}, Expect::Contact},
        {"between two gears", {{-2.2f, 1, 1.8f}, {-1.4f, 1, 1.8f}}, {-1.8f, 2.45f}, Expect::Between},
        // Deep inside the first of two gears: pushed out of that one only.
        {"deep in the first of two", {{-2.2f, 1, 1.8f}, {-1.4f, 1, 1.8f}}, {-2.1f, 1.95f}, Expect::Contact},
        // Just touching two gears on a line: the shrunk circles do not meet.
        {"two gears whose circles do not meet",
         {{-2.815f, 1, 2.2f}, {-1.185f, 1, 2.2f}},
         {-2.0f, 2.2f},
         Expect::Back},
        {"three gears", {{-2.4f, 1, 1.8f}, {-1.6f, 1, 1.8f}, {-2.0f, 1, 2.5f}}, {-2.0f, 2.05f}, Expect::Back},
        {"over the board edge", {}, {-2.0f, 4.8f}, Expect::Back},
        {"over a locked area", {}, {-2.7f, 3.5f}, Expect::Back},
        {"beside the board", {}, {5.6f, 1.0f}, Expect::Back},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each case, so gears of an earlier case cannot act as neighbours.
        Boot();
        std::vector<BaseGear*> others;
        for (eng::Vec3 o : c.others) others.push_back(Place(static_cast<int>(o.y), o.x, o.z));
        gc().AddGear(1);
        Play(0.3f);
        BaseGear* g = OnSlot(0);
        ASSERT_NE(g, nullptr);
        eng::Vec3 slotPos = gc().birthPlaces[0]->transform()->position();
        DragGear(g, c.drop.x, c.drop.y);
        // Leaves time for the flight back of a refused gear, which takes 0.2 s.
        Play(0.4f);
        eng::Vec3 at = g->transform()->position();
        EXPECT_FLOAT_EQ(at.y, Const::GearH);
        switch (c.expect) {
            case Expect::Back:
                EXPECT_NEAR(at.x, slotPos.x, 1e-3);
                EXPECT_NEAR(at.z, slotPos.z, 1e-3);
                EXPECT_TRUE(g->IsConnect) << "back on its slot";
                EXPECT_EQ(OnSlot(0), g);
                break;
            case Expect::Stay:
                EXPECT_NEAR(at.x, c.drop.x, 1e-2);
                EXPECT_NEAR(at.z, c.drop.y, 1e-2);
                EXPECT_FALSE(g->IsConnect);
                EXPECT_EQ(OnSlot(0), nullptr);
                break;
            case Expect::Contact: {
                // A contact case without free gears is the one against the drive gear: the drop at
                // (0.9, 3.5) is about 1.08 from its centre, closer than 1.17, so the gear is
                // pushed outwards.
                BaseGear* g0 = others.empty() ? gc().DefaultGear : others[0];
                EXPECT_NEAR(DistXZ(g, g0), g->Radius + g0->Radius - kContact, 1e-3);
                // Along the line from the neighbour's centre through the drop point.
                eng::Vec3 c0 = Flat(g0->transform()->position());
                eng::Vec3 dir = glm::normalize(eng::Vec3(c.drop.x, 0, c.drop.y) - c0);
                // The dot product of two unit vectors; above 0.999 they differ by less than about
                // 2.6 degrees.
                EXPECT_GT(glm::dot(glm::normalize(Flat(at) - c0), dir), 0.999f);
                EXPECT_FALSE(g->IsConnect);
                break;
            }
            case Expect::Between:
                EXPECT_NEAR(DistXZ(g, others[0]), g->Radius + others[0]->Radius - kContact, 1e-3);
                EXPECT_NEAR(DistXZ(g, others[1]), g->Radius + others[1]->Radius - kContact, 1e-3);
                // Two points lie 0.79 from both neighbours. With centres 0.8 apart they are
                // sqrt(0.79² - 0.4²) = 0.68 to either side, at z 2.48 and 1.12; the drop at 2.45
                // must choose the first.
                EXPECT_GT(at.z, 1.8f) << "the meeting point nearer the drop";
                break;
        }
    }
}

TEST_F(FloorWorld, AnOpenedAreaTakesGearsLikeTheRestOfTheBoard) {
    // Opened in the record before the scene loads. The drop below uses the same point that sends a
    // gear back while the area is locked.
    Boot([](WorldInfo& w) { w.LockAreas[0] = true; });
    gc().AddGear(1);
    Play(0.3f);
    BaseGear* g = OnSlot(0);
    ASSERT_NE(g, nullptr);
    DragGear(g, -2.7f, 3.5f);
    Play(0.3f);
    EXPECT_FALSE(g->IsConnect);
    EXPECT_NEAR(g->transform()->position().x, -2.7f, 1e-2);
    EXPECT_NEAR(g->transform()->position().z, 3.5f, 1e-2);
}

TEST_F(FloorWorld, ReleaseOnAnEmptySlotPutsTheGearOnIt) {
    Boot();
    BaseGear* g = Place(2, -2.0f, 2.0f);
    ASSERT_NE(g, nullptr);
    BirthPlace* slot = gc().birthPlaces[5];
    eng::Vec3 sp = slot->transform()->position();
    // Dropped off centre on purpose: the gear must snap to the middle of the slot.
    DragGear(g, sp.x + 0.2f, sp.z - 0.1f);
    Play(0.2f);
    EXPECT_EQ(slot->currentGear.Get(), g);
    EXPECT_TRUE(g->IsConnect);
    EXPECT_NEAR(g->transform()->position().x, sp.x, 1e-4);
    EXPECT_NEAR(g->transform()->position().z, sp.z, 1e-4);
    EXPECT_TRUE(g->IsActive()) << "a gear on a slot counts as active for the walk";
    EXPECT_EQ(gc().GearPower, 0.f) << "but adds no power";
}

TEST_F(FloorWorld, PickingAGearUpFreesItsSlotAndDroppingItBackRestoresIt) {
    Boot();
    gc().AddGear(1);
    Play(0.3f);
    BaseGear* g = OnSlot(0);
    ASSERT_NE(g, nullptr);
    eng::Vec3 sp = gc().birthPlaces[0]->transform()->position();
    input->FeedPointerDown(Screen(g));
    // Three frames without any movement: the touch alone is enough to pick the gear up.
    Play(0.05f);
    EXPECT_TRUE(CameraControl::Inst->IsSelect);
    EXPECT_EQ(OnSlot(0), nullptr) << "freed at once";
    EXPECT_FALSE(g->IsConnect);
    EXPECT_FALSE(g->IsActive()) << "the held gear is grey";
    EXPECT_FALSE(gc().HasEmptyPlace()) << "no free place while a gear is held";
    // A little off the slot's centre, so the gear is put back by the slot check and not by an
    // exact match of positions.
    input->FeedPointerMove(Screen(sp + eng::Vec3(0.1f, 0, 0)));
    Play(0.1f);
    input->FeedPointerUp();
    Play(0.2f);
    EXPECT_EQ(OnSlot(0), g);
    EXPECT_TRUE(gc().HasEmptyPlace());
}

TEST_F(FloorWorld, TouchesThatHitNoOrdinaryGearStartNoDrag) {
    Boot();
    const eng::Vec2 points[] = {
        Screen(gc().DefaultGear),         // the drive gear
        Screen(gc().MultipleGears[0]),    // a multiplier gear
        Screen(eng::Vec3(-2.f, 0, 2.f)),  // empty board
        {540.f, 1900.f},                  // off the board
    };
    for (eng::Vec2 p : points) {
        input->FeedPointerDown(p);
        Play(0.05f);
        EXPECT_FALSE(CameraControl::Inst->IsSelect);
        input->FeedPointerUp();
        Play(0.05f);
    }
    eng::Vec3 drive = gc().DefaultGear->transform()->position();
    // A full drag, not just a touch, must leave the drive gear exactly where it was.
    Drag(Screen(gc().DefaultGear), Screen(drive + eng::Vec3(2, 0, -2)));
    EXPECT_EQ(gc().DefaultGear->transform()->position(), drive);
}

TEST_F(FloorWorld, TrashThrowsGearsAwayOnlyAfterTheGearPurchaseRankUp) {
    // The same hold and release run at both ranks, so the purchase rank alone decides between
    // going back and being thrown away.
    for (int rank : {0, 1}) {
        SCOPED_TRACE(rank);
        Boot([rank](WorldInfo& w) { w.BuyGear.Rank = rank; });
        gc().AddGear(3);
        Play(0.3f);
        BaseGear* g = OnSlot(0);
        ASSERT_NE(g, nullptr);
        // Tells whether the gear was destroyed without following `g`, which dangles once it has
        // been thrown away.
        eng::WeakRef<BaseGear> ref(g);
        input->FeedPointerDown(Screen(g));
        Play(0.2f);
        EXPECT_FALSE(gc().Trash->gameObject()->activeSelf()) << "hidden during the first second";
        // The gear has now been held for about 1.2 s, past the first second in which the trash
        // stays hidden at either rank.
        Play(1.0f);
        EXPECT_EQ(gc().Trash->gameObject()->activeSelf(), rank != 0);
        // Read after the wait, because the position is set when the trash appears; read earlier it
        // could be out of date.
        const eng::Vec3 trash = gc().Trash->position();  // placed for the screen as it shows
        input->FeedPointerMove(Screen(trash));
        // Lets the held gear catch up with the finger before the release, since it trails behind
        // the pointer.
        Play(0.2f);
        input->FeedPointerUp();
        Play(0.3f);
        EXPECT_FALSE(gc().Trash->gameObject()->activeSelf()) << "hidden again after the release";
        if (rank == 0) {
            ASSERT_TRUE(ref);
            EXPECT_EQ(OnSlot(0), g) << "went back";
            EXPECT_EQ(gc().Gears.size(), 1u);
        } else {
            EXPECT_FALSE(ref) << "thrown away";
            EXPECT_TRUE(gc().Gears.empty());
            EXPECT_EQ(OnSlot(0), nullptr);
        }
    }
}
