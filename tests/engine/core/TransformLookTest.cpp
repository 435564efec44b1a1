/*
 * Checks TransformLook, which reads transforms and gives both a stamp per transform and its world
 * values. The first test compares stamps taken before and after a change, to see that they differ
 * just for the aspects that changed. The second compares the values with those the Transform works
 * out itself, to the last bit. In both, one look ends before a change is made and a new one is
 * opened after it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/TransformLook.h"

using namespace eng;

namespace {

// root -> arm -> hand, and a sibling of the arm; odd poses so that any other order of arithmetic
// gives other floats.
struct Arm {
    // Comes first because the initialisers below create their objects through it, parents before
    // children.
    Engine e;
    Transform* root = e.CreateObject("Root")->transform();
    Transform* arm = e.CreateObject("Arm", root)->transform();
    Transform* hand = e.CreateObject("Hand", arm)->transform();
    Transform* other = e.CreateObject("Other", root)->transform();
    Arm() {
        root->SetLocalPosition({1.37f, -0.21f, 3.3f});
        // These four numbers are not of unit length, hence the normalize.
        root->SetLocalRotation(glm::normalize(Quat(0.93f, 0.11f, -0.27f, 0.19f)));
        root->SetLocalScale({1.1f, 0.9f, 1.3f});
        arm->SetLocalPosition({0.17f, 0.53f, -1.9f});
        arm->SetLocalRotation(EulerDeg({12.5f, -33.f, 71.f}));
        arm->SetLocalScale({0.7f, 1.7f, 1.01f});
        hand->SetLocalPosition({-0.41f, 0.003f, 0.77f});
        hand->SetLocalRotation(EulerDeg({-5.f, 91.f, 2.5f}));
        // Only the position is set. The sibling keeps the identity rotation it was created with,
        // which the case that flips a zero's sign depends on.
        other->SetLocalPosition({2.f, 0.f, -1.f});
    }
};

template <class T>
bool Bits(const T& a, const T& b) {
    // Compares bytes because == takes 0 and -0 as equal. That suits types made only of floats;
    // padding bytes would make the result meaningless.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

TEST(TransformLook, StampsSayWhatChangedOnTheChain) {
    // What a look after the change sees of the hand (its chain, its parent, itself, its world
    // rotation) and of the arm's sibling.
    struct Want {
        // These stand for a change in the stamp's pose, tree, own and turn, and in the sibling's
        // pose. The tree part covers the whole chain: moving the arm to the top counts as
        // reparented for the hand, though the hand's direct parent is the same. Scaling the arm
        // changes the hand's pose but not its turn.
        bool moved, reparented, itself, turned, otherMoved;
    };
    struct Case {
        std::string name;
        std::function<void(Arm&)> change;
        Want want;
    };
    const Case cases[] = {
        {"nothing", [](Arm&) {}, {false, false, false, false, false}},
        {"the hand moves",
         [](Arm& a) { a.hand->SetLocalPositionAxis(0, a.hand->localPosition().x + 0.01f); },
         {true, false, true, false, false}},
        {"the hand turns",
         [](Arm& a) { a.hand->SetLocalRotation(Quat(1, 0, 0, 0)); },
         {true, false, true, true, false}},
        {"the arm is scaled",
         [](Arm& a) { a.arm->SetLocalScaleAxis(1, 2.f); },
         {true, false, false, false, false}},
        {"the root turns",
         [](Arm& a) {
             // A turn of the root reaches both branches, so the sibling's pose changes too, while
             // the hand's own local values do not.
             a.root->SetLocalRotation(EulerDeg({0, 10, 0}));
         },
         {true, false, false, true, true}},
        {"the sibling moves",
         [](Arm& a) { a.other->SetLocalPositionAxis(2, 4.f); },
         {false, false, false, false, true}},
        {"a zero in the sibling's rotation flips its sign (no change to !=)",
         [](Arm& a) { a.other->SetLocalRotation(Quat(1.f, -0.f, 0.f, -0.f)); },
         {false, false, false, false, false}},
        {"moved and put back before the next look",
         [](Arm& a) {
             // Stamps follow the values a look finds, not the number of writes, so an undone
             // change must leave them equal.
             const Vec3 was = a.arm->localPosition();
             a.arm->SetLocalPositionAxis(1, was.y + 1.f);
             a.arm->SetLocalPosition(was);
         },
         {false, false, false, false, false}},
        {"the hand goes to the sibling",
         [](Arm& a) { a.hand->SetParent(a.other, false); },
         {true, true, false, true, false}},
        {"the arm goes to the top",
         [](Arm& a) { a.arm->SetParent(nullptr, false); },
         {true, true, false, true, false}},
        {"the hand goes away and comes back",
         [](Arm& a) {
             // The same holds for parents. Passing false keeps the local values, so coming back
             // restores the exact pose.
             a.hand->SetParent(a.other, false);
             a.hand->SetParent(a.arm, false);
         },
         {false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Arm a;
        // Declared outside the block so that the stamps outlive the look that took them.
        TransformStamp hand, other;
        {
            TransformLook look;
            hand = look.Stamp(a.hand);
            other = look.Stamp(a.other);
            // Neither part may be 0 for a transform that has been looked at, which leaves 0 free
            // to mean nothing seen yet.
            EXPECT_NE(hand.pose, 0u);
            EXPECT_NE(hand.tree, 0u);
        }
        {
            TransformLook look;  // a second look with nothing changed sees the same
            EXPECT_EQ(look.Stamp(a.hand), hand);
        }
        c.change(a);
        TransformLook look;
        const TransformStamp handNow = look.Stamp(a.hand), otherNow = look.Stamp(a.other);
        EXPECT_EQ(handNow.pose != hand.pose, c.want.moved);
        EXPECT_EQ(handNow.tree != hand.tree, c.want.reparented);
        EXPECT_EQ(handNow.own != hand.own, c.want.itself);
        EXPECT_EQ(handNow.turn != hand.turn, c.want.turned);
        EXPECT_EQ(otherNow.pose != other.pose, c.want.otherMoved);
        // No case moves the sibling or the root to another parent, and gaining the hand as a child
        // must not count as a change to the sibling's own chain.
        EXPECT_EQ(otherNow.tree, other.tree);
        EXPECT_EQ(look.Stamp(a.hand), handNow);  // asked again in the same look
    }
}

// The values a look keeps must be the transform's own to the last bit (the physics hands them to
// Bullet, where a different rounding grows into a different game), also after each kind of change.
TEST(TransformLook, WorldValuesAreTheTransformsOwnBitForBitAfterEachChange) {
    // One Arm goes through all the steps, so the changes add up. At the end the chain is root,
    // arm, other, hand, one level deeper than at the start.
    Arm a;
    // The first step changes nothing, so the starting pose is checked as well.
    const std::function<void(Arm&)> steps[] = {
        [](Arm&) {},
        [](Arm& a) {
            a.hand->SetLocalPosition({0.9f, -0.33f, 0.1f});
        },
        [](Arm& a) {
            a.hand->SetLocalScale({1.3f, 0.4f, 2.2f});
        },
        [](Arm& a) {
            a.arm->SetLocalRotation(EulerDeg({40.f, 3.f, -17.f}));
        },
        [](Arm& a) { a.root->SetLocalPositionAxis(0, a.root->localPosition().x + 0.125f); },
        [](Arm& a) { a.hand->SetParent(a.other, true); },
        [](Arm& a) {
            a.other->SetLocalScale({0.5f, 0.5f, 3.f});
        },
        // a flip of a zero's sign changes no stamp a proxy acts on, but it does change the bits
        [](Arm& a) { a.root->SetLocalRotation(Quat(1.f, 0.f, 0.f, 0.f)); },
        [](Arm& a) { a.root->SetLocalRotation(Quat(1.f, -0.f, 0.f, -0.f)); },
        [](Arm& a) {
            // Puts plain zeros in x and z, so that the next position step differs from this one
            // only in their signs.
            a.root->SetLocalPosition({0.f, 1.f, 0.f});
        },
        [](Arm& a) {
            // Equal to the previous position under ==, so a kept value that is refreshed only when
            // == sees a difference would still hold the old bits.
            a.root->SetLocalPosition({-0.f, 1.f, -0.f});
        },
        [](Arm& a) { a.other->SetParent(a.arm, true); },
    };
    const Vec3 point{0.31f, -2.7f, 1.9f};
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        steps[i](a);
        // twice each: once worked out, once kept
        for (int ask = 0; ask < 2; ++ask) {
            TransformLook look;
            // The hand is asked first, before its ancestors, so the look has to work through the
            // chain by itself rather than find the parents already done.
            for (const Transform* t : {a.hand, a.arm, a.other, a.root}) {
                SCOPED_TRACE(t->gameObject()->name);
                EXPECT_TRUE(Bits(look.LocalMatrix(t), t->LocalMatrix()));
                EXPECT_TRUE(Bits(look.WorldMatrix(t), t->WorldMatrix()));
                EXPECT_TRUE(Bits(look.position(t), t->position()));
                EXPECT_TRUE(Bits(look.rotation(t), t->rotation()));
                EXPECT_TRUE(Bits(look.lossyScale(t), t->lossyScale()));
                EXPECT_TRUE(Bits(look.TransformPoint(t, point), t->TransformPoint(point)));
                EXPECT_TRUE(Bits(look.InverseTransformPoint(t, point), t->InverseTransformPoint(point)));
            }
        }
    }
}
