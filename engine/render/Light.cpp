/*
 * Registers Light as a component and binds its public fields to the names they are registered
 * under.
 */
#include "engine/render/Light.h"

#include "engine/core/Registry.h"

namespace eng {

COG_COMPONENT(Light) {
    t.Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("ambient", &Light::ambient)
        .Field("groundAmbient", &Light::groundAmbient)
        .Field("shadows", &Light::shadows);
}

}  // namespace eng
