#pragma once
// Base of everything the engine owns and may destroy: game objects and components.
// A WeakRef<T> reads as null once its target is destroyed ("a destroyed component counts as none").
#include <memory>
#include <string>

namespace eng {

class Object {
  public:
    Object() : alive_(std::make_shared<bool>(true)) {}
    virtual ~Object() { *alive_ = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    bool IsAlive() const { return *alive_ && !destroying_; }
    bool IsDestroying() const { return destroying_; }

  protected:
    friend class Engine;
    friend class GameObject;
    void MarkDestroying() { destroying_ = true; }

  private:
    template <class T>
    friend class WeakRef;
    std::shared_ptr<bool> alive_;
    bool destroying_ = false;
};

// A non-owning reference that turns null when the target is destroyed (or marked for destruction).
template <class T>
class WeakRef {
  public:
    WeakRef() = default;
    WeakRef(T* p) { Reset(p); }  // NOLINT: implicit on purpose, like a pointer
    void Reset(T* p = nullptr) {
        ptr_ = p;
        token_ = p ? std::weak_ptr<bool>(static_cast<const Object*>(p)->alive_) : std::weak_ptr<bool>();
    }
    T* Get() const {
        if (!ptr_) return nullptr;
        auto t = token_.lock();
        if (!t || !*t || static_cast<const Object*>(ptr_)->IsDestroying()) return nullptr;
        return ptr_;
    }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const T* p) const { return Get() == p; }

  private:
    T* ptr_ = nullptr;
    std::weak_ptr<bool> token_;
};

}  // namespace eng
