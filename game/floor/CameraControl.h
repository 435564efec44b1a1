#pragma once
// Sits on the world camera and turns touches into gear drags: a touch on an ordinary gear picks it
// up, the drag anchor pulls it after the finger through a joint, the trash bin shows after a second
// of dragging, lifting the finger releases the gear into its placement check. Also offers the ray
// casts other floor objects use.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/scene/Camera.h"

class BaseGear;

class CameraControl : public eng::Component {
  public:
    static CameraControl* Inst;
    eng::Camera* Cam = nullptr;
    eng::Ray ray;                  // the last ray cast
    eng::Vec3 otherHitPoint{0.f};  // the last hit of those casts
    float otherHitDistance = 0;
    int TargetLayer = 64;                  // gears
    int CamPlaneLayer = 128;               // invisible plane at drag height
    eng::Transform* RaycastTra = nullptr;  // what the touch-start ray hit
    bool IsSelect = false;                 // a gear is being dragged
    BaseGear* TargetGear = nullptr;
    std::string TargetPointPath = "TargetPoint";  // authored: the drag anchor, from the scene root
    eng::Transform* TargetPoint = nullptr;
    eng::Vec3 oldPos{0.f};     // last point where the pointer ray met the camera plane
    float TrashTimeValue = 0;  // seconds of the current drag; -1 once the trash was shown

    eng::Transform* GetRaycastHit();                                   // pointer ray against the gear layer
    eng::Transform* GetRaycastHit(int layerMask);                      // pointer ray against a mask
    eng::Transform* GetRaycastHit(int layerMask, eng::Vec3 position);  // straight down onto a point
    // The board-edge test: all four probe points 0.8 x radius away lie over the board plane.
    bool IsInRange(eng::Vec3 position, float radius);
    void ReleaseGear();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnScreenResize(eng::Vec2 previous) override;

    void On_TouchStart();

  private:
    void LockGear(BaseGear* gear);
    void MoveGear();
    eng::Vec3 GetWorldPos();
    void ShowTrash(bool show);
    void PlaceTrash(eng::Transform* trash);
    eng::Transform* Cast(const eng::Ray& r, int layerMask);
    void FrameForScreen();

  public:
    // The vertical field of view that shows on the current screen the width `authored` shows on
    // 1080 x 1920: a taller screen sees more above and below, never less at the sides.
    static float FieldOfViewFor(float authored);

  private:
    float authoredFieldOfView_ = 0;  // as the scene frames 1080 x 1920
};
