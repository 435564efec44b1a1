/*
 * Turns a gear and pays out its profit while it is active, and handles its pick-up, drag and drop.
 * CameraControl calls LockGear() once, MoveGear() during the drag and ReleaseGear() at the end;
 * the last asks ChackShowState() where the gear may land and tweens it to TargetPos. Slots and
 * neighbouring gears are found with physics overlap queries. The slot sets IsConnect and
 * LockGearCB, which this code reads, and the controller is asked to refresh all gears at pick-up
 * and again when a landing tween ends.
 */
#include "game/floor/BaseGear.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/core/Const.h"
#include "game/core/EvtDispatcher.h"
#include "game/core/VFX.h"
#include "game/data/DataContral.h"
#include "game/floor/BirthPlace.h"
#include "game/floor/CameraControl.h"
#include "game/floor/CircleIntersect.h"
#include "game/floor/GameContral.h"
#include "game/floor/WorldCanvas.h"
#include "game/platform/SDKManager.h"
#include "game/progression/BuffMgr.h"
#include "game/ui/MainPanel.h"
#include "game/ui/UIRoot.h"

namespace {
MainPanel* OpenMainPanel() {
    return UIRoot::Inst ? UIRoot::Inst->Get<MainPanel>() : nullptr;
}
}  // namespace

COG_COMPONENT(BaseGear) {
    t.Field("IsDefultGear", &BaseGear::IsDefultGear)
        .Field("IsMultipleGear", &BaseGear::IsMultipleGear)
        .Field("Radius", &BaseGear::Radius)
        .Field("LV", &BaseGear::LV)
        .Field("FX", &BaseGear::FX);
}

namespace {
eng::PhysicsWorld& PhysicsOf(const eng::Component* c) {
    return eng::PhysicsWorld::Of(c->engine());
}
}  // namespace

BaseGear* BaseGear::Owner(const eng::Collider* c) {
    if (!c) return nullptr;
    // The nearest gear up the hierarchy decides: if it is being destroyed the search ends with
    // null and does not go on to a parent.
    for (eng::Transform* t = c->transform(); t; t = t->parent())
        if (auto* g = t->gameObject()->GetComponent<BaseGear>()) return g->IsAlive() ? g : nullptr;
    return nullptr;
}

std::vector<BaseGear*> BaseGear::GearsAround(const eng::Component* from, eng::Vec3 center, float radius) {
    std::vector<BaseGear*> out;
    // Adds one entry per overlapping collider, so the neighbour counts in ChackShowState() are
    // counts of gears only while a gear has a single collider on this layer.
    for (eng::Collider* c : PhysicsOf(from).OverlapSphere(center, radius, Const::Gear))
        if (BaseGear* g = Owner(c)) out.push_back(g);
    return out;
}

std::vector<BirthPlace*> BaseGear::SlotsAround(const eng::Component* from, eng::Vec3 center, float radius) {
    std::vector<BirthPlace*> out;
    for (eng::Collider* c : PhysicsOf(from).OverlapSphere(center, radius, Const::BirthPlace))
        for (eng::Transform* t = c->transform(); t; t = t->parent())
            if (auto* s = t->gameObject()->GetComponent<BirthPlace>()) {
                out.push_back(s);
                break;
            }
    return out;
}

void BaseGear::SetIsActive(bool value) {
    isActive = value;
    SetMat(value);
}

void BaseGear::Awake() {
    IsConnect = false;
    if (eng::Transform* t = transform()->Find("Trigger"))
        m_Trigger = t->gameObject()->GetComponent<eng::Collider>();
    m_Model = transform()->GetChild(0);
    TimeValue = 0;
}

void BaseGear::OnDestroy() {
    if (GameContral* gc = GameContral::Inst) gc->ForgetGear(this);
}

// Must run before SetMat() can recolour anything, and while the model still shows its own colours:
// whatever it finds here is what SetMat(true) restores.
void BaseGear::Init() {
    MeshRenderers.clear();
    InitMaterials.clear();
    if (!m_Model) return;
    m_Model->gameObject()->GetComponentsInChildren<eng::MeshRenderer>(MeshRenderers, true);
    for (eng::MeshRenderer* r : MeshRenderers) InitMaterials.push_back(r->color);
}

void BaseGear::SetMat(bool active) {
    GameContral* gc = GameContral::Inst;
    for (size_t i = 0; i < MeshRenderers.size(); ++i) {
        eng::MeshRenderer* r = MeshRenderers[i];
        if (active)
            r->color = InitMaterials[i];
        else if (gc)
            r->color = gc->HideMat;
    }
}

void BaseGear::Update() {
    TurnAndPay();
}

