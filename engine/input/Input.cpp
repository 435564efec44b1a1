/*
 * Pointer and key events wait in a queue until OnFrame replays them in arrival order, updates the
 * state that components poll and hands each accepted pointer event to the listeners. Replay stops
 * before a second press or release in one frame and leaves the rest queued. Removing a listener
 * only empties its slot; OnFrame erases empty slots once dispatch is over.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace eng {

Input::Input(Engine& e) : engine_(e) {
    engine_.AddSubsystem(Phase::Input, this);
}
Input::~Input() {
    engine_.RemoveSubsystem(this);
}

void Input::FeedPointerDown(Vec2 p) {
    queue_.push_back({Queued::Kind::Down, p, {}});
}
void Input::FeedPointerMove(Vec2 p) {
    queue_.push_back({Queued::Kind::Move, p, {}});
}
void Input::FeedPointerUp() {
    queue_.push_back({Queued::Kind::Up, pos_, {}});
}
void Input::FeedPointerUp(Vec2 p) {
    queue_.push_back({Queued::Kind::Up, p, {}});
}
void Input::FeedKey(const std::string& name) {
    queue_.push_back({Queued::Kind::Key, {}, name});
}

int Input::AddListener(Listener l) {
    listeners_.emplace_back(nextId_, std::move(l));
    return nextId_++;
}

int Input::AddListenerFirst(Listener l) {
    listeners_.emplace(listeners_.begin(), nextId_, std::move(l));
    return nextId_++;
}

void Input::RemoveListener(int id) {
    // Emptying the slot instead of erasing it keeps the indices of the dispatch loop valid. An
    // unknown id changes nothing.
    for (auto& [i, l] : listeners_)
        if (i == id) l = nullptr;
}

void Input::OnFrame(Phase) {
    downThisFrame_ = upThisFrame_ = false;
    keysDown_.clear();
    // One down or up per frame at most: a down and an up queued together (a tap) span two frames,
    // so the press is seen as held for one frame.
    while (!queue_.empty()) {
        Queued q = queue_.front();
        // Down, Up, Down queued together take three frames. Moves and keys behind a blocked event
        // wait too, which preserves their order.
        if ((q.kind == Queued::Kind::Down && (downThisFrame_ || upThisFrame_)) ||
            (q.kind == Queued::Kind::Up && (downThisFrame_ || upThisFrame_)))
            break;
        queue_.pop_front();
        PointerEvent ev{PointerEvent::Kind::Move, q.pos};
        switch (q.kind) {
            case Queued::Kind::Key:
                keysDown_.insert(q.key);
                // Continues the while loop, so keys never reach the pointer listeners.
                continue;
            case Queued::Kind::Down:
                // A press while already held is dropped without an event.
                if (held_) continue;
                held_ = downThisFrame_ = true;
                pos_ = downPos_ = q.pos;
                // Reset before the listeners run, so that one of them can claim this press.
                pressOverUI = false;
                ev.kind = PointerEvent::Kind::Down;
                break;
            case Queued::Kind::Move:
                pos_ = q.pos;
                ev.kind = PointerEvent::Kind::Move;
                break;
            case Queued::Kind::Up:
                if (!held_) continue;
                held_ = false;
                upThisFrame_ = true;
                pos_ = q.pos;
                ev.kind = PointerEvent::Kind::Up;
                break;
        }
        for (size_t i = 0; i < listeners_.size(); ++i)
            if (listeners_[i].second) listeners_[i].second(ev);
    }
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [](auto& l) { return !l.second; }),
                     listeners_.end());
}

}  // namespace eng
