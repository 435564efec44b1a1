#pragma once
// Owns and runs every tween of an engine: a service (engine.Get<TweenManager>()) and a post-update
// subsystem. Tweens follow game time (stand still while the time scale is 0) unless set to
// unscaled; a tween whose target is destroyed dies silently.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenCore.h"

namespace eng {

class TweenManager : public Subsystem, public std::enable_shared_from_this<TweenManager> {
  public:
    explicit TweenManager(Engine& engine);
    ~TweenManager() override;

    // The engine's manager (the engine installs one; installed here if it is missing).
    static TweenManager& Of(Engine& engine);

    template <class T>
    Tween To(std::function<T()> get, std::function<void(const T&)> set, T end, float duration) {
        auto c = std::make_unique<tween_detail::ValueCore<T>>();
        c->get = std::move(get);
        c->set = std::move(set);
        c->end = end;
        c->duration = duration < 0 ? 0 : duration;
        return Add(std::move(c));
    }
    Tween Add(std::unique_ptr<tween_detail::Core> core);
    Sequence NewSequence();

    // Kills every tween of target (and every sequence holding one); returns how many.
    int KillAll(const Object* target, bool complete = false);
    int KillAll(bool complete = false);
    bool IsTweening(const Object* target) const;
    // Tweens run by the manager itself (not counting those held by sequences).
    size_t ActiveCount() const;

    void OnFrame(Phase phase) override;

    // For handles: the live tween of that id, or null.
    tween_detail::Core* Find(uint64_t id) const;
    void Kill(uint64_t id, bool complete);
    // Moves a tween under a sequence (it stops being run on its own).
    bool Adopt(uint64_t id, tween_detail::SequenceCore* into);
    uint64_t AddCallback(std::function<void()> fn, tween_detail::SequenceCore* into, float at);

  private:
    struct Depth;
    void KillCore(tween_detail::Core* c, bool complete);
    void MarkKilled(tween_detail::Core* c);
    void Flush();

    Engine& engine_;
    uint64_t nextId_ = 1;
    std::unordered_map<uint64_t, std::unique_ptr<tween_detail::Core>> cores_;
    std::vector<uint64_t> roots_;  // run by the manager, in creation order
    int depth_ = 0;                // > 0 while tween code runs: erasing waits
    bool dirty_ = false;
};

template <class D>
tween_detail::Core* TweenHandle<D>::GetCore() const {
    auto m = mgr_.lock();
    return m ? m->Find(id_) : nullptr;
}

template <class D>
void TweenHandle<D>::Kill(bool complete) {
    if (auto m = mgr_.lock()) m->Kill(id_, complete);
}

}  // namespace eng