void BaseGear::TurnAndPay() {
    // A gear on a slot neither turns nor gathers time, but TimeValue is kept and goes on from
    // there later.
    if (!isActive || IsConnect) return;
    GameContral* gc = GameContral::Inst;
    if (!gc) return;
    float dt = engine().deltaTime();
    if (m_Model) m_Model->Rotate({0.f, (FX ? 1.f : -1.f) * gc->GearSpeed * dt, 0.f});
    TimeValue += dt;
    if (TimeValue <= gc->CreatPowerTime) return;
    // The overshoot is dropped, so a long frame gives one payout at most.
    TimeValue = 0;
    if (IsDefultGear || IsMultipleGear) return;
    float amount = GetProfit();
    if (BuffMgr::Inst().HasBuff(Const::DoubleBuffName)) amount *= 2;
    if (WorldCanvas::Inst) WorldCanvas::Inst->ShowTip(transform()->position(), amount);
    if (MainPanel* mp = OpenMainPanel()) mp->SetMoney(amount);
}

float BaseGear::GetProfit() const {
    if (!isActive) return 0;
    // Doubles per level: 1 at level 1, 4 at level 3, 8 at level 4. With the test variant below,
    // level 3 gives 4 * 1.2 * 1.2 = 5.76.
    float base = static_cast<float>(std::pow(2.0, LV - 1));
    double scaled = base;
    if (SDKManager::Inst && SDKManager::Inst->CompareABValue(2))
        scaled = base * std::pow(static_cast<double>(1.2f), LV - 1);
    WorldModel* world = DataContral::CurrentWorld();
    double income = world ? world->Income.Value() : 0;
    double walls = DataContral::Player ? DataContral::Player->WallsItem.Value() : 0;
    // The income upgrade is added before multiplying. With income 1, a scaled base of 4, one
    // multiplier bonus of 1 and no walls the payout is (1 + 4) * (1 + 1 + 0) = 10.
    return static_cast<float>((income + scaled) * (CurrentMultiple + 1 + walls));
}

void BaseGear::LockGear() {
    // Taken before the gear moves, as ChackShowState() sends a refused drop back here.
    OldPos = transform()->position();
    if (auto* rb = gameObject()->GetComponent<eng::Rigidbody>()) rb->SetKinematic(false);
    if (LockGearCB) {
        // Moved out and cleared before the call, so it runs once and may itself set a new
        // callback. For a gear on a slot it empties the slot, which also clears IsConnect, before
        // the refresh below.
        auto cb = std::move(LockGearCB);
        LockGearCB = nullptr;
        cb();
    }
    if (GameContral::Inst) GameContral::Inst->RefreshAllGearState(false);
    // Comes after the refresh, so the lifted gear ends up inactive and greyed whatever the refresh
    // decided.
    isActive = false;
    SetMat(false);
}

void BaseGear::MoveGear() {
    ChackPlaces = PhysicsOf(this).OverlapSphere(transform()->position(), Radius, Const::BirthPlace);
    for (BirthPlace* slot : SlotsAround(this, transform()->position(), Radius))
        if (slot->CanMerge(this)) {
            // Over a merge partner the drag ends at once; once released there is nothing left to do.
            if (CameraControl::Inst) CameraControl::Inst->ReleaseGear();
            // The call above has already run ReleaseGear() on this gear and cleared the camera's
            // TargetGear, so the remaining slots must not be tried.
            return;
        }
}

void BaseGear::ReleaseGear() {
    // Off during the check, or the gear would find its own collider among its neighbours and be
    // pushed away from itself.
    if (m_Trigger) m_Trigger->SetEnabled(false);
    int state = ChackShowState(true);
    if (m_Trigger) m_Trigger->SetEnabled(true);
    // Kinematic again, so that the tween alone moves the body from here on.
    if (auto* rb = gameObject()->GetComponent<eng::Rigidbody>()) rb->SetKinematic(true);

    // The gear can be destroyed by a merge or otherwise before a tween ends, so the callbacks hold
    // it weakly.
    eng::WeakRef<BaseGear> self(this);
    switch (state) {
        case 0:
            eng::Tweens::Move(transform(), TargetPos, Const::GearBackTime).OnComplete([self] {
                BaseGear* g = self.Get();
                if (!g) return;
                std::vector<BirthPlace*> slots = SlotsAround(g, g->transform()->position(), g->Radius);
                // The gear may have been lifted from a slot, which was emptied at pick-up, so it
                // has to be put down again. This precedes the refresh so that IsConnect is already
                // set.
                if (!slots.empty()) slots.front()->PutDown(g);
                if (GameContral::Inst) GameContral::Inst->RefreshAllGearState(false);
            });
            break;
        case 1:
            eng::Tweens::Move(transform(), TargetPos, Const::GearMoveTime).OnComplete([self] {
                if (self && GameContral::Inst) GameContral::Inst->RefreshAllGearState(false);
            });
            break;
        case 2:
            eng::Tweens::Move(transform(), TargetPos, Const::GearMoveTime).OnComplete([self] {
                BaseGear* g = self.Get();
                GameContral* gc = GameContral::Inst;
                if (!g || !gc) return;
                // LockGear() cleared isActive, so the refresh has to come before the test that
                // decides whether to show the effect.
                gc->RefreshAllGearState(false);
                if (g->isActive) {
                    gc->ShowEffect(g->transform()->position());
                    EvtDispatcher::Trigger(Events::OnGearActive);
                }
            });
            break;
        case 3:
            if (eng::Transform* fx = VFX::GetResources("TrashEffect"))
                fx->SetPosition(transform()->position());
            if (GameContral::Inst) GameContral::Inst->DestroyGrea(this);
            break;
        default:
            break;
    }
}

