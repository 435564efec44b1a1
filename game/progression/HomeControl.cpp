/*
 * Feeds the old home's parts to the shared home logic and publishes the controller through Inst
 * while it lives.
 */
#include "game/progression/HomeControl.h"

#include "engine/core/Registry.h"
#include "game/data/DataContral.h"

HomeControl* HomeControl::Inst = nullptr;

COG_COMPONENT(HomeControl) {
    t.Field("Canvas", &HomeControl::Canvas).Field("Particles", &HomeControl::Particles);
}

void HomeControl::Awake() {
    Inst = this;
    BaseHomeControl::Awake();
}

void HomeControl::OnDestroy() {
    BaseHomeControl::OnDestroy();
    // The check keeps an older controller that is destroyed late from clearing the Inst of a newer
    // one.
    if (Inst == this) Inst = nullptr;
}

std::vector<BaseHomeItemModel*> HomeControl::Items() const {
    if (!DataContral::Player) return {};
    return {DataContral::Player->HomeItems.begin(), DataContral::Player->HomeItems.end()};
}
