// The chain walk from the drive gear: which gears turn, in which sense, the power they add, and the
// multiplier bonus that spreads from an opened multiplier gear.
#include "engine/render/MeshRenderer.h"
#include "game/data/config/GameConfigurations.pb.h"
#include "tests/game/floor/FloorFixture.h"

namespace {
// A point at `dist` from (x, z) toward direction (dx, dz) (normalised here).
eng::Vec2 Step(eng::Vec2 from, eng::Vec2 dir, float dist) {
    // dir need not have unit length but must not be zero, as normalising it would divide by zero.
    return from + glm::normalize(dir) * dist;
}
// Centre distance at which two gears mesh. They overlap by 0.05, so rounding cannot leave a gap:
// the drive gear (0.8) and a level 1 gear (0.42) stand 1.17 apart.
float Contact(float r1, float r2) {
    return r1 + r2 - 0.05f;
}
// Level 1 gives 0.42 and level 3 gives 0.49. Levels start at 1.
float R(int lv) {
    return 0.42f + 0.035f * static_cast<float>(lv - 1);
}  // the templates' radii
}  // namespace

TEST_F(FloorWorld, ChainWalkActivatesLinkedGearsInAlternatingSense) {
    Boot();
    eng::Vec3 d = gc().DefaultGear->transform()->position();
    // A straight chain lets each gear touch only its neighbours: a and c end up 1.72 apart, while
    // their radii add up to 0.91.
    eng::Vec2 dir{0.6f, -0.8f};
    eng::Vec2 pa = Step({d.x, d.z}, dir, Contact(0.8f, R(1)));
    eng::Vec2 pb = Step(pa, dir, Contact(R(1), R(2)));
    eng::Vec2 pc = Step(pb, dir, Contact(R(2), R(3)));
    BaseGear* a = Place(1, pa.x, pa.y);
    BaseGear* b = Place(2, pb.x, pb.y);
    BaseGear* c = Place(3, pc.x, pc.y);
    BaseGear* loose = Place(4, -2.0f, 1.5f);  // touches nothing
    gc().AddGear(5);                          // on a slot
    Play(0.3f);
    // With true the power takes its new value at once, so GearPower can be compared with
    // PowerValue without playing a tween.
    gc().RefreshAllGearState(true);

    ASSERT_TRUE(a && b && c && loose);
    EXPECT_TRUE(a->IsActive());
    EXPECT_TRUE(b->IsActive());
    EXPECT_TRUE(c->IsActive());
    EXPECT_FALSE(loose->IsActive());
    EXPECT_TRUE(a->FX) << "the drive gear's neighbours turn positively";
    EXPECT_FALSE(b->FX);
    EXPECT_TRUE(c->FX);
    EXPECT_TRUE(OnSlot(0)->IsActive()) << "a slot gear counts as active";
    // 0.01 per level of every walked gear; the slot gear and the loose gear add nothing.
    EXPECT_NEAR(gc().PowerValue, 0.01f + 0.02f + 0.03f, 1e-6);
    EXPECT_NEAR(gc().GearPower, gc().PowerValue, 1e-6);
    EXPECT_FLOAT_EQ(gc().BasePower, DataContral::CurrentWorld()->Speed.Value());

    // The inactive gear is grey, the active ones keep their colours.
    ASSERT_FALSE(loose->MeshRenderers.empty());
    EXPECT_EQ(loose->MeshRenderers[0]->color, gc().HideMat);
    EXPECT_EQ(a->MeshRenderers[0]->color, a->InitMaterials[0]);

    // Breaking the chain in the middle: the tail stops, power falls over 0.1 s.
    gc().DestroyGrea(b);
    Play(kFrame);
    // With false, PowerValue and the active states change at once while GearPower follows over 0.1
    // s, here from 0.06 to 0.01.
    gc().RefreshAllGearState(false);
    EXPECT_TRUE(a->IsActive());
    EXPECT_FALSE(c->IsActive());
    EXPECT_NEAR(gc().PowerValue, 0.01f, 1e-6);
    Play(0.05f);
    EXPECT_GT(gc().GearPower, 0.01f) << "still tweening";
    Play(0.1f);
    EXPECT_NEAR(gc().GearPower, 0.01f, 1e-6);
}

TEST_F(FloorWorld, LosingAllPowerStopsTheMachineAtTheEndOfTheTween) {
    Boot();
    eng::Vec3 d = gc().DefaultGear->transform()->position();
    BaseGear* g = Place(5, d.x + Contact(0.8f, R(5)), d.z);
    ASSERT_NE(g, nullptr);
    EXPECT_NEAR(gc().PowerValue, 0.05f, 1e-6);
    EXPECT_GT(gc().BasePower, 0.f);
    gc().DestroyGrea(g);
    Play(kFrame);
    gc().RefreshAllGearState(false);
    Play(0.05f);
    EXPECT_GT(gc().GearPower, 0.f);
    // BasePower is cleared by GearPower reaching 0, not by PowerValue, so halfway through the
    // tween the cycle still runs.
    EXPECT_GT(gc().BasePower, 0.f) << "the machine runs until the power reaches 0";
    Play(0.1f);
    EXPECT_EQ(gc().GearPower, 0.f);
    EXPECT_EQ(gc().BasePower, 0.f);
    EXPECT_EQ(gc().EarningSpeed(), 0.f);
}

