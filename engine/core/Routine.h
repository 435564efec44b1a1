#pragma once
// Routines: C++20 coroutines that wait game seconds, frames, real time or a condition.
//   eng::Routine Blink(Foo* self) { co_await eng::Wait::Seconds(1); ... }
//   component->StartRoutine(Blink(this));
// A routine belongs to a component and dies with it (or when its object is deactivated).
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace eng {

class Component;
class RoutineScheduler;

struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

struct WaitState {
    enum class Kind { None, Frames, Seconds, Realtime, Until } kind = Kind::None;
    double target = 0;  // seconds: absolute game/real time; frames: absolute frame number
    std::function<bool()> until;
};

class Routine {
  public:
    struct promise_type {
        WaitState wait;
        RoutineScheduler* scheduler = nullptr;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = o.h_;
            o.h_ = {};
        }
        return *this;
    }
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle Release() {
        Handle h = h_;
        h_ = {};
        return h;
    }

  private:
    Handle h_;
};

namespace Wait {
struct Awaiter {
    WaitState::Kind kind;
    double amount;
    std::function<bool()> until;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
// Game seconds: follows the time scale, stands still while it is 0.
inline Awaiter Seconds(double s) {
    return {WaitState::Kind::Seconds, s, {}};
}
// Resumes in the next frame.
inline Awaiter Frame() {
    return {WaitState::Kind::Frames, 1, {}};
}
inline Awaiter Frames(int n) {
    return {WaitState::Kind::Frames, static_cast<double>(n), {}};
}
// Unscaled (real) seconds.
inline Awaiter Realtime(double s) {
    return {WaitState::Kind::Realtime, s, {}};
}
// Tested once per frame, from the next frame on.
inline Awaiter Until(std::function<bool()> pred) {
    return {WaitState::Kind::Until, 0, std::move(pred)};
}
}  // namespace Wait

// Runs every routine of an engine; the engine calls Update once per frame after the components.
class RoutineScheduler {
  public:
    RoutineScheduler(const double* gameTime, const double* realTime, const uint64_t* frame);
    ~RoutineScheduler();

    RoutineHandle Start(Component* owner, Routine r);
    void Stop(RoutineHandle h);
    void StopAll(const Component* owner);
    bool IsRunning(RoutineHandle h) const;
    void Update();
    size_t count() const;

    void OnSuspend(Routine::promise_type& p);  // turns a relative wait into an absolute target

  private:
    struct Entry;
    bool Ready(const Entry& e) const;
    void Resume(size_t index);
    const double* gameTime_;
    const double* realTime_;
    const uint64_t* frame_;
    uint64_t nextId_ = 1;
    std::vector<std::unique_ptr<Entry>> entries_;
    int depth_ = 0;  // > 0 while inside Update: removals are deferred
};

}  // namespace eng
