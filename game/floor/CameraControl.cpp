#include "game/floor/CameraControl.h"

#include <bit>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ReferenceScreen.h"
#include "engine/core/Registry.h"
#include "engine/input/Input.h"
#include "engine/input/TouchGesture.h"
#include "engine/physics/Collider.h"
#include "engine/physics/DragJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Const.h"
#include "game/core/EvtDispatcher.h"
#include "game/core/ToolManager.h"
#include "game/data/DataContral.h"
#include "game/floor/BaseGear.h"
#include "game/floor/GameContral.h"
#include "game/ui/BaseItemCom.h"
#include "game/ui/MainPanel.h"
#include "game/ui/UIRoot.h"

namespace {
MainPanel* OpenMainPanel() {
    return UIRoot::Inst ? UIRoot::Inst->Get<MainPanel>() : nullptr;
}
}  // namespace

CameraControl* CameraControl::Inst = nullptr;

COG_COMPONENT(CameraControl) {
    t.Field("TargetPoint", &CameraControl::TargetPointPath);
}

namespace {
constexpr float kRayLength = 100.f;
// The upgrade bar's height above the bottom of the screen at rest, and where it slides while the
// trash bin shows in its place.
constexpr float kBarShownY = 120.f;
constexpr float kBarHiddenY = -230.f;
}  // namespace

void CameraControl::Awake() {
    Inst = this;
    Cam = gameObject()->GetComponent<eng::Camera>();
    if (Cam) authoredFieldOfView_ = Cam->fieldOfView;
    FrameForScreen();
    eng::TouchGesture::Of(engine()).onTouchStart.Add(this, [this](const eng::Gesture&) { On_TouchStart(); });
}

// The scene is framed for 1080 x 1920; a taller screen keeps the same width of the world in view
// and shows more above and below it, so the board never loses its sides.
void CameraControl::FrameForScreen() {
    if (!Cam || Cam->orthographic) return;
    Cam->fieldOfView = FieldOfViewFor(authoredFieldOfView_);
}

float CameraControl::FieldOfViewFor(float authored) {
    if (eng::ReferenceScreen::Height() <= Const::ScreenHeight) return authored;
    const float half = std::tan(authored * 0.5f * 3.14159265f / 180.f);
    return 2.f * std::atan(half * eng::ReferenceScreen::Height() / Const::ScreenHeight) * 180.f / 3.14159265f;
}

void CameraControl::OnScreenResize(eng::Vec2) {
    FrameForScreen();
}

void CameraControl::Start() {
    IsSelect = false;
    TargetLayer = Const::Gear;
    CamPlaneLayer = 128;
    // The drag plane is a ray target only: lying under the whole board, it would keep a trigger
    // pair with every body on it that nothing listens to.
    auto& physics = eng::PhysicsWorld::Of(engine());
    const int plane = std::countr_zero(static_cast<unsigned>(CamPlaneLayer));
    for (int layer = 0; layer < 32; ++layer) physics.IgnoreLayerCollision(plane, layer);
    if (eng::GameObject* go = engine().Find(TargetPointPath)) TargetPoint = go->transform();
}

void CameraControl::OnDestroy() {
    eng::TouchGesture::Of(engine()).onTouchStart.RemoveAll(this);
    if (Inst == this) Inst = nullptr;
}

// --- ray casts ----------------------------------------------------------------------------------

eng::Transform* CameraControl::Cast(const eng::Ray& r, int layerMask) {
    ray = r;
    std::optional<eng::RaycastHit> hit = eng::PhysicsWorld::Of(engine()).Raycast(r, kRayLength, layerMask);
    if (!hit) return nullptr;
    otherHitPoint = hit->point;
    otherHitDistance = hit->distance;
    return hit->transform();
}

eng::Transform* CameraControl::GetRaycastHit() {
    return GetRaycastHit(TargetLayer);
}

eng::Transform* CameraControl::GetRaycastHit(int layerMask) {
    eng::Input* in = engine().Get<eng::Input>();
    if (!Cam || !in) return nullptr;
    return Cast(Cam->ScreenPointToRay(in->pointerPosition()), layerMask);
}

eng::Transform* CameraControl::GetRaycastHit(int layerMask, eng::Vec3 position) {
    return Cast({position + eng::Vec3(0, 10, 0), eng::Vec3(0, -1, 0)}, layerMask);
}

bool CameraControl::IsInRange(eng::Vec3 position, float radius) {
    static const eng::Vec3 dirs[] = {
        {0, 0, 1}, {0, 0, -1}, {-1, 0, 0}, {1, 0, 0}};  // forward, back, left, right
    for (const eng::Vec3& d : dirs)
        if (!GetRaycastHit(Const::Plane, position + d * radius * 0.8f)) return false;
    return true;
}

