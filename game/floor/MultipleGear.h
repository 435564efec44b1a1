#pragma once
// A fixed multiplier gear under a lock area; once the area opens it raises the profit of every
// ordinary gear linked to it.
#include <string>

#include "game/floor/BaseGear.h"

class LockArea;

class MultipleGear : public BaseGear {
  public:
    float multiple = 0.5f;     // authored; the bonus is twice this
    std::string LockAreaPath;  // authored: the lock area hiding this gear, from the scene root
    LockArea* lockArea = nullptr;
    eng::Transform* Active = nullptr;    // "Model/Active"
    eng::Transform* UnActive = nullptr;  // "Model/UnActive"
    eng::Transform* Lock = nullptr;      // "Model/Lock"
    eng::Transform* Num = nullptr;       // "Model/Num", a 3D text

    float Multiple() const { return multiple * 2; }
    bool IsUnlock() const;

    void Awake() override;
    void Init() override;
    void Unlock();
    void RefreshState();
    void SetMat(bool active) override;  // multiplier gears keep their materials
};
