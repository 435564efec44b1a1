/*
 * Shows one model variant of the drive gear and keeps it turning, while the board controller
 * passes each new gear speed on through RefreshModelSpeed.
 */
#include "game/floor/DefaultGear.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "game/floor/GameContral.h"

COG_COMPONENT(DefaultGear) {
    t.Inherits<BaseGear>().Field("Index", &DefaultGear::Index);
}

void DefaultGear::Awake() {
    BaseGear::Awake();
    Models = transform()->Find("Models");
}

void DefaultGear::Init() {
    BaseGear::Init();
    SelectModel(Index);
}

void DefaultGear::SelectModel(int index) {
    // Cleared first, so that a variant without an animator two levels down does not leave the
    // hidden variant's one in use.
    animator = nullptr;
    if (!Models) return;
    for (int i = 0; i < Models->childCount(); ++i) Models->GetChild(i)->gameObject()->SetActive(i == index);
    if (eng::Transform* variant = Models->GetChild(index))
        if (eng::Transform* a = variant->GetChild(0))
            if (eng::Transform* b = a->GetChild(0)) animator = b->gameObject()->GetComponent<eng::Animator>();
    RefreshModelSpeed();
}

void DefaultGear::RefreshModelSpeed() {
    // A GearSpeed of 180 gives -1, and 360 gives -2.
    if (animator && GameContral::Inst) animator->SetFloat("Speed", GameContral::Inst->GearSpeed / -180.f);
}

void DefaultGear::Update() {
    // Turns like any gear but has no payout timer.
    if (!isActive || IsConnect || !m_Model || !GameContral::Inst) return;
    // GearSpeed is a rate per second, hence deltaTime; FX picks the direction.
    m_Model->Rotate({0.f, (FX ? 1.f : -1.f) * GameContral::Inst->GearSpeed * engine().deltaTime(), 0.f});
}
