/*
 * Scales frame time by multiple, so belt travel does not depend on frame rate.
 */
#include "game/machines/BaseConveyor.h"

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"

COG_COMPONENT(BaseConveyor) {}

void BaseConveyor::MoveUpdate(float multiple) {
    Value += engine().deltaTime() * multiple;
}
