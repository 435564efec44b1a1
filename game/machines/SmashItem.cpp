/*
 * Bursts an item at its first hit and clears it away. The trigger leads to Explode, which pays
 * through the current machine, swaps the whole model for the fragments and leaves the destruction
 * to the last shrink tween.
 */
#include "game/machines/SmashItem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/core/VFX.h"
#include "game/floor/GameContral.h"
#include "game/machines/BaseMachine.h"

COG_COMPONENT(SmashItem) {}

void SmashItem::Awake() {
    eng::Transform* t = transform();
    ShowTra = t->childCount() > 0 ? t->GetChild(0) : nullptr;
    Root = t->childCount() > 1 ? t->GetChild(1) : nullptr;
    Tras.clear();
    if (Root) {
        Root->gameObject()->SetActive(false);
        for (int i = 0; i < Root->childCount(); ++i) Tras.push_back(Root->GetChild(i));
    }
    IsFrist = true;
}

void SmashItem::OnTriggerEnter(eng::Collider* other) {
    if (other && other->gameObject()->layer == CutItemLayer && IsFrist) Explode();
}

void SmashItem::Explode() {
    if (!IsFrist) return;
    // Cleared before the payment, so a call arriving during it cannot pay twice.
    IsFrist = false;
    GetReward();
    if (eng::Transform* fx = VFX::GetResources("Knock")) fx->SetPosition(transform()->position());
    // Taken off the row, the burst stays where it happened while Group moves on.
    transform()->SetParent(nullptr, true);
    if (ShowTra) ShowTra->gameObject()->SetActive(false);
    if (Root) Root->gameObject()->SetActive(true);
    // Without fragments there is no tween whose end would call DestroySelf.
    if (Tras.empty()) {
        DestroySelf();
        return;
    }
    // SmashMachine::SelectItem can destroy the item while it shrinks; the reference is then empty.
    eng::WeakRef<SmashItem> self(this);
    for (size_t i = 0; i < Tras.size(); ++i) {
        // The last tween runs 0.05 s longer, so the others finish before the object goes.
        bool last = i + 1 == Tras.size();
        auto tween = eng::Tweens::Scale(Tras[i], 0.1f, last ? 1.55f : 1.5f).SetEase(eng::Ease::InCubic);
        if (last)
            tween.OnComplete([self] {
                if (SmashItem* item = self.Get()) item->DestroySelf();
            });
    }
}

void SmashItem::GetReward() {
    if (GameContral* gc = GameContral::Inst; gc && gc->Machine) gc->Machine->PayProcessedItem();
}

void SmashItem::DestroySelf() {
    if (!gameObject()->IsDestroying()) engine().Destroy(gameObject());
}
