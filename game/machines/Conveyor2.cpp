/*
 * Registers Conveyor2 as a BaseConveyor, whose MoveUpdate it uses unchanged.
 */
#include "game/machines/Conveyor2.h"

#include "engine/core/Registry.h"

COG_COMPONENT(Conveyor2) {
    t.Inherits<BaseConveyor>();
}
