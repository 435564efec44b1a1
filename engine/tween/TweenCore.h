#pragma once
// The tween objects the manager owns. Callers never hold these; they hold eng::Tween handles.
// A tween is a timeline of `delay` + `duration` x loops seconds; AdvanceTo(t) puts it in the state
// for local time t (delay included), capturing start values when it first plays.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace eng {

enum class LoopType { Restart, Yoyo };

namespace tween_detail {

class Core {
  public:
    virtual ~Core() = default;

    uint64_t id = 0;
    WeakRef<Object> target;
    const Object* targetKey = nullptr;  // identity for KillAll even after the target died
    float delay = 0;
    float duration = 0;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    bool unscaled = false;
    std::function<void()> onStart, onUpdate, onComplete;

    double elapsed = 0;   // local time, delay included (double: frame steps add up without drift)
    bool atStart = true;  // nothing applied since the last reset
    bool started = false;
    bool completed = false;
    bool killed = false;
    bool paused = false;
    Core* parent = nullptr;  // the sequence holding it, if any

    void SetTarget(const Object* t) {
        targetKey = t;
        target.Reset(const_cast<Object*>(t));
    }
    bool TargetGone() const { return targetKey && !target; }
    int LoopCount() const { return loops < 0 ? 1 : (loops < 1 ? 1 : loops); }
    // delay + duration x loops (one loop for endless tweens).
    float FullDuration() const { return delay + duration * static_cast<float>(LoopCount()); }
    // Targets of this tween and of everything inside it.
    virtual bool Uses(const Object* t) const { return targetKey == t; }

    // Puts the tween in its state at local time t. forceEnd jumps to the end of the current loop
    // (of the last one for finite loops). Returns true once the end is reached.
    bool AdvanceTo(double t, bool forceEnd = false);
    // Back to its state before the first loop, keeping the captured start values (a sequence
    // restarting a loop does this to what it holds).
    void ResetToStart();

  protected:
    virtual void Init() {}                    // captures start values on first play
    virtual void ApplyAt(float loopPos) = 0;  // loopPos in [0, duration]
    virtual void OnLoopRestart() {}           // a restart loop begins again
    virtual void ApplyStart() {
        if (duration > 0) ApplyAt(0);
    }
    int lastLoop_ = 0;

  private:
    void PositionAt(float pos, int loop);
};

template <class T>
T Lerp(const T& a, const T& b, float k) {
    return a + (b - a) * k;
}
template <>
inline Color Lerp<Color>(const Color& a, const Color& b, float k) {
    return {a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k, a.a + (b.a - a.a) * k};
}
template <>
inline Quat Lerp<Quat>(const Quat& a, const Quat& b, float k) {
    Quat to = glm::dot(a, b) < 0 ? -b : b;  // the shortest way round
    return glm::normalize(glm::slerp(a, to, k));
}

// A value moved from its value at the first play (or an explicit start) to `end`.
template <class T>
class ValueCore : public Core {
  public:
    std::function<T()> get;
    std::function<void(const T&)> set;
    std::optional<T> from;
    T start{};
    T end{};

  protected:
    void Init() override {
        if (from)
            start = *from;
        else if (get && !TargetGone())  // a later step of a sequence may begin after its target died
            start = get();
    }
    void ApplyAt(float pos) override {
        if (TargetGone() || !set) return;
        float k = duration > 0 ? EaseValue(ease, pos / duration) : 1.f;
        set(Lerp(start, end, k));
    }
};

// Shakes a vector around its start value and settles back on it.
class PunchCore : public Core {
  public:
    std::function<Vec3()> get;
    std::function<void(const Vec3&)> set;
    Vec3 start{0.f};
    Vec3 punch{0.f};
    int vibrato = 10;
    float elasticity = 1;

  protected:
    void Init() override {
        if (get && !TargetGone()) start = get();
    }
    void ApplyAt(float pos) override;
};

// A zero-length step that runs a callback when the timeline passes it.
class CallbackCore : public Core {
  protected:
    void ApplyAt(float) override {}
};

class SequenceCore : public Core {
  public:
    struct Item {
        float at;
        Core* core;  // owned by the manager
    };
    std::vector<Item> items;
    float lastStart = 0;  // where the last appended, joined or inserted item begins

    SequenceCore() { ease = Ease::Linear; }
    bool Uses(const Object* t) const override;
    void Place(Core* c, float at);

  protected:
    void ApplyAt(float pos) override;
    void OnLoopRestart() override;
    void ApplyStart() override {}  // what it holds was reset already
};

}  // namespace tween_detail
}  // namespace eng