// The order of the tests is the priority: trash, slot, board edge, locked area, then neighbouring
// gears. Returning 1 means that the slot has already been given the gear, even with isSetPos
// false, which only leaves TargetPos untouched.
int BaseGear::ChackShowState(bool isSetPos) {
    CameraControl* cam = CameraControl::Inst;
    if (cam && cam->GetRaycastHit(Const::Trash)) return 3;

    const eng::Vec3 pos = transform()->position();
    std::vector<BirthPlace*> slots = SlotsAround(this, pos, Radius);
    bool overLock = !PhysicsOf(this).OverlapSphere(pos, Radius, Const::LockArea).empty();

    auto back = [&] {
        if (isSetPos) TargetPos = OldPos;
        return 0;
    };

    if (!slots.empty()) {
        BirthPlace* chosen = nullptr;
        // A merge partner anywhere in reach wins over an empty slot; without one only the first
        // slot of the query is considered.
        for (BirthPlace* s : slots)
            if (s->CanMerge(this)) {
                chosen = s;
                break;
            }
        if (!chosen && slots.front()->ChackCanPutDown(this)) chosen = slots.front();
        if (!chosen) return back();
        eng::Vec3 sp = chosen->transform()->position();
        if (isSetPos) TargetPos = {sp.x, Const::GearH, sp.z};
        chosen->PutDown(this);
        return 1;
    }
    if (!cam || !cam->IsInRange(pos, Radius)) return back();
    if (overLock) return back();

    std::vector<BaseGear*> near = GearsAround(this, pos, Radius);
    auto pushOut = [&](const BaseGear* g0) {
        eng::Vec3 c = g0->transform()->position();
        eng::Vec3 d = pos - c;
        float len = glm::length(d);
        // Same centre: no direction to push along; any direction meshes the same way.
        d = len > 0 ? d / len : eng::Vec3(1, 0, 0);
        // The centres end up 0.05 closer than the sum of the radii, so the gears overlap slightly
        // instead of just touching: two of radius 0.5 stand 0.95 apart.
        if (isSetPos) TargetPos = c + d * (Radius + g0->Radius - 0.05f);
        return 2;
    };
    if (near.empty()) {
        if (isSetPos) TargetPos = pos;
        return 2;
    }
    if (near.size() == 1) return pushOut(near[0]);
    if (near.size() == 2) {
        const BaseGear* g0 = near[0];
        const BaseGear* g1 = near[1];
        float dist = glm::distance(g0->transform()->position(), pos);
        // Deep inside the first gear, only that one counts: with radii of 0.5 this holds up to a
        // distance of 0.85. Otherwise the gear should mesh with both.
        if (static_cast<double>(Radius + g0->Radius) - 0.15 >= dist) return pushOut(g0);
        eng::Vec3 p0, p1;
        // A centre meshing with both gears lies on a circle around each, with the sum of the radii
        // less 0.05 as its radius. Of the two crossings the one nearer to the drop point is taken;
        // without a crossing the gear goes back.
        if (!CalculateCircleIntersect(g0->transform()->position(), g1->transform()->position(),
                                      g0->Radius + Radius - 0.05f, Radius + g1->Radius - 0.05f, p0, p1))
            return back();
        if (isSetPos) TargetPos = glm::distance(p0, pos) < glm::distance(p1, pos) ? p0 : p1;
        return 2;
    }
    // Three or more neighbours: no spot is computed, the gear goes back.
    return back();
}

bool BaseGear::CalculateCircleIntersect(eng::Vec3 c1p, eng::Vec3 c2p, float c1r, float c2r, eng::Vec3& p0,
                                        eng::Vec3& p1) {
    return CircleIntersect::Calculate(c1p, c2p, c1r, c2r, p0, p1);
}
