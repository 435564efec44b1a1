#pragma once
// A gear on the board. Ordinary gears are plain BaseGear objects built from per-level templates;
// the drive gear (DefaultGear) and the multiplier gears (MultipleGear) derive from it.
// A gear turns and pays while it is linked to the drive gear and not resting on a slot.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {
class Collider;
class MeshRenderer;
}  // namespace eng
class BirthPlace;

class BaseGear : public eng::Component {
  public:
    bool IsDefultGear = false;    // the drive gear: never picked up, never multiplied, never pays
    bool IsMultipleGear = false;  // same exclusions
    float Radius = 0.5f;          // meshing radius, used for every overlap query of this gear
    int LV = 1;
    std::function<void()> LockGearCB;               // one-shot, run at pick-up (set by the slot holding it)
    bool IsConnect = false;                         // rests on a slot
    bool FX = true;                                 // turning sense
    float CurrentMultiple = 0;                      // multiplier bonuses reaching this gear
    bool HasAddMultiple = false;                    // visited mark of the multiplier spread
    eng::Vec3 OldPos{0.f};                          // where it was picked up
    eng::Vec3 TargetPos{0.f};                       // where it settles after release
    std::vector<eng::Collider*> ChackPlaces;        // slot colliders of the last drag-time query
    std::vector<eng::MeshRenderer*> MeshRenderers;  // every mesh renderer under the model
    std::vector<eng::Color> InitMaterials;          // their colours at Init, same order
    eng::Collider* m_Trigger = nullptr;             // collider of the child "Trigger", on the gear layer
    eng::Transform* m_Model = nullptr;              // first child: what turns
    bool isActive = false;
    float TimeValue = 0;  // seconds toward the next payout

    bool IsActive() const { return isActive; }
    void SetIsActive(bool value);

    void Awake() override;
    void OnDestroy() override;  // leaves the controller's list, however it was destroyed
    virtual void Init();
    virtual void RefreshModelSpeed() {}
    void Update() override;
    virtual void SetMat(bool active);

    void LockGear();          // pick-up
    void MoveGear();          // every frame while dragged
    void ReleaseGear();       // drop
    float GetProfit() const;  // one payout

    // Placement check. 0 back to the pick-up place, 1 slot, 2 free spot, 3 trash.
    int ChackShowState(bool isSetPos);

    static bool CalculateCircleIntersect(eng::Vec3 c1p, eng::Vec3 c2p, float c1r, float c2r, eng::Vec3& p0,
                                         eng::Vec3& p1);

    // The gear owning a collider (the collider's object or one of its parents); null for a gear
    // that is being destroyed.
    static BaseGear* Owner(const eng::Collider* c);
    // Owners of the gear colliders (layer 6) overlapping a sphere, in the physics query order.
    static std::vector<BaseGear*> GearsAround(const eng::Component* from, eng::Vec3 center, float radius);
    // Slots whose colliders (layer 8) overlap a sphere, in the physics query order.
    static std::vector<BirthPlace*> SlotsAround(const eng::Component* from, eng::Vec3 center, float radius);

  protected:
    void TurnAndPay();  // the per-frame turning and payout
};
