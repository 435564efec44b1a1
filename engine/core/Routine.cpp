/*
 * Drives coroutines through a list of entries, each owning a coroutine frame. Start takes the
 * frame over and runs it at once up to its first wait; the awaiter stores that wait in the promise
 * and OnSuspend makes it absolute. Update resumes the entries whose wait is over. Stopping or
 * finishing only sets the dead flag: the frame is destroyed at the end of an outermost Update, or
 * with the scheduler.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <exception>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace eng {

struct RoutineScheduler::Entry {
    uint64_t id;
    WeakRef<Component> owner;
    Routine::Handle h;
    bool dead = false;
    bool running = false;
};

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrown to learn its type. After this returns, the coroutine reaches its final suspend
        // point, so Resume finds it done and marks it dead.
        throw;
    } catch (const std::exception& e) {
        Log::Error("routine failed: {}", e.what());
    } catch (...) {
        Log::Error("routine failed");
    }
}

void Wait::Awaiter::await_suspend(Routine::Handle h) {
    auto& p = h.promise();
    p.wait.kind = kind;
    p.wait.target = amount;
    p.wait.until = std::move(until);
    if (p.scheduler) p.scheduler->OnSuspend(p);
}

RoutineScheduler::RoutineScheduler(const double* gameTime, const double* realTime, const uint64_t* frame)
    : gameTime_(gameTime), realTime_(realTime), frame_(frame) {}

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_)
        if (e->h) e->h.destroy();
}

// Seconds(2) begun at game time 10 gets target 12; Frames(1) begun in frame 41 gets 42.
void RoutineScheduler::OnSuspend(Routine::promise_type& p) {
    switch (p.wait.kind) {
        case WaitState::Kind::Seconds:
            p.wait.target += *gameTime_;
            break;
        case WaitState::Kind::Realtime:
            p.wait.target += *realTime_;
            break;
        case WaitState::Kind::Frames:
            p.wait.target += static_cast<double>(*frame_);
            break;
        default:
            break;
    }
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine r) {
    // From here the scheduler owns the frame, and `r` no longer destroys it.
    Routine::Handle h = r.Release();
    if (!h) return {};
    h.promise().scheduler = this;
    auto e = std::make_unique<Entry>();
    e->id = nextId_++;
    e->owner.Reset(owner);
    e->h = h;
    uint64_t id = e->id;
    entries_.push_back(std::move(e));
    Resume(entries_.size() - 1);
    // Empty when the routine ended or was stopped during its first run.
    return IsRunning(RoutineHandle{id}) ? RoutineHandle{id} : RoutineHandle{};
}

bool RoutineScheduler::IsRunning(RoutineHandle h) const {
    for (auto& e : entries_)
        if (e->id == h.id) return !e->dead;
    return false;
}

size_t RoutineScheduler::count() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e->dead; }));
}

void RoutineScheduler::Stop(RoutineHandle h) {
    for (auto& e : entries_)
        if (e->id == h.id) e->dead = true;
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (auto& e : entries_)
        if (e->owner.Get() == owner || !e->owner) e->dead = true;
}

bool RoutineScheduler::Ready(const Entry& e) const {
    const WaitState& w = e.h.promise().wait;
    switch (w.kind) {
        case WaitState::Kind::None:
            return true;
        case WaitState::Kind::Frames:
            return static_cast<double>(*frame_) >= w.target;
        case WaitState::Kind::Seconds:
            return *gameTime_ >= w.target;
        case WaitState::Kind::Realtime:
            return *realTime_ >= w.target;
        case WaitState::Kind::Until:
            return !w.until || w.until();
    }
    return true;
}

void RoutineScheduler::Resume(size_t index) {
    // The entry lives on the heap, so this pointer holds even when the routine starts others and
    // `entries_` reallocates.
    Entry* e = entries_[index].get();
    e->running = true;
    // Cleared before resuming, because the body writes its next wait here while it runs.
    e->h.promise().wait = {};
    e->h.resume();
    e->running = false;
    if (e->h.done()) e->dead = true;
}

void RoutineScheduler::Update() {
    ++depth_;
    size_t n = entries_.size();  // routines started during this pass wait for the next frame
    for (size_t i = 0; i < n; ++i) {
        Entry* e = entries_[i].get();
        // An entry is met running when a routine's body calls Update itself; resuming it again
        // would be undefined behaviour.
        if (e->dead || e->running) continue;
        if (!e->owner) {
            e->dead = true;
            continue;
        }
        if (Ready(*e)) Resume(i);
    }
    --depth_;
    // A nested pass must not erase: the outer one still walks the list by index up to its `n`.
    if (depth_ == 0) {
        auto it = std::remove_if(entries_.begin(), entries_.end(), [](std::unique_ptr<Entry>& e) {
            if (!e->dead || e->running) return false;
            e->h.destroy();
            return true;
        });
        entries_.erase(it, entries_.end());
    }
}

}  // namespace eng
