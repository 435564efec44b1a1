/*
 * Registers the panels' hit tester as a kind of eng::GraphicRaycaster.
 */
#include "game/ui/UIGraphicRaycaster.h"

#include "engine/core/Registry.h"

COG_COMPONENT(UIGraphicRaycaster) {
    t.Inherits<eng::GraphicRaycaster>();
}
