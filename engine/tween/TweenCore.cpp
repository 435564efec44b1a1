#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>

namespace eng::tween_detail {

bool Core::AdvanceTo(double t, bool forceEnd) {
    if (killed) return true;
    elapsed = t;
    atStart = false;
    if (t + 1e-6 < delay && !forceEnd) return false;
    if (!started) {
        started = true;
        Init();
        if (onStart) onStart();
        if (killed) return true;
    }
    const double p = std::max(0.0, t - delay);
    int loop = 0;
    float pos = duration;
    bool done = false;
    if (forceEnd) {
        loop = loops < 0 ? std::max(lastLoop_, 0) : LoopCount() - 1;
        done = true;
    } else if (duration <= 0) {
        loop = LoopCount() - 1;
        done = true;
    } else {
        // A hair of slack so that n frames of 1/60 s end a tween of n/60 s on the n-th frame.
        double q = p / duration + 1e-6;
        loop = static_cast<int>(std::floor(q));
        pos = static_cast<float>(std::max(0.0, p - static_cast<double>(loop) * duration));
        if (loops >= 0 && loop >= LoopCount()) {
            loop = LoopCount() - 1;
            pos = duration;
            done = true;
        }
    }
    // Each loop boundary passed: finish the loop, then start the next one from the beginning.
    if (loop > lastLoop_ + 2) lastLoop_ = loop - 2;  // a long frame over a short loop
    while (lastLoop_ < loop) {
        PositionAt(duration, lastLoop_);
        if (killed) return true;
        if (loopType == LoopType::Restart) OnLoopRestart();
        ++lastLoop_;
    }
    if (loop < lastLoop_) lastLoop_ = loop;  // moved backwards (a yoyo sequence)
    PositionAt(pos, loop);
    if (killed) return true;
    if (onUpdate) onUpdate();
    if (killed) return true;
    if (done && !completed) {
        completed = true;
        if (onComplete) onComplete();
    } else if (!done) {
        completed = false;
    }
    return done;
}

void Core::PositionAt(float pos, int loop) {
    bool forward = loopType != LoopType::Yoyo || loop % 2 == 0;
    ApplyAt(forward ? pos : duration - pos);
}

void Core::ResetToStart() {
    if (started) {
        OnLoopRestart();
        ApplyStart();
    }
    completed = false;
    lastLoop_ = 0;
    atStart = true;
}

void PunchCore::ApplyAt(float pos) {
    if (TargetGone() || !set) return;
    float k = duration > 0 ? EaseValue(ease, pos / duration) : 1.f;
    if (k >= 1) {
        set(start);
        return;
    }
    // vibrato half-waves under a linear decay; the far side of each wave scaled by elasticity.
    float wave = std::sin(3.14159265f * static_cast<float>(std::max(1, vibrato)) * k);
    if (wave < 0) wave *= std::clamp(elasticity, 0.f, 1.f);
    set(start + punch * (wave * (1 - k)));
}

bool SequenceCore::Uses(const Object* t) const {
    if (targetKey == t) return true;
    for (const Item& i : items)
        if (!i.core->killed && i.core->Uses(t)) return true;
    return false;
}

void SequenceCore::Place(Core* c, float at) {
    c->parent = this;
    items.push_back({at, c});
    duration = std::max(duration, at + c->FullDuration());
}

void SequenceCore::ApplyAt(float pos) {
    if (TargetGone()) return;
    if (ease != Ease::Linear && duration > 0) pos = EaseValue(ease, pos / duration) * duration;
    for (const Item& item : items) {
        Core* c = item.core;
        if (c->killed || killed) continue;
        float local = pos - item.at;
        if (local < 0) {
            // Not reached (again): a yoyo running back puts it to its start once.
            if (c->started && !c->atStart) c->ResetToStart();
            continue;
        }
        c->AdvanceTo(std::min(local, c->FullDuration()));
    }
}

void SequenceCore::OnLoopRestart() {
    // Latest first, so the earliest item's start value is the one left standing.
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (!it->core->killed) it->core->ResetToStart();
}

}  // namespace eng::tween_detail
