/*
 * Registers the raycaster's two settings for loading by name and finds the canvas on its own
 * object, without searching the parents.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/Canvas.h"

namespace eng {

COG_COMPONENT(GraphicRaycaster) {
    t.Field("blockingMask", &GraphicRaycaster::blockingMask)
        .Field("ignoreReversedGraphics", &GraphicRaycaster::ignoreReversedGraphics);
}

Canvas* GraphicRaycaster::canvas() const {
    return gameObject()->GetComponent<Canvas>();
}

}  // namespace eng
