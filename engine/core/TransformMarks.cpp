/*
 * Maintains a queue of written transforms and the follower counts that decide which writes matter.
 * Follow and Unfollow adjust the counts up to the root, and MarkQueued empties the queue and flags
 * the followers in the queued subtrees. A transform's `marks_` stays set while it has followers at
 * or below it or is queued.
 */
#include "engine/core/TransformMarks.h"

#include "engine/core/Transform.h"

namespace eng {

TransformMarks::~TransformMarks() {
    for (Transform* t : queue_)
        if (t) {
            t->queued_ = false;
            if (t->followedBelow_ == 0) t->marks_ = nullptr;
        }
}

void TransformMarks::Follow(Transform* t, TransformFollower* f) {
    f->next = t->followers_;
    t->followers_ = f;
    for (Transform* u = t; u; u = u->parent_) {
        ++u->followedBelow_;
        u->marks_ = this;
    }
}

// `f` must be on `t`, because the counts drop along the whole chain whether or not the list held
// it.
void TransformMarks::Unfollow(Transform* t, TransformFollower* f) {
    for (TransformFollower** at = &t->followers_; *at; at = &(*at)->next)
        if (*at == f) {
            *at = f->next;
            break;
        }
    f->next = nullptr;
    for (Transform* u = t; u; u = u->parent_)
        if (--u->followedBelow_ == 0 && !u->queued_) u->marks_ = nullptr;
}

void TransformMarks::Queue(Transform* t) {
    if (t->queued_) return;
    t->marks_ = this;
    t->queued_ = true;
    t->queuedAt_ = static_cast<uint32_t>(queue_.size());
    queue_.push_back(t);
    ++queued_;
}

void TransformMarks::Unqueue(Transform* t) {
    if (!t->queued_ || t->marks_ != this) return;
    // The slot is nulled rather than erased so that the `queuedAt_` of the others stays right.
    queue_[t->queuedAt_] = nullptr;
    t->queued_ = false;
    --queued_;
    if (t->followedBelow_ == 0) t->marks_ = nullptr;
}

void TransformMarks::Take(std::vector<Transform*>& out) {
    out.clear();
    for (Transform* t : queue_)
        if (t) {
            // Cleared so that the next write queues the transform again.
            t->queued_ = false;
            if (t->followedBelow_ == 0) t->marks_ = nullptr;
            out.push_back(t);
        }
    queue_.clear();
    queued_ = 0;
}

void TransformMarks::MarkBelow(const Transform* t) {
    // A zero count means no followers anywhere below, so the whole subtree is skipped.
    if (t->followedBelow_ == 0) return;
    for (TransformFollower* f = t->followers_; f; f = f->next) f->marked = true;
    for (const Transform* c : t->children_) MarkBelow(c);
}

void TransformMarks::MarkQueued() {
    if (queued_ == 0) return;
    Take(taken_);
    for (const Transform* t : taken_) MarkBelow(t);
}

}  // namespace eng
