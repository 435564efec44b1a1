/*
 * Cuts the real item templates, first one at a time with the tests making the machine's calls by
 * hand, then in a row driven by the machine's own clip. StartCut readies an item, UpdataValue
 * reports the knife's progress through it, and EndCut closes the cut. Progress is negative while
 * the blade is above the item and runs from 0 to 1 inside it. A MeatItem gives up one slice per
 * cut and hands it to the conveyor, while a PaperCon frees its sheets in proportion to the
 * progress of a single cut.
 */
#include <gtest/gtest.h>

#include "engine/anim/BendDeformer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/Music.h"
#include "game/machines/CuttingMachine.h"
#include "game/machines/MeatItem.h"
#include "game/machines/PaperCon.h"
#include "tests/game/machines/MachineTestWorld.h"

namespace {

// The real item templates of world 1 on a real machine template.
class CutItemTest : public ::testing::Test {
  protected:
    machinetest::TestWorld world;
    eng::Engine e{COGMILL_BUILD_ASSETS};
    CuttingMachine* m = nullptr;

    void SetUp() override {
        ASSERT_NE(e.Instantiate("Music"), nullptr);
        eng::GameObject* go = e.Instantiate("Machines/CuttingMachine");
        ASSERT_NE(go, nullptr);
        m = go->GetComponent<CuttingMachine>();
        ASSERT_NE(m, nullptr);
    }
    // Puts the item of the given row under the machine's Group, where the machine's own items
    // stand. The result is null if the template cannot be made or carries no T, so a test that
    // asks for the wrong item type gets null. An index outside the table throws from at().
    template <class T>
    T* Make(int index) {
        eng::GameObject* go = e.Instantiate(m->BaseCutItems.at(static_cast<size_t>(index)), m->Group);
        return go ? go->GetComponent<T>() : nullptr;
    }
    // A kinematic body is held where it is; once the flag is off, physics moves the piece. The
    // body is not checked for null, so pass only pieces that have a Rigidbody.
    static bool Kinematic(eng::Transform* t) {
        return t->gameObject()->GetComponent<eng::Rigidbody>()->isKinematic();
    }
};

TEST_F(CutItemTest, WorldOneHasAnItemForEveryRowWithSlicesMatchingItsCuts) {
    ASSERT_EQ(m->BaseCutItems.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        const ItemSetting& s = m->ItemSettings[static_cast<size_t>(i)];
        eng::GameObject* go = e.Instantiate(m->BaseCutItems[static_cast<size_t>(i)]);
        ASSERT_NE(go, nullptr) << i;
        EXPECT_EQ(go->layer, 11) << "the knife's ray finds items on the cut-item layer";
        // An item is either a slab or a paper stack, and the component it carries decides which
        // rule on UnitNum applies.
        if (auto* meat = go->GetComponent<MeatItem>()) {
            // every cut of an item takes one slice
            EXPECT_EQ(static_cast<int>(meat->Bends.size()), s.UnitNum) << i;
        } else {
            ASSERT_NE(go->GetComponent<PaperCon>(), nullptr) << i;
            EXPECT_EQ(s.UnitNum, 1) << "paper stacks are cut in one go";
        }
    }
}

TEST_F(CutItemTest, ItemShowsItsLowModelUntilTheFirstCut) {
    auto* item = Make<MeatItem>(3);
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->Show->gameObject()->activeSelf());
    EXPECT_TRUE(item->LowModel->gameObject()->activeSelf());
    item->StartCut(m);
    EXPECT_EQ(item->Machine, m);
    EXPECT_TRUE(item->Show->gameObject()->activeSelf());
    EXPECT_FALSE(item->LowModel->gameObject()->activeSelf());
}

TEST_F(CutItemTest, SlabBendsItsSliceAwayAndDropsItOntoTheConveyor) {
    auto* item = Make<MeatItem>(3);
    item->StartCut(m);
    eng::BendDeformer* slice = item->CurrentObj.Get();
    ASSERT_EQ(slice, item->Bends[0].Get());
    item->UpdataValue(-0.2f);  // above the item: nothing
    EXPECT_EQ(slice->offset, eng::Vec3(0));
    EXPECT_FALSE(item->Cutting);
    // The offset shrinks as the knife goes down, matching TargetValue * (1 - v): full at 0, half
    // at 0.5, none at 1. At exactly 0 the slice is already bent, but Cutting turns on only above
    // 0.
    item->UpdataValue(0);
    EXPECT_FLOAT_EQ(slice->offset.z, item->TargetValue);
    EXPECT_FALSE(item->Cutting) << "exactly 0 does not start the cutting sound";
    item->UpdataValue(0.5f);
    EXPECT_FLOAT_EQ(slice->offset.z, item->TargetValue * 0.5f);
    EXPECT_TRUE(item->Cutting);
    // The closing value 1 arrives after EndCut here, when the slice has already been handed over,
    // and must still leave it straight with Cutting off.
    item->EndCut();
    item->UpdataValue(1);
    EXPECT_FLOAT_EQ(slice->offset.z, 0);
    EXPECT_FALSE(item->Cutting);
    EXPECT_EQ(slice->transform()->parent(), m->Conveyor);
    EXPECT_FALSE(Kinematic(slice->transform())) << "the slice falls";
    // Each StartCut takes the next entry of Bends, so the order of that list is the order of the
    // cuts.
    item->StartCut(m);
    EXPECT_EQ(item->CurrentObj.Get(), item->Bends[1].Get());
}

