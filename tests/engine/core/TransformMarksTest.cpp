/*
 * Checks how writes to a Transform reach TransformMarks. A write queues the written transform if
 * it or something below it is followed. The first test drains that queue with Take and compares
 * names in order; the second spends it with MarkQueued, which flags the followers instead.
 * Followers are plain objects held by the test, so each must be taken off before it goes out of
 * scope.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/TransformMarks.h"

using namespace eng;

namespace {

// A -> B -> C and D -> E; C is followed.
struct Trees {
    // Must stay the first member: the initialisers below create objects in it, and reverse
    // destruction lets it outlive marks and the follower.
    Engine e;
    Transform* a = e.CreateObject("A")->transform();
    Transform* b = e.CreateObject("B", a)->transform();
    Transform* c = e.CreateObject("C", b)->transform();
    Transform* d = e.CreateObject("D")->transform();
    Transform* f = e.CreateObject("E", d)->transform();
    TransformMarks marks;
    TransformFollower onC;
    Trees() { marks.Follow(c, &onC); }
    ~Trees() {
        // A case may already have unfollowed C, or destroyed it and nulled c.
        if (c && c->hasFollowers()) marks.Unfollow(c, &onC);
    }
    // Empties the queue as it reads it, so a call in mid-case hides earlier writes from the final
    // check.
    std::vector<std::string> Taken() {
        std::vector<Transform*> out;
        marks.Take(out);
        std::vector<std::string> names;
        for (Transform* t : out) names.push_back(t->gameObject()->name);
        return names;
    }
};

using Names = std::vector<std::string>;

}  // namespace

TEST(TransformMarks, QueuesEachWrittenFollowedTransformOnceUntilTaken) {
    struct Case {
        std::string name;
        std::function<void(Trees&)> write;
        Names queued;
    };
    const std::vector<Case> cases = {
        {"nothing", [](Trees&) {}, {}},
        {"the followed one, twice",
         [](Trees& t) {
             t.c->SetLocalPosition({1, 0, 0});
             t.c->SetLocalPosition({2, 0, 0});
         },
         {"C"}},
        {"each setter of an ancestor",
         [](Trees& t) {
             // Four writes give two entries, in the order of each transform's first write: B, then
             // A. B stays although its ancestor is queued too.
             t.b->SetLocalRotation(EulerDeg({0, 10, 0}));
             t.a->SetLocalScaleAxis(1, 2.f);
             t.b->SetLocalScale({1, 1, 2});
             t.a->SetLocalPositionAxis(0, 1.f);
         },
         {"B", "A"}},
        {"the same value", [](Trees& t) { t.a->SetLocalPosition(t.a->localPosition()); }, {"A"}},
        {"a tree nobody follows",
         [](Trees& t) {
             t.d->SetLocalPosition({1, 0, 0});
         },
         {}},
        {"re-parented without a move", [](Trees& t) { t.c->SetParent(t.f, false); }, {"C"}},
        {"an ancestor re-parented", [](Trees& t) { t.b->SetParent(t.d, false); }, {"B"}},
        {"after moving away, the old tree no longer counts",
         [](Trees& t) {
             t.c->SetParent(t.f, false);
             // Discards the C queued by the re-parenting, leaving only what the next two writes
             // queue.
             t.Taken();
             t.a->SetLocalPosition({1, 0, 0});
             t.f->SetLocalPosition({1, 0, 0});
         },
         {"E"}},
        {"unfollowed",
         [](Trees& t) {
             t.marks.Unfollow(t.c, &t.onC);
             t.c->SetLocalPosition({1, 0, 0});
             t.a->SetLocalPosition({1, 0, 0});
         },
         {}},
        {"queued by hand, then off again",
         [](Trees& t) {
             t.marks.Queue(t.b);
             t.c->SetLocalPosition({1, 0, 0});
             t.marks.Unqueue(t.b);
         },
         {"C"}},
        {"destroyed while queued",
         [](Trees& t) {
             t.c->SetLocalPosition({1, 0, 0});
             t.a->SetLocalPosition({1, 0, 0});
             // C must leave the queue before Taken() runs, since that reads the name of every
             // transform it gets.
             t.marks.Unfollow(t.c, &t.onC);
             t.e.DestroyImmediate(t.c->gameObject());
             t.c = nullptr;
         },
         {"A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Trees t;
        c.write(t);
        EXPECT_EQ(t.Taken(), c.queued);
        EXPECT_TRUE(t.marks.empty());
        if (t.c && t.c->hasFollowers()) {  // taken: the next write queues again
            t.c->SetLocalPositionAxis(2, 7.f);
            EXPECT_EQ(t.Taken(), Names{"C"});
        }
    }
}

TEST(TransformMarks, MarksTheFollowersOnAndBelowWrittenTransformsOnly) {
    Trees t;
    TransformFollower alsoOnC, onB, onE;
    t.marks.Follow(t.c, &alsoOnC);
    t.marks.Follow(t.b, &onB);
    t.marks.Follow(t.f, &onE);
    auto clear = [&] {
        for (TransformFollower* f : {&t.onC, &alsoOnC, &onB, &onE}) f->marked = false;
    };
    auto marked = [&] { return std::vector<bool>{t.onC.marked, alsoOnC.marked, onB.marked, onE.marked}; };
    // Keeps the first check independent of what marked holds after Follow.
    clear();
    t.c->SetLocalPosition({1, 0, 0});
    t.marks.MarkQueued();
    EXPECT_EQ(marked(), (std::vector<bool>{true, true, false, false})) << "the written one's own followers";
    clear();
    t.a->SetLocalPosition({1, 0, 0});
    t.marks.MarkQueued();
    EXPECT_EQ(marked(), (std::vector<bool>{true, true, true, false})) << "everything below an ancestor";
    clear();
    t.marks.Unfollow(t.c, &alsoOnC);
    // B is the queued one, so onB and onC below it are marked; onE sits above it and alsoOnC is
    // already off.
    t.b->SetParent(t.f, false);
    t.marks.MarkQueued();
    EXPECT_EQ(marked(), (std::vector<bool>{true, false, true, false}))
        << "a moved subtree, not its new parent";
    t.marks.MarkQueued();
    EXPECT_TRUE(t.marks.empty());
    // These locals die before t does; onC is left to the destructor of Trees.
    t.marks.Unfollow(t.b, &onB);
    t.marks.Unfollow(t.f, &onE);
}
