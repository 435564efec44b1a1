/*
 * Turns the pointer state read from Input each frame into touch and tap gestures. OnFrame follows
 * a press from its first frame to its release, tracking its start, its farthest movement and
 * whether UI claimed it, and at release chooses between no tap, a simple tap and a double tap.
 * Handlers live in Event, where removal empties an entry and the outermost Invoke erases it.
 */
#include "engine/input/TouchGesture.h"

#include <algorithm>

#include "engine/input/Input.h"

namespace eng {

// --- Event ----------------------------------------------------------------------------------

int TouchGesture::Event::Add(Handler h) {
    entries_.push_back({nextId_, std::move(h), {}, false});
    return nextId_++;
}

int TouchGesture::Event::Add(Component* owner, Handler h) {
    // The owned flag tells an entry whose owner has died from one that never had an owner.
    entries_.push_back({nextId_, std::move(h), WeakRef<Component>(owner), true});
    return nextId_++;
}

void TouchGesture::Event::Remove(int id) {
    for (auto& e : entries_)
        if (e.id == id) e.handler = nullptr;
}

void TouchGesture::Event::RemoveAll(const Component* owner) {
    for (auto& e : entries_)
        if (e.owned && e.owner.Get() == owner) e.handler = nullptr;
}

size_t TouchGesture::Event::size() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) {
        return e.handler && (!e.owned || e.owner.Get());
    }));
}

void TouchGesture::Event::Invoke(const Gesture& g) {
    // Counts nested calls: erasing entries inside an inner call would shift the indices an outer
    // loop still uses.
    ++depth_;
    size_t n = entries_.size();  // handlers added now wait for the next gesture
    for (size_t i = 0; i < n; ++i) {
        if (!entries_[i].handler) continue;
        if (entries_[i].owned && !entries_[i].owner.Get()) {
            entries_[i].handler = nullptr;
            continue;
        }
        Handler h = entries_[i].handler;  // a handler may remove itself
        Engine::Guard("gesture handler", [&] { h(g); });
    }
    if (--depth_ == 0)
        entries_.erase(
            std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.handler; }),
            entries_.end());
}

// --- TouchGesture ---------------------------------------------------------------------------

TouchGesture::TouchGesture(Engine& e) : engine_(e) {
    if (!e.Get<Input>()) e.Emplace<Input>(e);
    engine_.AddSubsystem(Phase::Input, this);  // after Input, which registered when it was made
}

TouchGesture::~TouchGesture() {
    engine_.RemoveSubsystem(this);
}

TouchGesture& TouchGesture::Of(Engine& e) {
    if (auto* t = e.Get<TouchGesture>()) return *t;
    return *e.Emplace<TouchGesture>(e);
}

void TouchGesture::OnFrame(Phase) {
    const Input* input = engine_.Get<Input>();  // looked up each frame: the service may be replaced
    if (!input) return;
    const Input& in = *input;
    const double now = engine_.time().unscaledTime;
    auto gesture = [&](int taps) {
        return Gesture{in.pointerPosition(), startPos_, static_cast<float>(now - pressTime_), taps};
    };
    if (in.pointerDown()) {
        pressing_ = true;
        overUI_ = in.pressOverUI;
        pressTime_ = now;
        startPos_ = in.pointerDownPosition();
        // Moves queued behind the press may already be applied in this frame, so the distance can
        // start above zero.
        maxMove_ = glm::length(in.pointerPosition() - startPos_);
        if (overUI_)
            pendingTap_ = false;
        else
            onTouchStart.Invoke(gesture(0));
    }
    if (!pressing_) return;
    // The farthest distance counts, not the last: a finger seen 50 pixels away fails the default
    // limit of 40 even if it returns.
    maxMove_ = std::max(maxMove_, glm::length(in.pointerPosition() - startPos_));
    // Once UI has claimed the press, it stays claimed until release.
    overUI_ = overUI_ || in.pressOverUI;
    if (in.pointerHeld()) {
        if (!overUI_) onTouch.Invoke(gesture(0));
        return;
    }
    // Released (this frame, or the press was lost).
    pressing_ = false;
    if (overUI_) {
        pendingTap_ = false;
        return;
    }
    onTouchUp.Invoke(gesture(0));
    // The small slack keeps rounding in the subtraction from rejecting a press of exactly the
    // maximum length.
    bool tap = now - pressTime_ <= maxTapDuration + 1e-6 && maxMove_ <= maxTapMovement;
    if (!tap) {
        pendingTap_ = false;
        return;
    }
    // With the defaults, a tap released at 1.0 s pairs with a press at 1.25 s that lands 30 pixels
    // from the earlier press.
    bool pairs = pendingTap_ && pressTime_ - lastTapRelease_ <= doubleTapInterval + 1e-6 &&
                 glm::length(startPos_ - lastTapPos_) <= doubleTapDistance;
    if (pairs) {
        pendingTap_ = false;
        onDoubleTap.Invoke(gesture(2));
    } else {
        pendingTap_ = true;
        lastTapRelease_ = now;
        lastTapPos_ = startPos_;
        onSimpleTap.Invoke(gesture(1));
    }
}

}  // namespace eng