TEST_F(CutItemTest, SlabWithoutSlicesLeftIsCutWithoutEffect) {
    auto* item = Make<MeatItem>(1);  // one slice
    item->StartCut(m);
    item->EndCut();
    // The only slice is gone, so CurrentObj stays empty. The calls that follow must cope with
    // that, and num must stay at 1 instead of counting past the slices.
    item->StartCut(m);
    EXPECT_FALSE(item->CurrentObj);
    item->UpdataValue(0.5f);
    item->EndCut();
    EXPECT_FALSE(item->Cutting);
    EXPECT_EQ(item->num, 1);
}

TEST_F(CutItemTest, DestroyingASlabTakesItsSlicesOnTheConveyorWithIt) {
    auto* item = Make<MeatItem>(2);
    item->StartCut(m);
    item->EndCut();
    // After EndCut the slice is a child of the conveyor, no longer of the item, so destroying the
    // item's own tree would not reach it. DestroySelf has to remove it separately, and both weak
    // references must be empty without a frame passing.
    eng::WeakRef<eng::BendDeformer> riding = item->Bends[0];
    ASSERT_EQ(riding.Get()->transform()->parent(), m->Conveyor);
    eng::WeakRef<MeatItem> self(item);
    item->DestroySelf();
    EXPECT_FALSE(riding);
    EXPECT_FALSE(self);
}

TEST_F(CutItemTest, PaperStackReleasesSheetsFromTheTopInProportion) {
    auto* stack = Make<PaperCon>(0);
    ASSERT_NE(stack, nullptr);
    stack->Creat(20);  // the authoring tool grows the stack to 20 sheets
    ASSERT_EQ(stack->Papers.size(), 20u);
    ASSERT_EQ(stack->Show->childCount(), 20);
    stack->StartCut(m);
    stack->UpdataValue(0);
    EXPECT_FALSE(stack->Cutting);
    for (auto* p : stack->Papers) EXPECT_TRUE(Kinematic(p));
    stack->UpdataValue(0.5f);
    EXPECT_TRUE(stack->Cutting);
    // Papers runs from the bottom sheet to the top one, so at half progress sheets 10 to 19 are
    // loose and 0 to 9 are still held.
    for (size_t i = 0; i < 20; ++i) EXPECT_EQ(Kinematic(stack->Papers[i]), i < 10) << i;
    EXPECT_EQ(stack->OldNum, 10);
    stack->UpdataValue(1);
    for (auto* p : stack->Papers) EXPECT_FALSE(Kinematic(p));
    EXPECT_EQ(stack->OldNum, 0) << "the counter resets for the next cut";
    EXPECT_FALSE(stack->Cutting);
}

TEST_F(CutItemTest, AuthoringGrowsAStackToTheAskedSize) {
    auto* stack = Make<PaperCon>(4);
    size_t before = stack->Papers.size();
    // Creat takes the final size, not the number to add, and must keep Show's children and Papers
    // in step, since cutting works on Papers.
    stack->Creat(25);
    EXPECT_EQ(stack->Show->childCount(), 25);
    EXPECT_EQ(stack->Papers.size(), 25u);
    EXPECT_LT(before, 25u);
    eng::Transform* top = stack->Papers.back();
    // Sheets lie 0.003 apart starting at 0, so the 25th, with index 24, is at 0.072.
    EXPECT_NEAR(top->localPosition().y, 0.003f * 24, 1e-5);
    EXPECT_EQ(top->gameObject()->layer, 14) << "sheets are loose pieces";
    stack->Creat(10);  // never shrinks
    EXPECT_EQ(stack->Show->childCount(), 25);
}

}  // namespace

#include "engine/render/MeshRenderer.h"
#include "game/core/EvtDispatcher.h"
#include "game/machines/Conveyor3.h"

namespace {

TEST_F(CutItemTest, RealMachineCutsEveryWorldOneItemThroughItsClip) {
    int paid = 0;
    EvtDispatcher::AddListener(Events::OnItemCreat,
                               EvtHandler::Lambda(this, [&](const EvtArgs&) { ++paid; }));
    m->SelectModel(1);
    m->ApplyPower(1.f, 0.f);  // 1 s cycles
    for (int index = 0; index < 8; ++index) {
        const ItemSetting& s = m->ItemSettings[static_cast<size_t>(index)];
        paid = 0;
        m->SelectItem(index);
        // Two items' worth of cuts, so the row has to carry on from one item to the next without
        // an idle cycle.
        const int cycles = s.UnitNum * 2;
        // Stops three frames short of the last full second. With 1 s cycles the final cut has then
        // ended, while the next cycle has not begun.
        for (int i = 0; i < cycles * 60 - 3; ++i) e.Tick(1.f / 60);
        ASSERT_EQ(m->CuttingNum, cycles - 1) << index;
        EXPECT_EQ(paid, cycles) << "item " << index << ": every knife cycle cuts and pays";
        EXPECT_GT(m->Conveyor->localPosition().x, 0.f);
    }
    // The shown model's belts scroll with the row.
    auto* belts = dynamic_cast<Conveyor3*>(m->ConveyorModel.Get());
    ASSERT_NE(belts, nullptr);
    ASSERT_EQ(belts->Materials.size(), 2u);
    EXPECT_GT(belts->Value, 0.f);
    // Each belt scrolls by the shared Value times its own speed, in the negative direction.
    for (size_t i = 0; i < 2; ++i)
        EXPECT_FLOAT_EQ(belts->Materials[i]->textureOffset.y, -belts->Value * belts->Speeds[i]);
    // The handler writes to the local variable paid, so it must not stay registered once the test
    // returns.
    EvtDispatcher::RemoveListener(Events::OnItemCreat, EvtHandler::Lambda(this, [](const EvtArgs&) {}));
}

}  // namespace
