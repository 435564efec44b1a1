/*
 * Tweens its own object to a position over one second and then runs an optional callback; it also
 * stores a tap target with its action and logs pick distances for debugging.
 */
#include "game/floor/CamEventPermeate.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/tween/Tweens.h"

COG_COMPONENT(CamEventPermeate) {}

void CamEventPermeate::SetTarget(eng::GameObject* t, std::function<void()> action) {
    target = t;
    ClickCB = std::move(action);
}

void CamEventPermeate::MoveTo(eng::Vec3 position, std::function<void()> action) {
    eng::Tweens::Move(transform(), position, 1.f).OnComplete([action = std::move(action)] {
        if (action) action();
    });
}

void CamEventPermeate::OnPickItem(float hitDistance) {
    eng::Log::Debug("distance:{}", hitDistance);
}