TEST_F(FloorWorld, OpenMultiplierGearsRaiseEveryOrdinaryGearLinkedToThem) {
    // Multiplier gears 1 (-4.2, 3.9; bonus 1) and 3 (-4.2, 0.6; bonus 2), chained by ordinary gears.
    auto chain = [&] {
        MultipleGear* m3 = gc().MultipleGears[2];
        eng::Vec3 p = m3->transform()->position();
        std::vector<BaseGear*> gs;
        // The multiplier gears are 3.3 apart. The first and last gear each sit 0.97 from one of
        // them, and the first two are 0.79 apart; the last two overlap more, at 0.57, to make the
        // sum come out at 3.3.
        for (float z : {p.z + Contact(0.6f, R(1)), p.z + 1.76f, p.z + 2.33f}) gs.push_back(Place(1, p.x, z));
        return gs;
    };
    struct Case {
        const char* what;
        std::vector<int> open;
        float bonus;
    } cases[] = {
        {"all locked", {}, 0.f},
        {"one open", {2}, 2.f},
        {"two open add up", {0, 2}, 3.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The areas are opened before the floor is built, and each case boots anew, so no gear or
        // bonus carries over from the one before.
        Boot([&](WorldInfo& w) {
            for (int i : c.open) w.LockAreas[i] = true;
        });
        std::vector<BaseGear*> gs = chain();
        gc().RefreshAllGearState(true);
        for (BaseGear* g : gs) {
            // The bonus spreads from the multiplier gears alone. It reaches gears the drive gear
            // does not turn, yet earns nothing until they are active.
            EXPECT_FLOAT_EQ(g->CurrentMultiple, c.bonus);
            EXPECT_FALSE(g->IsActive()) << "not linked to the drive gear";
            EXPECT_EQ(g->GetProfit(), 0.f) << "inactive gears earn nothing";
        }
        for (int i : c.open) EXPECT_TRUE(gc().MultipleGears[i]->IsUnlock());
    }
}

TEST_F(FloorWorld, ActiveGearProfitFollowsLevelIncomeAndBonus) {
    Boot();
    eng::Vec3 d = gc().DefaultGear->transform()->position();
    BaseGear* g = Place(3, d.x, d.z - Contact(0.8f, R(3)));
    ASSERT_TRUE(g && g->IsActive());
    float income = DataContral::CurrentWorld()->Income.Value();
    float walls = DataContral::Player->WallsItem.Value();
    struct Case {
        int lv;
        float multiple;
    } cases[] = {{1, 0}, {3, 0}, {3, 2}, {10, 1.5f}};
    for (const Case& c : cases) {
        // Level and bonus are written straight into the gear, as GetProfit works from their
        // present values. With an income of 10 and walls at 0, level 3 and bonus 2 give (10 + 4) *
        // 3 = 42.
        g->LV = c.lv;
        g->CurrentMultiple = c.multiple;
        float base = static_cast<float>(std::pow(2.0, c.lv - 1));
        EXPECT_FLOAT_EQ(g->GetProfit(), (income + base) * (c.multiple + 1 + walls))
            << c.lv << " " << c.multiple;
    }
    // The last case left level 10 and bonus 1.5, so both are put back before the board's total is
    // compared with this one gear.
    g->LV = 3;
    g->CurrentMultiple = 0;
    gc().RefreshAllGearState(true);
    EXPECT_FLOAT_EQ(gc().GearProfit(), g->GetProfit());
    // Money per minute: one processed item per cycle plus the gears' payouts per payout interval.
    float speed = DataContral::CurrentWorld()->CurrentSpeedData().creattime();
    // A cycle of 3 s makes 20 items a minute. The gear term divides by the payout interval
    // instead, since the two payments run on separate clocks.
    EXPECT_FLOAT_EQ(gc().EarningSpeed(),
                    gc().OnceCuttingProfit() * 60 / gc().BasePower + g->GetProfit() * 60 / speed);
    EXPECT_FLOAT_EQ(world().EarningSpeed, gc().EarningSpeed());
}

TEST_F(FloorWorld, ActiveFreeGearsPayEachIntervalSlotGearsNever) {
    Boot();
    std::vector<float> paid;
    EvtDispatcher::AddListener(Events::OnMoneyChange, EvtHandler::Lambda(this, [&](const EvtArgs& a) {
                                   // Events without an argument carry no amount and are passed
                                   // over.
                                   if (!a.empty()) paid.push_back(std::get<float>(a[0]));
                               }));
    eng::Vec3 d = gc().DefaultGear->transform()->position();
    BaseGear* active = Place(3, d.x, d.z - Contact(0.8f, R(3)));
    Place(5, -2.0f, 1.5f);  // loose: inactive
    gc().AddGear(4);        // on a slot
    Play(0.3f);
    gc().RefreshAllGearState(true);
    ASSERT_TRUE(active->IsActive());
    const float profit = active->GetProfit();
    const float interval = gc().CreatPowerTime;
    const float item = gc().OnceCuttingProfit();
    // Payments are sorted below by amount alone, so equal amounts would make the count
    // meaningless.
    ASSERT_NE(profit, item) << "the two kinds of payment must be told apart";
    const float money0 = world().Money;
    // The extra 0.1 s keeps frame rounding from losing the third payout.
    Play(interval * 3 + 0.1f);
    int gearPays = 0;
    float sum = 0;
    for (float v : paid) {
        sum += v;
        // A payout from the loose or the slot gear would match neither amount and fail in the else
        // branch.
        if (v == profit)
            ++gearPays;
        else
            EXPECT_FLOAT_EQ(v, item) << "only the active gear and the machine pay";
    }
    EXPECT_EQ(gearPays, 3);
    EXPECT_FLOAT_EQ(world().Money, money0 + sum);
}
