/*
 * Swaps an item from its low-detail to its detailed model when a cut starts and destroys it on
 * request; derived items add the reaction to the knife.
 */
#include "game/machines/CutItem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

COG_COMPONENT(CutItem) {}

void CutItem::Awake() {
    Show = transform()->Find("Show");
    LowModel = transform()->Find("LowModel");
    if (Show) Show->gameObject()->SetActive(false);
    if (LowModel) LowModel->gameObject()->SetActive(true);
    Cutting = false;
}

void CutItem::StartCut(CuttingMachine* machine) {
    Machine = machine;
    // Without a detailed model the low-detail one stays visible.
    if (Show) {
        Show->gameObject()->SetActive(true);
        if (LowModel) LowModel->gameObject()->SetActive(false);
    }
}

void CutItem::DestroySelf() {
    engine().Destroy(gameObject());
}
