#pragma once
// Tells code that mirrors some transforms elsewhere (the physics world) which of them may have
// changed since it last asked, so it need not compare the others.
//
// A followed transform is one that has followers on it or below it. A followed transform is queued
// at its first write after each Take: a new local position, rotation or scale (even the same
// value: the follower still compares), a new parent. A transform moved under another one is
// queued too, so a follower looks at the subtrees of the queued transforms and knows that nothing
// else on any of its followers' chains was written. Writes to transforms nobody follows cost a
// test of one counter.
#include <cstdint>
#include <vector>

namespace eng {

class Transform;

// One follower of a transform, kept by what mirrors it: `marked` is set when the transform or an
// ancestor was written (and it starts marked); the follower clears it once it has looked.
struct TransformFollower {
    bool marked = true;
    TransformFollower* next = nullptr;  // the transform's next follower
};

class TransformMarks {
  public:
    TransformMarks() = default;
    ~TransformMarks();
    TransformMarks(const TransformMarks&) = delete;
    TransformMarks& operator=(const TransformMarks&) = delete;

    // One more (one fewer) follower on `t`; its ancestors count it below them.
    void Follow(Transform* t, TransformFollower* f);
    void Unfollow(Transform* t, TransformFollower* f);
    // Queues `t` as if written (a follower appeared below it, say).
    void Queue(Transform* t);
    // Takes it off the queue (its followers are already up to date with it).
    void Unqueue(Transform* t);
    // The transforms queued since the last Take, each once, in the order of their first write.
    void Take(std::vector<Transform*>& out);
    // Takes the queue and marks the followers on and below each transform in it.
    void MarkQueued();
    bool empty() const { return queued_ == 0; }

  private:
    static void MarkBelow(const Transform* t);
    std::vector<Transform*> taken_;
    std::vector<Transform*> queue_;  // a slot turns null when its transform leaves the queue early
    size_t queued_ = 0;
};

}  // namespace eng
