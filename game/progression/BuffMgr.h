#pragma once
// The running boosts: started (or lengthened) by AddBuff, advanced once per frame of a world
// scene by the factory controller, ended when their time is used up or by StopAllBuff.
// Boosts are not saved; they end with the application.
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "game/progression/BaseBuff.h"

class BuffMgr {
  public:
    // The one manager, created empty on first use; it outlives scene changes.
    static BuffMgr& Inst();

    // Boot: the clock back to 0. Whatever ran before is dropped without its end actions (at boot
    // nothing runs; a second boot in the same process must not inherit a dead run's boosts).
    void Init();

    // Starts b, or lengthens the running boost of the same class by b's duration (b is dropped
    // and never started; an endless running boost stays as it is).
    void AddBuff(std::shared_ptr<BaseBuff> b);

    bool HasBuff() const { return !allbuffs.empty(); }  // any boost runs
    // The first running boost whose class is exactly t / whose Name equals name.
    bool HasBuff(const std::type_info& t) const { return GetBuff(t) != nullptr; }
    bool HasBuff(const std::string& name) const { return GetBuff(name) != nullptr; }
    BaseBuff* GetBuff(const std::type_info& t) const;
    BaseBuff* GetBuff(const std::string& name) const;
    template <class T>
    bool HasBuff() const {
        return GetBuff(typeid(T)) != nullptr;
    }
    template <class T>
    T* GetBuff() const {
        return static_cast<T*>(GetBuff(typeid(T)));
    }

    // One frame: the clock advances by the frame's scaled time; every boost gets its seconds left
    // and those at or below 0 are removed and ended.
    void BuffUpdate(float deltaTime);

    // Ends every running boost in list order, then empties the list (before a world switch).
    void StopAllBuff();

    float GetEnemyTime() const { return GameTime; }
    // Seconds left of a boost; -1 for an endless one.
    float Left(const BaseBuff& b) const;

    std::vector<std::shared_ptr<BaseBuff>> allbuffs;  // in the order they were added
    float GameTime = 0;                               // game seconds counted here: the boosts' clock

  private:
    BuffMgr() = default;
};
