#pragma once
// The one global event bus. A sender names an event and passes an argument array; every handler of
// that event runs at once, the most recently added first.
//
//   EvtDispatcher::AddListener(Events::OnMoneyChange, {this, &MainPanel::OnMoney});
//   EvtDispatcher::RemoveListener(Events::OnMoneyChange, {this, &MainPanel::OnMoney});
//   EvtDispatcher::Trigger(Events::OnMoneyChange, {EvtArg(-5.f)});
//
// Re-entrant use from a handler (adding, removing, triggering) is allowed: handlers added during a
// delivery are not called by it; a handler may remove itself. A failing handler is logged and skipped.
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <variant>
#include <vector>

#include "engine/core/Math.h"
#include "game/core/Events.h"

// One argument: a 32-bit integer, a 32-bit float or a 3D vector.
using EvtArg = std::variant<int, float, eng::Vec3>;
using EvtArgs = std::vector<EvtArg>;

// A subscription. Two handlers made from the same (receiver, member function) pair compare equal;
// a lambda handler is identified by the owner and tag it was made with.
class EvtHandler {
  public:
    using Fn = std::function<void(const EvtArgs&)>;

    EvtHandler() = default;  // empty: delivery reports it as "evt is NULL!!"

    template <class C, class B>
    requires std::is_base_of_v<B, C> EvtHandler(
        C* receiver, void (B::*fn)(const EvtArgs&)) {  // NOLINT: braced pairs read well
        BindMember<B>(receiver, fn, &CallMember<B, void (B::*)(const EvtArgs&)>);
    }
    template <class C, class B>
    requires std::is_base_of_v<B, C> EvtHandler(
        C* receiver, void (B::*fn)()) {  // NOLINT: for handlers that ignore the arguments
        BindMember<B>(receiver, fn, &CallMember<B, void (B::*)()>);
    }
    EvtHandler(void (*fn)(const EvtArgs&)) {  // NOLINT
        if (!fn) return;
        static_assert(sizeof(fn) <= sizeof(key_));
        std::memcpy(key_, &fn, sizeof fn);
        kind_ = &typeid(fn);
        invoke_ = [](const EvtHandler& h, const EvtArgs& a) {
            void (*f)(const EvtArgs&);
            std::memcpy(&f, h.key_, sizeof f);
            f(a);
        };
    }

    // A callable identified by (owner, tag): made twice with the same owner and tag, the handlers
    // compare equal whatever the callable, so the owner can remove what it added.
    static EvtHandler Lambda(const void* owner, Fn fn, int tag = 0) {
        EvtHandler h;
        if (!fn) return h;
        h.receiver_ = owner;
        std::memcpy(h.key_, &tag, sizeof tag);
        h.kind_ = &typeid(Fn);
        h.fn_ = std::make_shared<const Fn>(std::move(fn));
        h.invoke_ = [](const EvtHandler& self, const EvtArgs& a) { (*self.fn_)(a); };
        return h;
    }

    explicit operator bool() const { return invoke_ != nullptr; }
    const void* receiver() const { return receiver_; }
    void operator()(const EvtArgs& args) const { invoke_(*this, args); }

    bool operator==(const EvtHandler& o) const {
        if (!invoke_ || !o.invoke_) return !invoke_ && !o.invoke_;
        return receiver_ == o.receiver_ && *kind_ == *o.kind_ && std::memcmp(key_, o.key_, sizeof key_) == 0;
    }

  private:
    template <class C, class M>
    static void CallMember(const EvtHandler& h, const EvtArgs& a) {
        M m;
        std::memcpy(&m, h.key_, sizeof m);
        C* obj = static_cast<C*>(const_cast<void*>(h.receiver_));
        if constexpr (std::is_invocable_v<M, C*, const EvtArgs&>)
            (obj->*m)(a);
        else
            (obj->*m)();
    }
    template <class B, class M>
    void BindMember(B* receiver, M fn, void (*call)(const EvtHandler&, const EvtArgs&)) {
        static_assert(sizeof(M) <= sizeof(key_), "member function pointer too large");
        if (!receiver || !fn) return;
        receiver_ = receiver;  // the B sub-object, so derived and base pointers name one receiver
        std::memcpy(key_, &fn, sizeof fn);
        kind_ = &typeid(M);
        invoke_ = call;
    }

    const void* receiver_ = nullptr;
    alignas(void*) unsigned char key_[2 * sizeof(void*)] = {};  // the function's bytes, or the lambda tag
    const std::type_info* kind_ = nullptr;
    void (*invoke_)(const EvtHandler&, const EvtArgs&) = nullptr;
    std::shared_ptr<const Fn> fn_;  // shared, so copying a handler during delivery allocates nothing
};

class EvtDispatcher {
  public:
    // Appends cb to the event's list (no duplicate check: adding twice runs it twice).
    static void AddListener(Events evt, const EvtHandler& cb);
    // Removes every entry equal to cb; the list stays known even when it becomes empty.
    static void RemoveListener(Events evt, const EvtHandler& cb);
    // Empties the event's list and forgets it.
    static void RemoveListener(Events evt);
    static void RemoveAllListener();
    // True while a list exists for evt, also when it is empty.
    static bool HasEvent(Events evt);
    static void Trigger(Events evt, const EvtArgs& args);
    static void Trigger(Events evt) { Trigger(evt, EmptyArgs()); }
    // The shared empty array for senders without arguments.
    static const EvtArgs& EmptyArgs();
    // Handlers currently subscribed to evt (0 when it has no list).
    static std::size_t ListenerCount(Events evt);
};
