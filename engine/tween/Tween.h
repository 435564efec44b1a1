#pragma once
// Handles to tweens. The manager owns the tween; a handle only names it and reads as dead once
// the tween completed, was killed or lost its target. Calls on a dead handle do nothing.
//
//   eng::Tweens::Scale(t, 1.f, 0.25f).SetEase(eng::Ease::OutBack).OnComplete([] { ... });
//   auto seq = eng::Tweens::NewSequence(engine);
//   seq.Append(eng::Tweens::Scale(t, 1.f, 0.6f)).Append(move).Join(fade).SetLoops(-1);
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"

namespace eng {

class TweenManager;

template <class D>
class TweenHandle {
  public:
    TweenHandle() = default;

    // Not completed, not killed, target alive.
    bool IsActive() const { return GetCore() != nullptr; }
    // Active and not paused (a tween waiting out its delay is playing).
    bool IsPlaying() const {
        auto* c = GetCore();
        return c && !c->paused;
    }
    explicit operator bool() const { return IsActive(); }
    uint64_t id() const { return id_; }

    D& SetEase(Ease e) {
        return Set([e](auto& c) { c.ease = e; });
    }
    D& SetDelay(float seconds) {
        return Set([seconds](auto& c) { c.delay = seconds < 0 ? 0 : seconds; });
    }
    // loops: -1 forever; Restart starts each loop from the beginning, Yoyo runs every other loop backwards.
    D& SetLoops(int loops, LoopType type = LoopType::Restart) {
        return Set([=](auto& c) {
            c.loops = loops;
            c.loopType = type;
        });
    }
    // true: follows unscaled (real) time instead of game time.
    D& SetUpdate(bool unscaled) {
        return Set([unscaled](auto& c) { c.unscaled = unscaled; });
    }
    // The object the tween animates: killed with it, found by Tweens::Kill(target).
    D& SetTarget(const Object* target) {
        return Set([target](auto& c) { c.SetTarget(target); });
    }
    D& OnStart(std::function<void()> fn) {
        return Set([&](auto& c) { c.onStart = std::move(fn); });
    }
    D& OnUpdate(std::function<void()> fn) {
        return Set([&](auto& c) { c.onUpdate = std::move(fn); });
    }
    D& OnComplete(std::function<void()> fn) {
        return Set([&](auto& c) { c.onComplete = std::move(fn); });
    }
    D& Pause() {
        return Set([](auto& c) { c.paused = true; });
    }
    D& Play() {
        return Set([](auto& c) { c.paused = false; });
    }

    // Stops the tween; with complete, first jumps to its end (values, callbacks, OnComplete).
    void Kill(bool complete = false);
    void Complete() { Kill(true); }

    float Duration() const {
        auto* c = GetCore();
        return c ? c->FullDuration() : 0.f;
    }
    float Elapsed() const {
        auto* c = GetCore();
        return c ? static_cast<float>(c->elapsed) : 0.f;
    }

  protected:
    friend class TweenManager;
    friend class Tween;
    friend class Sequence;
    TweenHandle(std::weak_ptr<TweenManager> m, uint64_t id) : mgr_(std::move(m)), id_(id) {}
    tween_detail::Core* GetCore() const;
    template <class F>
    D& Set(F&& f) {
        if (auto* c = GetCore()) f(*c);
        return static_cast<D&>(*this);
    }
    std::weak_ptr<TweenManager> mgr_;
    uint64_t id_ = 0;
};

class Tween : public TweenHandle<Tween> {
  public:
    using TweenHandle<Tween>::TweenHandle;
    Tween() = default;
    // Any handle names a tween (a sequence too, so sequences nest).
    template <class D>
    Tween(const TweenHandle<D>& h) : TweenHandle<Tween>(h.mgr_, h.id_) {}  // NOLINT
};

// A timeline of tweens. Items are placed before it first plays; a tween placed in a sequence is
// run by it (its own delay and loops included) and no longer by the manager.
class Sequence : public TweenHandle<Sequence> {
  public:
    Sequence() = default;
    // At the current end.
    Sequence& Append(const Tween& t);
    // At the start of the item placed last.
    Sequence& Join(const Tween& t);
    // At `at` seconds from the sequence start.
    Sequence& Insert(float at, const Tween& t);
    Sequence& AppendInterval(float seconds);
    // Shifts everything placed so far later by `seconds`.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float at, std::function<void()> fn);

  private:
    friend class TweenManager;
    using TweenHandle<Sequence>::TweenHandle;
    tween_detail::SequenceCore* Seq() const;
    tween_detail::Core* Adopt(const Tween& t);
};

}  // namespace eng

#include "engine/tween/TweenManager.h"  // the handle templates' bodies