eng::Vec3 CameraControl::GetWorldPos() {
    eng::Input* in = engine().Get<eng::Input>();
    if (!Cam || !in) return oldPos;
    if (Cast(Cam->ScreenPointToRay(in->pointerPosition()), CamPlaneLayer)) oldPos = otherHitPoint;
    return oldPos;
}

// --- touches ------------------------------------------------------------------------------------

void CameraControl::On_TouchStart() {
    if (eng::Input* in = engine().Get<eng::Input>(); in && in->pressOverUI) return;  // a button took it
    RaycastTra = GetRaycastHit();
    if (!RaycastTra) return;
    BaseGear* gear = nullptr;
    for (eng::Transform* t = RaycastTra; t && !gear; t = t->parent())
        gear = t->gameObject()->GetComponent<BaseGear>();
    if (!gear || gear->IsDefultGear || gear->IsMultipleGear || IsSelect) return;
    LockGear(gear);
}

void CameraControl::LockGear(BaseGear* gear) {
    IsSelect = true;
    TargetGear = gear;
    if (TargetPoint) {
        TargetPoint->SetPosition(GetWorldPos());
        eng::Rigidbody* body = nullptr;
        for (eng::Transform* t = RaycastTra; t && !body; t = t->parent())
            body = t->gameObject()->GetComponent<eng::Rigidbody>();
        if (auto* joint = TargetPoint->gameObject()->GetComponent<eng::DragJoint>()) joint->Connect(body);
    }
    gear->LockGear();
    TrashTimeValue = 0;
}

void CameraControl::Update() {
    eng::Input* in = engine().Get<eng::Input>();
    if (!in) return;
    if (in->pointerHeld()) {
        if (IsSelect) MoveGear();
        EvtDispatcher::Trigger(Events::OnTouchStart);
    }
    if (in->pointerUp() && IsSelect) ReleaseGear();
}

void CameraControl::MoveGear() {
    TargetGear->MoveGear();
    if (!TargetGear) return;  // released over a merge partner
    if (TargetPoint) TargetPoint->SetPosition(GetWorldPos());
    if (TrashTimeValue >= 0) {
        TrashTimeValue += engine().deltaTime();
        if (TrashTimeValue > Const::TrashTime) {
            TrashTimeValue = -1;
            ShowTrash(true);
        }
    }
    // The trash marker follows the gear while the pointer is over the bin.
    MainPanel* mp = OpenMainPanel();
    if (!mp) return;
    if (GetRaycastHit(Const::Trash))
        mp->ShowTrash(true,
                      ToolManager::GetUIPos(TargetGear->transform()->position() + eng::Vec3(0, 0, 0.25f)));
    else
        mp->ShowTrash(false, eng::Vec3(0.f));
}

void CameraControl::ReleaseGear() {
    IsSelect = false;
    if (TargetPoint)
        if (auto* joint = TargetPoint->gameObject()->GetComponent<eng::DragJoint>()) joint->Disconnect();
    if (BaseGear* g = TargetGear) {
        TargetGear = nullptr;
        g->ReleaseGear();
    }
    if (MainPanel* mp = OpenMainPanel()) {
        if (mp->Num) mp->Num->RefreshUI();
        mp->ShowTrash(false, eng::Vec3(0.f));
    }
    ShowTrash(false);
}

// The bin stands on the ground under the middle of the upgrade bar's place, clear of the buttons
// above it on any screen height.
void CameraControl::PlaceTrash(eng::Transform* trash) {
    if (!Cam) return;
    const eng::Vec2 at{eng::ReferenceScreen::Width() * 0.5f, eng::ReferenceScreen::Height() - kBarShownY};
    const eng::Ray r = Cam->ScreenPointToRay(at);
    const eng::Vec3 p = trash->position();
    if (r.direction.y >= 0) return;
    const eng::Vec3 hit = r.GetPoint((p.y - r.origin.y) / r.direction.y);
    trash->SetPosition({hit.x, p.y, hit.z});
}

void CameraControl::ShowTrash(bool show) {
    // Gears can only be thrown away after the first advance of the gear purchase upgrade.
    WorldModel* world = DataContral::CurrentWorld();
    if (!world || world->BuyGear.Rank() == 0) return;
    GameContral* gc = GameContral::Inst;
    if (gc && gc->Trash) {
        if (show) PlaceTrash(gc->Trash);
        gc->Trash->gameObject()->SetActive(show);
    }
    MainPanel* mp = OpenMainPanel();
    if (!mp || !mp->ItemComs) return;
    eng::RectTransform* bar = mp->ItemComs;
    eng::Vec2 end{bar->anchoredPosition().x, show ? kBarHiddenY : kBarShownY};
    eng::Tweens::To(
        engine(), [bar] { return bar->anchoredPosition(); },
        [bar](const eng::Vec2& v) { bar->SetAnchoredPosition(v); }, end, 0.25f)
        .SetEase(eng::Ease::InQuad)
        .SetTarget(bar);
}
